/*
 * Pins down the arithmetic of the point types in short, int and double form: which way fractions
 * are cut, what happens when a result does not fit, and that widening conversions lose nothing.
 * The same rules are then checked through an ellipse arc, which gives its points in each of the
 * three forms.
 */
#include "foundation/points.h"

#include <gtest/gtest.h>

#include <climits>

TEST(PointsTest, DivisionTruncatesTowardZero)
{
    EXPECT_EQ(CShortPoint(7, -7) / 2, CShortPoint(3, -3));
    EXPECT_EQ(CIntPoint(7, -7) / 2, CIntPoint(3, -3));
    CIntPoint p(7, -7);
    p /= 2;
    EXPECT_EQ(p, CIntPoint(3, -3));
}

TEST(PointsTest, MultiplyByDoubleTruncatesInIntegerForms)
{
    EXPECT_EQ(CShortPoint(3, -3) * 0.5, CShortPoint(1, -1));
    EXPECT_EQ(CIntPoint(3, -3) * 0.5, CIntPoint(1, -1));
    EXPECT_EQ(CDoublePoint(3, -3) * 0.5, CDoublePoint(1.5, -1.5));
    CShortPoint s(3, -3);
    s *= 0.5;
    EXPECT_EQ(s, CShortPoint(1, -1));
}

// 60000 does not fit a short and wraps to -5536; 80000 keeps its low 16 bits, 14464. The int form
// wraps in the same way, from INT_MAX to INT_MIN.
TEST(PointsTest, ShortArithmeticKeepsLow16Bits)
{
    CShortPoint p = CShortPoint(30000, 0) + CShortPoint(30000, 0);
    EXPECT_EQ(p.x, (short)(60000 - 65536));
    EXPECT_EQ((CShortPoint(20000, 1) * 4).x, (short)((80000) & 0xffff));
    CIntPoint big = CIntPoint(INT_MAX, 0) + CIntPoint(1, 0);
    EXPECT_EQ(big.x, INT_MIN);
}

TEST(PointsTest, ConversionsAreExact)
{
    EXPECT_EQ(CIntPoint(CShortPoint(-5, 6)), CIntPoint(-5, 6));
    EXPECT_EQ(CDoublePoint(CIntPoint(-5, 6)), CDoublePoint(-5.0, 6.0));
    EXPECT_EQ(CDoublePoint(CShortPoint(-5, 6)), CDoublePoint(-5.0, 6.0));
    EXPECT_EQ(CDoublePoint(1, 2) - CDoublePoint(0.5, 0.5), CDoublePoint(0.5, 1.5));
    EXPECT_EQ(CDoublePoint(3, 1) / 2.0, CDoublePoint(1.5, 0.5));
}

// INT_MIN answers for whatever an int cannot hold, including large positive values and NaN; 2^30
// times 8 is 2^33.
TEST(PointsTest, OutOfRangeProductsAreDefined)
{
    EXPECT_EQ(TruncToInt(1e300), INT_MIN);
    EXPECT_EQ(TruncToInt(-1e300), INT_MIN);
    EXPECT_EQ(TruncToInt(0.0 / 0.0), INT_MIN);
    EXPECT_EQ(TruncToInt(-2.9), -2);
    EXPECT_EQ((CIntPoint(1 << 30, 0) * 8.0).x, INT_MIN);
}

TEST(PointsTest, EllipseArcPointAt)
{
    CEllipseArc arc;
    arc.centreX = 10;
    arc.centreY = 10;
    arc.radiusX = 2;
    arc.radiusY = 1;
    EXPECT_EQ(arc.PointAt(0.0), CDoublePoint(12.0, 10.0));
    CShortPoint s;
    // Just under a quarter turn, so the cosine is a tiny positive number and x stays at 10 even
    // when the fraction is cut.
    arc.PointAt(1.57079632675, &s);
    EXPECT_EQ(s, CShortPoint(10, 11));
    CIntPoint i;
    arc.PointAt(3.1415926535, &i);
    EXPECT_EQ(i, CIntPoint(8, 10));
}

TEST(PointsTest, Defaults)
{
    CCurvePoint c;
    EXPECT_EQ(c.point, CDoublePoint(0, 0));
    EXPECT_TRUE(c.IsCorner());
    CCurvePoint d(3, 4);
    EXPECT_EQ(d.point, CDoublePoint(3, 4));
    EXPECT_TRUE(d.IsCorner());
    CEllipseArc arc;
    EXPECT_EQ(arc.centreX, 0.0);
    EXPECT_EQ(arc.centreY, 0.0);
}
