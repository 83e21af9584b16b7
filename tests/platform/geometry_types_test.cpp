/*
 * Checks rectangle arithmetic in which the right and bottom edges lie outside, so that width and
 * height are plain differences of the edges.
 */
#include "platform/base/geometry_types.h"

#include <gtest/gtest.h>

TEST(CRectTest, RightAndBottomEdgesAreOutside)
{
    CRect r(0, 0, 4, 3);
    EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(r.PtInRect(CPoint(3, 2)));
    EXPECT_FALSE(r.PtInRect(CPoint(4, 2)));
    EXPECT_FALSE(r.PtInRect(CPoint(3, 3)));
    EXPECT_EQ(r.Width(), 4);
    EXPECT_EQ(r.Height(), 3);
}

TEST(CRectTest, IntersectAndUnion)
{
    CRect a(0, 0, 10, 10), b(5, 5, 20, 20), c(30, 30, 40, 40), out;
    EXPECT_TRUE(out.IntersectRect(&a, &b));
    EXPECT_EQ(out, CRect(5, 5, 10, 10));
    // Rectangles that don't meet also clear the result, which still held the overlap from the call
    // above.
    EXPECT_FALSE(out.IntersectRect(&a, &c));
    EXPECT_TRUE(out.IsRectNull());
    EXPECT_TRUE(out.UnionRect(&a, &c));
    EXPECT_EQ(out, CRect(0, 0, 40, 40));
    CRect empty;
    EXPECT_TRUE(out.UnionRect(&empty, &b));
    EXPECT_EQ(out, b);
}

TEST(CRectTest, NormalizeInflateOffset)
{
    CRect r(10, 8, 2, 1);
    EXPECT_TRUE(r.IsRectEmpty());
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(2, 1, 10, 8));
    // Each side moves outwards: left 2 - 1 = 1, top 1 - 2 = -1.
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(1, -1, 11, 10));
    r.OffsetRect(-1, 1);
    EXPECT_EQ(r, CRect(0, 0, 10, 11));
}
