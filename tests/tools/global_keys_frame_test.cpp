// The letter keys every tool shares, pressed over the design view as the
// user does: A centres the view on the pointer, K picks the colour under
// it, Ctrl+K the stitch, Ctrl+Shift+K both, U shows or hides the backdrop,
// X steps the display type, O asks before cropping a garment piece, and
// Escape ends a run of backstitch and leaves the stamping of a pasted copy;
// the rubber band's crosshair goes when the pointer leaves the view.
#include "frame_tool_fixture.h"

#include "foundation/program_settings.h"
#include "image/backdrop_picture.h"
#include "lines/line_segment.h"
#include "palette/palette_bar.h"
#include "platform/windows/window_capture.h"
#include "shell/info_bar.h"
#include "shell/frame_toolbars.h"
#include "shell/main_frame.h"
#include "stitches/stitch_command.h"
#include "support/modal_expectations.h"

#include <algorithm>
#include <vector>

namespace {

class GlobalKeysTest : public FrameToolTest {
protected:
    // A key with its modifiers, with the pointer over a cell.
    void KeyOver(int column, int row, UINT key, bool shift = false, bool control = false)
    {
        // The pointer in the cell's top-left quarter.
        view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(column * kCell + 2, row * kCell + 2));
        SimulateKey(view->m_hWnd, key, shift, control);
        Pump();
    }
};

TEST_F(GlobalKeysTest, KPicksTheColourCtrlKTheStitchCtrlShiftKBoth)
{
    // Cell (3, 3) painted with the top-left quarter stitch (command 4401)
    // in colour 3; then the full stitch (4233) in colour 1 is chosen again.
    // Picking a stitch checks its button on the stitches toolbar.
    SetCurrentThreadColour(3);
    ASSERT_TRUE(SelectStitchCommand(4401, TRUE));
    Click(3, 3);
    ASSERT_EQ(Shown(3, 3), CCell(3, 0, 0, 0));
    SetCurrentThreadColour(1);
    CStitchesToolBar* stitches = frame->GetStitchesToolBar();
    ASSERT_NE(stitches, nullptr);
    auto chooseFullStitch = [&] {
        ASSERT_TRUE(SelectStitchCommand(4233, TRUE));
        frame->SetCurrentToolButton(4233, TRUE);
    };
    chooseFullStitch();

    KeyOver(3, 3, 'K');
    EXPECT_EQ(GetCurrentThreadColour(), 3);
    EXPECT_EQ(stitches->GetCurrentToolCommand(), 4233);

    SetCurrentThreadColour(1);
    KeyOver(3, 3, 'K', false, true);
    EXPECT_EQ(stitches->GetCurrentToolCommand(), 4401);
    EXPECT_EQ(GetCurrentThreadColour(), 1);

    chooseFullStitch();
    KeyOver(3, 3, 'K', true, true);
    EXPECT_EQ(GetCurrentThreadColour(), 3);
    EXPECT_EQ(stitches->GetCurrentToolCommand(), 4401);
}

// What the information bar and the palette button of colour 3 paint.
std::vector<UINT>* g_paintedPanes = nullptr;
WNDPROC g_infoBarProcedure = nullptr;
std::vector<UINT>* g_paintedButtons = nullptr;
WNDPROC g_paletteBarProcedure = nullptr;

LRESULT RecordPanePainting(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM && g_paintedPanes)
        g_paintedPanes->push_back(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID);
    return CallWindowProc(g_infoBarProcedure, hwnd, message, wParam, lParam);
}

LRESULT RecordButtonPainting(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM && g_paintedButtons)
        g_paintedButtons->push_back(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->CtlID);
    return CallWindowProc(g_paletteBarProcedure, hwnd, message, wParam, lParam);
}

