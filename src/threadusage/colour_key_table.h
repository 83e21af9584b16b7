// CColourKeyTable: the colour key table of a document, so far the least of
// it: one column per registered thread chart after the name column, one
// row per palette colour, the colour's thread number in each chart; the
// stitch counts and line lengths of each colour, the row filters by kind
// of stitch and the sort of the rows.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <vector>

class CTavelDoc;

class CColourKeyTable {
public:
    CColourKeyTable(CTavelDoc* document, int extraColumns);

    // Rows 1..last colour index of the document's design after an empty
    // row 0; with countStitches each row's counts and lengths are filled.
    // With blankHiddenCharts the charts (and the name column) hidden in the
    // document stay blank. allSchemes is not part of the least table: the
    // current scheme is read.
    void Build(BOOL countStitches, BOOL blankHiddenCharts, BOOL allSchemes);
    // The colours with full or part stitches of any kind (selection 225,
    // the four cross-stitch counters; the least table knows no other).
    int BuildRowsByCounters(int selection);
    // One row: the palette bar's current thread colour.
    int BuildCurrentColourRow();
    // The colour's usage: its stitch counts plus its thread lengths; 0 for
    // a colour without a row or a table built without counting.
    double GetColourUsage(int colour) const;
    // The rows of the colours used that way, each with its count or length
    // as the row value: whole cross stitches (quarters rounded up), single
    // plus double backstitch above 0.1 cell, French knots, beads. Return
    // the row count.
    int BuildCrossStitchRows();
    int BuildBackstitchRows();
    int BuildFrenchKnotRows();
    int BuildBeadRows();
    // Sorts rows firstRow to the last: key 0 decreasing row value, 1
    // increasing, 2 colour name, 3 + 2k thread number in chart column
    // k + 1, 4 + 2k position in that chart; a negative key does nothing.
    void SortRows(int key, int firstRow);
    // Removes chart columns in which no row has text, and an empty name
    // column too unless keepNameColumn.
    void RemoveEmptyColumns(BOOL keepNameColumn);
    // Column 0 is the colour-name column until an empty one is removed.
    BOOL HasNameColumn() const { return m_hasNameColumn; }

    int GetColumnCount() const { return (int)m_titles.size(); }
    CString* GetColumnTitle(CString* out, int column) const;
    // The chart name of a column: its title (the table shows full names).
    CString* GetColumnChartName(CString* out, int column) const { return GetColumnTitle(out, column); }
    int GetRowCount() const { return (int)m_rows.size(); }
    int GetRowColour(int row) const;
    const CString& GetText(int row, int column) const;
    double GetRowValue(int row) const;
    void RemoveRow(int row);
    // The value of the first run of digits in the cell; -1 without one.
    int GetCellNumber(int column, int row) const;

private:
    struct Usage {
        int crossStitches = 0;
        int partStitches = 0;
        int frenchKnots = 0;
        int beads = 0;
        double singleBackstitch = 0.0;
        double doubleBackstitch = 0.0;
    };
    void CountStitches(std::vector<Usage>& usage) const;
    template <class Keep, class Value>
    int KeepRows(Keep keep, Value value);
    // Row a belongs after row b under the key; positions holds, for the
    // position keys, each row's position in the column's chart.
    bool Later(int key, int a, int b, const std::vector<int>& positions) const;
    int SortColumn(int key, int a, int b) const;

    CTavelDoc* m_document;
    int m_extraColumns;
    std::vector<CString> m_titles;
    std::vector<int> m_rows;
    // Row-major texts, one per row and column.
    std::vector<std::vector<CString>> m_texts;
    std::vector<Usage> m_usage;
    std::vector<double> m_values;
    BOOL m_hasNameColumn = TRUE;
};
