// Lines parked away from the visible list (hidden or fixed layers) and the
// chart's whole-grid edits: a crop to the content moves them with the
// grid, and the lines counted as sewn are the visible ones and those of
// fixed, shown layers. A crop keeps records made together in one run.
#include "chart/chart_test_helpers.h"

#include "chart/chart_item.h"
#include "chart/layer_state.h"
#include "chart/stitched_lines.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CLineSegment CellLine(int x1, int y1, int x2, int y2, int layer)
{
    CLineSegment line;
    line.SetStartCell(CShortPoint((short)x1, (short)y1));
    line.SetEndCell(CShortPoint((short)x2, (short)y2));
    line.SetColour(2);
    line.SetLayer(layer);
    return line;
}

std::vector<int> CellEnds(const CLineSegment& line)
{
    return {line.GetStartCell().x, line.GetStartCell().y, line.GetEndCell().x, line.GetEndCell().y};
}

// A 10 x 8 chart with cells (3, 2) and (5, 4), a visible line (3, 3)-(5, 3)
// and the parked line given.
void CellsAndLines(CChart& chart, const CLineSegment& parked)
{
    chart.AllocateGrid(10, 8);
    chart.SetCellAt(3, 2, CCell(1));
    chart.SetCellAt(5, 4, CCell(1));
    chart.AddLine(CellLine(3, 3, 5, 3, 0));
    chart.AddParkedLine(parked);
}

} // namespace

// Records written as one run share one allocation. Cropping to the cells
// (1, 1) and (4, 2) keeps the run's squares (1..3, 2) at (0..2, 1); each
// record must still read as written (under the address sanitizer, a run
// freed with the old grid is a read of freed memory).
TEST(ParkedLayerLinesTest, CropToContentKeepsRecordsMadeInOneRun)
{
    CChart chart;
    chart.AllocateGrid(6, 4);
    chart.SetCellAt(1, 1, CCell(1));
    chart.SetCellAt(4, 2, CCell(1));
    const CStitchCell run[3] = {RecordWithPart(0, 5), RecordWithPart(1, 6), RecordWithPart(2, 7)};
    chart.SetStitchCellRun(1, 2, run, 3);
    // One record of the run falls outside the box and goes.
    chart.SetStitchCellRun(0, 3, run, 1);
    chart.CropToContent();
    ASSERT_EQ(chart.GetWidth(), 4);
    ASSERT_EQ(chart.GetHeight(), 2);
    for (int i = 0; i < 3; i++) {
        const CStitchCell* record = chart.GetStitchCellAt(i, 1);
        ASSERT_NE(record, nullptr) << i;
        EXPECT_EQ(*record, run[i]) << i;
    }
    // The records are still the chart's to replace and free.
    chart.SetStitchCellAt(1, 1, RecordWithPart(3, 9));
    EXPECT_EQ(*chart.GetStitchCellAt(1, 1), RecordWithPart(3, 9));
    chart.AllocateGrid(2, 2);
    EXPECT_EQ(chart.GetStitchCellAt(0, 0), nullptr);
}

// The content box of cells (3, 2)..(5, 4) starts at (3, 2): a parked line
// from (4, 3) to (8, 3) moves with the visible ones to (1, 1)..(5, 1),
// as it would be moved had its layer been shown.
TEST(ParkedLayerLinesTest, CropToContentMovesParkedLinesWithTheGrid)
{
    CChart chart;
    CellsAndLines(chart, CellLine(4, 3, 8, 3, 1));
    chart.CropToContent();
    CLineSegment line;
    EXPECT_EQ(CellEnds(*chart.GetLine(&line, 0)), (std::vector<int>{0, 1, 2, 1}));
    ASSERT_EQ(chart.GetParkedLineCount(), 1);
    EXPECT_EQ(CellEnds(*chart.GetParkedLine(&line, 0)), (std::vector<int>{1, 1, 5, 1}));
}

