// A backdrop in the running program: Palette Spray Stitches over a red and
// a blue half stitches each cell in the palette colour of the picture under
// it (also after a change of stitch kind within a stroke), and Adjust Top
// Left of Position Backdrop aligns the picture by a drag on the view.
#include "chart/cell.h"
#include "document/active_design.h"
#include "image/backdrop_picture.h"
#include "palette/palette_access.h"
#include "palette/palette_operations.h"
#include "stitches/stitch_codes.h"
#include "shell/shell_fixture.h"
#include "view/tavel_view.h"

namespace {

class BackdropProgramTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        NewDesignOfType(1);
        Pump();
        ResizeActiveDesign(10, 10, FALSE, 0, 0, 1);
        SetPaletteColourCount(2, FALSE);
        SetPaletteColourRgb(1, 255, 0, 0);
        SetPaletteColourRgb(2, 0, 0, 255);
        // 10 x 10 cells of 2 x 2 pixels: the left half red, the right blue.
        auto* backdrop = new CBackdropPicture(24, nullptr, FALSE);
        backdrop->SetSize(10, 10, 20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                backdrop->SetPixel(x, y, x < 10 ? 255 : 0, 0, x < 10 ? 0 : 255);
        backdrop->SetReady(TRUE);
        GetActiveDocument()->SetBackdrop(backdrop);
    }
    // A stroke from cell to cell along a row, pressed and released.
    void Stroke(int fromColumn, int toColumn, int row)
    {
        CTavelView* view = GetActiveView();
        ASSERT_TRUE(view);
        const int y = view->CellToPixelY(row) + 1;
        HWND window = view->m_hWnd;
        SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(view->CellToPixelX(fromColumn) + 1, y));
        for (int column = fromColumn; column <= toColumn; ++column)
            SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(view->CellToPixelX(column) + 1, y));
        SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(view->CellToPixelX(toColumn) + 1, y));
        Pump();
    }
    static int ColourAt(int x, int y) { return GetActiveDocument()->GetCellAt(x, y)->GetTopLeft(); }
};

TEST_F(BackdropProgramTest, AStrokeStitchesThePaletteColourUnderEachCell)
{
    ASSERT_TRUE(Choose(4374));
    Stroke(2, 7, 3);
    for (int x = 2; x <= 4; ++x)
        EXPECT_EQ(ColourAt(x, 3), 1) << x;
    for (int x = 5; x <= 7; ++x)
        EXPECT_EQ(ColourAt(x, 3), 2) << x;
    EXPECT_EQ(ColourAt(1, 3), 0);
    EXPECT_EQ(ColourAt(8, 3), 0);
}

TEST_F(BackdropProgramTest, AChangeToQuarterStitchesInAStrokeStitchesEveryQuarter)
{
    ASSERT_TRUE(Choose(4374));
    CTavelView* view = GetActiveView();
    ASSERT_TRUE(view);
    HWND window = view->m_hWnd;
    const int y = view->CellToPixelY(1) + 1;
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(view->CellToPixelX(1) + 1, y));
    // The stitch kind changes while the stroke goes on: positions are half
    // cells from now on, twice as many across as cells.
    const int full = GetCurrentStitchCode();
    SetCurrentStitchCode(0xFFF6);
    for (int half : {14, 15, 16, 17, 18, 19})
        SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(view->HalfCellToPixelX(half) + 1, y));
    SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(view->HalfCellToPixelX(19) + 1, y));
    Pump();
    SetCurrentStitchCode(full);
    EXPECT_EQ(ColourAt(1, 1), 1);
    // The top-left quarters of cells 7 to 9, blue.
    for (int x = 7; x <= 9; ++x)
        EXPECT_EQ(ColourAt(x, 1), 2) << x;
}

TEST_F(BackdropProgramTest, AdjustTopLeftAlignsThePictureByADragOnTheView)
{
    int panels = 0;
    ModalRecorder panel([&panels](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4501)
            return std::nullopt;
        // First the button that starts the drag; the panel opens again
        // after it.
        SimulateClick(GetDlgItem(request.window, ++panels == 1 ? 2507 : IDCANCEL));
        return panels == 1 ? 0 : IDCANCEL;
    });
    ASSERT_TRUE(Choose(4079));
    CTavelView* view = GetActiveView();
    ASSERT_TRUE(view);
    // From the corner of cell (1, 1) to that of cell (4, 1): three cells
    // right, six pixels of the picture.
    HWND window = view->m_hWnd;
    const int y = view->CellToPixelY(1);
    SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(view->CellToPixelX(1), y));
    SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(view->CellToPixelX(4), y));
    SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(view->CellToPixelX(4), y));
    Pump();
    EXPECT_EQ(panels, 2);
    CBackdropPicture* backdrop = GetActiveDocument()->GetBackdrop();
    ASSERT_TRUE(backdrop->IsPairSet(1));
    EXPECT_NEAR(backdrop->GetGridPoint(1).x - backdrop->GetPicturePoint(1).x, 3.0, 0.01);
    // The red half now ends six pixels further right.
    int r, g, b;
    ASSERT_TRUE(backdrop->GetPixel(15, 5, &r, &g, &b));
    EXPECT_EQ(r, 255);
    ASSERT_TRUE(backdrop->GetPixel(16, 5, &r, &g, &b));
    EXPECT_EQ(b, 255);
    EXPECT_EQ(r, 0);
}

} // namespace
