// The jump stitches the view draws over the chart follow the design: when
// the background sequencing publishes a new set of jumps, the view is
// repainted, so a jump that an edit removed does not linger on screen.
#include "shell/shell_fixture.h"

#include "embroidery/machine_stitch_preview.h"
#include "shell/frame_commands.h"

#include "foundation/import_settings.h"
#include "lines/line_segment.h"
#include "foundation/program_settings.h"
#include "palette/palette_bar_colours.h"
#include "shell/info_bar.h"
#include "platform/windows/window_capture.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "view/tavel_view.h"

#include <random>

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

// Jumps counted in the background, crosses without their own times, for
// one test; the settings are given back afterwards.
class CountedInTheBackground {
public:
    CountedInTheBackground() : m_background(GetBackgroundJumps()), m_times(GetCrossTimes())
    {
        SetBackgroundJumps(1);
        SetCrossTimes(0);
    }
    ~CountedInTheBackground()
    {
        SetBackgroundJumps(m_background);
        SetCrossTimes(m_times);
    }

private:
    int m_background;
    int m_times;
};

// Jumps shown on the view for one test; the setting is given back
// afterwards.
class JumpsShownOnTheView {
public:
    JumpsShownOnTheView() : m_shown(AreJumpsShown()) { SetJumpsShown(TRUE); }
    ~JumpsShownOnTheView() { SetJumpsShown(m_shown); }

private:
    BOOL m_shown;
};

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
    // Worked by hand from the writer's rules (every sequence of the design
    // holds the start: a jump and a stitch): the two touching
    // quarters are one area, six stitches each, entered by a jump; the
    // lone quarter another. Stitches: the start 1; before each of the two
    // jumps a tie-off of 2; after each jump a stitch of length 0 and a
    // tie-in of 2; the crosses 3 x 6 = 18: 1 + 4 + 6 + 18 = 29. Jumps: the
    // start's and two = 3.
    const std::string text(GetInfoBar()->GetPaneText(kColourCountPane));
    EXPECT_NE(text.find(", 3 jumps, 29 stitches"), std::string::npos) << text;
    // One more lone quarter, at half cell (10, 2): the count is made again,
    // from the start as every time. Stitches: the start 1; before each of
    // the three jumps a tie-off of 2; after each a stitch of length 0 and a
    // tie-in of 2; the crosses 4 x 6 = 24: 1 + 6 + 9 + 24 = 40. Jumps: the
    // start's and three = 4.
    clickAndCount({10});
    const std::string again(GetInfoBar()->GetPaneText(kColourCountPane));
    EXPECT_NE(again.find(", 4 jumps, 40 stitches"), std::string::npos) << again;

    SetBackgroundJumps(background);
    SetSprayBrushSize(brush);
    SetCrossTimes(times);
}

// One design has one set of counts, however and whenever they are made:
// at idle time, again after an edit that comes back to the same design,
// by Calculate Jumps, and after saving and opening the design again. Two
// full crosses of colour 1 apart, at cells (1, 1) and (4, 1), one pass.
// Worked by hand from the writer's rules: the start (a jump of length 0
// to the origin and a stitch there); each cross entered by a jump, with a
// tie-off of 2 stitches before it and after it a stitch of length 0 and a
// tie-in of 2; a cross of 6 stitches. Stitches 1 + 2 x (2 + 3 + 6) = 23;
// jumps 1 + 2 = 3. The worksheet counts a block's stitches as its
// segments and one, leaving out the stitch of length 0 after each of the
// 3 jumps: 23 - 3 + 1 = 21; its jumps are the same 3.
TEST_F(ShellTest, ADesignsStitchesAndJumpsAreCountedAlikeEveryTime)
{
    const CountedInTheBackground counting;
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    document->SetCellAt(1, 1, CCell(1));
    document->SetCellAt(4, 1, CCell(1));
    const auto countsShown = [&]() {
        CTavelDoc* active = GetActiveDocument();
        active->SetChangedSinceUndoStep(TRUE);
        SetActiveDocumentChanged(TRUE);
        RunIdleUntilDone(app.get());
        return std::string(GetInfoBar()->GetPaneText(kColourCountPane));
    };
    const std::string expected = ", 3 jumps, 23 stitches";
    const std::string first = countsShown();
    EXPECT_NE(first.find(expected), std::string::npos) << first;
    // A cell drawn and taken away again: the same design, counted again.
    document->SetCellAt(7, 7, CCell(2));
    countsShown();
    document->SetCellAt(7, 7, CCell());
    const std::string again = countsShown();
    EXPECT_NE(again.find(expected), std::string::npos) << again;
    ASSERT_TRUE(SendFrameCommand(4517));
    EXPECT_EQ(document->GetJumpCount(), 3);
    EXPECT_EQ(document->GetStitchCount(), 23);
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndOpen("counted.wxs"));
    CTavelDoc* reopened = GetActiveDocument();
    ASSERT_NE(reopened, nullptr);
    // As saved, and as counted again at idle time.
    EXPECT_EQ(reopened->GetJumpCount(), 3);
    EXPECT_EQ(reopened->GetStitchCount(), 23);
    const std::string opened = countsShown();
    EXPECT_NE(opened.find(expected), std::string::npos) << opened;
    CMachineStitchPreview worksheet;
    worksheet.Generate(reopened);
    EXPECT_EQ(worksheet.GetTotalStitchCount(), 21);
    EXPECT_EQ(worksheet.GetJumpCount(), 3);

}

