// Laying the stitch bar's stitch along a dragged line: block stitches as
// whole copies stepped along it, continuous stitches as a chain of copies
// stretched between consecutive chain points.
#include "stitches/placed_stitch.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/undo_steps.h"
#include "foundation/geometry.h"
#include "palette/palette_bar_colours.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_definition.h"

#include <cmath>
#include <cstdlib>

namespace {

CDoublePoint g_lastTarget(0.0, 0.0);
CDoublePoint g_chainPoint(0.0, 0.0);

// A stretched chain's links are never shorter than this.
constexpr double kShortestLink = 0.1;
// The chain stops once less than a link less this is left; a link no
// longer than it would never reach the end of the line.
constexpr double kChainSlack = 0.01;

void PlaceBlockCopies(CDesign& design, const CStitchDefinition& stitch, const CDoublePoint& from,
                      const CDoublePoint& to, int colour)
{
    const int dx = std::abs((int)(from.x - to.x));
    const int dy = std::abs((int)(from.y - to.y));
    int n = dy > dx ? dy / stitch.GetGridHeight() : dx / stitch.GetGridWidth();
    if (n < 1)
        n = 1;
    for (int i = 0; i <= n; i++) {
        const int cx = (int)(from.x + (i * (to.x - from.x) + n / 2) / n);
        const int cy = (int)(from.y + (i * (to.y - from.y) + n / 2) / n);
        design.PlaceSpecialtyStitchAt(&stitch, cx, cy, colour, TRUE);
    }
}

void PlaceChain(CDesign& design, const CStitchDefinition& stitch, const CDoublePoint& from, const CDoublePoint& to,
                int colour)
{
    CDoublePoint current = from == g_lastTarget ? g_chainPoint : from;
    g_lastTarget = to;
    double length = PointDistance(stitch.GetStartPoint(), stitch.GetEndPoint());
    if (!stitch.IsNotStretchToFit()) {
        if (length > 0) {
            const double links = PointDistance(current, to) / length + 0.5;
            const int k = links < 1 ? 1 : links > 1.0e6 ? 1000000 : (int)links;
            length = PointDistance(current, to) / k;
        }
        if (!(length >= kShortestLink))
            length = kShortestLink;
    } else if (!(length > kChainSlack)) {
        // A stitch whose start and end point coincide (or nearly) has no
        // natural length to step by; without a floor its chain would never
        // reach the end of the line.
        length = kShortestLink;
    }
    for (double left = PointDistance(current, to); left > length - kChainSlack;
         left = PointDistance(current, to)) {
        const CDoublePoint next = current + (to - current) * (length / left);
        design.AddSpecialtyStitch(&stitch, current, next, colour, TRUE);
        current = next;
    }
    g_chainPoint = current;
}

} // namespace

CDoublePoint* GetStitchChainPoint(CDoublePoint* out)
{
    *out = g_chainPoint;
    return out;
}

void SetStitchChainPoint(const CDoublePoint& point)
{
    g_chainPoint = point;
}

int PlaceBarStitches(const CDoublePoint& from, const CDoublePoint& to)
{
    const CStitchDefinition* stitch = GetSelectedBarStitch();
    CDesign* design = GetActiveDesign();
    if (!stitch || !design)
        return 0;
    RecordUndoStep(CString("add ") + stitch->GetName(), FALSE);
    const int colour = GetCurrentThreadColour();
    if (stitch->IsContinuous())
        PlaceChain(*design, *stitch, from, to, colour);
    else
        PlaceBlockCopies(*design, *stitch, from, to, colour);
    return 1;
}
