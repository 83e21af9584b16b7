/*
 * Checks what scaling, pasting, cropping, section counting and recolouring do to a chart's cells
 * and to the stitch records stored beside them. Results are compared with values worked by hand,
 * and section counts also with a plain flood fill over random charts. A cell is four quarters in
 * the order top left, top right, bottom left, bottom right, with 0 for an empty one, and CCell
 * with a single colour fills all four.
 */
#include "chart/chart_test_helpers.h"
#include "chart/chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Cells of a chart as text rows, one "TL TR BL BR" group per cell.
std::vector<CCell> Cells(CChart& chart)
{
    // Goes row by row from the top, the same order as the index that SetCell takes in
    // ScalingTable. The cells are copied, so the list stays valid after the chart is scaled.
    std::vector<CCell> cells;
    for (int y = 0; y < chart.GetHeight(); y++)
        for (int x = 0; x < chart.GetWidth(); x++)
            cells.push_back(*chart.GetCellAt(x, y));
    return cells;
}

std::string Describe(const CCell& c)
{
    return std::to_string(c.GetTopLeft()) + "," + std::to_string(c.GetTopRight()) + "," +
           std::to_string(c.GetBottomLeft()) + "," + std::to_string(c.GetBottomRight());
}

} // namespace

TEST(ChartResampleTest, ScalingToTheSameSizeKeepsTheCells)
{
    CChart chart;
    chart.AllocateGrid(4, 3);
    chart.SetCellAt(0, 0, CCell(1));
    chart.SetCellAt(1, 0, CCell(2, 2, 2, 0));
    chart.SetCellAt(2, 1, CCell(3, 0, 0, 4));
    chart.SetCellAt(3, 2, CCell(5, 6, 7, 8));
    std::vector<CCell> before = Cells(chart);
    chart.Scale(4, 3, FALSE);
    EXPECT_EQ(Cells(chart), before);
}

TEST(ChartResampleTest, DoublingAThreeQuarterCellSplitsAlongItsDiagonal)
{
    // TR = BL: F = 8 (3 - hx - hy) over the half cells 0..3.
    CChart chart;
    // A new chart already has cell (0, 0), so no grid is allocated. Half cells with F of at least
    // 0 keep the colour: in new cell (1, 0) hx + hy is 2, 3, 3 and 4, so F is 8, 0, 0 and -8 and
    // only the bottom-right quarter is empty.
    chart.SetCellAt(0, 0, CCell(5, 5, 5, 0));
    chart.Scale(2, 2, FALSE);
    ASSERT_EQ(chart.GetWidth(), 2);
    EXPECT_EQ(Describe(*chart.GetCellAt(0, 0)), "5,5,5,5");
    EXPECT_EQ(Describe(*chart.GetCellAt(1, 0)), "5,5,5,0");
    EXPECT_EQ(Describe(*chart.GetCellAt(0, 1)), "5,5,5,0");
    EXPECT_EQ(Describe(*chart.GetCellAt(1, 1)), "0,0,0,0");

    // TL = BR, TR empty: the diagonal runs from top left to bottom right,
    // F = 8 (hx - hy).
    CChart other;
    other.SetCellAt(0, 0, CCell(6, 0, 6, 6));
    other.Scale(2, 2, FALSE);
    // Here a half cell is empty where F is above 0. New cell (0, 0) has F = 0, 8, -8 and 0, so
    // only its top-right quarter is empty; half cells on the diagonal itself keep the colour.
    EXPECT_EQ(Describe(*other.GetCellAt(0, 0)), "6,0,6,6");
    EXPECT_EQ(Describe(*other.GetCellAt(1, 0)), "0,0,0,0");
    EXPECT_EQ(Describe(*other.GetCellAt(0, 1)), "6,6,6,6");
    EXPECT_EQ(Describe(*other.GetCellAt(1, 1)), "6,0,6,6");
}

