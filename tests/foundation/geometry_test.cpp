/*
 * Checks plane geometry on points with double, 32-bit and 16-bit coordinates: distances,
 * crossings, projections, angles, arcs and the flattening of curves into points. The expected
 * values are small enough to work out by hand. Much of the attention goes to edges where the
 * overloads differ or a formula would divide by zero: segments of no length, parallel lines,
 * points just past an end, and very large inputs. Output arguments are often checked after a FALSE
 * result as well, because callers can see them.
 */
#include "foundation/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Kept as doubles but cast to int and short in the loop, so the coordinates must be whole numbers
// within the short range for the forms to agree.
struct SegmentDistanceCase {
    double px, py, ax, ay, bx, by, expected;
};

} // namespace

TEST(GeometryTest, PointSegmentDistanceInEveryForm)
{
    const SegmentDistanceCase cases[] = {
        {5, 5, 0, 0, 10, 0, 5},                  // foot inside the segment
        {5, 5, 0, 0, 0, 0, std::hypot(5.0, 5.0)}, // degenerate segment
        {15, 0, 0, 0, 10, 0, 5},                 // beyond the end (t > 1)
        {-3, 4, 0, 0, 10, 0, 5},                 // before the start (t < 0)
    };
    // In the third case the foot parameter is 15 / 10 = 1.5 and is held to 1, leaving the distance
    // from 15 to 10. In the fourth it is held to 0, and the point (-3, 4) is 5 away from the
    // start.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        EXPECT_DOUBLE_EQ(PointSegmentDistance(CDoublePoint(c.px, c.py), CDoublePoint(c.ax, c.ay), CDoublePoint(c.bx, c.by)), c.expected);
        EXPECT_DOUBLE_EQ(PointSegmentDistance(CIntPoint((int)c.px, (int)c.py), CIntPoint((int)c.ax, (int)c.ay), CIntPoint((int)c.bx, (int)c.by)), c.expected);
        EXPECT_DOUBLE_EQ(PointSegmentDistance(CShortPoint((short)c.px, (short)c.py), CShortPoint((short)c.ax, (short)c.ay), CShortPoint((short)c.bx, (short)c.by)), c.expected);
        EXPECT_DOUBLE_EQ(PointSegmentDistance((int)c.px, (int)c.py, (int)c.ax, (int)c.ay, (int)c.bx, (int)c.by), c.expected);
    }
}

TEST(GeometryTest, LargeIntegerCoordinatesDoNotOverflow)
{
    // The ends are 4000000000 apart, more than a 32-bit int can hold, so differences and products
    // must be formed in a wider type.
    CIntPoint a(-2000000000, 0), b(2000000000, 0), p(0, 3);
    EXPECT_DOUBLE_EQ(PointSegmentDistance(p, a, b), 3.0);
    EXPECT_TRUE(IsPointOnSegment(CIntPoint(0, 0), a, b));
}

TEST(GeometryTest, IsPointOnSegment)
{
    CDoublePoint a(0, 0), b(10, 0);
    // Sideways the limit is 0.05 and is itself excluded. Along the segment there is no such
    // allowance: 10 is accepted and 10.01 is not. A segment of no length accepts just its own
    // point, not one 0.01 away.
    EXPECT_TRUE(IsPointOnSegment(CDoublePoint(5, 0.04), a, b));
    EXPECT_FALSE(IsPointOnSegment(CDoublePoint(5, 0.05), a, b));
    EXPECT_TRUE(IsPointOnSegment(CDoublePoint(10, 0), a, b));
    EXPECT_FALSE(IsPointOnSegment(CDoublePoint(10.01, 0), a, b));
    EXPECT_TRUE(IsPointOnSegment(CDoublePoint(0, 0), a, a));
    EXPECT_FALSE(IsPointOnSegment(CDoublePoint(0, 0.01), a, a));
    EXPECT_FALSE(IsPointOnSegment(CShortPoint(1, 1), CShortPoint(3, 3), CShortPoint(3, 3)));
    EXPECT_TRUE(IsPointOnSegment(CShortPoint(1, 1), CShortPoint(0, 0), CShortPoint(2, 2)));
    // The 32-bit form accepts the tiny overshoot of rounded ends; the
    // others do not.
    EXPECT_TRUE(IsPointOnSegment(CIntPoint(-1, 0), CIntPoint(0, 0), CIntPoint(100000, 0)));
    EXPECT_FALSE(IsPointOnSegment(CDoublePoint(-1, 0), CDoublePoint(0, 0), CDoublePoint(100000, 0)));
}

