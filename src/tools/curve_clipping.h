// Cutting drawn curves at a rectangle for copy and paste. A curve is cut
// segment by segment along its control polygon; consecutive pieces inside
// the rectangle are joined back into one curve.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

class CCurveList;

// One piece of a cut segment: from, to, the curve's colour, whether it lies
// inside the rectangle, and whether it belongs to the curve's last segment.
using CurvePieceCallback = void (*)(const CCurvePoint& from, const CCurvePoint& to, int colour, BOOL inside,
                                    BOOL last, void* context);

// Cuts the segment S-E at the rectangle (inside: left <= x <= right and
// top <= y <= bottom) and hands its pieces in order to the callback.
void ClipCurveSegment(const CCurvePoint& start, const CCurvePoint& end, int colour, const double rect[4],
                      CurvePieceCallback callback, BOOL last, void* context);

// The pieces of the active design's curves inside the rectangle (cells),
// moved so that (left, top) becomes (0, 0); null when there are none (and
// with skipCurves). Without an active document an empty list. The caller
// owns the list.
CCurveList* CopyCurvesInRect(int left, int top, int right, int bottom, BOOL skipCurves);
// Adds the curves to the active design, turned and scaled onto the cell
// (column, row) as a paste places lines, keeping the pieces inside the
// area selection, or inside the design without one; with an inverted
// selection no piece is kept.
void PasteCurvesClipped(const CCurveList* curves, int orientation, int scale, int column, int row);
