// Stitches over one thread written by quarter position: the grid of half
// cells, twice the design's size each way.
#pragma once

#include "platform/base/windows_types.h"

class CCell;

// The quarter part of cell (hx / 2, hy / 2) picked by the parities (odd
// hx right, odd hy bottom) takes the stitch described by cell; the half
// parts over it are cleared. Positions outside twice the design's size
// are ignored. With redraw the written cells are repainted, with their
// symmetric copies.
void SetActiveDesignQuarterStitch(int hx, int hy, const CCell& cell, int redraw);