TEST(GeometryTest, IntersectSegments)
{
    CDoublePoint d;
    EXPECT_TRUE(IntersectSegments(CDoublePoint(0, 0), CDoublePoint(10, 10), CDoublePoint(0, 10), CDoublePoint(10, 0), &d));
    EXPECT_EQ(d, CDoublePoint(5, 5));
    CIntPoint i;
    EXPECT_TRUE(IntersectSegments(CIntPoint(0, 0), CIntPoint(10, 10), CIntPoint(0, 10), CIntPoint(10, 0), &i));
    EXPECT_EQ(i, CIntPoint(5, 5));

    // The lines cross outside the segments: FALSE, out still set.
    EXPECT_FALSE(IntersectSegments(CDoublePoint(0, 0), CDoublePoint(1, 1), CDoublePoint(2, 0), CDoublePoint(3, -1), &d));
    EXPECT_EQ(d, CDoublePoint(1, 1));
    CShortPoint s;
    EXPECT_FALSE(IntersectSegments(CShortPoint(0, 0), CShortPoint(1, 1), CShortPoint(2, 0), CShortPoint(3, -1), &s));
    EXPECT_EQ(s, CShortPoint(1, 1));

    // Overlapping collinear segments: the second end lies on the other.
    EXPECT_TRUE(IntersectSegments(CDoublePoint(0, 0), CDoublePoint(4, 0), CDoublePoint(2, 0), CDoublePoint(6, 0), &d));
    // The answer is a shared point, not the whole overlap from 2 to 4.
    EXPECT_EQ(d, CDoublePoint(4, 0));
    // Parallel lines a unit apart have no crossing, so the divisor would be zero; the result is
    // FALSE.
    EXPECT_FALSE(IntersectSegments(CDoublePoint(0, 0), CDoublePoint(1, 0), CDoublePoint(0, 1), CDoublePoint(1, 1), &d));

    // A degenerate first segment: only the 32-bit form says FALSE.
    EXPECT_TRUE(IntersectSegments(CShortPoint(3, 3), CShortPoint(3, 3), CShortPoint(0, 0), CShortPoint(9, 0), &s));
    EXPECT_EQ(s, CShortPoint(3, 3));
    EXPECT_FALSE(IntersectSegments(CIntPoint(3, 3), CIntPoint(3, 3), CIntPoint(0, 0), CIntPoint(9, 0), &i));
    EXPECT_EQ(i, CIntPoint(3, 3));
    EXPECT_TRUE(IntersectSegments(CDoublePoint(3, 3), CDoublePoint(3, 3), CDoublePoint(0, 0), CDoublePoint(9, 0), &d));
    EXPECT_EQ(d, CDoublePoint(3, 3));
}

