#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gdi_canvas.h"
#include "platform/gdi/block_batches.h"

namespace {

// A DIB of its header, colour table and pixel rows in one block.
struct Dib {
    std::vector<unsigned char> info, bits;
    const BITMAPINFO* header() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

Dib MakeDib(int width, int height, int bitCount, std::vector<RGBQUAD> table, std::vector<unsigned char> bits)
{
    Dib d;
    d.info.resize(sizeof(BITMAPINFOHEADER) + std::max<size_t>(table.size(), 1) * sizeof(RGBQUAD));
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = (WORD)bitCount;
    h.biCompression = BI_RGB;
    h.biClrUsed = (DWORD)table.size();
    std::memcpy(d.info.data(), &h, sizeof h);
    if (!table.empty()) std::memcpy(d.info.data() + sizeof h, table.data(), table.size() * sizeof(RGBQUAD));
    d.bits = std::move(bits);
    return d;
}

TEST(GdiDib, OneBitDibStretchedTakesTheColoursOfItsTable)
{
    // 2 x 2, rows padded to 4 bytes, bottom-up: the first row is the bottom.
    Dib dib = MakeDib(2, 2, 1, {{0, 0, 255, 0}, {255, 0, 0, 0}},  // red, blue
                      {0x40, 0, 0, 0,                           // bottom: red, blue
                       0x80, 0, 0, 0});                         // top: blue, red
    GdiCanvas canvas(4, 4);
    canvas.dc.SetTextColor(RGB(0, 255, 0));  // must not matter for a DIB
    canvas.dc.SetBkColor(RGB(0, 0, 0));
    int old = canvas.dc.SetStretchBltMode(COLORONCOLOR);
    EXPECT_EQ(::StretchDIBits(canvas.dc, 0, 0, 4, 4, 0, 0, 2, 2, dib.bits.data(), dib.header(), DIB_RGB_COLORS,
                              SRCCOPY),
              2);
    canvas.dc.SetStretchBltMode(old);
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"bbrr", "bbrr", "rrbb", "rrbb"}));
}

TEST(GdiDib, BottomUpAndTopDownLandTheSameWayUp)
{
    struct Case {
        int bitCount;
        std::vector<unsigned char> topRow, bottomRow;  // each padded to 4 bytes
        std::vector<RGBQUAD> table;
    } cases[] = {
        {24, {0, 0, 255, 0, 0, 0, 0, 0}, {255, 0, 0, 255, 255, 255, 0, 0}, {}},  // top: red, black; bottom: blue, white
        {32, {0, 0, 255, 0, 0, 0, 0, 0}, {255, 0, 0, 0, 255, 255, 255, 0}, {}},
        {8, {1, 2, 0, 0}, {3, 0, 0, 0}, {{255, 255, 255, 0}, {0, 0, 255, 0}, {0, 0, 0, 0}, {255, 0, 0, 0}}},
        {4, {0x12, 0, 0, 0}, {0x30, 0, 0, 0}, {{255, 255, 255, 0}, {0, 0, 255, 0}, {0, 0, 0, 0}, {255, 0, 0, 0}}},
    };
    const std::vector<std::string> expected = {"r#", "b."};
    for (const Case& c : cases) {
        for (bool topDown : {false, true}) {
            std::vector<unsigned char> bits = topDown ? c.topRow : c.bottomRow;
            const auto& second = topDown ? c.bottomRow : c.topRow;
            bits.insert(bits.end(), second.begin(), second.end());
            Dib dib = MakeDib(2, topDown ? -2 : 2, c.bitCount, c.table, bits);
            GdiCanvas canvas(2, 2);
            ::SetDIBitsToDevice(canvas.dc, 0, 0, 2, 2, 0, 0, 0, 2, dib.bits.data(), dib.header(), DIB_RGB_COLORS);
            EXPECT_EQ(canvas.Rows(), expected) << c.bitCount << " bits, top-down " << topDown;
            GdiCanvas stretched(2, 2);
            ::StretchDIBits(stretched.dc, 0, 0, 2, 2, 0, 0, 2, 2, dib.bits.data(), dib.header(), DIB_RGB_COLORS,
                            SRCCOPY);
            EXPECT_EQ(stretched.Rows(), expected) << c.bitCount << " bits, top-down " << topDown << ", stretched";
        }
    }
}

TEST(GdiDib, DamagedHeadersAreRefused)
{
    std::vector<unsigned char> bits(64, 0);
    struct Case {
        LONG width, height;
        WORD bitCount;
        DWORD compression;
    } cases[] = {{0, 2, 24, BI_RGB}, {2, 0, 24, BI_RGB}, {2, 2, 7, BI_RGB}, {2, 2, 8, BI_RLE8},
                 {1 << 20, 2, 24, BI_RGB}, {2, -(1 << 20), 24, BI_RGB}};
    for (const Case& c : cases) {
        Dib dib = MakeDib(1, 1, 24, {}, bits);
        auto* h = reinterpret_cast<BITMAPINFOHEADER*>(dib.info.data());
        h->biWidth = c.width;
        h->biHeight = c.height;
        h->biBitCount = c.bitCount;
        h->biCompression = c.compression;
        GdiCanvas canvas(2, 2);
        EXPECT_EQ(::StretchDIBits(canvas.dc, 0, 0, 2, 2, 0, 0, 2, 2, bits.data(), dib.header(), DIB_RGB_COLORS,
                                  SRCCOPY),
                  0);
        EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"..", ".."}));
    }
}

