// The rubber band and the tool prompt as the user sees them in the running
// program: drawn by inverting, so that drawing it twice leaves the view as
// it was, and the prompt pane's texts for the tool and its stage.
#include "frame_tool_fixture.h"

#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "lines/quick_key.h"

#include "foundation/program_settings.h"
#include "image/backdrop_picture.h"
#include "motifs/current_motif.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"
#include "shell/info_bar.h"
#include "support/modal_expectations.h"
#include "tools/floating_copy.h"
#include "tools/floating_copy_drawing.h"
#include "tools/tool_feedback.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {


class ToolFeedbackTest : public FrameToolTest {
protected:
    void TearDown() override
    {
        SetShowCopyEcho(1);
        FrameToolTest::TearDown();
    }
    std::string Prompt() { return std::string(GetInfoBar()->GetPaneText(kPromptPane)); }
    void Repaint()
    {
        view->InvalidateRect(nullptr, FALSE);
        view->UpdateWindow();
        Pump();
    }
    // Cells (2, 2) and (3, 2), colours 2 and 3, copied: the floating copy
    // is 2 x 1.
    void CopyTwoCells()
    {
        doc->SetCellAt(2, 2, CCell(2));
        doc->SetCellAt(3, 2, CCell(3));
        Repaint();
        Command(kCopy);
        Drag(2, 2, 3, 2);
        RightClick(0, 0);
    }
    // Two equal rows (2 and 3) of a run of colour 2 over columns 2 to 4, a
    // gap and colour 3 at column 6, over a field of colour 4; copied as a
    // 5 x 2 area. The view's own colours of the two cells and the field.
    struct RunColours {
        COLORREF two, three, field;
    };
    RunColours CopyRowsWithARun()
    {
        for (int y = 2; y <= 3; y++) {
            for (int x = 2; x <= 4; x++)
                doc->SetCellAt(x, y, CCell(2));
            doc->SetCellAt(6, y, CCell(3));
        }
        for (int y = 6; y < 22; y++)
            for (int x = 6; x < 30; x++)
                doc->SetCellAt(x, y, CCell(4));
        Repaint();
        const WindowImage source = CaptureWindow(view->m_hWnd);
        const RunColours colours = {source.At(Px(2), Px(2)), source.At(Px(6), Px(2)), source.At(Px(10), Px(10))};
        Command(kCopy);
        Drag(2, 2, 6, 3);
        return colours;
    }
    // The shown echo of the 5 x 2 copy placed at cell (12, 10), then the
    // copy drawn straight onto the view there; the placed copy's top-left
    // cell.
    struct PlacedCopyImages {
        WindowImage echo, direct;
        int left, top;
    };
    PlacedCopyImages EchoAndDirectDrawing()
    {
        const WindowImage echo = CaptureWindow(view->m_hWnd);
        ToggleToolFeedback(FALSE);
        const CurrentTool& tool = GetCurrentToolState();
        const int column = view->PixelToCellX(Px(12)), line = view->PixelToCellY(Px(10));
        DrawFloatingDesign(column, line, tool.orientation, tool.scale);
        const WindowImage direct = CaptureWindow(view->m_hWnd);
        CPoint c1, c2;
        GetPlacedCopyRect(column, line, 5, 2, &c1, &c2);
        return {echo, direct, view->PixelToCellX(std::min(c1.x, c2.x)), view->PixelToCellY(std::min(c1.y, c2.y))};
    }
};

