/*
 * Exercises a chart by itself: its default state, reads and writes at the edges of the grid,
 * refused sizes, copying and clearing. Several tests store a cell and a stitch record at the same
 * position, because each of the two clears the parts that the other covers. Positions are given
 * either as column and row or as one index that counts along the rows. The tests share no state,
 * since each builds its own charts.
 */
#include "chart/chart.h"

#include "document/tavel_doc.h"

#include <gtest/gtest.h>

namespace {

// Parts that are not listed stay as a new record has them. Each pair writes through the pointer
// from GetPart, so a part listed twice ends with its later cell.
CStitchCell RecordWith(std::initializer_list<std::pair<int, CCell>> parts)
{
    CStitchCell record;
    for (const auto& [part, cell] : parts)
        *record.GetPart(part) = cell;
    return record;
}

} // namespace

TEST(ChartTest, NewChartIsOneEmptyCell)
{
    CChart chart;
    EXPECT_EQ(chart.GetWidth(), 1);
    EXPECT_EQ(chart.GetHeight(), 1);
    EXPECT_TRUE(chart.GetCellAt(0, 0)->IsAll(0));
    EXPECT_EQ(chart.GetStitchCellAt(0, 0), nullptr);
    EXPECT_EQ(chart.GetPreviewCellSize(), -1);
    EXPECT_FALSE(chart.GetPreviewGrid());
    EXPECT_FALSE(chart.GetPreviewNoClip());
    EXPECT_EQ(chart.GetTallyCount(), 0);
    EXPECT_EQ(chart.GetDocument(), nullptr);
    EXPECT_EQ(chart.GetDesign(), nullptr);
}

TEST(ChartTest, OutsideTheGridReadsTheSharedEmptyCell)
{
    CChart chart;
    chart.AllocateGrid(4, 3);
    chart.SetCellAt(3, 0, CCell(5));
    // Kept as a pointer to compare identity: positions to the left, to the right and below must
    // give the same object, not merely equal empty cells.
    CCell* left = chart.GetCellAt(-1, 0);
    EXPECT_EQ(left, chart.GetCellAt(4, 0));
    EXPECT_EQ(left, chart.GetCellAt(0, 3));
    EXPECT_TRUE(left->IsAll(0));
    EXPECT_EQ(chart.GetStitchCellAt(-1, 0), nullptr);
    EXPECT_EQ(chart.GetStitchCellAt(4, 0), nullptr);
    // Writes outside are rejected without effect.
    chart.SetCellAt(4, 0, CCell(9));
    // The 4 x 3 grid has the indices 0 to 11, so 12 is the first past its end.
    chart.SetCell(12, CCell(9));
    chart.SetStitchCell(-1, RecordWith({{0, CCell(1)}}));
    EXPECT_EQ(*chart.GetCellAt(3, 0), CCell(5));
    EXPECT_EQ(chart.GetCellPtr(12), nullptr);
}

TEST(ChartTest, AllocateGridRefusesSizesItCannotHold)
{
    CChart chart;
    EXPECT_TRUE(chart.AllocateGrid(3, 2));
    // The last pair keeps both sides within CHART_MAX_SIDE and is refused all the same. A refusal
    // must leave the 3 x 2 grid as it was.
    for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {CHART_MAX_SIDE + 1, 1}, {CHART_MAX_SIDE, CHART_MAX_SIDE}}) {
        EXPECT_FALSE(chart.AllocateGrid(w, h)) << w << "x" << h;
        EXPECT_EQ(chart.GetWidth(), 3);
        EXPECT_EQ(chart.GetHeight(), 2);
    }
}