TEST(GdiDib, GetDIBitsReadsWhatWasDrawn)
{
    GdiCanvas canvas(3, 2);
    canvas.dc.SetPixel(0, 0, RGB(255, 0, 0));
    canvas.dc.SetPixel(2, 1, RGB(0, 0, 255));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    ASSERT_EQ(::GetDIBits(canvas.dc, canvas.bitmap, 0, 2, nullptr, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(info.bmiHeader.biWidth, 3);
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biHeight = -2;  // top-down
    std::vector<unsigned char> bits(2 * 12, 0xcc);
    ASSERT_EQ(::GetDIBits(canvas.dc, canvas.bitmap, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(bits[2], 255);  // red of the top left pixel (blue, green, red order)
    EXPECT_EQ(bits[0], 0);
    EXPECT_EQ(bits[12 + 6], 255);  // blue of the bottom right pixel
    // 32 bits bottom-up: the bottom row first, blue, green, red and a
    // zero byte a pixel.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biHeight = 2;
    std::vector<unsigned char> words(2 * 12, 0xcc);
    ASSERT_EQ(::GetDIBits(canvas.dc, canvas.bitmap, 0, 2, words.data(), &info, DIB_RGB_COLORS), 2);
    const std::vector<unsigned char> expected = {255, 255, 255, 0, 255, 255, 255, 0, 255, 0, 0, 0,
                                                 0, 0, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0};
    EXPECT_EQ(words, expected);
}

// A band of rows written into the middle of a bitmap, as pictures built
// in memory are: 32-bit rows land as their colours, 1-bit rows in a
// monochrome bitmap as white where set; the rows around stay.
TEST(GdiDib, SetDIBitsWritesABandOfRowsWhereItSays)
{
    GdiCanvas canvas(3, 4);
    // Top-down, rows 1 and 2 of 4: blue, green, red, unused.
    Dib colours = MakeDib(3, -4, 32, {},
                          {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 7,  // red, green, blue
                           0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0}); // black, white, black
    ASSERT_EQ(::SetDIBits(canvas.dc, canvas.bitmap, 1, 2, colours.bits.data(), colours.header(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"...", "rgb", "#.#", "..."}));

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap mask;
    mask.Attach(::CreateBitmap(3, 3, 1, 1, nullptr));
    CBitmap* old = dc.SelectObject(&mask);
    // Rows of 1 bit padded to 32: 101 and 011 into rows 0 and 1.
    Dib bits = MakeDib(3, -3, 1, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}},
                       {0xa0, 0, 0, 0, 0x60, 0, 0, 0});
    ASSERT_EQ(::SetDIBits(dc, mask, 0, 2, bits.bits.data(), bits.header(), DIB_RGB_COLORS), 2);
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    const COLORREF expected[3][3] = {{white, black, white}, {black, white, white}, {black, black, black}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(dc.GetPixel(x, y), expected[y][x]) << x << "," << y;
    dc.SelectObject(old);
}

// Bands of 1-bit rows wider than a byte, bottom-up and top-down, take the
// colours of their own table; 32-bit rows in a monochrome bitmap turn
// white where light. Worked by hand from the bytes.
TEST(GdiDib, SetDIBitsBandsOfMaskAndColourRowsLandAsTheirBitsSay)
{
    const RGBQUAD red{0, 0, 255, 0}, blue{255, 0, 0, 0};
    {
        // 10 pixels, rows padded to 4 bytes. Bottom-up DIB of 3 rows: its
        // first row is the bottom one, row 2 of the bitmap's 4.
        GdiCanvas canvas(10, 4);
        Dib dib = MakeDib(10, 3, 1, {red, blue},
                          {0xff, 0xc0, 0, 0,   // bottom: all blue
                           0x81, 0x40, 0, 0,   // middle: b......b.b
                           0x00, 0x00, 0, 0}); // top: all red
        ASSERT_EQ(::SetDIBits(canvas.dc, canvas.bitmap, 0, 2, dib.bits.data(), dib.header(), DIB_RGB_COLORS), 2);
        EXPECT_EQ(canvas.Rows(),
                  (std::vector<std::string>{"..........", "brrrrrrbrb", "bbbbbbbbbb", ".........."}));
    }
    {
        // Top-down, the band of rows 1 and 2 of 3.
        GdiCanvas canvas(10, 3);
        Dib dib = MakeDib(10, -3, 1, {red, blue}, {0x55, 0x40, 0, 0, 0x0f, 0x80, 0, 0});
        ASSERT_EQ(::SetDIBits(canvas.dc, canvas.bitmap, 1, 2, dib.bits.data(), dib.header(), DIB_RGB_COLORS), 2);
        EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"..........", "rbrbrbrbrb", "rrrrbbbbbr"}));
    }
    {
        // 32-bit light grey, dark grey and pure blue into a 1-bit bitmap.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap mask;
        mask.Attach(::CreateBitmap(3, 1, 1, 1, nullptr));
        CBitmap* old = dc.SelectObject(&mask);
        Dib dib = MakeDib(3, -1, 32, {}, {200, 200, 200, 0, 60, 60, 60, 0, 255, 0, 0, 0});
        ASSERT_EQ(::SetDIBits(dc, mask, 0, 1, dib.bits.data(), dib.header(), DIB_RGB_COLORS), 1);
        EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 255, 255));
        EXPECT_EQ(dc.GetPixel(1, 0), RGB(0, 0, 0));
        EXPECT_EQ(dc.GetPixel(2, 0), RGB(0, 0, 0));
        dc.SelectObject(old);
    }
}

// The header's 40 bytes as the format lays them out: size 40, width 3,
// height -2 (rows from the top), 1 plane, the bit count, BI_RGB and zeros.
TEST(GdiDib, TopDownBitmapInfoDescribesAnUncompressedTopDownPicture)
{
    for (WORD bitCount : {WORD(32), WORD(24)}) {
        const BITMAPINFO info = TopDownBitmapInfo(3, 2, bitCount);
        const BITMAPINFOHEADER expected{40, 3, -2, 1, bitCount, BI_RGB, 0, 0, 0, 0, 0};
        EXPECT_EQ(std::memcmp(&info.bmiHeader, &expected, sizeof expected), 0) << bitCount;
    }
    EXPECT_EQ(TopDownBitmapInfo(1, 1).bmiHeader.biBitCount, 32);
}