struct FeedbackBandCase {
    const char* name;
    std::function<void()> gesture;
    int group;
    std::vector<CPoint> drawn;     // pixels the band inverts
    std::vector<CPoint> untouched; // pixels it leaves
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

// The bands of the drags that had none: each is checked at pixels worked
// out by hand for 10-pixel cells and a 3-pixel stitch width, and drawn a
// second time it leaves the view as it was.
TEST_F(ToolFeedbackTest, PolygonFilledOutlineAndTransformBandsFallOnHandComputedPixels)
{
    const std::vector<FeedbackBandCase> cases = {
        // A square dragged from the centre of (5, 5) to that of (9, 5):
        // its first side runs along the drag, the square above it.
        {"polygon",
         [this] {
             Command(4118);
             Move(5, 5);
             Press(5, 5);
             Move(9, 5, MK_LBUTTON);
         },
         27, {{75, 55}, {95, 35}, {75, 15}, {55, 35}}, {{75, 35}, {75, 45}}},
        // Points at the centres of (3, 3) and (8, 3), the pointer at (8, 7).
        {"filled poly line",
         [this] {
             Command(4132);
             Click(3, 3);
             Click(8, 3);
             Move(8, 7);
         },
         25, {{60, 35}, {85, 55}, {85, 70}}, {{60, 55}, {85, 85}}},
        // The 2 x 1 copy turned towards (9, 5) from (5, 5) and stretched
        // twice: the outline of cells (5, 3) to (9, 5), above the drag.
        {"transform without the echo",
         [this] {
             CopyTwoCells();
             SetShowCopyEcho(0);
             Command(4142);
             Move(5, 5);
             Press(5, 5);
             Move(9, 5, MK_LBUTTON);
         },
         29, {{70, 50}, {90, 40}, {70, 30}, {50, 40}}, {{70, 40}, {70, 60}}},
    };
    for (const FeedbackBandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Repaint();
        const WindowImage before = CaptureWindow(view->m_hWnd);
        c.gesture();
        ASSERT_EQ(GetCurrentToolGroup(), c.group);
        ASSERT_TRUE(IsToolFeedbackShown());
        // The band of the first step was drawn over an unchanged view.
        ToggleToolFeedback(FALSE);
        const WindowImage plain = CaptureWindow(view->m_hWnd);
        ToggleToolFeedback(TRUE);
        const WindowImage shown = CaptureWindow(view->m_hWnd);
        for (const CPoint& p : c.drawn)
            EXPECT_NE(shown.At(p.x, p.y), plain.At(p.x, p.y)) << p.x << "," << p.y;
        for (const CPoint& p : c.untouched)
            EXPECT_EQ(shown.At(p.x, p.y), plain.At(p.x, p.y)) << p.x << "," << p.y;
        ToggleToolFeedback(FALSE);
        EXPECT_EQ(CaptureWindow(view->m_hWnd).pixels, plain.pixels);
        RightClick(0, 0);
        Command(4389);
        SetShowCopyEcho(1);
    }
}

// On a fabric of 14 across and 7 down a stitch is twice as wide as high:
// the Square band dragged from cell (5, 5) to (9, 6), four cells across
// (two in rows of the fabric) and one down, is the square of two rows,
// the band of the rectangle from (5, 5) to the corner of cell (9, 7).
TEST_F(ToolFeedbackTest, SquareBandIsSquareOnTheFabric)
{
    doc->GetPrintOptions().SetFabricCountAcross(14);
    doc->GetPrintOptions().SetFabricCountDown(7);
    Repaint();
    // The pixels the band inverts while the pointer is at (toX, toY).
    const auto band = [this](int command, int toX, int toY) {
        Command(command);
        Move(5, 5);
        Press(5, 5);
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(toX, toY));
        Pump();
        const WindowImage shown = CaptureWindow(view->m_hWnd);
        ToggleToolFeedback(FALSE);
        const WindowImage plain = CaptureWindow(view->m_hWnd);
        RightClick(0, 0);
        Command(4389);
        std::vector<CPoint> inverted;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 200; x++)
                if (shown.At(x, y) != plain.At(x, y))
                    inverted.emplace_back(x, y);
        return inverted;
    };
    const std::vector<CPoint> square = band(4024, Px(9), Px(6));
    EXPECT_FALSE(square.empty());
    EXPECT_EQ(square, band(4025, 9 * kCell, 7 * kCell));
}

// With the echo the Transform drag shows the turned stitches over the
// saved client area: where the release then stamps them, and gone again
// when hidden.
TEST_F(ToolFeedbackTest, TransformEchoShowsTheStitchesTheReleaseStamps)
{
    CopyTwoCells();
    Command(4142);
    Move(5, 5);
    Press(5, 5);
    ToggleToolFeedback(FALSE);
    const WindowImage before = CaptureWindow(view->m_hWnd);
    Move(9, 7, MK_LBUTTON);
    ASSERT_EQ(GetCurrentToolGroup(), 29);
    const WindowImage shown = CaptureWindow(view->m_hWnd);
    ToggleToolFeedback(FALSE);
    EXPECT_EQ(CaptureWindow(view->m_hWnd).pixels, before.pixels);
    ToggleToolFeedback(TRUE);
    Release(9, 7);
    Pump();
    ToggleToolFeedback(FALSE);
    Repaint();
    const WindowImage stamped = CaptureWindow(view->m_hWnd);
    int stitched = 0;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++) {
            if (y == 2 || doc->GetCellAt(x, y)->IsAll(0))
                continue;
            stitched++;
            EXPECT_EQ(shown.At(Px(x), Px(y)), stamped.At(Px(x), Px(y))) << x << "," << y;
            EXPECT_NE(shown.At(Px(x), Px(y)), before.At(Px(x), Px(y))) << x << "," << y;
        }
    EXPECT_GT(stitched, 2);
}

