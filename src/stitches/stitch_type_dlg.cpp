/*
 * Lets the user pick one of three full-stitch types and a description for it. Each type's
 * description is looked up when the type is chosen and stored when the description field loses the
 * focus, while OK stores the chosen pair as the import settings and, outside settings-only mode,
 * in the active document. The combo box index ties it together: it selects the row of the type
 * table and is also the style number stored.
 */
#include "stitches/stitch_type_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/control_messages.h"
#include "shell/main_frame.h"
#include "view/tavel_view.h"

namespace {

struct StitchType {
    const char* text;
    const char* description;
};

// Row order is the stored style number, and the text is the key of the stored description, so
// changing either detaches values saved earlier.
const StitchType kTypes[] = {
    {"Cross Stitch", "Cross Stitch"},
    {"Tent Stitch /", "Tent Stitch"},
    {"Tent Stitch \\", "Tent Stitch"},
};
constexpr int kTypeCount = 3;

} // namespace

CStitchTypeDlg::CStitchTypeDlg(BOOL settingsOnly, CWnd* parent)
    : CHelpDialog(IDD_STITCH_TYPE, parent), m_settingsOnly(settingsOnly)
{
}

// A missing combo box or no selection (-1) gives 0, so callers can index kTypes with the result
// directly.
int CStitchTypeDlg::Selection() const
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_STITCH_TYPE));
    const int selection = combo ? combo->GetCurSel() : 0;
    return selection >= 0 && selection < kTypeCount ? selection : 0;
}

void CStitchTypeDlg::ShowStoredDescription()
{
    const StitchType& type = kTypes[Selection()];
    const CString stored = GetImportStitchMapping(type.text);
    // The built-in description stands in until one has been stored for the type.
    SetDlgItemText(IDC_STITCH_DESCRIPTION, stored.IsEmpty() ? type.description : stored.GetString());
}

BOOL CStitchTypeDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_STITCH_TYPE));
    if (combo) {
        for (const StitchType& type : kTypes)
            combo->AddString(type.text);
        combo->SetCurSel(0);
    }
    ShowStoredDescription();
    CTavelDoc* document = GetActiveDocument();
    // Comes after the stored description so that the document's own name replaces it. Setting the
    // selection from code sends no CBN_SELCHANGE, so the name is not overwritten again; a style
    // outside 0..2 leaves the first type selected.
    if (!m_settingsOnly && document) {
        const int style = document->GetFullStitchStyle();
        if (combo && style >= 0 && style < kTypeCount)
            combo->SetCurSel(style);
        SetDlgItemText(IDC_STITCH_DESCRIPTION, document->GetFullStitchName());
    }
    return TRUE;
}

void CStitchTypeDlg::OnTypeSelChange()
{
    ShowStoredDescription();
}

// Stores at once, without waiting for OK, so cancelling afterwards does not take the description
// back. Moving to the combo box fires this before another type can be picked there, which files
// the text under the type it was written for.
void CStitchTypeDlg::OnLeaveDescription()
{
    CString description;
    GetDlgItemText(IDC_STITCH_DESCRIPTION, description);
    SetImportStitchMapping(kTypes[Selection()].text, description);
}

BOOL CStitchTypeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_STITCH_TYPE && code == CBN_SELCHANGE) {
        OnTypeSelChange();
        return TRUE;
    }
    if (id == IDC_STITCH_DESCRIPTION && code == EN_KILLFOCUS) {
        OnLeaveDescription();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CStitchTypeDlg::OnOK()
{
    const int selection = Selection();
    CString description;
    GetDlgItemText(IDC_STITCH_DESCRIPTION, description);
    SetImportStitchType(selection);
    SetImportStitchDescription(description);
    CTavelDoc* document = GetActiveDocument();
    if (!m_settingsOnly && document) {
        document->SetFullStitchStyle(selection);
        document->SetFullStitchName(description);
    }
    CBaseDialog::OnOK();
}

void RunStitchTypeCommand()
{
    CStitchTypeDlg dialog(FALSE, GetMainFrame());
    dialog.DoModal();
    // Asked for after Cancel as well, since the dialog's result is not looked at.
    RequestViewRedraw();
}

// Only OK or Cancel is returned; the choice itself reaches the caller through the import settings
// that OnOK writes.
BOOL AskImportStitchType()
{
    CStitchTypeDlg dialog(TRUE, GetMainFrame());
    return dialog.DoModal() == IDOK ? TRUE : FALSE;
}
