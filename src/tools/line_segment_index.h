// Segments in half-cell units sorted into square tiles along their paths,
// so that the line-bounded fill asks only the segments near each step
// instead of every segment of the design.
#pragma once

#include "motifs/fill_area.h"

#include <cmath>
#include <unordered_map>
#include <vector>

class CLineSegmentIndex {
public:
    explicit CLineSegmentIndex(const std::vector<CDoubleSegment>& segments);

    // Calls visit with every segment that passes within kReach of the box
    // (x, y)-(x + w, y + h); a segment may be visited more than once.
    template <class Visit>
    void ForEachNear(double x, double y, double w, double h, Visit visit) const
    {
        const long long tx0 = Tile(x), tx1 = Tile(x + w), ty0 = Tile(y), ty1 = Tile(y + h);
        for (long long ty = ty0; ty <= ty1; ty++) {
            for (long long tx = tx0; tx <= tx1; tx++) {
                const auto found = m_tiles.find(Key(tx, ty));
                if (found == m_tiles.end())
                    continue;
                for (int i : found->second)
                    visit(m_segments[(size_t)i]);
            }
        }
    }

    // Every segment that can stop a step passes this close to its box.
    static constexpr double kReach = 3.0;

private:
    static constexpr double kTileSize = 8.0;
    static long long Tile(double v) { return (long long)std::floor(v / kTileSize); }
    static unsigned long long Key(long long tx, long long ty)
    {
        return ((unsigned long long)tx << 32) ^ ((unsigned long long)ty & 0xFFFFFFFFULL);
    }

    const std::vector<CDoubleSegment>& m_segments;
    std::unordered_map<unsigned long long, std::vector<int>> m_tiles;
};
