#include "motifs/motif_dialog_commands.h"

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

CWnd* MainWindow()
{
    return CWnd::FromHandle(GetMainWindowHandle());
}

} // namespace

BOOL RunMotifDialogCommand(int commandId)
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
    case 4185: {
        CPatternLineDlg dialog(MainWindow());
        dialog.DoModal();
        return TRUE;
    }
    case 4133: {
        CCreateOrReplaceShapesDlg dialog(MainWindow());
        dialog.DoModal();
        return TRUE;
    }
    case 4434: {
        CMotifBorderSettingsDlg dialog(MainWindow());
        dialog.DoModal();
        return TRUE;
    }
    case 4346: {
        CFramingDlg dialog(MainWindow());
        dialog.DoModal();
        return TRUE;
    }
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
        const int index = commandId == 4478 ? 1 : commandId == 4383 ? 2 : commandId == 4767 ? 3 : 0;
        CDrawLibraryDlg dialog(index, 0, commandId != 4237, FALSE, MainWindow());
        dialog.DoModal();
        return TRUE;
    }
    default: return FALSE;
    }
}

void AddPatternLineFromRectangle(int x1, int y1, int x2, int y2)
{
    CPatternLineDlg dialog(x1, y1, x2, y2, MainWindow());
    dialog.DoModal();
}

void AddPatternFromRectangle(int x1, int y1, int x2, int y2)
{
    CFillStyleDlg dialog(x1, y1, x2, y2, MainWindow());
    dialog.DoModal();
}