TEST(GeometryTest, ProjectionAndSignedDistance)
{
    CIntPoint foot;
    EXPECT_TRUE(ProjectPointOnSegment(CIntPoint(0, 0), CIntPoint(10, 0), CIntPoint(4, 7), &foot));
    EXPECT_EQ(foot, CIntPoint(4, 0));
    // The foot is not moved to the nearest end. FALSE tells the caller that it lies outside, and
    // foot still holds its place on the extended line.
    EXPECT_FALSE(ProjectPointOnSegment(CIntPoint(0, 0), CIntPoint(10, 0), CIntPoint(-3, 7), &foot));
    EXPECT_EQ(foot, CIntPoint(-3, 0));
    // With no direction to project on, the single point is the foot and the result is TRUE.
    EXPECT_TRUE(ProjectPointOnSegment(CIntPoint(2, 2), CIntPoint(2, 2), CIntPoint(9, 9), &foot));
    EXPECT_EQ(foot, CIntPoint(2, 2));
    // Feet truncate toward zero: 10 * 1/3 = 3.33 -> 3.
    EXPECT_TRUE(ProjectPointOnSegment(CIntPoint(0, 0), CIntPoint(0, 9), CIntPoint(5, 3), &foot));
    EXPECT_EQ(foot, CIntPoint(0, 3));

    // Walking from the first point towards larger x, a point with larger y is on the negative
    // side. Swapping the two ends would swap the sign.
    EXPECT_DOUBLE_EQ(SignedLineDistance(CIntPoint(0, 0), CIntPoint(10, 0), CIntPoint(4, 7), &foot), -7.0);
    EXPECT_EQ(foot, CIntPoint(4, 0));
    EXPECT_DOUBLE_EQ(SignedLineDistance(CIntPoint(0, 0), CIntPoint(10, 0), CIntPoint(4, -7), &foot), 7.0);
    // The distance is to the endless line, so a point at 40, far past the end at 10, still gives
    // 0.
    EXPECT_DOUBLE_EQ(SignedLineDistance(CIntPoint(0, 0), CIntPoint(10, 0), CIntPoint(40, 0), &foot), 0.0);
    // Without a line there is no side, so this is the plain distance: 3 across and 4 down give 5.
    EXPECT_DOUBLE_EQ(SignedLineDistance(CIntPoint(1, 1), CIntPoint(1, 1), CIntPoint(4, 5), &foot), 5.0);
    EXPECT_EQ(foot, CIntPoint(1, 1));
}

TEST(GeometryTest, RectangleHelpers)
{
    // The order is left, top, right, bottom. Left and top belong to the rectangle, right and
    // bottom do not, so the last valid point is (5, 7).
    const short rect[4] = {2, 3, 6, 8};
    EXPECT_TRUE(IsPointInRect(2, 3, rect));
    EXPECT_TRUE(IsPointInRect(5, 7, rect));
    EXPECT_FALSE(IsPointInRect(6, 7, rect));
    EXPECT_FALSE(IsPointInRect(5, 8, rect));
    int x = -4, y = 100;
    // The same rectangle pointer is returned. The point is moved to the last valid values: 100
    // becomes 7, not 8.
    EXPECT_EQ(ClampToRect(rect, &x, &y), rect);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 7);
    x = 6;
    y = 3;
    ClampToRect(rect, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 3);
}

// Corners worked by hand against the limits 0..9 and 0..4.
TEST(GeometryTest, CornersOrderedThenClamped)
{
    // In the second case x is ordered to -5 and 12 and then limited to 0 and 9. In the third the
    // left corner stays at 11, because it is held only to the lower limit, while the right one
    // drops to 9. The left is then greater than the right, which callers can take as an empty
    // area.
    struct Case {
        int in[4];
        int out[4];
    } cases[] = {
        {{7, 3, 2, 1}, {2, 1, 7, 3}},      // reversed, inside
        {{12, -2, -5, 6}, {0, 0, 9, 4}},   // reversed, over every edge
        {{11, 1, 15, 2}, {11, 1, 9, 2}},   // wholly right of the limits
    };
    for (const Case& c : cases) {
        int x1 = c.in[0], y1 = c.in[1], x2 = c.in[2], y2 = c.in[3];
        // The last two arguments are the highest allowed x and y, not a width and a height.
        OrderAndClampCorners(&x1, &y1, &x2, &y2, 9, 4);
        EXPECT_EQ(x1, c.out[0]);
        EXPECT_EQ(y1, c.out[1]);
        EXPECT_EQ(x2, c.out[2]);
        EXPECT_EQ(y2, c.out[3]);
    }
}