TEST(GdiDib, DibSectionBitsAndDrawingMeet)
{
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(bits, nullptr);
    auto* px = static_cast<DWORD*>(bits);
    px[0] = 0x00ff0000;  // red, as blue-green-red-unused bytes
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(mem, section);
    EXPECT_EQ(mem.GetPixel(0, 0), RGB(255, 0, 0));
    mem.SetPixel(1, 1, RGB(0, 0, 255));
    ::GdiFlush();
    EXPECT_EQ(px[3], 0x000000ffu);
    ::SelectObject(mem, old);
    ::DeleteObject(section);
}

TEST(GdiBlit, RasterOperationsCombineSourceAndDestination)
{
    struct Case {
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {SRCCOPY, RGB(255, 0, 0)},     {SRCPAINT, RGB(255, 0, 255)},  {SRCAND, RGB(0, 0, 0)},
        {SRCINVERT, RGB(255, 0, 255)}, {NOTSRCCOPY, RGB(0, 255, 255)}, {DSTINVERT, RGB(255, 255, 0)},
        {BLACKNESS, RGB(0, 0, 0)},     {WHITENESS, RGB(255, 255, 255)}, {PATCOPY, RGB(0, 255, 0)},
        {PATINVERT, RGB(0, 255, 255)},
    };
    GdiCanvas source(1, 1, RGB(255, 0, 0));
    for (const Case& c : cases) {
        GdiCanvas target(2, 1, RGB(0, 0, 255));
        CBrush green(RGB(0, 255, 0));
        CBrush* old = target.dc.SelectObject(&green);
        target.dc.BitBlt(0, 0, 1, 1, &source.dc, 0, 0, c.rop);
        EXPECT_EQ(target.dc.GetPixel(0, 0), c.expected) << std::hex << c.rop;
        EXPECT_EQ(target.dc.GetPixel(1, 0), RGB(0, 0, 255));
        target.dc.SelectObject(old);
    }
}

TEST(GdiBlit, MonochromeSourceTakesTextAndBackgroundColours)
{
    CDC mono;
    mono.CreateCompatibleDC(nullptr);
    CBitmap bits;
    unsigned char row[2] = {0x80, 0};  // white, black (rows padded to 16 bits)
    bits.CreateBitmap(2, 1, 1, 1, row);
    CBitmap* old = mono.SelectObject(&bits);
    GdiCanvas canvas(2, 1);
    canvas.dc.SetTextColor(RGB(255, 0, 0));
    canvas.dc.SetBkColor(RGB(0, 0, 255));
    canvas.dc.BitBlt(0, 0, 2, 1, &mono, 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"br"}));
    mono.SelectObject(old);
}

TEST(GdiBlit, TransparentCopyThroughAMonochromeMask)
{
    // The classic way to copy a picture without its background colour:
    // a mask from the background colour, then AND and OR with it.
    GdiCanvas picture(3, 1, RGB(0, 255, 0));  // green is the see-through colour
    picture.dc.SetPixel(1, 0, RGB(255, 0, 0));
    CDC maskDc;
    maskDc.CreateCompatibleDC(nullptr);
    CBitmap mask;
    mask.CreateBitmap(3, 1, 1, 1, nullptr);
    CBitmap* oldMask = maskDc.SelectObject(&mask);
    picture.dc.SetBkColor(RGB(0, 255, 0));
    maskDc.BitBlt(0, 0, 3, 1, &picture.dc, 0, 0, SRCCOPY);  // background -> white, the rest -> black
    EXPECT_EQ(maskDc.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(maskDc.GetPixel(1, 0), RGB(0, 0, 0));
    // Black out the see-through pixels of the picture.
    picture.dc.SetBkColor(RGB(0, 0, 0));
    picture.dc.SetTextColor(RGB(255, 255, 255));
    picture.dc.BitBlt(0, 0, 3, 1, &maskDc, 0, 0, SRCAND);
    GdiCanvas target(3, 1, RGB(0, 0, 255));
    target.dc.SetBkColor(RGB(255, 255, 255));
    target.dc.SetTextColor(RGB(0, 0, 0));
    target.dc.BitBlt(0, 0, 3, 1, &maskDc, 0, 0, SRCAND);
    target.dc.BitBlt(0, 0, 3, 1, &picture.dc, 0, 0, SRCPAINT);
    EXPECT_EQ(target.Rows(), (std::vector<std::string>{"brb"}));
    maskDc.SelectObject(oldMask);
}

TEST(GdiBlit, StretchBltNearestAndMirrored)
{
    GdiCanvas source(2, 1);
    source.dc.SetPixel(0, 0, RGB(255, 0, 0));
    source.dc.SetPixel(1, 0, RGB(0, 0, 255));
    GdiCanvas canvas(4, 2);
    canvas.dc.SetStretchBltMode(COLORONCOLOR);
    canvas.dc.StretchBlt(0, 0, 4, 1, &source.dc, 0, 0, 2, 1, SRCCOPY);
    canvas.dc.StretchBlt(3, 1, -4, 1, &source.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"rrbb", "bbrr"}));
    // Smooth stretching blends neighbours.
    GdiCanvas smooth(8, 1);
    smooth.dc.SetStretchBltMode(HALFTONE);
    smooth.dc.StretchBlt(0, 0, 8, 1, &source.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(GdiCanvas::Char(smooth.dc.GetPixel(0, 0)), 'r');
    EXPECT_EQ(GdiCanvas::Char(smooth.dc.GetPixel(4, 0)), '?');
}

