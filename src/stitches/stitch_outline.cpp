// The outline of a specialty stitch's shape, walked around its segment end
// points in whole 1/256-cell units.
#include "stitches/stitch_definition.h"

#include "lines/line_list.h"
#include "lines/line_segment.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Two points per segment, in list order; a corner shared by two lines comes out twice, which the
// walk below tolerates.
std::vector<CIntPoint> EndPoints(const CLineList& lines)
{
    std::vector<CIntPoint> points;
    CLineSegment segment;
    for (int i = 0, n = lines.GetCount(); i < n; i++) {
        lines.GetAt(segment, i);
        points.push_back(segment.GetStartFixed());
        points.push_back(segment.GetEndFixed());
    }
    return points;
}

} // namespace

// Walks the convex hull by wrapping: from each corner it goes to the end point needing the
// smallest turn towards lower angles, until it is back at the start. For a 256-unit square from
// (0,0) the headings are 90, 0, -90 and -180 degrees. The caller owns the result, which is empty
// for a stitch without lines.
CStitchGeometry* CStitchGeometry::BuildOutline() const
{
    CStitchGeometry* outline = new CStitchGeometry;
    outline->SetGridSize(m_gridWidth, m_gridHeight);
    const int count = m_lines->GetCount();
    if (count == 0)
        return outline;
    const std::vector<CIntPoint> points = EndPoints(*m_lines);
    // A leftmost point is certain to lie on the hull, and no other point lies beyond it, so 90
    // degrees serves as the first heading.
    CIntPoint first = points[0];
    for (const CIntPoint& p : points)
        if (p.x < first.x)
            first = p;
    double direction = kTwoPi / 4;
    CIntPoint k = first;
    // There are 2 * count points, so the limit ends a walk that never meets its start again.
    for (int step = 0; step < 2 * count + 1; step++) {
        double best = direction - 4 * kTwoPi;
        CIntPoint winner(0, 0);
        for (const CIntPoint& q : points) {
            if (q == k)
                continue;
            double a = std::atan2((double)(q.y - k.y), (double)(q.x - k.x));
            // Brings the angle into the one turn ending at the current heading. The 0.01 keeps a
            // point straight ahead from counting as nearly a full turn away through rounding.
            while (a > direction + 0.01)
                a -= kTwoPi;
            while (a <= direction - kTwoPi + 0.01)
                a += kTwoPi;
            if (a > best) {
                best = a;
                winner = q;
            }
        }
        direction = best;
        CLineSegment segment;
        segment.SetStartFixed(k);
        segment.SetEndFixed(winner);
        segment.SetColour(0);
        segment.SetWidth(GetThickLineWidth());
        outline->m_lines->Add(segment);
        k = winner;
        if (k == first)
            break;
    }
    outline->MergeCollinear();
    return outline;
}

void CStitchGeometry::MergeCollinear()
{
    CLineSegment a, b;
    for (int i = 0; i < m_lines->GetCount() - 1;) {
        m_lines->GetAt(a, i);
        m_lines->GetAt(b, i + 1);
        const CIntPoint p1 = a.GetStartFixed(), p2 = a.GetEndFixed(), p3 = b.GetEndFixed();
        // A zero cross product means the same line; 64 bits are needed because two differences of
        // 51200 units (200 cells) already multiply past 32 bits.
        if (p2 == b.GetStartFixed() &&
            (long long)(p3.x - p2.x) * (p2.y - p1.y) == (long long)(p3.y - p2.y) * (p2.x - p1.x)) {
            a.SetEndFixed(p3);
            m_lines->SetAt(i, a);
            m_lines->RemoveAt(i + 1);
        } else {
            // Advances only when nothing was joined, so a lengthened segment is tested against its
            // new neighbour too.
            i++;
        }
    }
}
