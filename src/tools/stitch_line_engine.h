// The stitch line engine: the segment between two tool points becomes the
// current stitch. Line, knot and lace codes add a line stitch; over-1 codes
// and cell stitches paint a row of brushes along the segment.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

#include <utility>

class CCell;

// Both points in tool units (tool_coordinates.h): cells for cell stitches,
// half cells (cell corners for full-length lines) otherwise.
void DrawStitchLine(const CShortPoint& from, const CShortPoint& to);
// From the current tool's first anchor to the pixel, with the current
// stitch.
void DrawToolLine(int px, int py);
// One free line in fractional cells; equal points add nothing.
void AddAnywhereLine(const CDoublePoint& from, const CDoublePoint& to);
// An over-1 stitch at half-cell point (hx, hy) with the spray brush.
void PaintOver1Brush(int hx, int hy, const CCell& colour);
// One over-1 part of the current code, chosen by the parities of hx, hy.
void SetOver1PartAtHalfCell(int hx, int hy, const CCell& colour);

// The points of a line from a to b, one per step along the longer axis,
// the other coordinate rounded with 0.4999 (an exact half rounds down).
template <class Plot>
void ForEachLinePoint(CShortPoint a, CShortPoint b, Plot plot)
{
    const int ax = a.x > b.x ? a.x - b.x : b.x - a.x;
    const int ay = a.y > b.y ? a.y - b.y : b.y - a.y;
    if (ay < ax) {
        if (a.x > b.x)
            std::swap(a, b);
        for (int x = a.x; x <= b.x; x++)
            plot(x, (int)((double)(x - a.x) * (b.y - a.y) / (b.x - a.x) + a.y + 0.4999));
    } else {
        if (a.y > b.y)
            std::swap(a, b);
        if (a.y == b.y) {
            plot(a.x, a.y);
            return;
        }
        for (int y = a.y; y <= b.y; y++)
            plot((int)((double)(y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x + 0.4999), y);
    }
}
