// The mouse handler's own rules: tool keys, keys that depend on the design,
// the idle step, and the step-by-step check of line edits.
#include "tool_view_fixture.h"

#include "foundation/config_file.h"
#include "shell/frame_commands.h"
#include "tools/tool_feedback.h"
#include "lines/line_segment.h"
#include "../lines/line_editing_support.h"

TEST_F(ToolViewTest, ToolKeysSelectToolsDirectly)
{
    struct Case {
        int key;
        int tool;
        int group;
    };
    const Case cases[] = {{-1, 13, 0}, {-4, 29, 0}, {-8, 150, 53}, {-11, 28, 8}, {-14, 131, 42},
                          {-16, 37, 43}, {-23, 146, 49}, {-33, 159, 0}, {-35, 24, 0}};
    for (const Case& c : cases) {
        ToolMouseEvent(0, 0, 0, c.key, FALSE);
        EXPECT_EQ(GetCurrentToolId(), c.tool) << c.key;
        EXPECT_EQ(GetCurrentToolGroup(), c.group) << c.key;
        EXPECT_TRUE(GetIgnoreDragAfterCommand()) << c.key;
        if (c.key == -4) {
            EXPECT_EQ(GetCurrentToolState().snapKind, 3); // beads on half cells
        }
    }
    // The whole table of tool keys and the tools they select.
    const std::pair<int, int> keys[] = {
        {-1, 13},   {-2, 14},   {-3, 26},   {-4, 29},   {-5, 15},   {-6, 16},   {-7, 30},   {-8, 150},
        {-9, 17},   {-10, 18},  {-11, 28},  {-12, 124}, {-13, 125}, {-14, 131}, {-15, 130}, {-16, 37},
        {-17, 32},  {-18, 33},  {-19, 34},  {-20, 35},  {-21, 36},  {-22, 27},  {-23, 146}, {-24, 126},
        {-25, 127}, {-26, 128}, {-27, 31},  {-28, 19},  {-29, 20},  {-30, 21},  {-31, 22},  {-32, 158},
        {-33, 159}, {-35, 24},  {-36, 23},
    };
    for (auto [key, tool] : keys) {
        ToolMouseEvent(0, 0, 0, 0, TRUE);
        ToolMouseEvent(0, 0, 0, key, FALSE);
        EXPECT_EQ(GetCurrentToolId(), tool) << key;
    }
}

TEST_F(ToolViewTest, KeysThatDependOnTheDesign)
{
    // F starts Fill And Remove, but not in lace designs.
    ToolMouseEvent(Inside(3, 3).x, Inside(3, 3).y, 0, 'F', FALSE);
    EXPECT_EQ(GetCurrentToolId(), 50);
    EXPECT_EQ(UndoRecords().back().name, "fill");
    ToolMouseEvent(0, 0, 0, 0, TRUE);
    doc->SetDesignType(8192);
    ToolMouseEvent(Inside(3, 3).x, Inside(3, 3).y, 0, 'F', FALSE);
    EXPECT_NE(GetCurrentToolId(), 50);
    doc->SetDesignType(1);
    // Z starts the zoom rectangle without an undo step; M the move.
    UndoRecords().clear();
    ToolMouseEvent(Inside(3, 3).x, Inside(3, 3).y, 0, 'Z', FALSE);
    EXPECT_EQ(GetCurrentToolId(), 1);
    EXPECT_TRUE(UndoRecords().empty());
    ToolMouseEvent(Inside(3, 3).x, Inside(3, 3).y, 0, 'M', FALSE);
    EXPECT_EQ(GetCurrentToolId(), 44);
    EXPECT_EQ(GetToolAnchorX1(), Inside(3, 3).x);
}

