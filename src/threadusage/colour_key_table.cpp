/*
 * Builds the colour key as a table with a row per palette colour and columns for the colour name,
 * the thread charts and a caller's extras, and counts each colour's stitches and line lengths.
 * Build fills it, or copies it from a cache of one table; at that point the row number is the
 * colour number. The filtering methods go through FilterRows, which calls Build and then packs the
 * rows that pass a test, after which m_rowColour tells which colour a row shows. The counts lie in
 * parallel arrays by row, so whatever moves a row must move them all.
 */
#include "threadusage/colour_key_table.h"

#include "chart/cell.h"
#include "document/fixed_layer_lines.h"
#include "document/tavel_doc.h"
#include "foundation/import_settings.h"
#include "foundation/message_boxes.h"
#include "lines/line_object.h"
#include "palette/colour_usage_flags.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "threads/chart_registry.h"
#include "threads/colour_names.h"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace {

constexpr int kColours = 256;
// Lines shorter than this in all count as none in the row filters.
constexpr double kMinimumLineInFilter = 0.1;
// Lines shorter than this in all leave a colour's usage flag clear.
constexpr double kMinimumLineForFlag = 0.01;

} // namespace

// Everything that decides what a build yields: a build whose key equals
// the cached one may take the cached table.
struct ColourKeyTableCacheKey {
    // Compared as an address, so an edit to the document leaves the key equal. The cache has to be
    // freed after an edit for the next build to see it.
    const CTavelDoc* document = nullptr;
    int columnCount = 0;
    int extraColumnCount = 0;
    BOOL countStitches = FALSE;
    BOOL blankHiddenCharts = FALSE;
    BOOL allSchemes = FALSE;
    BOOL splitHalfStitches = FALSE;
    BOOL shortChartNames = FALSE;
    BOOL areaSet = FALSE;
    int area[4] = {0, 0, 0, 0};

    ColourKeyTableCacheKey() = default;
    // The corners are taken as zeros when no area is set, so leftover corners cannot make two keys
    // differ.
    ColourKeyTableCacheKey(const CColourKeyTable& table, BOOL count, BOOL blank, BOOL schemes)
        : document(table.m_document), columnCount(table.m_columnCount), extraColumnCount(table.m_extraColumnCount),
          countStitches(count), blankHiddenCharts(blank), allSchemes(schemes),
          splitHalfStitches(table.m_splitHalfStitches), shortChartNames(table.m_shortChartNames),
          areaSet(table.m_areaSet),
          area{table.m_areaSet ? table.m_areaLeft : 0, table.m_areaSet ? table.m_areaTop : 0,
               table.m_areaSet ? table.m_areaRight : 0, table.m_areaSet ? table.m_areaBottom : 0}
    {
    }

    // Flags are compared by truth, because a BOOL is an int and two true values may differ, such
    // as 1 and 2.
    bool operator==(const ColourKeyTableCacheKey& k) const
    {
        return document == k.document && columnCount == k.columnCount && extraColumnCount == k.extraColumnCount &&
               !countStitches == !k.countStitches && !blankHiddenCharts == !k.blankHiddenCharts &&
               !allSchemes == !k.allSchemes && !splitHalfStitches == !k.splitHalfStitches &&
               !shortChartNames == !k.shortChartNames && !areaSet == !k.areaSet && area[0] == k.area[0] &&
               area[1] == k.area[1] && area[2] == k.area[2] && area[3] == k.area[3];
    }
};

namespace {

struct ColourKeyTableCache {
    std::unique_ptr<CColourKeyTable> table;
    ColourKeyTableCacheKey key;
};

// Made on first use and never destroyed: the application object, made
// before it, frees the cached table from its destructor, which runs after
// the statics made later are gone.
ColourKeyTableCache& TheCache()
{
    static auto* cache = new ColourKeyTableCache;
    return *cache;
}

} // namespace

// Forces the next Build to work from the document. The old key can stay, because Build looks at it
// only when there is a table.
void FreeColourKeyTableCache()
{
    TheCache().table.reset();
}

