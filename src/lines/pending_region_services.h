// Temporary stand-ins for services of the items layer, the lace grids and
// the bead settings that the region, placing and colour operations call,
// which are being built elsewhere: the calls they will be, with the least
// behaviour that keeps a design without placed objects, lace grids or a
// bead grid right. Replaced when those land.
#pragma once

#include "foundation/points.h"
#include "platform/windows_types.h"

class CLaceGrid;

// The items layer's CCompositeChart::FixOrDeleteObjectsOutside on the
// active design: placed objects reaching beyond the rectangle are fixed
// into the base grid (fix) or deleted. Nothing while the design holds no
// placed objects.
void FixOrDeleteActiveObjectsOutside(int left, int top, int right, int bottom, BOOL fix, BOOL onlyOverlapping);

// CBobbinLace::FindGridAt of the active design: null without lace grids.
CLaceGrid* FindActiveLaceGridAt(const CDoublePoint& point);
// CLaceGrid::ToLattice and CLaceGrid::StepInLattice.
CDoublePoint LaceGridToLattice(CLaceGrid* grid, const CDoublePoint& point);
CDoublePoint LaceGridStepInLattice(CLaceGrid* grid, const CDoublePoint& point, const CDoublePoint& offset);

// CBeadSettings::CellToBeadGrid and CBeadSettings::BeadGridToCell of the
// active design: a cell point in bead-grid coordinates, and bead-grid
// coordinates plus an origin back as a cell point. One bead to the cell
// until the bead grid's geometry lands.
CDoublePoint ActiveCellToBeadGrid(const CDoublePoint& cellPoint);
CDoublePoint ActiveBeadGridToCell(const CDoublePoint& gridPoint, const CDoublePoint& origin);