TEST(GeometryTest, Angles)
{
    // The angle is that of the direction from the second point to the first. Equal points have no
    // direction and give 0.
    EXPECT_DOUBLE_EQ(PointAngle(CShortPoint(0, 1), CShortPoint(0, 0)), std::atan2(1.0, 0.0));
    EXPECT_EQ(PointAngle(CIntPoint(3, 3), CIntPoint(3, 3)), 0.0);
    // The middle argument is the corner, and the turn runs from the first point to the third: from
    // the x axis to the y axis is a positive quarter turn, the other way a negative one.
    EXPECT_NEAR(TurnAngle(CShortPoint(1, 0), CShortPoint(0, 0), CShortPoint(0, 1)), GEOM_HALF_PI, 1e-9);
    // A half turn may come out as plus or minus pi, so only its size is compared.
    EXPECT_NEAR(std::fabs(TurnAngle(CShortPoint(1, 0), CShortPoint(0, 0), CShortPoint(-1, 0))), GEOM_PI, 1e-8);
    EXPECT_NEAR(TurnAngle(CDoublePoint(1, 0), CDoublePoint(0, 0), CDoublePoint(0, -1)), -GEOM_HALF_PI, 1e-9);
    EXPECT_NEAR(TurnAngle(CShortPoint(2, 1), CDoublePoint(1, 1), CShortPoint(1, 2)), GEOM_HALF_PI, 1e-9);
}

TEST(GeometryTest, IsPointInWedge)
{
    CShortPoint vertex(0, 0), a(10, 0), b(0, 10);
    EXPECT_TRUE(IsPointInWedge(CShortPoint(5, 5), a, vertex, b));
    EXPECT_TRUE(IsPointInWedge(CShortPoint(5, 0), a, vertex, b)); // on a side
    EXPECT_FALSE(IsPointInWedge(CShortPoint(-5, 5), a, vertex, b));
    EXPECT_FALSE(IsPointInWedge(CShortPoint(5, -5), a, vertex, b));
    // A wedge across the direction of angle pi.
    EXPECT_TRUE(IsPointInWedge(CShortPoint(-10, 0), CShortPoint(-10, 5), vertex, CShortPoint(-10, -5)));
    // A straight angle is no wedge.
    EXPECT_FALSE(IsPointInWedge(CShortPoint(0, 5), CShortPoint(10, 0), vertex, CShortPoint(-10, 0)));
}

TEST(GeometryTest, InterpolatePoint)
{
    CIntPoint i;
    // The 32-bit form adds 0.5 and then cuts off the fraction, so halves move upwards: the same
    // step gives 3 for x and -2 for y.
    InterpolatePoint(&i, CIntPoint(0, 0), CIntPoint(5, -5), 0.5);
    EXPECT_EQ(i, CIntPoint(3, -2)); // 2.5 -> 3, -2.5 -> trunc(-2.0) = -2
    CDoublePoint d;
    InterpolatePoint(&d, CDoublePoint(0, 0), CDoublePoint(5, -5), 0.5);
    EXPECT_EQ(d, CDoublePoint(2.5, -2.5));
}

