// CTextGrid: a grid of text cells, so far the least of it: cells set by
// row and column, measured and written through an output device with the
// device's current font, each row as high as its tallest text and each
// column as wide as its widest, spare width shared out between columns.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry_types.h"

#include <vector>

class COutputDevice;

class CTextGrid {
public:
    // Adds columns and rows of empty cells as needed.
    void SetCell(int row, int column, const CString& text);
    int GetRowCount() const { return m_columns.empty() ? 0 : (int)m_columns.front().size(); }
    int GetColumnCount() const { return (int)m_columns.size(); }

    // Writes row r at area top + r x row height (with draw set), columns
    // from the area's left; with two or more columns the width left over
    // is shared out as equal gaps, each at most half an inch of the
    // device. Returns the rectangle used; a grid without cells uses none.
    CRect Draw(COutputDevice* device, const CRect& area, BOOL draw) const;

private:
    // Column-major: m_columns[column][row].
    std::vector<std::vector<CString>> m_columns;
};
