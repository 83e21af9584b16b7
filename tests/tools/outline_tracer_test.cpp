#include "tools/outline_tracer.h"

#include "tools/area_selection.h"
#include "tools/colour_region.h"
#include "../lines/lines_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int R = 3;
constexpr int B = 4;

using ColouredCells = std::vector<std::tuple<int, int, CCell>>;
using HalfCells = std::set<std::pair<int, int>>;

HalfCells Collected(int x, int y, int colour)
{
    HalfCells out;
    CollectColourRegion(x, y, colour, [&](int hx, int hy) { EXPECT_TRUE(out.insert({hx, hy}).second); });
    return out;
}

HalfCells WholeCells(std::initializer_list<std::pair<int, int>> cells)
{
    HalfCells out;
    for (auto [x, y] : cells)
        for (int i = 0; i < 4; i++)
            out.insert({2 * x + i % 2, 2 * y + i / 2});
    return out;
}

// The chains of a tracer's edges: runs where each edge starts at the end
// of the one before.
int ChainCount(const COutlineTracer& tracer)
{
    int chains = 0;
    for (int i = 0; i < tracer.GetEdgeCount(); i++) {
        const COutlineTracer::Edge& e = tracer.GetEdge(i);
        if (i == 0 || tracer.GetEdge(i - 1).x2 != e.x1 || tracer.GetEdge(i - 1).y2 != e.y1)
            chains++;
    }
    return chains;
}

} // namespace

