/*
 * Checks curves and curve lists in memory and in their saved form. A curve keeps its points with a
 * corner flag and also answers for its first and last point directly, so the tests change points
 * through one call and read them back through another to see that both stay in step. The later
 * tests compare saved bytes with streams built by hand and then load streams whose counts are
 * larger than their data.
 */
#include "lines/curve.h"

#include "lines_test_support.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Compares the coordinates exactly, which works because the tests use values that a double holds
// without rounding, such as 3.25 and 7.75.
bool Same(const CCurvePoint& a, const CCurvePoint& b)
{
    return a.point == b.point && a.corner == b.corner;
}

CCurve ThreePointCurve()
{
    CCurve c;
    c.SetColour(4);
    c.AddPoint(CCurvePoint(1.5, 2.0, 1));
    c.AddPoint(CCurvePoint(3.25, 4.0, 0));
    c.AddPoint(CCurvePoint(-1.0, 7.75, 0));
    return c;
}

} // namespace

TEST(CurveTest, PointsAndCachedEnds)
{
    CCurve c;
    // Starting a curve adds its first point with the corner flag set, and that point is both first
    // and last.
    c.Start(CDoublePoint(2.5, 3.0), 7);
    EXPECT_EQ(c.GetColour(), 7);
    ASSERT_EQ(c.GetPointCount(), 1);
    EXPECT_TRUE(Same(c.GetFirstPoint(), CCurvePoint(2.5, 3.0, 1)));
    EXPECT_TRUE(Same(c.GetLastPoint(), CCurvePoint(2.5, 3.0, 1)));

    c.AddPoint(CCurvePoint(4.0, 4.0, 0));
    EXPECT_TRUE(Same(c.GetFirstPoint(), CCurvePoint(2.5, 3.0, 1)));
    EXPECT_TRUE(Same(c.GetLastPoint(), CCurvePoint(4.0, 4.0, 0)));
    // The call returns the number of points, but with only two of them it leaves the flag at 0.
    // With five, further down, it returns 5 and sets the flag.
    EXPECT_EQ(c.SetLastPointCorner(), 2);
    EXPECT_EQ(c.GetLastPoint().corner, 0);

    CCurvePoint out(9, 9, 0);
    // An index past the end resets the output to a default point instead of leaving the old (9, 9)
    // in it.
    c.GetPoint(out, 5);
    EXPECT_TRUE(Same(out, CCurvePoint()));

    // Both the stored point and the first point returned directly must change.
    c.SetFirstPoint(CCurvePoint(0.0, 1.0, 0));
    c.GetPoint(out, 0);
    EXPECT_TRUE(Same(out, CCurvePoint(0.0, 1.0, 0)));
    EXPECT_TRUE(Same(c.GetFirstPoint(), out));

    for (int i = 0; i < 3; i++)
        c.AddPoint(CCurvePoint(5.0 + i, 1.0, 0));
    EXPECT_EQ(c.SetLastPointCorner(), 5);
    c.GetPoint(out, 4);
    EXPECT_EQ(out.corner, 1);
    EXPECT_EQ(c.GetLastPoint().corner, 1);

    // Index 4 is the last of five points, so the toggle has to reach GetLastPoint as well.
    c.ToggleCorner(4);
    EXPECT_EQ(c.GetLastPoint().corner, 0);
    c.ToggleCorner(1);
    c.GetPoint(out, 1);
    EXPECT_EQ(out.corner, 1);

    CCurve empty;
    // Setting the last point of an empty curve adds nothing.
    empty.SetLastPoint(CCurvePoint(3, 3));
    EXPECT_EQ(empty.GetPointCount(), 0);
}

