// CColourKeyTable: a design's palette colours against the registered thread
// charts. Column 0 holds the colour names, one column follows per
// registered chart, and a caller may ask for extra columns of its own at
// the end. Each row carries its palette colour, six stitch counters, four
// line lengths (in cells) and a value used for sorting and quantities.
// The table is built fresh by each user and never saved; the last table
// built is kept in one process-wide cache so that the several tables of one
// command share one count.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <array>
#include <vector>

class CDC;
class CTavelDoc;
class CWnd;

class CColourKeyTable {
public:
    static constexpr int kMaxRows = 256;
    static constexpr int kMaxColumns = 400;

    CColourKeyTable(CTavelDoc* document, int extraColumns);
    CColourKeyTable(const CColourKeyTable& other) = default;
    CColourKeyTable& operator=(const CColourKeyTable& other) = default;
    ~CColourKeyTable() = default;

    // Building: one row per palette index 0 to the last colour index.
    void Build(BOOL countStitches, BOOL blankHiddenCharts, BOOL allSchemes);
    // Rows 0 (empty) and 1, both the palette bar's current thread colour.
    void BuildCurrentColour();
    // Row filters: build, then keep the rows of the colours used that way,
    // each with its count or length as the row value. Return the row count.
    // kinds: 1 cross stitches, 2 backstitch, 4 French knots, 8 specialty
    // stitches, 0x10 beads, 0x20 part stitches, 0x40 rising and 0x80
    // falling half stitches.
    int BuildStitchRows(int kinds);
    int BuildCrossStitchRows();
    int BuildPartStitchRows();
    int BuildBackstitchRows();
    int BuildSpecialtyStitchRows();
    int BuildFrenchKnotRows();
    int BuildKnotAndBeadRows();
    int BuildBeadRows();
    int BuildUsedRows(BOOL allSchemes);
    int BuildThreadRows();
    BOOL IsRowUsed(int row) const;
    void CountStitches();
    void Reset();

    void SetSplitHalfStitches(BOOL split) { m_splitHalfStitches = split; }
    // All four zero leaves the area as it was; right and bottom exclusive.
    void SetArea(int left, int top, int right, int bottom);
    void SetUniformChartWidths(BOOL uniform) { m_uniformChartWidths = uniform; }
    void SetShortChartNames(BOOL shortNames) { m_shortChartNames = shortNames; }

    void SwapRows(int a, int b);
    void RemoveRow(int row);
    void RemoveColumn(int column);

    // Sorting and reshaping. Keys: 0 decreasing row value, 1 increasing, 2
    // colour name, 3 + 2k thread number in chart column k + 1, 4 + 2k
    // position in that chart; a negative key does nothing.
    void SortRows(int key, int firstRow);
    // order: chart column indices ranking the charts, ended by -1.
    void SortRowsByChartOrder(int key, const int* order, int firstRow);
    void RemoveEmptyColumns(BOOL keepNameColumn);
    void RemoveHiddenColumns();
    int KeepChartColumn(const CString& chart);
    void MergeColumns(int target, int source);
    void MergeSameChartColumns();
    int SplitBlends();
    int SetKnittingColourNames();

    // Measuring: column widths and the row height on a device context.
    void MeasureColumns(int availableWidth);
    void MeasureColumns(CDC* dc);
    void MeasureColumns(HDC dc);
    void MeasureColumns(CWnd* window);
    void MeasureColumns(CDC* dc, int availableWidth);
    void CopyColumnWidths(const CColourKeyTable& other);
    int GetColumnWidth(int column) const;
    BOOL IsTooWide() const { return m_tooWide; }

