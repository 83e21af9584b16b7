/*
 * Lets the user edit, row by row, the numbers that one chart's colours have in another chart. The
 * two combo boxes pick the pair, RebuildRows reads all rows into m_numbers and m_equivalents in
 * chart order, and m_rowOrder holds the sorted order in which twenty of them are shown from the
 * scroll position on. Edits travel from the controls through UpdateData into the text arrays,
 * through StoreVisibleRows into the row arrays, and through WriteBackEquivalents into the chart.
 * That path must finish before the rows are rebuilt for another pair, or the edits are lost. OnOK
 * saves the charts.
 */
#include "threads/edit_conversion_charts_dlg.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/cursors.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/dialog.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "threads/chart_dialog_controls.h"
#include "threads/chart_entry.h"
#include "threads/thread_chart.h"
#include "tools/clipboard_exchange.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kConversionColourList = 1218;
constexpr int kConversionList = 1219;
constexpr int kConversionScrollBar = 1231;
constexpr int kConversionCopy = 1189;
constexpr int kConversionFirstSourceSwatch = 2393;
constexpr int kConversionFirstEquivalentSwatch = 2373;
constexpr int kMaxConversionCharts = 200;

int ConversionEditId(int row)
{
    // The ids leave a gap at 1230 to 1232, which two labels and the scroll bar use: row 9 is 1229,
    // row 10 is 1233 and row 19 is 1242.
    return row < 10 ? 1220 + row : 1233 + row - 10;
}

int ConversionLabelId(int row)
{
    // The labels of rows 0 and 10 have ids beside those of the edits; the others run on from 1075,
    // so row 9 is 1083, row 11 is 1084 and row 19 is 1092.
    if (row == 0)
        return 1230;
    if (row < 10)
        return 1075 + row - 1;
    if (row == 10)
        return 1232;
    return 1084 + row - 11;
}

// The number's leading digits as an integer; 0 when it starts otherwise.
int LeadingNumber(const CString& number)
{
    long long value = 0;
    // The cap is applied after each digit, so a long run of digits can't overflow value and the
    // cast to int is exact. "310A" gives 310, "B5200" gives 0.
    for (const char* c = number.GetString(); *c >= '0' && *c <= '9'; ++c)
        value = std::min(value * 10 + (*c - '0'), 0x7FFFFFFFLL);
    return (int)value;
}

// The column and the index in it of a position counted across the
// chart's columns in column order.
void LocateRow(const CThreadChart& chart, int position, int* column, int* index)
{
    *column = 0;
    *index = position;
    // Lengths are taken off until the rest fits: with columns of 10, 10 and 8 entries, position 23
    // becomes column 2, index 3. The last column is never taken off, so a position past the end
    // gives an index beyond that column's length.
    while (*column + 1 < chart.GetColumnCount() && *index >= chart.GetColumnLength(*column))
        *index -= chart.GetColumnLength((*column)++);
}

int ComboSelection(HWND dialog, int id)
{
    return (int)::SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
}

} // namespace

void CConversionColourButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !m_owner)
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    RECT rect = item->rcItem;
    dc->FillSolidRect(&rect, RGB(255, 255, 255));
    ::InflateRect(&rect, -1, -1);
    // The colour is read from the dialog at each drawing, so a change in m_swatchColours shows
    // once the button is invalidated.
    dc->FillSolidRect(&rect, m_owner->GetSwatchColour(m_paletteIndex));
}

CEditConversionChartsDlg::CEditConversionChartsDlg(CWnd* parent) : CScrolledRowsDialog(IDD_EDIT_CONVERSION_CHARTS, parent, kConversionScrollBar, kVisibleRows)
{
    m_charts.ReadMenuEntries(kMaxConversionCharts);
    m_charts.LoadOnce(0);
}

CEditConversionChartsDlg::~CEditConversionChartsDlg() = default;

COLORREF CEditConversionChartsDlg::GetSwatchColour(int index) const
{
    return index >= 0 && index < (int)m_swatchColours.size() ? m_swatchColours[(size_t)index] : RGB(0, 0, 0);
}

void CEditConversionChartsDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    for (int v = 0; v < kVisibleRows; ++v) {
        DDX_Text(dx, ConversionEditId(v), m_editTexts[(size_t)v]);
        DDX_Text(dx, ConversionLabelId(v), m_labelTexts[(size_t)v]);
    }
}

BOOL CEditConversionChartsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Both lists get the charts in the order of m_charts, since a selected position is used
    // directly as a chart index.
    for (int i = 0; i < m_charts.GetCount(); ++i)
        for (int id : {kConversionColourList, kConversionList})
            ::SendDlgItemMessage(m_hWnd, id, CB_ADDSTRING, 0, (LPARAM)(const char*)m_charts.GetAt(i).GetName());
    for (int v = 0; v < kVisibleRows; ++v) {
        m_sourceSwatches[(size_t)v].SubclassDlgItem((UINT)(kConversionFirstSourceSwatch + v), this);
        m_sourceSwatches[(size_t)v].SetPaletteIndex(v);
        m_sourceSwatches[(size_t)v].SetOwner(this);
        m_equivalentSwatches[(size_t)v].SubclassDlgItem((UINT)(kConversionFirstEquivalentSwatch + v), this);
        // m_swatchColours holds the source colours at 0 to 19 and the equivalents at 20 to 39, so
        // the equivalent of row 3 is at 23.
        m_equivalentSwatches[(size_t)v].SetPaletteIndex(kVisibleRows + v);
        m_equivalentSwatches[(size_t)v].SetOwner(this);
    }
    UpdateControls();
    RefreshSwatches();
    ShowTexts();
    return TRUE;
}

BOOL CEditConversionChartsDlg::HasValidPair() const
{
    const int colour = ComboSelection(m_hWnd, kConversionColourList);
    const int conversion = ComboSelection(m_hWnd, kConversionList);
    // A chart has no conversion to itself, so choosing the same chart twice doesn't count as a
    // pair.
    return colour >= 0 && conversion >= 0 && colour != conversion ? TRUE : FALSE;
}

void CEditConversionChartsDlg::UpdateControls()
{
    const BOOL enabled = HasValidPair();
    for (int v = 0; v < kVisibleRows; ++v)
        ::EnableWindow(::GetDlgItem(m_hWnd, ConversionEditId(v)), enabled);
    ::EnableWindow(::GetDlgItem(m_hWnd, kConversionScrollBar), enabled);
    ::EnableWindow(::GetDlgItem(m_hWnd, kConversionCopy), enabled);
    if (!enabled)
        return;
    const int colour = ComboSelection(m_hWnd, kConversionColourList);
    // The chart must be loaded before its entries are counted for the scroll range. A chart of 50
    // entries gives positions 0 to 30, so the last position still fills twenty rows; with 20
    // entries or fewer the range is 0 to 0.
    m_charts.LoadOnce(colour);
    const int entries = m_charts.GetAt(colour).GetTotalCount();
    HWND bar = ::GetDlgItem(m_hWnd, kConversionScrollBar);
    ::SetScrollRange(bar, SB_CTL, 0, std::max(entries - kVisibleRows, 0), TRUE);
    ::SetScrollPos(bar, SB_CTL, std::min(ScrollPosition(), std::max(entries - kVisibleRows, 0)), TRUE);
}