// The extra columns are clamped first because FittingChartCount uses their number to find the room
// left. Name column, charts and extras together then never exceed kMaxColumns.
CColourKeyTable::CColourKeyTable(CTavelDoc* document, int extraColumns)
    : m_document(document), m_extraColumnCount(std::clamp(extraColumns, 0, kMaxColumns - 1))
{
    m_columnCount = 1 + FittingChartCount() + m_extraColumnCount;
    m_columns.assign((size_t)m_columnCount, {});
    m_titles.assign((size_t)m_columnCount, CString());
}

// Returns how many registered charts get a column: all of them, or as many as remain once the name
// column and the extras are taken off kMaxColumns. Having too many is reported but does not stop
// the table.
int CColourKeyTable::FittingChartCount()
{
    const int registered = CountChartMenuEntries();
    const int room = kMaxColumns - 1 - m_extraColumnCount;
    if (registered <= room)
        return registered;
    // One report per registry size: a command builds several tables.
    static int reportedCount = -1;
    if (reportedCount != registered) {
        reportedCount = registered;
        CString text;
        text.Format("%d thread charts are registered, more than the colour key can show.\n"
                    "Only the first %d are listed.",
                    registered, room);
        ShowError(text);
    }
    return room;
}

// Sizes the table afresh, because the number of registered charts may have changed, and brings
// back a name column that RemoveColumn took away. The counts, the area and the display options are
// left as they are.
void CColourKeyTable::Reset()
{
    m_columnCount = 1 + FittingChartCount() + m_extraColumnCount;
    m_columns.assign((size_t)m_columnCount, {});
    m_titles.assign((size_t)m_columnCount, CString());
    m_rowColour.fill(0);
    m_columnWidth.fill(0);
    m_hasNameColumn = TRUE;
}

// Four zeros change nothing. Right and bottom lie just outside the area, since CountStitches takes
// right minus left as the width: 10 to 30 covers the 20 columns 10 to 29.
void CColourKeyTable::SetArea(int left, int top, int right, int bottom)
{
    if (left == 0 && top == 0 && right == 0 && bottom == 0)
        return;
    m_areaLeft = left;
    m_areaTop = top;
    m_areaRight = right;
    m_areaBottom = bottom;
    m_areaSet = TRUE;
}

// Charts count from 0, so with the name column present table column 1 shows chart 0. Positions
// past the end of the stored order are read from the registered list at the same index.
CString CColourKeyTable::ChartTitle(int chartIndex) const
{
    // The order the document stores, then the chart list as registered.
    if (m_document) {
        const CStringArray& stored = m_document->GetPrintSettings().GetChartOrder();
        if (chartIndex < stored.GetSize())
            return stored.GetAt(chartIndex);
    }
    CString name, fileName;
    double brightness = 0.0, saturation = 0.0;
    ReadChartMenuEntry(chartIndex, &name, &brightness, &saturation, &fileName);
    return name;
}

BOOL CColourKeyTable::IsHidden(const CString& title) const
{
    return m_document && m_document->GetPrintSettings().Contains(title);
}

