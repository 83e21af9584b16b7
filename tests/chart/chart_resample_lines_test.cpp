/*
 * Checks that lines, line objects and annotations follow the cells when a chart is scaled, pasted
 * into another or cropped, and how lines enter the bounds and colour queries. Expected end points
 * are worked by hand from grid corners. Ends reads a line back through GetLine as start x, start
 * y, end x, end y, so the checks also fix the direction of a line.
 */
#include "chart/chart.h"

#include "lines/annotation_set.h"
#include "lines/line_list.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

CLineSegment ResampledLine(int x1, int y1, int x2, int y2, int colour = 1)
{
    CLineSegment line;
    line.SetStartCell(CShortPoint(x1, y1));
    line.SetEndCell(CShortPoint(x2, y2));
    line.SetColour(colour);
    return line;
}

std::vector<int> Ends(CChart& chart, int index)
{
    CLineSegment line;
    chart.GetLine(&line, index);
    return {line.GetStartCell().x, line.GetStartCell().y, line.GetEndCell().x, line.GetEndCell().y};
}

} // namespace

TEST(ChartResampleLinesTest, ScalingDropsLinesThatBecomePoints)
{
    CChart chart;
    chart.AllocateGrid(8, 8);
    chart.AddLine(ResampledLine(0, 0, 4, 0));
    // The ends are half-cell steps 4 and 5. Scaling 8 x 8 to 2 x 2 divides by 4, giving 1 and
    // 1.25, which fall on the same step, so the line shrinks to a point and is dropped.
    CLineSegment shortLine;
    shortLine.SetStartHalf(CShortPoint(4, 4));
    shortLine.SetEndHalf(CShortPoint(5, 4));
    chart.AddLine(shortLine);
    chart.AddLine(ResampledLine(6, 6, 6, 6));
    chart.Scale(2, 2, FALSE);
    ASSERT_EQ(chart.GetLineCount(), 2);
    EXPECT_EQ(Ends(chart, 0), (std::vector<int>{0, 0, 1, 0}));
    // The line from (6, 6) to (6, 6) was a point before scaling, which makes it a French knot, so
    // it is kept and moves up to index 1.
    CLineSegment knot;
    chart.GetLine(&knot, 1);
    EXPECT_TRUE(knot.IsFrenchKnot());
}

TEST(ChartResampleLinesTest, PasteCarriesLinesObjectsAndAnnotations)
{
    CChart source;
    source.AllocateGrid(3, 3);
    source.AddLine(ResampledLine(0, 0, 2, 1, 4));
    source.AddLineObject(CLineObject(1, 1, 5, 0));
    CArrowAnnotation arrow;
    arrow.SetRect(0, 0, 1, 1);
    source.GetAnnotations().AddArrow(arrow);

    CChart target;
    target.AllocateGrid(10, 10);
    target.PasteChart(&source, 4, 5, 0, 1);
    ASSERT_EQ(target.GetLineCount(), 1);
    EXPECT_EQ(Ends(target, 0), (std::vector<int>{4, 5, 6, 6}));
    CLineObject object;
    ASSERT_EQ(target.GetLineObjectCount(), 1);
    EXPECT_EQ(target.GetLineObject(&object, 0)->GetX(), 5);
    ASSERT_EQ(target.GetAnnotations().GetArrowCount(), 1);
    EXPECT_EQ(target.GetAnnotations().GetArrow(0)->GetLeft(), 4);
}

// A turned or scaled paste carries the source's parked lines (its hidden
// and fixed layers), turned and scaled as its cells are, and parks them.
// Worked by hand from the cells' mapping: doubled at (4, 5), a point
// (x, y) goes to (4 + 2x, 5 + 2y), so (0, 0)-(2, 1) becomes (4, 5)-(8, 7);
// half turned at (10, 5), cell (0, 0) lands on cell (10, 5) and cell
// (2, 0) on (8, 5), so a point goes to (11 - x, 6 - y) and the line
// becomes (11, 6)-(9, 5).
TEST(ChartResampleLinesTest, TurnedAndScaledPasteCarriesParkedLines)
{
    const struct {
        int x, y, orientation, scale;
        std::vector<int> ends;
    } cases[] = {
        {4, 5, 0, 2, {4, 5, 8, 7}},
        {10, 5, 2, 1, {11, 6, 9, 5}},
    };
    for (const auto& c : cases) {
        CChart source;
        source.AllocateGrid(3, 2);
        CLineSegment line = ResampledLine(0, 0, 2, 1, 4);
        line.SetLayer(1);
        source.AddParkedLine(line);
        CChart target;
        target.AllocateGrid(20, 20);
        target.PasteChart(&source, c.x, c.y, c.orientation, c.scale);
        EXPECT_EQ(target.GetLineCount(), 0) << c.orientation;
        ASSERT_EQ(target.GetParkedLineCount(), 1) << c.orientation;
        // Until this call the variable holds the source's line; overwriting it makes the checks
        // below read the target's copy.
        target.GetParkedLine(&line, 0);
        EXPECT_EQ((std::vector<int>{line.GetStartCell().x, line.GetStartCell().y, line.GetEndCell().x,
                                    line.GetEndCell().y}),
                  c.ends)
            << c.orientation;
        EXPECT_EQ(line.GetLayer(), 1) << c.orientation;
        EXPECT_EQ(line.GetColour(), 4) << c.orientation;
    }
}

TEST(ChartResampleLinesTest, ContentBoxCropAndColoursTakeLines)
{
    CChart chart;
    chart.AllocateGrid(10, 10);
    chart.AddLine(ResampledLine(3, 2, 6, 2, 7));
    int l, t, r, b;
    ASSERT_TRUE(chart.GetContentBox(&l, &t, &r, &b));
    // The content box names its last column and row: a line from x = 3 to 6 touches columns 3 to
    // 5. The stitched bounds below take the line's own end, 6, instead.
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{3, 2, 5, 2}));
    chart.GetStitchedBounds(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{3, 2, 6, 2}));

    int used[256] = {};
    used[7] = -1;
    chart.CountColourUse(used);
    EXPECT_EQ(used[7], 7);
    // Lines are not searched for the colour, so this one keeps 7 and the table below takes it to
    // 8. Had it been replaced here, the table would have given 9.
    EXPECT_FALSE(chart.ReplaceColour(7, 8));

    int table[256];
    for (int i = 0; i < 256; i++)
        table[i] = i == 0 ? 0 : (i + 1) & 0xFF;
    chart.RemapColours(table);
    CLineSegment line;
    EXPECT_EQ(chart.GetLine(&line, 0)->GetColour(), 8);

    // The cell widens the content to columns 3 to 8 and rows 2 to 4, which gives 6 x 3, and
    // cropping moves the line by (-3, -2).
    chart.SetCellAt(8, 4, CCell(1));
    chart.CropToContent();
    EXPECT_EQ(chart.GetWidth(), 6);
    EXPECT_EQ(chart.GetHeight(), 3);
    EXPECT_EQ(Ends(chart, 0), (std::vector<int>{0, 0, 3, 0}));
}
