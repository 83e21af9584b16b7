#include "motifs/fill_area_boundary.h"

#include "motifs/fill_area.h"
#include "tools/stitch_line_engine.h"
#include "tools/tool_coordinates.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using BoundaryRun = std::pair<CShortPoint, CShortPoint>;

// Unit pieces keyed by the line they lie on, so that collinear touching
// pieces merge by sorting: direction (dx, dy) normalised so that dx > 0,
// or dx == 0 and dy > 0.
struct PieceKey {
    int dx, dy, line;
    bool operator<(const PieceKey& o) const { return std::tie(dx, dy, line) < std::tie(o.dx, o.dy, o.line); }
};

} // namespace

std::vector<BoundaryRun> CollectFillAreaBoundary(const CFillArea& area)
{
    const int ox = 2 * area.GetOffsetX(), oy = 2 * area.GetOffsetY();
    auto b = [&](int x, int y) { return area.ContainsHalfCell(x + ox, y + oy) ? 1 : 0; };
    // Each piece: start point and the position of its start along its line.
    std::map<PieceKey, std::vector<int>> pieces;
    auto add = [&](int x1, int y1, int x2, int y2) {
        int dx = x2 - x1, dy = y2 - y1;
        if (dx < 0 || (dx == 0 && dy < 0)) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            dx = -dx, dy = -dy;
        }
        // Along a line of direction (dx, dy) the invariant is dy*x - dx*y;
        // the position is x (or y for vertical lines).
        const int line = dy * x1 - dx * y1;
        pieces[{dx, dy, line}].push_back(dx ? x1 : y1);
    };
    int left = 0, top = 0, right = -1, bottom = -1;
    if (!area.GetCellBounds(left, top, right, bottom))
        return {};
    // Local half cells, one cell beyond the set bits on every side.
    const int x0 = 2 * (left - area.GetOffsetX()) - 2, x1 = 2 * (right - area.GetOffsetX()) + 4;
    const int y0 = 2 * (top - area.GetOffsetY()) - 2, y1 = 2 * (bottom - area.GetOffsetY()) + 4;
    for (int y = std::max(0, y0); y < std::min(area.GetHeight(), y1); y += 2) {
        for (int x = std::max(0, x0); x < std::min(area.GetWidth(), x1); x += 2) {
            if (b(x - 1, y) != b(x, y))
                add(x, y, x, y + 1);
            if (b(x - 1, y + 1) != b(x, y + 1))
                add(x, y + 1, x, y + 2);
            if (b(x, y - 1) != b(x, y))
                add(x, y, x + 1, y);
            if (b(x + 1, y - 1) != b(x + 1, y))
                add(x + 1, y, x + 2, y);
            if (b(x, y) && !(b(x + 1, y) && b(x, y + 1)))
                add(x, y, x + 1, y + 1);
            if (b(x + 1, y) && !(b(x, y) && b(x + 1, y + 1)))
                add(x + 2, y, x + 1, y + 1);
            if (b(x, y + 1) && !(b(x, y) && b(x + 1, y + 1)))
                add(x, y + 2, x + 1, y + 1);
            if (b(x + 1, y + 1) && !(b(x + 1, y) && b(x, y + 1)))
                add(x + 2, y + 2, x + 1, y + 1);
        }
    }
    std::vector<BoundaryRun> runs;
    for (auto& piece : pieces) {
        // Named rather than bound: clang 14, which builds the fuzz
        // targets, does not let a lambda capture a structured binding.
        const auto& key = piece.first;
        auto& starts = piece.second;
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        // A point of the line from its position along it.
        auto point = [&](int at) {
            if (key.dx == 0)
                return CShortPoint((short)(key.line / key.dy), (short)at);
            return CShortPoint((short)at, (short)((key.dy * at - key.line) / key.dx));
        };
        const int step = key.dx ? key.dx : key.dy;
        size_t i = 0;
        while (i < starts.size()) {
            size_t j = i;
            while (j + 1 < starts.size() && starts[j + 1] == starts[j] + step)
                j++;
            runs.push_back({point(starts[i]), point(starts[j] + step)});
            i = j + 1;
        }
    }
    // Back to design half cells.
    for (BoundaryRun& run : runs) {
        run.first = CShortPoint((short)(run.first.x + ox), (short)(run.first.y + oy));
        run.second = CShortPoint((short)(run.second.x + ox), (short)(run.second.y + oy));
    }
    return runs;
}

void TraceFillAreaBoundary(const CFillArea& area)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    for (const BoundaryRun& run : CollectFillAreaBoundary(area)) {
        const int ax = PixelToToolGridX(view->HalfCellToPixelX(run.first.x));
        const int ay = PixelToToolGridY(view->HalfCellToPixelY(run.first.y));
        const int bx = PixelToToolGridX(view->HalfCellToPixelX(run.second.x));
        const int by = PixelToToolGridY(view->HalfCellToPixelY(run.second.y));
        DrawStitchLine(CShortPoint((short)ax, (short)ay), CShortPoint((short)bx, (short)by));
    }
}
