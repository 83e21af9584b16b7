// Polylines of traced centre lines: simplification, free ends drawn out to
// the stroke's end, short pieces removed with their neighbours joined at
// the middle, and the bit grid of branchings. Expected points are worked
// by hand.
#include "image/polyline.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, int>> PolylinePointsOf(const CPolyline& polyline)
{
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < polyline.GetCount(); i++)
        points.push_back({polyline.GetPoint(i).x, polyline.GetPoint(i).y});
    return points;
}

CPolyline PolylineThrough(std::initializer_list<std::pair<int, int>> points)
{
    CPolyline polyline;
    for (auto [x, y] : points)
        polyline.AddPoint(CIntPoint(x, y));
    return polyline;
}

using PolylinePoints = std::vector<std::pair<int, int>>;

TEST(PolylineTest, SimplificationKeepsThePointsThatStandOutByTheTolerance)
{
    const struct {
        std::initializer_list<std::pair<int, int>> points;
        double tolerance;
        PolylinePoints expected;
    } cases[] = {
        // Collinear points go at any positive tolerance.
        {{{0, 0}, {3, 0}, {6, 0}}, 0.01, {{0, 0}, {6, 0}}},
        // A middle point exactly the tolerance away stays; a hair less goes.
        {{{0, 0}, {2, 1}, {4, 0}}, 1.0, {{0, 0}, {2, 1}, {4, 0}}},
        {{{0, 0}, {2, 1}, {4, 0}}, 1.01, {{0, 0}, {4, 0}}},
        // One and two points are never touched.
        {{{5, 5}}, 3.0, {{5, 5}}},
        {{{0, 0}, {9, 9}}, 30.0, {{0, 0}, {9, 9}}},
        // The peak splits the line; (4,0) lies 10/sqrt(34) = 1.71 from the
        // segment (3,5)-(6,0) and stays, (5,0) is on (4,0)-(6,0) and goes;
        // on the left (2,0) at 1.71 stays and (1,0) goes.
        {{{0, 0}, {1, 0}, {2, 0}, {3, 5}, {4, 0}, {5, 0}, {6, 0}}, 1.0, {{0, 0}, {2, 0}, {3, 5}, {4, 0}, {6, 0}}},
    };
    for (const auto& c : cases) {
        CPolyline polyline = PolylineThrough(c.points);
        polyline.Simplify(c.tolerance);
        EXPECT_EQ(PolylinePointsOf(polyline), c.expected) << "tolerance " << c.tolerance;
    }
}

TEST(PolylineTest, PointsOutsideTheArrayAndTheRecordedEnds)
{
    CPolyline polyline = PolylineThrough({{1, 2}, {3, 4}, {5, 6}});
    EXPECT_EQ(polyline.GetPoint(-1), CIntPoint(0, 0));
    EXPECT_EQ(polyline.GetPoint(3), CIntPoint(0, 0));
    polyline.SetPoint(0, CIntPoint(9, 9));
    polyline.SetPoint(3, CIntPoint(7, 7));
    EXPECT_EQ(polyline.GetStart(), CIntPoint(1, 2));
    EXPECT_EQ(polyline.GetPoint(0), CIntPoint(9, 9));
    EXPECT_EQ(polyline.GetCount(), 3);
    polyline.SetEnd(CIntPoint(8, 8));
    EXPECT_EQ(polyline.GetEnd(), CIntPoint(8, 8));
    EXPECT_EQ(polyline.GetPoint(2), CIntPoint(8, 8));
    // From (9,9) to (3,4) is sqrt(61), then to (8,8) sqrt(41).
    EXPECT_NEAR(polyline.GetLength(), 7.8102497 + 6.4031242, 1e-6);
    CPolyline empty;
    empty.SetStart(CIntPoint(4, 4));
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.GetLength(), 0.0);
}

TEST(PolylineTest, AShortPieceBetweenTwoLongerOnesIsReplacedByTheirMeetingAtItsMiddle)
{
    std::vector<BYTE> scratch(20 * 10, 0xAA);
    CPolylineList list;
    for (auto [x0, x1] : {std::pair{2, 8}, {8, 11}, {11, 18}}) {
        list.AppendNew();
        list.AddPointToLast(x0, 5);
        list.AddPointToLast(x1, 5);
    }
    list.RemoveShortPieces(4.0, scratch.data(), 20, 10);
    ASSERT_EQ(list.GetCount(), 2);
    // The middle of (8,5)-(11,5) is (19 div 2, 5) = (9, 5).
    EXPECT_EQ(PolylinePointsOf(*list.GetAt(0)), (PolylinePoints{{2, 5}, {9, 5}}));
    EXPECT_EQ(PolylinePointsOf(*list.GetAt(1)), (PolylinePoints{{9, 5}, {18, 5}}));
}