// On a bead design the selection box reaches half a bead beyond the beads
// under its two corners.
TEST_F(ToolFeedbackTest, BeadSelectionBoxGrowsByHalfABead)
{
    doc->SetDesignType(0x200000);
    doc->AllocateGrid(40, 30);
    doc->CBeadSettings::FitToDesign();
    // A bead colour, so that no tool asks for one.
    doc->GetColourRef(doc->GetChartName(), 1).SetIsBead(TRUE);
    Repaint();
    Command(kCopy);
    Move(3, 3);
    Press(3, 3);
    Move(8, 6, MK_LBUTTON);
    ASSERT_EQ(GetCurrentToolGroup(), 2);
    ToggleToolFeedback(FALSE);
    const WindowImage plain = CaptureWindow(view->m_hWnd);
    ToggleToolFeedback(TRUE);
    const WindowImage shown = CaptureWindow(view->m_hWnd);
    // The bead centres under the corners, then half a bead outwards.
    auto corner = [&](int column, int row, double sign) {
        CDoublePoint point;
        view->PixelToDesignPoint(&point, CShortPoint((short)Px(column), (short)Px(row)));
        doc->SnapToBead(&point);
        point.x += sign * doc->GetBeadCellWidth() / 2;
        point.y += sign * doc->GetBeadCellHeight() / 2;
        CShortPoint pixel;
        view->DesignPointToPixel(&pixel, point);
        return pixel;
    };
    const CShortPoint a = corner(3, 3, -1), b = corner(8, 6, 1);
    ASSERT_LT(a.x + 4, b.x);
    ASSERT_LT(a.y + 4, b.y);
    const int midX = (a.x + b.x) / 2, midY = (a.y + b.y) / 2;
    for (const CPoint& p : {CPoint(midX, a.y), CPoint(midX, a.y - 1), CPoint(a.x, midY), CPoint(b.x, midY),
                            CPoint(midX, b.y)})
        EXPECT_NE(shown.At(p.x, p.y), plain.At(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(shown.At(midX, midY), plain.At(midX, midY));
    EXPECT_EQ(shown.At(midX, a.y + 2), plain.At(midX, a.y + 2));
    ToggleToolFeedback(FALSE);
    EXPECT_EQ(CaptureWindow(view->m_hWnd).pixels, plain.pixels);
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

// What one mouse move of Paste shows, against the copy drawn straight onto
// the view where the echo was: the same pixels but for the double outline
// around the placed copy.
struct EchoStep {
    const char* name;
    std::function<void()> change; // done between the two moves
    int column, row;              // where the second move ends
};

TEST_F(ToolFeedbackTest, KeptEchoPictureShowsWhatTheCopyDrawsAfterEveryChange)
{
    // A 3 x 2 source with two empty cells, over a field of colour 4 that
    // must show through them.
    doc->SetCellAt(2, 2, CCell(2, 0, 0, 0));
    doc->SetCellAt(3, 2, CCell(3));
    doc->SetCellAt(4, 3, CCell(1));
    for (int y = 6; y < 22; y++)
        for (int x = 6; x < 30; x++)
            doc->SetCellAt(x, y, CCell(4));
    Repaint();
    Command(kCopy);
    Drag(2, 2, 4, 3);
    ASSERT_EQ(GetCurrentToolGroup(), 3);
    auto other = [] {
        auto* copy = new CDesign;
        copy->AllocateGrid(2, 3);
        copy->SetCellAt(1, 2, CCell(0, 0, 1, 0));
        return copy;
    };
    const std::vector<EchoStep> steps = {
        {"moved within the kept picture", [] {}, 12, 10},
        {"turned", [this] { Key('T'); }, 13, 11},
        {"mirrored and enlarged", [this] { Key('R'); Key(VK_PRIOR); }, 11, 12},
        {"display style", [this] { view->SetDisplayType(view->GetDisplayType() == 1 ? 2 : 1); }, 14, 9},
        {"zoomed in", [this] { Command(4075); }, 12, 10},
        // Each kind of cell is drawn once for a picture: a picture drawn
        // after a colour changed must not reuse the old drawing.
        {"a colour changed and the view painted",
         [this] {
             SetPaletteColourRgb(3, 20, 200, 40);
             Repaint();
         },
         13, 10},
        // Every step ends in a paint, after which a picture whose kinds of
        // cell still draw the same is kept: not when the copy's own cells
        // changed (no new copy).
        {"the copy's cells changed in place and the view painted",
         [this] {
             GetFloatingCopy()->SetCellAt(1, 1, CCell(3));
             GetFloatingCopy()->SetCellAt(0, 0, CCell(0));
             Repaint();
         },
         12, 10},
        // Lines are drawn over the cells; where one crosses an empty cell
        // the view shows through around it.
        {"a copy with a line",
         [&] {
             ToggleToolFeedback(FALSE);
             auto* copy = new CDesign;
             copy->AllocateGrid(3, 2);
             copy->SetCellAt(0, 0, CCell(2));
             copy->SetCellAt(2, 1, CCell(3));
             CLineSegment line;
             line.SetStart(CDoublePoint(0, 0));
             line.SetEnd(CDoublePoint(3, 2));
             line.SetColour(1);
             line.SetWidth(GetNormalLineWidth());
             copy->AddLine(line);
             ReplaceFloatingCopy(copy);
             GetCurrentToolState().anchor1 = CPoint(view->CellToPixelX(0), view->CellToPixelY(0));
             GetCurrentToolState().anchor2 = CPoint(view->CellToPixelX(2), view->CellToPixelY(1));
             ToggleToolFeedback(TRUE);
         },
         14, 12},
        // A picture with lines is kept after a paint too, while the copy's
        // lines and every kind of line still draw the same: not when a
        // line changed in place, nor when the colour of a line that is not
        // the first changed (colour 4 is no colour of the copy's cells).
        {"a line of the copy changed in place and the view painted",
         [&] {
             CLineSegment line;
             GetFloatingCopy()->GetLine(&line, 0);
             line.SetStart(CDoublePoint(0, 2));
             line.SetEnd(CDoublePoint(3, 0));
             GetFloatingCopy()->SetLine(0, line);
             Repaint();
         },
         14, 12},
        {"a second line's colour changed and the view painted",
         [&] {
             ToggleToolFeedback(FALSE);
             CLineSegment line;
             line.SetStart(CDoublePoint(0, 1));
             line.SetEnd(CDoublePoint(3, 1));
             line.SetColour(4);
             line.SetWidth(GetNormalLineWidth());
             GetFloatingCopy()->AddLine(line);
             Repaint();
             ToggleToolFeedback(TRUE);
             SetPaletteColourRgb(4, 200, 30, 160);
             Repaint();
         },
         13, 12},
        // The copy changes under the tool, its anchors with it.
        {"another copy",
         [&] {
             ToggleToolFeedback(FALSE);
             ReplaceFloatingCopy(other());
             GetCurrentToolState().anchor1 = CPoint(view->CellToPixelX(0), view->CellToPixelY(0));
             GetCurrentToolState().anchor2 = CPoint(view->CellToPixelX(1), view->CellToPixelY(2));
             ToggleToolFeedback(TRUE);
         },
         15, 11},
    };
    for (const EchoStep& step : steps) {
        SCOPED_TRACE(step.name);
        Move(10, 9);
        step.change();
        Move(step.column, step.row);
        ASSERT_TRUE(IsToolFeedbackShown());
        const WindowImage echo = CaptureWindow(view->m_hWnd);
        ToggleToolFeedback(FALSE);
        const WindowImage plain = CaptureWindow(view->m_hWnd);
        const CurrentTool& tool = GetCurrentToolState();
        const int column = view->PixelToCellX(Px(step.column)), row = view->PixelToCellY(Px(step.row));
        DrawFloatingDesign(column, row, tool.orientation, tool.scale);
        const WindowImage direct = CaptureWindow(view->m_hWnd);
        CPoint c1, c2;
        GetPlacedCopyRect(column, row, GetFloatingCopy()->GetWidth(), GetFloatingCopy()->GetHeight(), &c1, &c2);
        auto onOutline = [](int v, int a, int b) { return v == a || v == a - 1 || v == b || v == b + 1; };
        int differing = 0, shown = 0;
        for (int y = 0; y < echo.height; y++)
            for (int x = 0; x < echo.width; x++) {
                if (onOutline(x, c1.x, c2.x) || onOutline(y, c1.y, c2.y))
                    continue;
                differing += echo.At(x, y) != direct.At(x, y);
                shown += echo.At(x, y) != plain.At(x, y);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(shown, 0);
        Repaint();
    }
}

// Two equal rows of the copy, each holding a run of one cell, a gap and
// another cell, are shown cell for cell where the copy lies, as is and
// mirrored: by the echo and by the copy drawn straight onto the view. The
// expected colours are the view's own painting of the source cells and of
// the field beneath.
TEST_F(ToolFeedbackTest, CopyRowsWithARunShowEachCellWhereItLies)
{
    const auto [two, three, field] = CopyRowsWithARun();
    ASSERT_NE(two, three);
    ASSERT_NE(two, field);
    ASSERT_NE(three, field);
    ASSERT_EQ(GetCurrentToolGroup(), 3);
    const std::vector<COLORREF> row = {two, two, two, field, three};
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "as copied");
        if (mirrored)
            Key('R');
        Move(12, 10);
        ASSERT_TRUE(IsToolFeedbackShown());
        const auto [echo, direct, left, top] = EchoAndDirectDrawing();
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 5; i++) {
                const COLORREF want = row[(std::size_t)(mirrored ? 4 - i : i)];
                EXPECT_EQ(echo.At(Px(left + i), Px(top + j)), want) << "echo, cell " << i << ", " << j;
                EXPECT_EQ(direct.At(Px(left + i), Px(top + j)), want) << "direct, cell " << i << ", " << j;
            }
        Repaint();
    }
}

// Turned a quarter, the copy's rows run down the window: each row of the
// copy becomes a column of the placed copy, its run of one cell a run down
// it, in the echo and in the direct drawing alike.
TEST_F(ToolFeedbackTest, TurnedCopyRowsWithARunShowEachCellWhereItLies)
{
    const auto [two, three, field] = CopyRowsWithARun();
    ASSERT_EQ(GetCurrentToolGroup(), 3);
    Key('T');
    Move(12, 10);
    ASSERT_TRUE(IsToolFeedbackShown());
    const auto [echo, direct, left, top] = EchoAndDirectDrawing();
    // Two columns of five cells; both rows of the copy are alike, so both
    // columns read the row from one end or the other, whichever way the
    // quarter turn goes.
    const std::vector<COLORREF> row = {two, two, two, field, three};
    const bool reversed = echo.At(Px(left), Px(top)) == three;
    for (const WindowImage* image : {&echo, &direct})
        for (int i = 0; i < 2; i++)
            for (int j = 0; j < 5; j++)
                EXPECT_EQ(image->At(Px(left + i), Px(top + j)), row[(std::size_t)(reversed ? 4 - j : j)])
                    << (image == &echo ? "echo" : "direct") << ", cell " << i << ", " << j;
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
        {"triangle", {4117}, false, "Triangle,  Enter size/angle of shape"},
        {"pentagon", {4114}, false, "Pentagon,  Enter size/angle of shape"},
        {"star", {4121}, false, "Star,  Enter size/angle of shape"},
        // Three rows over the two lines of the quick key being placed.
        {"layer by area", {4503}, true, "Change Layer,  Select second corner - 4 by 3, grid rows per key line 1.50"},
    };
    GetQuickKeySettings().lineCount = 2;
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
    GetQuickKeySettings().lineCount = 0;
}

