// The line and point tools driven through the view's mouse: backstitch
// snapping, long stitches, knots, the right-button eraser, line ends.
#include "tool_view_fixture.h"

#include "../lines/line_editing_support.h"
#include "lines/line_segment.h"
#include "lines/line_object.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_codes.h"
#include "stitches/stitch_definition.h"
#include "stitches/stitch_library.h"
#include "tools/stitch_line_engine.h"
#include "support/sample_stitches.h"

#include <array>

namespace {

// Each line as (x1, y1, x2, y2) in 1/256 cell.
std::vector<Quad> Lines(CTavelDoc& doc)
{
    return FixedLines(doc);
}

} // namespace

TEST_F(ToolViewTest, BackstitchSnapsToThePointsOfItsTool)
{
    // Cells of 20 pixels. Full-length lines go to the nearest cell corner
    // (half a cell added, then the cell); half-length lines to the
    // nearest half-cell point (a quarter added, then the half cell).
    struct Case {
        int command;
        CPoint from, to;
        Quad expected; // half cells
    };
    const Case cases[] = {
        // A little right of a cell's left edge to a little above the
        // next row's line: both ends snap to the corners.
        {4390, {42, 45}, {61, 58}, {4, 4, 6, 6}},
        {4390, {22, 45}, {61, 38}, {2, 4, 6, 4}},
        {4392, {9, 9}, {31, 9}, {0, 0, 4, 0}},
        {4391, {22, 45}, {61, 38}, {2, 5, 6, 4}},
        {4393, {24, 24}, {36, 36}, {2, 2, 4, 4}},
        {4391, {14, 4}, {16, 6}, {1, 0, 2, 1}},
    };
    for (const Case& c : cases) {
        doc->DeleteAllLines();
        ASSERT_TRUE(SelectStitchCommand(c.command, TRUE));
        mouse.Click(c.from.x, c.from.y);
        mouse.Click(c.to.x, c.to.y);
        ASSERT_EQ(doc->GetLineCount(), 1) << c.command;
        EXPECT_EQ(HalfLines(*doc)[0], c.expected) << c.command << " from " << c.from.x << "," << c.from.y;
    }
}

TEST_F(ToolViewTest, BackstitchPressesContinueAPolyLineUntilTheRightButton)
{
    SelectStitchCommand(4390, TRUE);
    EXPECT_EQ(GetCurrentToolId(), 13);
    mouse.Click(Px(1), Px(1));
    mouse.Click(Px(4), Px(1));
    mouse.Click(Px(4), Px(3));
    mouse.Click(Px(8), Px(3), ViewMouse::RIGHT); // ends the poly line
    mouse.Click(Px(9), Px(9));                   // a new start
    EXPECT_EQ(HalfLines(*doc), (std::vector<Quad>{{2, 2, 8, 2}, {8, 2, 8, 6}}));
    int named = 0;
    for (const UndoRecord& r : UndoRecords())
        named += r.name == "add backstitch" && !r.force;
    EXPECT_EQ(named, 2);
    EXPECT_EQ(LineAt(*doc, 0).GetWidth(), 256);
}

TEST_F(ToolViewTest, LongStitchesFollowTheirDirection)
{
    // From grid point (4, 10) (cell corner (2, 5)) with the pointer in
    // grid column 8: the rising diagonal ends at (8, 6), the falling one
    // at (8, 14); the vertical one keeps its column whatever the pointer.
    struct Case {
        int command;
        CPoint release;
        Quad expected;
    };
    const Case cases[] = {
        {4540, {Px(4) + 3, Px(1)}, {4, 10, 8, 6}},
        {4541, {Px(4) - 3, Px(12)}, {4, 10, 8, 14}},
        {4511, {Px(15), Px(8) + 4}, {4, 10, 4, 16}},
        {4512, {Px(7) + 2, Px(20)}, {4, 10, 14, 10}},
    };
    for (const Case& c : cases) {
        doc->DeleteAllLines();
        SelectStitchCommand(c.command, TRUE);
        mouse.Drag({CPoint(Px(2) + 1, Px(5) + 1), c.release});
        ASSERT_EQ(doc->GetLineCount(), 1) << c.command;
        EXPECT_EQ(HalfLines(*doc)[0], c.expected) << c.command;
        EXPECT_EQ(GetCurrentToolGroup(), 0) << c.command;
        EXPECT_EQ(LineAt(*doc, 0).GetWidth(), 512) << c.command;
    }
}