TEST(PolylineTest, AShortPieceThatTouchesOthersAtOneEndOnlySimplyGoes)
{
    std::vector<BYTE> scratch(20 * 10, 0);
    CPolylineList list;
    const std::pair<std::pair<int, int>, std::pair<int, int>> pieces[] = {
        {{2, 5}, {12, 5}},  // long
        {{12, 5}, {13, 7}}, // short spur off its end
        {{4, 1}, {4, 1}},   // a lone dot
    };
    for (auto [a, b] : pieces) {
        list.AppendNew();
        list.AddPointToLast(a.first, a.second);
        list.AddPointToLast(b.first, b.second);
    }
    list.RemoveShortPieces(4.0, scratch.data(), 20, 10);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(PolylinePointsOf(*list.GetAt(0)), (PolylinePoints{{2, 5}, {12, 5}}));
}

TEST(PolylineTest, FreeEndsAreDrawnOutToTheEdgeOfTheRegion)
{
    // A bar from x 2 to 12 on row 5, and a diagonal band.
    const int w = 16, h = 12;
    std::vector<BYTE> region((size_t)(w * h), 0);
    for (int x = 2; x <= 12; x++)
        region[(size_t)(x + 5 * w)] = 1;
    // (7,6) walked away from (5,5): steps s * (2, 1) div 2 give (7,6),
    // (8,6), (9,7), (10,7), (11,8); the region holds the first four.
    for (auto [x, y] : {std::pair{7, 6}, {8, 6}, {9, 7}, {10, 7}})
        region[(size_t)(x + y * w)] = 1;
    EXPECT_EQ(ExtendAlong(CIntPoint(5, 5), CIntPoint(7, 6), region.data(), w, h), CIntPoint(10, 7));
    // Coinciding points and an end outside the region stay.
    EXPECT_EQ(ExtendAlong(CIntPoint(4, 4), CIntPoint(4, 4), region.data(), w, h), CIntPoint(4, 4));
    EXPECT_EQ(ExtendAlong(CIntPoint(0, 0), CIntPoint(1, 1), region.data(), w, h), CIntPoint(1, 1));

    std::vector<BYTE> scratch((size_t)(w * h), 0);
    CPolylineList list;
    list.AppendNew();
    list.AddPointToLast(5, 5);
    list.AddPointToLast(9, 5);
    // A second piece ending at (9,5) makes that end shared, so it stays.
    list.AppendNew();
    list.AddPointToLast(9, 5);
    list.AddPointToLast(9, 1);
    list.ExtendEnds(region.data(), w, h, scratch.data());
    EXPECT_EQ(PolylinePointsOf(*list.GetAt(0)), (PolylinePoints{{2, 5}, {9, 5}}));
    // The recorded start stays where the trace began.
    EXPECT_EQ(list.GetAt(0)->GetStart(), CIntPoint(5, 5));
    // (9,1) is outside the region: its walk ends at once.
    EXPECT_EQ(PolylinePointsOf(*list.GetAt(1)), (PolylinePoints{{9, 5}, {9, 1}}));
}

TEST(PolylineTest, BitGridBitsRunMostSignificantFirstRowAfterRow)
{
    CBitGrid grid;
    ASSERT_TRUE(grid.Allocate(3, 3));
    EXPECT_EQ(grid.GetByteCount(), 2);
    grid.Set(0, 0);
    grid.Set(2, 2);
    EXPECT_EQ(grid.GetBits()[0], 0x80);
    EXPECT_EQ(grid.GetBits()[1], 0x80);
    EXPECT_TRUE(grid.Test(2, 2));
    EXPECT_FALSE(grid.Test(1, 1));
    // Neighbours count, the pixel itself does not.
    EXPECT_TRUE(grid.HasSetNeighbour(1, 1));
    EXPECT_FALSE(grid.HasSetNeighbour(0, 0));
    EXPECT_FALSE(grid.HasSetNeighbour(2, 0));
    grid.Set(1, 0);
    EXPECT_EQ(grid.GetBits()[0], 0xC0);
    EXPECT_TRUE(grid.HasSetNeighbour(0, 0));
    // Allocating again starts clear.
    ASSERT_TRUE(grid.Allocate(3, 3));
    EXPECT_EQ(grid.GetBits()[0], 0);
}

} // namespace
