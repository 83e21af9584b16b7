/*
 * Computes distances, hit tests, angles, crossings and arcs for short, 32-bit and double points,
 * and turns curves into polylines. The shared formulas are templates in an unnamed namespace; the
 * public overloads pass to them and choose the tolerances and the answer for segments of no
 * length. Curves go from FlattenCurve, which cuts at corners, to FlattenPiece, which picks a line,
 * an arc or a cubic, and from there to AddCubicSegmentPoints. Nothing is kept between calls;
 * results go to the return value or the caller's outputs.
 */
#include "foundation/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Coordinate differences of the integer forms are taken in 64 bits so that
// their products cannot overflow.
template <class P>
double Dx(const P& a, const P& b) { return (double)((std::int64_t)a.x - (std::int64_t)b.x); }
template <class P>
double Dy(const P& a, const P& b) { return (double)((std::int64_t)a.y - (std::int64_t)b.y); }
// For double points these plain overloads win over the templates, whose cast to integers would
// drop the fractions.
inline double Dx(const CDoublePoint& a, const CDoublePoint& b) { return a.x - b.x; }
inline double Dy(const CDoublePoint& a, const CDoublePoint& b) { return a.y - b.y; }

// Dot products of integer differences, exact in 64 bits for 16-bit points
// and for 32-bit points of the ranges in use.
template <class P>
double Dot(const P& a1, const P& a2, const P& b1, const P& b2)
{
    std::int64_t ax = (std::int64_t)a2.x - a1.x, ay = (std::int64_t)a2.y - a1.y;
    std::int64_t bx = (std::int64_t)b2.x - b1.x, by = (std::int64_t)b2.y - b1.y;
    return (double)ax * (double)bx + (double)ay * (double)by;
}
inline double Dot(const CDoublePoint& a1, const CDoublePoint& a2, const CDoublePoint& b1, const CDoublePoint& b2)
{
    return (a2.x - a1.x) * (b2.x - b1.x) + (a2.y - a1.y) * (b2.y - b1.y);
}

// t is the place of the perpendicular's foot along a-b, 0 at a and 1 at b. Below 0 the starting
// difference to a stands, above 1 the one to b is used, and between them the foot itself. With a
// (0,0) and b (10,0), p (4,3) has t = 0.4 and distance 3, while p (13,4) has t = 1.3 and distance
// 5 from b.
template <class P>
double SegmentDistance(const P& p, const P& a, const P& b)
{
    double dx = Dx(a, p), dy = Dy(a, p);
    if (a != b) {
        double vx = Dx(b, a), vy = Dy(b, a);
        double t = -Dot(p, a, a, b) / Dot(a, b, a, b);
        if (t >= 0) {
            if (t > 1) {
                dx = Dx(b, p);
                dy = Dy(b, p);
            } else {
                dx += t * vx;
                dy += t * vy;
            }
        }
    }
    return std::hypot(dx, dy);
}

// Equal ends are accepted before any division, so a segment of no length matches just its own
// point. Otherwise t must lie from low to high and p within 0.05 of the line: on (0,0)-(100,1) the
// point (96,1) is about 0.04 away and counts, while (50,0) is about 0.5 away and does not.
template <class P>
BOOL OnSegment(const P& p, const P& a, const P& b, double low, double high)
{
    if (p == a || p == b)
        return TRUE;
    if (a == b)
        return FALSE;
    double t = -Dot(p, a, a, b) / Dot(a, b, a, b);
    if (t < low || t > high)
        return FALSE;
    return std::hypot(Dx(a, p) + t * Dx(b, a), Dy(a, p) + t * Dy(b, a)) < 0.05 ? TRUE : FALSE;
}

template <class P>
double Angle(const P& p, const P& q)
{
    return std::atan2(Dy(p, q), Dx(p, q));
}

// Brings a difference of two directions back to the short way round: 3.0 - (-3.0) = 6.0 becomes
// about -0.283.
double NormaliseTurn(double d)
{
    while (d > GEOM_PI)
        d -= GEOM_TWO_PI;
    while (d < -GEOM_PI)
        d += GEOM_TWO_PI;
    return d;
}

