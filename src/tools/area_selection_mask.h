// The cells a freehand area selection encloses, found once per outline by
// scanlines: the outline (closed by its missing last edge) is crossed
// with the line through each row's cell centres, and a centre is inside
// when an odd number of crossings lie to its left. That is the parity of
// the outline's winding, which the per-cell test of summed turning
// angles also answers, at a binary search per cell instead of a walk
// round the whole outline.
//
// Centres that lie on the outline itself (on an edge or a vertex) are
// answered by the turning-angle sum, whose result there depends on
// rounding, so that the answers stay the same; each is summed once.
#pragma once

#include "foundation/points.h"

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

class CAreaSelectionMask {
public:
    // Crossings kept at most; an outline with more leaves every cell to
    // the turning-angle sum.
    static constexpr size_t kMaxCrossings = size_t{1} << 22;

    // The outline in half cells; it need not be closed.
    explicit CAreaSelectionMask(const std::vector<CShortPoint>& outline);

    // The outline winds round the cell's centre an odd number of times.
    bool Contains(int column, int row) const;

private:
    // The turning-angle sum at the centre, kept for the next test.
    bool WindsAround(int column, int row) const;

    std::vector<CShortPoint> m_outline;
    mutable std::unordered_map<unsigned long long, bool> m_summed;
    bool m_usable = false;
    int m_firstRow = 0;
    int m_rowCount = 0;
    // Per row (from m_firstRow), the x of each crossing in half cells,
    // ascending: m_crossings[m_crossingStart[i] .. m_crossingStart[i + 1]).
    std::vector<size_t> m_crossingStart;
    std::vector<double> m_crossings;
    // Per row, the spans of the centre line (half-cell x, both ends
    // inclusive) that lie on the outline: level edges and vertices.
    std::vector<size_t> m_spanStart;
    std::vector<std::pair<int, int>> m_spans;
};
