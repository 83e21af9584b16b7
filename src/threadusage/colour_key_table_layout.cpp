// Turning a built colour key table into what a key, report or dialog
// shows: sorting rows, dropping and merging chart columns, splitting
// blended threads into their components, knitting colour names and
// measuring the columns on a device context.
#include "threadusage/colour_key_table.h"

#include "palette/blend_names.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/wnd.h"
#include "printing/printer_dc.h"
#include "threads/chart_column.h"
#include "threads/chart_registry.h"
#include "threads/thread_chart.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

// Positions of thread numbers in the charts of some columns, each chart
// loaded once and flattened into one column of entries. A chart that
// cannot be loaded gives every number position 0.
class ChartPositions {
public:
    // Holds no chart data yet; charts load on the first lookup, so sorting by value, name or
    // number never loads one.
    ChartPositions(const CColourKeyTable& table, int lastColumn) : m_table(table), m_lastColumn(lastColumn) {}

    // Answers 0 for a column out of range, so two such cells compare as equal and ExchangeSort
    // leaves the pair as it is.
    int Position(int column, const CString& number)
    {
        if (column < 0 || column > m_lastColumn)
            return 0;
        Loaded& loaded = m_charts[column];
        if (!loaded.tried) {
            // Set before the load, so a chart that fails to load is not tried again at each
            // comparison of the sort.
            loaded.tried = true;
            CString title;
            m_table.GetFullColumnTitle(&title, column);
            CThreadChart chart;
            if (chart.LoadByName(title))
                loaded.entries.reset(chart.MakeSingleColumn(FALSE));
        }
        if (!loaded.entries)
            return 0;
        auto known = loaded.positions.find(number.GetString());
        if (known != loaded.positions.end())
            return known->second;
        const int position = loaded.entries->IndexOfNumber(number);
        // Remembered per number text, since the exchange sort asks for the same cells many times
        // over.
        loaded.positions.emplace(number.GetString(), position);
        return position;
    }

private:
    struct Loaded {
        bool tried = false;
        std::unique_ptr<CChartColumn> entries;
        std::map<std::string, int> positions;
    };
    // A reference, so the table must outlive this object. The cache is keyed by column index,
    // which stays valid during a sort because only rows are swapped; removing a column would make
    // it wrong.
    const CColourKeyTable& m_table;
    int m_lastColumn;
    std::map<int, Loaded> m_charts;
};

// A strict byte-order comparison: capitals come before small letters, and equal texts give false,
// so they cause no swap.
bool TextAfter(const CString& a, const CString& b)
{
    return std::strcmp(a.GetString(), b.GetString()) > 0;
}

// Whether the cell of row a in column columnA goes after that of row b in
// column columnB, both cells of one chart: by their places in the chart,
// or by number and then by text.
bool ChartCellAfter(const CColourKeyTable& table, ChartPositions& positions, bool byPosition, int columnA, int a,
                    int columnB, int b)
{
    const CString& cellA = table.GetText(a, columnA);
    const CString& cellB = table.GetText(b, columnB);
    if (byPosition)
        return positions.Position(columnA, cellA) > positions.Position(columnB, cellB);
    // GetCellNumber takes the column first, GetText the row first. Only the first run of digits
    // counts, so "B5200" compares as 5200 and goes after "310". A cell without digits counts as -1
    // and comes before the numbered ones.
    const int numberA = table.GetCellNumber(columnA, a), numberB = table.GetCellNumber(columnB, b);
    if (numberA == numberB)
        return TextAfter(cellA, cellB);
    return numberA > numberB;
}

CString ShortNameOf(const CString& title)
{
    CString shortName;
    GetChartShortName(&shortName, title);
    return shortName;
}

// The components of a text joined by "+", each trimmed of blanks.
std::vector<CString> SplitAtPlus(const CString& text)
{
    // There is one part more than there are plus signs, so the result is never empty: "310 + 666"
    // gives "310" and "666", "310+" gives "310" and an empty part, and an empty text gives one
    // empty part.
    std::vector<CString> parts;
    const char* s = text.GetString();
    const char* start = s;
    for (;; ++s) {
        if (*s == '+' || *s == '\0') {
            CString part(std::string(start, (size_t)(s - start)).c_str());
            part.Trim();
            parts.push_back(part);
            if (*s == '\0')
                break;
            start = s + 1;
        }
    }
    return parts;
}

} // namespace

