// The copy, move, cut and fill rectangles, the global keys and the
// freehand copy, driven through the view's mouse.
#include "tool_view_fixture.h"

#include "chart/cell.h"
#include "chart/chart_item.h"
#include "chart/design.h"
#include "lines/line_segment.h"
#include "motifs/fill_area.h"
#include "motifs/fill_area_list.h"
#include "motifs/fill_style.h"
#include "tools/clipboard_exchange.h"
#include "tools/floating_copy.h"
#include "tools/tool_commands.h"
#include "tools/tool_points.h"
#include "tools/tool_rect_ops.h"

namespace {

// Cells of the design as drawn, objects included.
CCell Shown(CTavelDoc& doc, int x, int y)
{
    CCell cell;
    doc.CopyCellAt(x, y, &cell);
    return cell;
}

} // namespace

class ToolCopyTest : public ToolViewTest {
protected:
    void SetUp() override
    {
        ToolViewTest::SetUp();
        for (int y = 2; y <= 3; y++)
            for (int x = 2; x <= 4; x++)
                doc->SetCellAt(x, y, CCell(x - 1));
    }
    void TearDown() override
    {
        ReplaceFloatingCopy(nullptr);
        GetCurrentFillStyle().SetPattern(nullptr);
        GetCurrentFillStyle().GetSettings().usePattern = 0;
        ToolViewTest::TearDown();
    }
    // A pattern fill style of one row of cells of the given colours, made
    // from the document so that its colour numbers are the document's own.
    void UsePatternRow(const std::vector<int>& colours)
    {
        CDesign* tile = doc->Clone();
        tile->AllocateGrid((int)colours.size(), 1);
        for (std::size_t x = 0; x < colours.size(); x++)
            tile->SetCellAt((int)x, 0, CCell(colours[x]));
        GetCurrentFillStyle().SetPattern(tile);
        delete tile;
        GetCurrentFillStyle().GetSettings().usePattern = 1;
    }
};

TEST_F(ToolCopyTest, CopyStampsUntilTheRightButton)
{
    SelectTool(4, 43);
    mouse.Drag({Inside(2, 2), Inside(4, 3)});
    EXPECT_EQ(GetCurrentToolGroup(), 3);
    ASSERT_NE(GetFloatingCopy(), nullptr);
    EXPECT_EQ(GetFloatingCopy()->GetWidth(), 3);
    EXPECT_EQ(GetFloatingCopy()->GetHeight(), 2);
    mouse.Click(Inside(10, 10).x, Inside(10, 10).y);
    mouse.Click(Inside(20, 5).x, Inside(20, 5).y);
    for (CPoint at : {CPoint(10, 10), CPoint(20, 5)}) {
        EXPECT_EQ(Shown(*doc, at.x, at.y), CCell(1)) << at.x;
        EXPECT_EQ(Shown(*doc, at.x + 2, at.y + 1), CCell(3)) << at.x;
    }
    EXPECT_EQ(Shown(*doc, 2, 2), CCell(1)); // the source stays
    mouse.Click(Inside(0, 0).x, Inside(0, 0).y, ViewMouse::RIGHT);
    EXPECT_EQ(GetCurrentToolId(), 0);
}

TEST_F(ToolCopyTest, MoveCutsTheSourceAtTheDropAndEnds)
{
    SelectTool(4, 44);
    mouse.Drag({Inside(2, 2), Inside(4, 3)});
    EXPECT_EQ(Shown(*doc, 3, 3), CCell(2)); // not cut before the drop
    mouse.Click(Inside(12, 12).x, Inside(12, 12).y);
    EXPECT_EQ(Shown(*doc, 3, 3), CCell());
    EXPECT_EQ(Shown(*doc, 13, 13), CCell(2));
    EXPECT_EQ(GetCurrentToolId(), 0);
}

TEST_F(ToolCopyTest, CutEndsWithTheAreaOnTheClipboard)
{
    SelectTool(4, 45);
    mouse.Drag({Inside(2, 2), Inside(3, 3)});
    EXPECT_EQ(Shown(*doc, 2, 2), CCell());
    EXPECT_EQ(Shown(*doc, 4, 2), CCell(3));
    EXPECT_EQ(GetCurrentToolId(), 0);
    EXPECT_TRUE(CanPasteDesign());
}

TEST_F(ToolCopyTest, FillAndRemoveTakesTwoClicksEachWay)
{
    SelectTool(4, 50);
    mouse.Click(Inside(10, 10).x, Inside(10, 10).y);
    mouse.Click(Inside(11, 12).x, Inside(11, 12).y);
    for (int y = 10; y <= 12; y++)
        for (int x = 10; x <= 11; x++)
            EXPECT_EQ(Cell(x, y), CCell(1));
    EXPECT_EQ(GetCurrentToolGroup(), 4);
    // The right button empties the second rectangle.
    mouse.Click(Inside(2, 2).x, Inside(2, 2).y);
    mouse.Click(Inside(3, 3).x, Inside(3, 3).y, ViewMouse::RIGHT);
    EXPECT_EQ(Cell(2, 2), CCell());
    EXPECT_EQ(Cell(4, 2), CCell(3));
    // A right click before the first corner ends the tool.
    mouse.Click(Inside(0, 0).x, Inside(0, 0).y, ViewMouse::RIGHT);
    EXPECT_EQ(GetCurrentToolId(), 0);
}