TEST(ChartResampleTest, ScalingTable)
{
    struct Case {
        const char* name;
        int width, height;
        std::vector<CCell> cells;
        int newWidth, newHeight;
        BOOL exact;
        std::vector<CCell> expected;
    };
    // In the halving case the new cell takes the top-left source cell whole instead of mixing four
    // colours into quarters. The checkered cell has no empty corner to cut off, so it is divided
    // by quarters: doubled in width only, the left new cell gets 1 over 2 and the right one 2 over
    // 1.
    const Case cases[] = {
        {"full cell doubled", 1, 1, {CCell(3)}, 2, 2, FALSE, {CCell(3), CCell(3), CCell(3), CCell(3)}},
        {"four colours halved", 2, 2, {CCell(1), CCell(2), CCell(3), CCell(4)}, 1, 1, FALSE, {CCell(1)}},
        {"exact doubling cuts into quarters", 1, 1, {CCell(1, 2, 3, 4)}, 2, 2, TRUE,
         {CCell(1), CCell(2), CCell(3), CCell(4)}},
        {"checkered cell doubled by quarters", 1, 1, {CCell(1, 2, 2, 1)}, 2, 1, FALSE,
         {CCell(1, 1, 2, 2), CCell(2, 2, 1, 1)}},
    };
    for (const Case& c : cases) {
        CChart chart;
        chart.AllocateGrid(c.width, c.height);
        for (size_t i = 0; i < c.cells.size(); i++)
            chart.SetCell((int)i, c.cells[i]);
        chart.Scale(c.newWidth, c.newHeight, c.exact);
        ASSERT_EQ(chart.GetWidth(), c.newWidth) << c.name;
        std::vector<CCell> got = Cells(chart);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); i++)
            EXPECT_EQ(Describe(got[i]), Describe(c.expected[i])) << c.name << " cell " << i;
    }
}

TEST(ChartResampleTest, ScalingCarriesRecordPartsByHalfCell)
{
    CChart chart;
    chart.SetStitchCellAt(0, 0, RecordWithPart(CStitchCell::PART_TL, 4));
    chart.Scale(2, 2, FALSE);
    // The top-left half cell of the source covers the whole top-left new
    // square; its quarter lands in each quarter there.
    ASSERT_NE(chart.GetStitchCellAt(0, 0), nullptr);
    for (int part = CStitchCell::PART_TL; part <= CStitchCell::PART_BR; part++)
        EXPECT_EQ(*chart.GetStitchCellAt(0, 0)->GetPart(part), CCell(4)) << part;
    EXPECT_EQ(chart.GetStitchCellAt(1, 1), nullptr);
}

TEST(ChartResampleTest, PasteOrientations)
{
    // A 3 x 1 source at (10, 5): where each column lands and how the
    // quarters 1, 2 (top) and 3, 4 (bottom) turn.
    struct Case {
        int orientation;
        int x[3], y[3];
        CCell cell;
    };
    // Orientations 1, 2 and 3 turn by 90, 180 and 270 degrees anticlockwise, and 4 to 7 are 0 to 3
    // followed by a left-right mirror. Source cell (0, 0) lands on (10, 5) each time. In
    // orientation 1 the right side becomes the top, so 1, 2 over 3, 4 turns into 2, 4 over 1, 3,
    // and orientation 5 mirrors that into 4, 2 over 3, 1.
    const Case cases[] = {
        {0, {10, 11, 12}, {5, 5, 5}, CCell(1, 2, 3, 4)},
        {1, {10, 10, 10}, {5, 4, 3}, CCell(2, 4, 1, 3)},
        {2, {10, 9, 8}, {5, 5, 5}, CCell(4, 3, 2, 1)},
        {3, {10, 10, 10}, {5, 6, 7}, CCell(3, 1, 4, 2)},
        {4, {10, 9, 8}, {5, 5, 5}, CCell(2, 1, 4, 3)},
        {5, {10, 10, 10}, {5, 4, 3}, CCell(4, 2, 3, 1)},
        {6, {10, 11, 12}, {5, 5, 5}, CCell(3, 4, 1, 2)},
        {7, {10, 10, 10}, {5, 6, 7}, CCell(1, 3, 2, 4)},
    };
    for (const Case& c : cases) {
        CChart source;
        source.AllocateGrid(3, 1);
        for (int x = 0; x < 3; x++)
            source.SetCellAt(x, 0, CCell(1, 2, 3, 4));
        CChart target;
        target.AllocateGrid(20, 20);
        // Orientation 0 takes the plain path; scale -1 takes the general one.
        target.PasteChart(&source, 10, 5, c.orientation, 1);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(Describe(*target.GetCellAt(c.x[i], c.y[i])), Describe(c.cell))
                << "orientation " << c.orientation << " column " << i;
        // Counting the cells that are not empty shows that nothing was written besides the three
        // expected ones.
        int stitched = 0;
        for (const CCell& cell : Cells(target))
            stitched += cell.IsNotAll(0) ? 1 : 0;
        EXPECT_EQ(stitched, 3) << c.orientation;
    }
}

