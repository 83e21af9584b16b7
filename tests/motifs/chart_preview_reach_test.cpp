// Fill style tiles and border previews draw charts larger than their
// rectangle at a pixel a cell: what reaches the context must be exactly
// the cells under each pixel, whether the preview clips to its rectangle,
// draws past it, or meets a clip the caller set.
#include "chart/cell.h"
#include "chart/chart.h"
#include "platform/gdi/cdc.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kReachWhite = RGB(255, 255, 255);

// A 40 x 30 chart whose cell (x, y) holds colour 1 + (x + 3y) mod 200,
// and colour i painted as red i.
struct ReachChart {
    CChart chart;
    COLORREF colours[256] = {};
    ReachChart()
    {
        chart.AllocateGrid(40, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                chart.SetCellAt(x, y, CCell(1 + (x + 3 * y) % 200));
        for (int i = 0; i < 256; ++i)
            colours[i] = RGB(i, 0, 0);
    }
    static COLORREF CellColour(int x, int y) { return RGB(1 + (x + 3 * y) % 200, 0, 0); }
};

TEST(ChartPreviewReachTest, EachPixelShowsItsCellWhereverTheContextLetsItDraw)
{
    struct Case {
        const char* name;
        BOOL noClip;
        RECT callerClip; // empty: none
        RECT drawn;      // the pixels that show cells
    };
    // In the rectangle (5, 5)-(15, 15) the chart is centred at a pixel a
    // cell with its origin at (5 + (10 - 40) / 2, 5 + (10 - 30) / 2) =
    // (-10, -5): pixel (x, y) shows cell (x + 10, y + 5), and the chart's
    // last row lands on y = 24.
    const Case cases[] = {
        {"clipped to the rectangle", FALSE, {}, {5, 5, 15, 15}},
        {"drawn past it", TRUE, {}, {0, 0, 30, 25}},
        {"past it, inside the caller's clip", TRUE, {2, 20, 28, 29}, {2, 20, 28, 25}},
        {"the caller's clip across the rectangle's edge", FALSE, {0, 12, 9, 30}, {5, 12, 9, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReachChart source;
        source.chart.SetPreviewNoClip(c.noClip);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.Attach(::CreateBitmap(30, 30, 1, 32, nullptr));
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 30, 30, kReachWhite);
        if (c.callerClip.right > c.callerClip.left)
            dc.IntersectClipRect(c.callerClip.left, c.callerClip.top, c.callerClip.right, c.callerClip.bottom);
        source.chart.DrawPreview(&dc, 5, 5, 15, 15, source.colours, FALSE, FALSE, FALSE);
        dc.SelectClipRgn(nullptr);
        int wrong = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const bool inside = x >= c.drawn.left && x < c.drawn.right && y >= c.drawn.top && y < c.drawn.bottom;
                const COLORREF expected = inside ? ReachChart::CellColour(x + 10, y + 5) : kReachWhite;
                if (dc.GetPixel(x, y) != expected && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y;
            }
        EXPECT_EQ(wrong, 0);
        dc.SelectObject(old);
    }
}

} // namespace
