// The grid points of a perforated-paper design shown as holes: all holes
// of the cell mask (mode 1), the holes that lines use (mode 2), or the
// holes of the stitched shape (mode 3).
#pragma once

#include "platform/base/windows_types.h"

#include <vector>

class CPerforationMask {
public:
    // Rebuilds from the active document; answers the number of set points.
    int Build(int mode);
    void Set(int x, int y);
    BOOL Test(int x, int y) const;
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // Fills between the first and last set point of every row, then of
    // every column, until neither pass sets a point.
    void FillGaps();
    bool FillRows();
    bool FillColumns();

    std::vector<BYTE> m_bits;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
};
