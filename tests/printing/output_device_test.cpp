// The output device on a page of its own, with no file writer: boxes of
// grid lines and cell boxes, and the chamfered outline of a selected cell.
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_page_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace {

// A white page of 60 x 50 pixels.
struct WhitePage {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    WhitePage()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(60, 50, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        const RECT all{0, 0, 60, 50};
        dc.FillSolidRect(&all, RGB(255, 255, 255));
    }
    ~WhitePage() { dc.SelectObject(old); }
    // The pixels that are not white.
    std::set<std::pair<int, int>> Inked()
    {
        std::set<std::pair<int, int>> inked;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x)
                if ((dc.GetPixel(x, y) & 0xFFFFFF) != RGB(255, 255, 255))
                    inked.insert({x, y});
        return inked;
    }
};

std::set<std::pair<int, int>> PixelsOfBox(int left, int top, int right, int bottom)
{
    std::set<std::pair<int, int>> box;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            box.insert({x, y});
    return box;
}

} // namespace

// A black box becomes one-pixel lines along its longer side (the setting
// that asks for it is on by default), a red one a filled rectangle: either
// way exactly the box's pixels, right and bottom edges excluded, and a box
// given corner first the same.
TEST(OutputDeviceTest, BoxesCoverExactlyTheirPixels)
{
    struct Case {
        RECT box;
        COLORREF colour;
    } cases[] = {
        {{5, 5, 15, 8}, RGB(0, 0, 0)},     // 10 wide, 3 high: three rows
        {{20, 5, 23, 15}, RGB(0, 0, 0)},   // 3 wide, 10 high: three columns
        {{40, 20, 30, 17}, RGB(0, 0, 0)},  // corners swapped
        {{5, 30, 15, 33}, RGB(255, 0, 0)}, // a colour: filled
    };
    for (const Case& c : cases) {
        WhitePage page;
        COutputDevice device(&page.dc);
        device.FillBox(c.box, c.colour);
        const RECT& b = c.box;
        const int left = std::min(b.left, b.right), right = std::max(b.left, b.right);
        const int top = std::min(b.top, b.bottom), bottom = std::max(b.top, b.bottom);
        EXPECT_EQ(page.Inked(), PixelsOfBox(left, top, right, bottom)) << b.left << "," << b.top;
        EXPECT_EQ(page.dc.GetPixel(left, top) & 0xFFFFFF, c.colour);
    }
}

// The chamfered outline with the context's own (black, one pixel) pen:
// with inset 0 the rectangle's outline; with inset 2 on (10, 10)-(40, 30)
// the octagon through (14, 12), (36, 12), (38, 14), (38, 26), (36, 28),
// (14, 28), (12, 26), (12, 14), worked by hand from the corner cuts of
// 2c along and c across.
TEST(OutputDeviceTest, ChamferedOutlineCutsItsCornersByTheInset)
{
    const DWORD topLeft = MAKELONG(10, 10), bottomRight = MAKELONG(40, 30);
    {
        WhitePage page;
        COutputDevice device(&page.dc);
        device.DrawChamferedRect(topLeft, bottomRight, 0);
        // The last edge runs back up to the first corner, which the first
        // edge drew.
        std::set<std::pair<int, int>> outline;
        for (int x = 10; x <= 40; ++x) {
            outline.insert({x, 10});
            outline.insert({x, 30});
        }
        for (int y = 10; y <= 30; ++y) {
            outline.insert({10, y});
            outline.insert({40, y});
        }
        EXPECT_EQ(page.Inked(), outline);
    }
    WhitePage page;
    COutputDevice device(&page.dc);
    device.DrawChamferedRect(topLeft, bottomRight, 2);
    const auto inked = page.Inked();
    for (const auto& corner : std::set<std::pair<int, int>>{
             {14, 12}, {36, 12}, {38, 14}, {38, 26}, {36, 28}, {14, 28}, {12, 26}, {12, 14}, {13, 13}, {25, 12}})
        EXPECT_TRUE(inked.count(corner)) << corner.first << "," << corner.second;
    // The cut corners and the rectangle's own edges stay white.
    for (const auto& white : std::set<std::pair<int, int>>{{12, 12}, {38, 12}, {10, 10}, {25, 10}, {40, 20}, {25, 20}})
        EXPECT_FALSE(inked.count(white)) << white.first << "," << white.second;
}

// A renderer's clip to an area of 20 x 15 pixels keeps a fill of the
// whole page inside it; with clipping disabled the clip stays as it was
// (here none), and the fill covers the page.
TEST(OutputDeviceTest, ThePrintClipIsLeftAloneWhileClippingIsDisabled)
{
    const RECT area{5, 5, 25, 20}, all{0, 0, 60, 50};
    for (const BOOL disabled : {FALSE, TRUE}) {
        WhitePage page;
        COutputDevice device(&page.dc);
        SetPrintClipDisabled(disabled);
        SetPrintClipRect(&device, nullptr, &area);
        device.FillSolidRect(&all, RGB(0, 0, 0));
        SetPrintClipDisabled(FALSE);
        ResetPrintClip(&device);
        EXPECT_EQ(page.Inked(), disabled ? PixelsOfBox(0, 0, 60, 50) : PixelsOfBox(0, 0, 20, 15)) << disabled;
    }
}
