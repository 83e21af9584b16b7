// Painting the active design at the mouse position: quarters, three
// quarters, the parts of a stitch record and the square brush. Positions
// outside the grid are ignored; every write goes through the Auto Repeat
// writers, so the copies follow.
#pragma once

#include "platform/base/windows_types.h"

class CCell;

// The quarter of the cell under the view pixel takes the current thread
// colour (paint) or becomes empty.
void PaintActiveQuarterAt(int px, int py, BOOL paint);
// The quarter under the pixel and its two neighbours take the colour; the
// diagonally opposite quarter is left.
void PaintActiveThreeQuarterAt(int px, int py, BOOL paint);
// In the stitch record of cell (hx / 2, hy / 2), the quarter part the
// half-cell parities name takes colour.
void PaintActiveStitchQuarter(int hx, int hy, const CCell* colour, BOOL redraw);
// The left (even hx) or right (odd hx) half part takes a full cell of
// colour.
void PaintActiveStitchHalfAcross(int hx, int hy, int colour);
// The top (even hy) or bottom (odd hy) half part takes a full cell of
// colour.
void PaintActiveStitchHalfDown(int hx, int hy, int colour);
// Writes cell into the square of side SprayBrushSize whose first column
// is x - size / 2 and first row y - size / 2.
void PaintActiveBrush(int x, int y, const CCell* cell);

// The cell tool at a view pixel: with add, every cell of the square brush
// around the pixel's cell takes the current stitch (the quarters its code
// selects get the current thread colour); without, those cells are
// emptied (a garment piece's to its background colour). Knitting, crochet
// and garment cells are whole cells of their first quarter. A
// three-quarter or quarter stitch writes only the pixel's cell. Nonzero
// when a cell changed.
int SetBlockStitchAtPixel(int px, int py, BOOL add);
// The knitting cell tool: the knit cell of the current stitch at the
// pixel's cell, or an empty cell.
int SetKnitStitchAtPixel(int px, int py, BOOL add);
