/*
 * Checks helpers that rearrange a dialog after it has been created, and one that draws a filled
 * sunken frame. The dialog tests use a window with three buttons in a column and compare pixel
 * positions before and after a call, since the template's units depend on the dialog font. The
 * frame test needs no window: it draws into a small colour bitmap and reads single pixels.
 */
#include "foundation/dialog_helpers.h"

#include "platform/gdi/cdc.h"
#include "platform/windows/cdialog.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"

#include <gtest/gtest.h>

namespace {

constexpr int kHelpersTemplate = 9102;

class DialogHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTemplate t;
        t.id = kHelpersTemplate;
        t.caption = "Helpers";
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 200;
        t.cy = 100;
        // The buttons differ only in id and height on the page: 10, 11 and 12 from top to bottom.
        // The middle one can thus be hidden with one control above it and one below.
        auto add = [&](int id, int y) {
            DialogItemTemplate item;
            item.id = id;
            item.className = WC_BUTTON;
            item.text = "b";
            item.style = BS_PUSHBUTTON | WS_VISIBLE;
            item.x = 20;
            item.y = y;
            item.cx = 40;
            item.cy = 14;
            t.controls.push_back(item);
        };
        add(10, 10);
        add(11, 30);
        add(12, 50);
        RegisterDialogTemplate(t);
        ASSERT_TRUE(dialog.Create(kHelpersTemplate, nullptr));
    }
    void TearDown() override
    {
        dialog.DestroyWindow();
        UnregisterDialogTemplate(kHelpersTemplate);
    }

    // Gives a button's rectangle in client coordinates. Only the top left corner is converted; the
    // size is added to it, as it is the same in both systems. Moving the dialog itself therefore
    // does not change the result.
    RECT ChildRect(int id)
    {
        RECT r{};
        HWND child = GetDlgItem(dialog.GetSafeHwnd(), id);
        GetWindowRect(child, &r);
        POINT topLeft{r.left, r.top};
        ScreenToClient(dialog.GetSafeHwnd(), &topLeft);
        return RECT{topLeft.x, topLeft.y, topLeft.x + (r.right - r.left), topLeft.y + (r.bottom - r.top)};
    }
    RECT Window()
    {
        RECT r{};
        GetWindowRect(dialog.GetSafeHwnd(), &r);
        return r;
    }

    CDialog dialog;
};

TEST_F(DialogHelpersTest, HideControlAndCloseGapMovesLowerControlsUp)
{
    RECT before10 = ChildRect(10);
    RECT before12 = ChildRect(12);
    RECT window = Window();
    // A gap of 0 hides the button but moves nothing and keeps the window's height.
    HideControlAndCloseGap(&dialog, 11, 0);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog.GetSafeHwnd(), 11)));
    EXPECT_EQ(ChildRect(12).top, before12.top);
    EXPECT_EQ(Window().bottom - Window().top, window.bottom - window.top);

    // The distance comes from the caller and is not measured. Though button 11 is already hidden,
    // the button below moves up by 7, the window gets 7 lower, and the button above stays.
    HideControlAndCloseGap(&dialog, 11, 7);
    EXPECT_EQ(ChildRect(10).top, before10.top);
    EXPECT_EQ(ChildRect(12).top, before12.top - 7);
    EXPECT_EQ(Window().bottom - Window().top, window.bottom - window.top - 7);
}

TEST_F(DialogHelpersTest, FitDialogToControlsEqualsTheMarginsAndKeepsTheCentre)
{
    RECT window = Window();
    FitDialogToControls(&dialog);
    RECT client{};
    GetClientRect(dialog.GetSafeHwnd(), &client);
    RECT first = ChildRect(10);
    RECT last = ChildRect(12);
    // The controls moved with the client area, so compare margins.
    EXPECT_EQ(client.right - first.right, first.left);
    EXPECT_EQ(client.bottom - last.bottom, first.top);
    RECT after = Window();
    // One pixel is allowed because an odd change in size cannot be shared equally between two
    // sides.
    EXPECT_NEAR((after.left + after.right) / 2.0, (window.left + window.right) / 2.0, 1.0);
    EXPECT_NEAR((after.top + after.bottom) / 2.0, (window.top + window.bottom) / 2.0, 1.0);
}

TEST(FramedBoxTest, FilledFrameIsSunkenAndShrinksTheRectangle)
{
    HDC display = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(display);
    HBITMAP bitmap = CreateCompatibleBitmap(display, 20, 20);
    ReleaseDC(nullptr, display);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT rect{0, 0, 20, 20};
    // The rectangle is both input and output: 3 pixels go on each side, so 0 to 20 becomes 3 to 17
    // and the caller can draw inside it.
    Draw3DFrameFilled(CDC::FromHandle(memory), &rect, RGB(200, 10, 10));
    EXPECT_EQ(rect.left, 3);
    EXPECT_EQ(rect.top, 3);
    EXPECT_EQ(rect.right, 17);
    EXPECT_EQ(rect.bottom, 17);
    // The inner lines lie just outside the returned rectangle: 2 is the last pixel before left,
    // and 17 is the first one past the inside because right and bottom are exclusive. Dark at top
    // left and light at bottom right gives the sunken look.
    EXPECT_EQ(GetPixel(memory, 2, 10), RGB(0, 0, 0));       // left side
    EXPECT_EQ(GetPixel(memory, 10, 2), RGB(0, 0, 0));       // top side
    EXPECT_EQ(GetPixel(memory, 17, 10), RGB(255, 255, 255)); // right side
    EXPECT_EQ(GetPixel(memory, 10, 17), RGB(255, 255, 255)); // bottom side
    EXPECT_EQ(GetPixel(memory, 10, 10), RGB(200, 10, 10));
    // The two corners are compared with each other, so the test does not depend on a particular
    // shade.
    EXPECT_EQ(GetPixel(memory, 0, 0), GetPixel(memory, 19, 19)); // the grey surround
    // The bitmap has to be out of the context before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

} // namespace
