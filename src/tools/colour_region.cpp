#include "tools/colour_region.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "tools/area_selection.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// The region of WalkQuarterRegion found a row at a time. A cell taken
// whole grows into a run along its row at once, and the rows above and
// below a run are looked at once per run; cells of several colours go
// through the quarter entries of the general walk. Which cells a walk
// takes does not depend on the order it looks at them in, so both find
// the same region.
class RegionRunWalk {
public:
    RegionRunWalk(CTavelDoc* document, const QuarterRegionRules& rules,
                  const std::function<void(int y, int left, int right)>& markRun,
                  const std::function<void(int hx, int hy)>& markQuarter)
        : m_document(document), m_rules(rules), m_markRun(markRun), m_markQuarter(markQuarter),
          m_width(document->GetWidth()), m_height(document->GetHeight()), m_selection(GetActiveAreaSelection()),
          m_selectionActive(m_selection.IsActive() != FALSE),
          m_grid(document->GetObjectCount() == 0 ? document->GetGridCells() : nullptr),
          m_records(document->MayHoldStitchCells() != FALSE),
          m_plain(m_grid && !m_records && !m_selectionActive && !rules.spreads && !rules.wholeCells),
          // A bit a cell, each row starting a byte: a large design's map
          // is a few pages, and zeroed pages come from the system
          // untouched, so that a small region touches fewer still.
          m_rowBytes(((size_t)m_width + 7) / 8),
          m_seen(static_cast<unsigned char*>(std::calloc(m_rowBytes * (size_t)m_height, 1)))
    {
    }

    void Run(int x, int y)
    {
        if (!m_seen || x < 0 || y < 0 || x >= m_width || y >= m_height || !Selected(x, y))
            return;
        // The walk's first question, as the general walk asks it; from then
        // on each colour's answer is looked up.
        if (!m_rules.matches(Cell(x, y).GetQuarter(0)))
            return;
        for (int colour = 0; colour < 256; colour++)
            m_matches[colour] = m_rules.matches(colour);
        Enter(x, y, 0);
        while (!m_runs.empty() || !m_quarters.empty()) {
            if (!m_runs.empty()) {
                const CellRun run = m_runs.back();
                m_runs.pop_back();
                SpreadFromRun(run);
                continue;
            }
            const RegionWalkEntry e = m_quarters.back();
            m_quarters.pop_back();
            if (!m_matches[Cell(e.x, e.y).GetQuarter(e.quarter)])
                continue;
            if (Spreads(e.x, e.y))
                for (const auto& n : kRegionQuarterNeighbours[e.quarter])
                    Enter(e.x + n[0], e.y + n[1], n[2]);
            m_markQuarter(2 * e.x + kQuarterHalfColumn[e.quarter], 2 * e.y + kQuarterHalfRow[e.quarter]);
        }
    }

private:
    struct CellRun {
        int y, left, right;
    };

    bool Selected(int x, int y) const { return !m_selectionActive || m_selection.ContainsCell(x, y); }
    bool Spreads(int x, int y) const { return !m_rules.spreads || m_rules.spreads(x, y); }
    // The seen map's bytes of row y; cell x is bit x % 8 of byte x / 8.
    unsigned char* SeenRow(int y) { return m_seen.get() + (size_t)y * m_rowBytes; }
    bool Seen(int x, int y) { return (SeenRow(y)[x / 8] >> (x % 8)) & 1; }
    void SetSeen(int x, int y) { SeenRow(y)[x / 8] |= (unsigned char)(1 << (x % 8)); }
    static bool Uniform(const CCell& cell) { return CellBitsUniform(CellBits(cell)); }
    bool Whole(const CCell& cell) const { return m_rules.wholeCells || Uniform(cell); }

    // GetFillCell, from the grid itself when no item lies over it.
    CCell Cell(int x, int y) const
    {
        if (!m_grid)
            return GetFillCell(x, y);
        CCell cell = m_grid[(size_t)y * (size_t)m_width + (size_t)x];
        if (m_records)
            if (const CStitchCell* record = m_document->CChart::GetStitchCellAt(x, y))
                cell = record->ToCell(cell);
        return cell;
    }