// Puts colour j in row j and leaves row 0 blank. A cache hit copies the whole cached table over
// this one and counts nothing, so the document's usage flags are not touched either. Blends get no
// chart cells; their components are described in the name column.
void CColourKeyTable::Build(BOOL countStitches, BOOL blankHiddenCharts, BOOL allSchemes)
{
    ColourKeyTableCache& cache = TheCache();
    if (cache.table && cache.key == ColourKeyTableCacheKey(*this, countStitches, blankHiddenCharts, allSchemes)) {
        *this = *cache.table;
        return;
    }
    Reset();
    if (countStitches)
        CountStitches();
    const int lastChartColumn = GetLastChartColumn();
    if (m_document) {
        CDesign* design = m_document;
        // The clamp keeps colour numbers inside the row arrays. A last index of 0 gives a table
        // with the blank row only.
        const int last = std::clamp(design->GetLastColourIndex(), 0, kMaxRows - 1);
        const CString scheme = design->GetChartName();
        // Each colour's entry is looked up once, not once per column. The
        // last entry first: a palette grows its entries on the first look-up
        // past its end, which would move entries already looked up.
        std::vector<const CPaletteColour*> colours((size_t)last + 1, nullptr);
        std::vector<bool> blends((size_t)last + 1, false);
        for (int j = last; j >= 1; --j) {
            colours[(size_t)j] = &design->GetColourRef(scheme, j);
            blends[(size_t)j] = colours[(size_t)j]->GetChartComponentCount() >= 2;
        }
        for (int i = 0; i <= lastChartColumn; ++i) {
            CString title = i == 0 ? CString() : ChartTitle(i - 1);
            const BOOL hidden = blankHiddenCharts && IsHidden(title);
            std::vector<CString>& column = m_columns[(size_t)i];
            column.assign(1, CString());
            column.reserve((size_t)last + 1);
            for (int j = 1; j <= last; ++j) {
                m_rowColour[(size_t)j] = j;
                const CPaletteColour& colour = *colours[(size_t)j];
                CString cell;
                if (!blends[(size_t)j]) {
                    if (!hidden) {
                        if (i == 0)
                            cell = colour.GetName();
                        else
                            colour.GetThreadNumber(&cell, title);
                    }
                    if (allSchemes) {
                        // The longest text any colour scheme gives the colour.
                        for (int k = 0; k < design->GetPaletteCount(); ++k) {
                            const CPaletteColour& other = design->GetColourRef(design->GetPaletteChartName(k), j);
                            CString text;
                            if (i == 0)
                                text = other.GetName();
                            else
                                other.GetThreadNumber(&text, title);
                            // Only a longer text replaces the present one, so the first of equal
                            // length stays: "310", "3865", "3750" gives "3865".
                            if (text.GetLength() > cell.GetLength())
                                cell = text;
                        }
                    }
                } else if (i == 0) {
                    colour.DescribeComponents(&cell, blankHiddenCharts);
                }
                column.push_back(cell);
            }
            // The title is shortened only now, because the look-ups above use the full chart name.
            // The copy keeps the source apart from the title being written.
            if (m_shortChartNames && i > 0)
                GetChartShortName(&title, CString(title));
            m_titles[(size_t)i] = title;
        }
        for (int i = lastChartColumn + 1; i < m_columnCount; ++i) {
            m_titles[(size_t)i].Empty();
            m_columns[(size_t)i].assign((size_t)last + 1, CString());
        }
    }
    // The copy is taken before FilterRows packs any rows, so the cache holds the full table. The
    // key is made again because Reset may have changed the column count since the comparison
    // above.
    cache.table = std::make_unique<CColourKeyTable>(*this);
    cache.key = ColourKeyTableCacheKey(*this, countStitches, blankHiddenCharts, allSchemes);
}