TEST(ChartResampleTest, PasteScales)
{
    CChart source;
    source.AllocateGrid(4, 2);
    for (int x = 0; x < 4; x++)
        source.SetCellAt(x, 0, CCell(x + 1));
    source.SetStitchCellAt(0, 1, RecordWithPart(0, 9));

    CChart enlarged;
    enlarged.AllocateGrid(10, 10);
    // At scale 2 source column x fills target columns 1 + 2x and 2 + 2x, so column 3 ends at 8 and
    // column 9 stays empty.
    enlarged.PasteChart(&source, 1, 1, 0, 2);
    EXPECT_EQ(*enlarged.GetCellAt(1, 1), CCell(1));
    EXPECT_EQ(*enlarged.GetCellAt(2, 2), CCell(1));
    EXPECT_EQ(*enlarged.GetCellAt(3, 1), CCell(2));
    EXPECT_EQ(*enlarged.GetCellAt(8, 2), CCell(4));
    EXPECT_EQ(*enlarged.GetCellAt(9, 1), CCell());
    // Records are not pasted with a scale.
    EXPECT_EQ(enlarged.GetStitchCellAt(1, 3), nullptr);

    CChart reduced;
    reduced.AllocateGrid(10, 10);
    // A negative scale shrinks: -2 keeps the top-left cell of each 2 x 2 block, so source columns
    // 0 and 2 survive with colours 1 and 3.
    reduced.PasteChart(&source, 0, 0, 0, -2);
    EXPECT_EQ(*reduced.GetCellAt(0, 0), CCell(1));
    EXPECT_EQ(*reduced.GetCellAt(1, 0), CCell(3));
    EXPECT_EQ(*reduced.GetCellAt(2, 0), CCell());

    // Scale 0 is not a scale: nothing is written.
    CChart none;
    none.AllocateGrid(5, 5);
    none.PasteChart(&source, 0, 0, 1, 0);
    for (const CCell& cell : Cells(none))
        EXPECT_TRUE(cell.IsAll(0));

    // The plain paste takes records and clips at the grid.
    CChart plain;
    plain.AllocateGrid(3, 3);
    // Source column 0 falls off the left edge and columns 1 to 3 land on 0 to 2. The record at (0,
    // 1) would go to (-1, 2), so it is cut off with its cell.
    plain.PasteChart(&source, -1, 1, 0, 1);
    EXPECT_EQ(*plain.GetCellAt(0, 1), CCell(2));
    EXPECT_EQ(*plain.GetCellAt(2, 1), CCell(4));
    EXPECT_EQ(plain.GetStitchCellAt(0, 2), nullptr);
    CChart inside;
    inside.AllocateGrid(3, 3);
    inside.PasteChart(&source, 0, 0, 0, 1);
    ASSERT_NE(inside.GetStitchCellAt(0, 1), nullptr);
}