// A tool chosen from a menu names itself and what it expects at once,
// before the mouse moves; so does the stitch tool a right click returns
// to.
TEST_F(ToolFeedbackTest, AToolChosenFromAMenuShowsItsPromptAtOnce)
{
    Command(4389);
    Move(2, 2);
    ASSERT_EQ(Prompt(), "Set crosses,  Left = Draw/Right = Delete");
    const std::vector<PromptCase> cases = {
        {"crop", {4273}, false, "Crop,  Enter first corner of box"},
        {"pick colour", {4015}, false, "Pick Colour,  Choose required colour from the design"},
        {"paste", {4013}, false, "Paste Area,  Enter position of box, R = Mirror, J = Flip, T = Rotate"},
    };
    Command(kCopy);
    Drag(2, 2, 4, 3);
    RightClick(0, 0);
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int command : c.commands)
            Command(command);
        EXPECT_EQ(Prompt(), c.prompt);
        Command(4389);
        EXPECT_EQ(Prompt(), "Set crosses,  Left = Draw/Right = Delete");
    }
}

// Adjust Top Left and Adjust Bottom Right of Position Backdrop: the press
// shows the point pair, unsnapped, and asks for the new position; without
// a backdrop a click leaves the tool waiting.
TEST_F(ToolFeedbackTest, BackdropAdjustmentDragShowsThePointPair)
{
    for (auto [button, tool] : {std::pair{2507, 160}, std::pair{2508, 161}}) {
        SCOPED_TRACE(tool);
        auto* picture = new CBackdropPicture(24, nullptr, FALSE);
        picture->SetSize(4, 2, 8, 4);
        picture->SetReady(TRUE);
        doc->SetBackdrop(picture);
        int panels = 0;
        ModalRecorder panel([&, button = button](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 4501)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, ++panels == 1 ? button : IDCANCEL));
            return panels == 1 ? 0 : IDCANCEL;
        });
        Command(4079);
        ASSERT_EQ(GetCurrentToolId(), tool);
        Move(2, 2);
        Press(2, 2);
        EXPECT_EQ(GetCurrentToolGroup(), 30);
        EXPECT_EQ(GetCurrentToolState().snapKind, 4);
        Move(5, 4, MK_LBUTTON);
        const std::string prompt = Prompt();
        EXPECT_EQ(prompt.substr(prompt.size() - std::string("Select new position").size()), "Select new position")
            << prompt;
        Release(5, 4);
        Pump();
        EXPECT_EQ(panels, 2) << "the release reopens Position Backdrop";
        EXPECT_EQ(GetCurrentToolId(), 0);
        EXPECT_TRUE(picture->IsPairSet(tool == 160 ? 1 : 2));

        doc->SetBackdrop(nullptr);
        panels = 0;
        SetCurrentTool(4, tool, 0);
        Click(2, 2);
        Click(5, 4);
        EXPECT_EQ(GetCurrentToolId(), tool);
        EXPECT_EQ(panels, 0);
        RightClick(0, 0);
        EXPECT_EQ(GetCurrentToolId(), 0);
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