// Edit > Pick > Colour (4015) makes the colour under a click current
// through the palette bar: the button of the new colour and the
// information bar's current colour are painted again at once, not at the
// next stitch.
TEST_F(GlobalKeysTest, PickColourRepaintsThePaletteBarAndTheCurrentColourAtOnce)
{
    SetCurrentThreadColour(3);
    ASSERT_TRUE(SelectStitchCommand(4233, TRUE));
    Click(3, 3);
    ASSERT_EQ(Shown(3, 3), CCell(3));
    SetCurrentThreadColour(1);
    Command(4015);
    CInfoBar* info = GetInfoBar();
    ASSERT_NE(info, nullptr);
    CPaletteBar* palette = GetPaletteBar();
    ASSERT_NE(palette, nullptr);
    ASSERT_GE(palette->GetCreatedButtons(), 3);
    const UINT button = (UINT)GetDlgCtrlID(palette->GetButton(3)->m_hWnd);
    Move(3, 3);
    Pump();

    std::vector<UINT> panes, buttons;
    g_paintedPanes = &panes;
    g_paintedButtons = &buttons;
    g_infoBarProcedure = (WNDPROC)SetWindowLongPtr(info->m_hWnd, GWLP_WNDPROC, (LONG_PTR)RecordPanePainting);
    g_paletteBarProcedure =
        (WNDPROC)SetWindowLongPtr(palette->m_hWnd, GWLP_WNDPROC, (LONG_PTR)RecordButtonPainting);
    Press(3, 3);
    Release(3, 3);
    Pump();
    SetWindowLongPtr(info->m_hWnd, GWLP_WNDPROC, (LONG_PTR)g_infoBarProcedure);
    SetWindowLongPtr(palette->m_hWnd, GWLP_WNDPROC, (LONG_PTR)g_paletteBarProcedure);
    g_paintedPanes = nullptr;
    g_paintedButtons = nullptr;

    EXPECT_EQ(GetCurrentThreadColour(), 3);
    EXPECT_NE(std::find(panes.begin(), panes.end(), (UINT)kCurrentSwatchPane), panes.end());
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), button), buttons.end());
}

TEST_F(GlobalKeysTest, UShowsAndHidesTheBackdrop)
{
    auto* picture = new CBackdropPicture(24, nullptr, FALSE);
    picture->SetSize(4, 2, 8, 4);
    picture->SetReady(TRUE);
    doc->SetBackdrop(picture);
    KeyOver(2, 2, 'U');
    EXPECT_FALSE(picture->IsReady());
    KeyOver(2, 2, 'U');
    EXPECT_TRUE(picture->IsReady());
}

TEST_F(GlobalKeysTest, XStepsToTheNextDisplayTypeWithItsBackstitchDisplay)
{
    view->SetDisplayType(1);
    view->SetBackstitchDisplayType(1);
    KeyOver(2, 2, 'X');
    EXPECT_EQ(view->GetDisplayType(), 2);
    EXPECT_EQ(view->GetBackstitchDisplayType(), 2);
    // Lace designs keep theirs.
    doc->SetDesignType(8192);
    KeyOver(2, 2, 'X');
    EXPECT_EQ(view->GetDisplayType(), 2);
    doc->SetDesignType(1);
}

TEST_F(GlobalKeysTest, ACentresTheViewOnThePointersCell)
{
    doc->AllocateGrid(400, 400);
    doc->FitToDesign(TRUE);
    view->UpdateScrollSizes();
    view->SetViewPosition(ViewPosition{kCell, kCell, 0, 0});
    CRect client;
    view->GetClientRect(&client);
    const int columns = client.Width() / kCell, rows = client.Height() / kCell;
    ASSERT_GT(columns, 6);
    ASSERT_GT(rows, 6);
    ASSERT_EQ(view->GetFirstColumn(), 0);
    ASSERT_EQ(view->GetFirstRow(), 0);
    // The pointer over the cell two from the view's bottom-right corner:
    // that cell becomes the middle one, half the columns and rows in view
    // from the view's first ones (worked from the window's size).
    KeyOver(columns - 2, rows - 2, 'A');
    EXPECT_EQ(view->GetFirstColumn(), columns - 2 - columns / 2);
    EXPECT_EQ(view->GetFirstRow(), rows - 2 - rows / 2);
}

TEST_F(GlobalKeysTest, OOverAGarmentPieceAsksBeforeCropping)
{
    CTavelDoc* owner = doc;
    const int warn = GetWarnEditKnitEmbeddedDoc();
    SetWarnEditKnitEmbeddedDoc(1);
    ASSERT_TRUE(ChooseNewKnitting(4094));
    doc = GetActiveDocument();
    view = ::GetActiveView();
    ASSERT_EQ(doc->GetDesignType(), 2);
    doc->SetGarmentPieceOwner(owner);
    doc->SetAlterEmbeddedWarning(TRUE);
    view->SetViewPosition(ViewPosition{kCell, kCell, 0, 0});
    int asked = 0;
    // Presses O with the garment-piece warning answered as given.
    auto pressO = [&](int answer) {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 509)
                return std::nullopt;
            asked++;
            return answer;
        });
        KeyOver(2, 2, 'O');
    };
    // Cancel: no crop rectangle starts.
    pressO(IDCANCEL);
    EXPECT_EQ(asked, 1);
    EXPECT_NE(GetCurrentToolId(), 51);
    pressO(IDOK);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(GetCurrentToolId(), 51);
    RightClick(2, 2);
    doc->SetGarmentPieceOwner(nullptr);
    SetWarnEditKnitEmbeddedDoc(warn);
}

} // namespace