// Adds up quarters by colour number over the document, or over a copy of the set area, and rounds
// them to whole stitches. The design itself supplies the line lengths, knots and beads.
void CColourKeyTable::CountStitches()
{
    if (!m_document)
        return;
    // A fixed layer is only kept from editing: its stitches are sewn and
    // need thread like any other, so its lines, parked away from the
    // editing tools, are counted too. Lines of hidden layers are not.
    CFixedLayerLinesBack fixedLines(m_document);
    CDesign* design = m_document;
    std::unique_ptr<CDesign> copy;
    // The copy is taken while fixedLines is in force, so that the fixed layers' lines are there to
    // be copied. It is owned here until the counting ends; if it cannot be made, no count is
    // changed.
    if (m_areaSet) {
        copy.reset(design->CopyArea(m_areaLeft, m_areaTop, m_areaRight - m_areaLeft, m_areaBottom - m_areaTop));
        if (!copy)
            return;
        design = copy.get();
    }
    // Quarters first; whole stitches are the quarters rounded up.
    std::array<int, kColours> cross{}, rising{}, falling{}, part{};
    const int width = design->GetWidth(), height = design->GetHeight();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (const CCell* cell = design->GetCellAt(x, y)) {
                const int tl = cell->GetTopLeft(), bl = cell->GetBottomLeft();
                const int tr = cell->GetTopRight(), br = cell->GetBottomRight();
                // A half stitch has two opposite corners in one colour and the other two empty:
                // top left and bottom right for a falling one, bottom left and top right for a
                // rising one. It adds two quarters, so three falling cells of colour 5 make 6,
                // which rounds up to (6 + 3) / 4 = 2. Other cells, and half stitches when the
                // split is off, add to the cross stitch quarters.
                if (m_splitHalfStitches && tl == br && bl == tr && tl != 0 && bl == 0) {
                    falling[(size_t)tl] += 2;
                } else if (m_splitHalfStitches && tl == br && bl == tr && tl == 0 && bl != 0) {
                    rising[(size_t)bl] += 2;
                } else {
                    ++cross[(size_t)tl];
                    ++cross[(size_t)bl];
                    ++cross[(size_t)tr];
                    ++cross[(size_t)br];
                }
            }
            if (const CStitchCell* record = design->GetStitchCellAt(x, y)) {
                // Of the record's eight parts the first four count as part stitches and the last
                // four as cross stitches, four quarters each.
                for (int k = 0; k < 8; ++k)
                    for (int q = 0; q < 4; ++q)
                        ++(k < 4 ? part : cross)[record->GetPart(k)->GetQuarter(q)];
            }
        }
    }
    // Each line object whose colour lies within the arrays adds four quarters, one whole stitch,
    // to that colour's cross stitches.
    CLineObject object;
    for (int i = 0; i < design->GetLineObjectCount(); ++i)
        if (design->GetLineObject(&object, i) && object.GetColour() >= 0 && object.GetColour() < kColours)
            cross[(size_t)object.GetColour()] += 4;
    // Colour 0 marks an empty quarter. The loops count it without a test, so it has to be wiped
    // here or row 0 would look used.
    cross[0] = rising[0] = falling[0] = part[0] = 0;
    // Adding 3 before dividing rounds up: 1 to 4 quarters give 1, 5 give 2. Rounding once per
    // colour, not per cell, lets quarters from different cells share a stitch.
    for (int c = 0; c < kColours; ++c) {
        m_crossStitches[(size_t)c] = (cross[(size_t)c] + 3) / 4;
        m_risingHalfStitches[(size_t)c] = (rising[(size_t)c] + 3) / 4;
        m_fallingHalfStitches[(size_t)c] = (falling[(size_t)c] + 3) / 4;
        m_partStitches[(size_t)c] = (part[(size_t)c] + 3) / 4;
    }
    design->GetLineLengthsByColour(m_singleBackstitchLength.data(), m_doubleBackstitchLength.data());
    design->GetSpecialtyStitchLengthsByColour(m_specialtySingleLength.data(), m_specialtyDoubleLength.data());
    design->CountFrenchKnotsByColour(m_frenchKnots.data());
    design->CountBeadsByColour(m_beads.data());
    m_singleBackstitchLength[0] = m_doubleBackstitchLength[0] = 0.0;
    m_specialtySingleLength[0] = m_specialtyDoubleLength[0] = 0.0;
    m_frenchKnots[0] = m_beads[0] = 0;
    // Stitch counts and line lengths are added together, so the value ranks colours by use but has
    // no unit.
    for (size_t c = 0; c < (size_t)kColours; ++c)
        m_rowValue[c] = m_crossStitches[c] + m_risingHalfStitches[c] + m_fallingHalfStitches[c] + m_partStitches[c] +
                        m_singleBackstitchLength[c] + m_doubleBackstitchLength[c] + m_specialtySingleLength[c] +
                        m_specialtyDoubleLength[c] + m_frenchKnots[c] + m_beads[c];
    // The usage flags describe the whole design: a count of an area leaves
    // them alone, or colours used outside it would turn unused.
    if (m_areaSet)
        return;
    CDesign* flags = m_document;
    // The arrays are still indexed by colour here, as the flags need; packing comes later, in
    // FilterRows. Half stitches set the cross stitch flag. The line limit is lower than in the
    // filters: 0.05 of backstitch sets a flag but does not earn the colour a row.
    for (size_t c = 1; c < (size_t)kColours; ++c) {
        const int colour = (int)c;
        flags->SetFlag(colour, m_crossStitches[c] + m_risingHalfStitches[c] + m_fallingHalfStitches[c] > 0,
                       USAGE_CROSS_STITCH);
        flags->SetFlag(colour, m_partStitches[c] > 0, USAGE_PART_STITCH);
        flags->SetFlag(colour, m_frenchKnots[c] > 0, USAGE_FRENCH_KNOT);
        flags->SetFlag(colour, m_beads[c] > 0, USAGE_BEAD);
        flags->SetFlag(colour, m_singleBackstitchLength[c] > kMinimumLineForFlag, USAGE_SINGLE_BACKSTITCH);
        flags->SetFlag(colour, m_doubleBackstitchLength[c] > kMinimumLineForFlag, USAGE_DOUBLE_BACKSTITCH);
        flags->SetFlag(colour, m_specialtySingleLength[c] + m_specialtyDoubleLength[c] > kMinimumLineForFlag,
                       USAGE_SPECIALTY);
    }
    flags->CommitRecount();
}

