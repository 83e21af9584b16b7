#include "tools/area_selection_mask.h"

#include "tools/tool_points.h"

#include <algorithm>

namespace {

// Centres summed and kept at most: beyond, they are summed on every test.
constexpr size_t kMaxSummed = size_t{1} << 20;

// Rounds toward minus infinity, for half-cell coordinates below zero.
int FloorHalf(int value)
{
    return value >= 0 ? value / 2 : -((1 - value) / 2);
}

// The first odd value at or above value.
int OddAtOrAbove(int value)
{
    return (value & 1) ? value : value + 1;
}

} // namespace

CAreaSelectionMask::CAreaSelectionMask(const std::vector<CShortPoint>& outline) : m_outline(outline)
{
    const size_t n = outline.size();
    if (n == 0) {
        m_usable = true;
        return;
    }
    int minY = outline[0].y, maxY = minY;
    for (const CShortPoint& p : outline) {
        minY = std::min(minY, (int)p.y);
        maxY = std::max(maxY, (int)p.y);
    }
    // Row r's centres lie on y = 2r + 1 in half cells.
    m_firstRow = FloorHalf(minY);
    if (2 * m_firstRow + 1 < minY)
        ++m_firstRow;
    const int lastRow = FloorHalf(maxY - 1);
    m_rowCount = std::max(0, lastRow - m_firstRow + 1);
    auto rowOf = [&](int y) { return (size_t)((y - 1) / 2 - m_firstRow); };

    // The edges in order, the last one closing the outline. A row crosses
    // an edge when its centre line lies in the edge's span of y, bottom
    // end excluded: each crossing of a vertex is then counted once, and a
    // level edge is not crossed at all.
    std::vector<size_t> crossingCount((size_t)m_rowCount + 1, 0), spanCount((size_t)m_rowCount + 1, 0);
    size_t total = 0;
    auto forEachEdge = [&](auto visit) {
        if (n < 2)
            return;
        for (size_t i = 0; i < n; ++i)
            visit(outline[i], outline[(i + 1) % n]);
    };
    forEachEdge([&](CShortPoint a, CShortPoint b) {
        if (a.y == b.y) {
            if (a.y & 1)
                ++spanCount[rowOf(a.y)];
            return;
        }
        const int lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        for (int y = OddAtOrAbove(lo); y < hi; y += 2, ++total)
            ++crossingCount[rowOf(y)];
    });
    if (total > kMaxCrossings)
        return;
    for (const CShortPoint& p : outline)
        if (p.y & 1)
            ++spanCount[rowOf(p.y)];

    // Counts become starts, then each row is filled from its start.
    m_crossingStart.assign((size_t)m_rowCount + 1, 0);
    m_spanStart.assign((size_t)m_rowCount + 1, 0);
    for (size_t r = 0; r < (size_t)m_rowCount; ++r) {
        m_crossingStart[r + 1] = m_crossingStart[r] + crossingCount[r];
        m_spanStart[r + 1] = m_spanStart[r] + spanCount[r];
    }
    m_crossings.resize(m_crossingStart.back());
    m_spans.resize(m_spanStart.back());
    std::vector<size_t> nextCrossing(m_crossingStart.begin(), m_crossingStart.end() - 1);
    std::vector<size_t> nextSpan(m_spanStart.begin(), m_spanStart.end() - 1);
    forEachEdge([&](CShortPoint a, CShortPoint b) {
        if (a.y == b.y) {
            if (a.y & 1)
                m_spans[nextSpan[rowOf(a.y)]++] = {std::min(a.x, b.x), std::max(a.x, b.x)};
            return;
        }
        const int lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        for (int y = OddAtOrAbove(lo); y < hi; y += 2) {
            // Exact where the crossing falls on a whole half cell: the
            // product is a whole number and the division rounds
            // correctly; elsewhere it is at least 1 / 65535 from one.
            double x = a.x + (double)(y - a.y) * (b.x - a.x) / (double)(b.y - a.y);
            m_crossings[nextCrossing[rowOf(y)]++] = x;
        }
    });
    for (const CShortPoint& p : outline)
        if (p.y & 1)
            m_spans[nextSpan[rowOf(p.y)]++] = {p.x, p.x};
    for (size_t r = 0; r < (size_t)m_rowCount; ++r)
        std::sort(m_crossings.begin() + (std::ptrdiff_t)m_crossingStart[r],
                  m_crossings.begin() + (std::ptrdiff_t)m_crossingStart[r + 1]);
    m_usable = true;
}

bool CAreaSelectionMask::WindsAround(int column, int row) const
{
    const unsigned long long key = (unsigned long long)(unsigned)column << 32 | (unsigned)row;
    if (auto found = m_summed.find(key); found != m_summed.end())
        return found->second;
    const bool inside = OutlineWindsAround(m_outline.data(), (int)m_outline.size(),
                                           CDoublePoint(2.0 * column + 1, 2.0 * row + 1)) != FALSE;
    if (m_summed.size() < kMaxSummed)
        m_summed.emplace(key, inside);
    return inside;
}

bool CAreaSelectionMask::Contains(int column, int row) const
{
    if (!m_usable)
        return WindsAround(column, row);
    const long long r = (long long)row - m_firstRow;
    if (r < 0 || r >= m_rowCount)
        return false;
    const long long x = 2LL * column + 1;
    for (size_t i = m_spanStart[(size_t)r]; i < m_spanStart[(size_t)r + 1]; ++i)
        if (m_spans[i].first <= x && x <= m_spans[i].second)
            return WindsAround(column, row);
    const auto first = m_crossings.begin() + (std::ptrdiff_t)m_crossingStart[(size_t)r];
    const auto last = m_crossings.begin() + (std::ptrdiff_t)m_crossingStart[(size_t)r + 1];
    const auto at = std::lower_bound(first, last, (double)x);
    if (at != last && *at == (double)x)
        return WindsAround(column, row);
    return ((at - first) & 1) != 0;
}
