/*
 * Maps a menu command id to its dialog or document action. TRUE means the id belongs here, even
 * when nothing was done for want of an active document, so the caller need not look further for a
 * handler.
 */
#include "embroidery/embroidery_commands.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "embroidery/reduce_jumps_dlg.h"
#include "embroidery/satin_stitch_settings_dlg.h"
#include "embroidery/save_as_machine_format_dlg.h"
#include "platform/windows/wnd.h"
#include "view/tavel_view.h"

BOOL RunEmbroideryCommand(int id)
{
    switch (id) {
    case 4377: {
        if (!GetActiveDocument())
            return TRUE;
        CSaveAsMachineFormatDlg dialog(TRUE, AfxGetMainWnd());
        dialog.DoModal();
        return TRUE;
    }
    case 4517:
        if (CTavelDoc* document = GetActiveDocument()) {
            document->GenerateAll(TRUE);
            RequestViewRedraw();
        }
        return TRUE;
    case 4522: {
        CSatinStitchSettingsDlg dialog(AfxGetMainWnd());
        dialog.DoModal();
        return TRUE;
    }
    case 4528: {
        if (!GetActiveDocument())
            return TRUE;
        // Recorded before the dialog opens, so that the step comes ahead of whatever the dialog
        // changes.
        RecordUndoStep("reduce jumps", TRUE);
        CReduceJumpsDlg dialog(AfxGetMainWnd());
        dialog.DoModal();
        return TRUE;
    }
    default:
        return FALSE;
    }
}
