/*
 * Four modal dialogs that edit chart choices held elsewhere. The setup dialog loads the stored
 * chart list into m_items, and OK writes it back with the chosen chart first and applies the
 * selected palette. The sort order and check list dialogs work on an int array and a
 * comma-separated string owned by the caller, and the sort chart dialog returns 0 or 1 through a
 * pointer, so those targets must outlive the dialog. List contents are read and written by control
 * id through window messages.
 */
#include "threads/chart_preference_dialogs.h"
#include "document/active_document.h"
#include "foundation/program_settings.h"
#include "palette/palette_files.h"
#include "platform/base/files.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/list_box.h"
#include "shell/help.h"
#include "shell/main_frame.h"
#include "shell/program_files.h"
#include "threads/chart_registry.h"
#include "threadusage/colour_key_table.h"

#include <algorithm>

namespace {

constexpr int kPaletteList = 2162;
constexpr int kMakerList = 2161;
// Not a control of the dialog: OnCommand posts this id to itself after a selection change.
constexpr int kMakerChosen = 4000;
constexpr int kSortList = 2355;
constexpr int kOrderCombo = 1637;
constexpr int kCheckList = 1025;

CString ListText(HWND dialog, int id, int index)
{
    // LB_GETTEXTLEN gives LB_ERR (-1) for an invalid index, such as a missing selection, and the
    // caller then gets an empty string.
    const int length = (int)::SendDlgItemMessage(dialog, id, LB_GETTEXTLEN, (WPARAM)index, 0);
    if (length < 0)
        return CString();
    // The extra character holds the terminator that LB_GETTEXT writes, so a text of 5 characters
    // needs 6.
    std::string text((size_t)length + 1, '\0');
    ::SendDlgItemMessage(dialog, id, LB_GETTEXT, (WPARAM)index, (LPARAM)text.data());
    return text.c_str();
}

int ListSelection(HWND dialog, int id)
{
    return (int)::SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0);
}

} // namespace

// Setup Chart Preference.

CSetupChartPreferenceDlg::CSetupChartPreferenceDlg(CWnd* parent) : CBaseDialog(430, parent) {}

BOOL CSetupChartPreferenceDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_items.clear();
    // Loading ends at the first slot that fails to load, or after 200 slots, the same limit OnOK
    // uses when it writes back.
    for (int i = 0; i < 200; ++i) {
        CChartListItem item;
        if (!item.Load(i))
            break;
        m_items.push_back(item);
    }
    m_count = (int)m_items.size();
    // Several items may share a menu name; each distinct name is listed once, in the order first
    // met.
    std::vector<CString> makers;
    for (const CChartListItem& item : m_items) {
        if (std::find(makers.begin(), makers.end(), item.m_menuName) == makers.end()) {
            makers.push_back(item.m_menuName);
            ::SendDlgItemMessage(m_hWnd, kMakerList, LB_ADDSTRING, 0, (LPARAM)(const char*)item.m_menuName);
        }
    }
    CString pattern;
    GetProgramFilePath(&pattern, "*.tvp");
    WIN32_FIND_DATA found{};
    bool any = false;
    HANDLE find = FindFirstFile(pattern, &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            CString name = found.cFileName;
            const int dot = name.Find('.');
            if (dot >= 0)
                name = name.Left(dot);
            ::SendDlgItemMessage(m_hWnd, kPaletteList, LB_ADDSTRING, 0, (LPARAM)(const char*)name);
            any = true;
        } while (FindNextFile(find, &found));
        FindClose(find);
    }
    if (!any)
        ::SendDlgItemMessage(m_hWnd, kPaletteList, LB_ADDSTRING, 0, (LPARAM) "");
    return TRUE;
}

