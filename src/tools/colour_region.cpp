#include "tools/colour_region.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "tools/area_selection.h"
#include "tools/quarter_neighbours.h"

#include <vector>

namespace {

bool ColourMatches(int quarter, int colour)
{
    return colour < 0 ? quarter != 0 : quarter == colour;
}

struct Entry {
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

void CollectColourRegion(int x, int y, int colour, const std::function<void(int hx, int hy)>& mark)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const int width = document->GetWidth();
    const int height = document->GetHeight();
    if (width <= 0 || height <= 0)
        return;
    const CAreaSelection& selection = GetActiveAreaSelection();
    std::vector<unsigned char> visited((size_t)width * (size_t)height, 0);
    // Each cell is admitted once and pushes its four quarters, so the
    // stack never holds more than four entries per cell: no entry needs
    // to be dropped, and no region is left half collected.
    std::vector<Entry> stack;
    auto push = [&](int cx, int cy, int quarter) {
        if (cx < 0 || cy < 0 || cx >= width || cy >= height)
            return;
        unsigned char& seen = visited[(size_t)cy * (size_t)width + (size_t)cx];
        if (seen || !selection.ContainsCell(cx, cy))
            return;
        if (!ColourMatches(GetFillCell(cx, cy).GetQuarter(quarter), colour))
            return;
        seen = 1;
        for (int q : {0, 2, 1, 3})
            stack.push_back({cx, cy, q});
    };
    push(x, y, 0);
    while (!stack.empty()) {
        const Entry e = stack.back();
        stack.pop_back();
        const CCell cell = GetFillCell(e.x, e.y);
        if (!ColourMatches(cell.GetQuarter(e.quarter), colour))
            continue;
        for (const auto& n : kOuterNeighbours[e.quarter])
            push(e.x + n[0], e.y + n[1], n[2]);
        mark(2 * e.x + kQuarterColumn[e.quarter], 2 * e.y + kQuarterRow[e.quarter]);
    }
}
