#include "tools/outline_tracer.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/tavel_doc.h"
#include "lines/line_deleting.h"
#include "lines/line_editing.h"
#include "lines/line_segment.h"
#include "palette/palette_bar_colours.h"
#include "platform/windows/cursors.h"
#include "stitches/line_width_code.h"
#include "tools/colour_region.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <utility>

namespace {

// The walk passes around region half cells that touch the design's edge
// through this many half cells on every side.
constexpr int kMargin = 2;

std::uint64_t EdgeKey(int x1, int y1, int x2, int y2)
{
    // Area coordinates lie in 0 .. 2 x 16383 + 4, within 16 bits.
    return ((std::uint64_t)(std::uint16_t)x1 << 48) | ((std::uint64_t)(std::uint16_t)y1 << 32) |
           ((std::uint64_t)(std::uint16_t)x2 << 16) | (std::uint64_t)(std::uint16_t)y2;
}

bool IsUnitHorizontal(const COutlineTracer::Edge& e)
{
    return e.y1 == e.y2 && std::abs(e.x2 - e.x1) == 1;
}

bool IsUnitVertical(const COutlineTracer::Edge& e)
{
    return e.x1 == e.x2 && std::abs(e.y2 - e.y1) == 1;
}

// The first odd value of the three, else the last.
int FirstOdd(int a, int b, int c)
{
    if (a & 1)
        return a;
    if (b & 1)
        return b;
    return c;
}

} // namespace

// A half-cell bitmap of the traced area; half cells outside read as empty.
class COutlineTracer::Area {
public:
    Area(int width, int height) : m_width(width), m_height(height), m_bits((size_t)width * (size_t)height, 0) {}
    // An area in the memory of bits an earlier area let go: fresh memory
    // for each of many large areas cost more than clearing it.
    Area(int width, int height, std::vector<unsigned char>&& bits)
        : m_width(width), m_height(height), m_bits(std::move(bits))
    {
        m_bits.assign((size_t)width * (size_t)height, 0);
    }
    std::vector<unsigned char> ReleaseBits() { return std::move(m_bits); }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Get(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_width && y < m_height && m_bits[(size_t)y * (size_t)m_width + (size_t)x];
    }
    void Set(int x, int y) { m_bits[(size_t)y * (size_t)m_width + (size_t)x] = 1; }

    // Span fill of the empty component that holds (i, j).
    void FillEmptyComponent(int i, int j)
    {
        std::vector<std::pair<int, int>> stack;
        Set(i, j);
        stack.emplace_back(i, j);
        while (!stack.empty()) {
            auto [x, y] = stack.back();
            stack.pop_back();
            int left = x;
            while (left - 1 >= 0 && !Get(left - 1, y))
                left--;
            int right = x;
            while (right + 1 < m_width && !Get(right + 1, y))
                right++;
            for (int k = left; k <= right; k++)
                Set(k, y);
            for (int row : {y - 1, y + 1}) {
                if (row < 0 || row >= m_height)
                    continue;
                for (int k = left; k <= right; k++) {
                    if (!Get(k, row) && (k == left || Get(k - 1, row)))
                        stack.emplace_back(k, row);
                }
            }
        }
    }

private:
    int m_width;
    int m_height;
    std::vector<unsigned char> m_bits;
};

namespace {

// The bit of a unit step from (x1, y1) to (x2, y2); 0 for any other edge.
std::uint8_t StepBit(int x1, int y1, int x2, int y2)
{
    if (y1 == y2 && x2 == x1 + 1)
        return 1;
    if (y1 == y2 && x2 == x1 - 1)
        return 2;
    if (x1 == x2 && y2 == y1 + 1)
        return 4;
    if (x1 == x2 && y2 == y1 - 1)
        return 8;
    return 0;
}

} // namespace

void COutlineTracer::PrepareRecord(int width, int height)
{
    // Edges run between the area's points, one more each way than its
    // half cells.
    if (width + 1 == m_recordWidth && height + 1 == m_recordHeight)
        return;
    m_recordWidth = width + 1;
    m_recordHeight = height + 1;
    m_recorded.assign((size_t)m_recordWidth * (size_t)m_recordHeight, 0);
}

BOOL COutlineTracer::HasEdge(const Edge& edge) const
{
    const std::uint8_t bit = StepBit(edge.x1, edge.y1, edge.x2, edge.y2);
    if (!bit || edge.x1 < 0 || edge.y1 < 0 || edge.x1 >= m_recordWidth || edge.y1 >= m_recordHeight)
        return FALSE;
    return (m_recorded[(size_t)edge.y1 * (size_t)m_recordWidth + (size_t)edge.x1] & bit) ? TRUE : FALSE;
}