// Each pass compares every row from firstRow up with the last one and swaps when the upper row
// belongs later, so the pass ends with the latest row at the bottom. Values 3, 1, 2 sorted rising
// become 2, 1, 3 and then 1, 2, 3. Rows above firstRow stay put. Later must be false for equal
// rows, and it is always called with the upper row first.
template <class Later>
void CColourKeyTable::ExchangeSort(int firstRow, Later later)
{
    int last = GetRowCount() - 1;
    while (firstRow < last) {
        for (int i = firstRow; i < last; ++i)
            if (later(i, last))
                SwapRows(i, last);
        --last;
    }
}

// Chosen anew for each pair of rows, as one chart can appear in several columns under titles that
// share a short name. When both rows are blank in the column asked for, a column with the same
// short name that has a cell for either row takes its place.
int CColourKeyTable::SortColumn(int key, int a, int b) const
{
    // Two keys belong to each chart: 3 and 4 give column 1, 5 and 6 give column 2.
    const int column = (key - 3) / 2 + 1;
    if (!GetText(a, column).IsEmpty() || !GetText(b, column).IsEmpty())
        return column;
    const CString shortName = ShortNameOf(m_titles[(size_t)column]);
    for (int c = 0; c <= GetLastChartColumn(); ++c)
        if (ShortNameOf(m_titles[(size_t)c]) == shortName && (!GetText(a, c).IsEmpty() || !GetText(b, c).IsEmpty()))
            return c;
    return column;
}

void CColourKeyTable::SortRows(int key, int firstRow)
{
    if (key < 0 || firstRow < 0)
        return;
    // SortColumn indexes m_titles with this column unchecked, so a key beyond the last chart has
    // to stop here.
    if (key >= 3 && (key - 3) / 2 + 1 > GetLastChartColumn())
        return;
    ChartPositions positions(*this, GetLastChartColumn());
    ExchangeSort(firstRow, [&](int a, int b) {
        if (key <= 2)
            return RowAfterByValueOrName(key, a, b);
        const int column = SortColumn(key, a, b);
        // Rows without a number sink to the end.
        if (GetText(b, column).IsEmpty())
            return false;
        if (GetText(a, column).IsEmpty())
            return true;
        return ChartCellAfter(*this, positions, (key - 3) % 2 == 1, column, a, column, b);
    });
}

// Answers for an upper row a and a lower row b. Key 0 swaps when the upper value is smaller, which
// brings the largest to the top; ties return false.
bool CColourKeyTable::RowAfterByValueOrName(int key, int a, int b) const
{
    if (key == 0)
        return m_rowValue[(size_t)a] < m_rowValue[(size_t)b];
    if (key == 1)
        return m_rowValue[(size_t)a] > m_rowValue[(size_t)b];
    return TextAfter(GetText(a, 0), GetText(b, 0));
}

// Starts at 1 to pass over the colour names and stops before the extra columns, so a row with text
// only in those counts as having no number.
int CColourKeyTable::FirstChartColumn(int row) const
{
    for (int c = 1; c <= GetLastChartColumn(); ++c)
        if (!GetText(row, c).IsEmpty())
            return c;
    return -1;
}

// Groups the rows by the first chart in which they have a cell, the groups following order, then
// sorts within a group by number or position. For keys from 3 up only odd or even matters, so keys
// 4 and 8 sort alike; the chart encoded in the key is not used.
void CColourKeyTable::SortRowsByChartOrder(int key, const int* order, int firstRow)
{
    if (key < 0 || firstRow < 0 || !order)
        return;
    int entries = 0;
    while (entries < kMaxColumns && order[entries] != -1)
        ++entries;
    const bool byPosition = key >= 3 && (key - 3) % 2 == 1;
    if (byPosition && entries == 0)
        return;
    // Ranks by title rather than by column index, so columns with equal titles rank together. A
    // chart that order does not list gets the rank entries, which places it after the listed ones.
    auto rank = [&](const CString& title) {
        for (int k = 0; k < entries; ++k)
            if (order[k] >= 0 && order[k] < m_columnCount && m_titles[(size_t)order[k]] == title)
                return k;
        return entries;
    };
    // The charts of columns 1 to the number of order entries are loaded.
    ChartPositions positions(*this, std::min(entries, GetLastChartColumn()));
    ExchangeSort(firstRow, [&](int a, int b) {
        if (key <= 2)
            return RowAfterByValueOrName(key, a, b);
        const int firstA = FirstChartColumn(a), firstB = FirstChartColumn(b);
        // Rows without a number in any chart go after all others.
        if (firstB < 0)
            return false;
        if (firstA < 0)
            return true;
        const CString& titleA = m_titles[(size_t)firstA];
        const CString& titleB = m_titles[(size_t)firstB];
        if (titleA == titleB)
            return ChartCellAfter(*this, positions, byPosition, firstA, a, firstB, b);
        return rank(titleB) < rank(titleA);
    });
}