// Output of a computed coordinate in each point class.
inline void Store(CShortPoint* out, double x, double y) { *out = CShortPoint((short)RoundHalfUp(x), (short)RoundHalfUp(y)); }
inline void Store(CIntPoint* out, double x, double y) { *out = CIntPoint(RoundHalfUp(x), RoundHalfUp(y)); }
inline void Store(CDoublePoint* out, double x, double y) { *out = CDoublePoint(x, y); }

// Solves a1 + s (a2 - a1) = b1 + u (b2 - b1) with cross products; both s and u must be from 0 to 1
// for the segments to meet. For (0,0)-(10,0) and (4,-2)-(4,6), c = -80, s = 0.4 and u = 0.25, so
// out is (4,0) and the result TRUE.
template <class P>
BOOL Intersect(const P& a1, const P& a2, const P& b1, const P& b2, P* out, BOOL degenerateResult)
{
    // A single point has no direction to solve for. The caller's flag decides the result: the
    // public forms pass TRUE for short and double points and FALSE for 32-bit ones.
    if (a1 == a2 || b1 == b2) {
        *out = a1;
        return degenerateResult;
    }
    double dax = Dx(a2, a1), day = Dy(a2, a1);
    double dbx = Dx(b2, b1), dby = Dy(b2, b1);
    double ex = Dx(b1, a1), ey = Dy(b1, a1);
    double c = dbx * day - dax * dby;
    if (std::fabs(c) >= 0.001) {
        double s = (dbx * ey - dby * ex) / c;
        Store(out, (double)a1.x + s * dax, (double)a1.y + s * day);
        double u = (dax * ey - day * ex) / c;
        return (s >= 0 && s <= 1 && u >= 0 && u <= 1) ? TRUE : FALSE;
    }
    // Parallel lines have no single crossing, so an end of a that lies on b is given, a1 before
    // a2. When neither does, out keeps its old value.
    if (IsPointOnSegment(a1, b1, b2)) {
        *out = a1;
        return TRUE;
    }
    if (IsPointOnSegment(a2, b1, b2)) {
        *out = a2;
        return TRUE;
    }
    return FALSE;
}

// Dividing x by aspect, which must not be 0, turns the ellipse into a circle. Its centre is where
// the perpendicular bisectors of a-b and b-c meet, and x is scaled back at the end. For (1,0),
// (0,1), (-1,0) and aspect 1 this gives centre (0,0), radius 1 and angles 0 to pi.
BOOL ArcThrough(CEllipseArc* out, double ax, double ay, double bx, double by, double cx, double cy, double aspect)
{
    if ((ax == bx && ay == by) || (bx == cx && by == cy))
        return FALSE;
    // Only two different points are left, so a-b serves as the diameter. (0,0) and (10,0) with
    // aspect 2 give centre (5,0), radiusX 5 and radiusY 2.5.
    if (ax == cx && ay == cy) {
        out->centreX = (ax + bx) / 2;
        out->centreY = (ay + by) / 2;
        out->radiusY = std::hypot((ax - bx) / 2 / aspect, (ay - by) / 2);
        out->radiusX = aspect * out->radiusY;
        out->startAngle = 0;
        out->endAngle = GEOM_TWO_PI;
        return TRUE;
    }
    ax /= aspect;
    bx /= aspect;
    cx /= aspect;
    double dx1 = bx - ax, dy1 = by - ay, dx2 = cx - bx, dy2 = cy - by;
    double v = dy1 * dx2 - dx1 * dy2;
    // v is the cross product of the two chords and the divisor below; it nears 0 as the points
    // become collinear.
    if (std::fabs(v) < 0.00001)
        return FALSE;
    double l = dy1 * (by + ay) / 2 + dx1 * (bx + ax) / 2;
    double h = dy2 * (by + cy) / 2 + dx2 * (cx + bx) / 2;
    double x = -(dy2 * l - dy1 * h) / v;
    double y = (dx2 * l - dx1 * h) / v;
    double r = std::hypot(x - ax, y - ay);
    double s = std::atan2(ay - y, ax - x);
    double m = std::atan2(by - y, bx - x);
    double e = std::atan2(cy - y, cx - x);
    // Bring the angles into an order in which the middle point lies
    // between start and end along the arc.
    if ((s >= m && m > e) || (s < m && m < e)) {
    } else if (s >= m && m <= e) {
        // The middle angle is below both others, so one end must drop a full turn. Angles 2, 0, 1
        // would first span 2 to -5.28, more than a turn, so the start drops instead: -4.28, 0, 1.
        e -= GEOM_TWO_PI;
        if (std::fabs(e - s) >= GEOM_TWO_PI) {
            e += GEOM_TWO_PI;
            s -= GEOM_TWO_PI;
        }
    } else {
        // The mirror case, with the middle angle above both ends: 1, 2, 0 becomes a sweep from
        // -5.28 to 0, which passes 2 - 2 pi = -4.28. The start may thus be above or below the end,
        // and angles may leave the range of atan2.
        s -= GEOM_TWO_PI;
        if (std::fabs(e - s) >= GEOM_TWO_PI) {
            s += GEOM_TWO_PI;
            e -= GEOM_TWO_PI;
        }
    }
    out->centreX = aspect * x;
    out->centreY = y;
    out->radiusX = aspect * r;
    out->radiusY = r;
    out->startAngle = s;
    out->endAngle = e;
    return TRUE;
}

} // namespace