void COutlineTracer::RecordEdge(const Edge& edge)
{
    // The walk makes only unit steps inside the area.
    const std::uint8_t forward = StepBit(edge.x1, edge.y1, edge.x2, edge.y2);
    const std::uint8_t back = StepBit(edge.x2, edge.y2, edge.x1, edge.y1);
    if (!forward || std::min(edge.x1, edge.x2) < 0 || std::min(edge.y1, edge.y2) < 0 ||
        std::max(edge.x1, edge.x2) >= m_recordWidth || std::max(edge.y1, edge.y2) >= m_recordHeight)
        return;
    m_recorded[(size_t)edge.y1 * (size_t)m_recordWidth + (size_t)edge.x1] |= forward;
    m_recorded[(size_t)edge.y2 * (size_t)m_recordWidth + (size_t)edge.x2] |= back;
}

void COutlineTracer::AddEdge(const Edge& edge)
{
    m_edges.push_back(edge);
    RecordEdge(edge);
}

void COutlineTracer::FollowEdge(const Area& area, int a, int b, int c, int d)
{
    // The region lies on the left of every edge as seen on screen. At each
    // end: turn towards the empty side when the half cell ahead there
    // belongs to the region, else go straight along it, else turn round
    // its corner; turn back when only the cell behind is left.
    for (;;) {
        const Edge edge{a, b, c, d};
        if (HasEdge(edge))
            return;
        AddEdge(edge);
        int nx, ny;
        if (a < c) {
            if (area.Get(c, d))
                nx = c, ny = d + 1;
            else if (area.Get(c, d - 1))
                nx = c + 1, ny = d;
            else if (area.Get(c - 1, d - 1))
                nx = c, ny = d - 1;
            else if (area.Get(c - 1, d))
                nx = c - 1, ny = d;
            else
                return;
        } else if (a > c) {
            if (area.Get(c - 1, d - 1))
                nx = c, ny = d - 1;
            else if (area.Get(c - 1, d))
                nx = c - 1, ny = d;
            else if (area.Get(c, d))
                nx = c, ny = d + 1;
            else if (area.Get(c, d - 1))
                nx = c + 1, ny = d;
            else
                return;
        } else if (b > d) {
            if (area.Get(c, d - 1))
                nx = c + 1, ny = d;
            else if (area.Get(c - 1, d - 1))
                nx = c, ny = d - 1;
            else if (area.Get(c - 1, d))
                nx = c - 1, ny = d;
            else if (area.Get(c, d))
                nx = c, ny = d + 1;
            else
                return;
        } else {
            if (area.Get(c - 1, d))
                nx = c - 1, ny = d;
            else if (area.Get(c, d))
                nx = c, ny = d + 1;
            else if (area.Get(c, d - 1))
                nx = c + 1, ny = d;
            else if (area.Get(c - 1, d - 1))
                nx = c, ny = d - 1;
            else
                return;
        }
        a = c;
        b = d;
        c = nx;
        d = ny;
    }
}

void COutlineTracer::TraceArea(Area& area, int iFirst, int iLast, int jFirst, int jLast)
{
    // Filling each empty component once its border is walked makes every
    // connected empty area (the outside, each hole) start exactly one walk.
    PrepareRecord(area.Width(), area.Height());
    for (int i = iFirst; i <= iLast; i++) {
        for (int j = jFirst; j <= jLast; j++) {
            if (area.Get(i, j))
                continue;
            if (area.Get(i - 1, j))
                FollowEdge(area, i, j + 1, i, j);
            else if (area.Get(i + 1, j))
                FollowEdge(area, i + 1, j, i + 1, j + 1);
            else if (area.Get(i, j - 1))
                FollowEdge(area, i, j, i + 1, j);
            else if (area.Get(i, j + 1))
                FollowEdge(area, i + 1, j + 1, i, j + 1);
            else
                continue;
            area.FillEmptyComponent(i, j);
        }
    }
}

void COutlineTracer::TraceRegionAt(int x, int y)
{
    CCell cell;
    GetActiveDesignCell(&cell, x, y);
    TraceRegion(x, y, cell.GetTopLeft());
}

void COutlineTracer::TraceStitchedRegionAt(int x, int y)
{
    TraceRegion(x, y, -1);
}

void COutlineTracer::TraceRegion(int x, int y, int colour)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    PlatformBeginWaitCursor();
    const int w = document->GetWidth();
    const int h = document->GetHeight();
    Area area(2 * w + 2 * kMargin, 2 * h + 2 * kMargin);
    CollectColourRegion(x, y, colour, [&](int hx, int hy) { area.Set(hx + kMargin, hy + kMargin); });
    // The design's own half cells start the walks; they pass through the margin.
    TraceArea(area, kMargin, 2 * w + kMargin - 1, kMargin, 2 * h + kMargin - 1);
    PlatformEndWaitCursor();
}

