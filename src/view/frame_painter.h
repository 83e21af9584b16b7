// The framing settings' mount and frame picture round a design: drawn over
// the chart in the view when the settings show them, and printed round the
// chart with the same geometry.
#pragma once

#include "platform/base/windows_types.h"

#include <vector>

class CTavelDoc;
class CTavelView;

void DrawViewFrame(CTavelView* view);

// The mount board as one closed polygon, in pixels of cells of the given
// size whose top-left cell is (firstColumn, firstRow): the outer rectangle,
// then the aperture (an oval of 101 points or a rectangle), then the first
// outer point again, for alternate filling that leaves the aperture open.
// Empty while the mount's size is not set.
std::vector<POINT> GetMountPolygon(CTavelDoc* document, int cellWidth, int cellHeight, int firstColumn,
                                   int firstRow);
// The frame picture's outer and inner rectangles in the same pixels; FALSE
// while the mount's size is not set.
BOOL GetFrameRects(CTavelDoc* document, int cellWidth, int cellHeight, int firstColumn, int firstRow, RECT* outer,
                   RECT* inner);