// Ten clicks of the full cross tool in turn, each in the other of two
// colours and each made while the background count of the one before is
// still under way (a few idle steps between them): once the count is done,
// the status bar shows what counting the whole design afresh gives
// (Calculate Jumps).
TEST_F(ShellTest, TheCountsAfterTenQuickClicksAreThoseOfAFullRecount)
{
    const CountedInTheBackground counting;
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    // Full Stitch (the default tool's command).
    frame->SendMessage(WM_COMMAND, 4389, 0);
    Pump();
    CTavelView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    for (int click = 0; click < 10; ++click) {
        const int column = 1 + 3 * (click % 5), row = 1 + 2 * (click / 5);
        SetCurrentThreadColour(1 + click % 2);
        const LPARAM at = MAKELPARAM(view->CellToPixelX(column) + 1, view->CellToPixelY(row) + 1);
        SendMessage(view->m_hWnd, WM_MOUSEMOVE, 0, at);
        SendMessage(view->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessage(view->m_hWnd, WM_LBUTTONUP, 0, at);
        Pump();
        for (int step = 0; step < 3; ++step)
            app->OnIdle(5);
    }
    RunIdleUntilDone(app.get());
    const std::string shown(GetInfoBar()->GetPaneText(kColourCountPane));
    const int jumps = document->GetJumpCount(), stitches = document->GetStitchCount();
    // Every click left a cross: ten crosses of 6 stitches at the least.
    EXPECT_GE(stitches, 60);
    ASSERT_TRUE(SendFrameCommand(4517));
    EXPECT_EQ(document->GetJumpCount(), jumps);
    EXPECT_EQ(document->GetStitchCount(), stitches);
    const std::string recount =
        ", " + std::to_string(document->GetJumpCount()) + " jumps, " + std::to_string(document->GetStitchCount()) + " stitches";
    EXPECT_NE(shown.find(recount), std::string::npos) << shown << " / " << recount;

}

// Clicks of the full cross tool at cells picked at random, in colours
// picked at random, on a design of scattered areas of three colours
// (hundreds of jumps across the window) and lines, at cells of 1 and of 9
// pixels
// (the window shows the whole design, then a part of it):
// once each count is done, the view shows what a whole repaint of it
// shows, pixel for pixel, though only the places of the jumps that
// changed were marked for repainting.
TEST_F(ShellTest, AfterEachClickTheViewShowsWhatAWholeRepaintShows)
{
    const CountedInTheBackground counting;
    const JumpsShownOnTheView jumps;
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    // Areas of one to three cells, unequal across and down, over the
    // whole design.
    for (int y = 0; y < document->GetHeight(); ++y)
        for (int x = 0; x < document->GetWidth(); ++x)
            if ((x * 7 + y * 3) % 11 < 3)
                document->SetCellAt(x, y, CCell(1 + (x / 3 + y / 2) % 3));
    // Lines over them, drawn over the cells and under the jumps: a zigzag
    // run of short joined ones and a long diagonal one.
    for (int i = 0; i < 40; ++i)
        document->CChart::AddLine(CLineSegment(CShortPoint((short)(4 * i), (short)(20 + 6 * (i % 2))),
                                               CShortPoint((short)(4 * i + 4), (short)(26 - 6 * (i % 2))),
                                               1 + i % 3, FALSE));
    document->CChart::AddLine(CLineSegment(CShortPoint(2, 3), CShortPoint(150, 110), 2, FALSE));
    document->SetChangedSinceUndoStep(TRUE);
    SetActiveDocumentChanged(TRUE);
    frame->SendMessage(WM_COMMAND, 4389, 0);
    Pump();
    RunIdleUntilDone(app.get());
    CTavelView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(document->GetJumpCount(), 100);
    RECT client{};
    ::GetClientRect(view->m_hWnd, &client);
    std::mt19937 random(117);
    for (const int pixels : {1, 9}) {
        view->SetCellWidth(pixels);
        view->SetCellHeight(pixels);
        view->SetFirstColumn(0);
        view->SetFirstRow(0);
        view->Invalidate(TRUE);
        view->UpdateWindow();
        Pump();
        const int columns = std::min(document->GetWidth(), (int)client.right / pixels);
        const int rows = std::min(document->GetHeight(), (int)client.bottom / pixels);
        ASSERT_GT(columns, 10);
        ASSERT_GT(rows, 10);
        int clicks = 0, partial = 0;
        for (int click = 0; click < 16; ++click) {
            const int column = (int)(random() % (unsigned)columns), row = (int)(random() % (unsigned)rows);
            SetCurrentThreadColour(1 + (int)(random() % 3));
            const LPARAM at = MAKELPARAM(view->CellToPixelX(column) + 1, view->CellToPixelY(row) + 1);
            SendMessage(view->m_hWnd, WM_MOUSEMOVE, 0, at);
            SendMessage(view->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessage(view->m_hWnd, WM_LBUTTONUP, 0, at);
            Pump();
            view->UpdateWindow();
            Pump();
            const CStitchSegmentList before = document->GetJumpSegments();
            RunIdleUntilDone(app.get());
            if (document->GetJumpSegments() == before)
                continue;
            ++clicks;
            RECT marked{};
            ASSERT_TRUE(GetUpdateRect(view->m_hWnd, &marked, FALSE));
            if ((marked.right - marked.left) * (marked.bottom - marked.top) < client.right * client.bottom / 2)
                ++partial;
            view->UpdateWindow();
            Pump();
            const WindowImage kept = CaptureWindow(view->m_hWnd);
            view->Invalidate(TRUE);
            view->UpdateWindow();
            Pump();
            const WindowImage whole = CaptureWindow(view->m_hWnd);
            ASSERT_EQ(kept.width, whole.width);
            ASSERT_EQ(kept.height, whole.height);
            size_t differing = 0;
            for (size_t i = 0; i < kept.pixels.size(); ++i)
                differing += kept.pixels[i] != whole.pixels[i] ? 1 : 0;
            EXPECT_EQ(differing, 0u) << pixels << " pixels a cell, click " << click;
        }
        // The jumps changed with most clicks, and most repaints were
        // partial.
        EXPECT_GE(clicks, 8) << pixels;
        EXPECT_GE(partial, clicks / 2) << pixels;
    }
}

// Jumps changed in numbers too many to mark one by one (three colours on
// three of each two by two cells: no cell touches one of its colour, so a
// jump leads from nearly every cell to the next, where there were none)
// leave the view to be painted whole, and the program running.
TEST_F(ShellTest, JumpsChangedInTheThousandsRepaintTheWholeView)
{
    const CountedInTheBackground counting;
    const JumpsShownOnTheView jumps;
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    CTavelView* view = GetActiveView();
    ASSERT_NE(view, nullptr);
    view->UpdateWindow();
    Pump();
    for (int y = 0; y < document->GetHeight(); ++y)
        for (int x = 0; x < document->GetWidth(); ++x)
            if (x % 2 == 0 || y % 2 == 1)
                document->SetCellAt(x, y, CCell(x % 2 == 0 ? 1 + 2 * (y % 2) : 2));
    document->SetChangedSinceUndoStep(TRUE);
    SetActiveDocumentChanged(TRUE);
    frame->SendMessage(WM_COMMAND, 4389, 0);
    Pump();
    RunIdleUntilDone(app.get());
    ASSERT_GT(document->GetJumpCount(), 4096);
    RECT client{}, marked{};
    ::GetClientRect(view->m_hWnd, &client);
    ASSERT_TRUE(GetUpdateRect(view->m_hWnd, &marked, FALSE));
    EXPECT_EQ(std::vector<LONG>({marked.left, marked.top, marked.right, marked.bottom}),
              std::vector<LONG>({client.left, client.top, client.right, client.bottom}));
}
