/*
 * Exercises palettes, screen capabilities, brushes, shapes, text placement and bitmap loading
 * through CDC and its companion objects. Most tests draw on a small canvas and read it back with
 * Rows(), one string per pixel row, where '.' is the white background, '#' black, and 'r' and 'b'
 * red and blue. Shapes and patterns with a definite outcome are compared exactly, while curves and
 * glyphs are checked only by where their ink lies.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gdi_canvas.h"

namespace {

// A logical palette of the given colours; the first `reserved` entries
// carry the reserved flag, as animated entries must.
std::vector<unsigned char> Palette(std::vector<COLORREF> colours, int reserved)
{
    // LOGPALETTE already holds one entry, so the block has room for one more than needed. The
    // caller must keep the vector alive while it uses the pointer cast from it.
    std::vector<unsigned char> block(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = (WORD)colours.size();
    for (size_t i = 0; i < colours.size(); ++i)
        lp->palPalEntry[i] = PALETTEENTRY{GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]),
                                          (BYTE)((int)i < reserved ? PC_RESERVED : PC_NOCOLLAPSE)};
    return block;
}

TEST(GdiPalette, PaletteIndexColoursResolveThroughTheSelectedPalette)
{
    // Entries 0 and 1 are reserved and entry 2 is not, which lets the animation below hit one of
    // each kind.
    auto block = Palette({RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255)}, 2);
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(reinterpret_cast<LOGPALETTE*>(block.data())));
    EXPECT_EQ(palette.GetEntryCount(), 3u);
    GdiCanvas canvas(3, 1);
    CPalette* old = canvas.dc.SelectPalette(&palette, FALSE);
    ASSERT_NE(old, nullptr);
    canvas.dc.RealizePalette();
    canvas.dc.SetPixel(0, 0, PALETTEINDEX(1));
    canvas.dc.SetPixel(1, 0, PALETTEINDEX(2));
    // PALETTERGB looks for the closest palette entry instead of taking an index; blue matches
    // entry 2 exactly.
    canvas.dc.SetPixel(2, 0, PALETTERGB(0, 0, 255));
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"rbb"}));
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(250, 10, 10)), 1u);

    // Animation changes reserved entries only, and drawing follows.
    PALETTEENTRY green[2] = {{0, 255, 0, 0}, {0, 255, 0, 0}};
    // Starts at entry 1 and offers two greens, but only entry 1 is reserved, so entry 2 stays
    // blue.
    palette.AnimatePalette(1, 2, green);
    PALETTEENTRY now[3];
    palette.GetPaletteEntries(0, 3, now);
    EXPECT_EQ(now[1].peGreen, 255);
    EXPECT_EQ(now[1].peFlags, PC_RESERVED);
    EXPECT_EQ(now[2].peBlue, 255);  // not reserved: unchanged
    // The pixel is drawn again before it is read, so this tests how the index resolves now, not
    // whether pixels already drawn change.
    canvas.dc.SetPixel(0, 0, PALETTEINDEX(1));
    EXPECT_EQ(canvas.dc.GetPixel(0, 0), RGB(0, 255, 0));
    canvas.dc.SelectPalette(old, FALSE);
}

TEST(GdiPalette, DeviceCapabilitiesOfTheScreen)
{
    CDC screen;
    ASSERT_TRUE(screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    EXPECT_EQ(screen.GetDeviceCaps(BITSPIXEL), 32);
    EXPECT_EQ(screen.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(screen.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(screen.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    // A 32-bit screen stores colours directly, so it reports neither palette support nor any
    // palette entries.
    EXPECT_EQ(screen.GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(screen.GetDeviceCaps(SIZEPALETTE), 0);
    EXPECT_GT(screen.GetDeviceCaps(HORZRES), 0);
    EXPECT_FALSE(screen.IsPrinting());
}

TEST(GdiBrushes, HatchedAndPatternBrushes)
{
    GdiCanvas canvas(8, 8);
    CBrush hatch(HS_CROSS, RGB(255, 0, 0));
    // The background mode decides what happens between hatch lines: here the white canvas shows
    // through, so row 0 has ink only in column 4.
    canvas.dc.SetBkMode(TRANSPARENT);
    CRect all(0, 0, 8, 8);
    canvas.dc.FillRect(&all, &hatch);
    auto rows = canvas.Rows();
    EXPECT_EQ(rows[3], "rrrrrrrr");      // the horizontal line
    EXPECT_EQ(rows[0], "....r...");      // the vertical line, background untouched
    // Opaque hatches fill their gaps with the background colour.
    canvas.dc.SetBkMode(OPAQUE);
    canvas.dc.SetBkColor(RGB(0, 0, 255));
    CBrush horizontal(HS_HORIZONTAL, RGB(255, 0, 0));
    // Row 0 is a gap in this hatch, so it turns wholly blue, and the red pixel left in column 4 by
    // the cross hatch is painted over as well.
    canvas.dc.FillRect(&all, &horizontal);
    EXPECT_EQ(canvas.Rows()[0], "bbbbbbbb");

    // A pattern brush from a monochrome bitmap takes text and background colours.
    unsigned char bits[16] = {0xaa, 0, 0x55, 0, 0xaa, 0, 0x55, 0, 0xaa, 0, 0x55, 0, 0xaa, 0, 0x55, 0};
    CBitmap checker;
    checker.CreateBitmap(8, 8, 1, 1, bits);
    CBrush pattern(&checker);
    // Set bits take the background colour and clear bits the text colour. 0xaa is 10101010, so row
    // 0 starts with white and reads ".#.#.#.#"; 0x55 gives the reverse.
    canvas.dc.SetTextColor(RGB(0, 0, 0));
    canvas.dc.SetBkColor(RGB(255, 255, 255));
    canvas.dc.FillRect(&all, &pattern);
    EXPECT_EQ(canvas.Rows()[0], ".#.#.#.#");
    EXPECT_EQ(canvas.Rows()[1], "#.#.#.#.");
}

TEST(GdiShapes, PolyPolygonArcAndBezier)
{
    GdiCanvas canvas(12, 6);
    // Without a pen there is no outline, and the fill leaves out the right and bottom edges:
    // corners at 0 and 3 fill columns and rows 0 to 2, so row 3 stays empty.
    canvas.dc.SelectStockObject(NULL_PEN);
    canvas.dc.SelectStockObject(BLACK_BRUSH);
    POINT pts[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {6, 0}, {9, 0}, {9, 3}, {6, 3}};
    // Splits the flat point list: the first four points form one square, the next four the other.
    int counts[] = {4, 4};
    ASSERT_TRUE(canvas.dc.PolyPolygon(pts, counts, 2));
    auto rows = canvas.Rows();
    EXPECT_EQ(rows[0], "###...###...");
    EXPECT_EQ(rows[3], "............");

    GdiCanvas arc(11, 11);
    // The upper half of a circle, counterclockwise from the right to the left.
    arc.dc.Arc(0, 0, 11, 11, 10, 5, 0, 5);
    auto a = arc.Rows();
    EXPECT_NE(a[0].find('#'), std::string::npos);
    EXPECT_EQ(a[9].find('#'), std::string::npos);

    GdiCanvas curve(11, 5);
    // Start point, two control points, end point. Halfway along, the curve is at x = (0 + 9 + 21 +
    // 10) / 8 = 5 and y = (4 + 0 + 0 + 4) / 8 = 1, its highest point, so row 1 has ink while the
    // middle of row 4 stays clear.
    POINT bez[] = {{0, 4}, {3, 0}, {7, 0}, {10, 4}};
    curve.dc.PolyBezier(bez, 4);
    auto c = curve.Rows();
    EXPECT_EQ(c[4][0], '#');
    EXPECT_EQ(c[4][5], '.');
    EXPECT_NE(c[1].find('#'), std::string::npos);
}

TEST(GdiText, AlignmentAndCurrentPosition)
{
    GdiCanvas canvas(100, 40);
    CFont font;
    LOGFONT lf{};
    // A negative height asks for the character height rather than the full cell height.
    lf.lfHeight = -16;
    std::strcpy(lf.lfFaceName, "Arial");
    font.CreateFontIndirect(&lf);
    CFont* old = canvas.dc.SelectObject(&font);
    canvas.dc.SetBkMode(TRANSPARENT);
    // Makes (50, 30) the right end of the text on its baseline. The checks leave a few pixels of
    // slack for the space around the glyphs.
    canvas.dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
    canvas.dc.TextOut(50, 30, "Wx");
    auto rows = canvas.Rows();
    // Starting at -1 makes the lower bounds below fail if nothing was drawn.
    int right = -1, bottom = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            if (rows[(size_t)y][(size_t)x] != '.') right = std::max(right, x), bottom = std::max(bottom, y);
    EXPECT_LE(right, 50);
    EXPECT_GE(right, 45);
    EXPECT_LE(bottom, 30);  // nothing of "Wx" hangs below the baseline
    EXPECT_GE(bottom, 27);

    // Replaces the earlier alignment. TextOut now ignores its own coordinates, starts at the
    // current position (5, 5) and moves it right by the width of the text.
    canvas.dc.SetTextAlign(TA_UPDATECP);
    canvas.dc.MoveTo(5, 5);
    canvas.dc.TextOut(0, 0, "abc");
    EXPECT_EQ(canvas.dc.GetCurrentPosition().x, 5 + canvas.dc.GetTextExtent("abc").cx);
    // The font is destroyed before the canvas, being declared after it, so it must be deselected
    // first.
    canvas.dc.SelectObject(old);
}

TEST(GdiText, EscapementTurnsTheText)
{
    GdiCanvas canvas(80, 80);
    CFont font;
    LOGFONT lf{};
    lf.lfHeight = -14;
    // Escapement counts in tenths of a degree.
    lf.lfEscapement = 900;  // a quarter turn counterclockwise: the text runs upwards
    std::strcpy(lf.lfFaceName, "Arial");
    font.CreateFontIndirect(&lf);
    CFont* old = canvas.dc.SelectObject(&font);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.TextOut(20, 70, "WWWW");
    auto rows = canvas.Rows();
    // Each bound starts beyond the opposite edge, so the first inked pixel sets all four.
    int left = 80, right = -1, top = 80, bottom = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            if (rows[(size_t)y][(size_t)x] != '.')
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    // Four letters in a line are much longer than one is tall, so turned text must be over twice
    // as high as it is wide.
    EXPECT_GT(bottom - top, 2 * (right - left));
    EXPECT_LE(bottom, 70);  // it starts at the reference point and rises
    EXPECT_GE(left, 20);    // the text's top faces left, so the cell lies right of x
    canvas.dc.SelectObject(old);
}

TEST(GdiBitmaps, UnknownResourceBitmapIsRefused)
{
    CBitmap bm;
    // The unsigned literal selects the overload taking a resource number. A failed load must leave
    // the object without a handle.
    EXPECT_FALSE(bm.LoadBitmap(54321u));
    EXPECT_EQ(bm.m_hObject, nullptr);
}

}  // namespace
