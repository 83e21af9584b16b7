// Chart operations restricted to the active area selection: copying and
// deleting lines, transforming stitches and line objects into a target,
// and the preview of the selected part.
#include "chart/chart.h"

#include "chart/chart_item.h"
#include "chart/composite_chart.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_list.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "tools/area_selection.h"

#include <memory>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// The ends are whole cells, so the tests can compare them exactly as integers. Colour 1 is the
// palette entry that the preview test sets to red.
CLineSegment SelectedLine(int x1, int y1, int x2, int y2)
{
    CLineSegment line;
    line.SetStartCell(CShortPoint(x1, y1));
    line.SetEndCell(CShortPoint(x2, y2));
    line.SetColour(1);
    return line;
}

using RunEnds = std::tuple<int, int, int, int>;

// A set makes comparisons independent of the list's order, but it also folds equal lines into one,
// so a duplicate shows only in a separate count.
std::set<RunEnds> Runs(CLineList& list)
{
    std::set<RunEnds> runs;
    CLineSegment line;
    for (int i = 0; i < list.GetCount(); i++) {
        list.GetAt(line, i);
        runs.insert({line.GetStartCell().x, line.GetStartCell().y, line.GetEndCell().x, line.GetEndCell().y});
    }
    return runs;
}

std::set<RunEnds> Runs(CChart& chart)
{
    // CopyLines hands back a list that the caller must delete, hence the unique_ptr. FALSE takes
    // every line, whatever is selected.
    std::unique_ptr<CLineList> all(chart.CopyLines(FALSE));
    return Runs(*all);
}

std::unique_ptr<CStitchDefinition> OneCellStitch()
{
    CChart chart;
    chart.AllocateGrid(1, 1);
    chart.AddLine(SelectedLine(0, 0, 1, 1));
    CStitchGeometry geometry;
    geometry.FromChart(chart);
    return std::make_unique<CStitchDefinition>(CString("one"), geometry);
}

// A 12 x 12 design, active, with the cells (0, 0) to (4, 4) selected.
class ChartSelectionTest : public ::testing::Test {
protected:
    // The active document and the area selection outlive a single test, so both are set afresh
    // here. The zero offset makes a plain chart's cells count where they stand.
    void SetUp() override
    {
        doc.AllocateGrid(12, 12);
        SetActiveDocument(&doc);
        GetActiveAreaSelection().SetOffset(0, 0);
        GetActiveAreaSelection().SetRectangle(0, 0, 4, 4, FALSE);
    }
    void TearDown() override
    {
        // The active document is reset while doc still exists; the fixture destroys doc after
        // this, and the global pointer would otherwise dangle.
        GetActiveAreaSelection().Clear();
        GetActiveAreaSelection().SetOffset(0, 0);
        SetActiveDocument(nullptr);
    }

    CTavelDoc doc;
};

} // namespace

TEST_F(ChartSelectionTest, CopyingAndDeletingSelectedLinesKeepTheRest)
{
    CChart chart;
    chart.AllocateGrid(12, 12);
    // The plain chart and the document must give the same results through the CChart interface.
    // Columns 1 to 3 lie inside the selection, columns 7 to 9 outside.
    for (CChart* c : {(CChart*)&chart, (CChart*)&doc}) {
        c->AddLine(SelectedLine(1, 1, 3, 1));
        c->AddLine(SelectedLine(7, 7, 9, 7));
        std::unique_ptr<CLineList> inside(c->CopyLines(TRUE));
        EXPECT_EQ(Runs(*inside), (std::set<RunEnds>{{1, 1, 3, 1}}));
        std::unique_ptr<CLineList> all(c->CopyLines(FALSE));
        EXPECT_EQ(all->GetCount(), 2);
        c->DeleteLines(TRUE);
        EXPECT_EQ(Runs(*c), (std::set<RunEnds>{{7, 7, 9, 7}}));
    }

    // A line crossing the border keeps its part outside.
    chart.AddLine(SelectedLine(2, 2, 8, 2));
    // The chart still holds the line from (7, 7) left by the loop, so the remainder of the new
    // line is at index 1. Columns 0 to 4 are cut away, which leaves a piece that starts at column
    // 5 or later and still ends at 8.
    chart.DeleteLines(TRUE);
    std::unique_ptr<CLineList> left(chart.CopyLines(FALSE));
    ASSERT_EQ(left->GetCount(), 2);
    CLineSegment piece;
    left->GetAt(piece, 1);
    EXPECT_GE(piece.GetStartCell().x, 5);
    EXPECT_EQ(piece.GetEndCell().x, 8);

    // Without a selection every line goes.
    GetActiveAreaSelection().Clear();
    // TRUE with nothing selected means no restriction, not an empty selection, so both remaining
    // lines are deleted.
    chart.DeleteLines(TRUE);
    EXPECT_EQ(chart.GetLineCount(), 0);
}

