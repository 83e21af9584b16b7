/*
 * Sorting runs from a colour key table built with the dialog to a renumbering of the design. OnOK
 * turns the list selection into a sort key, asks for an order of charts where that matters, and
 * has SortPaletteRows list the old colours in their new order. That list is inverted into an
 * old-to-new map, which is applied to the design before the palette bar is rebuilt. Row 0 keeps
 * its place throughout.
 */
#include "palette/sort_palette_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/progress_windows.h"
#include "palette/palette_bar.h"
#include "palette/palette_bar_requests.h"
#include "palette/palette_operations.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "threads/chart_column.h"
#include "threads/chart_preference_dialogs.h"
#include "threads/colour_names.h"
#include "threads/thread_chart.h"
#include "threadusage/colour_key_table.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kSortOrderList = 1253;

// One row of the key as the sort sees it: its colour, its usage, its name
// and its first chart with the number there.
struct PaletteSortRow {
    int colour = 0;
    double usage = 0.0;
    CString name;
    int chart = 0;
    CString number;
    int chartPosition = 0;
};

// A column missing from the order ranks behind the listed ones, because the size of the list is
// returned for it.
int ChartOrderPosition(const std::vector<int>& order, int column)
{
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == column)
            return (int)i;
    return (int)order.size();
}

// Tells whether a belongs after b. The comparisons are strict, so equal rows are not exchanged.
// The number and chart-order keys share the lower part: rows of different charts go by the order
// of the charts, and only rows under the same chart title go by number or position.
bool SortRowAfter(int key, const PaletteSortRow& a, const PaletteSortRow& b, const CColourKeyTable& table,
                  const std::vector<int>& order)
{
    switch (key) {
    case SORT_PALETTE_DECREASING_USE: return a.usage < b.usage;
    case SORT_PALETTE_INCREASING_USE: return a.usage > b.usage;
    case SORT_PALETTE_NAME: return std::strcmp(a.name.GetString(), b.name.GetString()) > 0;
    default: break;
    }
    CString titleA, titleB;
    table.GetColumnTitle(&titleA, a.chart);
    table.GetColumnTitle(&titleB, b.chart);
    if (titleA == titleB) {
        if (key == SORT_PALETTE_CHART_ORDER)
            return b.chartPosition < a.chartPosition;
        // The numeric value decides first; the text only separates numbers of equal value.
        const int valueA = ThreadNumberValue(a.number), valueB = ThreadNumberValue(b.number);
        if (valueB != valueA)
            return valueB < valueA;
        return std::strcmp(a.number.GetString(), b.number.GetString()) > 0;
    }
    return ChartOrderPosition(order, b.chart) < ChartOrderPosition(order, a.chart);
}

} // namespace

void SortPaletteRows(const CColourKeyTable& table, int key, const int* chartOrder, int firstRow, int* colours)
{
    const int rows = table.GetRowCount();
    const int columns = table.GetColumnCount();
    std::vector<int> order;
    for (const int* column = chartOrder; column && *column >= 0; ++column)
        order.push_back(*column);
    // Each chart a row sorts by, loaded once for the chart-order key.
    std::map<int, std::unique_ptr<CChartColumn>> chartEntries;
    std::vector<PaletteSortRow> sorted((size_t)std::max(rows, 0));
    for (int r = 0; r < rows; ++r) {
        PaletteSortRow& row = sorted[(size_t)r];
        row.colour = table.GetRowColour(r);
        row.usage = table.GetColourUsage(row.colour);
        row.name = table.GetText(r, 0);
        // A row without a number in any chart column counts under the last column, with an empty
        // number.
        row.chart = std::max(columns - 1, 0);
        // Column 0 holds the name, so the charts start at 1, and the first filled one represents
        // the row.
        for (int c = 1; c < columns; ++c)
            if (!table.GetText(r, c).IsEmpty()) {
                row.chart = c;
                row.number = table.GetText(r, c);
                break;
            }
        if (key != SORT_PALETTE_CHART_ORDER)
            continue;
        auto loaded = chartEntries.find(row.chart);
        if (loaded == chartEntries.end()) {
            CString title;
            table.GetColumnTitle(&title, row.chart);
            CThreadChart chart;
            std::unique_ptr<CChartColumn> entries;
            // A chart that fails to load is still entered, as null, so it is tried only once; its
            // rows get position 0.
            if (chart.LoadByName(title))
                entries.reset(chart.MakeSingleColumn(FALSE));
            loaded = chartEntries.emplace(row.chart, std::move(entries)).first;
        }
        row.chartPosition = loaded->second ? loaded->second->IndexOfNumber(row.number) : 0;
    }
    // Each pass leaves in slot last the row that belongs latest among those from firstRow on. With
    // usages 5, 3, 9 in decreasing order, the first pass gives 9, 3, 5 and then 9, 5, 3. The sort
    // is not stable: rows that compare equal can change places relative to each other, so a
    // library sort could give another result.
    for (int last = rows - 1; last > firstRow; --last)
        for (int j = std::max(firstRow, 0); j < last; ++j)
            if (SortRowAfter(key, sorted[(size_t)j], sorted[(size_t)last], table, order))
                std::swap(sorted[(size_t)j], sorted[(size_t)last]);
    for (int r = 0; r < rows; ++r)
        colours[r] = sorted[(size_t)r].colour;
}

