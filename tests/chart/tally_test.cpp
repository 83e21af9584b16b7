/*
 * Checks the geometry of a tally, its saved form and the tally list of a chart. The expected
 * numbers are worked by hand from width, height, centre and angle in radians. Bounds, hits and
 * turns are tried on single tallies first; the list test then relies on the same bounds and hits
 * to find and delete them. Its steps build on each other, so their order matters.
 */
#include "chart/chart.h"
#include "chart/tally.h"

#include "foundation/streams.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(TallyTest, DefaultCorners)
{
    CRotatedRectItem tally;
    CDoublePoint c[4];
    tally.GetCorners(c);
    const CDoublePoint expected[4] = {{-0.25, -0.25}, {-0.25, 0.25}, {0.25, 0.25}, {0.25, -0.25}};
    for (int i = 0; i < 4; i++) {
        EXPECT_DOUBLE_EQ(c[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(c[i].y, expected[i].y) << i;
    }
}

TEST(TallyTest, TurnedBounds)
{
    // A quarter turn swaps the sides: 1 across and 2 down round (5, 5) gives 4.5 to 5.5 and 4 to
    // 6. The angle is a shortened half pi, hence the tolerances.
    CRotatedRectItem tally(2, 1, CDoublePoint(5, 5), 1.57079632675);
    CDoubleBounds b = tally.GetBounds();
    EXPECT_NEAR(b.left, 4.5, 1e-9);
    EXPECT_NEAR(b.top, 4, 1e-9);
    EXPECT_NEAR(b.right, 5.5, 1e-9);
    EXPECT_NEAR(b.bottom, 6, 1e-9);
    EXPECT_TRUE(tally.IsInsideRect(4, 3, 6, 7));
    EXPECT_FALSE(tally.IsInsideRect(5, 3, 6, 7));
    EXPECT_FALSE(tally.IsInsideRect(4, 3, 6, 6));
}

TEST(TallyTest, HitTest)
{
    // A hit may lie slightly outside: 0.2 past an edge counts, 0.3 does not.
    CRotatedRectItem tally(2, 1, CDoublePoint(5, 5), 0);
    struct Case {
        double x, y;
        bool hit;
    };
    // The right edge is at x = 6, the bottom at y = 5.5.
    for (const Case& c : {Case{5, 5, true}, Case{6.2, 5, true}, Case{6.3, 5, false}, Case{5, 5.7, true},
                          Case{5, 5.8, false}, Case{2, 2, false}, Case{4.1, 4.6, true}})
        EXPECT_EQ(tally.ContainsPoint(CDoublePoint(c.x, c.y)) != FALSE, c.hit) << c.x << "," << c.y;
    // Deep inside a large tally, away from every edge.
    CRotatedRectItem large(10, 10, CDoublePoint(0, 0), 0.3);
    EXPECT_TRUE(large.ContainsPoint(CDoublePoint(1, 1)));
    EXPECT_FALSE(large.ContainsPoint(CDoublePoint(9, 9)));
}

TEST(TallyTest, OrientationAngles)
{
    struct Case {
        int orientation;
        double angle;
        double x, y;
    };
    // Codes 0 to 3 add quarter turns, each taking (x, y) to (y, -x). Codes 4 to 7 mirror, so the
    // old angle is subtracted; 4 and 6 share an angle because a rectangle looks the same after
    // half a turn.
    const Case cases[] = {
        {0, 0.5, 1, 2},
        {1, 0.5 + 1.57079632675, 2, -1},
        {2, 0.5 + 3.1415926535, -1, -2},
        {3, 0.5 + 4.71238898025, -2, 1},
        {4, 3.1415926535 - 0.5, -1, 2},
        {5, 1.57079632675 - 0.5, -2, -1},
        {6, 3.1415926535 - 0.5, 1, -2},
        {7, 1.57079632675 - 0.5, 2, 1},
    };
    for (const Case& c : cases) {
        CRotatedRectItem tally(1, 2, CDoublePoint(1, 2), 0.5);
        tally.TransformByOrientation(c.orientation, 1);
        EXPECT_DOUBLE_EQ(tally.GetAngle(), c.angle) << c.orientation;
        EXPECT_DOUBLE_EQ(tally.GetCentre().x, c.x) << c.orientation;
        EXPECT_DOUBLE_EQ(tally.GetCentre().y, c.y) << c.orientation;
        EXPECT_EQ(tally.GetWidth(), 1);
    }
    CRotatedRectItem scaled(1, 2, CDoublePoint(1, 2), 0);
    scaled.TransformByOrientation(0, 3);
    EXPECT_EQ(scaled.GetCentre(), CDoublePoint(3, 6));
    // A negative scale divides: the centre (3, 6) left by the tripling is halved.
    scaled.TransformByOrientation(0, -2);
    EXPECT_EQ(scaled.GetCentre(), CDoublePoint(1.5, 3));
}

TEST(TallyTest, RotateTurnsAboutTheOrigin)
{
    CRotatedRectItem tally(1, 1, CDoublePoint(2, 0), 0.25);
    tally.Rotate(1.57079632675);
    EXPECT_NEAR(tally.GetCentre().x, 0, 1e-9);
    EXPECT_NEAR(tally.GetCentre().y, -2, 1e-9);
    EXPECT_DOUBLE_EQ(tally.GetAngle(), 0.25 + 1.57079632675);
}

TEST(TallyTest, SavesAllFiveValuesExactly)
{
    // Thirds, sevenths and 1e-9 would change if stored in fewer digits than a double holds.
    CRotatedRectItem tally(0.1, 1.0 / 3, CDoublePoint(-7.125, 1e-9), 2.0 / 7);
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    tally.Save(stream);
    // The 40 bytes are five doubles of eight bytes each.
    EXPECT_EQ(GetStreamLength(stream), 4 + 4 + 40 + 4);
    // Another chunk before it is skipped.
    CStream* other = OpenStream(nullptr, 65, FALSE);
    {
        CChunkWriter c(other, 99);
        WriteInt(other, 5);
    }
    RewindStream(stream);
    AppendStream(other, stream);
    RewindStream(other);
    CRotatedRectItem loaded;
    loaded.Load(other);
    EXPECT_EQ(loaded, tally);
    CloseStream(stream);
    CloseStream(other);
}

TEST(TallyTest, ChartListReplacesByCentreAndDeletesByHitAndRect)
{
    CChart chart;
    chart.AllocateGrid(20, 20);
    chart.AddTally(CRotatedRectItem(1, 1, CDoublePoint(2, 2), 0), FALSE);
    chart.AddTally(CRotatedRectItem(1, 1, CDoublePoint(8, 8), 0), FALSE);
    // The same centre as the first tally: that one goes and this one joins the end, at index 1.
    chart.AddTally(CRotatedRectItem(3, 1, CDoublePoint(2, 2), 0.5), FALSE);
    ASSERT_EQ(chart.GetTallyCount(), 2);
    CRotatedRectItem out;
    ASSERT_NE(chart.GetTally(&out, 1), nullptr);
    EXPECT_EQ(out.GetWidth(), 3);
    EXPECT_EQ(chart.GetTally(&out, 2), nullptr);

    EXPECT_TRUE(chart.AnyTallyInRect(7, 7, 9, 9));
    // The tally covers 7.5 to 8.5 each way, so overlapping the rectangle is not enough.
    EXPECT_FALSE(chart.AnyTallyInRect(8, 8, 9, 9));
    chart.OffsetTallies(1, 0);
    chart.OffsetTalliesBy(0.5, 0.25);
    // The old index 0 was replaced, so this is the tally from (8, 8): 8 + 1 + 0.5 and 8 + 0 +
    // 0.25.
    EXPECT_EQ(chart.GetTally(0).GetCentre(), CDoublePoint(9.5, 8.25));

    chart.DeleteTalliesInRect(0, 0, 7, 7);
    ASSERT_EQ(chart.GetTallyCount(), 1);
    chart.DeleteTalliesHit(CDoublePoint(5, 5));
    EXPECT_EQ(chart.GetTallyCount(), 1);
    chart.DeleteTalliesHit(CDoublePoint(9.5, 8.25));
    EXPECT_EQ(chart.GetTallyCount(), 0);
}