TEST_F(ChartSelectionTest, AnItemsLinesAreTestedWhereTheyLieInTheDesign)
{
    CChart source;
    source.AllocateGrid(4, 4);
    // In the item's own cells both lie inside the selection; in the design,
    // at (5, 5), the first lies outside.
    source.AddLine(SelectedLine(1, 1, 3, 1));
    // The document is handed the item and the test never deletes it; the pointer is kept only to
    // look inside the item after the deletion.
    auto* item = new CObjectChart(source);
    doc.AddObject(5, 5, item, 0, 1);
    CChart source2;
    source2.AllocateGrid(4, 4);
    source2.AddLine(SelectedLine(1, 1, 3, 1));
    doc.AddObject(0, 0, new CObjectChart(source2), 0, 1);
    ASSERT_EQ(doc.GetLineCount(), 2);

    std::unique_ptr<CLineList> inside(doc.CopyLines(TRUE));
    EXPECT_EQ(Runs(*inside), (std::set<RunEnds>{{1, 1, 3, 1}}));
    doc.DeleteLines(TRUE);
    // The item at (5, 5) shows its line (1, 1)-(3, 1) as (6, 6)-(8, 6) in the design, outside the
    // selection, so it stays both there and in the item. The item at (0, 0) shifts nothing, and
    // its line is deleted.
    EXPECT_EQ(Runs(doc), (std::set<RunEnds>{{6, 6, 8, 6}}));
    EXPECT_EQ(item->GetLineCount(), 1);
}

TEST_F(ChartSelectionTest, TransformsCopyOnlyWhatTheSelectionAllows)
{
    auto definition = OneCellStitch();
    CTavelDoc source;
    source.AllocateGrid(12, 12);
    source.AppendSpecialtyStitch(CPlacedStitch(1, 1, 1, definition.get()), FALSE);
    source.AppendSpecialtyStitch(CPlacedStitch(4, 4, 1, definition.get()), FALSE);
    source.AddLineObject(CLineObject(1, 1, 1, 0));
    source.AddLineObject(CLineObject(8, 8, 1, 0));
    // An item at (6, 6) whose stitch at its own (0, 0) lies outside.
    CChart itemChart;
    itemChart.AllocateGrid(2, 2);
    itemChart.AppendSpecialtyStitch(CPlacedStitch(0, 0, 1, definition.get()), FALSE);
    itemChart.AddLineObject(CLineObject(0, 0, 1, 0));
    source.AddObject(6, 6, new CObjectChart(itemChart), 0, 1);
    // This offset must not affect the document's own transforms. Were it applied, the stitch moved
    // to (2, 1) would be tested at (5, 3), outside the selection, and would not be copied.
    GetActiveAreaSelection().SetOffset(3, 2);

    CChart target;
    target.AllocateGrid(12, 12);
    // Moved by one cell, the stitch at (4, 4) leaves the selection.
    EXPECT_EQ(source.TransformSpecialtyStitchesTo(&target, 0, 1, 1, 0), 3);
    // The call returned 3 because it counts the stitches it went through, the item's included, not
    // those copied. Moved by one, they lie at (2, 1), (5, 4) and (7, 6), and only the first is
    // selected.
    ASSERT_EQ(target.GetSpecialtyStitchCount(), 1);
    EXPECT_EQ(target.GetSpecialtyStitch(0)->GetX(), 2);
    // With no move the line objects lie at (1, 1), (8, 8) and, for the item's, (6, 6). Again three
    // are counted and one is copied.
    EXPECT_EQ(source.TransformLineObjectsTo(&target, 0, 1, 0, 0), 3);
    ASSERT_EQ(target.GetLineObjectCount(), 1);
    CLineObject object;
    EXPECT_EQ(target.GetLineObject(&object, 0)->GetX(), 1);

    // The caller's offset survives.
    int x = 0, y = 0;
    GetActiveAreaSelection().GetOffset(&x, &y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 2);

    // A plain chart tests with the offset in force.
    CChart plain;
    plain.AllocateGrid(12, 12);
    // With the offset (3, 2) added, this stitch is tested at (4, 3), inside the selection, and the
    // next one at (5, 4), just outside. The copy keeps its own x of 1, so the offset serves the
    // test alone.
    plain.AppendSpecialtyStitch(CPlacedStitch(1, 1, 1, definition.get()), FALSE);
    plain.AppendSpecialtyStitch(CPlacedStitch(2, 2, 1, definition.get()), FALSE);
    CChart plainTarget;
    EXPECT_EQ(plain.TransformSpecialtyStitchesTo(&plainTarget, 0, 1, 0, 0), 2);
    ASSERT_EQ(plainTarget.GetSpecialtyStitchCount(), 1);
    EXPECT_EQ(plainTarget.GetSpecialtyStitch(0)->GetX(), 1);
}

