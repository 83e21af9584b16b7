/*
 * Each recognised command id runs one dialog modally over the main window and returns TRUE even
 * when the user cancels, because the result of DoModal is dropped; a dragged rectangle opens the
 * same dialog class as 4135 through its other constructor.
 */
#include "motifs/fill_dialog_commands.h"

#include "motifs/edit_fill_styles_dlg.h"
#include "motifs/fill_style_dlg.h"
#include "motifs/select_fill_style_dlg.h"
#include "platform/windows/wnd.h"
#include "shell/frame_commands.h"

namespace {

CWnd* MainWindow()
{
    return CWnd::FromHandle(GetMainWindowHandle());
}

} // namespace

BOOL RunFillDialogCommand(int commandId)
{
    switch (commandId) {
    case 4135: {
        CFillStyleDlg dialog(1, MainWindow());
        dialog.DoModal();
        return TRUE;
    }
    case 4504: {
        CSelectFillStyleDlg dialog(MainWindow());
        dialog.DoModal();
        return TRUE;
    }
    case 4505: {
        CEditFillStylesDlg dialog(MainWindow());
        dialog.DoModal();
        return TRUE;
    }
    default: return FALSE;
    }
}

void AddPatternFromRectangle(int x1, int y1, int x2, int y2)
{
    CFillStyleDlg dialog(x1, y1, x2, y2, MainWindow());
    dialog.DoModal();
}