void CSetupChartPreferenceDlg::SelectPaletteOfMaker()
{
    const int maker = ListSelection(m_hWnd, kMakerList);
    if (maker < 0)
        return;
    const CString name = ListText(m_hWnd, kMakerList, maker);
    const int count = (int)::SendDlgItemMessage(m_hWnd, kPaletteList, LB_GETCOUNT, 0, 0);
    int chosen = -1;
    for (int i = 0; i < count && chosen < 0; ++i) {
        if (ListText(m_hWnd, kPaletteList, i).CompareNoCase(name) == 0)
            chosen = i;
    }
    // Runs only if no palette equals the name ignoring case; it then takes the first palette that
    // begins with it. For "Venus", a palette "venus" wins over an earlier "Venus Old", which is
    // taken only when "venus" is absent. With no match chosen stays -1, which clears the
    // selection, and OnOK then leaves the palette alone.
    for (int i = 0; i < count && chosen < 0; ++i) {
        const CString palette = ListText(m_hWnd, kPaletteList, i);
        if (palette.GetLength() >= name.GetLength() && palette.Left(name.GetLength()).CompareNoCase(name) == 0)
            chosen = i;
    }
    ::SendDlgItemMessage(m_hWnd, kPaletteList, LB_SETCURSEL, (WPARAM)chosen, 0);
}

void CSetupChartPreferenceDlg::OnOK()
{
    const int maker = ListSelection(m_hWnd, kMakerList);
    if (maker >= 0) {
        const CString name = ListText(m_hWnd, kMakerList, maker);
        // Moves the chosen items to the front and keeps the relative order of both groups:
        // choosing C in A, B, C, D gives C, A, B, D. Only the order changes, so m_count stays
        // valid.
        std::stable_partition(m_items.begin(), m_items.end(),
                              [&name](const CChartListItem& item) { return item.m_menuName == name; });
    }
    // Every slot is rewritten or deleted, so no old item remains behind the list. With 3 items,
    // slots 0 to 2 are saved and 3 to 199 deleted.
    for (int i = 0; i < 200; ++i) {
        if (i < m_count)
            m_items[(size_t)i].Save(i);
        else
            DeleteChartListItem(i);
    }
    const int palette = ListSelection(m_hWnd, kPaletteList);
    if (palette >= 0) {
        CString name;
        // OnInitDialog listed the names without their extension, so it is put back here.
        name.Format("%s.tvp", (const char*)ListText(m_hWnd, kPaletteList, palette));
        if (GetActiveDocument()) {
            CString path;
            GetProgramFilePath(&path, name);
            CopyToDefaultPalette(path);
        } else {
            SetPaletteFile(name);
        }
    }
    EndDialog(IDOK);
}

BOOL CSetupChartPreferenceDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == kMakerList && HIWORD(wParam) == LBN_SELCHANGE) {
        // Posting defers the palette selection until the list box has finished its notification;
        // the message returns to this method as kMakerChosen.
        PostMessage(WM_COMMAND, kMakerChosen, 0);
        return TRUE;
    }
    if (id == kMakerChosen) {
        SelectPaletteOfMaker();
        return TRUE;
    }
    if (id == 9) {
        SetHelpContext(4378, nullptr);
        ShowContextHelp();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

void RunSetupChartPreference()
{
    CSetupChartPreferenceDlg dialog(GetMainFrame());
    dialog.DoModal();
}

// Sort Order.

CChartSortOrderDlg::CChartSortOrderDlg(CColourKeyTable* table, int* order, CWnd* parent)
    : CBaseDialog(454, parent), m_table(table), m_order(order)
{
}

// Column 0 takes no part in the ordering: a table with 5 columns has 4 positions, m_order[0] to
// m_order[3]. A null or empty table gives 0, so the loops never touch it.
int CChartSortOrderDlg::Positions() const
{
    return m_table ? std::max(0, m_table->GetColumnCount() - 1) : 0;
}

// Rebuilds the whole list from m_order after a swap; the reset drops the selection, so the caller
// passes the row to select again.
void CChartSortOrderDlg::Fill(int selected)
{
    ::SendDlgItemMessage(m_hWnd, kSortList, LB_RESETCONTENT, 0, 0);
    for (int k = 0; k < Positions(); ++k) {
        CString title;
        m_table->GetColumnTitle(&title, m_order[k]);
        ::SendDlgItemMessage(m_hWnd, kSortList, LB_ADDSTRING, 0, (LPARAM)(const char*)title);
    }
    ::SendDlgItemMessage(m_hWnd, kSortList, LB_SETCURSEL, (WPARAM)selected, 0);
}

BOOL CChartSortOrderDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    for (int k = 1; k <= Positions(); ++k) {
        CString title;
        m_table->GetColumnTitle(&title, k);
        ::SendDlgItemMessage(m_hWnd, kSortList, LB_ADDSTRING, 0, (LPARAM)(const char*)title);
    }
    return TRUE;
}

