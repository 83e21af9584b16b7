/*
 * Checks two operations that work from the stitched cells of a design: SmoothEdges, which fills
 * empty cells lying in corners and gaps between full stitches, and TraceOutlines, which draws
 * lines around the stitched areas. Smoothing is checked by comparing single cells after a run over
 * a chosen range. Outlines are compared as sorted lists of half-cell segments without direction,
 * so a test does not depend on the order or direction in which the lines are traced. Traced lines
 * take the current thread colour and stitch code, which the outline fixture sets up and resets.
 */
#include "chart/chart_test_helpers.h"
#include "chart/design.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "palette/palette_bar_colours.h"
#include "stitches/stitch_codes.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Palette indices. They must differ from each other and from 0, which stands for an empty quarter.
constexpr int R = 2;  // red
constexpr int B = 3;  // blue
constexpr int G = 4;  // green

// A line as undirected half-cell end points, smaller end first.
using HalfLine = std::tuple<int, int, int, int>;

// Points are ordered by x and then by y, so a line from (2, 0) to (0, 2) is returned as 0, 2, 2,
// 0.
HalfLine Undirected(int x1, int y1, int x2, int y2)
{
    if (std::tie(x2, y2) < std::tie(x1, y1))
        return {x2, y2, x1, y1};
    return {x1, y1, x2, y2};
}

