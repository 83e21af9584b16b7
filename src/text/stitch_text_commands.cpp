#include "text/stitch_text_commands.h"

#include "text/stitch_text_dlg.h"

BOOL RunStitchTextCommand(int commandId)
{
    switch (commandId) {
    case 4249:
        CrossStitchTextCommand();
        return TRUE;
    default:
        return FALSE;
    }
}
