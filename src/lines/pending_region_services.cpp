/*
 * Gives neutral answers to the region services: no lace grid is found, objects stay untouched, and
 * points pass through or have the offset added.
 */
#include "lines/pending_region_services.h"

void FixOrDeleteActiveObjectsOutside(int, int, int, int, BOOL, BOOL) {}

CLaceGrid* FindActiveLaceGridAt(const CDoublePoint&)
{
    return nullptr;
}

CDoublePoint LaceGridToLattice(CLaceGrid*, const CDoublePoint& point)
{
    return point;
}

CDoublePoint LaceGridStepInLattice(CLaceGrid*, const CDoublePoint& point, const CDoublePoint& offset)
{
    return point + offset;
}

CDoublePoint ActiveCellToBeadGrid(const CDoublePoint& cellPoint)
{
    return cellPoint;
}

// Grid point (2, 3) with origin (10, 10) gives (12, 13).
CDoublePoint ActiveBeadGridToCell(const CDoublePoint& gridPoint, const CDoublePoint& origin)
{
    return gridPoint + origin;
}