TEST_F(ToolViewTest, FrenchKnotsLandAtThePointerOrItsHalfCell)
{
    SelectStitchCommand(4394, TRUE); // French Knots: exactly at the pointer
    EXPECT_EQ(GetCurrentToolId(), 26);
    mouse.Click(33, 47);
    SelectStitchCommand(4332, TRUE); // Half Spacing: the nearest half cell
    EXPECT_EQ(GetCurrentToolId(), 27);
    mouse.Click(33, 47);
    mouse.Click(44, 26);
    // 33 / 20 = 1.65 cells, 47 / 20 = 2.35; (33 + 5, 47 + 5) lies in half
    // cell (3, 5); (44 + 5, 26 + 5) in (4, 3).
    EXPECT_EQ(Lines(*doc), (std::vector<Quad>{{422, 602, 422, 602}, {384, 640, 384, 640}, {512, 384, 512, 384}}));
    for (int i = 0; i < doc->GetLineCount(); i++)
        EXPECT_TRUE(LineAt(*doc, i).IsFrenchKnot());
    EXPECT_EQ(UndoRecords().back().name, "add french knots");
    // The eraser of the Half Spacing tool takes the knot at the half cell.
    mouse.Click(44, 26, ViewMouse::RIGHT);
    EXPECT_EQ(doc->GetLineCount(), 2);
}

TEST_F(ToolViewTest, BackstitchWithAutoRepeatAddsTheMirroredLine)
{
    SetSymmetry(*doc, 0, 1, 0, 20, 20);
    SelectStitchCommand(4390, TRUE);
    mouse.Click(Px(2), Px(3));
    mouse.Click(Px(4), Px(5));
    // Across the vertical axis through x = 10 cells.
    EXPECT_EQ(HalfLines(*doc), (std::vector<Quad>{{4, 6, 8, 10}, {36, 6, 32, 10}}));
}

TEST_F(ToolViewTest, BackstitchIsLimitedByTheSelection)
{
    GetActiveAreaSelection().SetRectangle(0, 0, 4, 20, FALSE);
    SelectStitchCommand(4390, TRUE);
    mouse.Click(Px(2), Px(3));
    mouse.Click(Px(8), Px(3));
    // Cut at the right edge of cell 4 (half cell 10).
    EXPECT_EQ(HalfLines(*doc), (std::vector<Quad>{{4, 6, 10, 6}}));
}

TEST_F(ToolViewTest, ThreeQuarterStitchesPlaceLineObjectsInsideTheGrid)
{
    SelectStitchCommand(4234, TRUE);
    EXPECT_EQ(GetCurrentToolId(), 28);
    EXPECT_EQ(GetCurrentToolGroup(), 8);
    mouse.Click(Inside(5, 5).x, Inside(5, 5).y);
    ASSERT_EQ(doc->GetLineObjectCount(), 1);
    CLineObject object;
    doc->GetLineObject(&object, 0);
    EXPECT_EQ(object.GetCell(), CIntPoint(5, 5));
    EXPECT_EQ(object.GetColour(), 1);
    // Orientation 0's second cell lies beside the first; at the last
    // column it would leave the grid and nothing is placed.
    const CIntPoint second = object.GetSecondCell();
    const int lastColumn = second.x > 5 ? 39 : 0;
    const int lastRow = second.y > 5 ? 29 : (second.y < 5 ? 0 : 5);
    mouse.Click(Inside(lastColumn, lastRow).x, Inside(lastColumn, lastRow).y);
    EXPECT_EQ(doc->GetLineObjectCount(), 1);
    // The right button erases the line objects of the cell; the tool stays.
    mouse.Click(Inside(5, 5).x, Inside(5, 5).y, ViewMouse::RIGHT);
    EXPECT_EQ(doc->GetLineObjectCount(), 0);
    EXPECT_EQ(GetCurrentToolId(), 28);
}

