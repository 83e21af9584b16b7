// The jump stitches the view draws over the chart follow the design: when
// the background sequencing publishes a new set of jumps, the view is
// repainted, so a jump that an edit removed does not linger on screen.
#include "shell/shell_fixture.h"

#include "foundation/program_settings.h"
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
