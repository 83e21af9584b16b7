// The keys that turn, mirror and scale the floating copy, and where a
// corner of the turned and scaled copy falls on the view.
#pragma once

#include "foundation/points.h"
#include "platform/base/geometry_types.h"
#include "platform/base/windows_types.h"

// Applies a key to the orientation and scale of the current tool: "!" (33,
// Page Up) scales up, '"' (34, Page Down) scales down, "T" turns a quarter
// anticlockwise within the mirrored or plain half, "R" mirrors, "J" flips
// (T, T, R), "x" makes a corner (T, R). A lower-case letter other than "x"
// counts as its capital; other keys change nothing. x and y are unused.
void HandleToolKey(int x, int y, int key);
// An offset in cells turned by an orientation (10 and above count as 0).
void TurnOffset(int orientation, int dx, int dy, int* outX, int* outY);
// The pixel of (column, row) plus the offset (dx, dy) cells, scaled and
// turned by the current tool's scale and orientation.
CPoint OrientedCellToPixel(int column, int row, int dx, int dy);
// The same in design units with real scaling.
CPoint OrientedDesignPointToPixel(double x, double y, double dx, double dy);

// The two corners of a w x h block placed at (c, r) in the orientation:
// the top-left and the (exclusive) bottom-right, in cells or design units.
template <typename T>
void GetOrientedBlockCorners(int orientation, T c, T r, T w, T h, T* x1, T* y1, T* x2, T* y2)
{
    T a[2] = {c, r}, b[2] = {c + w, r + h};
    switch (orientation) {
    case 1: a[1] = r - w + 1; b[0] = c + h; b[1] = r + 1; break;
    case 2: a[0] = c - w + 1; a[1] = r - h + 1; b[0] = c + 1; b[1] = r + 1; break;
    case 3: a[0] = c - h + 1; b[0] = c + 1; b[1] = r + w; break;
    case 4: a[0] = c - w + 1; b[0] = c + 1; break;
    case 5: a[0] = c - h + 1; a[1] = r - w + 1; b[0] = c + 1; b[1] = r + 1; break;
    case 6: a[1] = r - h + 1; b[1] = r + 1; break;
    case 7: b[0] = c + h; b[1] = r + w; break;
    default: break;
    }
    *x1 = a[0];
    *y1 = a[1];
    *x2 = b[0];
    *y2 = b[1];
}

// The lace corners and lace origin of the current tool from its two
// placement points: the corners of their rectangle in the lattice of the
// bobbin-lace section under its centre, or in design units with origin
// (0, 0) when there is none.
void ComputeLaceCopyCorners();
// The pixel corners of a width x height copy (design units) placed at a
// design point with the current orientation and scale, as GetPlacedCopyRect
// places cells.
void GetPlacedCopyRectLace(const CDoublePoint& at, double width, double height, CPoint* corner1, CPoint* corner2);