    int GetRowCount() const { return m_columns.empty() ? 0 : (int)m_columns[0].size(); }
    int GetColumnCount() const { return m_columnCount; }
    BOOL IsExtraColumn(int column) const { return column >= m_columnCount - m_extraColumnCount; }
    CString* GetCell(CString* out, int row, int column) const;
    void SetCell(int row, int column, const CString& text);
    void SetExtraCell(int row, int extraIndex, const CString& text);
    void SetExtraColumnTitle(int extraIndex, const CString& title);
    CString* GetColumnTitle(CString* out, int column) const;
    CString* GetFullColumnTitle(CString* out, int column) const;
    int GetRowColour(int row) const;
    double GetRowValue(int row) const;
    void SetRowValue(int row, double value);
    double GetSingleBackstitchLength(int row) const { return RowAt(m_singleBackstitchLength, row); }
    double GetDoubleBackstitchLength(int row) const { return RowAt(m_doubleBackstitchLength, row); }
    double GetSpecialtySingleLength(int row) const { return RowAt(m_specialtySingleLength, row); }
    double GetSpecialtyDoubleLength(int row) const { return RowAt(m_specialtyDoubleLength, row); }
    int GetFrenchKnotCount(int row) const { return RowAt(m_frenchKnots, row); }
    int GetBeadCount(int row) const { return RowAt(m_beads, row); }
    int GetCrossStitchCount(int row) const { return RowAt(m_crossStitches, row); }
    int GetRisingHalfStitchCount(int row) const { return RowAt(m_risingHalfStitches, row); }
    int GetFallingHalfStitchCount(int row) const { return RowAt(m_fallingHalfStitches, row); }
    int GetPartStitchCount(int row) const { return RowAt(m_partStitches, row); }
    // The value of the first run of digits in the cell; -1 without one.
    int GetCellNumber(int column, int row) const;

    // The cell text by reference (empty outside the table).
    const CString& GetText(int row, int column) const;
    // The chart name of a column: its full title.
    CString* GetColumnChartName(CString* out, int column) const { return GetFullColumnTitle(out, column); }
    // Column 0 is the colour-name column until it is removed.
    BOOL HasNameColumn() const { return m_hasNameColumn; }
    // A colour's stitch counts plus its line lengths, from the row that
    // shows it; 0 when no row does or the table was built without counting.
    double GetColourUsage(int colour) const;
    // The last chart column.
    int GetLastChartColumn() const { return m_columnCount - m_extraColumnCount - 1; }

private:
    template <class T>
    static T RowAt(const std::array<T, kMaxRows>& values, int row)
    {
        return row >= 0 && row < kMaxRows ? values[(size_t)row] : T();
    }
    // The charts the table holds columns for: the registered ones, as many
    // as fit beside the name column and the extra columns.
    int FittingChartCount();
    CString ChartTitle(int chartIndex) const;
    BOOL IsHidden(const CString& title) const;
    template <class Keep, class Value>
    int FilterRows(BOOL allSchemes, Keep keep, Value value);
    // The column a thread-number or position key compares for two rows.
    int SortColumn(int key, int a, int b) const;
    // The first chart column in which the row has a cell; -1 for none.
    int FirstChartColumn(int row) const;
    // Whether row a goes after row b for the sort keys that look at no
    // chart: 0 by falling and 1 by rising row value, 2 by the name column.
    bool RowAfterByValueOrName(int key, int a, int b) const;
    // The exchange sort both sorts share; its order of equal rows is part
    // of what users see.
    template <class Later>
    void ExchangeSort(int firstRow, Later later);

    CTavelDoc* m_document;
    std::vector<std::vector<CString>> m_columns;
    std::vector<CString> m_titles;
    HDC m_measuringContext = nullptr;
    std::array<int, kMaxRows> m_rowColour{};
    std::array<int, kMaxColumns> m_columnWidth{};
    int m_rowHeight = 0;
    int m_columnCount = 0;
    int m_extraColumnCount = 0;
    BOOL m_shortChartNames = FALSE;
    std::array<double, kMaxRows> m_singleBackstitchLength{};
    std::array<double, kMaxRows> m_doubleBackstitchLength{};
    std::array<double, kMaxRows> m_specialtySingleLength{};
    std::array<double, kMaxRows> m_specialtyDoubleLength{};
    std::array<int, kMaxRows> m_frenchKnots{};
    std::array<int, kMaxRows> m_beads{};
    std::array<int, kMaxRows> m_crossStitches{};
    std::array<int, kMaxRows> m_risingHalfStitches{};
    std::array<int, kMaxRows> m_fallingHalfStitches{};
    std::array<int, kMaxRows> m_partStitches{};
    std::array<double, kMaxRows> m_rowValue{};
    BOOL m_tooWide = FALSE;
    BOOL m_splitHalfStitches = FALSE;
    int m_areaLeft = 0;
    int m_areaTop = 0;
    int m_areaRight = 0;
    int m_areaBottom = 0;
    BOOL m_areaSet = FALSE;
    BOOL m_uniformChartWidths = FALSE;
    BOOL m_hasNameColumn = TRUE;

    friend struct ColourKeyTableCacheKey;
};

// Deletes the cached table; the main frame calls it before each command,
// the active document's change and a design's change discard it too.
void FreeColourKeyTableCache();