void COutlineTracer::KeepCommonEdges(const COutlineTracer& other)
{
    std::vector<Edge> kept;
    for (const Edge& e : m_edges)
        if (other.HasEdge(e))
            kept.push_back(e);
    m_edges = std::move(kept);
    std::fill(m_recorded.begin(), m_recorded.end(), 0);
    for (const Edge& e : m_edges)
        RecordEdge(e);
}

void COutlineTracer::AddOutlineLines(int colour)
{
    if (!GetActiveDocument())
        return;
    if (colour < 0)
        colour = GetCurrentThreadColour();
    SimplifyEdges();
    const int width = GetCurrentLineWidthCode();
    for (const Edge& e : m_edges) {
        const CShortPoint a((short)(e.x1 - kMargin), (short)(e.y1 - kMargin));
        const CShortPoint b((short)(e.x2 - kMargin), (short)(e.y2 - kMargin));
        const CDoublePoint ca(a.x / 2.0, a.y / 2.0), cb(b.x / 2.0, b.y / 2.0);
        // A line already lying there goes first, either way round: the
        // walk records the two sides of a half stitch's diagonal in
        // opposite directions, and a border outlined before from its other
        // side runs the other way too.
        DeleteLineNear(ca, cb);
        DeleteLineNear(cb, ca);
        AddLineSymmetricHalf(a, b, colour, width, TRUE, TRUE);
    }
}

void COutlineTracer::TraceAllPieces(CDesign* design)
{
    if (!design)
        return;
    const int w = design->GetWidth();
    const int h = design->GetHeight();
    const int w2 = 2 * w;
    const int h2 = 2 * h;
    // The stitched half cells, a bit each in a byte a cell (top left 1, top
    // right 2, bottom left 4, bottom right 8); each piece is cleared from
    // them once traced, so later cells of the same piece are skipped. Kept
    // column by column, the order the pieces are looked for in: a byte a
    // half cell read across rows missed the cache at every one on a large
    // design.
    std::vector<unsigned char> stitched((size_t)w * (size_t)h, 0);
    auto cellAt = [&](int hx, int hy) -> unsigned char& {
        return stitched[(size_t)(hx >> 1) * (size_t)h + (size_t)(hy >> 1)];
    };
    auto bitOf = [](int hx, int hy) { return (unsigned char)(1u << ((hx & 1) + 2 * (hy & 1))); };
    auto stitchedAt = [&](int hx, int hy) { return (cellAt(hx, hy) & bitOf(hx, hy)) != 0; };
    auto take = [&](int hx, int hy) { cellAt(hx, hy) &= (unsigned char)~bitOf(hx, hy); };
    for (int x = 0; x < w; x++) {
        for (int y = 0; y < h; y++) {
            const CCell cell = *design->GetCellAt(x, y);
            stitched[(size_t)x * (size_t)h + (size_t)y] =
                (unsigned char)((cell.GetTopLeft() != 0) | (cell.GetTopRight() != 0) << 1 |
                                (cell.GetBottomLeft() != 0) << 2 | (cell.GetBottomRight() != 0) << 3);
        }
    }

    // Each piece is traced in an area of its own box and the margin: the
    // walks and fills of a piece reach no further than a half cell beyond
    // it, and an area the size of the design for every piece took time in
    // the pieces times the design (minutes for an outlined text at the
    // largest size). The scan starts the same walks in the same order, as
    // the half cells before the box start none.
    std::vector<std::pair<int, int>> piece;
    std::vector<unsigned char> spareBits;
    for (int x = 0; x < w; x++) {
        for (int y = 0; y < h;) {
            // The first stitched quarter in reading order seeds the piece.
            // A cell can hold quarters of two pieces (a half stitch's two
            // quarters touch only at the centre), so the cell is looked at
            // again until none of its quarters is left.
            const unsigned char quarters = stitched[(size_t)x * (size_t)h + (size_t)y];
            if (!quarters) {
                y++;
                continue;
            }
            // Top left, top right, bottom left, bottom right: the lowest bit.
            const int quarter = quarters & 1 ? 0 : quarters & 2 ? 1 : quarters & 4 ? 2 : 3;
            const int sx = 2 * x + (quarter & 1), sy = 2 * y + quarter / 2;
            // Every stitched half cell joined to the seed along a side.
            piece.clear();
            int left = sx, right = sx, top = sy, bottom = sy;
            take(sx, sy);
            piece.emplace_back(sx, sy);
            for (size_t k = 0; k < piece.size(); k++) {
                const auto [hx, hy] = piece[k];
                left = std::min(left, hx);
                right = std::max(right, hx);
                top = std::min(top, hy);
                bottom = std::max(bottom, hy);
                const int next[4][2] = {{hx - 1, hy}, {hx + 1, hy}, {hx, hy - 1}, {hx, hy + 1}};
                for (const auto& n : next) {
                    if (n[0] >= 0 && n[0] < w2 && n[1] >= 0 && n[1] < h2 && stitchedAt(n[0], n[1])) {
                        take(n[0], n[1]);
                        piece.emplace_back(n[0], n[1]);
                    }
                }
            }
            // Half cell (hx, hy) of the design is (hx - left + kMargin,
            // hy - top + kMargin) of the piece's area, and (hx + kMargin,
            // hy + kMargin) of the design's.
            Area area(right - left + 1 + 2 * kMargin, bottom - top + 1 + 2 * kMargin, std::move(spareBits));
            for (const auto& [hx, hy] : piece)
                area.Set(hx - left + kMargin, hy - top + kMargin);
            const size_t first = m_edges.size();
            m_recordWidth = m_recordHeight = 0;
            TraceArea(area, std::max(kMargin - 1, kMargin - left),
                      std::min(area.Width() - kMargin, w2 + kMargin - 1 - left), std::max(kMargin - 1, kMargin - top),
                      std::min(area.Height() - kMargin, h2 + kMargin - 1 - top));
            for (size_t k = first; k < m_edges.size(); k++) {
                m_edges[k].x1 += left;
                m_edges[k].x2 += left;
                m_edges[k].y1 += top;
                m_edges[k].y2 += top;
            }
            spareBits = area.ReleaseBits();
        }
    }
    // The record of walked edges is each piece's own; nothing asks a trace
    // of every piece which edges it holds, so none is kept.
    m_recorded.clear();
    m_recordWidth = m_recordHeight = 0;
}

