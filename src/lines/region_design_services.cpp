/*
 * Passes each request on to the active design or the given lace grid. Where there is none, points
 * come back unchanged and offsets are simply added, so callers need no check of their own.
 */
#include "lines/region_design_services.h"

#include "chart/design.h"
#include "stitches/lace_grid.h"

void FixOrDeleteActiveObjectsOutside(int left, int top, int right, int bottom, BOOL fix, BOOL onlyOverlapping)
{
    if (CDesign* design = GetActiveDesign())
        design->FixOrDeleteObjectsOutside(left, top, right, bottom, fix, onlyOverlapping);
}

CDoublePoint LaceGridToLattice(CLaceGrid* grid, const CDoublePoint& point)
{
    return grid ? grid->ToLattice(point) : point;
}

CDoublePoint LaceGridStepInLattice(CLaceGrid* grid, const CDoublePoint& point, const CDoublePoint& offset)
{
    return grid ? grid->StepInLattice(point, offset) : point + offset;
}

CDoublePoint ActiveCellToBeadGrid(const CDoublePoint& cellPoint)
{
    CDesign* design = GetActiveDesign();
    return design ? design->DesignToBeadUnits(cellPoint) : cellPoint;
}

// Without a design, (2, 3) counted from (10, 10) gives (12, 13).
CDoublePoint ActiveBeadGridToCell(const CDoublePoint& gridPoint, const CDoublePoint& origin)
{
    CDesign* design = GetActiveDesign();
    return design ? design->OffsetInBeadUnits(gridPoint, origin) : gridPoint + origin;
}