TEST(ChartTest, StoringACellClearsTheRecordPartsUnderIt)
{
    CChart chart;
    chart.AllocateGrid(2, 2);
    const CStitchCell record = RecordWith({{CStitchCell::PART_TL, CCell(3)},
                                           {CStitchCell::PART_LEFT, CCell(4)},
                                           {CStitchCell::PART_TOP, CCell(5)},
                                           {CStitchCell::PART_BR, CCell(6)}});
    chart.SetStitchCell(1, record);

    // The empty cell keeps the record.
    chart.SetCell(1, CCell());
    // ASSERT ends the test on null, because the next line dereferences the pointer.
    ASSERT_NE(chart.GetStitchCell(1), nullptr);
    EXPECT_EQ(*chart.GetStitchCell(1), record);

    // A top-left quarter empties the TL part and the halves over it.
    chart.SetCell(1, CCell(7, 0, 0, 0));
    ASSERT_NE(chart.GetStitchCell(1), nullptr);
    // TL, LEFT and TOP all reach into the top-left quarter, so colours 3, 4 and 5 go. BR lies in
    // the opposite quarter and keeps its 6.
    EXPECT_EQ(*chart.GetStitchCell(1), RecordWith({{CStitchCell::PART_BR, CCell(6)}}));

    // A full cell deletes it.
    chart.SetCell(1, CCell(8));
    EXPECT_EQ(chart.GetStitchCell(1), nullptr);
    EXPECT_EQ(*chart.GetCellPtr(1), CCell(8));
}

TEST(ChartTest, StoringARecordClearsTheQuartersItShows)
{
    CChart chart;
    chart.AllocateGrid(2, 1);
    chart.SetCell(0, CCell(9));
    chart.SetStitchCell(0, RecordWith({{CStitchCell::PART_TOP, CCell(2)}}));
    // CCell(9) fills four quarters and the top half takes the first two, which leaves 0, 0, 9, 9.
    EXPECT_EQ(*chart.GetCellPtr(0), CCell(0, 0, 9, 9));
    chart.SetStitchCell(0, CStitchCell());
    EXPECT_EQ(chart.GetStitchCell(0), nullptr);
}

TEST(ChartTest, StoringARecordMarksTheDocumentChanged)
{
    CTavelDoc chart;
    chart.SetStitchCellAt(0, 0, RecordWith({{0, CCell(1)}}));
    EXPECT_TRUE(chart.IsChanged());
}

TEST(ChartTest, CopyToTakesSizeCellsRecordsAndTalliesButNotPreview)
{
    CChart chart;
    chart.AllocateGrid(3, 2);
    chart.SetCellAt(2, 1, CCell(4));
    chart.SetStitchCellAt(0, 1, RecordWith({{CStitchCell::PART_BL, CCell(6)}}));
    chart.AddTally(CRotatedRectItem(1, 2, CDoublePoint(3, 4), 0.5), FALSE);
    chart.SetPreviewCellSize(12);

    CChart target;
    // The target starts with another size, a tally and a preview flag of its own, so that replaced
    // content can be told from kept settings.
    target.AllocateGrid(7, 7);
    target.SetPreviewGrid(TRUE);
    target.AddTally(CRotatedRectItem(), FALSE);
    chart.CopyTo(&target);
    EXPECT_EQ(target.GetWidth(), 3);
    EXPECT_EQ(target.GetHeight(), 2);
    EXPECT_EQ(*target.GetCellAt(2, 1), CCell(4));
    ASSERT_NE(target.GetStitchCellAt(0, 1), nullptr);
    // The records must be equal but not the same object; with a shared one, an edit in either
    // chart would show in the other.
    EXPECT_NE(target.GetStitchCellAt(0, 1), chart.GetStitchCellAt(0, 1));
    EXPECT_EQ(*target.GetStitchCellAt(0, 1), *chart.GetStitchCellAt(0, 1));
    ASSERT_EQ(target.GetTallyCount(), 1);
    EXPECT_EQ(target.GetTally(0), chart.GetTally(0));
    // The source's 12 must not come over: the target still has its default of -1, and the grid
    // flag set before the copy.
    EXPECT_EQ(target.GetPreviewCellSize(), -1);
    EXPECT_TRUE(target.GetPreviewGrid());
}

TEST(ChartTest, ClearContentsKeepsSizeAndTallies)
{
    CChart chart;
    chart.AllocateGrid(3, 3);
    chart.SetCellAt(1, 1, CCell(2));
    chart.SetStitchCellAt(2, 2, RecordWith({{0, CCell(1)}}));
    chart.AddTally(CRotatedRectItem(), FALSE);
    chart.ClearContents();
    EXPECT_EQ(chart.GetWidth(), 3);
    EXPECT_EQ(chart.GetHeight(), 3);
    EXPECT_TRUE(chart.GetCellAt(1, 1)->IsAll(0));
    EXPECT_EQ(chart.GetStitchCellAt(2, 2), nullptr);
    EXPECT_EQ(chart.GetTallyCount(), 1);
}