// The keys every tool shares that give a menu command: the command posted
// to the frame and whether the tool ends with it (the keys' list of the
// design window: D grid lines off, E extend, H hide colours, L lines, N
// normal view, P print, S stitches, V view designs, W work area).
TEST_F(ToolViewTest, CommandKeysPostTheirCommandAndEndTheToolOrNot)
{
    // B starts the Save Motif rectangle without an undo step, C the copy
    // with one.
    UndoRecords().clear();
    ToolMouseEvent(Inside(3, 3).x, Inside(3, 3).y, 0, 'B', FALSE);
    EXPECT_EQ(GetCurrentToolId(), 53);
    EXPECT_TRUE(UndoRecords().empty());
    ToolMouseEvent(Inside(3, 3).x, Inside(3, 3).y, 0, 'C', FALSE);
    EXPECT_EQ(GetCurrentToolId(), 43);
    ASSERT_FALSE(UndoRecords().empty());
    EXPECT_EQ(UndoRecords().back().name, "copy");
    // The test frame stands as the main frame for the posted commands.
    ASSERT_EQ(GetMainWindowHandle(), nullptr);
    SetMainFrame(frame->m_hWnd, nullptr);
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    struct Case {
        int key;
        int command;
        bool ends;
    };
    const Case cases[] = {{'D', 4237, false}, {'E', 4274, true}, {'H', 4072, false},
                          {'L', 4001, true},  {'N', 4000, true},  {'P', 4005, true},
                          {'S', 4002, true},  {'V', 4077, false}, {'W', 4073, false}};
    for (const Case& c : cases) {
        SelectTool(4, 43);
        ToolMouseEvent(Inside(3, 3).x, Inside(3, 3).y, 0, c.key, FALSE);
        ASSERT_TRUE(PeekMessage(&msg, frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) << (char)c.key;
        EXPECT_EQ(LOWORD(msg.wParam), c.command) << (char)c.key;
        EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) << (char)c.key;
        EXPECT_EQ(GetCurrentToolId() != 43, c.ends) << (char)c.key;
    }
    SetMainFrame(nullptr, nullptr);
}

// Outside the design (column 45 of a 40-column design) key T still turns
// the floating copy while key C starts no new copy.
TEST_F(ToolViewTest, KeyTTurnsTheCopyOutsideTheDesignWhereKeyCDoesNothing)
{
    doc->SetCellAt(2, 2, CCell(2));
    ToolMouseEvent(Inside(2, 2).x, Inside(2, 2).y, 0, 'C', FALSE);
    ASSERT_EQ(GetCurrentToolId(), 43);
    mouse.Drag({Inside(2, 2), Inside(3, 2)});
    ASSERT_EQ(GetCurrentToolGroup(), 3);
    const CPoint outside(Px(45) + 7, Px(5) + 7);
    ASSERT_EQ(GetCurrentToolState().orientation, 0);
    ToolMouseEvent(outside.x, outside.y, 0, 'T', FALSE);
    EXPECT_EQ(GetCurrentToolState().orientation, 1);
    UndoRecords().clear();
    ToolMouseEvent(outside.x, outside.y, 0, 'C', FALSE);
    EXPECT_EQ(GetCurrentToolGroup(), 3);
    EXPECT_TRUE(UndoRecords().empty());
    ToolMouseEvent(0, 0, 0, 0, TRUE);
}

TEST_F(ToolViewTest, IdleStepWithoutACheckDoesNothing)
{
    SelectTool(4, 43);
    ToolMouseEvent(Inside(2, 2).x, Inside(2, 2).y, 1, 0, FALSE);
    const int group = GetCurrentToolGroup();
    ToolMouseEvent(0, 0, 3, 0, FALSE);
    EXPECT_EQ(GetCurrentToolGroup(), group);
    EXPECT_EQ(GetCurrentToolId(), 43);
}

TEST_F(ToolViewTest, VerifiedEditsHighlightThenDeleteOrMoveOn)
{
    const int previous = GetVerifyBsEdits();
    SetVerifyBsEdits(1);
    // Two knots at the same point and one elsewhere.
    for (CDoublePoint p : {CDoublePoint(2, 2), CDoublePoint(2, 2), CDoublePoint(5, 5)}) {
        CLineSegment knot;
        knot.SetStart(p);
        knot.SetEnd(p);
        knot.SetColour(1);
        knot.SetWidth(256);
        doc->CChart::AddLine(knot);
    }
    SelectStitchCommand(4394, TRUE); // French Knots
    mouse.Click(Px(2), Px(2), ViewMouse::RIGHT);
    EXPECT_EQ(GetCurrentToolId(), 87);
    EXPECT_EQ(GetVerifiedLineIndex(), 0);
    EXPECT_TRUE(IsLineHighlightShown());
    // The right button moves on to the next knot at the point, then ends.
    mouse.Click(Px(2), Px(2), ViewMouse::RIGHT);
    EXPECT_EQ(GetVerifiedLineIndex(), 1);
    mouse.Click(Px(2), Px(2), ViewMouse::RIGHT);
    EXPECT_EQ(GetCurrentToolId(), 26);
    EXPECT_EQ(doc->GetLineCount(), 3);
    // Start again; the left button deletes the highlighted knot.
    mouse.Click(Px(2), Px(2), ViewMouse::RIGHT);
    mouse.Click(Px(2), Px(2));
    EXPECT_EQ(doc->GetLineCount(), 2);
    EXPECT_EQ(UndoRecords().back().name, "delete french knots");
    EXPECT_EQ(GetCurrentToolId(), 26);
    SetVerifyBsEdits(previous);
}