double PointDistance(const CShortPoint& p, const CShortPoint& q) { return std::hypot(Dx(p, q), Dy(p, q)); }
double PointDistance(const CIntPoint& p, const CIntPoint& q) { return std::hypot(Dx(p, q), Dy(p, q)); }
double PointDistance(const CDoublePoint& p, const CDoublePoint& q) { return std::hypot(Dx(p, q), Dy(p, q)); }

double PointSegmentDistance(int x, int y, int x1, int y1, int x2, int y2)
{
    return SegmentDistance(CIntPoint(x, y), CIntPoint(x1, y1), CIntPoint(x2, y2));
}
double PointSegmentDistance(const CShortPoint& p, const CShortPoint& a, const CShortPoint& b) { return SegmentDistance(p, a, b); }
double PointSegmentDistance(const CIntPoint& p, const CIntPoint& a, const CIntPoint& b) { return SegmentDistance(p, a, b); }
double PointSegmentDistance(const CDoublePoint& p, const CDoublePoint& a, const CDoublePoint& b) { return SegmentDistance(p, a, b); }

// The foot may lie beyond a or b, as t is not limited. It is cut to whole numbers, but the
// distance comes from the exact foot. With a (0,0), b (10,0) and p (4,3) the foot is (4,0) and the
// result -3; p (4,-3) gives +3. When a equals b there is no side and the plain distance is
// returned.
double SignedLineDistance(CIntPoint a, CIntPoint b, CIntPoint p, CIntPoint* foot)
{
    if (a == b) {
        *foot = a;
        return PointDistance(a, p);
    }
    double dx = Dx(b, a), dy = Dy(b, a), ex = Dx(p, a), ey = Dy(p, a);
    double t = (dy * ey + dx * ex) / (dy * dy + dx * dx);
    *foot = CIntPoint(TruncToInt(a.x + dx * t), TruncToInt(a.y + dy * t));
    double side = dy * ex - dx * ey;
    double sign = side > 0 ? 1.0 : (side < 0 ? -1.0 : 0.0);
    return std::hypot(dx * t - ex, dy * t - ey) * sign;
}

// The foot is stored even when the result is FALSE: for (0,0)-(10,0) and p (12,5), t is 1.2 and
// the foot (12,0).
BOOL ProjectPointOnSegment(CIntPoint a, CIntPoint b, CIntPoint p, CIntPoint* foot)
{
    if (a == b) {
        *foot = a;
        return TRUE;
    }
    double dx = Dx(b, a), dy = Dy(b, a);
    double len = dx * dx + dy * dy;
    if (len < 0.01) {
        *foot = a;
        return FALSE;
    }
    double t = (dy * Dy(p, a) + dx * Dx(p, a)) / len;
    *foot = CIntPoint(TruncToInt(a.x + dx * t), TruncToInt(a.y + dy * t));
    return (t >= 0 && t <= 1) ? TRUE : FALSE;
}