// Cell (5, 5) holds a three-quarter stitch, a specialty stitch and a
// backstitch along its top edge. The backstitch tool's right button takes
// the line and the specialty stitch of the cell and leaves the
// three-quarter stitch, which only its own tool takes away.
TEST_F(ToolViewTest, TheBackstitchEraserLeavesThreeQuarterStitches)
{
    const auto tent = MakeDiagonalStitch("tent");
    SelectStitchCommand(4234, TRUE);
    mouse.Click(Inside(5, 5).x, Inside(5, 5).y);
    ASSERT_EQ(doc->GetLineObjectCount(), 1);
    doc->AppendSpecialtyStitch(CPlacedStitch(5, 5, 2, tent.get()), FALSE);
    SelectStitchCommand(4390, TRUE);
    mouse.Click(Px(5) + 1, Px(5) + 1);
    mouse.Click(Px(7) + 1, Px(5) + 1);
    mouse.Click(Px(7) + 1, Px(5) + 1, ViewMouse::RIGHT); // ends the poly line
    ASSERT_EQ(doc->GetLineCount(), 1);
    ASSERT_EQ(doc->GetSpecialtyStitchCount(), 1);
    mouse.Click(Px(5) + 10, Px(5) + 2, ViewMouse::RIGHT);
    EXPECT_EQ(doc->GetLineCount(), 0);
    EXPECT_EQ(doc->GetSpecialtyStitchCount(), 0);
    EXPECT_EQ(doc->GetLineObjectCount(), 1);
}

TEST_F(ToolViewTest, MoveBackstitchEndDragsTheSharedEnd)
{
    SelectStitchCommand(4390, TRUE);
    mouse.Click(Px(2), Px(2));
    mouse.Click(Px(5), Px(2));
    SelectTool(0, 152);
    mouse.Drag({CPoint(Px(5) + 2, Px(2) + 2), CPoint(Px(5) + 2, Px(6) + 2)});
    EXPECT_EQ(HalfLines(*doc), (std::vector<Quad>{{4, 4, 10, 12}}));
}

namespace {

int FirstBarStitch() { return 0; }

} // namespace

// A line drawn with the stitch bar's stitch (the shapes' chords, too) lays
// copies of it along the line, as the specialty stitch tool does: a block
// of 2 x 1 cells from cell (0, 0) to cell (6, 1) steps a whole copy at a
// time, 3 steps for 6 columns and the row rising half way (worked by hand:
// copies at (0, 0), (2, 0), (4, 1) and (6, 1)).
TEST(StitchLineEngineTest, StitchBarStitchLaidAlongTheLine)
{
    CTavelDoc document;
    document.SetDesignType(16);
    document.AllocateGrid(40, 20);
    SetActiveDocument(&document, TRUE);
    StitchBarRequests requests;
    requests.selectedIndex = FirstBarStitch;
    SetStitchBarRequests(requests);
    CChart chart;
    chart.AllocateGrid(2, 1);
    CLineSegment line;
    line.SetStart(CDoublePoint(0, 0));
    line.SetEnd(CDoublePoint(2, 1));
    line.SetColour(1);
    chart.AddLine(line);
    CStitchGeometry geometry;
    geometry.FromChart(chart);
    CStitchDefinition block(CString("block"), geometry);
    block.SetProperties(0x302);
    document.GetStitchLibrary().RemoveAll();
    document.GetStitchLibrary().AddCopy(block);
    const int previousCode = GetCurrentStitchCode();
    SetCurrentStitchCode(0xFFF4);

    DrawStitchLine(CShortPoint(0, 0), CShortPoint(6, 1));
    std::vector<CPoint> cells;
    for (int i = 0; i < document.GetSpecialtyStitchCount(); i++)
        cells.emplace_back(document.GetSpecialtyStitch(i)->GetX(), document.GetSpecialtyStitch(i)->GetY());
    EXPECT_EQ(cells, (std::vector<CPoint>{{0, 0}, {2, 0}, {4, 1}, {6, 1}}));

    SetCurrentStitchCode(previousCode);
    SetStitchBarRequests(StitchBarRequests());
    SetActiveDocument(nullptr);
}