// The box kept by a crop to the content holds the lines of hidden and
// fixed layers too. Cells (3, 2) and (5, 4), a visible line (3, 3)-(5, 3)
// and a parked one (2, 5)-(8, 7): the lines run along columns 2..7 and
// rows 3..6 (the last cell before each far end), so the box is (2, 2) to
// (7, 6) and the grid 6 x 5; the parked line moves by (-2, -2) to
// (0, 3)-(6, 5), whole (worked by hand).
TEST(ParkedLayerLinesTest, TheContentBoxHoldsParkedLines)
{
    CChart chart;
    CellsAndLines(chart, CellLine(2, 5, 8, 7, 1));
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(chart.GetContentBox(&l, &t, &r, &b));
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{2, 2, 7, 6}));
    chart.CropToContent();
    EXPECT_EQ(chart.GetWidth(), 6);
    EXPECT_EQ(chart.GetHeight(), 5);
    CLineSegment line;
    ASSERT_EQ(chart.GetParkedLineCount(), 1);
    EXPECT_EQ(CellEnds(*chart.GetParkedLine(&line, 0)), (std::vector<int>{0, 3, 6, 5}));
    // Parked lines alone are content as well.
    CChart onlyParked;
    onlyParked.AllocateGrid(10, 8);
    onlyParked.AddParkedLine(CellLine(4, 1, 4, 1, 1));
    ASSERT_TRUE(onlyParked.GetContentBox(&l, &t, &r, &b));
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{4, 1, 4, 1}));
}

// The sewn lines of a document's design: every visible line, then the
// parked ones of fixed layers that are shown; a hidden layer's line, fixed
// or not, is not sewn. Layer 1 fixed, layer 2 hidden, layer 3 hidden and
// fixed.
TEST(ParkedLayerLinesTest, StitchedLinesAreTheVisibleAndTheFixedShownOnes)
{
    CTavelDoc document;
    document.AllocateGrid(20, 20);
    document.SetLayerFixed(1, TRUE);
    document.SetLayerVisible(2, FALSE);
    document.SetLayerVisible(3, FALSE);
    document.SetLayerFixed(3, TRUE);
    for (int layer = 0; layer < 4; layer++)
        document.AddLine(CellLine(layer, 1, layer, 5, layer));
    document.ApplyLayerState();
    ASSERT_EQ(document.GetLineCount(), 1);
    ASSERT_EQ(document.GetParkedLineCount(), 3);
    ASSERT_EQ(StitchedLineCount(document), 4);
    std::vector<int> sewn;
    CLineSegment line;
    for (int i = 0; i < StitchedLineCount(document); i++)
        if (StitchedLine(document, &line, i))
            sewn.push_back(line.GetLayer());
    EXPECT_EQ(sewn, (std::vector<int>{0, 1}));
    EXPECT_EQ(StitchedLine(document, &line, -1), nullptr);
    EXPECT_EQ(StitchedLine(document, &line, 4), nullptr);
}

// A placed item at (5, 3) holds a line from (0, 0) to (2, 0) on layer 1
// (fixed) and one on layer 2 (hidden); the base holds one on layer 0.
// Both of the item's lines are parked in the item; the fixed one is sewn
// where the item puts it, (5, 3) to (7, 3) (worked by hand), after the
// base's line.
TEST(ParkedLayerLinesTest, StitchedLinesTakeTheFixedLinesOfPlacedItems)
{
    CTavelDoc document;
    document.AllocateGrid(20, 20);
    document.AddLine(CellLine(1, 1, 1, 5, 0));
    CChart content;
    content.AllocateGrid(3, 2);
    content.SetCellAt(1, 1, CCell(1));
    content.AddLine(CellLine(0, 0, 2, 0, 1));
    content.AddLine(CellLine(0, 1, 2, 1, 2));
    document.AddObject(5, 3, new CObjectChart(content), 0, 1);
    ASSERT_EQ(document.GetObjectCount(), 1);
    document.SetLayerFixed(1, TRUE);
    document.SetLayerVisible(2, FALSE);
    document.ApplyLayerState();
    ASSERT_EQ(document.GetObject(0)->GetParkedLineCount(), 2);
    ASSERT_EQ(StitchedLineCount(document), 3);
    std::vector<std::vector<int>> sewn;
    CLineSegment line;
    for (int i = 0; i < StitchedLineCount(document); i++)
        if (StitchedLine(document, &line, i))
            sewn.push_back(CellEnds(line));
    EXPECT_EQ(sewn, (std::vector<std::vector<int>>{{1, 1, 1, 5}, {5, 3, 7, 3}}));
    EXPECT_EQ(StitchedLine(document, &line, 3), nullptr);
}
