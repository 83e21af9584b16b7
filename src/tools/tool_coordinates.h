// The tools' conversions between view pixels and what the current tool
// draws: cell centres and corners, quarter centres, half-cell points,
// design points, and the tool grid of line and over-1 stitches. All of
// them go through the active view; without one pixels come back unchanged
// and grid values are 0.
#pragma once

#include "foundation/points.h"
#include "platform/base/geometry_types.h"
#include "platform/base/windows_types.h"

// By the current snap kind: 0 the cell centre, 1 the cell's left (top)
// edge, 2 the centre of a quarter cell, 3 the half-cell line at or before
// the pixel, 4 and 5 the pixel unchanged.
int SnapPixelX(int x);
int SnapPixelY(int y);

// The design point of the pixel, moved to the nearest bead position in
// bead designs.
CDoublePoint SnapPixelToDesignPoint(int x, int y);
// The same point back in pixels.
CPoint SnapPixelToDesignPixel(int x, int y);
// The nearest bead position moved half a bead cell towards the top-left
// (corner 1) or the bottom-right (any other corner), in pixels.
CPoint PixelToBeadCorner(int x, int y, int corner);

// 1 for cell stitches and motif shapes, 2 for lines, knots, beads, lace and
// over-1 stitches.
int GetToolGridUnitsPerCell();
// Cells in units of 1; cell corners (the cell doubled) for full-length
// lines, else half cells.
int PixelToToolGridX(int x);
int PixelToToolGridY(int y);
int ToolGridToPixelX(int g);
int ToolGridToPixelY(int g);

// Makes both distances from the anchor the larger one, the point keeping
// its side of the anchor; ties move x.
void ConstrainToSquare(const CDoublePoint& anchor, CDoublePoint& point);
// The same made square on the fabric rather than on the screen: the
// horizontal distance counts in rows of the fabric's stitch aspect (across
// over down of the print options' fabric count) while it is squared.
void ConstrainToSquareOnFabric(const CShortPoint& anchor, CShortPoint& point);

// The XOR handle of a curve point at the snapped pixel: a square 4 pixels
// each way, filled or outlined; drawing it twice removes it.
void DrawCurvePointHandle(int x, int y, BOOL filled);
