// MaskBlt: the foreground operation where the mask is white, the
// background one where it is black or has ended, pixel by pixel.
#include <gtest/gtest.h>

#include "gdi_canvas.h"

namespace {

constexpr DWORD kKeepDestination = 0x00AA0029;

// A 4 x 2 source: red, green, blue, red / blue, blue, green, green.
void PaintMaskBlitSource(GdiCanvas& source)
{
    const COLORREF colours[2][4] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 0)},
                                    {RGB(0, 0, 255), RGB(0, 0, 255), RGB(0, 255, 0), RGB(0, 255, 0)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) source.dc.SetPixel(x, y, colours[y][x]);
}

TEST(GdiMaskBlit, MaskChoosesTheOperationPixelByPixel)
{
    // Mask rows 1010 and 0110, each padded to 16 bits.
    const unsigned char maskBits[] = {0xA0, 0, 0x60, 0};
    CBitmap mask;
    mask.Attach(::CreateBitmap(4, 2, 1, 1, maskBits));
    GdiCanvas source(4, 2);
    PaintMaskBlitSource(source);
    struct Case {
        const char* name;
        int x, width, xMask;
        DWORD rop;
        std::vector<std::string> rows;
    } cases[] = {
        {"copy through the mask", 0, 4, 0, MAKEROP4(SRCCOPY, kKeepDestination), {"r.b.", ".bg."}},
        {"black behind", 0, 4, 0, MAKEROP4(SRCCOPY, BLACKNESS), {"r#b#", "#bg#"}},
        {"inverted source in front", 0, 4, 0, MAKEROP4(NOTSRCCOPY, kKeepDestination), {"?.?.", ".??."}},
        // The mask read from its second column on: 010(0) and 110(0),
        // its last column past the mask's end.
        {"mask offset", 0, 4, 1, MAKEROP4(SRCCOPY, BLACKNESS), {"#g##", "bb##"}},
        // Two columns on, the block's right half falls off the canvas.
        {"clipped at the edge", 2, 4, 0, MAKEROP4(SRCCOPY, kKeepDestination), {"..r.", "...b"}},
    };
    for (const Case& c : cases) {
        GdiCanvas target(4, 2);
        EXPECT_TRUE(::MaskBlt(target.dc, c.x, 0, c.width, 2, source.dc, 0, 0, mask, c.xMask, 0, c.rop)) << c.name;
        EXPECT_EQ(target.Rows(), c.rows) << c.name;
    }
    // NOTSRCCOPY turns red into cyan.
    GdiCanvas target(4, 2);
    ::MaskBlt(target.dc, 0, 0, 4, 2, source.dc, 0, 0, mask, 0, 0, MAKEROP4(NOTSRCCOPY, kKeepDestination));
    EXPECT_EQ(target.dc.GetPixel(0, 0), RGB(0, 255, 255));
}

// Rows long enough to be copied many pixels at a time, through a mask that
// changes inside every byte, with the source laid on from an offset into
// the mask: each pixel is the source's where its mask bit is set and the
// white destination's elsewhere.
TEST(GdiMaskBlit, WideRowsKeepTheDestinationWhereTheMaskIsClear)
{
    constexpr int kWidth = 45, kMaskOffset = 3;
    // Mask bits 1011 0010 repeated: bytes 0xB2, rows padded to 16 bits.
    std::vector<unsigned char> maskBits(((kWidth + kMaskOffset + 15) / 16) * 2, 0xB2);
    CBitmap mask;
    mask.Attach(::CreateBitmap(kWidth + kMaskOffset, 1, 1, 1, maskBits.data()));
    GdiCanvas source(kWidth, 1);
    const char names[] = "rgb";
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    std::string expected;
    for (int x = 0; x < kWidth; ++x) {
        source.dc.SetPixel(x, 0, colours[x % 3]);
        const int bit = (x + kMaskOffset) % 8;
        expected += (0xB2 >> (7 - bit)) & 1 ? names[x % 3] : '.';
    }
    GdiCanvas target(kWidth, 1);
    EXPECT_TRUE(::MaskBlt(target.dc, 0, 0, kWidth, 1, source.dc, 0, 0, mask, kMaskOffset, 0,
                          MAKEROP4(SRCCOPY, kKeepDestination)));
    EXPECT_EQ(target.Rows(), std::vector<std::string>{expected});
}

TEST(GdiMaskBlit, WithoutAMaskCopiesAndAColourMaskIsRefused)
{
    GdiCanvas source(4, 2);
    PaintMaskBlitSource(source);
    GdiCanvas plain(4, 2);
    EXPECT_TRUE(::MaskBlt(plain.dc, 0, 0, 4, 2, source.dc, 0, 0, nullptr, 0, 0, MAKEROP4(SRCCOPY, BLACKNESS)));
    EXPECT_EQ(plain.Rows(), (std::vector<std::string>{"rgbr", "bbgg"}));
    CBitmap colourMask;
    colourMask.Attach(::CreateBitmap(4, 2, 1, 32, nullptr));
    GdiCanvas target(4, 2);
    EXPECT_FALSE(::MaskBlt(target.dc, 0, 0, 4, 2, source.dc, 0, 0, colourMask, 0, 0,
                           MAKEROP4(SRCCOPY, kKeepDestination)));
    EXPECT_EQ(target.Rows(), (std::vector<std::string>{"....", "...."}));
}

}  // namespace
