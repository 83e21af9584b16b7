/*
 * Builds outlines as chains of segments, fits them onto a line and tests points against them.
 * BuildShape sets its corners through AddPoint, which joins each to the end before it; FitToLine
 * returns a scaled and turned copy and leaves the original as it was. The containment tests and
 * the interior search rest on WindingAround, with distances in the outline's own units: a margin
 * of 1.0 is a whole side of an unfitted shape.
 */
#include "motifs/shape_outline.h"
#include "foundation/angle_constants.h"

#include "foundation/geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kQuarterPi = 0.785398163375;
constexpr double kOutlinePi = 3.1415926535;

// The summed turn of the outline's segments seen from p, brought to the
// winding test: inside when wound an odd number of times (once or three
// times). near: the distance below which p counts as on the outline.
enum class OutlineWinding { Inside, Outside, Near };
OutlineWinding WindingAround(const std::vector<CDoubleSegment>& segments, const CDoublePoint& p, double near)
{
    double sum = 0;
    for (const CDoubleSegment& s : segments) {
        const CDoublePoint a(s.x1, s.y1), b(s.x2, s.y2);
        // Tested before the turn is added, because the angle a segment spans has no definite value
        // seen from a point on it.
        if (PointSegmentDistance(p, a, b) < near)
            return OutlineWinding::Near;
        sum += TurnAngle(a, p, b);
    }
    // A closed outline sums to a multiple of 2 pi, so the limits pi and 3 pi lie midway between
    // possible sums and rounding cannot tip the result. Two turns (4 pi) come down to 0, outside;
    // three (6 pi) to 2 pi, inside.
    double turn = std::fabs(sum);
    while (turn > 3 * kOutlinePi)
        turn -= 4 * kOutlinePi;
    return std::fabs(turn) > kOutlinePi ? OutlineWinding::Inside : OutlineWinding::Outside;
}

} // namespace

void CShapeOutline::BuildShape(int type)
{
    m_type = type;
    m_segments.clear();
    static const int sides[] = {3, 4, 5, 6, 8};
    CDoublePoint c(0, 0);
    if (type >= 0 && type <= 4) {
        const int n = sides[type];
        // This first point makes a zero-length segment, so a triangle holds four: that one, then
        // (0, 0) to (1, 0), to (0.5, -0.866) and back. FitToLine drops it.
        AddPoint(c);
        for (int i = 0; i <= n - 2; i++) {
            const double theta = i * kTwoPi / n;
            c.x += std::cos(theta);
            c.y -= std::sin(theta);
            AddPoint(c);
        }
        // The exact start closes the outline, so rounding in the summed corners leaves no gap.
        AddPoint(CDoublePoint(0, 0));
    } else if (type == 5) {
        // Each pentagon side becomes two segments through a point half a
        // side along it and half a side inside.
        AddPoint(c);
        const double pull = std::sqrt(0.5);
        for (int i = 0; i <= 4; i++) {
            const double theta = i * kTwoPi / 5;
            const double phi = theta + kQuarterPi;
            // For the first side this is (0.5, -0.5).
            AddPoint(CDoublePoint(c.x + pull * std::cos(phi), c.y - pull * std::sin(phi)));
            if (i != 4) {
                c.x += std::cos(theta);
                c.y -= std::sin(theta);
                AddPoint(c);
            }
        }
        AddPoint(CDoublePoint(0, 0));
    }
}

void CShapeOutline::AddPoint(const CDoublePoint& p)
{
    CDoubleSegment segment{p.x, p.y, p.x, p.y};
    if (!m_segments.empty()) {
        segment.x1 = m_segments.back().x2;
        segment.y1 = m_segments.back().y2;
    }
    m_segments.push_back(segment);
}

int CShapeOutline::AddSegment(const CDoubleSegment& segment)
{
    m_segments.push_back(segment);
    return (int)m_segments.size() - 1;
}

CShapeOutline CShapeOutline::FitToLine(double x1, double y1, double x2, double y2) const
{
    // A line of no length keeps scale 0: every segment shrinks to a point and the result is empty.
    double s = 0, a = 0;
    if (x1 != x2 || y1 != y2) {
        s = std::hypot(x2 - x1, y2 - y1);
        a = std::atan2(y2 - y1, x2 - x1);
    }
    const double ca = std::cos(a), sa = std::sin(a);
    CShapeOutline fitted;
    for (const CDoubleSegment& g : m_segments) {
        const CDoubleSegment m{x1 + s * (g.x1 * ca - g.y1 * sa), y1 + s * (g.y1 * ca + g.x1 * sa),
                               x1 + s * (g.x2 * ca - g.y2 * sa), y1 + s * (g.y2 * ca + g.x2 * sa)};
        if (m.x1 != m.x2 || m.y1 != m.y2)
            fitted.m_segments.push_back(m);
    }
    return fitted;
}

void CShapeOutline::GetBounds(CDoublePoint& min, CDoublePoint& max) const
{
    min = max = CDoublePoint(0, 0);
    for (std::size_t i = 0; i < m_segments.size(); i++) {
        const CDoublePoint start(m_segments[i].x1, m_segments[i].y1);
        if (i == 0) {
            // Starting from a real corner keeps (0, 0) from widening the bounds of an outline that
            // lies elsewhere.
            min = max = start;
            continue;
        }
        min = CDoublePoint(std::min(min.x, start.x), std::min(min.y, start.y));
        max = CDoublePoint(std::max(max.x, start.x), std::max(max.y, start.y));
    }
}

BOOL CShapeOutline::Contains(const CDoublePoint& p) const
{
    return WindingAround(m_segments, p, 0.25) != OutlineWinding::Outside ? TRUE : FALSE;
}

BOOL CShapeOutline::ContainsWithMargin(const CDoublePoint& p) const
{
    return WindingAround(m_segments, p, 1.0) == OutlineWinding::Inside ? TRUE : FALSE;
}

BOOL CShapeOutline::FindInteriorPoint(CDoublePoint& p) const
{
    if (m_segments.empty())
        return FALSE;
    if (ContainsWithMargin(p))
        return TRUE;
    CDoublePoint min, max;
    GetBounds(min, max);
    p.y = (min.y + max.y) / 2;
    const double middle = (min.x + max.x) / 2;
    // Each pass starts again from the middle, right then left, with steps of 10, 5, 2.5 and 1.25.
    // p itself is moved, so the first guess is lost even when the result is FALSE.
    for (double step = 10; step >= 1; step /= 2) {
        for (p.x = middle; p.x < max.x; p.x += step)
            if (ContainsWithMargin(p))
                return TRUE;
        for (p.x = middle; p.x > min.x; p.x -= step)
            if (ContainsWithMargin(p))
                return TRUE;
    }
    return FALSE;
}
