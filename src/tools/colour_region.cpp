#include "tools/colour_region.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "tools/area_selection.h"

#include <vector>

namespace {

bool RegionColourMatches(int quarter, int colour)
{
    return colour < 0 ? quarter != 0 : quarter == colour;
}

// The two quarters of neighbouring cells that touch each quarter along a
// side: (dx, dy, quarter).
constexpr int kRegionQuarterNeighbours[4][2][3] = {
    {{-1, 0, 2}, {0, -1, 1}},
    {{-1, 0, 3}, {0, 1, 0}},
    {{0, -1, 3}, {1, 0, 0}},
    {{1, 0, 1}, {0, 1, 2}},
};

// The quarter of an entry, or the whole cell.
constexpr int kRegionWholeCell = -1;

struct RegionWalkEntry {
    int x;
    int y;
    int quarter;
};

} // namespace

CCell GetFillCell(int x, int y)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || x < 0 || y < 0 || x >= document->GetWidth() || y >= document->GetHeight())
        return CCell();
    CCell cell = *document->GetCellAt(x, y);
    if (const CStitchCell* record = document->GetStitchCellAt(x, y))
        cell = record->ToCell(cell);
    return cell;
}

void WalkQuarterRegion(int x, int y, const QuarterRegionRules& rules, const std::function<void(int hx, int hy)>& mark)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !rules.matches)
        return;
    const int width = document->GetWidth();
    const int height = document->GetHeight();
    if (width <= 0 || height <= 0)
        return;
    const CAreaSelection& selection = GetActiveAreaSelection();
    std::vector<unsigned char> visited((size_t)width * (size_t)height, 0);
    // Each cell is admitted once and pushes at most its four quarters, so
    // the stack never holds more than four entries per cell: no entry
    // needs to be dropped, and no region is left half collected. A cell
    // of one colour (or any cell, with wholeCells) is one entry.
    std::vector<RegionWalkEntry> stack;
    auto push = [&](int cx, int cy, int quarter) {
        if (cx < 0 || cy < 0 || cx >= width || cy >= height)
            return;
        unsigned char& seen = visited[(size_t)cy * (size_t)width + (size_t)cx];
        if (seen || !selection.ContainsCell(cx, cy))
            return;
        const CCell cell = GetFillCell(cx, cy);
        if (!rules.matches(cell.GetQuarter(quarter)))
            return;
        seen = 1;
        if (rules.wholeCells || cell.IsUniform()) {
            stack.push_back({cx, cy, kRegionWholeCell});
            return;
        }
        for (int q : {0, 2, 1, 3})
            stack.push_back({cx, cy, q});
    };
    push(x, y, 0);
    while (!stack.empty()) {
        const RegionWalkEntry e = stack.back();
        stack.pop_back();
        const CCell cell = GetFillCell(e.x, e.y);
        const bool spreads = !rules.spreads || rules.spreads(e.x, e.y);
        if (e.quarter == kRegionWholeCell) {
            if (!rules.matches(cell.GetQuarter(0)))
                continue;
            if (spreads)
                for (const auto& side : kRegionQuarterNeighbours)
                    for (const auto& n : side)
                        push(e.x + n[0], e.y + n[1], n[2]);
            for (int q = 0; q < 4; q++)
                mark(2 * e.x + kQuarterHalfColumn[q], 2 * e.y + kQuarterHalfRow[q]);
            continue;
        }
        if (!rules.matches(cell.GetQuarter(e.quarter)))
            continue;
        if (spreads)
            for (const auto& n : kRegionQuarterNeighbours[e.quarter])
                push(e.x + n[0], e.y + n[1], n[2]);
        mark(2 * e.x + kQuarterHalfColumn[e.quarter], 2 * e.y + kQuarterHalfRow[e.quarter]);
    }
}

void CollectColourRegion(int x, int y, int colour, const std::function<void(int hx, int hy)>& mark)
{
    QuarterRegionRules rules;
    rules.matches = [colour](int quarter) { return RegionColourMatches(quarter, colour); };
    WalkQuarterRegion(x, y, rules, mark);
}
