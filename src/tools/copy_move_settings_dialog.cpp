/*
 * Runs a modal dialog over four copy and paste settings. The constructor copies the settings into
 * members, OnInitDialog shows them as check boxes, and OnOK stores the boxes' states directly,
 * leaving the members as they were.
 */
#include "tools/copy_move_settings_dialog.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/program_settings.h"
#include "platform/windows/button.h"
#include "platform/windows/window.h"
#include "platform/windows/wnd.h"
#include "tools/active_design_queries.h"

namespace {

constexpr int kCrossStitchBox = 1662;
constexpr int kBackStitchBox = 1663;
constexpr int kAnnotationsBox = 2338;
constexpr int kReplaceBox = 1759;

} // namespace

CCopyMoveSettingsDlg::CCopyMoveSettingsDlg()
    : CHelpDialog(291, AfxGetMainWnd()), m_crossStitch(GetCopyCrossStitch()), m_backStitch(GetCopyBackStitch()),
      m_annotations(GetCopyAnnotations()), m_replaceBackStitch(GetReplaceBackStitch())
{
}

BOOL CCopyMoveSettingsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CheckDlgButton(kCrossStitchBox, m_crossStitch ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kBackStitchBox, m_backStitch ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kAnnotationsBox, m_annotations ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kReplaceBox, m_replaceBackStitch ? BST_CHECKED : BST_UNCHECKED);
    CTavelDoc* document = GetActiveDocument();
    // Long stitch reuses the backstitch box and its setting under another caption. OnOK still
    // reads the hidden cross stitch box, so its check must be set above even here.
    if (document && document->GetDesignType() == DESIGN_LONG_STITCH) {
        CWnd* cross = GetDlgItem(kCrossStitchBox);
        CWnd* back = GetDlgItem(kBackStitchBox);
        if (cross && back) {
            CRect crossRect, backRect;
            cross->GetWindowRect(&crossRect);
            back->GetWindowRect(&backRect);
            // Top to top includes the spacing between the boxes: tops at 40 and 64 close a gap of
            // 24. Only the difference counts, so screen coordinates will do.
            HideControlAndCloseGap(this, kCrossStitchBox, backRect.top - crossRect.top);
        }
        SetDlgItemText(kBackStitchBox, "Copy/Move Long Stitch");
        SetDlgItemText(kReplaceBox, "Remove Long Stitch Under Pasted Areas");
    }
    return TRUE;
}

void CCopyMoveSettingsDlg::OnOK()
{
    // The boxes must be read before the base call ends the dialog.
    SetCopyCrossStitch(IsDlgButtonChecked(kCrossStitchBox) == BST_CHECKED);
    SetCopyBackStitch(IsDlgButtonChecked(kBackStitchBox) == BST_CHECKED);
    SetCopyAnnotations(IsDlgButtonChecked(kAnnotationsBox) == BST_CHECKED);
    SetReplaceBackStitch(IsDlgButtonChecked(kReplaceBox) == BST_CHECKED);
    CBaseDialog::OnOK();
}

void RunCopyMoveSettingsDialog()
{
    // Built anew for each run, since only the constructor reads the settings.
    CCopyMoveSettingsDlg dialog;
    dialog.DoModal();
}
