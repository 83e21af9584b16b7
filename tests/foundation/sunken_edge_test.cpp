#include "foundation/sunken_edge.h"

#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <string>

// The edge of the rectangle (1, 1)-(5, 4) on a grey picture of 6 x 5,
// worked by hand: B black, W white, . grey. A line is drawn up to its end
// point but without it: the black run starts at the bottom-left corner and
// ends before the top-right one, where the white run starts and ends
// before the bottom-left corner. Inside and outside stay grey.
TEST(SunkenEdgeTest, BlackLeftAndTopWhiteRightAndBottom)
{
    HBITMAP bitmap = CreateBitmap(6, 5, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const RECT all{0, 0, 6, 5};
    FillRect(dc, &all, (HBRUSH)GetStockObject(GRAY_BRUSH));
    const COLORREF grey = GetPixel(dc, 0, 0);
    HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    DrawSunkenEdge(dc, RECT{1, 1, 5, 4});
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    const std::string expected = "......"
                                 ".BBBW."
                                 ".B..W."
                                 ".BWWW."
                                 "......";
    std::string drawn;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            drawn += c == RGB(0, 0, 0) ? 'B' : c == RGB(255, 255, 255) ? 'W' : c == grey ? '.' : '?';
        }
    EXPECT_EQ(drawn, expected);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
}