// Runs from right to left so that a removal does not shift columns still to be checked. Extra
// columns stay even when blank. In a table without rows every column counts as empty, so all the
// chart columns go.
void CColourKeyTable::RemoveEmptyColumns(BOOL keepNameColumn)
{
    const int first = keepNameColumn ? 1 : 0;
    for (int c = GetLastChartColumn(); c >= first; --c) {
        const std::vector<CString>& cells = m_columns[(size_t)c];
        if (std::all_of(cells.begin(), cells.end(), [](const CString& cell) { return cell.IsEmpty(); }))
            RemoveColumn(c);
    }
}

void CColourKeyTable::RemoveHiddenColumns()
{
    for (int c = GetLastChartColumn(); c >= 0; --c)
        if (IsHidden(m_titles[(size_t)c]))
            RemoveColumn(c);
}

// Compares full titles exactly and spares column 0. With the other charts gone, the kept one
// stands in column 1, which is why the row filter below looks there.
int CColourKeyTable::KeepChartColumn(const CString& chart)
{
    for (int c = GetLastChartColumn(); c >= 1; --c)
        if (m_titles[(size_t)c] != chart)
            RemoveColumn(c);
    // The index advances only past a row that stays, because a removal brings the next row to the
    // same index.
    for (int row = 0; row < GetRowCount();) {
        if (GetText(row, 1).IsEmpty())
            RemoveRow(row);
        else
            ++row;
    }
    return GetRowCount();
}

// Where both columns have a cell, the source text replaces the target's; a blank source cell
// leaves the target alone. Removing the source shifts the columns to its right, so a caller must
// not reuse indices beyond it.
void CColourKeyTable::MergeColumns(int target, int source)
{
    if (target < 0 || source < 0 || target >= m_columnCount || source >= m_columnCount || target == source)
        return;
    for (int row = 0; row < GetRowCount(); ++row)
        if (!GetText(row, source).IsEmpty())
            SetCell(row, target, GetText(row, source));
    RemoveColumn(source);
}

void CColourKeyTable::MergeSameChartColumns()
{
    for (int i = 1; i <= GetLastChartColumn(); ++i) {
        if (m_titles[(size_t)i].IsEmpty())
            continue;
        const CString shortName = ShortNameOf(m_titles[(size_t)i]);
        // After a merge j stays, as the next column has moved into its place. Where several
        // columns have a cell in one row, the rightmost wins.
        for (int j = i + 1; j <= GetLastChartColumn();) {
            if (!m_titles[(size_t)j].IsEmpty() && ShortNameOf(m_titles[(size_t)j]) == shortName)
                MergeColumns(i, j);
            else
                ++j;
        }
    }
    // Done after all merging, so that the loops above compare short names derived from the titles
    // as they were.
    for (int i = 1; i <= GetLastChartColumn(); ++i)
        if (!m_titles[(size_t)i].IsEmpty())
            m_titles[(size_t)i] = ShortNameOf(m_titles[(size_t)i]);
}