void COutlineTracer::SharpenTabs(std::vector<Edge>& chain)
{
    // A tab one half cell wide and two long that starts at a cell centre
    // becomes a point one half cell further out.
    const int n = (int)chain.size();
    if (n < 4)
        return;
    for (int i = 0; i < n; i++) {
        Edge& e0 = chain[(size_t)i];
        Edge& e1 = chain[(size_t)((i + 1) % n)];
        Edge& e2 = chain[(size_t)((i + 2) % n)];
        Edge& e3 = chain[(size_t)((i + 3) % n)];
        // Only a joined run of four edges has the five points.
        if (e1.x1 != e0.x2 || e1.y1 != e0.y2 || e2.x1 != e1.x2 || e2.y1 != e1.y2 || e3.x1 != e2.x2 ||
            e3.y1 != e2.y2)
            continue;
        const int p0x = e0.x1, p0y = e0.y1, p1x = e0.x2, p1y = e0.y2, p2x = e1.x2, p2y = e1.y2;
        const int p3x = e2.x2, p3y = e2.y2, p4x = e3.x2, p4y = e3.y2;
        if (!(p1x & 1) || !(p1y & 1))
            continue;
        int newX = p2x, newY = p2y;
        if (p0x == p4x && p1x == p2x && p2x == p3x && p1y == p0y && std::abs(p2y - p0y) == 1 &&
            std::abs(p3y - p0y) == 2 && std::abs(p4y - p0y) == 2)
            newX = 2 * p2x - p0x;
        else if (p0y == p4y && p1y == p2y && p2y == p3y && p1x == p0x && std::abs(p2x - p0x) == 1 &&
                 std::abs(p3x - p0x) == 2 && std::abs(p4x - p0x) == 2)
            newY = 2 * p2y - p0y;
        else
            continue;
        e1.x2 = e2.x1 = newX;
        e1.y2 = e2.y1 = newY;
    }
}

void COutlineTracer::CutCorners(std::vector<Edge>& chain)
{
    // The staircase of a half stitch becomes the cell's half diagonal: a
    // right-angled pair of unit edges starting at a cell corner or centre
    // becomes one diagonal.
    size_t i = 0;
    while (chain.size() >= 2 && i < chain.size()) {
        const size_t p = i == 0 ? chain.size() - 1 : i - 1;
        Edge& prev = chain[p];
        const Edge& edge = chain[i];
        const bool joined = prev.x2 == edge.x1 && prev.y2 == edge.y1;
        const bool cornerOrCentre = ((prev.x1 ^ prev.y1) & 1) == 0;
        const bool rightAngle =
            (IsUnitHorizontal(prev) && IsUnitVertical(edge)) || (IsUnitVertical(prev) && IsUnitHorizontal(edge));
        if (joined && cornerOrCentre && rightAngle) {
            prev.x2 = edge.x2;
            prev.y2 = edge.y2;
            chain.erase(chain.begin() + (std::ptrdiff_t)i);
        } else {
            i++;
        }
    }
}

