/*
 * Holds strokes as point lists, thins them, lengthens their loose ends and drops short pieces, and
 * keeps a packed one-bit-per-pixel map. ExtendEnds and RemoveShortPieces both begin by filling the
 * caller's scratch map, one byte per pixel, with the number of polyline ends on each pixel; that
 * count tells a loose end from a junction. The bit grid is independent of the polylines.
 */
#include "image/polyline.h"

#include "foundation/geometry.h"
#include "foundation/memory.h"

#include <algorithm>
#include <cstring>
#include <utility>

// ---- CPolyline ----

void CPolyline::AddPoint(CIntPoint p)
{
    if (m_points.empty())
        m_start = p;
    m_points.push_back(p);
    m_end = p;
}

// An index out of range gives (0, 0), which a caller cannot tell from a real point there.
CIntPoint CPolyline::GetPoint(int i) const
{
    if (i < 0 || i >= GetCount())
        return CIntPoint(0, 0);
    return m_points[(size_t)i];
}

void CPolyline::SetPoint(int i, CIntPoint p)
{
    if (i >= 0 && i < GetCount())
        m_points[(size_t)i] = p;
}

void CPolyline::SetStart(CIntPoint p)
{
    if (m_points.empty())
        return;
    m_start = p;
    m_points.front() = p;
}

void CPolyline::SetEnd(CIntPoint p)
{
    if (m_points.empty())
        return;
    m_end = p;
    m_points.back() = p;
}

double CPolyline::GetLength() const
{
    double length = 0;
    for (size_t i = 1; i < m_points.size(); i++)
        length += PointDistance(m_points[i - 1], m_points[i]);
    return length;
}

void CPolyline::Simplify(double tolerance)
{
    // An empty polyline passes last = -1, which SimplifyRange turns away.
    SimplifyRange(0, GetCount() - 1, tolerance);
}

// Keeps both end points of a range and splits it at the inner point farthest from the segment
// between them, until that distance is below the tolerance. For (0,0), (5,3), (10,0) the middle
// point is 3 away: it stays at tolerance 2 and goes at tolerance 4.
void CPolyline::SimplifyRange(int first, int last, double tolerance)
{
    if (first < 0 || last >= GetCount() || last - first < 2)
        return;
    // The halves are independent: a removal inside one range never moves
    // the points of the other, so marking the points that go and packing
    // once at the end gives what removing range by range gives, without
    // deep recursion on long strokes or repeated shifting of the array.
    std::vector<char> removed((size_t)(last - first + 1), 0);
    std::vector<std::pair<int, int>> ranges{{first, last}};
    while (!ranges.empty()) {
        const auto [a, b] = ranges.back();
        ranges.pop_back();
        if (b - a < 2)
            continue;
        double farthest = -1;
        int at = a + 1;
        for (int i = a + 1; i < b; i++) {
            const double d = PointSegmentDistance(m_points[(size_t)i], m_points[(size_t)a], m_points[(size_t)b]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest >= tolerance) {
            // Both halves share the split point, so it is an end of each and is never marked. It
            // lies strictly between a and b, so the ranges shrink and the loop ends.
            ranges.push_back({a, at});
            ranges.push_back({at, b});
        } else {
            for (int i = a + 1; i < b; i++)
                removed[(size_t)(i - first)] = 1;
        }
    }
    // Packing in place works because out never overtakes i; points after last are all kept.
    size_t out = (size_t)first;
    for (int i = first; i < GetCount(); i++)
        if (i > last || !removed[(size_t)(i - first)])
            m_points[out++] = m_points[(size_t)i];
    m_points.resize(out);
}

// ---- CPolylineList ----

void CPolylineList::AppendNew()
{
    m_polylines.push_back(std::make_unique<CPolyline>());
}

void CPolylineList::AddPointToLast(int x, int y)
{
    if (!m_polylines.empty())
        m_polylines.back()->AddPoint(CIntPoint(x, y));
}

void CPolylineList::Clear()
{
    m_polylines.clear();
}

void CPolylineList::SimplifyAll(double tolerance)
{
    for (auto& polyline : m_polylines)
        polyline->Simplify(tolerance);
}

namespace {

// The counter of a point; points outside the map have none.
BYTE* PolylineEndCounter(BYTE* scratch, int width, int height, CIntPoint p)
{
    if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height)
        return nullptr;
    return &scratch[(size_t)p.x + (size_t)p.y * (size_t)width];
}

void CountPolylineEnds(const std::vector<std::unique_ptr<CPolyline>>& polylines, BYTE* scratch, int width,
                       int height)
{
    // The scratch map must hold width x height bytes. A closed polyline adds 2 at its one end
    // pixel, so it never looks loose.
    std::memset(scratch, 0, (size_t)width * (size_t)height);
    for (const auto& polyline : polylines)
        for (CIntPoint p : {polyline->GetStart(), polyline->GetEnd()})
            if (BYTE* counter = PolylineEndCounter(scratch, width, height, p))
                (*counter)++;
}

} // namespace

// Walks on from end in the direction from -> end, one pixel a step along the longer axis, and
// returns the last pixel reached inside the region. From (0,0) to (4,2), n is 4 and the steps give
// (4,2), (5,2), (6,3). If end itself is outside the region, it comes back unchanged.
CIntPoint ExtendAlong(CIntPoint from, CIntPoint end, const BYTE* region, int width, int height)
{
    const int dx = end.x - from.x, dy = end.y - from.y;
    const int n = std::max(std::abs(dx), std::abs(dy));
    // Two equal points give no direction, and n would divide by zero below.
    if (n == 0)
        return end;
    CIntPoint last = end;
    for (long long s = 0;; s++) {
        const long long x = end.x + s * dx / n, y = end.y + s * dy / n;
        if (x < 0 || y < 0 || x >= width || y >= height || !region[(size_t)x + (size_t)y * (size_t)width])
            break;
        last = CIntPoint((int)x, (int)y);
    }
    return last;
}