// Replaces each blended row by its components: every component adds an equal share of the counts,
// lengths and value to the row already showing its number, or to a new row at the end. Only the
// first chart column with a blend is split; the row's cells in other chart columns go with it.
int CColourKeyTable::SplitBlends()
{
    for (int r = 0; r < GetRowCount();) {
        int column = -1;
        CString normalised;
        for (int c = 1; c <= GetLastChartColumn() && column < 0; ++c) {
            ExpandBlendName(&normalised, GetText(r, c));
            if (normalised.Find('+') >= 0)
                column = c;
        }
        if (column < 0) {
            ++r;
            continue;
        }
        // Empty parts count in the divisor too, so the shares of the named components do not grow
        // when one is blank.
        const std::vector<CString> numbers = SplitAtPlus(normalised);
        const std::vector<CString> names = SplitAtPlus(GetText(r, 0));
        const int n = (int)numbers.size();
        const size_t from = (size_t)r;
        for (int k = 0; k < n; ++k) {
            const CString& number = numbers[(size_t)k];
            // An empty component names no thread; its share is dropped.
            if (number.IsEmpty())
                continue;
            int target = -1;
            // Searched afresh for each component, so "310+310" creates at most one row and adds
            // both halves to it.
            for (int other = 0; other < GetRowCount() && target < 0; ++other)
                if (other != r && GetText(other, column) == number)
                    target = other;
            if (target < 0) {
                // The per-row arrays have kMaxRows slots, so a full table takes no new row and
                // this component's share is left out.
                const int rows = GetRowCount();
                if (rows >= kMaxRows)
                    continue;
                const size_t t = (size_t)rows;
                // Every column, extra ones included, must have the same number of cells, because
                // GetRowCount reads only the first.
                for (auto& cells : m_columns)
                    cells.push_back(CString());
                // With fewer names than numbers the last name repeats: a blend named without a
                // plus gives its whole name to each component.
                m_columns[0][t] = names.empty() ? CString() : names[std::min((size_t)k, names.size() - 1)];
                m_columns[(size_t)column][t] = number;
                // The blend's own colour stands for its components.
                m_rowColour[t] = m_rowColour[from];
                // Slots beyond the row count are not known to be zero, so they are cleared before
                // shares are added.
                m_singleBackstitchLength[t] = m_doubleBackstitchLength[t] = 0.0;
                m_specialtySingleLength[t] = m_specialtyDoubleLength[t] = 0.0;
                m_frenchKnots[t] = m_beads[t] = m_crossStitches[t] = 0;
                m_risingHalfStitches[t] = m_fallingHalfStitches[t] = m_partStitches[t] = 0;
                m_rowValue[t] = 0.0;
                target = rows;
            }
            const size_t t = (size_t)target;
            m_singleBackstitchLength[t] += m_singleBackstitchLength[from] / n;
            m_doubleBackstitchLength[t] += m_doubleBackstitchLength[from] / n;
            m_specialtySingleLength[t] += m_specialtySingleLength[from] / n;
            m_specialtyDoubleLength[t] += m_specialtyDoubleLength[from] / n;
            // The counters divide as integers, the lengths and the row value as doubles: over two
            // components, 7 stitches add 3 to each and a length of 7.0 adds 3.5.
            m_frenchKnots[t] += m_frenchKnots[from] / n;
            m_beads[t] += m_beads[from] / n;
            m_crossStitches[t] += m_crossStitches[from] / n;
            m_risingHalfStitches[t] += m_risingHalfStitches[from] / n;
            m_fallingHalfStitches[t] += m_fallingHalfStitches[from] / n;
            m_partStitches[t] += m_partStitches[from] / n;
            m_rowValue[t] += m_rowValue[from] / n;
        }
        // Must come after the shares are taken, since they are read from this row. The next row
        // then moves to r, so r is not advanced.
        RemoveRow(r);
    }
    return GetRowCount();
}

// Names go by row order, so any sorting has to come first: row 0 is the main colour, row 1 gets A
// and row 2 gets B. Chart cells are blanked while the columns themselves and the extra columns
// remain.
int CColourKeyTable::SetKnittingColourNames()
{
    for (int row = 0; row < GetRowCount(); ++row) {
        CString name("Main Colour");
        if (row > 0)
            name.Format("%s %c", "Contrast Colour", 'A' + row - 1);
        SetCell(row, 0, name);
        for (int c = 1; c <= GetLastChartColumn(); ++c)
            SetCell(row, c, CString());
    }
    return GetRowCount();
}

