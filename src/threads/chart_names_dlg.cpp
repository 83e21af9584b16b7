/*
 * Lets the user edit the names of one chart at a time through ten rows of controls. Names travel
 * from the chart in m_charts to the single column m_rows, then to m_names and the controls, and
 * back through UpdateData(TRUE), StoreVisibleRows and WriteBack, in that order. This has to happen
 * before the order or the chart changes, since both can rebuild m_rows. Charts are saved only in
 * OnOK, after one question. The second dialog returns a chart name and a flag through the caller's
 * pointers.
 */
#include "threads/chart_names_dlg.h"

#include "foundation/message_boxes.h"
#include "foundation/string_helpers.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/cursors.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/dialog.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "threads/chart_column.h"
#include "threads/chart_entry.h"
#include "threads/chart_dialog_controls.h"
#include "threads/thread_chart.h"

#include <algorithm>

namespace {

constexpr int kNamesChartList = 1073;
constexpr int kNamesOrderList = 2641;
constexpr int kNamesScrollBar = 2645;
constexpr int kNamesCopyButton = 2664;
constexpr int kNamesFirstSwatch = 2453;
constexpr int kNamesFrenchFirst = 2665;
constexpr int kNamesDutchFirst = 2675;
constexpr int kSelectChartList = 2647;
constexpr int kSelectChartBlank = 2648;
constexpr int kMaxChartListItems = 200;

// The English name and number controls of visible row v: the first row
// stands apart, the others alternate number, name.
int EnglishNameId(int row)
{
    // Row 1 has number 2646 and name 2647, row 9 has 2662 and 2663; 2645, between the first two
    // rows, is the scroll bar.
    return row == 0 ? 2644 : 2647 + 2 * (row - 1);
}

int NumberId(int row)
{
    return row == 0 ? 2643 : 2646 + 2 * (row - 1);
}

// The menu names of the current chart list into a combo box, entry 0
// selected.
void FillChartListCombo(HWND dialog, int id)
{
    for (int i = 0; i < kMaxChartListItems; ++i) {
        CThreadChart chart;
        if (!chart.ReadMenuEntry(i))
            break;
        ::SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, (LPARAM)(const char*)chart.GetName());
    }
    ::SendDlgItemMessage(dialog, id, CB_SETCURSEL, 0, 0);
}

} // namespace

CEditChartNamesMultilingualDlg::CEditChartNamesMultilingualDlg(CWnd* parent)
    : CScrolledRowsDialog(IDD_EDIT_CHART_NAMES, parent, kNamesScrollBar, kVisibleRows)
{
}

// Defined here, where chart_column.h is included, because the unique_ptr needs the complete
// CChartColumn to delete it and the header only declares the class.
CEditChartNamesMultilingualDlg::~CEditChartNamesMultilingualDlg() = default;

int CEditChartNamesMultilingualDlg::GetRowCount() const
{
    return m_rows ? m_rows->GetCount() : 0;
}

void CEditChartNamesMultilingualDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    // m_names is three blocks of ten: for row 2 the English name is at 2, the French at 12 and the
    // Dutch at 22.
    for (int v = 0; v < kVisibleRows; ++v) {
        DDX_Text(dx, NumberId(v), m_numbers[(size_t)v]);
        DDX_Text(dx, EnglishNameId(v), m_names[(size_t)v]);
        DDX_Text(dx, kNamesFrenchFirst + v, m_names[(size_t)(kVisibleRows + v)]);
        DDX_Text(dx, kNamesDutchFirst + v, m_names[(size_t)(2 * kVisibleRows + v)]);
    }
}

BOOL CEditChartNamesMultilingualDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    for (int v = 0; v < kVisibleRows; ++v)
        m_swatches[(size_t)v].SubclassDlgItem((UINT)(kNamesFirstSwatch + v), this);
    m_charts.ReadMenuEntries(kMaxChartListItems);
    for (int i = 0; i < GetChartCount(); ++i)
        ::SendDlgItemMessage(m_hWnd, kNamesChartList, CB_ADDSTRING, 0,
                             (LPARAM)(const char*)m_charts.GetAt(i).GetName());
    ::SendDlgItemMessage(m_hWnd, kNamesChartList, CB_SETCURSEL, 0, 0);
    ::SendDlgItemMessage(m_hWnd, kNamesOrderList, CB_SETCURSEL, 0, 0);
    ShowChart(0);
    return TRUE;
}

