// The jump stitches the view draws over the chart follow the design: when
// the background sequencing publishes a new set of jumps, the view is
// repainted, so a jump that an edit removed does not linger on screen.
#include "shell/shell_fixture.h"

#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "shell/info_bar.h"
#include "platform/windows/window_capture.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "view/tavel_view.h"

namespace {

// Idle time until the stitch store has nothing left to do.
void RunIdleUntilDone(CTavelApp* app)
{
    for (int i = 0; i < 5000 && app->OnIdle(5); ++i) {
    }
}

// A jump from the left column's top to the right one's, in cells.
bool JumpsAcrossTheGap(const CTavelDoc& document)
{
    for (const CStitchSegment& jump : document.GetJumpSegments())
        if (jump.x1 == 10 && jump.y1 == 10 && jump.x2 == 12 && jump.y2 == 10)
            return true;
    return false;
}

} // namespace

TEST_F(ShellTest, AJumpThatReduceJumpsRemovedIsNotLeftOnTheView)
{
    const int background = GetBackgroundJumps();
    const BOOL shown = AreJumpsShown();
    SetBackgroundJumps(1);
    SetJumpsShown(TRUE);
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    // Two short columns of one colour with an empty column between them:
    // two areas of that colour, so a jump from the first to the second.
    for (int y = 10; y < 12; ++y) {
        document->SetCellAt(10, y, CCell(4));
        document->SetCellAt(12, y, CCell(4));
    }
    document->SetChangedSinceUndoStep(TRUE);
    SetActiveDocumentChanged(TRUE);
    RunIdleUntilDone(app.get());
    ASSERT_TRUE(JumpsAcrossTheGap(*document));
    CTavelView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    view->UpdateWindow();
    Pump();

    // Connect Colour Sections bridges the gap: one area, no jump. The
    // dialog's own redraw comes before the sequencing has caught up.
    {
        ScopedModalHook dialog(DriveDialog(478, [](HWND) {}));
        ASSERT_TRUE(Choose(4528));
    }
    view->UpdateWindow();
    RECT pending{};
    ASSERT_FALSE(GetUpdateRect(view->m_hWnd, &pending, FALSE));
    RunIdleUntilDone(app.get());
    EXPECT_FALSE(JumpsAcrossTheGap(*document));
    // The new jumps are drawn: the view has a repaint coming.
    EXPECT_TRUE(GetUpdateRect(view->m_hWnd, &pending, FALSE));
    // Nothing that changes no jumps asks for a repaint.
    view->UpdateWindow();
    SetActiveDocumentChanged(TRUE);
    RunIdleUntilDone(app.get());
    EXPECT_FALSE(GetUpdateRect(view->m_hWnd, &pending, FALSE));

    SetBackgroundJumps(background);
    SetJumpsShown(shown);
}

TEST_F(ShellTest, TheStatusBarCountsStitchesOverOneThread)
{
    const int background = GetBackgroundJumps();
    const int brush = GetSprayBrushSize();
    const int times = GetCrossTimes();
    SetBackgroundJumps(1);
    SetSprayBrushSize(1);
    SetCrossTimes(0);
    ASSERT_TRUE(Choose(4093));
    // Full Stitch Over 1 (its button on the stitch toolbar), clicked at
    // half cells (2, 2), (3, 2) and (6, 2): the top quarters of cell
    // (1, 1) and the top-left one of cell (3, 1).
    frame->SendMessage(WM_COMMAND, 4411, 0);
    Pump();
    CTavelView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    // Clicks at half cells along half row 2, then the count is made.
    auto clickAndCount = [&](std::initializer_list<int> halves) {
        for (int half : halves) {
            const LPARAM at = MAKELPARAM(view->HalfCellToPixelX(half) + 1, view->HalfCellToPixelY(2) + 1);
            SendMessage(view->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessage(view->m_hWnd, WM_LBUTTONUP, 0, at);
        }
        Pump();
        RunIdleUntilDone(app.get());
    };
    clickAndCount({2, 3, 6});
    // Worked by hand from the writer's rules (the first sequence of the
    // design also holds the start: a jump and a stitch): the two touching
    // quarters are one area, six stitches each, entered by a jump; the
    // lone quarter another. Stitches: the start 1; before each of the two
    // jumps a tie-off of 2; after each jump a stitch of length 0 and a
    // tie-in of 2; the crosses 3 x 6 = 18: 1 + 4 + 6 + 18 = 29. Jumps: the
    // start's and two = 3.
    const std::string text(GetInfoBar()->GetPaneText(kColourCountPane));
    EXPECT_NE(text.find(", 3 jumps, 29 stitches"), std::string::npos) << text;
    // One more lone quarter, at half cell (10, 2): the count is made again,
    // a later sequence of the design, which holds no start (so no tie-off
    // before the first jump either). Stitches: before the second and third
    // jumps a tie-off of 2; after each of the three jumps a stitch of
    // length 0 and a tie-in of 2; the crosses 4 x 6 = 24: 4 + 9 + 24 = 37.
    // Jumps: 3.
    clickAndCount({10});
    const std::string again(GetInfoBar()->GetPaneText(kColourCountPane));
    EXPECT_NE(again.find(", 3 jumps, 37 stitches"), std::string::npos) << again;

    SetBackgroundJumps(background);
    SetSprayBrushSize(brush);
    SetCrossTimes(times);
}
