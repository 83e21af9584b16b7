/*
 * Keeps one polygon, shared by all callers, and tells whether a point lies in or near it. Setting
 * or clearing replaces it, and the queries read whatever was set last. Both point tests end in the
 * same sum of angles, in cells.
 */
#include "tools/freehand_outline.h"

#include "foundation/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

std::vector<CDoublePoint> g_outline;

constexpr double kNearOutline = 0.25;

} // namespace

void SetFreehandOutline(const std::vector<CDoublePoint>& outline)
{
    // Storage holds either nothing or at least three points, so the queries need only check for
    // empty.
    g_outline = outline.size() >= 3 ? outline : std::vector<CDoublePoint>{};
}

void ClearFreehandOutline()
{
    g_outline.clear();
}

BOOL GetFreehandOutlineBounds(CDoublePoint* topLeft, CDoublePoint* bottomRight)
{
    if (g_outline.empty())
        return FALSE;
    CDoublePoint low = g_outline[0], high = g_outline[0];
    for (const CDoublePoint& p : g_outline) {
        low.x = std::min(low.x, p.x);
        low.y = std::min(low.y, p.y);
        high.x = std::max(high.x, p.x);
        high.y = std::max(high.y, p.y);
    }
    *topLeft = low;
    *bottomRight = high;
    return TRUE;
}

BOOL IsPointInFreehandOutline(const CShortPoint& halfCellPoint)
{
    // Dividing by 2.0 keeps the half: 7 becomes 3.5 cells.
    return IsPointInFreehandOutline(CDoublePoint(halfCellPoint.x / 2.0, halfCellPoint.y / 2.0));
}

BOOL IsPointInFreehandOutline(const CDoublePoint& p)
{
    if (g_outline.empty())
        return FALSE;
    const std::size_t n = g_outline.size();
    double turns = 0.0;
    for (std::size_t i = 0; i < n; i++) {
        const CDoublePoint& a = g_outline[i];
        const CDoublePoint& b = g_outline[(i + 1) % n];
        // Tested before the angles, since on an edge or corner the turn is ambiguous.
        if (PointSegmentDistance(p, a, b) <= kNearOutline)
            return TRUE;
        double step = std::atan2(b.y - p.y, b.x - p.x) - std::atan2(a.y - p.y, a.x - p.x);
        // Going from 170 to -170 degrees gives a raw step of -340, brought back to 20.
        while (step > 3.1415926535)
            step -= 6.283185307;
        while (step < -3.1415926535)
            step += 6.283185307;
        turns += step;
    }
    // A point outside sums to nothing, one inside to a whole turn.
    return std::fabs(turns) > 3.1415926535 ? TRUE : FALSE;
}