TEST(GdiBlit, SaveAndRestoreAScreenArea)
{
    // The view's pattern: copy a rectangle into a compatible bitmap and back.
    GdiCanvas canvas(4, 3);
    canvas.dc.SetPixel(1, 1, RGB(255, 0, 0));
    CDC mem;
    mem.CreateCompatibleDC(&canvas.dc);
    CBitmap saved;
    saved.CreateCompatibleBitmap(&canvas.dc, 2, 2);
    CBitmap* old = mem.SelectObject(&saved);
    mem.BitBlt(0, 0, 2, 2, &canvas.dc, 1, 1, SRCCOPY);
    CRect all(0, 0, 4, 3);
    canvas.dc.FillSolidRect(&all, RGB(0, 0, 0));
    canvas.dc.BitBlt(1, 1, 2, 2, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"####", "#r.#", "#..#"}));
}

// The copies' 3 x 2 sources, row by row.
void SetSourcePixels(GdiCanvas& source, const COLORREF (&pixels)[2][3])
{
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) source.dc.SetPixel(x, y, pixels[y][x]);
}

}  // namespace

TEST(GdiBlit, PlainCopiesKeepToTheSourceImageTheClipAndTheTarget)
{
    // Source: r g b over g . r; the target is black so that white copies show.
    GdiCanvas source(3, 2);
    const COLORREF pixels[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                   {RGB(0, 255, 0), RGB(255, 255, 255), RGB(255, 0, 0)}};
    SetSourcePixels(source, pixels);
    struct Case {
        const char* name;
        int x, y, w, h, xs, ys;
        bool excludeColumn2;
        POINT viewport;
        std::vector<std::string> expected;
    } cases[] = {
        {"inside", 1, 1, 3, 2, 0, 0, false, {0, 0}, {"######", "#rgb##", "#g.r##", "######"}},
        {"source starts left of its image", 0, 0, 3, 2, -1, 0, false, {0, 0}, {"#rg###", "#g.###", "######", "######"}},
        {"source runs past its right and bottom", 0, 0, 4, 3, 1, 1, false, {0, 0}, {".r####", "######", "######", "######"}},
        {"clip of two rectangles", 0, 0, 3, 2, 0, 0, true, {0, 0}, {"rg####", "g.####", "######", "######"}},
        {"target moved and partly outside", 0, 0, 3, 2, 0, 0, false, {4, 2}, {"######", "######", "####rg", "####g."}},
    };
    for (const Case& c : cases) {
        GdiCanvas target(6, 4, RGB(0, 0, 0));
        if (c.excludeColumn2) target.dc.ExcludeClipRect(2, 0, 3, 4);
        target.dc.SetViewportOrg(c.viewport.x, c.viewport.y);
        EXPECT_TRUE(target.dc.BitBlt(c.x, c.y, c.w, c.h, &source.dc, c.xs, c.ys, SRCCOPY)) << c.name;
        EXPECT_EQ(target.Rows(), c.expected) << c.name;
    }
}

TEST(GdiBlit, BlockCopiesLandAsOneCopyAfterAnother)
{
    GdiCanvas source(3, 2);
    const COLORREF pixels[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                   {RGB(0, 255, 0), RGB(255, 255, 255), RGB(255, 0, 0)}};
    SetSourcePixels(source, pixels);
    // 2 x 2 blocks: one inside, one moved, one half outside the source.
    const BLOCK_COPY blocks[] = {{0, 0, 0, 0}, {2, 1, 1, 0}, {4, 2, -1, 1}};
    const std::vector<std::string> expected = {"rg####", "g.gb##", "##.r#g", "######"};
    // A mapping mode other than text takes the copies one by one.
    for (int mode : {MM_TEXT, MM_ANISOTROPIC}) {
        GdiCanvas target(6, 4, RGB(0, 0, 0));
        target.dc.SetMapMode(mode);
        EXPECT_TRUE(::BitBltBlocks(target.dc, 2, 2, source.dc, blocks, 3)) << mode;
        EXPECT_EQ(target.Rows(), expected) << mode;
    }
    // Blocks on one row, copied a pixel row at a time across them: the
    // later of two overlapping blocks wins, and one whose source runs below
    // the source image and whose target runs off the right copies its part.
    const BLOCK_COPY band[] = {{0, 1, 0, 0}, {1, 1, 1, 0}, {5, 1, 0, 1}};
    GdiCanvas banded(6, 4, RGB(0, 0, 0));
    EXPECT_TRUE(::BitBltBlocks(banded.dc, 2, 2, source.dc, band, 3));
    EXPECT_EQ(banded.Rows(), (std::vector<std::string>{"######", "rgb##g", "g.r###", "######"}));
    GdiCanvas target(2, 2);
    EXPECT_FALSE(::BitBltBlocks(target.dc, 2, 2, nullptr, blocks, 3));
    EXPECT_TRUE(::BitBltBlocks(target.dc, 2, 2, source.dc, nullptr, 0));
}