TEST(ChartResampleTest, BoundsAndCropping)
{
    CChart chart;
    chart.AllocateGrid(10, 10);
    int l, t, r, b;
    // With nothing stitched the bounds are still one cell, while GetContentBox returns FALSE and
    // zeros. The right and bottom edges are exclusive here and inclusive there: stitched columns 4
    // to 9 read as 4, 10 from this call and as 4, 9 from the other.
    chart.GetStitchedBounds(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_FALSE(chart.GetContentBox(&l, &t, &r, &b));
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{0, 0, 0, 0}));

    chart.SetCellAt(4, 7, CCell(2));
    chart.GetStitchedBounds(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{4, 7, 5, 8}));

    chart.SetCellAt(9, 2, CCell(3));
    chart.SetStitchCellAt(6, 1, RecordWithPart(0, 5));
    chart.GetStitchedBounds(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{4, 1, 10, 8}));

    // A tally from (4.5, 4) to (5.5, 6) widens by whole cells.
    CChart tallies;
    tallies.AllocateGrid(10, 10);
    tallies.AddTally(CRotatedRectItem(2, 1, CDoublePoint(5, 5), 1.57079632675), FALSE);
    tallies.GetStitchedBounds(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{4, 3, 7, 7}));

    // A tally read from a damaged file may lie anywhere.
    CChart far;
    far.AddTally(CRotatedRectItem(1, 1, CDoublePoint(1e300, 5), 0), FALSE);
    far.AddTally(CRotatedRectItem(1, 1, CDoublePoint(std::nan(""), 5), 0), FALSE);
    // Converting 1e300 or NaN to int is undefined in C++, so coordinates have to be limited first.
    // The huge tally gives a right edge that still fits an int, and the NaN one does not disturb
    // it.
    far.GetStitchedBounds(&l, &t, &r, &b);
    EXPECT_EQ(r, 1000000001);

    // Records do not count for the content box.
    ASSERT_TRUE(chart.GetContentBox(&l, &t, &r, &b));
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{4, 2, 9, 7}));
    chart.SetStitchCellAt(5, 3, RecordWithPart(1, 6));
    // The content box starts at (4, 2), so cropping subtracts that: cell (4, 7) moves to (0, 5)
    // and the record at (5, 3) to (1, 1). The record at (6, 1) did not extend the box and lies
    // above it.
    chart.CropToContent();
    EXPECT_EQ(chart.GetWidth(), 6);
    EXPECT_EQ(chart.GetHeight(), 6);
    EXPECT_EQ(*chart.GetCellAt(0, 5), CCell(2));
    EXPECT_EQ(*chart.GetCellAt(5, 0), CCell(3));
    ASSERT_NE(chart.GetStitchCellAt(1, 1), nullptr);
    EXPECT_EQ(*chart.GetStitchCellAt(1, 1), RecordWithPart(1, 6));
}

TEST(ChartResampleTest, ColourSectionsByRadius)
{
    CChart chart;
    chart.AllocateGrid(6, 4);
    chart.SetCellAt(0, 0, CCell(1));
    chart.SetCellAt(1, 1, CCell(1));   // touches (0, 0) at a corner
    chart.SetCellAt(4, 0, CCell(1));
    chart.SetCellAt(5, 0, CCell(2, 1, 2, 2));
    chart.SetCellAt(3, 3, CCell(2, 0, 0, 0));
    struct Case {
        int radius;
        int ones, twos;
    };
    // Cells of a colour join when both their column and row distances are at most the radius.
    // Colour 1 is in four cells: radius 1 makes two pairs, and radius 3 also bridges (1, 1) to (4,
    // 0). The 2s at (5, 0) and (3, 3) are three rows apart, so they join only at 3. Equal quarters
    // within one cell count once, even at radius 0.
    for (const Case& c : {Case{0, 4, 2}, Case{1, 2, 2}, Case{3, 1, 1}}) {
        int counts[256] = {};
        chart.CountColourSections(counts, c.radius, FALSE);
        EXPECT_EQ(counts[1], c.ones) << c.radius;
        EXPECT_EQ(counts[2], c.twos) << c.radius;
        EXPECT_EQ(counts[0], 0);
    }
    // The chart itself is not changed.
    EXPECT_EQ(*chart.GetCellAt(0, 0), CCell(1));
}

// A plain flood fill over each cell's square of neighbours, as the
// definition reads: the count the chart must agree with.
std::vector<int> SectionsByFloodFill(CChart& chart, int radius)
{
    const int w = chart.GetWidth(), h = chart.GetHeight();
    std::vector<int> counts(256, 0);
    std::vector<std::array<int, 4>> left((size_t)w * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int q = 0; q < 4; q++)
                left[(size_t)(x + y * w)][(size_t)q] = chart.GetCellAt(x, y)->GetQuarter(q);
    // Clears the colour from one cell's uncounted quarters and tells whether there was any.
    // Because this happens before a cell goes on the stack, a cell is pushed at most once per
    // colour and the fill ends.
    auto take = [&](int at, int colour) {
        bool had = false;
        for (int& quarter : left[(size_t)at])
            if (quarter == colour)
                quarter = 0, had = true;
        return had;
    };
    for (int start = 0; start < w * h; start++) {
        for (int q = 0; q < 4; q++) {
            const int colour = left[(size_t)start][(size_t)q];
            if (colour == 0)
                continue;
            counts[(size_t)colour]++;
            std::vector<int> stack{start};
            take(start, colour);
            while (!stack.empty()) {
                const int at = stack.back();
                stack.pop_back();
                for (int ny = std::max(at / w - radius, 0); ny <= std::min(at / w + radius, h - 1); ny++)
                    for (int nx = std::max(at % w - radius, 0); nx <= std::min(at % w + radius, w - 1); nx++)
                        if (take(nx + ny * w, colour))
                            stack.push_back(nx + ny * w);
            }
        }
    }
    return counts;
}