// Keeps the rows for which keep returns true, in their old order, and stores what value returns as
// the row value. Both are given the row number from before packing, when it was also the colour
// number. If colours 3 and 7 pass, they end up in rows 0 and 1, and m_rowColour holds 3 and 7. Row
// 0 has no counts, so the filters here drop it.
template <class Keep, class Value>
int CColourKeyTable::FilterRows(BOOL allSchemes, Keep keep, Value value)
{
    Build(TRUE, TRUE, allSchemes);
    // The rows kept move up in one pass: removing the others one at a time
    // moved every row below each, in every column, for each row removed.
    const int rows = GetRowCount();
    size_t kept = 0;
    for (size_t from = 0; from < (size_t)rows; ++from) {
        if (!keep(from))
            continue;
        const double rowValue = value(from);
        // A row only moves up or stays, since kept cannot pass from, so rows still to be read are
        // intact.
        const size_t to = kept++;
        auto move = [&](auto& values) { values[to] = values[from]; };
        move(m_rowColour);
        move(m_singleBackstitchLength);
        move(m_doubleBackstitchLength);
        move(m_specialtySingleLength);
        move(m_specialtyDoubleLength);
        move(m_frenchKnots);
        move(m_beads);
        move(m_crossStitches);
        move(m_risingHalfStitches);
        move(m_fallingHalfStitches);
        move(m_partStitches);
        m_rowValue[to] = rowValue;
        // The test on to and from keeps a string from being moved onto itself, which could lose
        // its text.
        for (auto& column : m_columns)
            if (from < column.size() && to != from)
                column[to] = std::move(column[from]);
    }
    // The slots from the last kept row to the old end still hold rows that were moved or dropped;
    // zeroing them keeps those figures from being read again.
    auto clear = [&](auto& values) {
        using Entry = typename std::decay_t<decltype(values)>::value_type;
        std::fill(values.begin() + (std::ptrdiff_t)kept, values.begin() + rows, Entry{});
    };
    clear(m_rowColour);
    clear(m_singleBackstitchLength);
    clear(m_doubleBackstitchLength);
    clear(m_specialtySingleLength);
    clear(m_specialtyDoubleLength);
    clear(m_frenchKnots);
    clear(m_beads);
    clear(m_crossStitches);
    clear(m_risingHalfStitches);
    clear(m_fallingHalfStitches);
    clear(m_partStitches);
    clear(m_rowValue);
    for (auto& column : m_columns)
        column.resize(std::min(column.size(), kept));
    return GetRowCount();
}

// kinds is a set of bits, and one match is enough: 1 cross stitches, 2 backstitch, 4 French knots,
// 8 specialty stitches, 0x10 beads, 0x20 part stitches, 0x40 rising and 0x80 falling half
// stitches. So 5 keeps colours with cross stitches or knots. The row value is the cross stitch
// count whatever is asked for, so a row kept for its knots alone has value 0.
int CColourKeyTable::BuildStitchRows(int kinds)
{
    return FilterRows(
        FALSE,
        [&](size_t r) {
            return ((kinds & 1) && m_crossStitches[r] != 0) ||
                   ((kinds & 2) && m_singleBackstitchLength[r] + m_doubleBackstitchLength[r] > kMinimumLineInFilter) ||
                   ((kinds & 4) && m_frenchKnots[r] != 0) ||
                   ((kinds & 8) && m_specialtySingleLength[r] + m_specialtyDoubleLength[r] > kMinimumLineInFilter) ||
                   ((kinds & 0x10) && m_beads[r] != 0) || ((kinds & 0x20) && m_partStitches[r] != 0) ||
                   ((kinds & 0x40) && m_risingHalfStitches[r] != 0) ||
                   ((kinds & 0x80) && m_fallingHalfStitches[r] != 0);
        },
        [&](size_t r) { return (double)m_crossStitches[r]; });
}

