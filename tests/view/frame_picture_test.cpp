// The frame picture round the mount: a 2 x 2 picture, red above and blue
// below, repeated along each side with its top facing outward, at the
// drawing layer and through the view's paint.
#include "view_frame_fixture.h"

#include "motifs/picture_frame.h"
#include "motifs/picture_frame_drawing.h"
#include "platform/gdi/gdi.h"
#include "view/view_document_rules.h"

namespace {

// A 24-bit BMP file of 2 x 2 pixels: rows stored from the bottom, each
// padded to four bytes.
std::vector<BYTE> RedOverBlueBmp()
{
    std::vector<BYTE> file = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                              40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,
                              0, 0, 0, 0, 16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,
                              0, 0, 0, 0, 0, 0, 0, 0};
    const BYTE rows[16] = {200, 0, 0, 200, 0, 0, 0, 0,  // bottom row: blue
                           0, 0, 200, 0, 0, 200, 0, 0}; // top row: red
    file.insert(file.end(), rows, rows + 16);
    return file;
}

// A 24-bit BMP file of 4 x 40 pixels, its top 20 rows red and the rest
// blue: taller than the tiles of a side 20 pixels deep.
std::vector<BYTE> TallRedOverBlueBmp()
{
    std::vector<BYTE> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                              40, 0, 0, 0, 4, 0, 0, 0, 40, 0, 0, 0, 1, 0, 24, 0,
                              0, 0, 0, 0, 0, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,
                              0, 0, 0, 0, 0, 0, 0, 0};
    for (int row = 0; row < 40; ++row) // stored from the bottom
        for (int x = 0; x < 4; ++x) {
            const BYTE bgr[3] = {row < 20 ? (BYTE)200 : (BYTE)0, 0, row < 20 ? (BYTE)0 : (BYTE)200};
            file.insert(file.end(), bgr, bgr + 3);
        }
    file[2] = (BYTE)file.size();
    file[3] = (BYTE)(file.size() >> 8);
    return file;
}

CPictureFrame RedOverBlueFrame(double width, bool tall = false)
{
    CPictureFrame frame;
    std::vector<BYTE> bmp = tall ? TallRedOverBlueBmp() : RedOverBlueBmp();
    frame.SetImage(bmp.data(), (int)bmp.size(), "bmp");
    frame.SetWidth(width);
    return frame;
}

// A white memory context of 120 x 100 pixels.
class FrameCanvas {
public:
    FrameCanvas()
    {
        dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateBitmap(120, 100, 1, 32, nullptr);
        m_old = SelectObject(dc, m_bitmap);
        RECT all{0, 0, 120, 100};
        HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
        FillRect(dc, &all, white);
        DeleteObject(white);
    }
    ~FrameCanvas()
    {
        SelectObject(dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(dc);
    }
    COLORREF At(int x, int y) { return GetPixel(dc, x, y) & 0xFFFFFF; }
    HDC dc;

private:
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

} // namespace

TEST(FramePicture, EachSideShowsThePictureTopOutwardAndTheCornersAreMitred)
{
    // Outer (10, 10)-(110, 90), opening (30, 30)-(90, 70): every side is
    // 20 pixels deep, so a tile is 20 x 20 (2 x 20 for the tall picture,
    // shrunk), red on its outer half.
    const RECT outer{10, 10, 110, 90}, inner{30, 30, 90, 70};
    struct Case {
        int x, y;
        COLORREF colour;
    };
    const Case cases[] = {
        {60, 12, kRed},  {60, 27, kBlue},  // top
        {60, 88, kRed},  {60, 73, kBlue},  // bottom, from y 71
        {12, 50, kRed},  {27, 50, kBlue},  // left
        {108, 50, kRed}, {93, 50, kBlue},  // right, from x 91
        {25, 14, kRed},  {14, 25, kRed},   // across the mitres
        {60, 50, kWhite}, {5, 5, kWhite},  // the opening, outside
    };
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "4 x 40" : "2 x 2");
        FrameCanvas canvas;
        DrawPictureFrame(canvas.dc, RedOverBlueFrame(1.0, tall), outer, inner, nullptr);
        for (const Case& c : cases)
            EXPECT_EQ(canvas.At(c.x, c.y), c.colour) << c.x << "," << c.y;
    }

    // A width of 0, or bytes that are no picture, draw nothing.
    FrameCanvas blank;
    DrawPictureFrame(blank.dc, RedOverBlueFrame(0.0), outer, inner, nullptr);
    CPictureFrame broken;
    const BYTE junk[8] = {'B', 'M', 1, 2, 3, 4, 5, 6};
    broken.SetImage(junk, 8, "bmp");
    DrawPictureFrame(blank.dc, broken, outer, inner, nullptr);
    EXPECT_EQ(blank.At(60, 12), kWhite);
    EXPECT_EQ(blank.At(12, 50), kWhite);
}

using FramePictureViewTest = ViewFrameTest;

TEST_F(FramePictureViewTest, TheViewDrawsTheFrameRoundTheMountWhenShown)
{
    // At 10 pixels a cell, a mount as wide as the 20 cells (200 pixels) and
    // a frame 2 cells deep: the left side covers pixels 0..19, red from 0
    // to 9.
    double pixelsPerInch = 10 * DocumentFabricCountAcross(doc);
    double pixelsPerInchDown = 10 * DocumentFabricCountDown(doc);
    CFramingSettings& framing = doc->GetFramingSettings();
    framing.SetMountWidth(200 / pixelsPerInch);
    framing.SetMountHeight(200 / pixelsPerInchDown);
    framing.SetCentring(1);
    framing.SetShowMount(FALSE);
    framing.SetFrame(RedOverBlueFrame(20 / pixelsPerInch));
    framing.SetShowFrame(TRUE);
    Show(10, 0, 0);
    WindowImage image = Paint();
    EXPECT_EQ(image.At(3, 100), kRed);
    EXPECT_EQ(image.At(15, 100), kBlue);
    EXPECT_EQ(image.At(100, 3), kRed);
    EXPECT_NE(image.At(100, 100), kRed);
    framing.SetShowFrame(FALSE);
    image = Paint();
    EXPECT_NE(image.At(3, 100), kRed);
}