TEST(ChartResampleTest, ColourSectionsAgreeWithAFloodFillOnScatteredCells)
{
    // The fixed seed gives the same charts on each run, and taking remainders avoids the standard
    // distributions, whose results may differ between libraries.
    std::mt19937 random(11);
    for (int round = 0; round < 12; round++) {
        CChart chart;
        const int w = 5 + (int)(random() % 40), h = 3 + (int)(random() % 30);
        chart.AllocateGrid(w, h);
        // Sparse cells of six colours, a few of them split into quarters.
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                if (random() % 3 == 0) {
                    const int colour = 1 + (int)(random() % 6);
                    chart.SetCellAt(x, y, random() % 5 ? CCell(colour)
                                                       : CCell(colour, 1 + (int)(random() % 6), 0, colour));
                }
        // Grids are at most 44 x 32, so radius 60 reaches the whole grid from any cell and each
        // colour present forms one section.
        for (int radius : {0, 1, 2, 4, 60}) {
            SCOPED_TRACE(testing::Message() << w << " x " << h << " radius " << radius);
            int counts[256] = {};
            chart.CountColourSections(counts, radius, FALSE);
            const std::vector<int> expected = SectionsByFloodFill(chart, radius);
            EXPECT_EQ(std::vector<int>(counts, counts + 256), expected);
        }
    }
}

TEST(ChartResampleTest, ColourReplacementAndUse)
{
    CChart chart;
    chart.AllocateGrid(3, 1);
    chart.SetCellAt(0, 0, CCell(1, 2, 0, 0));
    chart.SetStitchCellAt(1, 0, RecordWithPart(CStitchCell::PART_TR, 3));

    int used[256];
    for (int i = 0; i < 256; i++)
        used[i] = -1;
    // An entry of a used colour becomes its own number and the others keep their -1. Empty
    // quarters count as colour 0, and record parts count like cells.
    chart.CountColourUse(used);
    EXPECT_EQ(used[0], 0);
    EXPECT_EQ(used[1], 1);
    EXPECT_EQ(used[2], 2);
    EXPECT_EQ(used[3], 3);
    EXPECT_EQ(used[4], -1);

    EXPECT_FALSE(chart.ReplaceColour(7, 8));
    EXPECT_TRUE(chart.ReplaceColour(3, 9));
    EXPECT_EQ(*chart.GetStitchCellAt(1, 0), RecordWithPart(CStitchCell::PART_TR, 9));
    EXPECT_TRUE(chart.ReplaceColour(2, 5));
    EXPECT_EQ(*chart.GetCellAt(0, 0), CCell(1, 5, 0, 0));

    int table[256];
    for (int i = 0; i < 256; i++)
        table[i] = (i * 2) & 0xFF;
    // Each stored colour is looked up once: 1 becomes 2 and is not then taken on to 4.
    chart.RemapColours(table);
    EXPECT_EQ(*chart.GetCellAt(0, 0), CCell(2, 10, 0, 0));
    EXPECT_EQ(*chart.GetStitchCellAt(1, 0), RecordWithPart(CStitchCell::PART_TR, 18));
}

// An empty grid has nothing to renumber while the empty colour stays empty,
// but a table that gives empty quarters a colour fills every quarter with
// it (the quarters are each looked up: 0 -> 7, by hand).
TEST(ChartResampleTest, RenumberingAnEmptyGridGivesItsQuartersTheColourOfEmpty)
{
    for (int empty : {0, 7}) {
        CChart chart;
        chart.AllocateGrid(3, 2);
        int table[256];
        for (int i = 0; i < 256; i++)
            table[i] = (i + 1) & 0xFF;
        // Set after the loop, which gave entry 0 the value 1.
        table[0] = empty;
        chart.RemapColours(table);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 3; x++)
                EXPECT_EQ(*chart.GetCellAt(x, y), CCell(empty, empty, empty, empty)) << empty << " " << x << "," << y;
    }
}