void CPolylineList::ExtendEnds(const BYTE* region, int width, int height, BYTE* scratch)
{
    if (!region || !scratch || width <= 0 || height <= 0)
        return;
    // The counts are taken once and not updated as ends move, so looseness is judged by where the
    // ends lay before the pass.
    CountPolylineEnds(m_polylines, scratch, width, height);
    auto isFree = [&](CIntPoint p) {
        BYTE* counter = PolylineEndCounter(scratch, width, height, p);
        // A count of exactly 1 means no other polyline end shares the pixel.
        return counter && *counter == 1;
    };
    for (auto& polyline : m_polylines) {
        const int count = polyline->GetCount();
        if (count < 2)
            continue;
        if (isFree(polyline->GetPoint(0)))
            polyline->SetPoint(0, ExtendAlong(polyline->GetPoint(1), polyline->GetPoint(0), region, width, height));
        if (isFree(polyline->GetPoint(count - 1)))
            polyline->SetPoint(count - 1, ExtendAlong(polyline->GetPoint(count - 2), polyline->GetPoint(count - 1),
                                                      region, width, height));
    }
}

// Deletes each polyline shorter than minimumLength. If other ends remain at both of its ends,
// those are pulled together at its midpoint so that the gap closes; otherwise it was a loose spur
// and simply goes.
void CPolylineList::RemoveShortPieces(double minimumLength, BYTE* scratch, int width, int height)
{
    if (!scratch || width <= 0 || height <= 0)
        return;
    CountPolylineEnds(m_polylines, scratch, width, height);
    auto counterAt = [&](CIntPoint p) { return PolylineEndCounter(scratch, width, height, p); };
    size_t i = 0;
    while (i < m_polylines.size()) {
        if (m_polylines[i]->GetLength() >= minimumLength) {
            i++;
            continue;
        }
        const CIntPoint s = m_polylines[i]->GetStart(), e = m_polylines[i]->GetEnd();
        BYTE* atS = counterAt(s);
        BYTE* atE = counterAt(e);
        // The piece's own ends are taken out first, so what is left in the counters belongs to
        // other polylines.
        if (atS)
            (*atS)--;
        if (atE)
            (*atE)--;
        // i stays put, since the next polyline moves into this slot.
        m_polylines.erase(m_polylines.begin() + (std::ptrdiff_t)i);
        if (s == e || !atS || !atE || *atS == 0 || *atE == 0)
            continue;
        // Ends (10,4) and (13,4) meet at (11,4). The midpoint of two pixels inside the map is
        // inside too, so atM is not null.
        const CIntPoint m((s.x + e.x) / 2, (s.y + e.y) / 2);
        BYTE* atM = counterAt(m);
        for (BYTE* end : {atS, atE}) {
            // For neighbouring pixels the midpoint can be an end itself: (10,4) and (11,4) give
            // (10,4). Clearing that counter would lose the junction's count.
            if (end != atM) {
                *atM = (BYTE)(*atM + *end);
                *end = 0;
            }
        }
        // Moved ends change lengths: polylines still ahead are measured with their new ends, those
        // already passed are not measured again.
        for (auto& other : m_polylines) {
            if (other->GetStart() == s || other->GetStart() == e)
                other->SetStart(m);
            if (other->GetEnd() == s || other->GetEnd() == e)
                other->SetEnd(m);
        }
    }
}

// ---- CBitGrid ----

CBitGrid::~CBitGrid()
{
    MemFree(m_bits);
}

BOOL CBitGrid::Allocate(int width, int height)
{
    MemFree(m_bits);
    m_bits = nullptr;
    // The size stays 0 x 0 if allocation fails, so HasSetNeighbour then finds nothing and never
    // touches the null buffer.
    m_width = m_height = 0;
    // The extra byte covers a last partial byte: 10 x 3 is 30 bits, 30 / 8 + 1 = 4 bytes.
    const long long bytes = (long long)std::max(width, 0) * std::max(height, 0) / 8 + 1;
    if (bytes > 0x7fffffffLL)
        return FALSE;
    m_bits = (BYTE*)MemAlloc((int)bytes);
    if (!m_bits)
        return FALSE;
    m_width = width;
    m_height = height;
    return TRUE;
}

// Rows follow each other without padding, highest bit first. At width 10, (3,2) is bit 23: byte 2,
// mask 0x01. Neither Set nor Test checks its coordinates, so they must lie inside an allocated
// grid.
void CBitGrid::Set(int x, int y)
{
    const long long k = (long long)x + (long long)y * m_width;
    m_bits[k / 8] |= (BYTE)(0x80 >> (k % 8));
}

BOOL CBitGrid::Test(int x, int y) const
{
    const long long k = (long long)x + (long long)y * m_width;
    return (m_bits[k / 8] & (0x80 >> (k % 8))) ? TRUE : FALSE;
}

BOOL CBitGrid::HasSetNeighbour(int x, int y) const
{
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            const int nx = x + dx, ny = y + dy;
            // The bounds come before Test because x = -1 would otherwise read the last pixel of
            // the row before.
            if ((dx || dy) && nx >= 0 && ny >= 0 && nx < m_width && ny < m_height && Test(nx, ny))
                return TRUE;
        }
    return FALSE;
}
