#include "threadusage/colour_key_table.h"

#include "chart/cell.h"
#include "document/tavel_doc.h"
#include "lines/line_object.h"
#include "foundation/import_settings.h"
#include "palette/design_palette.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "threads/chart_registry.h"
#include "threads/thread_chart.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int kMaxRegisteredCharts = 200;
constexpr int kColours = 256;
// Lines shorter than this in all count as no backstitch.
constexpr double kMinimumBackstitch = 0.1;

BOOL ValidColour(int colour)
{
    return colour > 0 && colour < kColours ? TRUE : FALSE;
}

} // namespace

CColourKeyTable::CColourKeyTable(CTavelDoc* document, int extraColumns)
    : m_document(document), m_extraColumns(std::max(extraColumns, 0))
{
}

void CColourKeyTable::Build(BOOL countStitches, BOOL blankHiddenCharts, BOOL)
{
    m_hasNameColumn = TRUE;
    m_titles.assign(1, CString());
    m_rows.clear();
    m_texts.clear();
    std::vector<Usage> usage((size_t)kColours);
    if (countStitches)
        CountStitches(usage);
    m_usage.clear();
    m_values.clear();
    for (int k = 0; k < kMaxRegisteredCharts; ++k) {
        CString name, fileName;
        double brightness = 0.0, saturation = 0.0;
        if (!ReadChartMenuEntry(k, &name, &brightness, &saturation, &fileName))
            break;
        m_titles.push_back(name);
    }
    for (int i = 0; i < m_extraColumns; ++i)
        m_titles.push_back(CString());
    if (!m_document)
        return;
    int last = std::clamp(m_document->GetLastColourIndex(), 0, kMaxPaletteColours);
    for (int row = 0; row <= last; ++row) {
        m_rows.push_back(row);
        std::vector<CString> texts(m_titles.size());
        if (row > 0) {
            const CPaletteColour colour = m_document->GetColour(m_document->GetChartName(), row);
            const CNameList& hidden = m_document->GetPrintSettings();
            if (!blankHiddenCharts || !hidden.Contains(CString()))
                texts[0] = colour.GetName();
            for (size_t c = 1; c < m_titles.size(); ++c)
                if (!m_titles[c].IsEmpty() && !(blankHiddenCharts && hidden.Contains(m_titles[c])))
                    colour.GetThreadNumber(&texts[c], m_titles[c]);
        }
        m_texts.push_back(std::move(texts));
        m_usage.push_back(usage[(size_t)row]);
        m_values.push_back(0.0);
    }
}

void CColourKeyTable::CountStitches(std::vector<Usage>& usage) const
{
    CDesign* design = m_document;
    if (!design)
        return;
    // Quarters first; whole stitches are the quarters rounded up.
    std::vector<int> cross((size_t)kColours), part((size_t)kColours);
    for (int y = 0; y < design->GetHeight(); ++y) {
        for (int x = 0; x < design->GetWidth(); ++x) {
            if (const CCell* cell = design->GetCellAt(x, y))
                for (int q = 0; q < 4; ++q)
                    ++cross[cell->GetQuarter(q)];
            if (const CStitchCell* record = design->GetStitchCellAt(x, y)) {
                for (int k = 0; k < 8; ++k)
                    for (int q = 0; q < 4; ++q)
                        ++(k < 4 ? part : cross)[record->GetPart(k)->GetQuarter(q)];
            }
        }
    }
    CLineObject object;
    for (int i = 0; i < design->GetLineObjectCount(); ++i)
        if (design->GetLineObject(&object, i) && ValidColour(object.GetColour()))
            cross[(size_t)object.GetColour()] += 4;
    double single[kColours], thick[kColours];
    design->GetLineLengthsByColour(single, thick);
    int knots[kColours], beads[kColours];
    design->CountFrenchKnotsByColour(knots);
    design->CountBeadsByColour(beads);
    for (int c = 1; c < kColours; ++c) {
        Usage& u = usage[(size_t)c];
        u.crossStitches = (cross[(size_t)c] + 3) / 4;
        u.partStitches = (part[(size_t)c] + 3) / 4;
        u.singleBackstitch = single[c];
        u.doubleBackstitch = thick[c];
        u.frenchKnots = knots[c];
        u.beads = beads[c];
    }
}

