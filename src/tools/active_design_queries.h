// What many tools ask of the active design and view: the design type bits
// they test, the active design's type and the cell under a pixel. Without an
// active document or view they answer as for no design: type 0, cell (0, 0).
#pragma once

#include "document/design_types.h"
#include "platform/base/geometry_types.h"

int DesignType();
bool IsBeadDesign();
bool IsLaceOrTorchon();
// Whether a cell lies within the active design.
bool CellInDesign(int column, int row);
// The cell of the active view under a pixel.
CPoint CellOf(int x, int y);
CPoint CellOf(const CPoint& pixel);

// Whether a tool or command id lies in first..last.
inline bool InRange(int id, int first, int last)
{
    return id >= first && id <= last;
}
