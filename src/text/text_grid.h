// CTextGrid: a grid of text cells set by row and column, measured and
// written through an output device with the device's current font as
// aligned columns: every row as high as the grid's tallest cell, each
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

    // Measures the grid and, with draw, writes it row by row from the top
    // of the rectangle it returns: with two or more columns the width left
    // over is shared out as equal gaps, each at most half an inch of the
    // device. When only measuring, or when the rows fit, the rectangle is
    // made one line taller than the rows, kept at the area's top with
    // anchorTop, else at its bottom; its left and right stay. A grid
    // without columns returns the area as it is.
    CRect Draw(COutputDevice* device, const CRect& area, BOOL anchorTop, BOOL draw) const;

private:
    // Column-major: m_columns[column][row].
    std::vector<std::vector<CString>> m_columns;
};
