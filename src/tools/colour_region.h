// The quarter walk that finds a connected colour region of the active
// design: quarters joined along their sides, each cell admitted once
// through whichever of its quarters first passes the colour test, all of
// its passing quarters then taken. The walk never leaves the area
// selection and changes nothing. The flood fill and the region tools
// share it.
#pragma once

#include "chart/cell.h"

#include <functional>

// The half cell of each quarter of a cell in memory order (0 top-left,
// 1 bottom-left, 2 top-right, 3 bottom-right), from the cell's corner.
inline constexpr int kQuarterHalfColumn[4] = {0, 0, 1, 1};
inline constexpr int kQuarterHalfRow[4] = {0, 1, 0, 1};

// The active design's cell, with a part-stitch record of the cell written
// over it; an empty cell outside the grid or without a design.
CCell GetFillCell(int x, int y);

// What belongs to a region. matches: a quarter's colour belongs. spreads
// (may be empty): the walk goes on from the cell; a cell that stops it is
// still taken. wholeCells: every cell counts as its top-left quarter's
// colour in all four quarters (knitting).
struct QuarterRegionRules {
    std::function<bool(int colour)> matches;
    std::function<bool(int x, int y)> spreads;
    bool wholeCells = false;
};

// Calls mark with the half cell (2x + column, 2y + row) of every quarter
// of the region around cell (x, y) that the rules admit, entered through
// the cell's top-left quarter. Nothing without an active design.
void WalkQuarterRegion(int x, int y, const QuarterRegionRules& rules,
                       const std::function<void(int hx, int hy)>& mark);

// The same region as WalkQuarterRegion, found a row of cells at a time:
// markRun(y, left, right) for each run of cells of row y taken whole (all
// four quarters, the cells of one colour or knitting), markQuarter with
// the half cell of every other quarter taken. No cell is marked twice.
// matches is asked first for the top-left quarter of cell (x, y), as
// WalkQuarterRegion asks it, and then once for each colour: after its
// first answer it must answer the same for a colour every time.
void WalkQuarterRegionRuns(int x, int y, const QuarterRegionRules& rules,
                           const std::function<void(int y, int left, int right)>& markRun,
                           const std::function<void(int hx, int hy)>& markQuarter);

// Calls mark with the half cell (2x + column, 2y + row) of every quarter
// of the region of colour around cell (x, y); colour < 0 means any
// non-empty colour. Nothing without an active design.
void CollectColourRegion(int x, int y, int colour, const std::function<void(int hx, int hy)>& mark);