BOOL IsPointOnSegment(const CShortPoint& p, const CShortPoint& a, const CShortPoint& b) { return OnSegment(p, a, b, 0.0, 1.0); }
// The 32-bit form allows a little slack at the ends for the rounding of
// fixed-point line ends.
BOOL IsPointOnSegment(const CIntPoint& p, const CIntPoint& a, const CIntPoint& b) { return OnSegment(p, a, b, -0.0001, 1.0001); }
BOOL IsPointOnSegment(const CDoublePoint& p, const CDoublePoint& a, const CDoublePoint& b) { return OnSegment(p, a, b, 0.0, 1.0); }

BOOL IsPointInRect(int x, int y, const short* rect)
{
    return (x >= rect[0] && x < rect[2] && y >= rect[1] && y < rect[3]) ? TRUE : FALSE;
}

// The right and bottom edges are outside, so the largest values given are one less: with left 0
// and right 10, x = 25 becomes 9. The rectangle must be at least one wide and high.
const short* ClampToRect(const short* rect, int* x, int* y)
{
    if (*x < rect[0])
        *x = rect[0];
    else if (*x >= rect[2])
        *x = rect[2] - 1;
    if (*y < rect[1])
        *y = rect[1];
    else if (*y >= rect[3])
        *y = rect[3] - 1;
    return rect;
}

// Ordering has to come first, since 0 limits just the first corner and right and bottom just the
// second. x from 120 to -5 with right 100 becomes -5 to 120, then 0 to 100.
void OrderAndClampCorners(int* x1, int* y1, int* x2, int* y2, int right, int bottom)
{
    if (*x1 > *x2)
        std::swap(*x1, *x2);
    if (*y1 > *y2)
        std::swap(*y1, *y2);
    *x1 = std::max(*x1, 0);
    *y1 = std::max(*y1, 0);
    *x2 = std::min(*x2, right);
    *y2 = std::min(*y2, bottom);
}

BOOL IsPointInWedge(CShortPoint p, CShortPoint a, CShortPoint vertex, CShortPoint b)
{
    double alpha = PointAngle(a, vertex), beta = PointAngle(b, vertex), gamma = PointAngle(p, vertex);
    // Moves each side's angle by a full turn where needed to bring it within pi of p's angle, so
    // that the comparison works across the jump at pi. Sides at 3.0 and -3.0 with p at 3.1 become
    // 3.0 and 3.28, and p is inside; with p at 0 they stay 6 apart and the test below rejects it.
    if (gamma > alpha + GEOM_PI)
        alpha += GEOM_TWO_PI;
    if (gamma < alpha - GEOM_PI)
        alpha -= GEOM_TWO_PI;
    if (gamma > beta + GEOM_PI)
        beta += GEOM_TWO_PI;
    if (gamma < beta - GEOM_PI)
        beta -= GEOM_TWO_PI;
    if (std::fabs(alpha - beta) >= GEOM_PI)
        return FALSE;
    double low = alpha < beta ? alpha : beta, high = alpha < beta ? beta : alpha;
    return (gamma >= low && gamma <= high) ? TRUE : FALSE;
}

double PointAngle(const CShortPoint& p, const CShortPoint& q) { return p == q ? 0.0 : Angle(p, q); }
double PointAngle(const CIntPoint& p, const CIntPoint& q) { return p == q ? 0.0 : Angle(p, q); }
double PointAngle(const CDoublePoint& p, const CDoublePoint& q) { return p == q ? 0.0 : Angle(p, q); }

// Both directions are taken towards the vertex, so each is reversed by pi and the difference is
// unaffected. With the vertex at (0,0), a (1,0) and c (0,1), -pi/2 - pi is normalised to +pi/2.
double TurnAngle(const CShortPoint& a, const CShortPoint& vertex, const CShortPoint& c)
{
    return NormaliseTurn(PointAngle(vertex, c) - PointAngle(vertex, a));
}
double TurnAngle(const CDoublePoint& a, const CDoublePoint& vertex, const CDoublePoint& c)
{
    return NormaliseTurn(PointAngle(vertex, c) - PointAngle(vertex, a));
}
double TurnAngle(const CShortPoint& a, const CDoublePoint& vertex, const CShortPoint& c)
{
    return TurnAngle(CDoublePoint(a), vertex, CDoublePoint(c));
}