// The fill rectangle goes through the current fill style. The set-up
// cells (2..4, 2..3) are six; a rectangle between cells (10, 10) and
// (13, 12), corners given in either order, holds 4 x 3 = 12 more.
TEST_F(ToolCopyTest, FillRectangleWithThePlainStyleSetsExactlyItsCells)
{
    SelectTool(4, 50);
    mouse.Click(Inside(13, 12).x, Inside(13, 12).y);
    mouse.Click(Inside(10, 10).x, Inside(10, 10).y);
    std::vector<CPoint> expected;
    for (int y = 2; y <= 3; y++)
        for (int x = 2; x <= 4; x++)
            expected.emplace_back(x, y);
    for (int y = 10; y <= 12; y++)
        for (int x = 10; x <= 13; x++)
            expected.emplace_back(x, y);
    EXPECT_EQ(StitchedCells(), expected);
    for (int y = 10; y <= 12; y++)
        for (int x = 10; x <= 13; x++)
            EXPECT_EQ(Cell(x, y), CCell(1)) << x << "," << y;
    EXPECT_EQ(doc->GetFillAreas().GetCount(), 0); // a plain fill is not recorded
}

TEST_F(ToolCopyTest, FillRectangleTilesThePatternStyleAndRecordsTheArea)
{
    // A 2 x 1 tile: colour 2 then colour 3.
    UsePatternRow({2, 3});

    SelectTool(4, 50);
    mouse.Click(Inside(14, 11).x, Inside(14, 11).y);
    mouse.Click(Inside(11, 10).x, Inside(11, 10).y);
    // Worked by hand: with the repeat origin at cell (0, 0) and no
    // spacing, tile i starts at column 2i on every row, so column x shows
    // tile column x mod 2: odd columns colour 3, even columns colour 2,
    // whatever corner the drag started from.
    for (int y = 10; y <= 11; y++)
        for (int x = 11; x <= 14; x++)
            EXPECT_EQ(Cell(x, y), CCell(x % 2 ? 3 : 2)) << x << "," << y;
    EXPECT_EQ(StitchedCells().size(), 6u + 8u);
    // The area is kept, so that the fill follows later edits of its style.
    ASSERT_EQ(doc->GetFillAreas().GetCount(), 1);
    const CFillArea* area = doc->GetFillAreas().GetAt(0);
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(area->GetCellBounds(left, top, right, bottom));
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({11, 10, 14, 11}));
    EXPECT_EQ(area->GetCount(), 4 * 4 * 2); // 8 cells of four half cells each
}

TEST_F(ToolCopyTest, EraseRectangleClearsExactlyItsCellsWhateverTheFillStyle)
{
    UsePatternRow({3});

    SelectTool(4, 50);
    mouse.Click(Inside(3, 3).x, Inside(3, 3).y);
    mouse.Click(Inside(4, 2).x, Inside(4, 2).y, ViewMouse::RIGHT);
    // Of the set-up cells (2..4, 2..3) only column 2 is outside.
    EXPECT_EQ(StitchedCells(), std::vector<CPoint>({CPoint(2, 2), CPoint(2, 3)}));
    EXPECT_EQ(Cell(2, 2), CCell(1));
    EXPECT_EQ(doc->GetFillAreas().GetCount(), 0); // erasing records nothing
}

