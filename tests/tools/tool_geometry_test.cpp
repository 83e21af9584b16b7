// Snapping, the tool grid, the line engine's points and over-1 stitches,
// the tool state's snap kinds, the tool point lists and the offset copy.
#include "tool_view_fixture.h"

#include "chart/cell.h"
#include "lines/line_segment.h"
#include "motifs/shape_outline.h"
#include "platform/windows/message_box.h"
#include "printsettings/print_options.h"
#include "shell/current_tool_button.h"
#include "support/modal_expectations.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_codes.h"
#include "stitches/stitch_definition.h"
#include "stitches/stitch_library.h"
#include "tools/stitch_line_engine.h"
#include "tools/tool_coordinates.h"
#include "tools/tool_feedback.h"
#include "tools/tool_points.h"
#include "tools/tool_rect_ops.h"

TEST_F(ToolViewTest, SnapKindsOfThePointer)
{
    // Cells of 20 pixels from column 0.
    struct Case {
        int snap;
        int x;
        int expected;
    };
    const Case cases[] = {
        {0, 31, 30}, {1, 31, 20}, {2, 31, 35}, {3, 31, 30}, {4, 31, 31}, {5, 31, 31}, {2, 22, 25},
    };
    for (const Case& c : cases) {
        GetCurrentToolState().snapKind = c.snap;
        EXPECT_EQ(SnapPixelX(c.x), c.expected) << c.snap << " " << c.x;
        EXPECT_EQ(SnapPixelY(c.x), c.expected) << c.snap << " " << c.x;
    }
}

TEST_F(ToolViewTest, ToolGridFollowsTheStitch)
{
    SetCurrentStitchCode(0x1111);
    EXPECT_EQ(GetToolGridUnitsPerCell(), 1);
    EXPECT_EQ(PixelToToolGridX(45), 2);
    SetCurrentStitchCode(0xFFFF); // full-length line: cell corners
    EXPECT_EQ(GetToolGridUnitsPerCell(), 2);
    EXPECT_EQ(PixelToToolGridX(45), 4);
    EXPECT_EQ(ToolGridToPixelX(-3), -20); // cell -1 (-3 / 2 toward zero)
    SetCurrentStitchCode(0xFFFE);
    EXPECT_EQ(PixelToToolGridX(45), 4);
    EXPECT_EQ(PixelToToolGridX(55), 5);
    EXPECT_EQ(ToolGridToPixelX(5), 50);
}