BOOL IntersectSegments(const CShortPoint& a1, const CShortPoint& a2, const CShortPoint& b1, const CShortPoint& b2, CShortPoint* out)
{
    return Intersect(a1, a2, b1, b2, out, TRUE);
}
BOOL IntersectSegments(const CIntPoint& a1, const CIntPoint& a2, const CIntPoint& b1, const CIntPoint& b2, CIntPoint* out)
{
    return Intersect(a1, a2, b1, b2, out, FALSE);
}
BOOL IntersectSegments(const CDoublePoint& a1, const CDoublePoint& a2, const CDoublePoint& b1, const CDoublePoint& b2, CDoublePoint* out)
{
    return Intersect(a1, a2, b1, b2, out, TRUE);
}

void InterpolatePoint(CIntPoint* out, const CIntPoint& a, const CIntPoint& b, double t)
{
    *out = CIntPoint(RoundHalfUp(a.x + t * Dx(b, a)), RoundHalfUp(a.y + t * Dy(b, a)));
}
void InterpolatePoint(CDoublePoint* out, const CDoublePoint& a, const CDoublePoint& b, double t)
{
    *out = CDoublePoint(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
}

BOOL ArcThroughPoints(CEllipseArc* out, const CShortPoint& a, const CShortPoint& b, const CShortPoint& c, double aspect)
{
    return ArcThrough(out, a.x, a.y, b.x, b.y, c.x, c.y, aspect);
}
BOOL ArcThroughPoints(CEllipseArc* out, const CIntPoint& a, const CIntPoint& b, const CIntPoint& c, double aspect)
{
    return ArcThrough(out, a.x, a.y, b.x, b.y, c.x, c.y, aspect);
}
BOOL ArcThroughPoints(CEllipseArc* out, const CDoublePoint& a, const CDoublePoint& b, const CDoublePoint& c, double aspect)
{
    return ArcThrough(out, a.x, a.y, b.x, b.y, c.x, c.y, aspect);
}

// Weights the four points with the cubic Lagrange polynomials, so the curve passes through each of
// them: at t = 0 only w1 is 1, the others 0. Halfway from p1 to p2 the weights are about -0.0625,
// 0.5625, 0.5625, -0.0625. steps must be at least 1.
void AddCubicSegmentPoints(const CDoublePoint p[4], int steps, int part, std::vector<CDoublePoint>& out)
{
    double t = part == 1 ? -1.0 : (part == 2 ? 0.0 : 1.0);
    double dt = 1.0 / steps;
    // The loop counts i, not t, so rounding in the sum of dt cannot add or lose a point.
    for (int i = 0; i <= steps; i++, t += dt) {
        double w0 = t * (t - 1) * (t - 2) * -0.16666666;
        double w1 = (t - 2) * (t - 1) * (t + 1) * 0.5;
        double w2 = (t - 2) * t * (t + 1) * -0.5;
        double w3 = (t - 1) * t * (t + 1) * 0.166666666;
        out.emplace_back(w0 * p[0].x + w1 * p[1].x + w2 * p[2].x + w3 * p[3].x,
                         w0 * p[0].y + w1 * p[1].y + w2 * p[2].y + w3 * p[3].y);
    }
}

namespace {

// Needs at least two points, as the caller's cutting ensures.
void FlattenPiece(const CCurvePoint* pts, int n, std::vector<CDoublePoint>& out, double step)
{
    double length = 0;
    for (int i = 1; i < n; i++)
        length += PointDistance(pts[i - 1].point, pts[i].point);
    if (length < 0.01)
        length = 0.01;
    double span = length / step;
    // Steps for each cubic interval, taken from the length of the whole piece and kept from 2 to
    // 10: length 35 at step 5 gives 7, length 200 gives 10. The negated test also sends a NaN to 2
    // before the cast to int.
    int k = !(span >= 2) ? 2 : (span >= 10 ? 10 : (int)span);

    CEllipseArc arc;
    if (n == 3 && ArcThroughPoints(&arc, pts[0].point, pts[1].point, pts[2].point, 1.0)) {
        // Sampled by angle, at least two steps.
        double arcSpan = std::fabs(arc.endAngle - arc.startAngle) * arc.radiusX / step;
        // A bound on the points keeps a huge radius read from a file from
        // exhausting memory.
        const double maxSteps = 1000000.0;
        // A half circle of radius 100 at step 5 has a span of 62.8, so 62 steps and 63 points.
        long long arcSteps = !(arcSpan >= 2.0) ? 2 : (arcSpan > maxSteps ? (long long)maxSteps : (long long)arcSpan);
        for (long long i = 0; i <= arcSteps; i++) {
            double angle = arc.startAngle + (arc.endAngle - arc.startAngle) * (double)i / (double)arcSteps;
            // radiusX serves both axes because the arc was made with aspect 1.
            out.emplace_back(std::cos(angle) * arc.radiusX + arc.centreX, std::sin(angle) * arc.radiusX + arc.centreY);
        }
        return;
    }
    // Three points without an arc, collinear or with coinciding neighbours, end up here too; the
    // middle one is dropped.
    if (n <= 3) {
        out.push_back(pts[0].point);
        out.push_back(pts[n - 1].point);
        return;
    }
    CDoublePoint p[4];
    auto take = [&](int first) {
        for (int j = 0; j < 4; j++)
            p[j] = pts[first + j].point;
    };
    // A window of four points slides along the piece. The first also supplies the opening
    // interval, each one its middle interval, and the last the closing one: five points use
    // windows 0 and 1 for four intervals. Both ends of an interval are written, so inner points
    // appear twice unless thinned.
    take(0);
    AddCubicSegmentPoints(p, k, 1, out);
    for (int i = 0; i <= n - 4; i++) {
        take(i);
        AddCubicSegmentPoints(p, k, 2, out);
    }
    take(n - 4);
    AddCubicSegmentPoints(p, k, 3, out);
}

} // namespace

// A corner ends one piece and starts the next, so the polylines join there: six points with a
// corner at index 3 give pieces 0 to 3 and 3 to 5. Fewer than two points add nothing, and what out
// already holds is kept.
void FlattenCurve(const std::vector<CCurvePoint>& points, std::vector<CDoublePoint>& out, double step, BOOL thin)
{
    // step is a divisor in FlattenPiece, so it is kept above zero.
    if (step < 0.01)
        step = 0.01;
    int count = (int)points.size();
    int cut = 0;
    while (cut < count - 1) {
        int q = cut + 1;
        while (q < count - 1 && !points[q].IsCorner())
            q++;
        size_t first = out.size();
        FlattenPiece(&points[cut], q - cut + 1, out, step);
        // Just the points this piece added are thinned, and only when there are at least three.
        // With step 5, points at 0, 2, 4, 6 and 7 on a line leave 0, 6 and 7. kept never passes j,
        // so writing in place loses no unread point.
        if (thin && out.size() >= 3 && first < out.size() - 2) {
            // Drops every point closer than step to the last point kept,
            // in one pass; the last point of out always stays.
            size_t last = out.size() - 1, kept = first;
            for (size_t j = first + 1; j < last; j++) {
                if (PointDistance(out[kept], out[j]) >= step)
                    out[++kept] = out[j];
            }
            out[++kept] = out[last];
            out.resize(kept + 1);
        }
        cut = q;
    }
}

// Codes 4 to 7 are the turns 0 to 3 with x negated afterwards; higher bits of the code are
// ignored. (3,1) with orientation 1 turns into (1,-3), and scale -2 then halves it to (0.5,-1.5).
CDoublePoint OrientAndScale(const CDoublePoint& p, int orientation, int scale)
{
    double x = p.x, y = p.y, tx, ty;
    switch (orientation & 7) {
    case 0: tx = x; ty = y; break;
    case 1: tx = y; ty = -x; break;
    case 2: tx = -x; ty = -y; break;
    case 3: tx = -y; ty = x; break;
    case 4: tx = -x; ty = y; break;
    case 5: tx = -y; ty = -x; break;
    case 6: tx = x; ty = -y; break;
    default: tx = y; ty = x; break;
    }
    if (scale >= 1)
        return CDoublePoint(tx * scale, ty * scale);
    if (scale <= -2)
        return CDoublePoint(tx / -scale, ty / -scale);
    return CDoublePoint(tx, ty);
}
