#include "stitches/lace_grid_lookup.h"

#include "chart/design.h"
#include "stitches/lace_grid.h"

namespace {
ActiveLaceAccess g_access;
} // namespace

CLaceGrid* FindLaceGridAt(const std::vector<CLaceGrid*>& grids, const CDoublePoint& point)
{
    for (CLaceGrid* grid : grids)
        if (grid->ContainsPoint(point))
            return grid;
    CLaceGrid* best = nullptr;
    double bestDistance = 0;
    for (CLaceGrid* grid : grids) {
        CDoublePoint copy = point;
        double d = grid->SnapToEdge(&copy);
        if (!best || d < bestDistance) {
            best = grid;
            bestDistance = d;
        }
    }
    return best;
}

ActiveLaceAccess SetActiveLaceAccess(const ActiveLaceAccess& access)
{
    ActiveLaceAccess previous = g_access;
    g_access = access;
    return previous;
}

CLaceGrid* FindActiveLaceGridAt(const CDoublePoint& point)
{
    if (g_access.findGridAt)
        return g_access.findGridAt(point);
    CDesign* design = GetActiveDesign();
    return design ? design->FindGridAt(point) : nullptr;
}

BOOL GetActiveLaceAnchor(CDoublePoint* anchor)
{
    if (g_access.getAnchor)
        return g_access.getAnchor(anchor);
    CDesign* design = GetActiveDesign();
    if (!design)
        return FALSE;
    *anchor = design->GetAnchor();
    return TRUE;
}
