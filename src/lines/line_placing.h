// Placing a transformed line list in the active design (a pasted, moved,
// turned or flipped copy, or a motif) and previewing it on the view while
// it is dragged. Each placed line goes through the adding path with
// drawNow and Auto Repeat copies, keeping its colour, bead flag, width and
// layer. A line whose ends fall onto one point of a lace or bead grid
// (having had a length before) is left out. Nothing happens without an
// active document.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

class CChart;
class CLaceGrid;
class CLineList;

// Turned by the angle (radians) about the centre (cells).
void PlaceRotatedLines(const CLineList* lines, double angle, const CDoublePoint& centre);
// Lace designs: each end stepped in the lace grid's lattice by (originX,
// originY), then turned and moved by the offsets; nothing without a grid.
// Other designs: moved by the origin, turned and moved by the offsets.
void PlaceTransformedLines(const CLineList* lines, int orientation, int scale, double originX, double originY,
                           double offsetX, double offsetY, CLaceGrid* laceGrid);
// Turned, then placed at (x, y): in lace designs stepped in the lattice of
// the grid under the point (nothing without one), in bead designs taken
// from bead-grid coordinates and snapped to the nearest bead.
void PlaceTransformedLinesOnGrid(const CLineList* lines, int orientation, int scale, double x, double y);
// The lines of a copy's hidden and fixed layers placed as
// PlaceTransformedLinesOnGrid places lines, then parked by the active
// design's layer state.
void PlaceParkedLinesOnGrid(const CLineList* lines, int orientation, int scale, double x, double y);
// Turned by the orientation and scale with the top-left at the cell.
void PlaceOrientedLines(const CLineList* lines, int orientation, int scale, int column, int row);
// The same for the lines of a chart; returns the chart's line count.
int PlaceOrientedChartLines(CChart* chart, int orientation, int scale, int column, int row);
// The parked lines of source (its hidden and fixed layers) placed in the
// active design as PlaceOrientedChartLines places its lines, then parked
// by its layer state; in another target, turned the same way and parked.
void PlaceOrientedParkedLines(CChart* source, CChart* target, int orientation, int scale, int column, int row);
// Drawn on the view only, mapped as PlaceOrientedLines and
// PlaceTransformedLinesOnGrid map them.
void PreviewOrientedLines(const CLineList* lines, int orientation, int scale, int column, int row);
void PreviewTransformedLines(const CLineList* lines, int orientation, int scale, double x, double y);
