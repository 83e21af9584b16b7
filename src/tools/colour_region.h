// The quarter walk that finds a connected colour region of the active
// design: quarters joined along their sides, each cell admitted once
// through whichever of its quarters first passes the colour test, all of
// its passing quarters then taken. The walk never leaves the area
// selection and changes nothing.
#pragma once

#include "chart/cell.h"

#include <functional>

// The active design's cell, with a part-stitch record of the cell written
// over it; an empty cell outside the grid or without a design.
CCell GetFillCell(int x, int y);

// Calls mark with the half cell (2x + column, 2y + row) of every quarter
// of the region of colour around cell (x, y); colour < 0 means any
// non-empty colour. Nothing without an active design.
void CollectColourRegion(int x, int y, int colour, const std::function<void(int hx, int hy)>& mark);