namespace {

// Whether edge goes on from prev as the other half of the same cell side or
// diagonal.
bool JoinsAsHalves(const COutlineTracer::Edge& prev, const COutlineTracer::Edge& edge)
{
    const int dx = prev.x2 - prev.x1, dy = prev.y2 - prev.y1;
    bool join = prev.x2 == edge.x1 && prev.y2 == edge.y1 && std::abs(dx) <= 1 && std::abs(dy) <= 1 &&
                edge.x2 - edge.x1 == dx && edge.y2 - edge.y1 == dy;
    if (join) {
        const int ox = FirstOdd(prev.x1, edge.x1, edge.x2);
        const int oy = FirstOdd(prev.y1, edge.y1, edge.y2);
        for (int x : {prev.x1, edge.x1, edge.x2})
            join = join && std::abs(x - ox) <= 1;
        for (int y : {prev.y1, edge.y1, edge.y2})
            join = join && std::abs(y - oy) <= 1;
    }
    return join;
}

} // namespace

void COutlineTracer::JoinHalfEdges(std::vector<Edge>& edges)
{
    // Two half-cell edges meeting at the middle of a cell side become that
    // side, two half diagonals meeting at a cell centre the whole diagonal;
    // no edge grows beyond one cell. The loop's first edges join onto its
    // last, then each edge onto the one kept before it. Kept edges are
    // moved down in one pass: erasing each joined edge from the middle took
    // time in the square of a long border's edges.
    const size_t n = edges.size();
    if (n < 2)
        return;
    size_t head = 0;
    while (n - head >= 2 && JoinsAsHalves(edges[n - 1], edges[head])) {
        edges[n - 1].x2 = edges[head].x2;
        edges[n - 1].y2 = edges[head].y2;
        head++;
    }
    size_t kept = 0;
    edges[kept++] = edges[head];
    for (size_t k = head + 1; k < n; k++) {
        Edge& prev = edges[kept - 1];
        if (JoinsAsHalves(prev, edges[k])) {
            prev.x2 = edges[k].x2;
            prev.y2 = edges[k].y2;
        } else {
            edges[kept++] = edges[k];
        }
    }
    edges.resize(kept);
}

void COutlineTracer::SimplifyEdges()
{
    std::vector<Edge> result;
    result.reserve(m_edges.size());
    size_t start = 0;
    while (start < m_edges.size()) {
        size_t end = start + 1;
        while (end < m_edges.size() && m_edges[end].x1 == m_edges[end - 1].x2 && m_edges[end].y1 == m_edges[end - 1].y2)
            end++;
        std::vector<Edge> chain(m_edges.begin() + (std::ptrdiff_t)start, m_edges.begin() + (std::ptrdiff_t)end);
        SharpenTabs(chain);
        CutCorners(chain);
        // Joined within the loop first: a hole's walk starts half way down
        // its left side, so its first and last edges are the two halves of
        // one side and meet only across the loop's ends.
        JoinHalfEdges(chain);
        result.insert(result.end(), chain.begin(), chain.end());
        start = end;
    }
    JoinHalfEdges(result);
    m_edges = std::move(result);
}

void COutlineTracer::AddOutlineLinesTo(CChart* chart)
{
    if (!chart)
        return;
    SimplifyEdges();
    const int colour = GetCurrentThreadColour();
    const BOOL thick = GetCurrentLineWidthCode() == GetThickLineWidth() ? TRUE : FALSE;
    // Opposite borders that coincide (a half stitch's diagonal, seen from
    // both sides) give one line, not two on the same place.
    std::unordered_set<std::uint64_t> added;
    for (const Edge& e : m_edges) {
        if (added.count(EdgeKey(e.x1, e.y1, e.x2, e.y2)))
            continue;
        added.insert(EdgeKey(e.x1, e.y1, e.x2, e.y2));
        added.insert(EdgeKey(e.x2, e.y2, e.x1, e.y1));
        const CShortPoint a((short)(e.x1 - kMargin), (short)(e.y1 - kMargin));
        const CShortPoint b((short)(e.x2 - kMargin), (short)(e.y2 - kMargin));
        chart->AddLine(CLineSegment(a, b, colour, thick));
    }
}