// An index outside the list, such as the -1 of a combo box without a selection, leaves an empty
// grid with no current chart.
void CEditChartNamesMultilingualDlg::ShowChart(int index)
{
    m_rows.reset();
    m_current = nullptr;
    if (index >= 0 && index < GetChartCount()) {
        m_charts.LoadOnce(index);
        m_current = &m_charts.GetAt(index);
        // The column is a working list owned by the dialog; edits made in it reach the chart
        // through WriteBack.
        m_rows.reset(m_current->MakeSingleColumn(FALSE));
        OrderRows();
    }
    SetScrollRange();
    ::SetScrollPos(::GetDlgItem(m_hWnd, kNamesScrollBar), SB_CTL, 0, TRUE);
    LoadVisibleRows();
}

void CEditChartNamesMultilingualDlg::SetScrollRange()
{
    ::SetScrollRange(::GetDlgItem(m_hWnd, kNamesScrollBar), SB_CTL, 0, std::max(GetRowCount() - 9, 0), TRUE);
}

void CEditChartNamesMultilingualDlg::OrderRows()
{
    if (!m_current)
        return;
    // Chart order cannot be got back by sorting, so the column is built anew from the chart; edits
    // not yet written back would be lost.
    if (m_order == 0 || !m_rows) {
        m_rows.reset(m_current->MakeSingleColumn(FALSE));
        return;
    }
    PlatformBeginWaitCursor();
    const int count = m_rows->GetCount();
    // Exchange sort in ascending order: after each pass of i, row i holds the smallest of the rows
    // from i on. It compares every pair, hence the wait cursor.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            const CChartEntry& a = *m_rows->GetEntry(i);
            const CChartEntry& b = *m_rows->GetEntry(j);
            const bool swap = m_order == 1 ? CompareNatural(a.GetNumber(), b.GetNumber()) > 0
                                           : a.GetName().CompareNoCase(b.GetName()) > 0;
            if (swap) {
                const CChartEntry first = a;
                m_rows->SetEntry(i, b);
                m_rows->SetEntry(j, first);
            }
        }
    PlatformEndWaitCursor();
}

void CEditChartNamesMultilingualDlg::LoadVisibleRows()
{
    const int first = ScrollPosition();
    for (int v = 0; v < kVisibleRows; ++v) {
        if (first + v >= GetRowCount())
            continue;
        const CChartEntry& entry = *m_rows->GetEntry(first + v);
        m_numbers[(size_t)v] = entry.GetNumber();
        m_names[(size_t)v] = entry.GetName();
        m_names[(size_t)(kVisibleRows + v)] = entry.GetFrenchName();
        m_names[(size_t)(2 * kVisibleRows + v)] = entry.GetDutchName();
        if (m_swatches[(size_t)v].m_hWnd)
            m_swatches[(size_t)v].SetColour(entry.GetRgb());
    }
    UpdateData(FALSE);
}

// Callers here run UpdateData(TRUE) first. The scroll position must still be the one the rows were
// loaded at, or names would land on other colours. Numbers are not stored, as WriteBack finds the
// chart's entries by them.
void CEditChartNamesMultilingualDlg::StoreVisibleRows()
{
    const int first = ScrollPosition();
    for (int v = 0; v < kVisibleRows; ++v) {
        if (first + v >= GetRowCount())
            continue;
        CChartEntry& entry = *m_rows->GetEntry(first + v);
        entry.SetName(m_names[(size_t)v]);
        entry.SetFrenchName(m_names[(size_t)(kVisibleRows + v)]);
        entry.SetDutchName(m_names[(size_t)(2 * kVisibleRows + v)]);
    }
}

void CEditChartNamesMultilingualDlg::WriteBack()
{
    if (!m_current || !m_rows)
        return;
    for (int i = 0; i < m_rows->GetCount(); ++i) {
        const CChartEntry& named = *m_rows->GetEntry(i);
        int column = 0, index = 0;
        // Rows may be sorted, so a row's position says nothing about the chart's column and index;
        // the number does.
        if (!m_current->FindByNumber(named.GetNumber(), &column, &index))
            continue;
        // Starts from the chart's own entry so that only the three names change.
        CChartEntry entry = m_current->GetEntry(column, index);
        entry.SetName(named.GetName());
        entry.SetFrenchName(named.GetFrenchName());
        entry.SetDutchName(named.GetDutchName());
        m_current->SetEntry(column, index, entry);
    }
}