TEST(CurveTest, SavedFormAndRoundTrip)
{
    CCurve c = ThreePointCurve();
    ByteVector bytes = SavedBytes(c);
    // The header chunk takes 4 bytes of tag, 4 of length and 6 of body, which is 14. Each point
    // takes 8 + 20 = 28, its body being a four-byte flag and two doubles, and the end marker takes
    // 4: 102 bytes in total.
    ASSERT_EQ(bytes.size(), 14u + 3 * 28 + 4);
    // Numbers are stored low byte first.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 390);
    EXPECT_EQ(bytes[4], 6);
    EXPECT_EQ(bytes[8], 4);  // colour
    EXPECT_EQ(bytes[10], 3); // count
    EXPECT_EQ(bytes[14] | bytes[15] << 8, 391);
    EXPECT_EQ(bytes[18], 20);

    CCurve loaded;
    LoadFrom(loaded, bytes);
    EXPECT_EQ(loaded.GetColour(), 4);
    ASSERT_EQ(loaded.GetPointCount(), 3);
    EXPECT_TRUE(Same(loaded.GetFirstPoint(), CCurvePoint(1.5, 2.0, 1)));
    EXPECT_TRUE(Same(loaded.GetLastPoint(), CCurvePoint(-1.0, 7.75, 0)));
    EXPECT_EQ(SavedBytes(loaded), bytes);

    CCurve copy(loaded);
    CCurve assigned;
    assigned = copy;
    EXPECT_EQ(SavedBytes(assigned), bytes);
}

TEST(CurveTest, ListSaveAndLoad)
{
    CCurveList list;
    list.Add(ThreePointCurve());
    CCurve second;
    second.Start(CDoublePoint(0, 0), 2);
    list.Add(second);
    ByteVector bytes = SavedBytes(list);
    ByteVector body;
    PutInt(body, 2);
    // Each curve goes in whole, with its own end marker, straight after the count.
    for (const ByteVector& curve : {SavedBytes(ThreePointCurve()), SavedBytes(second)})
        body.insert(body.end(), curve.begin(), curve.end());
    ByteVector expected;
    PutChunk(expected, 380, body);
    PutInt(expected, -1);
    EXPECT_EQ(bytes, expected);

    CCurveList loaded;
    LoadFrom(loaded, bytes);
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(SavedBytes(loaded), bytes);
    CCurve out;
    // Index 2 equals the count, so it is already out of range.
    EXPECT_FALSE(loaded.GetAtChecked(2, out));
    EXPECT_TRUE(loaded.GetAtChecked(1, out));
    EXPECT_EQ(out.GetColour(), 2);

    // Loading appends: the chart empties the list first.
    LoadFrom(loaded, bytes);
    EXPECT_EQ(loaded.GetCount(), 4);
}

TEST(CurveTest, DamagedCountsAreNotTrusted)
{
    // The curve count claims INT_MAX with one curve present.
    ByteVector body;
    PutInt(body, INT_MAX);
    ByteVector curve = SavedBytes(ThreePointCurve());
    body.insert(body.end(), curve.begin(), curve.end());
    ByteVector bytes;
    PutChunk(bytes, 380, body);
    PutInt(bytes, -1);
    CCurveList list;
    LoadFrom(list, bytes);
    // Loading ends with the data, not with the count, so the one complete curve is kept.
    EXPECT_EQ(list.GetCount(), 1);

    // A header count of INT_MAX with one point chunk gives one point; a
    // cut point chunk is left out.
    ByteVector points;
    ByteVector header;
    PutValue(header, 5, 2);
    PutInt(header, INT_MAX);
    PutChunk(points, 390, header);
    ByteVector point;
    PutInt(point, 0);
    PutValue(point, 0x4000000000000000LL, 8); // 2.0
    PutValue(point, 0, 8);
    PutChunk(points, 391, point);
    // Only 10 of the 20 body bytes are there, which ends in the middle of x.
    PutChunk(points, 391, ByteVector(point.begin(), point.begin() + 10));
    PutInt(points, -1);
    CCurve c;
    LoadFrom(c, points);
    EXPECT_EQ(c.GetColour(), 5);
    ASSERT_EQ(c.GetPointCount(), 1);
    EXPECT_TRUE(Same(c.GetFirstPoint(), CCurvePoint(2.0, 0.0, 0)));
}