// Reads the lines back in half cells, where grid corners are even and cell centres odd: cell (1,
// 1) runs from 2 to 4 with its centre at (3, 3).
std::vector<HalfLine> Lines(CDesign& design)
{
    std::vector<HalfLine> lines;
    CLineSegment line;
    for (int i = 0; i < design.GetLineCount(); i++) {
        design.GetLine(&line, i);
        lines.push_back(Undirected(line.GetStartHalf().x, line.GetStartHalf().y, line.GetEndHalf().x,
                                   line.GetEndHalf().y));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Brings a hand-written list into the form Lines returns; without it, equal outlines written in
// another order would not compare equal.
std::vector<HalfLine> Sorted(std::vector<HalfLine> lines)
{
    for (HalfLine& l : lines)
        l = Undirected(std::get<0>(l), std::get<1>(l), std::get<2>(l), std::get<3>(l));
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The four one-cell sides of cell (x, y), in half cells.
std::vector<HalfLine> CellSides(int x, int y)
{
    // For cell (2, 1) this gives left 4, top 2, right 6 and bottom 4.
    const int l = 2 * x, t = 2 * y, r = l + 2, b = t + 2;
    return {{l, t, r, t}, {r, t, r, b}, {l, b, r, b}, {l, t, l, b}};
}

// Colour 7 is none of the stitch colours, so a traced line cannot have taken it from a cell.
// Colour and stitch code are shared by the whole program; without the reset, the thick stitch set
// by one test would reach the next.
class DesignOutlineTest : public ::testing::Test {
protected:
    void SetUp() override { SetCurrentThreadColour(7); }
    void TearDown() override
    {
        SetCurrentThreadColour(0);
        SetCurrentStitchCode(0);
    }
};

} // namespace

TEST(DesignEdgeSmoothingTest, CentreCellByItsNeighbours)
{
    // Four values are the quarters top left, top right, bottom left and bottom right; a single
    // value fills all four.
    struct Case {
        const char* what;
        CCell up, down, left, right, centre;
        CCell expected;
    };
    // A gap between two neighbours of one colour is closed with a full stitch before corners are
    // considered, so blue on both sides gives full blue even under a red cell. A corner leaves
    // empty the quarter turned away from both neighbours: above and left gives (R, R, R, 0). If
    // its two neighbours differ in colour, the one above or below decides.
    const Case cases[] = {
        {"inside corner above and left", CCell(R), CCell(), CCell(R), CCell(), CCell(), CCell(R, R, R, 0)},
        {"inside corner above and right", CCell(R), CCell(), CCell(), CCell(R), CCell(), CCell(R, R, 0, R)},
        {"inside corner below and left", CCell(), CCell(R), CCell(R), CCell(), CCell(), CCell(R, 0, R, R)},
        {"inside corner below and right", CCell(), CCell(R), CCell(), CCell(R), CCell(), CCell(0, R, R, R)},
        {"gap between left and right", CCell(R), CCell(), CCell(B), CCell(B), CCell(), CCell(B)},
        {"gap closed both ways: above and below win", CCell(B), CCell(B), CCell(R), CCell(R), CCell(), CCell(B)},
        {"two colours: the one above", CCell(R), CCell(), CCell(B), CCell(), CCell(), CCell(R, R, R, 0)},
        {"two colours: the one below", CCell(), CCell(R), CCell(), CCell(B), CCell(), CCell(0, R, R, R)},
        // Worked by hand: a side that matches a neighbour's colour comes
        // before a side that is merely full, below as well as above.
        {"matching side above beats the one below", CCell(R), CCell(B), CCell(R), CCell(B), CCell(), CCell(R, R, R, 0)},
        {"a side matching below beats a full one above", CCell(R), CCell(B), CCell(B), CCell(), CCell(), CCell(B, 0, B, B)},
        {"a stitched cell is kept", CCell(R), CCell(), CCell(R), CCell(), CCell(0, 0, 0, G), CCell(0, 0, 0, G)},
        {"a half stitch above is not full", CCell(R, 0, 0, R), CCell(), CCell(R), CCell(), CCell(), CCell()},
        {"one full neighbour alone", CCell(R), CCell(), CCell(), CCell(), CCell(), CCell()},
    };
    for (const Case& c : cases) {
        auto design = AllocatedDesign(3, 3);
        design->SetCellAt(1, 0, c.up);
        design->SetCellAt(1, 2, c.down);
        design->SetCellAt(0, 1, c.left);
        design->SetCellAt(2, 1, c.right);
        design->SetCellAt(1, 1, c.centre);
        // The bounds are inclusive, so this range is the centre alone and the neighbours remain as
        // set.
        design->SmoothEdges(1, 1, 1, 1, FALSE);
        EXPECT_EQ(*design->GetCellAt(1, 1), c.expected) << c.what;
    }
}

TEST(DesignEdgeSmoothingTest, CellsOutsideTheGridReadAsEmpty)
{
    // The corner cell sees empty cells above and to the left.
    auto design = AllocatedDesign(2, 2);
    design->SetCellAt(1, 0, CCell(R));
    design->SetCellAt(0, 1, CCell(R));
    design->SmoothEdges(0, 0, 1, 1, FALSE);
    // The full neighbours are to the right and below, so the top left quarter, facing out of the
    // grid, stays empty.
    EXPECT_EQ(*design->GetCellAt(0, 0), CCell(0, R, R, R));
    // (1, 1) has full red above and to the left: a three-quarter stitch.
    EXPECT_EQ(*design->GetCellAt(1, 1), CCell(R, R, R, 0));
}

TEST(DesignEdgeSmoothingTest, AFilledCellCountsForTheCellsAfterIt)
{
    // Column 1 is scanned top down: (1, 1) closes the blue gap first, and
    // the full blue cell it becomes makes an inside corner for (1, 2).
    auto design = AllocatedDesign(3, 4);
    design->SetCellAt(1, 0, CCell(G));
    design->SetCellAt(0, 1, CCell(B));
    design->SetCellAt(2, 1, CCell(B));
    design->SetCellAt(0, 2, CCell(B));
    design->SmoothEdges(1, 1, 1, 2, FALSE);
    EXPECT_EQ(*design->GetCellAt(1, 1), CCell(B));
    // Before (1, 1) was filled, this cell had one full neighbour, the blue on its left, and would
    // have stayed empty.
    EXPECT_EQ(*design->GetCellAt(1, 2), CCell(B, B, B, 0));
}

TEST(DesignEdgeSmoothingTest, ThroughTheDocumentWritesTheActiveDesign)
{
    auto document = std::make_unique<CTavelDoc>();
    document->AllocateGrid(3, 3);
    document->SetCellAt(1, 0, CCell(R));
    document->SetCellAt(0, 1, CCell(R));
    SetActiveDocument(document.get());
    // The range covers the whole grid, and the two red cells make an inside corner at (1, 1) and
    // another at (0, 0).
    document->SmoothEdges(0, 0, 2, 2, TRUE);
    // The document is destroyed when the test ends, so it must not stay active.
    SetActiveDocument(nullptr);
    EXPECT_EQ(*document->GetCellAt(1, 1), CCell(R, R, R, 0));
    EXPECT_EQ(*document->GetCellAt(0, 0), CCell(0, R, R, R));
}

TEST_F(DesignOutlineTest, TracedOutlinesOfSmallShapes)
{
    struct Case {
        const char* what;
        int width, height;
        std::vector<std::tuple<int, int, CCell>> cells;
        std::vector<HalfLine> expected;
    };
    // The block of cells 1 to 3 spans half cells 2 to 8. Each pass adds one segment per side, 12
    // in all, and the hole at (2, 2) adds its own four.
    std::vector<HalfLine> ring;
    for (int i = 0; i < 3; i++) {
        ring.push_back({2 + 2 * i, 2, 4 + 2 * i, 2});
        ring.push_back({2 + 2 * i, 8, 4 + 2 * i, 8});
        ring.push_back({2, 2 + 2 * i, 2, 4 + 2 * i});
        ring.push_back({8, 2 + 2 * i, 8, 4 + 2 * i});
    }
    for (const HalfLine& side : CellSides(2, 2))
        ring.push_back(side);
    std::vector<std::tuple<int, int, CCell>> ringCells;
    for (int x = 1; x <= 3; x++)
        for (int y = 1; y <= 3; y++)
            if (x != 2 || y != 2)
                ringCells.push_back({x, y, CCell(R)});
    std::vector<HalfLine> twoApart = CellSides(0, 0);
    for (const HalfLine& side : CellSides(2, 1))
        twoApart.push_back(side);

    // A quarter is drawn from the cell's corner to its centre, (0, 0) to (1, 1), and two opposite
    // quarters join into one diagonal even in different colours. The three-quarter stitch lacks
    // its bottom right quarter, so a diagonal from (0, 2) to (2, 0) replaces the right and bottom
    // sides. In the last case the cell centres are (3, 1) and (3, 3), and the point between them
    // goes out to (4, 2).
    const Case cases[] = {
        {"a single cross stitch", 3, 3, {{1, 1, CCell(R)}}, CellSides(1, 1)},
        {"a cell at the design's corner", 2, 2, {{0, 0, CCell(R)}}, CellSides(0, 0)},
        {"a quarter stitch: the half diagonal", 2, 2, {{0, 0, CCell(R, 0, 0, 0)}}, {{0, 0, 1, 1}}},
        {"a half stitch: both quarters, one diagonal", 2, 2, {{0, 0, CCell(R, 0, 0, B)}}, {{0, 0, 2, 2}}},
        {"a three-quarter stitch", 2, 2, {{0, 0, CCell(R, R, R, 0)}}, {{0, 0, 2, 0}, {0, 0, 0, 2}, {0, 2, 2, 0}}},
        {"a ring: outer border and hole", 5, 5, ringCells, ring},
        {"two separate pieces", 4, 3, {{0, 0, CCell(R)}, {2, 1, CCell(B)}}, twoApart},
        // Two quarters standing out between two cell centres become a
        // point one half cell further out.
        {"a tab between cell centres",
         3,
         3,
         {{0, 0, CCell(R)}, {0, 1, CCell(R)}, {1, 0, CCell(0, 0, R, 0)}, {1, 1, CCell(R, 0, 0, 0)}},
         {{0, 0, 2, 0}, {0, 0, 0, 2}, {0, 2, 0, 4}, {0, 4, 2, 4}, {2, 0, 4, 2}, {2, 4, 4, 2}}},
    };
    for (const Case& c : cases) {
        auto design = AllocatedDesign(c.width, c.height);
        for (const auto& [x, y, cell] : c.cells)
            design->SetCellAt(x, y, cell);
        design->TraceOutlines();
        EXPECT_EQ(Lines(*design), Sorted(c.expected)) << c.what;
        // The cells are left as they were.
        for (const auto& [x, y, cell] : c.cells)
            EXPECT_EQ(*design->GetCellAt(x, y), cell) << c.what;
    }
}

TEST_F(DesignOutlineTest, OutlinesTakeTheCurrentColourAndWidth)
{
    auto design = AllocatedDesign(2, 2);
    design->SetCellAt(0, 0, CCell(R));
    SetCurrentStitchCode(0xFFFB);  // a double-line stitch: thick lines
    design->TraceOutlines();
    // One full stitch gives one line per side; the loop below relies on there being four.
    ASSERT_EQ(design->GetLineCount(), 4);
    CLineSegment line;
    for (int i = 0; i < 4; i++) {
        design->GetLine(&line, i);
        EXPECT_EQ(line.GetColour(), 7);
        EXPECT_TRUE(line.IsThick());
    }
}

TEST_F(DesignOutlineTest, AFullDesignHasNoOutsideBorderToTrace)
{
    // Stitching that fills the outermost rows and columns leaves the empty
    // area outside wholly in the margin: only the hole is outlined.
    auto design = AllocatedDesign(3, 3);
    for (int x = 0; x < 3; x++)
        for (int y = 0; y < 3; y++)
            if (x != 1 || y != 1)
                design->SetCellAt(x, y, CCell(R));
    design->TraceOutlines();
    // None of the 12 border segments is expected. In the ring case above, a margin of empty cells
    // inside the grid brings them out as well.
    EXPECT_EQ(Lines(*design), Sorted(CellSides(1, 1)));
}
