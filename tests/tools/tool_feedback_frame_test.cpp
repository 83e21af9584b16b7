// The rubber band and the tool prompt as the user sees them in the running
// program: drawn by inverting, so that drawing it twice leaves the view as
// it was, and the prompt pane's texts for the tool and its stage.
#include "frame_tool_fixture.h"

#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"
#include "shell/info_bar.h"
#include "tools/tool_feedback.h"

#include <string>
#include <vector>

namespace {


class ToolFeedbackTest : public FrameToolTest {
protected:
    std::string Prompt() { return std::string(GetInfoBar()->GetPaneText(kPromptPane)); }
};

TEST_F(ToolFeedbackTest, RubberRectangleShowsWhileDraggedAndDrawnTwiceLeavesTheView)
{
    doc->SetCellAt(3, 3, CCell(1));
    view->InvalidateRect(nullptr, FALSE);
    view->UpdateWindow();
    Pump();
    const WindowImage before = CaptureWindow(view->m_hWnd);
    Command(kCopy);
    Move(2, 2);
    Press(2, 2);
    Move(5, 4, MK_LBUTTON);
    Pump();
    ASSERT_EQ(GetCurrentToolGroup(), 2);
    ASSERT_TRUE(IsToolFeedbackShown());
    const WindowImage shown = CaptureWindow(view->m_hWnd);
    // The double outline runs along the cells' edges from (2, 2) to the
    // far edges of (5, 4): pixels 20..60 across, 20..50 down.
    EXPECT_NE(shown.At(40, 20), before.At(40, 20));
    EXPECT_NE(shown.At(40, 19), before.At(40, 19));
    EXPECT_NE(shown.At(60, 35), before.At(60, 35));
    EXPECT_EQ(shown.At(40, 35), before.At(40, 35)); // inside: untouched
    ToggleToolFeedback(FALSE);
    const WindowImage hidden = CaptureWindow(view->m_hWnd);
    EXPECT_EQ(hidden.pixels, before.pixels);
    // Hiding again draws nothing more.
    ToggleToolFeedback(FALSE);
    EXPECT_EQ(CaptureWindow(view->m_hWnd).pixels, before.pixels);
}

TEST_F(ToolFeedbackTest, HidingTakesTheFigureAwayWhereItWasShown)
{
    const WindowImage before = CaptureWindow(view->m_hWnd);
    Command(kCopy);
    Move(4, 4); // the cross of the first corner at (4, 4)
    ASSERT_TRUE(IsToolFeedbackShown());
    // Shown again with another true value (a flag word), nothing more is
    // drawn: a second inverting would take the cross away.
    const WindowImage shown = CaptureWindow(view->m_hWnd);
    DrawToolFeedback(Px(4), Px(4), MK_RBUTTON, GetCurrentToolGroup());
    EXPECT_EQ(CaptureWindow(view->m_hWnd).pixels, shown.pixels);
    // Hidden with another position, it still goes away from (4, 4).
    DrawToolFeedback(Px(9), Px(9), FALSE, GetCurrentToolGroup());
    EXPECT_EQ(CaptureWindow(view->m_hWnd).pixels, before.pixels);
}

TEST_F(ToolFeedbackTest, FloatingCopyEchoIsPutBackWhenHidden)
{
    doc->SetCellAt(2, 2, CCell(2));
    doc->SetCellAt(3, 2, CCell(3));
    view->InvalidateRect(nullptr, FALSE);
    view->UpdateWindow();
    Pump();
    Command(kCopy);
    Drag(2, 2, 3, 2);
    ASSERT_EQ(GetCurrentToolGroup(), 3);
    ToggleToolFeedback(FALSE);
    const WindowImage before = CaptureWindow(view->m_hWnd);
    Move(10, 8);
    const WindowImage shown = CaptureWindow(view->m_hWnd);
    // The copy is shown with its stitches at (10, 8) and (11, 8).
    EXPECT_NE(shown.At(Px(10), Px(8)), before.At(Px(10), Px(8)));
    EXPECT_NE(shown.At(Px(11), Px(8)), before.At(Px(11), Px(8)));
    // The saved screen is kept from move to move and grows for the larger
    // areas: turned upright, at the corner, far out; every area put back.
    const int moves[][3] = {{1, 1, 0}, {20, 15, 'T'}, {5, 12, 0}, {0, 0, 'T'}, {12, 3, 0}};
    for (const auto& m : moves) {
        if (m[2])
            Key((UINT)m[2]);
        Move(m[0], m[1]);
    }
    ToggleToolFeedback(FALSE);
    EXPECT_EQ(CaptureWindow(view->m_hWnd).pixels, before.pixels);
}

struct PromptCase {
    const char* name;
    std::vector<int> commands;
    bool dragging;
    std::string prompt;
};

TEST_F(ToolFeedbackTest, PromptPaneNamesTheToolAndWhatItExpects)
{
    const std::vector<PromptCase> cases = {
        {"cell tool", {4389}, false, "Set crosses,  Left = Draw/Right = Delete"},
        {"copy, first corner", {kCopy}, false, "Copy area,  Enter first corner of box"},
        {"copy, second corner", {kCopy}, true, "Copy area,  Select second corner - width 4, height 3"},
        {"move", {4011}, false, "Move Area,  Enter first corner of box"},
        {"randomise", {4238}, false, "Randomise,  Left = Spray, Right = Quit"},
        {"paste", {kCopy, 4013}, false, "Paste Area,  Enter position of box, R = Mirror, J = Flip, T = Rotate"},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int command : c.commands) {
            if (command == 4013) {
                Drag(2, 2, 4, 3);
                RightClick(0, 0);
            }
            Command(command);
        }
        Move(2, 2);
        if (c.dragging) {
            Press(2, 2);
            Move(5, 4, MK_LBUTTON);
        }
        EXPECT_EQ(Prompt(), c.prompt);
        if (c.dragging)
            Release(5, 4);
        RightClick(0, 0);
        Command(4389);
    }
}

TEST_F(ToolFeedbackTest, NarrowFrameShowsTheShortForms)
{
    Command(kCopy);
    Drag(2, 2, 4, 3);
    ASSERT_EQ(GetCurrentToolGroup(), 3);
    frame->ShowWindow(SW_RESTORE);
    frame->MoveWindow(0, 0, 300, 400);
    Pump();
    Move(6, 6);
    EXPECT_EQ(Prompt(), "Copy area,  R = Mirror, J = Flip, T = Rot");
}

} // namespace