TEST(GeometryTest, ArcThroughThreePoints)
{
    CEllipseArc arc;
    // The circle has its centre at (1, 0) and radius 1. Going from pi down to 0 passes pi / 2,
    // which is the middle point (1, 1).
    ASSERT_TRUE(ArcThroughPoints(&arc, CDoublePoint(0, 0), CDoublePoint(1, 1), CDoublePoint(2, 0), 1.0));
    EXPECT_NEAR(arc.centreX, 1, 1e-12);
    EXPECT_NEAR(arc.centreY, 0, 1e-12);
    EXPECT_NEAR(arc.radiusX, 1, 1e-12);
    EXPECT_NEAR(arc.radiusY, 1, 1e-12);
    EXPECT_NEAR(arc.startAngle, M_PI, 1e-12);
    EXPECT_NEAR(arc.endAngle, 0, 1e-12);

    // The other way round the end angle moves below the start, so that
    // the middle point lies on the arc.
    ASSERT_TRUE(ArcThroughPoints(&arc, CIntPoint(2, 0), CIntPoint(1, 1), CIntPoint(0, 0), 1.0));
    EXPECT_NEAR(arc.startAngle, 0, 1e-12);
    EXPECT_NEAR(arc.endAngle, M_PI, 1e-12);
    // With the middle point on the other side the start becomes -pi instead of pi. The same place
    // is meant, but the way to 0 now passes -pi / 2, which is (1, -1).
    ASSERT_TRUE(ArcThroughPoints(&arc, CShortPoint(0, 0), CShortPoint(1, -1), CShortPoint(2, 0), 1.0));
    EXPECT_NEAR(arc.startAngle, -M_PI, 1e-8);
    EXPECT_NEAR(arc.endAngle, 0, 1e-8);
    double mid = (arc.startAngle + arc.endAngle) / 2;
    CDoublePoint m = arc.PointAt(mid);
    EXPECT_NEAR(m.x, 1, 1e-6);
    EXPECT_NEAR(m.y, -1, 1e-6);

    // Aspect: x is scaled.
    ASSERT_TRUE(ArcThroughPoints(&arc, CDoublePoint(0, 0), CDoublePoint(2, 1), CDoublePoint(4, 0), 2.0));
    EXPECT_NEAR(arc.centreX, 2, 1e-12);
    EXPECT_NEAR(arc.radiusX, 2, 1e-12);
    EXPECT_NEAR(arc.radiusY, 1, 1e-12);

    // a = c: the whole ellipse on the diameter a-b.
    ASSERT_TRUE(ArcThroughPoints(&arc, CDoublePoint(0, 0), CDoublePoint(4, 0), CDoublePoint(0, 0), 2.0));
    EXPECT_EQ(arc.centreX, 2);
    EXPECT_EQ(arc.centreY, 0);
    EXPECT_EQ(arc.radiusY, 1);
    EXPECT_EQ(arc.radiusX, 2);
    EXPECT_EQ(arc.startAngle, 0);
    EXPECT_EQ(arc.endAngle, GEOM_TWO_PI);

    // When the middle point equals either end, or the three lie on one line, no circle is defined
    // and the call fails. Equal ends alone are the full ellipse above.
    EXPECT_FALSE(ArcThroughPoints(&arc, CDoublePoint(0, 0), CDoublePoint(0, 0), CDoublePoint(1, 0), 1.0));
    EXPECT_FALSE(ArcThroughPoints(&arc, CDoublePoint(0, 0), CDoublePoint(1, 0), CDoublePoint(1, 0), 1.0));
    EXPECT_FALSE(ArcThroughPoints(&arc, CDoublePoint(0, 0), CDoublePoint(1, 1), CDoublePoint(2, 2), 1.0));
}

TEST(GeometryTest, CubicSegmentsRunBetweenTheirControlPoints)
{
    const CDoublePoint p[4] = {{0, 0}, {1, 2}, {3, 3}, {6, 1}};
    for (int part = 1; part <= 3; part++) {
        std::vector<CDoublePoint> out;
        // Each part includes both its ends, from p[part - 1] to p[part], so the point where two
        // parts meet is produced twice if they are joined.
        AddCubicSegmentPoints(p, 4, part, out);
        ASSERT_EQ(out.size(), 5u);
        EXPECT_NEAR(out.front().x, p[part - 1].x, 1e-6);
        EXPECT_NEAR(out.front().y, p[part - 1].y, 1e-6);
        EXPECT_NEAR(out.back().x, p[part].x, 1e-6);
        EXPECT_NEAR(out.back().y, p[part].y, 1e-6);
    }
}