TEST_F(ChartSelectionTest, PreviewOfTheSelectionLeavesTheRestOut)
{
    CChart chart;
    // Ten cells across 100 pixels give 10 pixels a cell, so cell (1, 1) covers pixels 10 to 19 and
    // is probed at 15, and cell (7, 7) is probed at 75. The lines lie on cell borders, at y 10 and
    // 30, and are probed one pixel above.
    chart.AllocateGrid(10, 10);
    chart.SetCellAt(1, 1, CCell(1));
    chart.SetCellAt(7, 7, CCell(1));
    chart.AddLine(SelectedLine(7, 1, 9, 1));
    chart.AddLine(SelectedLine(1, 3, 3, 3));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(100, 100, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    // A bitmap created without data has undefined contents, so it is painted white first; a pixel
    // that stays white was not drawn.
    dc.FillSolidRect(0, 0, 100, 100, RGB(255, 255, 255));
    COLORREF colours[256] = {};
    colours[1] = RGB(255, 0, 0);
    chart.DrawPreview(&dc, 0, 0, 100, 100, colours, FALSE, TRUE, TRUE);
    auto at = [&](int x, int y) { return dc.GetPixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(15, 15), RGB(255, 0, 0));
    EXPECT_EQ(at(75, 75), RGB(255, 255, 255));
    EXPECT_EQ(at(20, 29), RGB(255, 0, 0));
    EXPECT_EQ(at(80, 9), RGB(255, 255, 255));
    // The bitmap is not cleared in between. The pixels checked next were white after the
    // restricted drawing, so their red can only come from this unrestricted one.
    chart.DrawPreview(&dc, 0, 0, 100, 100, colours, FALSE, TRUE, FALSE);
    EXPECT_EQ(at(75, 75), RGB(255, 0, 0));
    EXPECT_EQ(at(80, 9), RGB(255, 0, 0));
    // The bitmap is declared after dc and so is destroyed first; it must be out of the device
    // context by then, as GDI does not delete a selected bitmap.
    dc.SelectObject(old);
}

TEST_F(ChartSelectionTest, TalliesGoToTheDesignWhereTheSelectionAllows)
{
    CChart source;
    source.AddTally(CRotatedRectItem(1, 1, CDoublePoint(2.5, 2.5), 0), FALSE);
    source.AddTally(CRotatedRectItem(1, 1, CDoublePoint(6.5, 2.5), 0), FALSE);
    source.AddTally(CRotatedRectItem(1, 1, CDoublePoint(-1, 2.5), 0), FALSE);
    // The selection spans points 0 to 5 across, so only the centre at x 2.5 passes; 6.5 lies
    // beyond it and -1 to its left.
    source.TransformTalliesToDesign(0, 1, CDoublePoint(0, 0));
    ASSERT_EQ(doc.GetTallyCount(), 1);
    EXPECT_EQ(doc.GetTally(0).GetCentre(), CDoublePoint(2.5, 2.5));
    // Into the design itself: the copy replaces the tally at its centre.
    doc.TransformTalliesToDesign(0, 1, CDoublePoint(0, 0));
    EXPECT_EQ(doc.GetTallyCount(), 1);

    CChart taken;
    taken.CopyTalliesFrom(&source, CDoublePoint(0, 0), CDoublePoint(5, 5), TRUE, FALSE);
    ASSERT_EQ(taken.GetTallyCount(), 1);
    EXPECT_EQ(taken.GetTally(0).GetCentre(), CDoublePoint(2.5, 2.5));
    EXPECT_EQ(source.GetTallyCount(), 2);
    // The wider rectangle also reaches the centre at x 6.5, which brings taken to two tallies.
    // With FALSE the source keeps the two it had before this call.
    taken.CopyTalliesFrom(&source, CDoublePoint(0, 0), CDoublePoint(8, 8), FALSE, FALSE);
    EXPECT_EQ(taken.GetTallyCount(), 2);
    EXPECT_EQ(source.GetTallyCount(), 2);
}
