// The line tools of the stitch toolbar: one line between the tool's anchor
// and the pointer, one knot at the pointer, the right-button eraser of the
// same tools, and the two-cell line stitch of the Three Quarter Stitches
// tool. Points are view pixels; the caller names the undo step.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

// Adds one line by the tool's geometry (grid points, half-cell points or
// free points). 0 when nothing was added.
int AddToolLine(int px1, int py1, int px2, int py2, int toolId);
// A French knot at the pixel: at its nearest half-cell point with snap,
// else exactly there.
int PlaceFrenchKnot(int px, int py, BOOL snap);
// Deletes the lines, knots or beads at the pixel that the tool makes.
int EraseLinesAt(int px, int py, int toolId);
// The two-cell line stitch in the current colour, with the floating-copy
// orientation; only where both cells lie in the grid and the selection.
int PlaceLineObjectAt(int px, int py, int orientation);

// The nearest cell corner of the pixel, in half cells (even values).
CShortPoint PixelToGridPoint(int px, int py);
// The nearest half-cell point of the pixel.
CShortPoint PixelToNearestHalfCell(int px, int py);
