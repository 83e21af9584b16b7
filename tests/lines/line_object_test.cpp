/*
 * Checks the cells, figure points, transforms and saved form of a line object, which covers two
 * neighbouring cells. An orientation from 0 to 7 decides on which side the second cell lies and
 * how the triangle sits on both. The constructor takes x, y, colour and orientation, but the saved
 * body holds orientation before colour, so the two orders must not be mixed up.
 */
#include "lines/line_object.h"

#include "lines_test_support.h"
#include "tools/orientation_transform.h"

#include <gtest/gtest.h>

#include <climits>

TEST(LineObjectTest, CellsAndRectangles)
{
    CLineObject o(3, 4, 9, 5);
    EXPECT_EQ(o.GetSecondCell(), CIntPoint(2, 4));
    EXPECT_TRUE(o.CoversCell(2, 4));
    EXPECT_TRUE(o.CoversCell(3, 4));
    EXPECT_FALSE(o.CoversCell(4, 4));
    EXPECT_FALSE(o.IsInsideRect(3, 0, 10, 10));
    EXPECT_TRUE(o.TouchesRect(3, 0, 10, 10));
    EXPECT_TRUE(o.IsInsideRect(2, 4, 4, 5));
    // The right and bottom edges are exclusive: a rectangle ending at 2, 4 does not reach cell (2,
    // 4).
    EXPECT_FALSE(o.TouchesRect(0, 0, 2, 4));

    const CIntPoint second[8] = {{3, 5}, {3, 5}, {3, 3}, {3, 3}, {2, 4}, {2, 4}, {4, 4}, {4, 4}};
    for (int orientation = 0; orientation < 8; orientation++)
        EXPECT_EQ(CLineObject(3, 4, 1, orientation).GetSecondCell(), second[orientation]) << orientation;
    // Orientation 9 is out of range and gets the cell below, as orientation 0 does; its figure
    // points, in contrast, all become zero.
    EXPECT_EQ(CLineObject(3, 4, 1, 9).GetSecondCell(), CIntPoint(3, 5));

    o.Offset(-3, 2);
    EXPECT_EQ(o.GetCell(), CIntPoint(0, 6));
}

TEST(LineObjectTest, FigurePoints)
{
    // P0 is the right angle. In row 0 the leg P0-P2 runs two cells, from y 20 to 36, M halves it
    // at 28, and E lies midway between P1 and M.
    struct Row {
        int orientation;
        CShortPoint p0, p1, p2, m, e;
    };
    // First cell from (10, 20) to (18, 28).
    const Row rows[] = {
        {0, {10, 20}, {18, 20}, {10, 36}, {10, 28}, {14, 24}},
        {1, {18, 20}, {10, 20}, {18, 36}, {18, 28}, {14, 24}},
        {2, {10, 28}, {18, 28}, {10, 12}, {10, 20}, {14, 24}},
        {3, {18, 28}, {10, 28}, {18, 12}, {18, 20}, {14, 24}},
        {4, {18, 20}, {18, 28}, {2, 20}, {10, 20}, {14, 24}},
        {5, {18, 28}, {18, 20}, {2, 28}, {10, 28}, {14, 24}},
        {6, {10, 20}, {10, 28}, {26, 20}, {18, 20}, {14, 24}},
        {7, {10, 28}, {10, 20}, {26, 28}, {18, 28}, {14, 24}},
        {9, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    };
    for (const Row& r : rows) {
        CShortPoint p0, p1, p2, m, e;
        CLineObject(0, 0, 1, r.orientation).GetFigurePoints(10, 20, 18, 28, p0, p1, p2, m, e);
        EXPECT_TRUE(p0 == r.p0 && p1 == r.p1 && p2 == r.p2 && m == r.m && e == r.e) << r.orientation;
    }
}

TEST(LineObjectTest, TransformTurnsAndMirrors)
{
    struct Row {
        int code, orientation, x, y;
    };
    // Object at (2, 3) with orientation 0; the position follows the
    // orientation table about the origin.
    const Row rows[] = {
        {0, 0, 2, 3}, {1, 7, 3, -2}, {2, 3, -2, -3}, {3, 4, -3, 2},
        {4, 1, -2, 3}, {5, 5, -3, -2}, {6, 2, 2, -3}, {7, 6, 3, 2},
    };
    // Code 1, for example, takes (x, y) to (y, -x), so (2, 3) becomes (3, -2).
    for (const Row& r : rows) {
        CLineObject o(2, 3, 4, 0);
        o.Transform(r.code, 1);
        EXPECT_EQ(o.GetOrientation(), r.orientation) << r.code;
        EXPECT_EQ(o.GetCell(), CIntPoint(r.x, r.y)) << r.code;
        EXPECT_EQ(o.GetColour(), 4);
    }
}

TEST(LineObjectTest, ExtremeCellsFromFilesWrap)
{
    CLineObject o(INT_MIN, INT_MAX, 1, 0);
    EXPECT_EQ(o.GetSecondCell(), CIntPoint(INT_MIN, INT_MIN));
    EXPECT_FALSE(o.CoversCell(0, 0));
    o.Transform(2, 1);
    EXPECT_EQ(o.GetCell(), CIntPoint(INT_MIN, -INT_MAX));
    // INT_MIN - 1 and -INT_MAX - 2 both wrap to INT_MAX. Plain signed arithmetic would be
    // undefined here.
    o.Offset(-1, -2);
    EXPECT_EQ(o.GetCell(), CIntPoint(INT_MAX, INT_MAX));
}

TEST(LineObjectTest, OrientationTransformPosition)
{
    COrientationTransform t(10, 20, 2, 1);
    int x = 0, y = 0;
    t.TransformPosition(0, 0, &x, &y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    // Code 2 is a half turn about (10, 20): 10 - 3 = 7 and 20 - 4 = 16.
    t.TransformPosition(3, 4, &x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 16);
}

TEST(LineObjectTest, SaveAndLoad)
{
    CLineObject o(2, 3, 9, 6);
    ByteVector expected;
    ByteVector body;
    for (int v : {2, 3, 6, 9})
        PutInt(body, v);
    PutChunk(expected, 1736, body);
    PutInt(expected, -1);
    EXPECT_EQ(SavedBytes(o), expected);

    CLineObject loaded;
    LoadFrom(loaded, expected);
    EXPECT_EQ(loaded.GetX(), 2);
    EXPECT_EQ(loaded.GetY(), 3);
    EXPECT_EQ(loaded.GetOrientation(), 6);
    EXPECT_EQ(loaded.GetColour(), 9);

    // A short body keeps what it could not read; unknown chunks are
    // skipped.
    ByteVector damaged;
    PutChunk(damaged, 77, ByteVector(5, 1));
    ByteVector shortBody;
    PutInt(shortBody, 8);
    PutChunk(damaged, 1736, shortBody);
    PutInt(damaged, -1);
    // The object loaded above is reused, so y 3 and colour 9 can only be its earlier values.
    LoadFrom(loaded, damaged);
    EXPECT_EQ(loaded.GetX(), 8);
    EXPECT_EQ(loaded.GetY(), 3);
    EXPECT_EQ(loaded.GetColour(), 9);
}
