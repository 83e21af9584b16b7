/*
 * Maps a command id to a dialog that is given the main window, and reports FALSE for any other id.
 */
#include "palette/symbol_dialog_commands.h"

#include "palette/symbol_editor_dlg.h"
#include "palette/symbol_files_dlg.h"
#include "platform/windows/wnd.h"

BOOL RunSymbolDialogCommand(int commandId)
{
    switch (commandId) {
    case 4150:
        RunSymbolEditor(AfxGetMainWnd());
        return TRUE;
    case 4759:
        RunSymbolFilesDialog(AfxGetMainWnd());
        return TRUE;
    default:
        return FALSE;
    }
}