TEST(ColourRegionTest, QuartersJoinedAlongTheirSides)
{
    struct Case {
        const char* what;
        ColouredCells cells;
        int x, y, colour;
        HalfCells expected;
    };
    const Case cases[] = {
        {"a block of one colour", {{0, 0, CCell(R)}, {1, 0, CCell(R)}, {1, 1, CCell(B)}}, 0, 0, R,
         WholeCells({{0, 0}, {1, 0}})},
        {"cells touching only at a corner stay apart", {{0, 0, CCell(R)}, {1, 1, CCell(R)}}, 0, 0, R,
         WholeCells({{0, 0}})},
        // Entered through its top-left quarter, the half stitch's cell
        // gives both of its quarters, and the walk goes on from each.
        {"a half stitch's cell takes every matching quarter",
         {{0, 0, CCell(R)}, {1, 0, CCell(R, 0, 0, R)}, {1, 1, CCell(R)}}, 0, 0, R,
         [] {
             HalfCells h = WholeCells({{0, 0}, {1, 1}});
             h.insert({{2, 0}, {3, 1}});
             return h;
         }()},
        {"any colour joins the colours", {{0, 0, CCell(R)}, {1, 0, CCell(B)}, {2, 2, CCell(B)}}, 0, 0, -1,
         WholeCells({{0, 0}, {1, 0}})},
        {"the empty region", {{1, 0, CCell(R)}, {0, 1, CCell(R)}}, 0, 0, 0, WholeCells({{0, 0}})},
        {"a seed that fails the test: nothing", {{0, 0, CCell(R)}}, 0, 0, B, {}},
        {"a seed outside the design: nothing", {{0, 0, CCell(R)}}, -1, 0, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActiveTestDesign design(1, 3, 3);
        for (const auto& [x, y, cell] : c.cells)
            design.Document().SetCellAt(x, y, cell);
        EXPECT_EQ(Collected(c.x, c.y, c.colour), c.expected);
    }
}

TEST(ColourRegionTest, TheAreaSelectionBoundsTheRegion)
{
    ActiveTestDesign design(1, 4, 1);
    for (int x = 0; x < 4; x++)
        design.Document().SetCellAt(x, 0, CCell(R));
    GetActiveAreaSelection().SetRectangle(0, 0, 1, 0, FALSE);
    EXPECT_EQ(Collected(0, 0, R), WholeCells({{0, 0}, {1, 0}}));
    GetActiveAreaSelection().Clear();
}

TEST(OutlineTracerTest, EachEmptyAreaStartsOneLoop)
{
    // A ring with a hole: the outside and the hole, one walk each.
    ActiveTestDesign design(1, 5, 5);
    for (int x = 1; x <= 3; x++)
        for (int y = 1; y <= 3; y++)
            if (x != 2 || y != 2)
                design.Document().SetCellAt(x, y, CCell(R));
    COutlineTracer tracer;
    tracer.TraceRegionAt(1, 1);
    EXPECT_EQ(ChainCount(tracer), 2);
    EXPECT_EQ(tracer.GetEdgeCount(), 4 * 6 + 4 * 2); // half-cell units

}

TEST(OutlineTracerTest, ARegionFillingTheDesignWalksOnlyItsHole)
{
    // Every cell of a 3 x 3 design but the centre: the empty area outside
    // lies wholly in the margin, so the one walk is round the hole, cell
    // (1, 1): 4 sides of 2 half-cell units.
    ActiveTestDesign design(1, 3, 3);
    for (int x = 0; x < 3; x++)
        for (int y = 0; y < 3; y++)
            if (x != 1 || y != 1)
                design.Document().SetCellAt(x, y, CCell(R));
    COutlineTracer tracer;
    tracer.TraceRegionAt(0, 0);
    EXPECT_EQ(ChainCount(tracer), 1);
    EXPECT_EQ(tracer.GetEdgeCount(), 8);
}

TEST(OutlineTracerTest, PiecesOfOneSizeAreEachWalkedWhole)
{
    // Two single cells apart, each traced in an area of the same size: two
    // walks of 4 sides of 2 half-cell units each.
    ActiveTestDesign design(1, 8, 5);
    design.Document().SetCellAt(1, 1, CCell(R));
    design.Document().SetCellAt(5, 3, CCell(B));
    COutlineTracer tracer;
    tracer.TraceAllPieces(&design.Document());
    EXPECT_EQ(ChainCount(tracer), 2);
    EXPECT_EQ(tracer.GetEdgeCount(), 16);
}

TEST(OutlineTracerTest, OneCellIsWalkedRoundFromItsTopLeftCorner)
{
    // Cell (1, 1) of a 3 x 3 design is half cells 2 and 3 each way, 4 and
    // 5 with the margin of 2: its border runs between points 4 and 6. Worked
    // by hand from the walk's rules: the first empty half cell with the
    // region beside it, in column order, is (3, 4), so the walk starts down
    // the left side and goes round with the region on its left as seen on
    // screen, one half-cell unit at a time.
    ActiveTestDesign design(1, 3, 3);
    design.Document().SetCellAt(1, 1, CCell(R));
    COutlineTracer tracer;
    tracer.TraceRegionAt(1, 1);
    std::vector<std::array<int, 4>> edges;
    for (int i = 0; i < tracer.GetEdgeCount(); i++) {
        const COutlineTracer::Edge& e = tracer.GetEdge(i);
        edges.push_back({e.x1, e.y1, e.x2, e.y2});
    }
    EXPECT_EQ(edges, (std::vector<std::array<int, 4>>{{4, 4, 4, 5},
                                                      {4, 5, 4, 6},
                                                      {4, 6, 5, 6},
                                                      {5, 6, 6, 6},
                                                      {6, 6, 6, 5},
                                                      {6, 5, 6, 4},
                                                      {6, 4, 5, 4},
                                                      {5, 4, 4, 4}}));
}

TEST(OutlineTracerTest, KeepCommonEdgesEitherWayRound)
{
    ActiveTestDesign design(1, 3, 2);
    design.Document().SetCellAt(0, 0, CCell(R));
    design.Document().SetCellAt(1, 0, CCell(B));
    COutlineTracer red, blue;
    red.TraceRegionAt(0, 0);
    blue.TraceRegionAt(1, 0);
    red.KeepCommonEdges(blue);
    // The shared side, two half-cell edges in the margin's coordinates;
    // the blue trace runs it the other way round.
    std::set<std::array<int, 4>> kept;
    for (int i = 0; i < red.GetEdgeCount(); i++) {
        const COutlineTracer::Edge& e = red.GetEdge(i);
        kept.insert({e.x1, std::min(e.y1, e.y2), e.x2, std::max(e.y1, e.y2)});
    }
    EXPECT_EQ(kept, (std::set<std::array<int, 4>>{{4, 2, 4, 3}, {4, 3, 4, 4}}));
    EXPECT_EQ(red.GetEdgeCount(), 2);
}

TEST(ColourRegionTest, PartStitchRecordsShowTheirColours)
{
    // The middle cell's right half lives only in its part-stitch record;
    // the region reaches through it to the cell beyond.
    ActiveTestDesign design(1, 3, 1);
    CTavelDoc& doc = design.Document();
    doc.SetCellAt(1, 0, CCell(R, 0, R, 0));
    doc.SetCellAt(2, 0, CCell(R));
    CStitchCell record;
    record.SetPart(CStitchCell::PART_RIGHT, CCell(R));
    doc.SetStitchCellAt(1, 0, record);
    EXPECT_EQ(Collected(1, 0, R), WholeCells({{1, 0}, {2, 0}}));
    EXPECT_EQ(GetFillCell(1, 0), CCell(R));
    EXPECT_EQ(GetFillCell(3, 0), CCell());
}
