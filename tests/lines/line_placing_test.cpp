/*
 * Checks where lines land when a list or a second document is turned, scaled and moved into the
 * active document. A test makes a design active, calls a placing function and reads the result
 * back in half cells. The calls take no target argument, so the design made active last receives
 * the lines.
 */
#include "lines/line_placing.h"

#include "line_editing_support.h"
#include "lines/line_list.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLaceDesign = 8192;

// Ends are in cells as (x1, y1, x2, y2). The fixed layer 4 lets a test see that the layer survives
// placement.
CLineList ListOf(const std::vector<std::array<double, 4>>& ends, int colour = 3, int width = 512)
{
    CLineList list;
    for (const auto& e : ends) {
        CLineSegment line;
        line.SetStart(CDoublePoint(e[0], e[1]));
        line.SetEnd(CDoublePoint(e[2], e[3]));
        line.SetColour(colour);
        line.SetWidth(width);
        line.SetLayer(4);
        list.Add(line);
    }
    return list;
}

} // namespace

TEST(LinePlacingTest, OrientedPlacementLandsOnTheCellsTheCellsGoTo)
{
    struct Case {
        int orientation, scale, column, row;
        std::array<double, 4> line;
        Quad expected; // half cells
    };
    // A negative scale divides: a length of 2 cells at -2 becomes one cell, (2, 2)-(4, 2) in half
    // cells, while scale 3 stretches it to six.
    const std::vector<Case> cases = {
        // The top edge of the first cell becomes the left edge of cell (4, 3).
        {1, 1, 4, 3, {0, 0, 1, 0}, {8, 8, 8, 6}},
        {0, -2, 1, 1, {0, 0, 2, 0}, {2, 2, 4, 2}},
        {0, 3, 1, 1, {0, 0, 2, 0}, {2, 2, 14, 2}},
        {2, 1, 5, 5, {0, 0, 1, 1}, {12, 12, 10, 10}},
        {9, 1, 2, 2, {0, 0, 1, 0}, {4, 4, 6, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation * 100 + c.scale);
        ActiveTestDesign design(1, 20, 20);
        CLineList list = ListOf({c.line});
        PlaceOrientedLines(&list, c.orientation, c.scale, c.column, c.row);
        ASSERT_EQ(HalfLines(design.Document()), (std::vector<Quad>{c.expected}));
        CLineSegment placed = LineAt(design.Document(), 0);
        EXPECT_EQ(placed.GetColour(), 3);
        EXPECT_EQ(placed.GetWidth(), 512);
        EXPECT_EQ(placed.GetLayer(), 4);
    }
}

TEST(LinePlacingTest, ChartLinesAndOtherTransforms)
{
    ActiveTestDesign design(1, 20, 20);
    CTavelDoc motif;
    motif.AllocateGrid(4, 4);
    PutLine(motif, 0, 0, 2, 0, 1);
    PutLine(motif, 1, 1, 1, 1, 2);
    EXPECT_EQ(PlaceOrientedChartLines(&motif, 0, 1, 3, 4), 2);
    EXPECT_EQ(HalfLines(design.Document()), (std::vector<Quad>{{6, 8, 10, 8}, {8, 10, 8, 10}}));

    // A quarter turn about (5, 5): (6, 5)-(7, 5) turns to (5, 4)-(5, 3).
    ActiveTestDesign turned(1, 20, 20);
    CLineList list = ListOf({{6, 5, 7, 5}});
    PlaceRotatedLines(&list, 1.57079632675, CDoublePoint(5, 5));
    // Orientation 6 and 2 land on the same rows.
    PlaceTransformedLinesOnGrid(&list, 6, 1, 10, 10);
    // Orientation 6 flips y within the cell, 10 + 1 - 5 = 6, and puts x at 10 + 6 = 16.
    // Orientation 2 flips x as well, 10 + 1 - 6 = 5.
    PlaceTransformedLinesOnGrid(&list, 2, 1, 10, 10);
    // Moved by the origin first, then by the offsets.
    PlaceTransformedLines(&list, 0, 1, -6, -5, 1, 2, nullptr);
    // Placing leaves the list unchanged, so the last call still starts from (6, 5): it moves to
    // (0, 0), then to (1, 2), which is (2, 4) in half cells.
    EXPECT_EQ(HalfLines(turned.Document()), (std::vector<Quad>{{10, 8, 10, 6},
                                                              {32, 12, 34, 12},
                                                              {10, 12, 8, 12},
                                                              {2, 4, 4, 4}}));
}

TEST(LinePlacingTest, PastedLinesGetAutoRepeatCopiesAndReplaceKnots)
{
    ActiveTestDesign design(1, 20, 20);
    CTavelDoc& doc = design.Document();
    PutLine(doc, 2, 2, 2, 2, 7, 100);
    CLineList knot = ListOf({{0, 0, 0, 0}}, 5, 100);
    PlaceOrientedLines(&knot, 0, 1, 2, 2);
    EXPECT_EQ(HalfLines(doc), (std::vector<Quad>{{4, 4, 4, 4}}));
    EXPECT_EQ(LineAt(doc, 0).GetColour(), 5);

    // Symmetry is set after the knot is placed, so the knot stays single. The line (6, 5)-(7, 5)
    // gains its three quarter turns about (5, 5).
    SetSymmetry(doc, 1, 0, 0, 10, 10);
    CLineList line = ListOf({{0, 0, 1, 0}});
    PlaceOrientedLines(&line, 0, 1, 6, 5);
    EXPECT_EQ(HalfLines(doc),
              (std::vector<Quad>{{4, 4, 4, 4}, {12, 10, 14, 10}, {10, 8, 10, 6}, {8, 10, 6, 10}, {10, 12, 10, 14}}));
}

TEST(LinePlacingTest, PreviewDrawsOnlyAndLaceNeedsAGrid)
{
    EXPECT_EQ(PlaceOrientedChartLines(nullptr, 0, 1, 0, 0), 0);
    CLineList list = ListOf({{0, 0, 1, 0}});
    // This test has made no design active yet, so the call must cope without a target.
    PlaceOrientedLines(&list, 0, 1, 1, 1);

    ActiveTestDesign design(1, 20, 20);
    PreviewOrientedLines(&list, 0, 1, 1, 1);
    PreviewTransformedLines(&list, 0, 1, 1, 1);
    EXPECT_EQ(design.Document().GetLineCount(), 0);

    ActiveTestDesign lace(kLaceDesign, 20, 20);
    // A null last argument still places lines in a type 1 design, as tested above, but adds
    // nothing in this type.
    PlaceTransformedLines(&list, 0, 1, 0, 0, 1, 1, nullptr);
    PlaceTransformedLinesOnGrid(&list, 0, 1, 1, 1);
    EXPECT_EQ(lace.Document().GetLineCount(), 0);
}