namespace {

// Backstitch (full square spacing) clicked at the corners (2, 2) and
// (5, 2) lays one line; Escape ends the run, so the next click at (8, 8)
// starts a new one instead of drawing on from (5, 2), and (9, 8) then
// lays the second line. Half cells: (4, 4)-(10, 4) and (16, 16)-(18, 16).
// The pointer may have left the design when Escape is pressed.
TEST_F(GlobalKeysTest, EscapeEndsARunOfBackstitch)
{
    ASSERT_TRUE(SelectStitchCommand(4390, TRUE));
    const auto corner = [&](int column, int row) {
        const LPARAM at = MAKELPARAM(column * kCell, row * kCell);
        view->SendMessage(WM_MOUSEMOVE, 0, at);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        view->SendMessage(WM_LBUTTONUP, 0, at);
        Pump();
    };
    corner(2, 2);
    corner(5, 2);
    ASSERT_EQ(doc->GetLineCount(), 1);
    ASSERT_NE(GetCurrentToolGroup(), 0);
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5000, 5000));
    SimulateKey(view->m_hWnd, VK_ESCAPE);
    Pump();
    EXPECT_EQ(GetCurrentToolGroup(), 0);
    corner(8, 8);
    EXPECT_EQ(doc->GetLineCount(), 1);
    corner(9, 8);
    ASSERT_EQ(doc->GetLineCount(), 2);
    CLineSegment line;
    doc->GetLine(&line, 1);
    EXPECT_EQ(line.GetStartHalf(), CShortPoint(16, 16));
    EXPECT_EQ(line.GetEndHalf(), CShortPoint(18, 16));
}

// A cut area pasted: each click stamps the copy again until the right
// button ends it. Escape ends it the same way: the click after it at
// (12, 12) leaves (12, 12) to (14, 13) empty, where a stamp would put the
// cut 3 x 2 block of colour 3.
TEST_F(GlobalKeysTest, EscapeLeavesTheStampingOfAPastedCopy)
{
    for (int x = 2; x <= 4; ++x)
        for (int y = 2; y <= 3; ++y)
            doc->SetCellAt(x, y, CCell(3));
    Command(kCut);
    Drag(2, 2, 4, 3);
    Command(kPaste);
    ASSERT_EQ(GetCurrentToolId(), 46);
    Click(6, 6);
    ASSERT_EQ(Shown(8, 7), CCell(3));
    KeyOver(12, 12, VK_ESCAPE);
    EXPECT_NE(GetCurrentToolId(), 46);
    Click(12, 12);
    EXPECT_EQ(Shown(13, 12), CCell());
    EXPECT_EQ(Shown(14, 13), CCell());
}

// The fill rectangle's crosshair follows the pointer over the design; when
// the pointer leaves the view it goes, and a repaint does not bring it
// back: the view shows what it showed before the tool (read back at once).
TEST_F(GlobalKeysTest, TheCrosshairGoesWhenThePointerLeavesTheView)
{
    doc->SetCellAt(5, 5, CCell(2));
    view->InvalidateRect(nullptr, FALSE);
    view->UpdateWindow();
    Pump();
    const WindowImage before = CaptureWindow(view->m_hWnd);
    KeyOver(6, 6, 'F');
    Move(7, 7);
    Pump();
    ASSERT_NE(CaptureWindow(view->m_hWnd).pixels, before.pixels);
    SimulateMouseLeave(view->m_hWnd);
    Pump();
    EXPECT_EQ(CaptureWindow(view->m_hWnd).pixels, before.pixels);
    view->InvalidateRect(nullptr, FALSE);
    view->UpdateWindow();
    Pump();
    EXPECT_EQ(CaptureWindow(view->m_hWnd).pixels, before.pixels);
    // Back over the design, the crosshair shows again.
    Move(7, 7);
    Pump();
    EXPECT_NE(CaptureWindow(view->m_hWnd).pixels, before.pixels);
    RightClick(7, 7);
}

} // namespace
