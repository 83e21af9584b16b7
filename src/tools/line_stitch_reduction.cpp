#include "tools/line_stitch_reduction.h"

#include "foundation/angle_constants.h"
#include "foundation/geometry.h"

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <unordered_map>

namespace {

std::uint64_t PointKey(const CIntPoint& p)
{
    return ((std::uint64_t)(std::uint32_t)p.x << 32) | (std::uint32_t)p.y;
}

// Repeats and lines lying on others go whatever their colours; only
// merging compares them. A line's layer takes part in every comparison
// when its layer is kept apart, else -1 (see
// LineReductionOptions::separateLayers).
int LayerKey(const CLineSegment& s, std::uint32_t separateLayers)
{
    const int layer = s.GetLayer();
    return (separateLayers >> ((unsigned)layer & 31u)) & 1u ? layer : -1;
}

// A knot or a bead at a point: a later one at the same point goes,
// whatever its colour, unless one is a bead and the other a knot.
using PointObjectKey = std::tuple<std::uint64_t, int, int>;

PointObjectKey KeyOfPoint(const CLineSegment& s, std::uint32_t separateLayers)
{
    return {PointKey(s.GetStartFixed()), s.IsBead() ? 1 : 0, LayerKey(s, separateLayers)};
}

int WidthOf(const CLineSegment& s)
{
    return s.GetWidth() == 0 ? 256 : s.GetWidth();
}

double StepDirection(const CIntPoint& from, const CIntPoint& to)
{
    return std::atan2((double)to.y - from.y, (double)to.x - from.x);
}

// R's end meets Q's start, with one colour, width and direction.
bool Continues(const CIntPoint& rs, const CIntPoint& re, const CIntPoint& qs, const CIntPoint& qe)
{
    if (!(re == qs))
        return false;
    double d = StepDirection(rs, re) - StepDirection(qs, qe);
    if (d > kPi)
        d -= kTwoPi;
    else if (d < -kPi)
        d += kTwoPi;
    return std::fabs(d) < 0.001;
}

// The cells of a square grid, 2^shift units wide, that a line may reach
// with IsPointOnSegment: the 32-bit test takes a point up to 0.05 unit off
// the line and up to 1/10000 of its length beyond either end, so one unit
// across and 1/1000 of the length along hold it with room to spare. When
// R lies on Q, R's start is in Q's reach; when Q lies on R, Q's start is
// in R's: either way a cell R reaches holds Q, so the cells of R are the
// whole search. The grid lines run half a chart cell off the stitch
// lines, so a stitch along a cell edge stays in one row of cells.
constexpr double kReachAcross = 1.0, kReachAlong = 0.001, kGridOffset = 128.0;

template <class Visit>
void ForEachCellReached(const CIntPoint& a, const CIntPoint& b, int shift, Visit&& visit)
{
    const double along = kReachAlong;
    double x1 = a.x - along * ((double)b.x - a.x), y1 = a.y - along * ((double)b.y - a.y);
    double x2 = b.x + along * ((double)b.x - a.x), y2 = b.y + along * ((double)b.y - a.y);
    // Walked along the longer axis, so that each step crosses few cells.
    const bool steep = std::fabs(y2 - y1) > std::fabs(x2 - x1);
    if (steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const double size = std::ldexp(1.0, shift);
    const auto cellOf = [&](double v) { return (long long)std::floor((v - kGridOffset) / size); };
    const double slope = x2 > x1 ? (y2 - y1) / (x2 - x1) : 0.0;
    const long long last = cellOf(x2 + kReachAcross);
    for (long long column = cellOf(x1 - kReachAcross); column <= last; column++) {
        const double edge = (double)column * size + kGridOffset;
        const double lo = std::max(x1, edge - kReachAcross), hi = std::min(x2, edge + size + kReachAcross);
        const double ya = y1 + slope * (lo - x1), yb = y1 + slope * (hi - x1);
        const long long bottom = cellOf(std::max(ya, yb) + kReachAcross);
        for (long long row = cellOf(std::min(ya, yb) - kReachAcross); row <= bottom; row++) {
            const long long cx = steep ? row : column, cy = steep ? column : row;
            visit(((std::uint64_t)(std::uint32_t)cx << 32) | (std::uint32_t)cy);
        }
    }
}

// The smallest cells (from one chart cell up) for which the lines reach
// at most about 32 cells each on average: lines of a few stitches reach
// two or three cells of 256, and a file with lines across the whole
// 32-bit plane cannot make the index take minutes or gigabytes.
int GridShiftFor(const std::vector<CLineSegment>& lines)
{
    double major = 0;
    for (const CLineSegment& s : lines) {
        const CIntPoint a = s.GetStartFixed(), b = s.GetEndFixed();
        major += std::max(std::fabs((double)b.x - a.x), std::fabs((double)b.y - a.y));
    }
    const double n = (double)lines.size(), budget = 32 * n + 4096;
    int shift = 8;
    // Per line: the columns its longer axis crosses, up to three rows each.
    while (shift < 40 && 3 * ((major * (1 + 2 * kReachAlong) + 2 * n) / std::ldexp(1.0, shift) + 2 * n) > budget)
        shift++;
    return shift;
}

class Reduction {
public:
    Reduction(const std::vector<CLineSegment>& lines, const LineReductionOptions& options)
        : m_lines(lines), m_alive(lines.size(), 1), m_options(options), m_shift(GridShiftFor(lines))
    {
        for (int i = 0; i < (int)m_lines.size(); i++)
            Index(i);
        m_count = (int)m_lines.size();
    }

    std::vector<CLineSegment> Run()
    {
        for (int d = 0; d < (int)m_lines.size();) {
            if (!m_alive[(size_t)d]) {
                d++;
                continue;
            }
            if (m_options.progress && d % 20 == 0)
                m_options.progress(d, m_count);
            if (m_options.merge && !m_lines[(size_t)d].IsPointObject() && MergeNext(d))
                continue;
            if (m_options.removeDuplicates && RemoveDuplicates(d))
                continue;
            d++;
        }
        std::vector<CLineSegment> kept;
        kept.reserve((size_t)m_count);
        for (size_t i = 0; i < m_lines.size(); i++)
            if (m_alive[i])
                kept.push_back(m_lines[i]);
        return kept;
    }

private:
    void Index(int i)
    {
        const CLineSegment& s = m_lines[(size_t)i];
        if (s.IsPointObject()) {
            if (s.IsZeroLength())
                m_points[KeyOfPoint(s, m_options.separateLayers)].insert(i);
            return;
        }
        m_ends[PointKey(s.GetStartFixed())].insert(i);
        m_ends[PointKey(s.GetEndFixed())].insert(i);
        ForEachCellReached(s.GetStartFixed(), s.GetEndFixed(), m_shift,
                           [&](std::uint64_t cell) { m_cells[cell].insert(i); });
    }
    void Unindex(int i)
    {
        const CLineSegment& s = m_lines[(size_t)i];
        if (s.IsPointObject()) {
            if (s.IsZeroLength())
                m_points[KeyOfPoint(s, m_options.separateLayers)].erase(i);
            return;
        }
        m_ends[PointKey(s.GetStartFixed())].erase(i);
        m_ends[PointKey(s.GetEndFixed())].erase(i);
        ForEachCellReached(s.GetStartFixed(), s.GetEndFixed(), m_shift,
                           [&](std::uint64_t cell) { m_cells[cell].erase(i); });
    }
    void Remove(int i)
    {
        Unindex(i);
        m_alive[(size_t)i] = 0;
        m_count--;
    }
    void Replace(int i, const CLineSegment& s)
    {
        Unindex(i);
        m_lines[(size_t)i] = s;
        Index(i);
    }
    int Append(const CLineSegment& s)
    {
        m_lines.push_back(s);
        m_alive.push_back(1);
        m_count++;
        Index((int)m_lines.size() - 1);
        return (int)m_lines.size() - 1;
    }

    // The four orientations of the pair in their order; the merged line in
    // the orientation the remaining reversals leave it.
    bool TryMerge(const CLineSegment& r, const CLineSegment& q, CLineSegment* merged) const
    {
        if (WidthOf(r) != WidthOf(q) || r.GetColour() != q.GetColour() ||
            LayerKey(r, m_options.separateLayers) != LayerKey(q, m_options.separateLayers))
            return false;
        const CIntPoint rs = r.GetStartFixed(), re = r.GetEndFixed(), qs = q.GetStartFixed(), qe = q.GetEndFixed();
        *merged = r;
        if (Continues(re, rs, qs, qe)) {
            merged->SetStartFixed(qe);
            merged->SetEndFixed(re);
        } else if (Continues(re, rs, qe, qs)) {
            merged->SetStartFixed(qs);
            merged->SetEndFixed(re);
        } else if (Continues(rs, re, qe, qs)) {
            merged->SetEndFixed(qs);
        } else if (Continues(rs, re, qs, qe)) {
            merged->SetEndFixed(qe);
        } else {
            return false;
        }
        return true;
    }

    // The first later line R continues, through the lines ending where R
    // ends; TRUE when one merged.
    bool MergeNext(int d)
    {
        const CLineSegment r = m_lines[(size_t)d];
        const std::set<int>* sets[2] = {Find(m_ends, PointKey(r.GetStartFixed())),
                                        Find(m_ends, PointKey(r.GetEndFixed()))};
        std::set<int>::const_iterator it[2], end[2];
        for (int k = 0; k < 2; k++) {
            static const std::set<int> none;
            const std::set<int>& s = sets[k] ? *sets[k] : none;
            it[k] = s.upper_bound(d);
            end[k] = s.end();
        }
        while (it[0] != end[0] || it[1] != end[1]) {
            int k = it[1] == end[1] || (it[0] != end[0] && *it[0] <= *it[1]) ? 0 : 1;
            const int m = *it[k];
            if (it[1 - k] != end[1 - k] && *it[1 - k] == m)
                ++it[1 - k];
            ++it[k];
            CLineSegment merged;
            if (!TryMerge(r, m_lines[(size_t)m], &merged))
                continue;
            Remove(m);
            Replace(d, merged);
            return true;
        }
        return false;
    }

    // Step c of the walk; TRUE when the scan of d starts again (R went or
    // was split).
    bool RemoveDuplicates(int d)
    {
        const CLineSegment& r0 = m_lines[(size_t)d];
        if (r0.IsPointObject()) {
            if (!r0.IsZeroLength())
                return false;
            std::set<int>* same = Find(m_points, KeyOfPoint(r0, m_options.separateLayers));
            while (same) {
                auto it = same->upper_bound(d);
                if (it == same->end())
                    break;
                Remove(*it);
            }
            return false;
        }
        for (int g = NextCandidate(d, d); g >= 0; g = NextCandidate(d, g)) {
            CLineSegment r = m_lines[(size_t)d];
            const CLineSegment& q = m_lines[(size_t)g];
            // An end is shared across layers kept apart too.
            if (LayerKey(q, m_options.separateLayers) != LayerKey(r, m_options.separateLayers))
                continue;
            const CIntPoint rs = r.GetStartFixed(), re = r.GetEndFixed(), qs = q.GetStartFixed(),
                            qe = q.GetEndFixed();
            if ((rs == qs && re == qe) || (rs == qe && re == qs) ||
                (IsPointOnSegment(rs, qs, qe) && IsPointOnSegment(re, qs, qe))) {
                Remove(d);
                return true;
            }
            if (!IsPointOnSegment(qs, rs, re) || !IsPointOnSegment(qe, rs, re))
                continue;
            if (rs == qs)
                r.SetStartFixed(qe);
            else if (rs == qe)
                r.SetStartFixed(qs);
            else if (re == qs)
                r.SetEndFixed(qe);
            else if (re == qe)
                r.SetEndFixed(qs);
            else {
                CLineSegment piece = r;
                if (PointDistance(rs, qs) < PointDistance(rs, qe)) {
                    r.SetEndFixed(qs);
                    piece.SetStartFixed(qe);
                } else {
                    r.SetEndFixed(qe);
                    piece.SetStartFixed(qs);
                }
                piece.SetEndFixed(re);
                Replace(d, r);
                Append(piece);
                return true;
            }
            // Trimmed at a shared end: the line stays on (nearly) the same
            // straight, so the scan goes on over the later lines.
            Replace(d, r);
        }
        return false;
    }

    // The first line after `after` that line d may lie on or under, or
    // -1: the lines in the cells d reaches. A test of the exact straight
    // and of shared ends alone missed lines whose ends were rounded apart
    // (after a scale or a grid change): R (667,1)-(1334,2) lies on
    // Q (0,0)-(2000,3) within 1/1000 unit yet shares neither an end nor a
    // reduced direction with it, and both stayed.
    int NextCandidate(int d, int after)
    {
        const CLineSegment& r = m_lines[(size_t)d];
        int next = -1;
        ForEachCellReached(r.GetStartFixed(), r.GetEndFixed(), m_shift, [&](std::uint64_t cell) {
            const std::set<int>* set = Find(m_cells, cell);
            if (!set)
                return;
            auto it = set->upper_bound(after);
            if (it != set->end() && *it == d)
                ++it;
            if (it != set->end() && (next < 0 || *it < next))
                next = *it;
        });
        return next;
    }

    template <class Map, class Key>
    static std::set<int>* Find(Map& map, const Key& key)
    {
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }

    std::vector<CLineSegment> m_lines;
    std::vector<char> m_alive;
    const LineReductionOptions& m_options;
    int m_count = 0;
    std::unordered_map<std::uint64_t, std::set<int>> m_ends;
    const int m_shift;
    std::unordered_map<std::uint64_t, std::set<int>> m_cells;
    std::map<PointObjectKey, std::set<int>> m_points;
};

} // namespace

std::vector<CLineSegment> ReduceLineStitches(const std::vector<CLineSegment>& lines,
                                             const LineReductionOptions& options)
{
    Reduction reduction(lines, options);
    return reduction.Run();
}
