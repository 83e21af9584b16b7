// The backdrop picture in the view: a 2 x 2 pixel picture placed over cells
// (1, 1) to (2, 2) of a 20 x 20 design, one picture pixel to a cell, under
// the grid and the stitches, at two zooms, hidden, lighter, and redrawn
// cell by cell.
#include "view_frame_fixture.h"

#include "chart/cell.h"
#include "document/active_backdrop.h"
#include "image/backdrop_picture.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr COLORREF kPictureA = RGB(0, 160, 0);
constexpr COLORREF kPictureB = RGB(0, 0, 160);
constexpr COLORREF kPictureC = RGB(160, 160, 0);
constexpr COLORREF kPictureD = RGB(0, 160, 160);

CBackdropPicture* FourColourBackdrop()
{
    auto* picture = new CBackdropPicture(24, nullptr, FALSE);
    picture->SetSize(2, 2, 2, 2);
    picture->SetLeft(1);
    picture->SetTop(1);
    const COLORREF colours[4] = {kPictureA, kPictureB, kPictureC, kPictureD};
    for (int i = 0; i < 4; ++i)
        picture->SetPixel(i % 2, i / 2, GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]));
    return picture;
}

} // namespace

using BackdropPaintTest = ViewFrameTest;

TEST_F(BackdropPaintTest, PictureLiesUnderTheGridAndTheStitches)
{
    doc->SetBackdrop(FourColourBackdrop());
    // A quarter stitch over picture pixel D: the rest of its cell shows D.
    doc->SetCellAt(2, 2, CCell(2, 0, 0, 0));
    struct Zoom {
        int cell;
        int lightGrid; // a grid line inside the picture
    };
    for (Zoom zoom : {Zoom{10, 20}, Zoom{20, 40}}) {
        SCOPED_TRACE(zoom.cell);
        const int c = zoom.cell;
        Show(c, 0, 0);
        WindowImage image = Paint();
        // Cell centres of the four picture pixels.
        EXPECT_EQ(image.At(c + c / 2, c + c / 2), kPictureA);
        EXPECT_EQ(image.At(2 * c + c / 2, c + c / 2), kPictureB);
        EXPECT_EQ(image.At(c + c / 2, 2 * c + c / 2), kPictureC);
        EXPECT_EQ(image.At(2 * c + c - 3, 2 * c + c - 3), kPictureD);
        EXPECT_EQ(image.At(2 * c + 3, 2 * c + 3), kBlue);
        // Grid lines over it, and the fabric around it.
        EXPECT_EQ(image.At(zoom.lightGrid, c + c / 2), RGB(192, 192, 192));
        EXPECT_EQ(image.At(c / 2, c / 2), kWhite);
        EXPECT_EQ(image.At(3 * c + c / 2, c + c / 2), kWhite);
    }

    // Crosses leave the picture between their legs: cells are painted one
    // by one, not copied with their background from the glyph cache.
    view->SetDisplayType(0);
    doc->SetCellAt(1, 2, CCell(1));
    Show(20, 0, 0);
    WindowImage crosses = Paint();
    EXPECT_EQ(crosses.At(30, 50), kRed);
    EXPECT_EQ(crosses.At(30, 42), kPictureC);
    view->SetDisplayType(1);

    // Very light: each channel v / 2 + 128.
    SetActiveBackdropBrightness(2);
    Show(10, 0, 0);
    WindowImage lighter = Paint();
    EXPECT_EQ(lighter.At(15, 15), RGB(128, 208, 128));
    EXPECT_EQ(lighter.At(25, 15), RGB(128, 128, 208));

    // Hidden, the picture leaves the fabric.
    SetActiveBackdropShown(FALSE);
    WindowImage hidden = Paint();
    EXPECT_EQ(hidden.At(15, 15), kWhite);
    EXPECT_EQ(hidden.At(25, 25 + 2), kWhite);
}

// A cell redrawn on its own shows the part of the picture under it.
TEST_F(BackdropPaintTest, ACellRedrawnAloneShowsThePictureUnderIt)
{
    doc->SetBackdrop(FourColourBackdrop());
    doc->GetBackdrop()->SetReady(FALSE);
    Show(10, 0, 0);
    EXPECT_EQ(Paint().At(25, 15), kWhite);
    doc->GetBackdrop()->SetReady(TRUE);
    CCell empty;
    view->RedrawCell(2, 1, &empty);
    WindowImage image = CaptureWindow(view->m_hWnd);
    EXPECT_EQ(image.At(25, 15), kPictureB);
    EXPECT_EQ(image.At(15, 15), kWhite); // not redrawn
}

// One tile reaches 32 picture pixels: a cell whose source extent is 33
// pixels from the tile's start is drawn from that tile alone (clipped), one
// of 34 is split so that its last pixels come from the next tile.
TEST_F(BackdropPaintTest, CellRectanglesSplitOnlyBeyondOnePixelIntoTheNextTile)
{
    // 640 x 10 pixels over 64 x 1 cells of 10 pixels: one to one.
    CBackdropPicture picture(24, nullptr, FALSE);
    picture.SetSize(64, 1, 640, 0);
    ASSERT_EQ(picture.GetPixelHeight(), 10);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 10; ++y)
            picture.SetPixel(x, y, x < 32 ? 255 : 0, 0, x < 32 ? 0 : 255);
    Show(10, 0, 0);
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(64, 4, 1, 32, nullptr);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    EXPECT_TRUE(picture.PaintCellRect(memory, RECT{0, 0, 33, 1}));
    EXPECT_EQ(GetPixel(memory, 32, 0), RGB(255, 0, 0));
    EXPECT_TRUE(picture.PaintCellRect(memory, RECT{0, 0, 34, 1}));
    EXPECT_EQ(GetPixel(memory, 32, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(memory, 31, 0), RGB(255, 0, 0));
    // Outside the picture nothing is drawn.
    EXPECT_FALSE(picture.PaintCellRect(memory, RECT{0, 200, 10, 210}));
    // Placed narrower than a pixel at this zoom, the picture covers no
    // cell (its pixel width on the view, the divisor, is 0).
    picture.SetPlacementSize(0.05, 0.05);
    EXPECT_FALSE(picture.PaintCellRect(memory, RECT{0, 0, 10, 10}));
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