// Does the measuring for all the overloads, which set m_measuringContext first; without a context
// every text measures 0. Each column takes its widest text, title included, and then an equal
// spacing, so the stored widths already contain the gaps.
void CColourKeyTable::MeasureColumns(int availableWidth)
{
    m_tooWide = FALSE;
    m_rowHeight = 0;
    int total = 0, widest = 0;
    auto chartColumn = [&](int c) { return c >= 1 && c <= GetLastChartColumn(); };
    for (int c = 0; c < m_columnCount; ++c) {
        int width = 0;
        auto measure = [&](const CString& text) {
            SIZE size = {0, 0};
            if (m_measuringContext)
                GetTextExtentPoint32(m_measuringContext, text.GetString(), text.GetLength(), &size);
            width = std::max(width, (int)size.cx);
            m_rowHeight = std::max(m_rowHeight, (int)size.cy);
        };
        measure(m_titles[(size_t)c]);
        for (const CString& cell : m_columns[(size_t)c])
            measure(cell);
        m_columnWidth[(size_t)c] = width;
        if (m_uniformChartWidths && chartColumn(c))
            widest = std::max(widest, width);
        else
            total += width;
    }
    if (widest > 0) {
        total += widest;
        for (int c = 0; c < m_columnCount; ++c)
            if (chartColumn(c))
                m_columnWidth[(size_t)c] = widest;
    }
    // Adds a sixth and one unit as space between lines: a text height of 12 gives 12 + 2 + 1 = 15.
    m_rowHeight += m_rowHeight / 6 + 1;
    if (availableWidth < 1)
        availableWidth = GetPrintableWidth(m_measuringContext);
    int spacing = 0;
    if (total <= availableWidth) {
        // The preferred gap, cut down when it does not fit. With 1000 available, a total of 800
        // and four columns, a gap of 120 would need 480, so each column gets 200 / 4 = 50.
        spacing = GetPrintLogPixelsX(m_measuringContext) / 5;
        if (total + spacing * m_columnCount > availableWidth && m_columnCount > 0)
            spacing = (availableWidth - total) / m_columnCount;
    } else if (m_columnCount >= 2) {
        // Spacing is negative here and narrows each column. The extra -1 makes up for division
        // rounding towards zero: a total of 503 in 440 over four columns gives -15 - 1 = -16,
        // which takes off 64 and leaves 439.
        spacing = (availableWidth - total) / m_columnCount - 1;
        m_tooWide = TRUE;
    } else {
        spacing = availableWidth - total - 1;
    }
    for (int c = 0; c < m_columnCount; ++c)
        m_columnWidth[(size_t)c] += spacing;
}

// The context is borrowed for this call only and cleared afterwards, so no later measuring uses a
// handle that its owner may have released. A width below 1 selects the printable width.
void CColourKeyTable::MeasureColumns(CDC* dc, int availableWidth)
{
    m_measuringContext = dc ? dc->GetSafeHdc() : nullptr;
    MeasureColumns(availableWidth);
    m_measuringContext = nullptr;
}

void CColourKeyTable::MeasureColumns(CDC* dc)
{
    MeasureColumns(dc ? dc->GetSafeHdc() : nullptr);
}

void CColourKeyTable::MeasureColumns(HDC dc)
{
    m_measuringContext = dc;
    MeasureColumns(GetPrintableWidth(dc));
    m_measuringContext = nullptr;
}

// Fits the columns to the client width. A null window leaves the earlier widths as they are, and a
// client area of zero width falls back to the printable width. The device context is released here
// because it was obtained here.
void CColourKeyTable::MeasureColumns(CWnd* window)
{
    if (!window)
        return;
    const HWND hwnd = window->GetSafeHwnd();
    RECT client = {0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    m_measuringContext = GetDC(hwnd);
    MeasureColumns((int)(client.right - client.left));
    ReleaseDC(hwnd, m_measuringContext);
    m_measuringContext = nullptr;
}

// Lets tables with different columns line up by matching titles. A column without a match keeps
// its width, and the row height and m_tooWide are not copied.
void CColourKeyTable::CopyColumnWidths(const CColourKeyTable& other)
{
    for (int i = 0; i < m_columnCount; ++i) {
        const CString& title = m_titles[(size_t)i];
        // The same index is tried first so that columns with equal titles pair up by place;
        // otherwise the rightmost column with that title supplies the width.
        if (i < other.m_columnCount && other.m_titles[(size_t)i] == title) {
            m_columnWidth[(size_t)i] = other.m_columnWidth[(size_t)i];
            continue;
        }
        for (int j = other.m_columnCount - 1; j >= 0; --j)
            if (other.m_titles[(size_t)j] == title) {
                m_columnWidth[(size_t)i] = other.m_columnWidth[(size_t)j];
                break;
            }
    }
}

int CColourKeyTable::GetColumnWidth(int column) const
{
    return column >= 0 && column < m_columnCount ? m_columnWidth[(size_t)column] : 0;
}
