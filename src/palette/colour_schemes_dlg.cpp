/*
 * Lets the user choose, create, rename and remove the colour schemes of the active document, each
 * of which is one of its palettes. RunColourSchemesDialogs first asks for a title if the only
 * palette has none, then opens the main dialog, which starts the smaller ones. m_title and m_chart
 * carry the selection by text while the two lists are emptied and refilled. Positions in the title
 * list are used as palette indices, so the list has to keep the order in which it is filled.
 * Creating, renaming and removing change the document at once, and Cancel in the main dialog does
 * not undo them.
 */
#include "palette/colour_schemes_dlg.h"

#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/window.h"
#include "shell/main_frame.h"
#include "threads/chart_dialog_controls.h"
#include "threadusage/colour_key_table.h"

#include <algorithm>

namespace {

constexpr int kTitleList = 1260;
constexpr int kChartList = 1073;
constexpr int kCreate = 1262;
constexpr int kEditTitle = 1267;
constexpr int kRemove = 1346;
// The same id in each of the dialogs that ask for a title, which lets them share the helpers
// below.
constexpr int kTitleEdit = 1264;
// Shown for palette 0 while it has no title; CCreateNewSchemeDlg turns it back into index 0.
const char* const kDefaultTitle = "<default>";
// Shown in place of an empty second chart name, and turned back into an empty one by OnOK.
const char* const kAssignedColours = "Assigned Colours";

void SelectText(HWND dialog, int id, const CString& text)
{
    // Starting at -1 searches the whole list, without regard to case. A text that is not found
    // gives CB_ERR, which is -1, and the first item is selected instead.
    int found = (int)::SendDlgItemMessage(dialog, id, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(const char*)text);
    ::SendDlgItemMessage(dialog, id, CB_SETCURSEL, (WPARAM)std::max(found, 0), 0);
}

CString EditText(HWND dialog)
{
    // Holds 255 characters and the closing zero; a longer title is cut off.
    char text[256] = "";
    ::GetDlgItemText(dialog, kTitleEdit, text, sizeof text);
    return text;
}

// OK only while the title is not empty.
void EnableOkForTitle(HWND dialog)
{
    ::EnableWindow(::GetDlgItem(dialog, IDOK), !EditText(dialog).IsEmpty());
}

// The command the new-title dialogs share: typing enables OK while the
// title is not empty. TRUE when handled.
BOOL TitleCommand(HWND dialog, WPARAM wParam)
{
    if (LOWORD(wParam) == kTitleEdit && HIWORD(wParam) == EN_CHANGE) {
        EnableOkForTitle(dialog);
        return TRUE;
    }
    // FALSE lets the caller hand the command on to the base class.
    return FALSE;
}

} // namespace

CColourSchemesDlg::CColourSchemesDlg(CWnd* parent) : CHelpDialog(203, parent) {}

BOOL CColourSchemesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (CTavelDoc* document = GetActiveDocument()) {
        m_title = document->GetChartName();
        m_chart = document->GetSecondChartName();
    }
    if (m_chart.IsEmpty())
        m_chart = kAssignedColours;
    FillSchemeList();
    return TRUE;
}

// Fills both lists, the titles first, and selects m_title and m_chart in them. Those have to be up
// to date before the call, because emptying the lists loses the selection.
void CColourSchemesDlg::FillSchemeList()
{
    ::SendDlgItemMessage(m_hWnd, kTitleList, CB_RESETCONTENT, 0, 0);
    CTavelDoc* document = GetActiveDocument();
    const int count = document ? document->GetPaletteCount() : 0;
    for (int i = 0; i < count; ++i) {
        CString title = document->GetPaletteChartName(i);
        if (i == 0 && title.IsEmpty())
            title = kDefaultTitle;
        ::SendDlgItemMessage(m_hWnd, kTitleList, CB_ADDSTRING, 0, (LPARAM)(const char*)title);
    }
    SelectText(m_hWnd, kTitleList, m_title);
    EnableRemove();
    FillChartList();
}

// One scheme must always remain, so Remove needs at least two in the list.
void CColourSchemesDlg::EnableRemove()
{
    const int selected = (int)::SendDlgItemMessage(m_hWnd, kTitleList, CB_GETCURSEL, 0, 0);
    const int count = (int)::SendDlgItemMessage(m_hWnd, kTitleList, CB_GETCOUNT, 0, 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, kRemove), selected >= 0 && count >= 2);
}

