// CColourKeyTable: the colour key table of a document, so far the least of
// it: one column per registered thread chart after the name column, one
// row per palette colour, the colour's thread number in each chart.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <vector>

class CTavelDoc;

class CColourKeyTable {
public:
    CColourKeyTable(CTavelDoc* document, int extraColumns);

    // Rows 1..last colour index of the document's design after an empty
    // row 0. Stitch counts and hidden charts are not part of the least
    // table; allSchemes is not either: the current scheme is read.
    void Build(BOOL countStitches, BOOL blankHiddenCharts, BOOL allSchemes);
    // Removes chart columns in which no row has text; the name column
    // stays.
    void RemoveEmptyColumns(BOOL keepNameColumn);

    int GetColumnCount() const { return (int)m_titles.size(); }
    CString* GetColumnTitle(CString* out, int column) const;
    int GetRowCount() const { return (int)m_rows.size(); }
    int GetRowColour(int row) const;
    const CString& GetText(int row, int column) const;

private:
    CTavelDoc* m_document;
    int m_extraColumns;
    std::vector<CString> m_titles;
    std::vector<int> m_rows;
    // Row-major texts, one per row and column.
    std::vector<std::vector<CString>> m_texts;
};