// Half stitches are found here only when they are not split off, since CountStitches then adds
// them to the cross stitches.
int CColourKeyTable::BuildCrossStitchRows()
{
    return FilterRows(
        FALSE, [&](size_t r) { return m_crossStitches[r] != 0; }, [&](size_t r) { return (double)m_crossStitches[r]; });
}

int CColourKeyTable::BuildPartStitchRows()
{
    return FilterRows(
        FALSE, [&](size_t r) { return m_partStitches[r] != 0; }, [&](size_t r) { return (double)m_partStitches[r]; });
}

// Single and double lengths are added before the test: 0.06 of each makes 0.12 and passes, though
// neither would alone.
int CColourKeyTable::BuildBackstitchRows()
{
    auto length = [&](size_t r) { return m_singleBackstitchLength[r] + m_doubleBackstitchLength[r]; };
    return FilterRows(FALSE, [&](size_t r) { return length(r) > kMinimumLineInFilter; }, length);
}

int CColourKeyTable::BuildSpecialtyStitchRows()
{
    auto length = [&](size_t r) { return m_specialtySingleLength[r] + m_specialtyDoubleLength[r]; };
    return FilterRows(FALSE, [&](size_t r) { return length(r) > kMinimumLineInFilter; }, length);
}

int CColourKeyTable::BuildFrenchKnotRows()
{
    return FilterRows(
        FALSE, [&](size_t r) { return m_frenchKnots[r] != 0; }, [&](size_t r) { return (double)m_frenchKnots[r]; });
}

// Either kind is enough, and the value is both together: 3 knots and 2 beads give 5.
int CColourKeyTable::BuildKnotAndBeadRows()
{
    return FilterRows(
        FALSE, [&](size_t r) { return m_frenchKnots[r] != 0 || m_beads[r] != 0; },
        [&](size_t r) { return (double)(m_frenchKnots[r] + m_beads[r]); });
}

int CColourKeyTable::BuildBeadRows()
{
    return FilterRows(
        FALSE, [&](size_t r) { return m_beads[r] != 0; }, [&](size_t r) { return (double)m_beads[r]; });
}

BOOL CColourKeyTable::IsRowUsed(int row) const
{
    if (row < 0 || row >= kMaxRows)
        return FALSE;
    const size_t r = (size_t)row;
    return m_crossStitches[r] != 0 || m_risingHalfStitches[r] != 0 || m_fallingHalfStitches[r] != 0 ||
           m_partStitches[r] != 0 || m_frenchKnots[r] != 0 || m_beads[r] != 0 ||
           m_singleBackstitchLength[r] + m_doubleBackstitchLength[r] > kMinimumLineInFilter ||
           m_specialtySingleLength[r] + m_specialtyDoubleLength[r] > kMinimumLineInFilter;
}

// allSchemes changes only the texts in the cells; which rows are kept depends on the counts alone.
int CColourKeyTable::BuildUsedRows(BOOL allSchemes)
{
    return FilterRows(
        allSchemes, [&](size_t r) { return IsRowUsed((int)r) != FALSE; },
        [&](size_t r) {
            return m_crossStitches[r] + m_risingHalfStitches[r] + m_fallingHalfStitches[r] + m_partStitches[r] +
                   m_frenchKnots[r] + m_beads[r] + m_singleBackstitchLength[r] + m_doubleBackstitchLength[r] +
                   m_specialtySingleLength[r] + m_specialtyDoubleLength[r];
        });
}

// Beads count neither for keeping a row nor in its value, so a colour used for beads alone is left
// out.
int CColourKeyTable::BuildThreadRows()
{
    return FilterRows(
        FALSE,
        [&](size_t r) {
            return m_crossStitches[r] != 0 || m_risingHalfStitches[r] != 0 || m_fallingHalfStitches[r] != 0 ||
                   m_partStitches[r] != 0 || m_frenchKnots[r] != 0 ||
                   m_singleBackstitchLength[r] + m_doubleBackstitchLength[r] > kMinimumLineInFilter ||
                   m_specialtySingleLength[r] + m_specialtyDoubleLength[r] > kMinimumLineInFilter;
        },
        [&](size_t r) {
            return m_crossStitches[r] + m_risingHalfStitches[r] + m_fallingHalfStitches[r] + m_partStitches[r] +
                   m_frenchKnots[r] + m_singleBackstitchLength[r] + m_doubleBackstitchLength[r] +
                   m_specialtySingleLength[r] + m_specialtyDoubleLength[r];
        });
}

