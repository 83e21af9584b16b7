/*
 * Turns menu command ids and dragged rectangles into the matching modal dialogs.
 * RunMotifDialogCommand answers whether it knows the id, not how the dialog ended. Most cases go
 * through RunMotifsDialog, which builds the dialog on the stack with the main window as its
 * parent.
 */
#include "motifs/motif_dialog_commands.h"

#include "document/undo_steps.h"
#include "motifs/border_generator.h"
#include "motifs/border_generator_dlg.h"
#include "motifs/create_shapes_dlg.h"
#include "motifs/edit_fill_styles_dlg.h"
#include "motifs/fill_style_dlg.h"
#include "motifs/framing_dlg.h"
#include "motifs/library_browser_dlg.h"
#include "motifs/motif_bar.h"
#include "motifs/motif_border_settings_dlg.h"
#include "motifs/pattern_bar.h"
#include "motifs/pattern_line_dlg.h"
#include "motifs/select_fill_style_dlg.h"
#include "platform/windows/wnd.h"
#include "shell/frame_commands.h"

namespace {

// The dialog made with args and the main window, run; TRUE.
template <class Dialog, class... Args>
BOOL RunMotifsDialog(Args... args)
{
    // The parent is added after args, so a dialog run this way must take its parent window as the
    // last constructor parameter.
    Dialog dialog(args..., CWnd::FromHandle(GetMainWindowHandle()));
    dialog.DoModal();
    return TRUE;
}

} // namespace

BOOL RunMotifDialogCommand(int commandId)
{
    switch (commandId) {
    case 4135: return RunMotifsDialog<CFillStyleDlg>(1);
    case 4504: return RunMotifsDialog<CSelectFillStyleDlg>();
    case 4505: return RunMotifsDialog<CEditFillStylesDlg>();
    case 4185:
        // Recorded before the dialog opens, so the step is there whether the dialog ends with OK
        // or Cancel.
        RecordUndoStep("add pattern lines", TRUE);
        return RunMotifsDialog<CPatternLineDlg>();
    case 4133: return RunMotifsDialog<CCreateOrReplaceShapesDlg>();
    case 4434: return RunMotifsDialog<CMotifBorderSettingsDlg>();
    case 4346: return RunMotifsDialog<CFramingDlg>();
    case MOTIF_PAD_COMMAND:
        RunMotifPadDialog();
        return TRUE;
    case PATTERN_PAD_COMMAND:
        RunPatternPadDialog();
        return TRUE;
    case 4382:
        GenerateBorderCommand();
        return TRUE;
    case 4237:
    case 4236:
    case 4478:
    case 4383:
    case 4767: {
        // 4236 and 4237 both give 0 and differ only in the third argument, which is FALSE for 4237
        // alone. 4383, for example, passes 2, 0, TRUE, FALSE.
        const int index = commandId == 4478 ? 1 : commandId == 4383 ? 2 : commandId == 4767 ? 3 : 0;
        return RunMotifsDialog<CDrawLibraryDlg>(index, 0, commandId != 4237 ? TRUE : FALSE, FALSE);
    }
    default: return FALSE;
    }
}

void AddPatternLineFromRectangle(int x1, int y1, int x2, int y2)
{
    RunMotifsDialog<CPatternLineDlg>(x1, y1, x2, y2);
}

void AddPatternFromRectangle(int x1, int y1, int x2, int y2)
{
    RunMotifsDialog<CFillStyleDlg>(x1, y1, x2, y2);
}