template <class Keep, class Value>
int CColourKeyTable::KeepRows(Keep keep, Value value)
{
    Build(TRUE, TRUE, FALSE);
    for (int row = 0; row < GetRowCount();) {
        const Usage& u = m_usage[(size_t)row];
        // Row 0 is colour 0, which nothing counts into.
        if (GetRowColour(row) == 0 || !keep(u)) {
            RemoveRow(row);
            continue;
        }
        m_values[(size_t)row] = value(u);
        ++row;
    }
    return GetRowCount();
}

int CColourKeyTable::BuildRowsByCounters(int)
{
    return KeepRows([](const Usage& u) { return u.crossStitches + u.partStitches > 0; },
                    [](const Usage& u) { return (double)(u.crossStitches + u.partStitches); });
}

int CColourKeyTable::BuildCurrentColourRow()
{
    const int current = GetCurrentThreadColour();
    Build(TRUE, TRUE, FALSE);
    for (int row = GetRowCount(); row-- > 0;)
        if (GetRowColour(row) != current || current == 0)
            RemoveRow(row);
    return GetRowCount();
}

double CColourKeyTable::GetColourUsage(int colour) const
{
    for (int row = 0; row < GetRowCount(); ++row) {
        if (m_rows[(size_t)row] != colour)
            continue;
        const Usage& u = m_usage[(size_t)row];
        return u.crossStitches + u.partStitches + u.frenchKnots + u.beads + u.singleBackstitch + u.doubleBackstitch;
    }
    return 0.0;
}

int CColourKeyTable::BuildCrossStitchRows()
{
    return KeepRows([](const Usage& u) { return u.crossStitches > 0; },
                    [](const Usage& u) { return (double)u.crossStitches; });
}

int CColourKeyTable::BuildBackstitchRows()
{
    return KeepRows([](const Usage& u) { return u.singleBackstitch + u.doubleBackstitch > kMinimumBackstitch; },
                    [](const Usage& u) { return u.singleBackstitch + u.doubleBackstitch; });
}

int CColourKeyTable::BuildFrenchKnotRows()
{
    return KeepRows([](const Usage& u) { return u.frenchKnots > 0; },
                    [](const Usage& u) { return (double)u.frenchKnots; });
}

int CColourKeyTable::BuildBeadRows()
{
    return KeepRows([](const Usage& u) { return u.beads > 0; }, [](const Usage& u) { return (double)u.beads; });
}

double CColourKeyTable::GetRowValue(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_values[(size_t)row] : 0.0;
}

void CColourKeyTable::RemoveRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    m_rows.erase(m_rows.begin() + row);
    m_texts.erase(m_texts.begin() + row);
    m_usage.erase(m_usage.begin() + row);
    m_values.erase(m_values.begin() + row);
}

int CColourKeyTable::GetCellNumber(int column, int row) const
{
    const char* text = GetText(row, column).GetString();
    while (*text && (*text < '0' || *text > '9'))
        ++text;
    if (!*text)
        return -1;
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = std::min(value * 10 + (*text - '0'), 0x7FFFFFFFLL);
    return (int)value;
}

// The column a thread-number or position key compares: its own, or when
// both rows are blank there the first column of a chart with the same
// short name in which either row has a cell.
int CColourKeyTable::SortColumn(int key, int a, int b) const
{
    int column = (key - 3) / 2 + 1;
    if (!GetText(a, column).IsEmpty() || !GetText(b, column).IsEmpty())
        return column;
    CString shortName;
    GetChartShortName(&shortName, m_titles[(size_t)column]);
    int lastChart = GetColumnCount() - m_extraColumns - 1;
    for (int c = 0; c <= lastChart; ++c) {
        CString other;
        GetChartShortName(&other, m_titles[(size_t)c]);
        if (other == shortName && (!GetText(a, c).IsEmpty() || !GetText(b, c).IsEmpty()))
            return c;
    }
    return column;
}