TEST(GdiBlit, BlockRunsFillPlainRowsAcrossTheirGaps)
{
    // Source rows "rrg" and "gg.": the 2 x 2 block at column 0 has plain
    // rows (r, g), the one at column 1 has none.
    GdiCanvas source(3, 2);
    const COLORREF pixels[2][3] = {{RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0)},
                                   {RGB(0, 255, 0), RGB(0, 255, 0), RGB(255, 255, 255)}};
    SetSourcePixels(source, pixels);
    struct Case {
        const char* name;
        BLOCK_RUN run;
        bool excludeColumn4;
        std::vector<std::string> expected;
    } cases[] = {
        {"plain rows fill across", {0, 0, 0, 0, 3}, false, {"rrrrrrrr", "gggggggg", "########"}},
        {"other rows block by block", {0, 1, 1, 0, 3}, false, {"########", "rg#rg#rg", "g.#g.#g."}},
        {"clip of two rectangles", {0, 0, 0, 0, 3}, true, {"rrrr#rrr", "gggg#ggg", "########"}},
        {"run off the right edge", {4, 0, 0, 0, 3}, false, {"####rrrr", "####gggg", "########"}},
        {"source partly outside", {0, 0, -1, 0, 3}, false, {"#r##r##r", "#g##g##g", "########"}},
    };
    // A mapping mode other than text takes the general way, to the same
    // pixels.
    for (int mode : {MM_TEXT, MM_ANISOTROPIC})
        for (const Case& c : cases) {
            GdiCanvas target(8, 3, RGB(0, 0, 0));
            if (c.excludeColumn4) target.dc.ExcludeClipRect(4, 0, 5, 3);
            target.dc.SetMapMode(mode);
            EXPECT_TRUE(::BitBltBlockRuns(target.dc, 2, 2, 3, source.dc, &c.run, 1)) << c.name << " " << mode;
            EXPECT_EQ(target.Rows(), c.expected) << c.name << " " << mode;
        }
    GdiCanvas target(2, 2);
    const BLOCK_RUN run{0, 0, 0, 0, 2};
    EXPECT_FALSE(::BitBltBlockRuns(target.dc, 2, 2, 1, source.dc, &run, 1));  // blocks that overlap
    EXPECT_FALSE(::BitBltBlockRuns(target.dc, 2, 2, 3, nullptr, &run, 1));
    EXPECT_TRUE(::BitBltBlockRuns(target.dc, 2, 2, 3, source.dc, nullptr, 0));
}

// Blocks side by side (the step is the block's width) make a row that
// repeats its block's row: the source block at column 1, rows "rg" and
// "g.", four times from column 1; a clip without column 3 leaves a piece
// too short to repeat on its left and one on its right that starts in the
// middle of a block, on its "g".
TEST(GdiBlit, BlockRunsSideBySideRepeatTheirRows)
{
    GdiCanvas source(3, 2);
    const COLORREF pixels[2][3] = {{RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0)},
                                   {RGB(0, 255, 0), RGB(0, 255, 0), RGB(255, 255, 255)}};
    SetSourcePixels(source, pixels);
    const BLOCK_RUN run{1, 0, 1, 0, 4};
    for (int mode : {MM_TEXT, MM_ANISOTROPIC})
        for (bool clip : {false, true}) {
            GdiCanvas target(9, 3, RGB(0, 0, 0));
            if (clip) target.dc.ExcludeClipRect(3, 0, 4, 3);
            target.dc.SetMapMode(mode);
            EXPECT_TRUE(::BitBltBlockRuns(target.dc, 2, 2, 2, source.dc, &run, 1));
            const std::vector<std::string> expected =
                clip ? std::vector<std::string>{"#rg#grgrg", "#g.#.g.g.", "#########"}
                     : std::vector<std::string>{"#rgrgrgrg", "#g.g.g.g.", "#########"};
            EXPECT_EQ(target.Rows(), expected) << mode << " " << clip;
        }
}

// Blocks four pixels wide side by side, as cells at a small zoom over a
// fabric: the source rows "rgb." and ".bgr" five times from column 0, then
// the canvas's own black; a clip without column 5 leaves a piece of a block
// and a pixel on its left, and a piece on its right that starts in the
// middle of a block, on its "b" and "g".
TEST(GdiBlit, BlockRunsOfFourPixelsSideBySideRepeatTheirRows)
{
    GdiCanvas source(4, 2);
    const COLORREF r = RGB(255, 0, 0), g = RGB(0, 255, 0), b = RGB(0, 0, 255), w = RGB(255, 255, 255);
    const COLORREF pixels[2][4] = {{r, g, b, w}, {w, b, g, r}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) source.dc.SetPixel(x, y, pixels[y][x]);
    const BLOCK_RUN run{0, 0, 0, 0, 5};
    for (int mode : {MM_TEXT, MM_ANISOTROPIC})
        for (bool clip : {false, true}) {
            GdiCanvas target(22, 2, RGB(0, 0, 0));
            if (clip) target.dc.ExcludeClipRect(5, 0, 6, 2);
            target.dc.SetMapMode(mode);
            EXPECT_TRUE(::BitBltBlockRuns(target.dc, 4, 2, 4, source.dc, &run, 1));
            const std::vector<std::string> expected =
                clip ? std::vector<std::string>{"rgb.r#b.rgb.rgb.rgb.##", ".bgr.#gr.bgr.bgr.bgr##"}
                     : std::vector<std::string>{"rgb.rgb.rgb.rgb.rgb.##", ".bgr.bgr.bgr.bgr.bgr##"};
            EXPECT_EQ(target.Rows(), expected) << mode << " " << clip;
        }
}

// Runs on one row of blocks land as each in turn would: a later run over
// an earlier one wins, and a run whose source block runs below the source
// writes only its rows that have source pixels. Source rows "rgb.gggg"
// and ".bgrbbbb"; the first run repeats the block at column 0 three
// times, the second puts the block at column 4 from source row 1 (plain
// "bbbb", then no source row) over the first run's third block.
TEST(GdiBlit, BlockRunsOnOneRowLandInTheirOrder)
{
    GdiCanvas source(8, 2);
    const COLORREF r = RGB(255, 0, 0), g = RGB(0, 255, 0), b = RGB(0, 0, 255), w = RGB(255, 255, 255);
    const COLORREF pixels[2][8] = {{r, g, b, w, g, g, g, g}, {w, b, g, r, b, b, b, b}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) source.dc.SetPixel(x, y, pixels[y][x]);
    const BLOCK_RUN runs[] = {{0, 0, 0, 0, 3}, {8, 0, 4, 1, 1}};
    GdiCanvas target(14, 2, RGB(0, 0, 0));
    EXPECT_TRUE(::BitBltBlockRuns(target.dc, 4, 2, 4, source.dc, runs, 2));
    EXPECT_EQ(target.Rows(), (std::vector<std::string>{"rgb.rgb.bbbb##", ".bgr.bgr.bgr##"}));
}

