// What the region, placing and colour operations on lines ask of the
// active design: fixing or deleting placed objects that reach beyond a
// rectangle, the lace section at a point with its lattice, and the bead
// grid's units. Without an active design, objects are left alone, no
// section is found and bead units are design units.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

class CLaceGrid;

// Placed objects reaching beyond the rectangle are fixed into the base
// grid (fix) or deleted.
void FixOrDeleteActiveObjectsOutside(int left, int top, int right, int bottom, BOOL fix, BOOL onlyOverlapping);

CDoublePoint LaceGridToLattice(CLaceGrid* grid, const CDoublePoint& point);
// The design point moved by a lattice offset (a copied line end is one,
// relative to where the copy is placed) and taken back to a design point.
CDoublePoint LaceGridStepInLattice(CLaceGrid* grid, const CDoublePoint& point, const CDoublePoint& offset);

// A cell point in bead units from the bead grid's origin, and bead units
// counted from a cell point back to a cell point.
CDoublePoint ActiveCellToBeadGrid(const CDoublePoint& cellPoint);
CDoublePoint ActiveBeadGridToCell(const CDoublePoint& gridPoint, const CDoublePoint& origin);
