#include "tools/line_segment_index.h"

#include <algorithm>

CLineSegmentIndex::CLineSegmentIndex(const std::vector<CDoubleSegment>& segments) : m_segments(segments)
{
    // Each segment is sampled every half unit along its longer axis; every
    // tile within kReach of a sample holds it.
    for (size_t i = 0; i < segments.size(); i++) {
        const CDoubleSegment& s = segments[i];
        const double length = std::max(std::fabs(s.x2 - s.x1), std::fabs(s.y2 - s.y1));
        // Segments from a damaged file can be absurdly long; beyond the
        // design they cannot stop a step, so sampling is bounded.
        const int steps = (int)std::min(std::ceil(length * 2.0), 1.0e7);
        for (int k = 0; k <= steps; k++) {
            const double t = steps ? (double)k / steps : 0.0;
            const double x = s.x1 + (s.x2 - s.x1) * t, y = s.y1 + (s.y2 - s.y1) * t;
            for (long long ty = Tile(y - kReach); ty <= Tile(y + kReach); ty++) {
                for (long long tx = Tile(x - kReach); tx <= Tile(x + kReach); tx++) {
                    std::vector<int>& tile = m_tiles[Key(tx, ty)];
                    if (tile.empty() || tile.back() != (int)i)
                        tile.push_back((int)i);
                }
            }
        }
    }
}
