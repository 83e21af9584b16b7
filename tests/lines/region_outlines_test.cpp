/*
 * Checks the outlines drawn round a region of one colour, round a stitched or empty region, and
 * along the border two regions share. Each test puts cells into an active design, names a cell to
 * start from, and compares the document's lines in half cells. Both sides of a comparison are
 * sorted and given one direction, so only the set of lines counts. The fixture makes thread colour
 * 7 current, which is the colour lines get when -1 is passed.
 */
#include "lines/region_outlines.h"

#include "line_editing_support.h"
#include "palette/palette_bar_colours.h"
#include "stitches/stitch_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// Cell colours, both different from the current colour 7, so a line that wrongly took its cell's
// colour would show.
constexpr int R = 3;
constexpr int B = 4;

// Each line with its ends in a fixed order, the list sorted: the outline's
// direction and order are the tracer's business.
std::vector<Quad> UndirectedQuads(std::vector<Quad> lines)
{
    // Turns a line round when its end sorts before its start, so a side walked either way compares
    // equal.
    for (Quad& q : lines)
        if (std::tie(q[2], q[3]) < std::tie(q[0], q[1]))
            q = {q[2], q[3], q[0], q[1]};
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The four sides of a whole cell in half cells: the cell (1, 1) gives left and top 2, right and
// bottom 4.
std::vector<Quad> CellSides(int x, int y)
{
    const int l = 2 * x, t = 2 * y, r = l + 2, b = t + 2;
    return {{l, t, r, t}, {r, t, r, b}, {l, b, r, b}, {l, t, l, b}};
}

// Keeps duplicates, so two neighbouring cells joined this way list their shared side twice.
std::vector<Quad> Join(std::vector<Quad> a, const std::vector<Quad>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using Cells = std::vector<std::tuple<int, int, CCell>>;

// Later entries for the same cell would replace earlier ones, as each is simply set in turn.
void Stitch(CTavelDoc& doc, const Cells& cells)
{
    for (const auto& [x, y, cell] : cells)
        doc.SetCellAt(x, y, cell);
}

class RegionOutlineTest : public ::testing::Test {
protected:
    void SetUp() override { SetCurrentThreadColour(7); }
    // The colour, the stitch code and the area selection outlive the design, so they are put back
    // for the next test.
    void TearDown() override
    {
        SetCurrentThreadColour(0);
        SetCurrentStitchCode(0);
        GetActiveAreaSelection().Clear();
    }
};

} // namespace

TEST_F(RegionOutlineTest, RegionOfTheClickedColour)
{
    // Eight cells round an empty (2, 2). The border of the hole is that cell's four sides, from 4
    // to 6.
    Cells ring;
    for (int x = 1; x <= 3; x++)
        for (int y = 1; y <= 3; y++)
            if (x != 2 || y != 2)
                ring.push_back({x, y, CCell(R)});
    std::vector<Quad> ringLines = CellSides(2, 2);
    // The outer border is a square from 2 to 8, three one-cell lines a side. For i = 1 they run
    // from 4 to 6. With the hole that makes 16 lines.
    for (int i = 0; i < 3; i++)
        ringLines = Join(ringLines, {{2 + 2 * i, 2, 4 + 2 * i, 2},
                                     {2 + 2 * i, 8, 4 + 2 * i, 8},
                                     {2, 2 + 2 * i, 2, 4 + 2 * i},
                                     {8, 2 + 2 * i, 8, 4 + 2 * i}});
    // The same shape moved to fill a 3 by 3 design, so its outer border lies on the design's edge
    // and only the sides of the hole (1, 1) are expected.
    Cells full;
    for (int x = 0; x < 3; x++)
        for (int y = 0; y < 3; y++)
            if (x != 1 || y != 1)
                full.push_back({x, y, CCell(R)});

    struct Case {
        const char* what;
        int width, height;
        Cells cells;
        // The cell the outline starts from. It may be empty, in which case the empty region is
        // outlined.
        int x, y;
        std::vector<Quad> expected;
    };
    // A cell's quarters are given as top left, top right, bottom left, bottom right. One quarter
    // is cut off by half a diagonal, (0, 0) to the centre (1, 1); filling the opposite quarter as
    // well gives the whole diagonal to (2, 2).
    const Case cases[] = {
        {"a single cross stitch", 3, 3, {{1, 1, CCell(R)}}, 1, 1, CellSides(1, 1)},
        // The walk passes round the cell through the margin.
        {"a cell on the design's corner", 2, 2, {{0, 0, CCell(R)}}, 0, 0, CellSides(0, 0)},
        {"a neighbour of another colour is left out", 3, 2, {{0, 0, CCell(R)}, {1, 0, CCell(B)}}, 0, 0,
         CellSides(0, 0)},
        {"cells of the colour touching only at a corner are not joined", 3, 3,
         {{0, 0, CCell(R)}, {1, 1, CCell(R)}}, 1, 1, CellSides(1, 1)},
        {"a quarter: the half diagonal", 2, 2, {{0, 0, CCell(R, 0, 0, 0)}}, 0, 0, {{0, 0, 1, 1}}},
        {"a half stitch: one line along the diagonal", 2, 2, {{0, 0, CCell(R, 0, 0, R)}}, 0, 0, {{0, 0, 2, 2}}},
        {"a ring: the outer border and the hole's", 5, 5, ring, 1, 1, ringLines},
        {"a region filling the design's edge: only its hole", 3, 3, full, 0, 0, CellSides(1, 1)},
        {"the empty region outside a cell", 3, 3, {{1, 1, CCell(R)}}, 0, 0, CellSides(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh design for each case, sized to the case, because some results depend on where
        // the design's edge lies.
        ActiveTestDesign design(1, c.width, c.height);
        CTavelDoc& doc = design.Document();
        Stitch(doc, c.cells);
        OutlineRegionAt(c.x, c.y, -1);
        EXPECT_EQ(UndirectedQuads(HalfLines(doc)), UndirectedQuads(c.expected));
        for (int i = 0; i < doc.GetLineCount(); i++)
            EXPECT_EQ(LineAt(doc, i).GetColour(), 7);
        EXPECT_EQ(doc.IsChanged(), !c.expected.empty());
    }
}

TEST_F(RegionOutlineTest, ColourAndWidthOfTheLines)
{
    ActiveTestDesign design(1, 3, 3);
    CTavelDoc& doc = design.Document();
    doc.SetCellAt(1, 1, CCell(R));
    SetCurrentStitchCode(0xFFFB); // a double-line stitch: thick lines
    // A colour given here wins over the current colour 7.
    OutlineRegionAt(1, 1, 12);
    ASSERT_EQ(doc.GetLineCount(), 4);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(LineAt(doc, i).GetColour(), 12);
        EXPECT_TRUE(LineAt(doc, i).IsThick());
    }
}

TEST_F(RegionOutlineTest, OutliningAgainReplacesTheLinesAlreadyThere)
{
    ActiveTestDesign design(1, 4, 3);
    CTavelDoc& doc = design.Document();
    doc.SetCellAt(1, 1, CCell(R));
    doc.SetCellAt(2, 1, CCell(B));
    // Three outlines of four sides each. The second covers the first exactly, and the third shares
    // the side from (4, 2) to (4, 4) with it.
    OutlineRegionAt(1, 1, -1);
    OutlineRegionAt(1, 1, 9);
    // The shared side, walked the other way round from the blue cell.
    OutlineRegionAt(2, 1, -1);
    const std::vector<Quad> expected = Join(CellSides(1, 1), CellSides(2, 1));
    // Sorting brings the two copies of the shared side together, which std::unique needs. Eight
    // sides become seven, and a side stored twice in the document would make the comparison fail.
    std::vector<Quad> unique = UndirectedQuads(expected);
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    EXPECT_EQ(UndirectedQuads(HalfLines(doc)), unique);
}

TEST_F(RegionOutlineTest, StitchedRegionTakesEveryColourOrTheEmptyRegion)
{
    ActiveTestDesign design(1, 4, 3);
    CTavelDoc& doc = design.Document();
    doc.SetCellAt(1, 1, CCell(R));
    doc.SetCellAt(2, 1, CCell(B));
    // The two colours count as one region, so the side between them at x = 4 is missing and six
    // sides remain.
    OutlineStitchedRegionAt(2, 1);
    EXPECT_EQ(UndirectedQuads(HalfLines(doc)),
              UndirectedQuads({{2, 2, 4, 2}, {4, 2, 6, 2}, {2, 4, 4, 4}, {4, 4, 6, 4}, {2, 2, 2, 4}, {6, 2, 6, 4}}));

    // Top-left quarter empty: the empty region around the cell, whose
    // border with the quarter stitch beside it is the half diagonal.
    ActiveTestDesign other(1, 4, 4);
    // This design is now the active one, though the first is still alive. When it goes, no
    // document is active; the first is not made active again.
    CTavelDoc& doc2 = other.Document();
    doc2.SetCellAt(2, 2, CCell(R));
    // Only the top right quarter of the cell from 2 to 4 is filled, so its border with the empty
    // part runs from the centre (3, 3) to the corner (4, 2).
    doc2.SetCellAt(1, 1, CCell(0, B, 0, 0));
    OutlineStitchedRegionAt(1, 1);
    EXPECT_EQ(UndirectedQuads(HalfLines(doc2)), UndirectedQuads(Join(CellSides(2, 2), {{3, 3, 4, 2}})));
}

TEST_F(RegionOutlineTest, CommonBorderOfTwoRegions)
{
    struct Case {
        const char* what;
        // The first two entries are also the cells passed to the call, so their order matters;
        // further entries only enlarge a region.
        Cells cells;
        std::vector<Quad> expected;
    };
    const Case cases[] = {
        {"side by side: the shared side", {{1, 1, CCell(R)}, {2, 1, CCell(B)}}, {{4, 2, 4, 4}}},
        {"an L of one colour round another: two sides",
         {{1, 1, CCell(R)}, {2, 1, CCell(B)}, {1, 2, CCell(B)}, {2, 2, CCell(B)}},
         {{4, 2, 4, 4}, {2, 4, 4, 4}}},
        {"apart: nothing", {{0, 0, CCell(R)}, {2, 1, CCell(B)}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActiveTestDesign design(1, 4, 4);
        CTavelDoc& doc = design.Document();
        Stitch(doc, c.cells);
        const auto& [x1, y1, cell1] = c.cells[0];
        const auto& [x2, y2, cell2] = c.cells[1];
        OutlineCommonBorder(x1, y1, x2, y2);
        EXPECT_EQ(UndirectedQuads(HalfLines(doc)), UndirectedQuads(c.expected));
    }
}

TEST_F(RegionOutlineTest, AutoRepeatCopiesFollow)
{
    ActiveTestDesign design(1, 4, 4);
    CTavelDoc& doc = design.Document();
    // Set before the symmetry is turned on, so the stitch itself is placed only here.
    doc.SetCellAt(0, 0, CCell(R));
    // Mirrored across the vertical centre line of the design.
    SetSymmetry(doc, 0, 1, 0, 4, 4);
    // In a design 8 half cells wide a mirrored x becomes 8 - x, so the sides from 0 to 2 are
    // repeated from 6 to 8. The copy is made of the lines, whatever the cell at (3, 0) holds.
    OutlineRegionAt(0, 0, -1);
    EXPECT_EQ(UndirectedQuads(HalfLines(doc)), UndirectedQuads(Join(CellSides(0, 0), CellSides(3, 0))));
}

TEST_F(RegionOutlineTest, NothingWithoutADesignOrOutsideIt)
{
    // No design is active for these three calls; they have to return without one.
    OutlineRegionAt(0, 0, -1);
    OutlineStitchedRegionAt(0, 0);
    OutlineCommonBorder(0, 0, 1, 1);
    ActiveTestDesign design(1, 2, 2);
    // Now there is a design of 2 by 2 cells, and the positions lie outside it. Nothing may be
    // added.
    OutlineRegionAt(-1, 5, -1);
    OutlineCommonBorder(-1, -1, 9, 9);
    EXPECT_EQ(design.Document().GetLineCount(), 0);
}