TEST(GeometryTest, FlattenCurve)
{
    std::vector<CDoublePoint> out;
    // A curve of two points is a straight line: the ends are enough, and the step of 1.0 adds none
    // between them.
    FlattenCurve({CCurvePoint(0, 0), CCurvePoint(5, 5)}, out, 1.0, FALSE);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], CDoublePoint(5, 5));

    // Three smooth points on a circle make an arc.
    out.clear();
    // The third argument of the middle point matters: 0 lets the curve pass smoothly, while the
    // form without it, as used further down, makes a corner.
    FlattenCurve({CCurvePoint(0, 0, 1), CCurvePoint(1, 1, 0), CCurvePoint(2, 0, 1)}, out, 0.5, FALSE);
    ASSERT_EQ(out.size(), 7u); // |pi| * 1 / 0.5 = 6 steps
    for (const auto& p : out)
        EXPECT_NEAR(std::hypot(p.x - 1, p.y), 1.0, 1e-6);

    // Four collinear smooth points, length 6, step 1: three spans of k = 6.
    out.clear();
    FlattenCurve({CCurvePoint(0, 0, 0), CCurvePoint(2, 0, 0), CCurvePoint(4, 0, 0), CCurvePoint(6, 0, 0)}, out, 1.0, FALSE);
    // Three spans of 6 steps have 7 points each, 21 together, with the inner control points
    // present twice.
    ASSERT_EQ(out.size(), 21u);
    EXPECT_NEAR(out.back().x, 6, 1e-6);

    // A corner in the middle cuts the curve into two straight pieces that
    // share the corner point.
    out.clear();
    FlattenCurve({CCurvePoint(0, 0), CCurvePoint(3, 0), CCurvePoint(3, 3)}, out, 1.0, FALSE);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1], out[2]);

    // Thinning drops points closer than the step to their predecessor but
    // never the last point or the shared point.
    out.clear();
    FlattenCurve({CCurvePoint(0, 0, 0), CCurvePoint(2, 0, 0), CCurvePoint(4, 0, 0), CCurvePoint(6, 0, 0)}, out, 1.5, TRUE);
    ASSERT_GE(out.size(), 2u);
    EXPECT_NEAR(out.back().x, 6, 1e-6);
    // The last point is left out of the loop, as it is kept even when it lies closer than 1.5 to
    // the one before.
    for (size_t i = 1; i + 1 < out.size(); i++)
        EXPECT_GE(PointDistance(out[i - 1], out[i]), 1.5);

    out.clear();
    // Fewer than two points make no curve, so nothing is added, not even the single point.
    FlattenCurve({}, out, 1.0, TRUE);
    FlattenCurve({CCurvePoint(1, 1)}, out, 1.0, TRUE);
    EXPECT_TRUE(out.empty());
}

TEST(GeometryTest, FlattenCurveBoundsHugeArcs)
{
    std::vector<CDoublePoint> out;
    // The half circle has radius 1e7, and a step of 0 would ask for endlessly many points. The
    // count is held to a million steps, which is a million and one points.
    FlattenCurve({CCurvePoint(0.0, 0.0, 1), CCurvePoint(1e7, 1e7, 0), CCurvePoint(2e7, 0.0, 1)}, out, 0.0, FALSE);
    EXPECT_LE(out.size(), 1000001u);
    EXPECT_GT(out.size(), 2u);
}

TEST(GeometryTest, FlattenCurveLimitsCubicStepsToTen)
{
    // Length 3e9 with step 0.01: far beyond the int range, still 10 steps.
    std::vector<CDoublePoint> out;
    // Length over step asks for 3e11 steps, so the limit of ten has to be applied before the
    // number is turned into an int.
    FlattenCurve({CCurvePoint(0.0, 0.0, 0), CCurvePoint(1e9, 0.0, 0), CCurvePoint(2e9, 0.0, 0), CCurvePoint(3e9, 0.0, 0)}, out, 0.01, FALSE);
    EXPECT_EQ(out.size(), 33u); // three spans of 11 points
}