void CColourSchemesDlg::FillChartList()
{
    ::SendDlgItemMessage(m_hWnd, kChartList, CB_RESETCONTENT, 0, 0);
    ::SendDlgItemMessage(m_hWnd, kChartList, CB_ADDSTRING, 0, (LPARAM)kAssignedColours);
    // The table is built only for its column titles, which become the choices after the fixed
    // first one.
    CColourKeyTable table(GetActiveDocument(), 0);
    table.Build(FALSE, TRUE, FALSE);
    table.RemoveEmptyColumns(FALSE);
    // A name column, where there is one, stands at 0 and is not a chart, so it is left out.
    for (int k = table.HasNameColumn() ? 1 : 0; k < table.GetColumnCount(); ++k) {
        CString title;
        table.GetColumnTitle(&title, k);
        ::SendDlgItemMessage(m_hWnd, kChartList, CB_ADDSTRING, 0, (LPARAM)(const char*)title);
    }
    SelectText(m_hWnd, kChartList, m_chart);
}

// Saves both selections as text; call it before anything that refills the lists.
void CColourSchemesDlg::ReadLists()
{
    m_title = SelectedComboText(m_hWnd, kTitleList);
    m_chart = SelectedComboText(m_hWnd, kChartList);
}

void CColourSchemesDlg::OnOK()
{
    ReadLists();
    if (CTavelDoc* document = GetActiveDocument()) {
        document->SetChartName(m_title, TRUE);
        document->SetSecondChartName(m_chart.CompareNoCase(kAssignedColours) == 0 ? CString() : m_chart);
        RedrawAll();
    }
    EndDialog(IDOK);
}

void CColourSchemesDlg::CreateNewScheme()
{
    ReadLists();
    // The selected title goes along as the scheme to be copied.
    CCreateNewSchemeDlg dialog(m_title, this);
    if (dialog.DoModal() != IDOK)
        return;
    // On OK the new dialog has made its scheme the document's current one, so the title is taken
    // from there.
    if (CTavelDoc* document = GetActiveDocument())
        m_title = document->GetChartName();
    FillSchemeList();
    RedrawAll();
    // The new scheme stays current: the dialog's own OK does not run.
    EndDialog(IDOK);
}

void CColourSchemesDlg::EditTitle()
{
    ReadLists();
    // Positions are kept because the title itself may change: m_title still holds the old text,
    // which the refilled list may no longer contain, and SelectText would then fall back to the
    // first item.
    const int title = (int)::SendDlgItemMessage(m_hWnd, kTitleList, CB_GETCURSEL, 0, 0);
    const int chart = (int)::SendDlgItemMessage(m_hWnd, kChartList, CB_GETCURSEL, 0, 0);
    CEditSchemeTitleDlg dialog(std::max(title, 0), this);
    if (dialog.DoModal() != IDOK)
        return;
    FillSchemeList();
    ::SendDlgItemMessage(m_hWnd, kTitleList, CB_SETCURSEL, (WPARAM)title, 0);
    ::SendDlgItemMessage(m_hWnd, kChartList, CB_SETCURSEL, (WPARAM)chart, 0);
    EnableRemove();
}

void CColourSchemesDlg::RemoveSelectedScheme()
{
    const int selected = (int)::SendDlgItemMessage(m_hWnd, kTitleList, CB_GETCURSEL, 0, 0);
    const int count = (int)::SendDlgItemMessage(m_hWnd, kTitleList, CB_GETCOUNT, 0, 0);
    CTavelDoc* document = GetActiveDocument();
    // Checked again here, whatever the state of the button, so that the last scheme cannot be
    // removed.
    if (!document || selected < 0 || count < 2)
        return;
    if (!AskYesNo("Remove Scheme", "Do you wish to remove the scheme permanently from the design?"))
        return;
    // Read before the refill, which empties the chart list.
    const CString chart = SelectedComboText(m_hWnd, kChartList);
    document->RemovePalette(selected);
    // The scheme before the removed one becomes selected: removing 2 selects 1, and removing 0
    // selects the new 0.
    m_title = document->GetPaletteChartName(std::max(selected - 1, 0));
    m_chart = chart;
    // Selects by text, which fails for an untitled palette 0, as the list shows it under another
    // name. The position is therefore set again afterwards.
    FillSchemeList();
    ::SendDlgItemMessage(m_hWnd, kTitleList, CB_SETCURSEL, (WPARAM)std::max(selected - 1, 0), 0);
    EnableRemove();
    SetActiveDocumentChanged(TRUE);
}