// Makes a table of the blank row 0 and a row 1 for the selected colour. It neither reads nor
// replaces the cached table, and it counts the stitches anew.
void CColourKeyTable::BuildCurrentColour()
{
    Reset();
    CountStitches();
    const int current = std::clamp(GetCurrentThreadColour(), 0, kMaxRows - 1);
    m_rowColour[0] = m_rowColour[1] = current;
    const int lastChartColumn = GetLastChartColumn();
    const CPaletteColour* colour =
        m_document ? &m_document->GetColourRef(m_document->GetChartName(), current) : nullptr;
    for (int i = 0; i <= lastChartColumn; ++i) {
        const CString title = i == 0 ? CString() : ChartTitle(i - 1);
        m_titles[(size_t)i] = title;
        CString cell;
        if (colour && !IsHidden(title)) {
            if (i == 0)
                cell = colour->GetName();
            else
                colour->GetThreadNumber(&cell, title);
        }
        m_columns[(size_t)i] = {CString(), cell};
    }
    // Extra columns hold one empty cell per row like every other column.
    for (int i = lastChartColumn + 1; i < m_columnCount; ++i)
        m_columns[(size_t)i].assign(2, CString());
}

// Every array with a value per row has to be swapped here, shifted in RemoveRow and packed in
// FilterRows; one left out would pair a colour with another's figures.
void CColourKeyTable::SwapRows(int a, int b)
{
    if (a < 0 || b < 0 || a >= GetRowCount() || b >= GetRowCount() || a == b)
        return;
    const size_t x = (size_t)a, y = (size_t)b;
    std::swap(m_rowColour[x], m_rowColour[y]);
    std::swap(m_singleBackstitchLength[x], m_singleBackstitchLength[y]);
    std::swap(m_doubleBackstitchLength[x], m_doubleBackstitchLength[y]);
    std::swap(m_specialtySingleLength[x], m_specialtySingleLength[y]);
    std::swap(m_specialtyDoubleLength[x], m_specialtyDoubleLength[y]);
    std::swap(m_frenchKnots[x], m_frenchKnots[y]);
    std::swap(m_beads[x], m_beads[y]);
    std::swap(m_crossStitches[x], m_crossStitches[y]);
    std::swap(m_risingHalfStitches[x], m_risingHalfStitches[y]);
    std::swap(m_fallingHalfStitches[x], m_fallingHalfStitches[y]);
    std::swap(m_partStitches[x], m_partStitches[y]);
    std::swap(m_rowValue[x], m_rowValue[y]);
    for (auto& column : m_columns)
        if (x < column.size() && y < column.size())
            std::swap(column[x], column[y]);
}

void CColourKeyTable::RemoveRow(int row)
{
    // Read before any cell is erased, so that all the arrays are shifted up to the same end.
    const int rows = GetRowCount();
    if (row < 0 || row >= rows)
        return;
    auto shift = [&](auto& values) {
        // With 5 rows and row 1 removed, rows 2 to 4 move to 1 to 3 and slot 4 is set to zero.
        std::move(values.begin() + row + 1, values.begin() + rows, values.begin() + row);
        values[(size_t)rows - 1] = {};
    };
    shift(m_rowColour);
    shift(m_singleBackstitchLength);
    shift(m_doubleBackstitchLength);
    shift(m_specialtySingleLength);
    shift(m_specialtyDoubleLength);
    shift(m_frenchKnots);
    shift(m_beads);
    shift(m_crossStitches);
    shift(m_risingHalfStitches);
    shift(m_fallingHalfStitches);
    shift(m_partStitches);
    shift(m_rowValue);
    for (auto& column : m_columns)
        if ((size_t)row < column.size())
            column.erase(column.begin() + row);
}

