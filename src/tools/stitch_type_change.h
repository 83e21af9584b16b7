// Change Stitch Type: the stitched cells of a rectangle rewritten in the
// current stitch kind, and the converters that turn runs of equal colour
// into long stitches (thick lines between grid points).
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

// The dragged rectangle in view pixels; nothing when the second corner
// lies outside the design.
void ChangeStitchTypeInRect(int px1, int py1, int px2, int py2);
// Cell rectangles, corners inclusive, x1 <= x2 and y1 <= y2.
void ConvertRectToHorizontalLongStitches(int x1, int y1, int x2, int y2);
void ConvertRectToVerticalLongStitches(int x1, int y1, int x2, int y2);
void ConvertRectToForwardDiagonalLongStitches(int x1, int y1, int x2, int y2);
void ConvertRectToBackwardDiagonalLongStitches(int x1, int y1, int x2, int y2);
// Long stitches found at the cells' top-left grid points become cells
// again; then the lines inside the rectangle go.
void ReleaseLongStitchesInRect(int x1, int y1, int x2, int y2, int code);
// One long stitch between grid points; colour 0 adds nothing.
void AddLongStitchLine(const CShortPoint& from, const CShortPoint& to, int colour);