void CEditChartNamesMultilingualDlg::CopyNamesFromChart()
{
    UpdateData(TRUE);
    CString chosen;
    BOOL blankMissing = TRUE;
    CSelectChartDlg select(&chosen, &blankMissing, this);
    if (select.DoModal() != IDOK)
        return;
    int source = -1;
    for (int i = 0; i < GetChartCount(); ++i)
        if (m_charts.GetAt(i).GetName() == chosen) {
            source = i;
            break;
        }
    if (source >= 0 && &m_charts.GetAt(source) == m_current) {
        ShowError("Cannot copy names from the current chart - nothing to do");
    } else if (source >= 0 && m_rows) {
        m_charts.LoadOnce(source);
        const CThreadChart& from = m_charts.GetAt(source);
        // Only m_rows changes here; the chart gets the names at the next WriteBack. A colour whose
        // number the source lacks keeps its names unless blanking was chosen.
        for (int i = 0; i < m_rows->GetCount(); ++i) {
            CChartEntry& entry = *m_rows->GetEntry(i);
            int column = 0, index = 0;
            if (from.FindByNumber(entry.GetNumber(), &column, &index)) {
                const CChartEntry named = from.GetEntry(column, index);
                entry.SetName(named.GetName());
                entry.SetFrenchName(named.GetFrenchName());
                entry.SetDutchName(named.GetDutchName());
            } else if (blankMissing) {
                entry.SetName(CString());
                entry.SetFrenchName(CString());
                entry.SetDutchName(CString());
            }
        }
    }
    LoadVisibleRows();
}

BOOL CEditChartNamesMultilingualDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kNamesOrderList && code == CBN_SELCHANGE) {
        // The edits must be in the chart before OrderRows runs, because order 0 rebuilds the
        // column from it.
        UpdateData(TRUE);
        StoreVisibleRows();
        WriteBack();
        // No selection gives -1, which counts as chart order.
        m_order = std::max((int)::SendDlgItemMessage(m_hWnd, kNamesOrderList, CB_GETCURSEL, 0, 0), 0);
        OrderRows();
        LoadVisibleRows();
        return TRUE;
    }
    if (id == kNamesChartList && code == CBN_SELCHANGE) {
        UpdateData(TRUE);
        StoreVisibleRows();
        // ShowChart discards m_rows and moves m_current, so this is the last moment to write to
        // the old chart.
        WriteBack();
        ShowChart((int)::SendDlgItemMessage(m_hWnd, kNamesChartList, CB_GETCURSEL, 0, 0));
        return TRUE;
    }
    if (code == BN_CLICKED && id == kNamesCopyButton) {
        CopyNamesFromChart();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CEditChartNamesMultilingualDlg::OnOK()
{
    UpdateData(TRUE);
    StoreVisibleRows();
    WriteBack();
    BOOL asked = FALSE;
    for (int i = 0; i < GetChartCount(); ++i) {
        if (!m_charts.IsLoaded(i) || !m_charts.GetAt(i).IsModified())
            continue;
        // The question comes once, at the first modified chart. With charts 0 and 2 modified, Yes
        // saves 0 and then 2 without asking again; No leaves the loop with nothing saved, and the
        // dialog still closes with OK.
        if (!asked) {
            asked = TRUE;
            if (!AskYesNo("Charts Changed", "One or more charts have been changed - do you wish them saving?"))
                break;
        }
        m_charts.GetAt(i).Save();
    }
    EndDialog(IDOK);
}

CSelectChartDlg::CSelectChartDlg(CString* chart, BOOL* blank, CWnd* parent)
    : CHelpDialog(IDD_SELECT_CHART, parent), m_chart(chart), m_blank(blank)
{
}

void CSelectChartDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Check(dx, kSelectChartBlank, m_blankMissing);
}

BOOL CSelectChartDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    FillChartListCombo(m_hWnd, kSelectChartList);
    UpdateData(FALSE);
    return TRUE;
}

void CSelectChartDlg::OnOK()
{
    UpdateData(TRUE);
    // Both results are copied out before EndDialog, while the combo box still exists. Either
    // pointer may be null, and then that answer is dropped.
    if (m_chart)
        *m_chart = SelectedComboText(m_hWnd, kSelectChartList);
    if (m_blank)
        *m_blank = m_blankMissing;
    EndDialog(IDOK);
}

