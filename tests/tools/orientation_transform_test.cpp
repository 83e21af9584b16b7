// The orientation transform's worked examples: quarters, part-stitch
// halves, positions and line ends.
#include "chart/cell.h"
#include "tools/orientation_transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks cell turns and mirrors by comparing each transformed part or point with values worked out
// by hand. The part-stitch tests fill a record through its part pointers, transform it and read
// the parts back from the returned copy. The last test passes plain coordinates and reads the
// results through output pointers.
CStitchCell TopAndBottom(int top, int bottom)
{
    CStitchCell record;
    *record.GetPart(CStitchCell::PART_TOP) = CCell(top);
    *record.GetPart(CStitchCell::PART_BOTTOM) = CCell(bottom);
    return record;
}

TEST(OrientationTransformTest, PartStitchHalvesTurnIntoTheirPair)
{
    struct Case {
        int orientation;
        int part1, colour1, part2, colour2;
    };
    // Colour 3 starts on top and 5 below; orientation 1 carries the top to the left, so left reads
    // 3 and right 5, while 5 gives the reverse.
    const std::vector<Case> cases = {
        {4, CStitchCell::PART_TOP, 3, CStitchCell::PART_BOTTOM, 5},
        {6, CStitchCell::PART_TOP, 5, CStitchCell::PART_BOTTOM, 3},
        {1, CStitchCell::PART_LEFT, 3, CStitchCell::PART_RIGHT, 5},
        {5, CStitchCell::PART_LEFT, 5, CStitchCell::PART_RIGHT, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const CStitchCell turned = COrientationTransform(0, 0, c.orientation, 1).TransformStitchObject(TopAndBottom(3, 5));
        EXPECT_EQ(*turned.GetPart(c.part1), CCell(c.colour1));
        EXPECT_EQ(*turned.GetPart(c.part2), CCell(c.colour2));
    }
}

TEST(OrientationTransformTest, QuarterPartsMoveLikeCellQuarters)
{
    CStitchCell record;
    *record.GetPart(CStitchCell::PART_TL) = CCell(7);
    const CStitchCell turned = COrientationTransform(0, 0, 3, 1).TransformStitchObject(record);
    EXPECT_EQ(*turned.GetPart(CStitchCell::PART_TR), CCell(7));
    // The source quarter must end empty, which tells a move from a copy.
    EXPECT_EQ(*turned.GetPart(CStitchCell::PART_TL), CCell());
    EXPECT_TRUE(COrientationTransform(0, 0, 3, 1).TransformStitchObject(CStitchCell()).IsEmpty());
}

TEST(OrientationTransformTest, PositionsAndLineEnds)
{
    // Neither expected result is 0, so an output left unwritten fails.
    int x = 0, y = 0;
    // Orientation 2 subtracts from the origin: 10 - 3 = 7 and 20 - 4 = 16.
    COrientationTransform(10, 20, 2, 1).TransformPosition(3, 4, &x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 16);
    struct Case {
        int originX, originY, orientation, scale;
        CDoublePoint a, b, outA, outB;
    };
    // A negative scale divides, so -2 takes x = 2 to 1, while 3 takes it to 6.
    const std::vector<Case> cases = {
        {0, 0, 0, -2, {0, 0}, {2, 0}, {0, 0}, {1, 0}},
        {0, 0, 0, 3, {0, 0}, {2, 0}, {0, 0}, {6, 0}},
        {8, 6, 1, 1, {0, 0}, {1, 0}, {4, 4}, {4, 3}},
    };
    for (const Case& c : cases) {
        CDoublePoint a, b;
        EXPECT_TRUE(COrientationTransform(c.originX, c.originY, c.orientation, c.scale).TransformLine(c.a, c.b, &a, &b));
        EXPECT_DOUBLE_EQ(a.x, c.outA.x);
        EXPECT_DOUBLE_EQ(a.y, c.outA.y);
        EXPECT_DOUBLE_EQ(b.x, c.outB.x);
        EXPECT_DOUBLE_EQ(b.y, c.outB.y);
    }
}

} // namespace