// Blocks eight pixels wide side by side: the source row "rgb.rrgg" three
// times from column 0; a clip without column 5 leaves on its left a piece
// too short to repeat, and on its right a piece that starts on the
// block's seventh pixel ("gg") and goes on with two whole blocks.
TEST(GdiBlit, BlockRunsOfEightPixelsSideBySideRepeatTheirRows)
{
    GdiCanvas source(8, 1);
    const COLORREF r = RGB(255, 0, 0), g = RGB(0, 255, 0), b = RGB(0, 0, 255), w = RGB(255, 255, 255);
    const COLORREF pixels[8] = {r, g, b, w, r, r, g, g};
    for (int x = 0; x < 8; ++x) source.dc.SetPixel(x, 0, pixels[x]);
    const BLOCK_RUN run{0, 0, 0, 0, 3};
    for (int mode : {MM_TEXT, MM_ANISOTROPIC})
        for (bool clip : {false, true}) {
            GdiCanvas target(26, 1, RGB(0, 0, 0));
            if (clip) target.dc.ExcludeClipRect(5, 0, 6, 1);
            target.dc.SetMapMode(mode);
            EXPECT_TRUE(::BitBltBlockRuns(target.dc, 8, 1, 8, source.dc, &run, 1));
            const std::string expected = clip ? "rgb.r#ggrgb.rrggrgb.rrgg##" : "rgb.rrggrgb.rrggrgb.rrgg##";
            EXPECT_EQ(target.Rows(), std::vector<std::string>{expected}) << mode << " " << clip;
        }
}

TEST(GdiBlit, RectangleBatchesFillAsFillRectDoesEach)
{
    // An upright line, a level one crossing it, an empty rectangle, one
    // running off the canvas, a reversed one (from the pixel after its
    // right edge to its left edge), a 2 x 2 block and a shorter upright
    // line ending before the first; right and bottom edges excluded.
    const RECT rects[] = {{1, 0, 2, 4}, {0, 2, 5, 3}, {3, 3, 3, 4}, {4, 3, 9, 9},
                          {5, 1, 3, 0}, {3, 0, 5, 2}, {5, 1, 6, 3}};
    const std::vector<std::string> all = {".r.rr.", ".r.rrr", "rrrrrr", ".r..rr"};
    const std::vector<std::string> clipped = {".r.rr.", ".r.rrr", "rr.rrr", ".r..rr"};
    struct Case {
        const char* name;
        bool excludeColumn2;
        int mapMode;
        std::vector<std::string> expected;
    } cases[] = {
        {"one visible rectangle", false, MM_TEXT, all},
        {"clip of two rectangles", true, MM_TEXT, clipped},
        {"another mapping mode", false, MM_ANISOTROPIC, all},
    };
    CBrush red(RGB(255, 0, 0));
    for (const Case& c : cases) {
        GdiCanvas canvas(6, 4);
        if (c.excludeColumn2) canvas.dc.ExcludeClipRect(2, 0, 3, 4);
        canvas.dc.SetMapMode(c.mapMode);
        EXPECT_TRUE(::FillRects(canvas.dc, rects, 7, red)) << c.name;
        EXPECT_EQ(canvas.Rows(), c.expected) << c.name;
    }
    GdiCanvas canvas(2, 2);
    EXPECT_FALSE(::FillRects(nullptr, rects, 4, red));
    EXPECT_TRUE(::FillRects(canvas.dc, nullptr, 0, red));
}