void CEditConversionChartsDlg::RebuildRows()
{
    UpdateData(TRUE);
    m_numbers.RemoveAll();
    m_equivalents.RemoveAll();
    m_rowOrder.clear();
    // From here on the rows belong to the pair now chosen. With either list unselected the
    // function leaves with no rows, and GetRowCount is 0.
    m_colourChart = ComboSelection(m_hWnd, kConversionColourList);
    m_conversionChart = ComboSelection(m_hWnd, kConversionList);
    if (m_colourChart < 0 || m_conversionChart < 0)
        return;
    m_charts.LoadOnce(m_colourChart);
    CThreadChart& chart = m_charts.GetAt(m_colourChart);
    const CString conversionName = m_charts.GetAt(m_conversionChart).GetName();
    const int entries = chart.GetTotalCount();
    // -1 marks the same chart in both lists; each row then shows its own number as the equivalent.
    const int equivalentIndex = m_colourChart == m_conversionChart ? -1 : chart.FindOrAddEquivalentChart(conversionName);
    std::vector<int> keys;
    for (int p = 0; p < entries; ++p) {
        const CChartEntry* entry = chart.GetEntryAt(p);
        const CString number = entry ? entry->GetNumber() : CString();
        m_numbers.Add(number);
        m_equivalents.Add(equivalentIndex < 0 ? number : entry ? entry->GetEquivalent(equivalentIndex) : CString());
        keys.push_back(LeadingNumber(number));
        // The row arrays stay in chart order and only m_rowOrder is sorted, because LocateRow
        // needs a row index to be a position in the chart.
        m_rowOrder.push_back(p);
    }
    // Each later row whose key is smaller than the one now at i changes
    // places with it.
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j)
            if (keys[j] < keys[i]) {
                // Keys 310, 5 and 20 end as 5, 20, 310 with m_rowOrder 1, 2, 0. Rows with equal
                // keys may change their relative order.
                std::swap(keys[i], keys[j]);
                std::swap(m_rowOrder[i], m_rowOrder[j]);
            }
}

void CEditConversionChartsDlg::StoreVisibleRows()
{
    // Works from the text arrays, so UpdateData(TRUE) has to come first, and the scroll position
    // must still be the one the texts were loaded for.
    const int first = ScrollPosition();
    for (int v = 0; v < kVisibleRows; ++v) {
        const int position = first + v;
        if (position >= GetRowCount())
            continue;
        const int row = m_rowOrder[(size_t)position];
        m_numbers.SetAt(row, m_labelTexts[(size_t)v]);
        m_equivalents.SetAt(row, m_editTexts[(size_t)v]);
    }
}

void CEditConversionChartsDlg::LoadVisibleRows()
{
    UpdateData(TRUE);
    const int first = ScrollPosition();
    for (int v = 0; v < kVisibleRows; ++v) {
        const int position = first + v;
        const bool shown = position < GetRowCount();
        // Places past the last row are blanked, or texts of a longer chart would stay in them.
        m_labelTexts[(size_t)v] = shown ? m_numbers[m_rowOrder[(size_t)position]] : CString();
        m_editTexts[(size_t)v] = shown ? m_equivalents[m_rowOrder[(size_t)position]] : CString();
    }
    ShowTexts();
}

void CEditConversionChartsDlg::ShowTexts()
{
    // Setting the edits' texts reports changes that are not the user's.
    m_showing = true;
    UpdateData(FALSE);
    m_showing = false;
}

void CEditConversionChartsDlg::WriteBackEquivalents()
{
    // m_colourChart and m_conversionChart still name the pair the rows were read for, even when
    // the lists have moved on.
    if (m_colourChart < 0 || m_conversionChart < 0 || m_colourChart == m_conversionChart)
        return;
    CThreadChart& chart = m_charts.GetAt(m_colourChart);
    const int equivalentIndex = chart.FindOrAddEquivalentChart(m_charts.GetAt(m_conversionChart).GetName());
    // Each row goes back to the entry it was read from: looking the number
    // up would give a number listed twice the equivalent of its last row
    // and lose the edits of the others.
    for (int row = 0; row < GetRowCount(); ++row) {
        int column = 0, index = 0;
        LocateRow(chart, row, &column, &index);
        if (chart.GetNumber(column, index) == m_numbers[row])
            chart.SetEquivalent(column, index, equivalentIndex, m_equivalents[row]);
    }
}