    // The general walk's step into quarter q of cell (x, y) from a
    // neighbour: a cell taken whole needs its top-left quarter to match
    // as well.
    void Enter(int x, int y, int q)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        if (Seen(x, y) || !Selected(x, y))
            return;
        const CCell cell = Cell(x, y);
        if (!m_matches[cell.GetQuarter(q)])
            return;
        SetSeen(x, y);
        if (!Whole(cell)) {
            for (int quarter : {0, 2, 1, 3})
                m_quarters.push_back({x, y, quarter});
            return;
        }
        if (m_matches[cell.GetQuarter(0)])
            GrowRun(x, y);
    }

    // The run of whole cells along row y through (x, y), taken.
    void GrowRun(int x, int y)
    {
        int left = x, right = x;
        if (m_plain) {
            Extend<true>(right, 1, y);
            Extend<true>(left, -1, y);
        } else if (Spreads(x, y)) {
            Extend<false>(right, 1, y);
            Extend<false>(left, -1, y);
        }
        m_runs.push_back({y, left, right});
    }

    // The run grown one way from its end cell: a cell to the right is
    // entered from the left through its quarters 0 and 1, one to the left
    // through 2 and 3. A whole cell needs its top-left quarter to match
    // as well.
    // Plain: every cell selected and spreading, read from the grid without
    // records, and whole only when of one colour, so that each cell of a
    // run costs a few instructions.
    template <bool plain>
    void Extend(int& end, int step, int y)
    {
        const int a = step > 0 ? 0 : 2, b = a + 1;
        for (int n = end + step; n >= 0 && n < m_width; n += step) {
            if (plain && n % 8 == (step > 0 ? 0 : 7)) {
                // The eight cells of a byte of the seen map at once while
                // they are the run's last cell again and none is seen.
                const int low = n - n % 8;
                unsigned char& seen = SeenRow(y)[low / 8];
                const CCell* row = m_grid + (size_t)y * (size_t)m_width;
                if (low + 8 <= m_width && seen == 0 && FindCellChange(row, low, low + 8, row[end]) == low + 8) {
                    seen = 0xFF;
                    end = n + 7 * step;
                    n += 7 * step;
                    continue;
                }
            }
            if (Seen(n, y) || (!plain && !Selected(n, y)))
                return;
            const CCell cell = plain ? m_grid[(size_t)y * (size_t)m_width + (size_t)n] : Cell(n, y);
            if (plain ? !Uniform(cell) : !Whole(cell)) {
                Enter(n, y, a);
                Enter(n, y, b);
                return;
            }
            if (!m_matches[cell.GetQuarter(0)] ||
                (!plain && !(m_matches[cell.GetQuarter(a)] || m_matches[cell.GetQuarter(b)])))
                return;
            SetSeen(n, y);
            end = n;
            if (!plain && !Spreads(n, y))
                return;
        }
    }

    // Into the bottom quarters of the cells above the run and the top
    // quarters of those below.
    void SpreadFromRun(const CellRun& run)
    {
        m_markRun(run.y, run.left, run.right);
        for (const int dy : {-1, 1}) {
            const int y = run.y + dy;
            if (y < 0 || y >= m_height)
                continue;
            const int first = dy < 0 ? 1 : 0, second = dy < 0 ? 3 : 2;
            const unsigned char* seen = SeenRow(y);
            const bool spreadsAll = !m_rules.spreads;
            for (int x = run.left; x <= run.right; x++) {
                // Cells already taken are passed 64 or eight at a time.
                if (spreadsAll && x % 8 == 0) {
                    if (x + 64 <= run.right + 1) {
                        std::uint64_t many;
                        std::memcpy(&many, seen + x / 8, sizeof many);
                        if (~many == 0) {
                            x += 63;
                            continue;
                        }
                    }
                    if (x + 8 <= run.right + 1 && seen[x / 8] == 0xFF) {
                        x += 7;
                        continue;
                    }
                }
                if (Seen(x, y) || !Spreads(x, run.y))
                    continue;
                Enter(x, y, first);
                Enter(x, y, second);
            }
        }
    }

    CTavelDoc* m_document;
    const QuarterRegionRules& m_rules;
    const std::function<void(int y, int left, int right)>& m_markRun;
    const std::function<void(int hx, int hy)>& m_markQuarter;
    const int m_width, m_height;
    const CAreaSelection& m_selection;
    const bool m_selectionActive;
    const CCell* m_grid;
    const bool m_records;
    const bool m_plain;
    struct FreeSeen {
        void operator()(unsigned char* p) const { std::free(p); }
    };
    const size_t m_rowBytes;
    std::unique_ptr<unsigned char, FreeSeen> m_seen;
    bool m_matches[256] = {};
    std::vector<CellRun> m_runs;
    std::vector<RegionWalkEntry> m_quarters;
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

void WalkQuarterRegionRuns(int x, int y, const QuarterRegionRules& rules,
                           const std::function<void(int y, int left, int right)>& markRun,
                           const std::function<void(int hx, int hy)>& markQuarter)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !rules.matches || document->GetWidth() <= 0 || document->GetHeight() <= 0)
        return;
    RegionRunWalk(document, rules, markRun, markQuarter).Run(x, y);
}

void CollectColourRegion(int x, int y, int colour, const std::function<void(int hx, int hy)>& mark)
{
    QuarterRegionRules rules;
    rules.matches = [colour](int quarter) { return RegionColourMatches(quarter, colour); };
    WalkQuarterRegion(x, y, rules, mark);
}