// The prompt while a full-square backstitch line is dragged from cell
// (2, 2) to cell (5, 6), on a wide frame and on a narrow one, and while
// Transform's second corner is dragged with a copy two cells wide. Worked
// by hand: the line measures dx 3, dy 4, length hypot(3, 4) = 5; the
// transform drag to (5, -2) measures dx 3, dy -4: scale 5 / 2 = 2.50,
// angle atan2(4, 3) = 53.13 degrees; on the anchor's own cell it reads
// scale 0.00, angle 0.0.
TEST_F(ToolFeedbackTest, LineAndTransformPromptsMeasureTheDrag)
{
    Command(4390); // Full Line
    Click(2, 2);
    Move(5, 6);
    EXPECT_EQ(Prompt(), "Backstitch, Full square spacing,  Select end of line - length 5 (3,4)");
    RightClick(5, 6);

    doc->SetCellAt(2, 2, CCell(2));
    doc->SetCellAt(3, 2, CCell(3));
    Command(kCopy);
    Drag(2, 2, 3, 2);
    Command(4142); // Transform
    ASSERT_EQ(GetCurrentToolId(), 98);
    Move(2, 6);
    Press(2, 6);
    Move(2, 6, MK_LBUTTON);
    EXPECT_EQ(Prompt(), "Transform Area,  Select second corner of area, scale 0.00, angle 0.0");
    Move(5, 2, MK_LBUTTON);
    EXPECT_EQ(Prompt(), "Transform Area,  Select second corner of area, scale 2.50, angle 53.1");
    Release(5, 2);
    RightClick(0, 0);
    Command(4389);

    // A narrow frame takes the short forms: name, comma, two spaces, prompt.
    frame->ShowWindow(SW_RESTORE);
    frame->MoveWindow(0, 0, 300, 400);
    Pump();
    Command(4390);
    Click(2, 2);
    Move(5, 6);
    EXPECT_EQ(Prompt(), "B/S, Full sq,  End of line");
    RightClick(5, 6);
}

