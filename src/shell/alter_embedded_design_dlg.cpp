/*
 * Asks before a garment piece is altered, and lets the user switch the question off for this
 * design or for the whole program.
 */
#include "shell/alter_embedded_design_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "shell/main_frame.h"

CAlterEmbeddedDesignDlg::CAlterEmbeddedDesignDlg(CWnd* parent) : CBaseDialog(509, parent)
{
}

BOOL CAlterEmbeddedDesignDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The preselected 2741 matches neither branch of OnOK, so both warnings stay on.
    CheckRadioButton(2741, 2743, 2741);
    return TRUE;
}

void CAlterEmbeddedDesignDlg::OnOK()
{
    if (IsDlgButtonChecked(2742)) {
        // Saved with the design.
        if (CTavelDoc* document = GetActiveDocument())
            document->SetAlterEmbeddedWarning(FALSE);
    } else if (IsDlgButtonChecked(2743)) {
        SetWarnEditKnitEmbeddedDoc(0);
    }
    CBaseDialog::OnOK();
}

BOOL ConfirmAlterEmbeddedDesign()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return FALSE;
    // One failed condition is enough to go ahead unasked; cancelling the dialog returns FALSE and
    // leaves both flags as they were.
    if (document->GetDesignType() != 2 || !document->GetGarmentPieceOwner() || !GetWarnEditKnitEmbeddedDoc() ||
        !document->GetAlterEmbeddedWarning())
        return TRUE;
    CAlterEmbeddedDesignDlg dialog(GetMainFrame());
    return dialog.DoModal() == IDOK ? TRUE : FALSE;
}