// Bands of runs against pixels worked by hand: in the order given, each
// run on every row of its band, reversed bands and runs filling as FillRect
// fills them, clipped at the bitmap's edges and by a clip region, and
// moved by the origin; the ways that take the runs one by one (a clip of
// several rectangles, another mapping mode, a scaled mapping) paint the
// same.
TEST(GdiBlit, RowRunsFillAsFillRectDoesEachInTurn)
{
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    enum { r, g, b };
    // Rows 0 and 1: a whole row of green, a red upright line over it, blue
    // runs running off both edges. Rows 3 and 4 as a reversed band: a
    // reversed red run (x 3 and 4), a blue pixel, a run naming no colour,
    // an empty run. Row 2: one green pixel. Rows -5 .. 0: a red pixel.
    const ROW_BAND bands[] = {{0, 2, 4}, {4, 2, 4}, {2, 3, 1}, {-5, 1, 1}};
    const ROW_RUN runs[] = {{0, 6, g}, {1, 2, r}, {5, 9, b}, {-3, 1, b}, {4, 2, r},
                            {0, 1, b}, {0, 6, 7}, {2, 2, g}, {2, 3, g}, {3, 4, r}};
    const std::vector<std::string> all = {"brgrgb", "brgggb", "..g...", "b..rr.", "b..rr."};
    struct Case {
        const char* name;
        bool excludeColumn2;
        int mapMode;
        POINT viewportOrg;
        std::vector<std::string> expected;
    } cases[] = {
        {"one visible rectangle", false, MM_TEXT, {0, 0}, all},
        {"clip of two rectangles", true, MM_TEXT, {0, 0}, {"br.rgb", "br.ggb", "......", "b..rr.", "b..rr."}},
        {"another mapping mode", false, MM_ANISOTROPIC, {0, 0}, all},
        // Device = logical + 1 both ways: logical row -1 shows the red
        // pixel of the last band, logical column -1 the blue run's start.
        {"moved origin", false, MM_TEXT, {1, 1}, {"....r.", "bbrgrg", "bbrggg", "...g..", ".b..rr"}},
    };
    for (const Case& c : cases) {
        GdiCanvas canvas(6, 5);
        if (c.excludeColumn2) canvas.dc.ExcludeClipRect(2, 0, 3, 5);
        canvas.dc.SetMapMode(c.mapMode);
        canvas.dc.SetViewportOrg(c.viewportOrg.x, c.viewportOrg.y);
        EXPECT_TRUE(::FillRowRuns(canvas.dc, bands, 4, runs, 10, colours, 3)) << c.name;
        EXPECT_EQ(canvas.Rows(), c.expected) << c.name;
    }
    // Twice the size: the first band's rows 0 .. 3, each pixel doubled.
    GdiCanvas scaled(12, 5);
    scaled.dc.SetMapMode(MM_ANISOTROPIC);
    scaled.dc.SetWindowExt(1, 1);
    scaled.dc.SetViewportExt(2, 2);
    EXPECT_TRUE(::FillRowRuns(scaled.dc, bands, 1, runs, 4, colours, 3));
    const std::string doubled = "bbrrggggggbb";
    EXPECT_EQ(scaled.Rows(), (std::vector<std::string>{doubled, doubled, doubled, doubled, "............"}));
    // Bands that take more runs than there are, or a negative count, draw
    // nothing.
    GdiCanvas untouched(6, 5);
    const ROW_BAND tooMany[] = {{0, 5, 2}, {0, 5, 9}};
    const ROW_BAND negative[] = {{0, 5, 3}, {0, 5, -1}};
    EXPECT_FALSE(::FillRowRuns(untouched.dc, tooMany, 2, runs, 10, colours, 3));
    EXPECT_FALSE(::FillRowRuns(untouched.dc, negative, 2, runs, 10, colours, 3));
    EXPECT_FALSE(::FillRowRuns(nullptr, bands, 4, runs, 10, colours, 3));
    EXPECT_TRUE(::FillRowRuns(untouched.dc, nullptr, 0, nullptr, 0, nullptr, 0));
    EXPECT_EQ(untouched.Rows(), std::vector<std::string>(5, "......"));
}

// On a surface of colour indexes a fill lands in the nearest colour of the
// surface's table, whichever batch fills it.
TEST(GdiBlit, BatchesOnAnIndexedSurfaceTakeTheNearestColour)
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD table[3];
    } info{{sizeof(BITMAPINFOHEADER), 4, -1, 1, 8, BI_RGB, 0, 0, 0, 3, 0},
           {{255, 255, 255, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}}};
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                         nullptr, 0);
    ASSERT_NE(section, nullptr);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(mem, section);
    // Dark red: red (index 1) is its nearest colour, not white or green.
    const COLORREF darkRed = RGB(150, 20, 20);
    const RECT rect{0, 0, 2, 1};
    CBrush brush(darkRed);
    EXPECT_TRUE(::FillRects(mem, &rect, 1, brush));
    const ROW_BAND band{0, 1, 1};
    const ROW_RUN run{2, 4, 0};
    EXPECT_TRUE(::FillRowRuns(mem, &band, 1, &run, 1, &darkRed, 1));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(mem.GetPixel(x, 0), RGB(255, 0, 0)) << x;
    ::SelectObject(mem, old);
    ::DeleteObject(section);
}

// A band of no runs is a row of the view where nothing is drawn: it is
// passed over, and the runs after it go to the bands after it.
TEST(GdiBlit, ABandOfNoRunsPassesOverItsRows)
{
    const COLORREF colours[] = {RGB(255, 0, 0)};
    const ROW_BAND bands[] = {{0, 2, 0}, {2, 3, 1}, {3, 5, 0}};
    const ROW_RUN runs[] = {{1, 3, 0}};
    GdiCanvas canvas(6, 5);
    EXPECT_TRUE(::FillRowRuns(canvas.dc, bands, 3, runs, 1, colours, 1));
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"......", "......", ".rr...", "......", "......"}));
}

namespace {

// A run put back pixel by pixel lands where SetPixel would put each pixel:
// moved by the viewport origin, cut at the canvas's edges and at the clip,
// and the pixels of the skipped value left as they were.
TEST(GdiPixels, ARunSetsEachPixelButTheSkippedOnes)
{
    constexpr int R = (int)RGB(255, 0, 0), B = (int)RGB(0, 0, 255), W = (int)RGB(255, 255, 255);
    const int values[] = {R, W, B, B, W, R};
    {
        GdiCanvas canvas(6, 2, RGB(0, 255, 0));
        SetPixelRun(canvas.dc.GetSafeHdc(), 0, 1, values, 6, W);
        EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"gggggg", "rgbbgr"}));
    }
    {
        // Origin (2, 0): the run from x = -3 starts at pixel -1, off the
        // left edge, and its last two pixels run past the right one.
        GdiCanvas canvas(4, 1, RGB(0, 255, 0));
        canvas.dc.SetViewportOrg(2, 0);
        SetPixelRun(canvas.dc.GetSafeHdc(), -3, 0, values, 6, W);
        EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"gbbg"}));
    }
    {
        // Clipped to pixels 2 and 3: the blue pair alone.
        GdiCanvas canvas(6, 1, RGB(0, 255, 0));
        canvas.dc.IntersectClipRect(2, 0, 4, 1);
        SetPixelRun(canvas.dc.GetSafeHdc(), 0, 0, values, 6, -1);
        EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"ggbbgg"}));
    }
    {
        // A clip of two parts, pixel 2 left out of the second row only:
        // the run on that row keeps both sides of the hole, a palette
        // index among its values resolved through the default palette
        // (entry 0, black).
        const int withIndex[] = {R, W, (int)PALETTEINDEX(0), B, W, R};
        GdiCanvas canvas(6, 2, RGB(0, 255, 0));
        canvas.dc.ExcludeClipRect(2, 1, 3, 2);
        SetPixelRun(canvas.dc.GetSafeHdc(), 0, 1, withIndex, 6, -1);
        SetPixelRun(canvas.dc.GetSafeHdc(), 0, 0, withIndex, 6, -1);
        EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"r.#b.r", "r.gb.r"}));
    }
}

