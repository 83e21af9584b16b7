#include "tools/bead_flood_fill.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "foundation/memory.h"
#include "lines/line_editing.h"
#include "lines/line_segment.h"
#include "palette/palette_bar_colours.h"
#include "stitches/line_width_code.h"

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxPending = 15000;

// A position as whole thousandths, for telling positions apart.
std::pair<long long, long long> Key(const CDoublePoint& p)
{
    return {std::llround(p.x * 1000), std::llround(p.y * 1000)};
}

// The colour a bead laid in this colour reads back as. Fault mended: with no
// bead colour defined (-1) a bead is stored as the bead flag plus -1 and
// reads back as 255, never as -1, so a fill bounded by the outline just
// drawn in the current colour never met it and flooded the whole design.
int StoredBeadColour(int colour)
{
    CLineSegment bead;
    bead.SetColour(colour);
    bead.SetBeadFlag(TRUE);
    return bead.GetColour();
}

} // namespace

int GetBeadColourAt(const CDoublePoint& point)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return 0;
    CLineSegment line;
    for (int i = 0, n = design->GetLineCount(); i < n; i++) {
        design->GetLine(&line, i);
        const CDoublePoint start = line.GetStart();
        if (std::fabs(start.x - point.x) <= 0.01 && std::fabs(start.y - point.y) <= 0.01)
            return line.GetColour();
    }
    return 0;
}

void FloodFillBeads(const CDoublePoint& point, int colour, BOOL throughOtherColours)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return;
    CNestedWaitCursor wait;
    colour = StoredBeadColour(colour);
    const int target = GetBeadColourAt(point);
    std::vector<CDoublePoint> stack;
    // Positions already filled or tried: a bead the design refuses (outside
    // the area selection) must not be walked again and again.
    std::set<std::pair<long long, long long>> done;
    auto push = [&](const CDoublePoint& q) {
        for (const CDoublePoint& held : stack)
            if (held == q)
                return;
        if (done.count(Key(q)))
            return;
        const int there = GetBeadColourAt(q);
        if (throughOtherColours ? there == colour : there != target)
            return;
        if ((int)stack.size() < kMaxPending)
            stack.push_back(q);
    };
    push(point);
    while (!stack.empty()) {
        size_t lowest = 0;
        for (size_t i = 1; i < stack.size(); i++)
            if (stack[i].y < stack[lowest].y)
                lowest = i;
        const CDoublePoint p = stack[lowest];
        stack[lowest] = stack.back();
        stack.pop_back();
        if (!done.insert(Key(p)).second || GetBeadColourAt(p) == colour)
            continue;
        CDoublePoint around[6];
        const int mask = design->GetNeighbours(p, around);
        for (int k = 0; k < 6; k++)
            if (mask & (1 << k))
                push(around[k]);
        AddBeadSymmetric(p, p, GetCurrentBeadColour(), kNormalLineWidth, TRUE, TRUE);
    }
}
