#include "stitches/lace_grid_lookup.h"

#include "chart/design.h"
#include "stitches/lace_grid.h"

namespace {
ActiveLaceAccess g_access;
BOOL (*g_scopedAnchor)(CDoublePoint* anchor) = nullptr;
} // namespace

CLaceGrid* FindLaceGridAt(const std::vector<CLaceGrid*>& grids, const CDoublePoint& point)
{
    for (CLaceGrid* grid : grids)
        if (grid->ContainsPoint(point))
            return grid;
    // SnapToEdge answers 0.0 for a section whose edges are all farther
    // than 0.2 (and always for rings): such a section is no candidate for
    // "nearest", or every far section would beat the near one.
    CLaceGrid* best = nullptr;
    double bestDistance = 0;
    for (CLaceGrid* grid : grids) {
        CDoublePoint copy = point;
        double d = grid->SnapToEdge(&copy);
        if (d > 0.0 && (!best || d < bestDistance)) {
            best = grid;
            bestDistance = d;
        }
    }
    return best ? best : grids.empty() ? nullptr : grids.front();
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

void SetScopedLaceAnchor(BOOL (*getAnchor)(CDoublePoint* anchor))
{
    g_scopedAnchor = getAnchor;
}

BOOL GetActiveLaceAnchor(CDoublePoint* anchor)
{
    if (g_scopedAnchor && g_scopedAnchor(anchor))
        return TRUE;
    if (g_access.getAnchor)
        return g_access.getAnchor(anchor);
    CDesign* design = GetActiveDesign();
    if (!design)
        return FALSE;
    *anchor = design->GetAnchor();
    return TRUE;
}