// A block is its rows put back one under the other: moved by the origin,
// cut at the top and left edges and at a clip with a hole, the skipped
// value left as it was.
TEST(GdiPixels, ABlockSetsItsRowsAsRunsWould)
{
    constexpr int R = (int)RGB(255, 0, 0), B = (int)RGB(0, 0, 255), W = (int)RGB(255, 255, 255);
    const int values[] = {R, W, B,  //
                          B, B, W,  //
                          W, R, R};
    {
        GdiCanvas canvas(5, 4, RGB(0, 255, 0));
        SetPixelBlock(canvas.dc.GetSafeHdc(), 1, 1, values, 3, 3, W);
        EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"ggggg", "grgbg", "gbbgg", "ggrrg"}));
    }
    {
        // Origin (-1, -1) and the block at (0, 1): it starts at device
        // (-1, 0), so its first column falls off the left edge.
        GdiCanvas canvas(3, 3, RGB(0, 255, 0));
        canvas.dc.SetViewportOrg(-1, -1);
        SetPixelBlock(canvas.dc.GetSafeHdc(), 0, 1, values, 3, 3, W);
        EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"gbg", "bgg", "rrg"}));
    }
    {
        // Pixel (2, 1) cut out of the clip: the middle row keeps both
        // sides of the hole.
        GdiCanvas canvas(3, 3, RGB(0, 255, 0));
        canvas.dc.ExcludeClipRect(1, 1, 2, 2);
        SetPixelBlock(canvas.dc.GetSafeHdc(), 0, 0, values, 3, 3, -1);
        EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"r.b", "bg.", ".rr"}));
    }
}

// The spans of a block put back: only their values, moved by the origin,
// cut at the edges and at a clip with a hole; a palette index resolved
// through the default palette (entry 0, black) as SetPixel would.
TEST(GdiPixels, SpansSetOnlyTheirValues)
{
    constexpr int R = (int)RGB(255, 0, 0), B = (int)RGB(0, 0, 255), W = (int)RGB(255, 255, 255);
    const int values[] = {R, W, B,  //
                          B, B, W,  //
                          W, R, (int)PALETTEINDEX(0)};
    // Row 0: the red and the white (the white is a value, not a hole);
    // row 1: the blue pair; row 2: red and the palette's black.
    const PIXEL_SPAN spans[] = {{0, 0, 2}, {1, 0, 2}, {2, 1, 3}};
    {
        GdiCanvas canvas(5, 4, RGB(0, 255, 0));
        SetPixelSpans(canvas.dc.GetSafeHdc(), 1, 1, values, 3, spans, 3);
        EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"ggggg", "gr.gg", "gbbgg", "ggr#g"}));
    }
    {
        // Origin (-1, -1) and the spans at (0, 1): row 0 of the block lands
        // on device row 0 from x = -1, its red off the left edge.
        GdiCanvas canvas(3, 3, RGB(0, 255, 0));
        canvas.dc.SetViewportOrg(-1, -1);
        SetPixelSpans(canvas.dc.GetSafeHdc(), 0, 1, values, 3, spans, 3);
        EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{".gg", "bgg", "r#g"}));
    }
    {
        // Pixel (1, 1) cut out of the clip: the blue pair keeps its left.
        GdiCanvas canvas(3, 3, RGB(0, 255, 0));
        canvas.dc.ExcludeClipRect(1, 1, 2, 2);
        SetPixelSpans(canvas.dc.GetSafeHdc(), 0, 0, values, 3, spans, 3);
        EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"r.g", "bgg", "gr#"}));
    }
}

} // namespace

// A bitmap of a printed page's size is made in memory of its own, as a
// small one is not: it starts black, keeps what is drawn as far as its
// last pixel, takes the pixels it is made from (rows of blue, green, red
// and an unused byte) and is copied from like any other. 1200 x 1000
// pixels of four bytes are 4.8 MB; the values are set by hand.
TEST(GdiBitmap, APageSizedBitmapStartsBlackAndKeepsItsPixels)
{
    constexpr int kWidth = 1200, kHeight = 1000;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap blank;
    blank.Attach(::CreateBitmap(kWidth, kHeight, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&blank);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(kWidth - 1, kHeight - 1), RGB(0, 0, 0));
    dc.SetPixel(kWidth - 1, kHeight - 1, RGB(10, 20, 30));
    EXPECT_EQ(dc.GetPixel(kWidth - 1, kHeight - 1), RGB(10, 20, 30));

    std::vector<unsigned char> bits((size_t)kWidth * kHeight * 4, 0xFF);
    unsigned char* last = bits.data() + bits.size() - 4;
    last[0] = 3;
    last[1] = 2;
    last[2] = 1;
    CBitmap given;
    given.Attach(::CreateBitmap(kWidth, kHeight, 1, 32, bits.data()));
    CDC source;
    source.CreateCompatibleDC(nullptr);
    CBitmap* oldSource = source.SelectObject(&given);
    EXPECT_EQ(source.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(source.GetPixel(kWidth - 1, kHeight - 1), RGB(1, 2, 3));
    dc.BitBlt(0, 0, kWidth, kHeight, &source, 0, 0, SRCCOPY);
    EXPECT_EQ(dc.GetPixel(kWidth - 1, kHeight - 1), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(kWidth / 2, kHeight / 2), RGB(255, 255, 255));
    source.SelectObject(oldSource);
    dc.SelectObject(old);
}
