/*
 * Runs a lace command by its id and answers whether the id was one of its own. The corner and
 * show/hide commands act only on an active bobbin lace document, yet answer TRUE either way; the
 * other three open their dialogs without that check.
 */
#include "stitches/lace_commands.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "platform/windows/wnd.h"
#include "stitches/lace_settings_dialogs.h"
#include "tools/current_tool.h"

namespace {

constexpr int kLaceCommandsType = 8192;

bool ActiveIsBobbinLace()
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->GetDesignType() == kLaceCommandsType;
}

} // namespace

BOOL RunLaceCommand(int id)
{
    switch (id) {
    case 4331:
        if (ActiveIsBobbinLace()) {
            // The undo step is recorded before the tool is chosen, so it precedes whatever the
            // tool changes.
            RecordUndoStep("corner", TRUE);
            SetCurrentTool(4, 144, 0);
        }
        return TRUE;
    case 4335: {
        CTallySizeDlg dialog(AfxGetMainWnd());
        dialog.DoModal();
        return TRUE;
    }
    case 4350: {
        CBobbinLaceGridDlg dialog(AfxGetMainWnd());
        dialog.DoModal();
        return TRUE;
    }
    case 4353: {
        CPinLineSettingsDlg dialog(AfxGetMainWnd());
        dialog.DoModal();
        return TRUE;
    }
    case 4362:
        if (ActiveIsBobbinLace()) {
            RecordUndoStep("show/hide stitch types", TRUE);
            CShowHideLaceStitchesDlg dialog(AfxGetMainWnd());
            dialog.DoModal();
        }
        return TRUE;
    default:
        return FALSE;
    }
}
