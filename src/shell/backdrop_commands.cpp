#include "shell/backdrop_commands.h"

#include "document/active_backdrop.h"
#include "document/undo_steps.h"
#include "image/chart_filters.h"
#include "platform/windows/wnd.h"
#include "tools/design_resize.h"

BOOL RunBackdropCommand(int commandId)
{
    switch (commandId) {
    case 4079: case 4364:
        RecordUndoStep("position backdrop", TRUE);
        PositionActiveBackdrop();
        return TRUE;
    case 4080: case 4365:
        RecordUndoStep("delete backdrop", TRUE);
        DeleteActiveBackdrop();
        return TRUE;
    case 4430: case 4436: {
        RecordUndoStep("rotate/reflect", TRUE);
        CRotateReflectDlg dialog(AfxGetMainWnd(), FALSE, TRUE);
        dialog.DoModal();
        return TRUE;
    }
    case 4140:
        RunFilterCommand();
        return TRUE;
    case 4081: case 4367:
        SetActiveBackdropShown(TRUE);
        return TRUE;
    case 4082: case 4366:
        SetActiveBackdropShown(FALSE);
        return TRUE;
    default:
        break;
    }
    // Very Light (2) down to Very Dark (-2), in the Convert and the
    // Backdrop menus.
    if (commandId >= 4083 && commandId <= 4087) {
        SetActiveBackdropBrightness(2 - (commandId - 4083));
        return TRUE;
    }
    if (commandId >= 4368 && commandId <= 4372) {
        SetActiveBackdropBrightness(2 - (commandId - 4368));
        return TRUE;
    }
    return FALSE;
}
