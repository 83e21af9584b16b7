// Toolbar button images drawn from the toolbar tables: one pictogram per
// button, shown on the buttons in the face colour of the day.
#include "platform/framework/frame_wnd.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/sys_colors.h"
#include "platform/framework/toolbar.h"
#include "platform/framework/win_app.h"
#include "platform/windows/window_capture.h"
#include "resources/toolbar_images.h"
#include "resources/string_table.h"
#include "resources/toolbars.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The strip's pixels image by image, from the .bmp bytes.
struct Strip {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[(size_t)(y * width + x)]; }
};

Strip Decode(const std::vector<unsigned char>& bytes)
{
    Strip strip;
    auto read32 = [&](size_t at) {
        return (int)(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | (unsigned)bytes[at + 3] << 24);
    };
    strip.width = read32(18);
    strip.height = read32(22);
    const size_t rowBytes = (size_t)((strip.width * 3 + 3) & ~3);
    EXPECT_EQ(bytes.size(), 54 + rowBytes * (size_t)strip.height);
    for (int y = 0; y < strip.height; ++y) {
        const size_t row = 54 + rowBytes * (size_t)(strip.height - 1 - y);
        for (int x = 0; x < strip.width; ++x) {
            const size_t at = row + (size_t)x * 3;
            strip.pixels.push_back(RGB(bytes[at + 2], bytes[at + 1], bytes[at]));
        }
    }
    return strip;
}

std::vector<COLORREF> ImageOf(const Strip& strip, int index, int width)
{
    std::vector<COLORREF> image;
    for (int y = 0; y < strip.height; ++y)
        for (int x = 0; x < width; ++x)
            image.push_back(strip.At(index * width + x, y));
    return image;
}

int Drawn(const std::vector<COLORREF>& image)
{
    int count = 0;
    for (COLORREF pixel : image)
        count += pixel != RGB(192, 192, 192);
    return count;
}

TEST(ToolbarImages, EveryButtonOfTheFramesToolbarHasItsOwnPictogram)
{
    const ToolbarTable* table = FindToolbarTable(240);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->bitmapId, 0u);
    EXPECT_EQ(FindToolbarTableByBitmap(table->bitmapId), table);
    const Strip strip = Decode(DrawToolbarStrip(*table));
    int buttons = 0;
    for (size_t i = 0; i < table->count; ++i)
        buttons += table->buttons[i] != 0;
    ASSERT_EQ(strip.width, buttons * table->buttonWidth);
    ASSERT_EQ(strip.height, table->buttonHeight);
    std::set<std::vector<COLORREF>> distinct;
    for (int i = 0; i < buttons; ++i) {
        std::vector<COLORREF> image = ImageOf(strip, i, table->buttonWidth);
        EXPECT_GT(Drawn(image), 10) << "image " << i;
        distinct.insert(image);
    }
    EXPECT_EQ((int)distinct.size(), buttons);

    // LoadBitmap finds the strip by the table's bitmap id.
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Attach(LoadBitmap(nullptr, MAKEINTRESOURCE(table->bitmapId))));
    BITMAP info{};
    ASSERT_TRUE(bitmap.GetObject(sizeof info, &info));
    EXPECT_EQ(info.bmWidth, strip.width);
    EXPECT_EQ(info.bmHeight, strip.height);
}

TEST(ToolbarImages, StitchAndLayerButtonsDifferWhereTheirToolTipsDiffer)
{
    // The stitch tools and the sixteen layers once all showed two letters,
    // so "Knit Stitch 1" to "6" and "Add to layer 1" to "16" looked alike.
    for (UINT tableId : {131u, 239u, 128u}) {
        const ToolbarTable* table = FindToolbarTable(tableId);
        ASSERT_NE(table, nullptr);
        const Strip strip = Decode(DrawToolbarStrip(*table));
        std::vector<UINT> ids;
        for (size_t i = 0; i < table->count; ++i)
            if (table->buttons[i] != 0)
                ids.push_back(table->buttons[i]);
        for (size_t a = 0; a < ids.size(); ++a) {
            for (size_t b = a + 1; b < ids.size(); ++b) {
                const char* tipA = FindResourceString(ids[a]);
                const char* tipB = FindResourceString(ids[b]);
                if (tipA && tipB && std::string(tipA) == tipB)
                    continue;
                EXPECT_NE(ImageOf(strip, (int)a, table->buttonWidth), ImageOf(strip, (int)b, table->buttonWidth))
                    << "buttons " << ids[a] << " and " << ids[b] << " of toolbar " << tableId;
            }
        }
    }

    // The full stitch: a grey chart cell crossed corner to corner by
    // two-pixel threads.
    static const UINT fullStitch[] = {4389};
    const Strip strip = Decode(DrawToolbarStrip(ToolbarTable{1, 16, 15, 0, fullStitch, 1}));
    const COLORREF grey = RGB(128, 128, 128), navy = RGB(0, 0, 128), face = RGB(192, 192, 192);
    for (auto [x, y] : {std::pair{2, 1}, {13, 1}, {2, 12}, {13, 12}, {7, 1}})
        EXPECT_EQ(strip.At(x, y), grey) << x << "," << y;
    for (auto [x, y] : {std::pair{3, 2}, {4, 2}, {3, 11}, {4, 11}, {11, 11}, {12, 11}, {11, 2}, {12, 2}})
        EXPECT_EQ(strip.At(x, y), navy) << x << "," << y;
    for (auto [x, y] : {std::pair{0, 0}, {7, 3}, {14, 13}})
        EXPECT_EQ(strip.At(x, y), face) << x << "," << y;
}