// The name at the head of the prompt (up to the comma and two spaces) of
// each tool id, and what its first step asks for, in a cross-stitch design
// (the line stitch word is "Backstitch") on a frame wide enough for the
// long forms.
TEST_F(ToolFeedbackTest, EachToolIdShowsItsNameAndFirstStep)
{
    const std::pair<int, const char*> names[] = {
        {0, "Set crosses"},
        {1, "Zoom"},
        {2, "Pan"},
        {3, "Set Design Centre"},
        {8, "Set Grid Origin"},
        {19, "Backstitch, Vertical"},
        {20, "Backstitch, Horizontal"},
        {21, "Backstitch, Diagonal, Top Right, Bottom Left"},
        {23, "Backstitch, Diagonal, Top Left, Bottom Right"},
        {26, "French Knots"},
        {28, "Three Quarter Stitches"},
        {30, "Set Quarter Stitches"},
        {31, "Set Three Quarter Stitches"},
        {32, "Set Over 1 Stitches"},
        {35, "Set Half Vertical Stitches"},
        {36, "Set Half Horizontal Stitches"},
        {39, "clone"},
        {41, "clone fill"},
        {45, "Cut Area"},
        {50, "Fill area"},
        {51, "Crop"},
        {53, "Save Motif"},
        {54, "Change Colour"},
        {55, "Change Stitch Colour"},
        {56, "Remove Colour"},
        {57, "Pick Colour"},
        {58, "Pick Stitch"},
        {59, "Pick Colour and Stitch"},
        {62, "Rectangles"},
        {64, "Circles"},
        {68, "Smooth Stitches"},
        {69, "Set Work Area"},
        {70, "Centre in Area"},
        {72, "Convert Stitch Type"},
        {73, "Flood Fill"},
        {74, "Flood Fill to Backstitch"},
        {75, "Draw Text"},
        {88, "Edit Inside"},
        {89, "Edit Outside"},
        {93, "Fill Polyline Shape"},
        {95, "Specify Pattern Origin"},
        {96, "Specify Pattern Grid"},
        {98, "Transform Area"},
        {99, "Select Print Area"},
        {104, "Add Text Annotation to Design"},
        {108, "Add Arrow Annotation to Design"},
        {115, "Edit Annotations"},
        {116, "Add New Stitch Type"},
        {119, "Delete Grid"},
        {122, "Restore Grid Area"},
        {123, "curves"},
        {132, "Generate Border"},
        {133, "Save Repeat"},
        {137, "Enter the new design area"},
        {142, "Select an the centre of the repeat"},
        {147, "Palette Spray Stitches"},
        {151, "Chart Spray Stitches"},
        {152, "Move backstitch(es)"},
        {153, "auto backstitch area"},
        {155, "Change Layer"},
        {159, "Satin Stitch"},
        {162, "Select an empty square near the top left of the chart"},
        {77, "Unknown prompt"},
        {86, "Unknown prompt"},
        {141, "Unknown prompt"},
        {163, "Unknown prompt"},
    };
    for (auto [tool, name] : names) {
        SetCurrentTool(4, tool, 0);
        Move(3, 3);
        Move(4, 3);
        const std::string prompt = Prompt();
        EXPECT_EQ(prompt.substr(0, prompt.find(",  ")), name) << tool;
        SetCurrentTool(0, 0, 0);
    }
    // What the first step (group 4) asks for, after the name, by tool id.
    const std::pair<int, const char*> prompts[] = {
        {2, "Enter centre of new view"},
        {8, "enter the starting point of the grid"},
        {39, "Enter the starting clone point"},
        {40, "Left button = spray"},
        {42, "Enter first corner of box"},
        {54, "Select colour to change"},
        {55, "Select Stitch to Change Colour"},
        {56, "Select colour to delete"},
        {57, "Choose required colour from the design"},
        {58, "Choose required stitch from the design"},
        {59, "Choose required colour and stitch from the design"},
        {60, "Enter start of line"},
        {61, "Enter first corner of square"},
        {62, "Enter first corner of rectangle"},
        {63, "Enter first corner of diamond"},
        {64, "Enter centre of circle"},
        {65, "Enter edge of ellipse"},
        {66, "Enter start of arc"},
        {67, "Place randomise spray"},
        {73, "Enter point to flood fill from"},
        {81, "Select backstitch section to delete"},
        {82, "Select backstitch section to change"},
        {83, "Select first colour to backstitch around"},
        {84, "Select colour to backstitch around"},
        {98, "Enter bottom left position of the shape"},
        {95, "Enter the start position of the repeat pattern"},
        {123, "Enter start of curve"},
        {129, "Enter start of fan"},
        {130, "Enter the first corner of the spider"},
        {144, "Enter inside point of corner"},
        {145, "Enter the first leaf point"},
        {147, "Choose required colour from the backdrop"},
        {50, "Enter first corner of box"},
    };
    for (auto [tool, expected] : prompts) {
        SetCurrentTool(4, tool, 0);
        Move(3, 3);
        Move(4, 3);
        const std::string prompt = Prompt();
        const std::size_t comma = prompt.find(",  ");
        EXPECT_EQ(comma == std::string::npos ? prompt : prompt.substr(comma + 3), expected) << tool;
        SetCurrentTool(0, 0, 0);
    }
}