// Lines and objects may lie beyond the 40 x 30 grid; an erase rectangle
// reaching out there clears them, whether it straddles the grid's edge or
// lies wholly outside it. (The mouse hands the tools no point beyond the
// design, so the corners are given to the erase itself.)
TEST_F(ToolCopyTest, EraseRectangleClearsLinesAndObjectsBeyondTheGrid)
{
    struct Case {
        CPoint from, to; // cells
    } cases[] = {{{38, 5}, {45, 8}}, {{42, 5}, {46, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << " to " << c.to.x);
        doc->DeleteLines(TRUE);
        // In the rectangle, outside the grid: a line along row 6 from
        // column 43 to 44 and an object at (43, 6). Outside it: a line on
        // row 20.
        doc->CChart::AddLine(CLineSegment(CShortPoint(2 * 43, 2 * 6), CShortPoint(2 * 44, 2 * 6), 2, FALSE));
        doc->CChart::AddLine(CLineSegment(CShortPoint(2 * 43, 2 * 20), CShortPoint(2 * 44, 2 * 20), 2, FALSE));
        CChart source;
        source.AllocateGrid(2, 2);
        source.SetCellAt(0, 0, CCell(1));
        doc->AddObject(43, 6, new CObjectChart(source), 0, 1);
        ASSERT_EQ(doc->GetObjectCount(), 1);

        FillOrEraseRectangle(Inside(c.from.x, c.from.y).x, Inside(c.from.x, c.from.y).y, Inside(c.to.x, c.to.y).x,
                             Inside(c.to.x, c.to.y).y, FALSE);
        EXPECT_EQ(doc->GetObjectCount(), 0);
        ASSERT_EQ(doc->GetLineCount(), 1);
        CLineSegment kept;
        doc->GetLine(&kept, 0);
        EXPECT_EQ(kept.GetStartHalf(), CShortPoint(2 * 43, 2 * 20));
        EXPECT_EQ(doc->GetFillAreas().GetCount(), 0);
    }
}

TEST_F(ToolCopyTest, KeyCStartsACopyRectangleAsAForcedUndoStep)
{
    ToolMouseEvent(Inside(2, 2).x, Inside(2, 2).y, 0, 'C', FALSE);
    EXPECT_EQ(GetCurrentToolId(), 43);
    EXPECT_EQ(GetCurrentToolGroup(), 2);
    ASSERT_FALSE(UndoRecords().empty());
    EXPECT_EQ(UndoRecords().back().name, "copy");
    EXPECT_TRUE(UndoRecords().back().force);
    // The drag's release copies the rectangle.
    mouse.Press(Inside(4, 3).x, Inside(4, 3).y, ViewMouse::LEFT);
    EXPECT_EQ(GetCurrentToolGroup(), 3);
    // Key C outside the design does nothing.
    SelectStitchCommand(4233, TRUE);
    UndoRecords().clear();
    ToolMouseEvent(Px(45), Px(2), 0, 'C', FALSE);
    EXPECT_EQ(GetCurrentToolId(), 0);
    EXPECT_TRUE(UndoRecords().empty());
}

TEST_F(ToolCopyTest, KeyYTurnsCopyIntoAFreehandCopy)
{
    SelectTool(4, 43);
    ToolMouseEvent(Inside(1, 1).x, Inside(1, 1).y, 0, 'Y', FALSE);
    EXPECT_EQ(GetCurrentToolId(), 48);
    EXPECT_EQ(GetCurrentToolGroup(), 23);
    // Two outline points and the right button: too few, the tool ends.
    mouse.Click(Inside(2, 2).x, Inside(2, 2).y);
    mouse.Click(Inside(5, 2).x, Inside(5, 2).y);
    mouse.Click(Inside(5, 2).x, Inside(5, 2).y, ViewMouse::RIGHT);
    EXPECT_EQ(GetCurrentToolId(), 0);
    EXPECT_TRUE(GetToolPoints().empty());
}

TEST_F(ToolCopyTest, FreehandSelectionFromTheOutline)
{
    SelectTool(4, 88);
    ToolMouseEvent(Inside(1, 1).x, Inside(1, 1).y, 0, 'Y', FALSE);
    EXPECT_EQ(GetCurrentToolId(), 90);
    // Corners of cells (2, 2), (6, 2), (6, 6), (2, 6): half cells 4..12.
    for (CPoint c : {CPoint(2, 2), CPoint(6, 2), CPoint(6, 6), CPoint(2, 6)})
        mouse.Click(Inside(c.x, c.y).x, Inside(c.x, c.y).y);
    mouse.Click(Inside(2, 6).x, Inside(2, 6).y, ViewMouse::RIGHT);
    const CAreaSelection& selection = GetActiveAreaSelection();
    ASSERT_TRUE(selection.IsActive());
    EXPECT_TRUE(selection.IsFreehand());
    EXPECT_TRUE(selection.ContainsCell(3, 3));
    EXPECT_FALSE(selection.ContainsCell(7, 3));
    EXPECT_EQ(GetCurrentToolId(), 0);
}

TEST_F(ToolCopyTest, CommandsChooseTheirTools)
{
    struct Case {
        int command;
        int tool;
        int group;
    };
    const Case cases[] = {{4010, 43, 4}, {4011, 44, 4}, {4012, 45, 4}, {4153, 45, 4}, {4014, 50, 4},
                          {4020, 88, 4}, {4021, 89, 4}, {4239, 39, 4}, {4461, 152, 0}, {4019, 81, 4},
                          {4390, 13, 0}, {4394, 26, 0}, {4233, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_TRUE(IsToolCommand(c.command)) << c.command;
        EXPECT_TRUE(RunToolCommand(c.command)) << c.command;
        EXPECT_EQ(GetCurrentToolId(), c.tool) << c.command;
        EXPECT_EQ(GetCurrentToolGroup(), c.group) << c.command;
    }
    EXPECT_FALSE(IsToolCommand(4002));
    EXPECT_FALSE(RunToolCommand(4002));
}

TEST_F(ToolCopyTest, PasteStampsTheCutArea)
{
    RunToolCommand(4012); // Cut
    mouse.Drag({Inside(2, 2), Inside(3, 3)});
    RunToolCommand(4013); // Paste
    EXPECT_EQ(GetCurrentToolId(), 46);
    EXPECT_EQ(GetCurrentToolGroup(), 3);
    mouse.Click(Inside(20, 20).x, Inside(20, 20).y);
    EXPECT_EQ(Shown(*doc, 20, 20), CCell(1));
    EXPECT_EQ(Shown(*doc, 21, 21), CCell(2));
    EXPECT_EQ(GetCurrentToolId(), 46); // keeps stamping
}