TEST_F(ToolViewTest, BlockStitchCornerKeepsTheStitchesShape)
{
    // A block stitch offered on the stitch bar, one tool-grid unit a cell
    // (20 pixels); the anchor is the middle of cell (2, 2), the pointer
    // (px, py) units from it. Worked by hand from the rules of the drag:
    // - 3 x 1, pointer 4 right on its row: the corner moves to 5 units
    //   right and (1 x 5 + 1) / 3 = 2 units down;
    // - 6 x 4 Multiple Scale Only, pointer 1 right on its row: 2 right and
    //   1 down, wider than the stitch; the width rounds to 6 x ((2 + 3) / 6)
    //   = 0 and the corner takes the full grid height, 4 down;
    // - 6 x 8 Multiple Scale Only, pointer 1 right and 1 up: 2 right and
    //   2 up, wider; the width rounds to 0 and the corner goes 1 up.
    struct Case {
        int width, height, properties;
        int px, py;
        int expectedX, expectedY;
    };
    const Case cases[] = {
        {3, 1, 0x302, 4, 0, 5, 2},
        {6, 4, 0x302 | STITCH_MULTIPLE_SCALE_ONLY, 1, 0, 0, 4},
        {6, 8, 0x302 | STITCH_MULTIPLE_SCALE_ONLY, 1, -1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        CChart shape;
        shape.AllocateGrid(c.width, c.height);
        CLineSegment line;
        line.SetStart(CDoublePoint(0, 0.5));
        line.SetEnd(CDoublePoint(c.width, c.height - 0.5));
        line.SetColour(1);
        shape.AddLine(line);
        CStitchGeometry geometry;
        geometry.FromChart(shape);
        CStitchDefinition block(CString("block"), geometry);
        block.SetProperties(c.properties);
        ASSERT_EQ(block.GetGridWidth(), c.width);
        ASSERT_EQ(block.GetGridHeight(), c.height);
        doc->GetStitchLibrary().RemoveAll();
        doc->GetStitchLibrary().AddCopy(block);
        StitchBarRequests requests;
        requests.selectedIndex = [] { return 0; };
        SetStitchBarRequests(requests);
        SetCurrentStitchCode(0x1111);
        ASSERT_EQ(PixelToToolGridX(50), 2);
        int x = 50 + c.px * 20, y = 50 + c.py * 20;
        ConstrainBlockStitchCorner(50, 50, &x, &y);
        SetStitchBarRequests(StitchBarRequests());
        EXPECT_EQ(PixelToToolGridX(x) - 2, c.expectedX);
        EXPECT_EQ(PixelToToolGridY(y) - 2, c.expectedY);
    }
}

TEST(ToolGeometryTest, SquareConstraint)
{
    struct Case {
        CDoublePoint point, expected;
    };
    const Case cases[] = {{{3, 1}, {3, 3}}, {{-2, 5}, {-5, 5}}, {{2, 2}, {2, 2}}, {{-4, -1}, {-4, -4}}};
    for (const Case& c : cases) {
        CDoublePoint p = c.point;
        ConstrainToSquare(CDoublePoint(0, 0), p);
        EXPECT_EQ(p, c.expected);
    }
}

// Square on the fabric with a stitch twice as wide as tall (28 across,
// 14 down). Worked by hand: 40 across becomes 20 fabric units, the square
// makes y 20, and 20 becomes 40 pixels again; a pointer left of and above
// the anchor keeps its side.
TEST_F(ToolViewTest, SquareOnTheFabricFollowsTheStitchAspect)
{
    doc->GetPrintOptions().SetFabricCountAcross(28);
    doc->GetPrintOptions().SetFabricCountDown(14);
    struct Case {
        CShortPoint point, expected;
    };
    const Case cases[] = {{{40, 10}, {40, 20}}, {{-10, -30}, {-60, -30}}, {{30, 5}, {30, 15}}};
    for (const Case& c : cases) {
        CShortPoint p = c.point;
        ConstrainToSquareOnFabric(CShortPoint(0, 0), p);
        EXPECT_EQ(p.x, c.expected.x) << c.point.x << "," << c.point.y;
        EXPECT_EQ(p.y, c.expected.y) << c.point.x << "," << c.point.y;
    }
}

TEST(ToolGeometryTest, PointsOfALine)
{
    auto points = [](CShortPoint a, CShortPoint b) {
        Cells out;
        ForEachLinePoint(a, b, [&](int x, int y) { out.emplace_back(x, y); });
        return out;
    };
    EXPECT_EQ(points({0, 0}, {3, 1}), (Cells{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
    // An exact half rounds down.
    EXPECT_EQ(points({0, 0}, {2, 1}), (Cells{{0, 0}, {1, 0}, {2, 1}}));
    // Right to left plots the same cells; 45 degrees steps along y.
    EXPECT_EQ(points({3, 1}, {0, 0}), points({0, 0}, {3, 1}));
    EXPECT_EQ(points({0, 0}, {2, 2}), (Cells{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(points({1, 4}, {1, 4}), (Cells{{1, 4}}));
}

TEST_F(ToolViewTest, Over1StitchesLandInTheirParts)
{
    const CCell colour(3);
    SetCurrentStitchCode(0xFFE9); // vertical half over 1
    SetOver1PartAtHalfCell(5, 4, colour);
    SetOver1PartAtHalfCell(4, 7, colour);
    ASSERT_NE(doc->GetStitchCellAt(2, 2), nullptr);
    EXPECT_EQ(*doc->GetStitchCellAt(2, 2)->GetPart(CStitchCell::PART_RIGHT), colour);
    EXPECT_EQ(*doc->GetStitchCellAt(2, 3)->GetPart(CStitchCell::PART_LEFT), colour);
    SetCurrentStitchCode(0xFFE8); // horizontal half over 1
    SetOver1PartAtHalfCell(11, 9, colour);
    EXPECT_EQ(*doc->GetStitchCellAt(5, 4)->GetPart(CStitchCell::PART_BOTTOM), colour);
    SetCurrentStitchCode(0xFFEC); // full over 1: the quarter by parity
    SetOver1PartAtHalfCell(21, 20, colour);
    EXPECT_EQ(*doc->GetStitchCellAt(10, 10)->GetPart(CStitchCell::PART_TR), colour);
    // Outside the design nothing is written.
    SetOver1PartAtHalfCell(-1, 0, colour);
    SetOver1PartAtHalfCell(80, 0, colour);

    // The brush of size 3 paints offsets -1..1, stepping whole cells along
    // the half stitch's direction.
    SetSprayBrushSize(3);
    SetCurrentStitchCode(0xFFE9);
    PaintOver1Brush(31, 41, colour);
    int painted = 0;
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++)
            if (const CStitchCell* record = doc->GetStitchCellAt(x, y); record && x >= 14 && y >= 19)
                painted += !record->GetPart(CStitchCell::PART_LEFT)->IsAll(0) +
                           !record->GetPart(CStitchCell::PART_RIGHT)->IsAll(0);
    // Half cells 30..32 across (cells 15, 16: left and right halves), rows
    // 39, 41, 43 (cells 19, 20, 21).
    EXPECT_EQ(painted, 9);
}

TEST_F(ToolViewTest, Over1ToolPaintsAlongADrag)
{
    SelectStitchCommand(4411, TRUE); // Full Stitch Over 1
    EXPECT_EQ(GetCurrentToolId(), 32);
    mouse.Drag({CPoint(Px(3) + 2, Px(3) + 2), CPoint(Px(3) + 12, Px(3) + 2)});
    ASSERT_NE(doc->GetStitchCellAt(3, 3), nullptr);
    EXPECT_EQ(*doc->GetStitchCellAt(3, 3)->GetPart(CStitchCell::PART_TL), CCell(1));
    EXPECT_EQ(*doc->GetStitchCellAt(3, 3)->GetPart(CStitchCell::PART_TR), CCell(1));
    EXPECT_TRUE(doc->GetStitchCellAt(3, 3)->GetPart(CStitchCell::PART_BL)->IsAll(0));
    mouse.Click(Px(3) + 12, Px(3) + 2, ViewMouse::RIGHT);
    EXPECT_TRUE(doc->GetStitchCellAt(3, 3) == nullptr || doc->GetStitchCellAt(3, 3)->GetPart(1)->IsAll(0));
}

TEST_F(ToolViewTest, SnapKindsOfToolsAndTheCancelGuard)
{
    SelectStitchCommand(4391, TRUE); // Half Length Single Backstitch
    SetCurrentTool(4, 64, 0);
    EXPECT_EQ(GetCurrentToolState().snapKind, 3);
    SelectStitchCommand(4425, TRUE); // Full Line
    SetCurrentTool(4, 64, 0);
    EXPECT_EQ(GetCurrentToolState().snapKind, 1);
    SelectStitchCommand(4181, TRUE); // Single Backstitch - Anywhere
    SetCurrentTool(4, 64, 0);
    EXPECT_EQ(GetCurrentToolState().snapKind, 4);
    SetCurrentTool(4, 64, 2); // filled: cell centres
    EXPECT_EQ(GetCurrentToolState().snapKind, 0);
    // Beads, whatever the tool: kind 4 with "Snap to None", kind 5 with any
    // other snap mode (the rule and worked example of the tool state).
    SetSnapMode(4290); // Snap to None
    doc->SetDesignType(0x200000);
    SetCurrentTool(4, 30, 0);
    EXPECT_EQ(GetCurrentToolState().snapKind, 4);
    SetSnapMode(4296); // Snap to Grid
    SetCurrentTool(4, 30, 0);
    EXPECT_EQ(GetCurrentToolState().snapKind, 5);
    SetSnapMode(4297); // back to the program's start, Snap to Grid and Pins
    doc->SetDesignType(1);

    // A cancel from inside the cancel does nothing.
    SetCurrentTool(4, 43, 0);
    GetCurrentToolState().cancelling = TRUE;
    CancelCurrentTool();
    EXPECT_EQ(GetCurrentToolId(), 43);
    GetCurrentToolState().cancelling = FALSE;
    ToolMouseEvent(0, 0, 0, 0, TRUE);
    EXPECT_EQ(GetCurrentToolId(), 17);
}

TEST(ToolGeometryTest, ToolPointLists)
{
    ClearToolPoints();
    CShortPoint low, high;
    GetToolPointBounds(&low, &high);
    EXPECT_EQ(low, CShortPoint(0, 0));
    EXPECT_EQ(high, CShortPoint(0, 0));
    AddToolPoint(CShortPoint(0, 0));
    AddToolPoint(CShortPoint(10, 0));
    EXPECT_FALSE(CloseToolPolygon());
    EXPECT_EQ((int)GetToolPoints().size(), 2);
    AddToolPoint(CShortPoint(10, 10));
    EXPECT_TRUE(CloseToolPolygon());
    EXPECT_EQ(GetToolPoints().back(), CShortPoint(0, 0));
    EXPECT_TRUE(ToolPolygonContains(CShortPoint(7, 2)));
    EXPECT_TRUE(ToolPolygonContains(CShortPoint(5, 0)));    // on an edge
    EXPECT_FALSE(ToolPolygonContains(CShortPoint(2, 7)));
    GetToolPointBounds(&low, &high);
    EXPECT_EQ(high, CShortPoint(10, 10));
    ClearToolPoints();
    EXPECT_FALSE(ToolPolygonContains(CShortPoint(7, 2)));
}

TEST_F(ToolViewTest, OffsetCopyReadsEverySourceFirst)
{
    for (int x = 0; x < 4; x++)
        doc->SetCellAt(x, 2, CCell(x + 1)); // A B C D
    EXPECT_FALSE(SetCopyOffset(Px(1), Px(1), Px(1) + 5, Px(1) + 5));
    CopyCellFromOffset(1, 2);
    EXPECT_EQ(Cell(1, 2), CCell(2));
    ASSERT_TRUE(SetCopyOffset(Px(1), Px(1), Px(2), Px(1)));
    CopyRectFromOffset(Px(0), Px(2), Px(3), Px(2));
    EXPECT_EQ(Cell(0, 2), CCell(1)); // its source lies outside: unchanged
    EXPECT_EQ(Cell(1, 2), CCell(1));
    EXPECT_EQ(Cell(2, 2), CCell(2));
    EXPECT_EQ(Cell(3, 2), CCell(3));
}

TEST_F(ToolViewTest, CloneSprayPaintsFromTheOffset)
{
    doc->SetCellAt(2, 2, CCell(4));
    SelectTool(4, 39); // Clone Spray
    // Identical start and end points are refused with a message.
    {
        ExpectMessageBox box("The start and end points of the clone offset must be different\nPlease re-enter", IDOK);
        mouse.Click(Px(5), Px(5));
        EXPECT_EQ(box.Seen().size(), 1u);
        EXPECT_EQ(GetCurrentToolState().group, 4);
    }
    mouse.Drag({CPoint(Px(2), Px(2)), CPoint(Px(6), Px(3))});
    EXPECT_EQ(GetCurrentToolId(), 40);
    mouse.Drag({CPoint(Px(6), Px(3)), CPoint(Px(7), Px(3))});
    EXPECT_EQ(Cell(6, 3), CCell(4));
    EXPECT_EQ(Cell(7, 3), CCell());
}

TEST_F(ToolViewTest, AnchorsFollowAZoom)
{
    GetCurrentToolState().anchor1 = CPoint(45, 65);
    GetCurrentToolState().anchor2 = CPoint(100, 20);
    SaveToolAnchors();
    view->SetCellWidth(10);
    view->SetCellHeight(10);
    RestoreToolAnchors();
    // 2.25 and 3.25 cells at 10 pixels, rounded half away from zero.
    EXPECT_EQ(GetCurrentToolState().anchor1, CPoint(23, 33));
    EXPECT_EQ(GetCurrentToolState().anchor2, CPoint(50, 10));
}

TEST_F(ToolViewTest, AnchorsStayOnTheirCellsWhenTheViewScrollsOrZooms)
{
    GetCurrentToolState().anchor1 = CPoint(90, 130); // 4.5 and 6.5 cells of 20 pixels
    view->SetFirstColumn(2);
    view->SetFirstRow(3);
    EXPECT_EQ(GetCurrentToolState().anchor1, CPoint(50, 70));
    view->SetCellWidth(10);
    view->SetCellHeight(4);
    EXPECT_EQ(GetCurrentToolState().anchor1, CPoint(25, 14));
}

TEST_F(ToolViewTest, Over1BrushOfSizeZeroStillPaintsOneStitch)
{
    // A brush size below one from the settings file would paint nothing.
    SetSprayBrushSize(0);
    SetCurrentStitchCode(0xFFEC);
    PaintOver1Brush(6, 6, CCell(2));
    ASSERT_NE(doc->GetStitchCellAt(3, 3), nullptr);
    EXPECT_EQ(*doc->GetStitchCellAt(3, 3)->GetPart(CStitchCell::PART_TL), CCell(2));
}

// The square of side 20 fitted on the line from (0, 0) to (20, 0) stands
// above it, from y 0 up to y -20.
TEST(ShapeOutlineTest, WindingTestsAndTheInteriorPoint)
{
    CShapeOutline unit;
    unit.BuildShape(1);
    const CShapeOutline square = unit.FitToLine(0, 0, 20, 0);
    struct Case {
        CDoublePoint p;
        BOOL contains;
        BOOL withMargin;
    };
    const Case cases[] = {
        {{10, -10}, TRUE, TRUE},
        {{10, 0}, TRUE, FALSE},   // on a side
        {{10, 0.2}, TRUE, FALSE}, // outside, within 0.25 of a side
        {{10, -0.5}, TRUE, FALSE},
        {{30, -10}, FALSE, FALSE},
        {{10, 10}, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(square.Contains(c.p), c.contains) << c.p.x << "," << c.p.y;
        EXPECT_EQ(square.ContainsWithMargin(c.p), c.withMargin) << c.p.x << "," << c.p.y;
    }
    CDoublePoint p(100, 100);
    ASSERT_TRUE(square.FindInteriorPoint(p));
    CDoublePoint min, max;
    square.GetBounds(min, max);
    // The shape's turns use 2 pi to ten digits, so its corners lie within
    // a few billionths of the exact ones.
    for (const auto& [got, want] : {std::pair{p, CDoublePoint(10, -10)}, std::pair{min, CDoublePoint(0, -20)},
                                    std::pair{max, CDoublePoint(20, 0)}}) {
        EXPECT_NEAR(got.x, want.x, 1e-6);
        EXPECT_NEAR(got.y, want.y, 1e-6);
    }
    CShapeOutline empty;
    EXPECT_FALSE(empty.FindInteriorPoint(p));
}

namespace {
std::vector<int> g_pickedCommands;
void RecordPickedCommand(int command, BOOL) { g_pickedCommands.push_back(command); }
} // namespace

// Pick Stitch, View > Zoom and View > Centre act on the current stitch and
// the view instead of only ending.
TEST_F(ToolViewTest, PickStitchZoomAndCentreToolsAct)
{
    // Pick Stitch on a three-quarter stitch (all quarters but the bottom
    // right) selects that stitch's command, 4395, and the tool stays.
    doc->SetCellAt(5, 5, CCell(4, 4, 4, 0));
    const CurrentToolButtonHandler previous = SetCurrentToolButtonHandler(RecordPickedCommand);
    g_pickedCommands.clear();
    SetCurrentTool(4, 58, 0);
    mouse.Click(Px(5) + 3, Px(5) + 3);
    SetCurrentToolButtonHandler(previous);
    EXPECT_EQ(g_pickedCommands, std::vector<int>{4395});
    EXPECT_EQ(GetCurrentToolId(), 58);

    // Zoom: a drag from cell (2, 3) to cell (11, 8) makes the view start at
    // the dragged corner with cells larger than their 20 pixels, columns 2
    // to 11 still in sight.
    CRect client;
    view->GetClientRect(&client);
    SetCurrentTool(4, 1, 0);
    mouse.Drag({Inside(2, 3), Inside(11, 8)});
    EXPECT_EQ(view->GetFirstColumn(), 2);
    EXPECT_EQ(view->GetFirstRow(), 3);
    EXPECT_GT(view->GetCellWidth(), kCell);
    EXPECT_LE(view->CellToPixelX(12), client.Width());

    // Centre: a click on cell (11, 7), at the zoomed view's right, brings
    // that cell to the middle of the view (within a cell either way); the
    // tool stays until the right button.
    SetCurrentTool(4, 2, 0);
    mouse.Click(view->CellToPixelX(11) + 1, view->CellToPixelY(7) + 1);
    EXPECT_GT(view->GetFirstColumn(), 2);
    EXPECT_NEAR(view->PixelToCellX(client.Width() / 2), 11, 1);
    EXPECT_NEAR(view->PixelToCellY(client.Height() / 2), 7, 1);
    EXPECT_EQ(GetCurrentToolId(), 2);
    mouse.Click(client.Width() / 2, client.Height() / 2, ViewMouse::RIGHT);
    EXPECT_NE(GetCurrentToolId(), 2);
}