// A tool id with no name of its own is named "Unknown prompt"; Lines begun
// from the motif menu are named Motif Lines, while Copy in motif mode
// replaces the "Motif " prefix with its own name.
TEST_F(ToolFeedbackTest, MotifModeAndUnknownToolNames)
{
    SetCurrentTool(4, 25, 0);
    Move(3, 3);
    EXPECT_EQ(Prompt(), "Unknown prompt,  Enter first corner of box");
    RightClick(0, 0);
    // The copy of a cell floating as the motif chosen from a library.
    doc->SetCellAt(2, 2, CCell(2));
    Command(kCopy);
    Drag(2, 2, 2, 2);
    ASSERT_NE(GetFloatingCopy(), nullptr);
    SetMotifFromLibraryFlag(TRUE);
    SetCurrentTool(4, 43, 1);
    Move(4, 3);
    EXPECT_EQ(Prompt(), "Copy area,  Enter first corner of box");
    // Motif Lines from the Motif menu.
    Command(4037);
    SetMotifFromLibraryFlag(FALSE);
    ASSERT_EQ(GetCurrentToolId(), 60);
    Move(3, 3);
    EXPECT_EQ(Prompt(), "Motif Lines,  Enter start of line");
    RightClick(0, 0);
}

} // namespace

namespace {

// The floating copy shows what its stamp places, line objects too: a cell
// of colour 2 at (2, 2) and a line object of colour 3 from (3, 2), copied
// as the 3 x 3 area from (2, 2), shown without the echo at (12, 10) and
// then stamped there: the view painted after the stamp (the design's own
// drawing) has every pixel of the placed area as the preview had it.
TEST_F(ToolFeedbackTest, TheFloatingCopyShowsItsLineObjectsWhereTheStampPlacesThem)
{
    doc->SetCellAt(2, 2, CCell(2));
    doc->AddLineObject(CLineObject(3, 2, 3, 0));
    Repaint();
    SetShowCopyEcho(0);
    Command(kCopy);
    Drag(2, 2, 4, 4);
    ASSERT_NE(GetFloatingCopy(), nullptr);
    ASSERT_EQ(GetFloatingCopy()->GetLineObjectCount(), 1);
    Move(12, 10);
    ToggleToolFeedback(FALSE);
    Repaint();
    const WindowImage empty = CaptureWindow(view->m_hWnd);
    const CurrentTool& tool = GetCurrentToolState();
    DrawFloatingDesign(12, 10, tool.orientation, tool.scale);
    const WindowImage preview = CaptureWindow(view->m_hWnd);
    Click(12, 10);
    RightClick(0, 0);
    ASSERT_EQ(doc->GetLineObjectCount(), 2);
    Repaint();
    const WindowImage stamped = CaptureWindow(view->m_hWnd);
    // Inside the placed area, clear of the border a placed object shows.
    int differing = 0, drawn = 0;
    for (int y = 10 * kCell + 3; y < 13 * kCell - 3; y++)
        for (int x = 12 * kCell + 3; x < 15 * kCell - 3; x++) {
            differing += preview.At(x, y) != stamped.At(x, y);
            drawn += preview.At(x, y) != empty.At(x, y) && stamped.At(x, y) != empty.At(x, y);
        }
    // The line object's figure lies in cells (13, 10) and its neighbour.
    int lineObject = 0;
    for (int y = 10 * kCell; y < 12 * kCell; y++)
        for (int x = 13 * kCell; x < 14 * kCell; x++)
            lineObject += stamped.At(x, y) != empty.At(x, y) && preview.At(x, y) == stamped.At(x, y);
    EXPECT_GT(lineObject, 0);
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(differing, 0);
    SetShowCopyEcho(1);
}

} // namespace