BOOL CColourSchemesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kTitleList && code == CBN_SELCHANGE) {
        // The new title has to be stored before FillChartList, and the chart choice is put back by
        // its text. A change in the chart list needs no handling, since ReadLists fetches it when
        // it is wanted.
        ReadLists();
        EnableRemove();
        FillChartList();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case kCreate: CreateNewScheme(); return TRUE;
        case kEditTitle: EditTitle(); return TRUE;
        case kRemove: RemoveSelectedScheme(); return TRUE;
        default: break;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

CCreateNewSchemeDlg::CCreateNewSchemeDlg(const CString& baseTitle, CWnd* parent)
    : CHelpDialog(204, parent), m_baseTitle(baseTitle)
{
}

BOOL CCreateNewSchemeDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The edit field starts empty, so OK is disabled until something is typed.
    EnableOkForTitle(m_hWnd);
    return TRUE;
}

void CCreateNewSchemeDlg::OnOK()
{
    const CString title = EditText(m_hWnd);
    if (CTavelDoc* document = GetActiveDocument()) {
        // The default title is only a label of the list, so it cannot be looked up as a palette
        // name.
        const int index = m_baseTitle == kDefaultTitle ? 0 : document->FindPalette(m_baseTitle);
        // The copy is expected at the end of the palettes, which is why the next line names the
        // one at count - 1. Only then can the title be made the current one.
        document->DuplicatePalette(index);
        document->SetPaletteChartName(document->GetPaletteCount() - 1, title);
        document->SetChartName(title, TRUE);
        // The new scheme starts without a second chart, which the main dialog shows as Assigned
        // Colours.
        document->SetSecondChartName(CString());
        SetActiveDocumentChanged(TRUE);
    }
    EndDialog(IDOK);
}

BOOL CCreateNewSchemeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return TitleCommand(m_hWnd, wParam) || CHelpDialog::OnCommand(wParam, lParam);
}

// scheme is the index of the palette to rename.
CEditSchemeTitleDlg::CEditSchemeTitleDlg(int scheme, CWnd* parent) : CHelpDialog(205, parent), m_scheme(scheme) {}

BOOL CEditSchemeTitleDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (CTavelDoc* document = GetActiveDocument())
        ::SetDlgItemText(m_hWnd, kTitleEdit, document->GetPaletteChartName(m_scheme));
    return TRUE;
}

void CEditSchemeTitleDlg::OnOK()
{
    if (CTavelDoc* document = GetActiveDocument()) {
        document->SetPaletteChartName(m_scheme, EditText(m_hWnd));
        SetActiveDocumentChanged(TRUE);
    }
    EndDialog(IDOK);
}

CCreateFirstColourSchemeDlg::CCreateFirstColourSchemeDlg(CWnd* parent) : CHelpDialog(211, parent) {}

BOOL CCreateFirstColourSchemeDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    EnableOkForTitle(m_hWnd);
    return TRUE;
}

// Only gives palette 0 its title; no palette is added.
void CCreateFirstColourSchemeDlg::OnOK()
{
    if (CTavelDoc* document = GetActiveDocument()) {
        document->SetPaletteChartName(0, EditText(m_hWnd));
        SetActiveDocumentChanged(TRUE);
    }
    EndDialog(IDOK);
}

BOOL CCreateFirstColourSchemeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return TitleCommand(m_hWnd, wParam) || CHelpDialog::OnCommand(wParam, lParam);
}

void RunColourSchemesDialogs()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CWnd* parent = GetMainFrame();
    // Once palette 0 has a title this step is skipped on later runs. Cancelling it ends the
    // command without opening the main dialog.
    if (document->GetPaletteCount() == 1 && document->GetPaletteChartName(0).IsEmpty()) {
        CCreateFirstColourSchemeDlg first(parent);
        if (first.DoModal() != IDOK)
            return;
    }
    CColourSchemesDlg dialog(parent);
    dialog.DoModal();
}