BOOL CChartSortOrderDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int p = ListSelection(m_hWnd, kSortList);
    if (id == 2356) {
        if (p > 0) {
            // The caller's array changes at each press, not on OK. Moving row 2 up swaps entries 2
            // and 1 and selects row 1, so repeated presses carry the same column along. Without a
            // selection p is -1 and both move branches do nothing.
            std::swap(m_order[p], m_order[p - 1]);
            Fill(p - 1);
        }
        return TRUE;
    }
    if (id == 2357) {
        if (p >= 0 && p < Positions() - 1) {
            std::swap(m_order[p], m_order[p + 1]);
            Fill(p + 1);
        }
        return TRUE;
    }
    if (id == 9)
        return TRUE;
    return CBaseDialog::OnCommand(wParam, lParam);
}

// Sort Chart.

CSortChartDlg::CSortChartDlg(int* result, CWnd* parent) : CHelpDialog(434, parent), m_result(result) {}

BOOL CSortChartDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ::SendDlgItemMessage(m_hWnd, kOrderCombo, CB_ADDSTRING, 0, (LPARAM) "Chart Order");
    ::SendDlgItemMessage(m_hWnd, kOrderCombo, CB_ADDSTRING, 0, (LPARAM) "Number");
    return TRUE;
}

void CSortChartDlg::OnOK()
{
    // Index 0 is "Chart Order", the first string added. Any other value stores 1, including CB_ERR
    // (-1) when nothing is selected.
    const int selected = (int)::SendDlgItemMessage(m_hWnd, kOrderCombo, CB_GETCURSEL, 0, 0);
    if (m_result)
        *m_result = selected == 0 ? 0 : 1;
    EndDialog(IDOK);
}

// Select Colour Charts.

CSelectColourChartsDlg::CSelectColourChartsDlg(CString* charts, CWnd* parent)
    : CHelpDialog(361, parent), m_charts(charts)
{
}

BOOL CSelectColourChartsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (!m_list.SubclassDlgItem(kCheckList, this))
        return TRUE;
    CCheckListBox* list = &m_list;
    // Commas at both ends let the search match whole names only: in ",Kreinik Cord,Venus," the
    // text ",Venus," is found but ",Kreinik," is not.
    const CString listed = "," + *m_charts + ",";
    for (int i = 0; i < GetChartCount(0); ++i) {
        CString name;
        GetChartMenuName(&name, i, 0);
        const int index = list->AddString(name);
        // Uses the index AddString returned, not i, since a sorting list box may insert the row
        // elsewhere.
        list->SetCheck(index, listed.Find("," + name + ",") >= 0 ? 1 : 0);
    }
    return TRUE;
}

void CSelectColourChartsDlg::OnOK()
{
    CCheckListBox* list = m_list.m_hWnd ? &m_list : nullptr;
    CString text;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        if (!list->GetCheck(i))
            continue;
        CString name;
        list->GetText(i, name);
        text += name + ",";
    }
    // Drops the comma after the last name, so "Venus,Kreinik Cord," becomes "Venus,Kreinik Cord";
    // with nothing checked the text stays empty.
    if (!text.IsEmpty())
        text = text.Left(text.GetLength() - 1);
    *m_charts = text;
    EndDialog(IDOK);
}