void CEditConversionChartsDlg::RefreshSwatches()
{
    const int conversion = ComboSelection(m_hWnd, kConversionList);
    m_charts.LoadOnce(conversion);
    const BOOL valid = HasValidPair();
    const int first = ScrollPosition();
    for (int v = 0; v < kVisibleRows; ++v) {
        CConversionColourButton& source = m_sourceSwatches[(size_t)v];
        CConversionColourButton& equivalent = m_equivalentSwatches[(size_t)v];
        const int position = first + v;
        bool showSource = false, showEquivalent = false;
        if (!valid) {
            // Without a valid pair both flags stay false, so the grey swatches are hidden as well.
            m_swatchColours[(size_t)v] = m_swatchColours[(size_t)(kVisibleRows + v)] = RGB(128, 128, 128);
        } else if (position < GetRowCount() && m_colourChart >= 0) {
            const int row = m_rowOrder[(size_t)position];
            CThreadChart& chart = m_charts.GetAt(m_colourChart);
            int column = 0, index = 0;
            LocateRow(chart, row, &column, &index);
            m_swatchColours[(size_t)v] = chart.GetCorrectedRgb(column, index);
            showSource = true;
            if (m_equivalents[row].IsEmpty()) {
                m_swatchColours[(size_t)(kVisibleRows + v)] = RGB(0, 0, 0);
            } else {
                m_swatchColours[(size_t)(kVisibleRows + v)] =
                    m_charts.GetAt(conversion).GetBlendRgb(m_equivalents[row], RGB(0, 0, 0));
                showEquivalent = true;
            }
        }
        for (auto [swatch, show] : {std::pair{&source, showSource}, std::pair{&equivalent, showEquivalent}}) {
            if (!swatch->m_hWnd)
                continue;
            ::ShowWindow(swatch->m_hWnd, show ? SW_SHOW : SW_HIDE);
            ::InvalidateRect(swatch->m_hWnd, nullptr, TRUE);
        }
    }
}

void CEditConversionChartsDlg::OnListChange()
{
    PlatformBeginWaitCursor();
    UpdateData(TRUE);
    // The old pair's edits are stored and written back before RebuildRows takes over the new
    // selection. UpdateControls then limits the scroll position, which LoadVisibleRows and
    // RefreshSwatches both read.
    StoreVisibleRows();
    WriteBackEquivalents();
    RebuildRows();
    UpdateControls();
    LoadVisibleRows();
    RefreshSwatches();
    PlatformEndWaitCursor();
}

void CEditConversionChartsDlg::ShowScrolledRows()
{
    LoadVisibleRows();
    RefreshSwatches();
}

CStringArray* CEditConversionChartsDlg::BuildClipboardLines(CStringArray* lines)
{
    lines->RemoveAll();
    if (!HasValidPair() || m_colourChart < 0 || m_conversionChart < 0)
        return lines;
    m_charts.LoadOnce(m_colourChart);
    m_charts.LoadOnce(m_conversionChart);
    CString heading = "Conversion chart for " + m_charts.GetAt(m_colourChart).GetName() + " to " +
                      m_charts.GetAt(m_conversionChart).GetName();
    lines->Add(heading);
    for (int i = 0; i < GetRowCount(); ++i) {
        const int row = m_rowOrder[(size_t)i];
        CString line;
        line.Format("%6s -> %6s", (const char*)m_numbers[row], (const char*)m_equivalents[row]);
        lines->Add(line);
    }
    return lines;
}

BOOL CEditConversionChartsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if ((id == kConversionColourList || id == kConversionList) && code == CBN_SELCHANGE) {
        OnListChange();
        return TRUE;
    }
    for (int v = 0; v < kVisibleRows; ++v)
        if (id == ConversionEditId(v)) {
            // ShowTexts changes the edits too, and m_showing keeps that from storing rows again
            // and from calling ShowTexts without end.
            if (code == EN_CHANGE && !m_showing) {
                UpdateData(TRUE);
                StoreVisibleRows();
                RefreshSwatches();
                ShowTexts();
            }
            return TRUE;
        }
    if (code == BN_CLICKED && id == kConversionCopy) {
        UpdateData(TRUE);
        StoreVisibleRows();
        CStringArray lines;
        if (BuildClipboardLines(&lines)->GetSize() > 0)
            CopyTextLinesToClipboard(lines);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CEditConversionChartsDlg::OnOK()
{
    PlatformBeginWaitCursor();
    UpdateData(TRUE);
    StoreVisibleRows();
    WriteBackEquivalents();
    // Every loaded chart is saved, edited or not; one never loaded is skipped.
    for (int i = 0; i < m_charts.GetCount(); ++i)
        if (m_charts.IsLoaded(i))
            m_charts.GetAt(i).Save();
    PlatformEndWaitCursor();
    EndDialog(IDOK);
}