void CColourKeyTable::RemoveColumn(int column)
{
    if (column < 0 || column >= m_columnCount)
        return;
    if (column == 0 && m_hasNameColumn)
        m_hasNameColumn = FALSE;
    m_columns.erase(m_columns.begin() + column);
    m_titles.erase(m_titles.begin() + column);
    // The widths sit in an array that does not shrink, so they are shifted by hand; the column
    // count drops only after the shift has used the old one.
    std::move(m_columnWidth.begin() + column + 1, m_columnWidth.begin() + m_columnCount,
              m_columnWidth.begin() + column);
    m_columnWidth[(size_t)m_columnCount - 1] = 0;
    --m_columnCount;
}

// A position outside the table gives a shared empty string. A reference to a real cell holds only
// until the cells are moved or rebuilt; GetCell gives a copy instead.
const CString& CColourKeyTable::GetText(int row, int column) const
{
    static const CString empty;
    if (column < 0 || column >= m_columnCount)
        return empty;
    const std::vector<CString>& cells = m_columns[(size_t)column];
    return row >= 0 && (size_t)row < cells.size() ? cells[(size_t)row] : empty;
}

CString* CColourKeyTable::GetCell(CString* out, int row, int column) const
{
    *out = GetText(row, column);
    return out;
}

// Does not add rows, but lengthens a column that is shorter than the table.
void CColourKeyTable::SetCell(int row, int column, const CString& text)
{
    if (column < 0 || column >= m_columnCount || row < 0 || row >= GetRowCount())
        return;
    std::vector<CString>& cells = m_columns[(size_t)column];
    if ((size_t)row >= cells.size())
        cells.resize((size_t)row + 1);
    cells[(size_t)row] = text;
}

// Extra columns are counted from the right end, so they are still found after a name or chart
// column is removed: with 12 columns of which 2 are extra, extra 0 is column 10, and after one
// such removal column 9.
void CColourKeyTable::SetExtraCell(int row, int extraIndex, const CString& text)
{
    if (extraIndex >= 0 && extraIndex < m_extraColumnCount)
        SetCell(row, m_columnCount - m_extraColumnCount + extraIndex, text);
}

void CColourKeyTable::SetExtraColumnTitle(int extraIndex, const CString& title)
{
    if (extraIndex >= 0 && extraIndex < m_extraColumnCount)
        m_titles[(size_t)(m_columnCount - m_extraColumnCount + extraIndex)] = title;
}

CString* CColourKeyTable::GetColumnTitle(CString* out, int column) const
{
    *out = column >= 0 && column < m_columnCount ? m_titles[(size_t)column] : CString();
    return out;
}

// Looks up the chart's full name from a shortened title. Extra columns carry the caller's own
// titles and are left as they are.
CString* CColourKeyTable::GetFullColumnTitle(CString* out, int column) const
{
    GetColumnTitle(out, column);
    if (m_shortChartNames && !IsExtraColumn(column))
        GetChartMenuNameFromShortName(out, CString(*out));
    return out;
}

int CColourKeyTable::GetRowColour(int row) const
{
    return RowAt(m_rowColour, row);
}

double CColourKeyTable::GetRowValue(int row) const
{
    return RowAt(m_rowValue, row);
}

void CColourKeyTable::SetRowValue(int row, double value)
{
    if (row >= 0 && row < kMaxRows)
        m_rowValue[(size_t)row] = value;
}

// The column comes first here, unlike in GetText and SetCell.
int CColourKeyTable::GetCellNumber(int column, int row) const
{
    return ThreadNumberValue(GetText(row, column));
}

// Searches for the colour, because after filtering a row number is no longer a colour number. The
// first matching row decides, and a colour without a row gives 0.
double CColourKeyTable::GetColourUsage(int colour) const
{
    for (int row = 0; row < GetRowCount(); ++row) {
        if (m_rowColour[(size_t)row] != colour)
            continue;
        const size_t r = (size_t)row;
        return m_crossStitches[r] + m_risingHalfStitches[r] + m_fallingHalfStitches[r] + m_partStitches[r] +
               m_frenchKnots[r] + m_beads[r] + m_singleBackstitchLength[r] + m_doubleBackstitchLength[r] +
               m_specialtySingleLength[r] + m_specialtyDoubleLength[r];
    }
    return 0.0;
}