bool CColourKeyTable::Later(int key, int a, int b, const std::vector<int>& positions) const
{
    switch (key) {
    case 0:
        return m_values[(size_t)a] < m_values[(size_t)b];
    case 1:
        return m_values[(size_t)a] > m_values[(size_t)b];
    case 2:
        return std::strcmp(GetText(a, 0).GetString(), GetText(b, 0).GetString()) > 0;
    default:
        break;
    }
    int column = SortColumn(key, a, b);
    const CString& cellA = GetText(a, column);
    const CString& cellB = GetText(b, column);
    // Rows without a number sink to the end.
    if (cellB.IsEmpty())
        return false;
    if (cellA.IsEmpty())
        return true;
    if ((key - 3) % 2 == 1)
        return positions[(size_t)a] > positions[(size_t)b];
    int numberA = GetCellNumber(column, a), numberB = GetCellNumber(column, b);
    if (numberA == numberB)
        return std::strcmp(cellA.GetString(), cellB.GetString()) > 0;
    return numberA > numberB;
}

void CColourKeyTable::SortRows(int key, int firstRow)
{
    if (key < 0 || firstRow < 0)
        return;
    int column = key >= 3 ? (key - 3) / 2 + 1 : 0;
    if (column >= GetColumnCount() - m_extraColumns)
        return;
    // For the position keys, each row's place in the column's chart (the
    // entry count when the chart does not list it; 0 for a chart that
    // cannot be loaded), kept with the row as rows are exchanged.
    std::vector<int> positions((size_t)GetRowCount(), 0);
    if (key >= 3 && (key - 3) % 2 == 1) {
        CThreadChart chart;
        if (chart.LoadByName(m_titles[(size_t)column])) {
            std::unique_ptr<CChartColumn> entries(chart.MakeSingleColumn(FALSE));
            for (int row = 0; row < GetRowCount(); ++row)
                positions[(size_t)row] = entries ? entries->IndexOfNumber(GetText(row, column)) : 0;
        }
    }
    int last = GetRowCount() - 1;
    while (firstRow < last) {
        for (int i = firstRow; i < last; ++i) {
            if (!Later(key, i, last, positions))
                continue;
            std::swap(m_rows[(size_t)i], m_rows[(size_t)last]);
            std::swap(m_texts[(size_t)i], m_texts[(size_t)last]);
            std::swap(m_usage[(size_t)i], m_usage[(size_t)last]);
            std::swap(m_values[(size_t)i], m_values[(size_t)last]);
            std::swap(positions[(size_t)i], positions[(size_t)last]);
        }
        --last;
    }
}

void CColourKeyTable::RemoveEmptyColumns(BOOL keepNameColumn)
{
    const size_t first = keepNameColumn || !m_hasNameColumn ? 1 : 0;
    for (size_t c = m_titles.size(); c-- > first;) {
        BOOL empty = TRUE;
        for (const auto& row : m_texts)
            if (!row[c].IsEmpty())
                empty = FALSE;
        if (!empty)
            continue;
        m_titles.erase(m_titles.begin() + (long)c);
        for (auto& row : m_texts)
            row.erase(row.begin() + (long)c);
        if (c == 0)
            m_hasNameColumn = FALSE;
    }
}

CString* CColourKeyTable::GetColumnTitle(CString* out, int column) const
{
    *out = column >= 0 && column < GetColumnCount() ? m_titles[(size_t)column] : CString();
    return out;
}

int CColourKeyTable::GetRowColour(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_rows[(size_t)row] : 0;
}

const CString& CColourKeyTable::GetText(int row, int column) const
{
    static const CString empty;
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnCount())
        return empty;
    return m_texts[(size_t)row][(size_t)column];
}