// Whatever ends the floating copy's tool (another tool from the menus, a
// right click) takes the copy's picture off the view: where the copy was
// shown the view shows the design again. A 3 x 3 block of the design is
// copied from cells (2, 2) to (4, 4) and shown at cell (12, 12), in a cross
// stitch design (blue stitches) and in a peyote bead design (red beads).
TEST_F(ToolFeedbackTest, EndingTheFloatingCopysToolTakesItsPictureOffTheView)
{
    struct Route {
        const char* name;
        std::function<void()> end;
    };
    const std::vector<Route> routes = {
        {"Edit > Centre In Area", [&] { ASSERT_TRUE(Choose(4443)); }},
        {"Motif > Save Motif", [&] { ASSERT_TRUE(Choose(4035)); }},
        {"Edit > Transform", [&] { ASSERT_TRUE(Choose(4142)); }},
        {"right click", [&] { RightClick(12, 12); }},
    };
    // The pixels of cells 8 to 17 each way: the placed copy and its
    // outline lie within them, and the design has nothing there.
    const CRect around(Px(8) - kCell / 2, Px(8) - kCell / 2, Px(17) + kCell / 2, Px(17) + kCell / 2);
    auto count = [&](const WindowImage& image, COLORREF colour) {
        int n = 0;
        for (int y = around.top; y < around.bottom; y++)
            for (int x = around.left; x < around.right; x++)
                n += image.At(x, y) == colour;
        return n;
    };
    for (const bool beads : {false, true}) {
        const char* kind = beads ? "beads" : "cross stitch";
        if (beads) {
            OpenDesign();
            MakeRoundBeadDesign(2);
            doc->CBeadSettings::SetPattern(0); // peyote
            doc->AllocateGrid(20, 20);
            doc->CBeadSettings::FitToDesign();
            SetCurrentBeadColour(1);
            Command(4102); // Draw > filled squares of beads
            Drag(2, 2, 4, 4);
            RightClick(0, 0);
        } else {
            for (int y = 2; y <= 4; y++)
                for (int x = 2; x <= 4; x++)
                    doc->SetCellAt(x, y, CCell(2));
        }
        Repaint();
        // The design's own painting, with no tool's figure on it.
        const WindowImage plain = CaptureWindow(view->m_hWnd);
        // Colour 1 is red and colour 2 blue (the fixture's palette).
        const COLORREF copyColour = beads ? RGB(255, 0, 0) : RGB(0, 0, 255);
        ASSERT_EQ(plain.At(Px(3), Px(3)), copyColour) << kind;
        ASSERT_EQ(count(plain, copyColour), 0) << kind;
        for (const Route& route : routes) {
            ASSERT_TRUE(Choose(kCopy));
            Drag(2, 2, 4, 4);
            const int copyGroup = GetCurrentToolGroup();
            ASSERT_EQ(copyGroup, beads ? 39 : 3) << kind;
            Move(12, 12);
            EXPECT_GT(count(CaptureWindow(view->m_hWnd), copyColour), 0) << kind << ", " << route.name;
            route.end();
            EXPECT_NE(GetCurrentToolGroup(), copyGroup) << kind << ", " << route.name;
            const WindowImage after = CaptureWindow(view->m_hWnd);
            EXPECT_EQ(count(after, copyColour), 0) << kind << ", " << route.name;
            int differing = 0;
            for (int y = around.top; y < around.bottom; y++)
                for (int x = around.left; x < around.right; x++)
                    differing += after.At(x, y) != plain.At(x, y);
            EXPECT_EQ(differing, 0) << kind << ", " << route.name;
            RightClick(0, 0);
            Repaint();
        }
    }
}