TEST(ToolbarImages, EveryButtonOfEveryToolbarHasAPictureNotLetters)
{
    // Help once showed "HE" and TrueType text "TT".
    int tables = 0;
    for (UINT id = 1; id < 2000; ++id) {
        const ToolbarTable* table = FindToolbarTable(id);
        if (!table)
            continue;
        ++tables;
        for (size_t i = 0; i < table->count; ++i) {
            if (table->buttons[i] != 0) {
                EXPECT_TRUE(HasToolbarPicture(table->buttons[i])) << "button " << table->buttons[i] << " of toolbar " << id;
            }
        }
    }
    EXPECT_GT(tables, 10);
    // Letters remain for a command that has no picture.
    EXPECT_FALSE(HasToolbarPicture(0x7FF0));
}

TEST(ToolbarImages, CommandsWithoutAPictogramShowLettersAtTheTablesSize)
{
    // No string, no picture: a question mark; larger buttons scale.
    static const UINT buttons[] = {0x7FF0, 0, ID_FILE_SAVE};
    const ToolbarTable table{1, 24, 22, 0, buttons, 3};
    const Strip strip = Decode(DrawToolbarStrip(table));
    EXPECT_EQ(strip.width, 48);
    EXPECT_EQ(strip.height, 22);
    EXPECT_GT(Drawn(ImageOf(strip, 0, 24)), 10);
    EXPECT_GT(Drawn(ImageOf(strip, 1, 24)), 10);
    EXPECT_NE(ImageOf(strip, 0, 24), ImageOf(strip, 1, 24));
    // A table without buttons still makes a valid (blank) picture.
    const ToolbarTable empty{2, 16, 15, 0, buttons, 0};
    EXPECT_EQ(Decode(DrawToolbarStrip(empty)).width, 1);
}

TEST(ToolbarImages, ButtonsShowTheirImagesOnTheFaceColour)
{
    CWinApp app("ToolbarImagesTest");
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Images", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 200)));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(bar.LoadToolBar(240));
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    WindowImage image = CaptureWindow(bar.m_hWnd);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    ASSERT_GT(bar.GetCount(), 0);
    for (int index = 0; index < bar.GetCount(); ++index) {
        if (bar.GetButtonStyle(index) & TBBS_SEPARATOR)
            continue;
        CRect rect;
        bar.GetItemRect(index, &rect);
        int drawn = 0;
        for (int y = rect.top + 2; y < rect.bottom - 2; ++y)
            for (int x = rect.left + 2; x < rect.right - 2; ++x)
                drawn += image.At(x, y) != face;
        EXPECT_GT(drawn, 10) << "button " << index;
        // The strip's grey is the face colour on screen.
        EXPECT_EQ(image.At(rect.left + 1, rect.top + 1), face);
    }

    // Disabled, the same picture is embossed: every pixel the image draws
    // (the page's black outline, not its white inside) in the shadow, and
    // the highlight only one pixel down and right of a drawn one.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    bar.SetButtonStyle(0, bar.GetButtonStyle(0) | TBBS_DISABLED);
    bar.UpdateWindow();
    WindowImage greyed = CaptureWindow(bar.m_hWnd);
    CRect rect;
    bar.GetItemRect(0, &rect);
    auto drawnAt = [&](int x, int y) { return image.At(x, y) != face && image.At(x, y) != light; };
    int shadows = 0;
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        for (int x = rect.left + 1; x < rect.right - 1; ++x) {
            const COLORREF pixel = greyed.At(x, y);
            if (drawnAt(x, y)) {
                EXPECT_EQ(pixel, shadow) << x << "," << y;
                ++shadows;
            } else if (pixel == light) {
                EXPECT_TRUE(drawnAt(x - 1, y - 1)) << x << "," << y;
            } else {
                EXPECT_EQ(pixel, face) << x << "," << y;
            }
        }
    }
    EXPECT_GT(shadows, 20);
    frame->DestroyWindow();
}

} // namespace