CSortPaletteDlg::CSortPaletteDlg(CWnd* parent)
    : CHelpDialog(192, parent), m_table(std::make_unique<CColourKeyTable>(GetActiveDocument(), 0))
{
    m_table->Build(TRUE, TRUE, FALSE);
    m_table->RemoveEmptyColumns(TRUE);
}

// Defined here because the header only declares CColourKeyTable, and deleting the table needs its
// full type.
CSortPaletteDlg::~CSortPaletteDlg() = default;

BOOL CSortPaletteDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CTavelDoc* document = GetActiveDocument();
    m_nameListed = !(document && document->GetPrintSettings().Contains(CString()));
    // The texts stand in the order of the SORT_PALETTE keys, which OnOK relies on to read a
    // selection index as a key.
    for (const char* item : {"Decreasing Use", "Increasing Use", "Name", "Number", "Chart Order"}) {
        if (!m_nameListed && std::strcmp(item, "Name") == 0)
            continue;
        ::SendDlgItemMessage(m_hWnd, kSortOrderList, CB_ADDSTRING, 0, (LPARAM)item);
    }
    return TRUE;
}

void CSortPaletteDlg::OnOK()
{
    const int selected = (int)::SendDlgItemMessage(m_hWnd, kSortOrderList, CB_GETCURSEL, 0, 0);
    CTavelDoc* document = GetActiveDocument();
    // With nothing selected the index is -1, and the dialog closes without sorting.
    if (selected < 0 || !document) {
        EndDialog(IDOK);
        return;
    }
    // Without the Name entry the later ones move up by one: Number sits at index 2 and becomes key
    // 3, Chart Order at 3 becomes 4.
    const int key = !m_nameListed && selected >= SORT_PALETTE_NAME ? selected + 1 : selected;
    std::vector<int> order;
    for (int c = 1; c < m_table->GetColumnCount(); ++c)
        order.push_back(c);
    order.push_back(-1);
    // An order of charts matters only with two or more of them, which makes three columns with the
    // name. Cancelling that dialog closes this one too and leaves the design unsorted.
    if ((key == SORT_PALETTE_NUMBER || key == SORT_PALETTE_CHART_ORDER) && m_table->GetColumnCount() > 2) {
        CChartSortOrderDlg sortOrder(m_table.get(), order.data(), this);
        if (sortOrder.DoModal() != IDOK) {
            EndDialog(IDOK);
            return;
        }
    }
    const int rows = m_table->GetRowCount();
    std::vector<int> colours((size_t)std::max(rows, 1));
    SortPaletteRows(*m_table, key, order.data(), 1, colours.data());
    // The list gives the old colour for each new position; the map needs the reverse. Colours 0,
    // 3, 1, 2 give remap[3] = 1, remap[1] = 2 and remap[2] = 3.
    int remap[256] = {};
    for (int r = 0; r < rows && r < 256; ++r)
        if (colours[(size_t)r] >= 0 && colours[(size_t)r] < 256)
            remap[colours[(size_t)r]] = r;
    // The previous progress setting is kept and put back after the remap, so it holds for this run
    // only.
    const BOOL oldProgress = SetRemapProgress(TRUE);
    BeginProgress("Sorting Palette Colours", 2 * document->GetHeight());
    RemapDesignColours(remap, nullptr, document->GetLastColourIndex(), nullptr);
    EndProgress();
    SetRemapProgress(oldProgress);
    RebuildPaletteBar();
    RedrawPaletteBar();
    ValidateCurrentColours();
    EndDialog(IDOK);
}

