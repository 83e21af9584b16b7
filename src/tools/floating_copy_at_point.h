// The floating copy in torchon, bobbin-lace and bead designs, whose work
// lies at design points rather than on cells: stamping it at a point or
// along the outline it was taken from, and drawing it as feedback.
#pragma once

class CLaceGrid;

// Stamps the floating copy's lines (and, in bobbin lace, its tallies) at
// the design point with the orientation and scale: on the lace lattice or
// the bead grid there. Cells are not pasted. Nothing without a floating
// copy or an active design.
void PasteFloatingDesignAtPoint(double x, double y, int orientation, int scale);
// The same for a copy taken along the freehand outline of design points:
// its lines are placed relative to the outline's top-left corner in the
// lattice of the lace section, then turned (or mirrored across a diagonal
// through the point, for the corner codes 11 and up).
void PasteFloatingDesignFromOutline(double x, double y, int orientation, int scale, CLaceGrid* grid);
// Draws the floating copy's lines and tallies at the design point, as
// the paste at that point would place them, without touching the design.
void DrawFloatingLines(double x, double y, int orientation, int scale);
