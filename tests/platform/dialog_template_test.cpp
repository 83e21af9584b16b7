/*
 * Follows a dialog template from dialog units to pixels: first the base units taken from the font,
 * then the places of the created controls, and last the drawn image. The fixture registers
 * LayoutTemplate for each test, and the dialogs are created from it without a procedure. Expected
 * rectangles come from the same template data, converted with MapDialogRect, so they follow
 * whatever font the dialog gets.
 */
#include "platform/windows/dialog.h"
#include "platform/windows/dialog_template.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"
#include "platform/windows/window_dc.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kBuiltTemplate = 9101;

// Serves both as the registered template and as the source of the expected places, so a changed
// number here needs no change in the placement test. The drawing test does rely on the free space
// around the three buttons and in the bottom left corner.
DialogTemplate LayoutTemplate()
{
    DialogTemplate dialog;
    dialog.id = kBuiltTemplate;
    dialog.caption = "Layout";
    dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    dialog.cx = 186;
    dialog.cy = 165;
    dialog.controls = {
        {1602, "STATIC", "Folder text", SS_LEFT, 7, 131, 172, 8},
        {1, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 144, 50, 14},
        {2, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 70, 144, 50, 14},
        {9, "BUTTON", "Help", BS_PUSHBUTTON | WS_TABSTOP, 129, 144, 50, 14},
        {1700, "LISTBOX", "", WS_BORDER | LBS_NOTIFY, 7, 7, 172, 116},
    };
    return dialog;
}

RECT ControlRect(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class DialogTemplateTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterDialogTemplate(LayoutTemplate()); }
    void TearDown() override { UnregisterDialogTemplate(kBuiltTemplate); }
};

TEST_F(DialogTemplateTest, BaseUnitsFollowTheFontAndScaleDialogUnits)
{
    SIZE small = DialogFontBaseUnits("MS Sans Serif", 8);
    SIZE large = DialogFontBaseUnits("MS Sans Serif", 16);
    // Ranges, not exact values, leave room for differences in the font's measures; what must hold
    // is that the larger size gives larger units.
    EXPECT_GE(small.cx, 4);
    EXPECT_LE(small.cx, 9);
    EXPECT_GE(small.cy, 10);
    EXPECT_LE(small.cy, 18);
    EXPECT_GT(large.cx, small.cx);
    EXPECT_GT(large.cy, small.cy);

    // x * cx / 4 and y * cy / 8, rounded.
    RECT pixels = DialogUnitsToPixels(RECT{4, 8, 6, 12}, SIZE{6, 13});
    EXPECT_EQ(pixels.left, 6);
    EXPECT_EQ(pixels.top, 13);
    EXPECT_EQ(pixels.right, 9);
    // 12 * 13 / 8 is 19.5, and a half rounds up.
    EXPECT_EQ(pixels.bottom, 20);
    RECT rounded = DialogUnitsToPixels(RECT{1, 1, 3, 3}, SIZE{6, 13});
    EXPECT_EQ(rounded.left, 2);  // 1.5 rounds up
    EXPECT_EQ(rounded.top, 2);   // 1.625
    EXPECT_EQ(rounded.right, 5); // 4.5
    EXPECT_EQ(rounded.bottom, 5); // 4.875
}

TEST_F(DialogTemplateTest, ControlsSitAtTheirDialogUnitRectangles)
{
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(kBuiltTemplate), nullptr, nullptr);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(GetDialogTemplateId(dialog), kBuiltTemplate);
    RECT client;
    GetClientRect(dialog, &client);
    // The template's size is that of the client area; caption and frame are added outside it.
    RECT size{0, 0, 186, 165};
    MapDialogRect(dialog, &size);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    for (const DialogItemTemplate& item : LayoutTemplate().controls) {
        // Place and size are converted apart, as the dialog manager does.
        RECT expected{item.x, item.y, item.cx, item.cy};
        // Width and height stand in right and bottom here, so they are converted as lengths and
        // added to the corner afterwards. The rounding can differ from converting the far edge:
        // with 6 pixels to 4 units, a control at 1 and 1 wide ends at 2 + 2 = 4, while the edge at
        // 2 would give 3.
        MapDialogRect(dialog, &expected);
        expected.right += expected.left;
        expected.bottom += expected.top;
        RECT actual = ControlRect(dialog, item.id);
        EXPECT_EQ(actual.left, expected.left) << item.id;
        EXPECT_EQ(actual.top, expected.top) << item.id;
        EXPECT_EQ(actual.right, expected.right) << item.id;
        EXPECT_EQ(actual.bottom, expected.bottom) << item.id;
    }
    // Every control has the template's font, whose text measures give the
    // dialog's base units.
    HFONT font = (HFONT)SendMessage(dialog, WM_GETFONT, 0, 0);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ((HFONT)SendMessage(GetDlgItem(dialog, 1), WM_GETFONT, 0, 0), font);
    HDC dc = GetDC(dialog);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE letters{};
    GetTextExtentPoint32(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    // Adding 51 before dividing by 52 rounds up: a width of 312 gives 6, and 313 gives 7.
    SIZE base = DialogFontBaseUnits("MS Sans Serif", 8);
    // The letters' average width, rounded up.
    EXPECT_EQ((letters.cx + 51) / 52, base.cx);
    EXPECT_EQ(metrics.tmHeight, base.cy);
    DestroyWindow(dialog);
}

TEST_F(DialogTemplateTest, RenderedDialogDrawsEachButtonWithinItsRectangle)
{
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(kBuiltTemplate), nullptr, nullptr);
    ASSERT_TRUE(dialog);
    ShowWindow(dialog, SW_SHOW);
    WindowImage image = CaptureWindow(dialog);
    RECT client;
    GetClientRect(dialog, &client);
    ASSERT_EQ(image.width, client.right);
    ASSERT_EQ(image.height, client.bottom);
    // Sampled in the bottom left corner, where no control reaches: they start 7 units from the
    // left, and the buttons end at 158 of 165.
    COLORREF background = image.At(1, image.height - 1);

    for (int id : {1, 2, 9}) {
        RECT expected = ControlRect(dialog, id);
        // The drawing around the button, searched a few pixels beyond its
        // rectangle, stays inside the rectangle and fills most of it.
        int left = image.width, top = image.height, right = -1, bottom = -1;
        // Four pixels beyond the button stay clear of other controls: the nearest, the text above,
        // ends 5 units away, at least 6 pixels with a base height of 10. If nothing is drawn,
        // right stays at -1 and the size checks below fail.
        for (int y = std::max(0, (int)expected.top - 4); y < std::min(image.height, (int)expected.bottom + 4); ++y) {
            for (int x = std::max(0, (int)expected.left - 4); x < std::min(image.width, (int)expected.right + 4); ++x) {
                if (image.At(x, y) != background) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
            }
        }
        EXPECT_GE(left, expected.left) << id;
        EXPECT_GE(top, expected.top) << id;
        // The bounds found are the last differing pixels themselves, while a RECT's right and
        // bottom lie one past the end. Hence the strict comparison here and the + 1 in the sizes.
        EXPECT_LT(right, expected.right) << id;
        EXPECT_LT(bottom, expected.bottom) << id;
        EXPECT_GE(right - left + 1, (expected.right - expected.left) * 3 / 4) << id;
        EXPECT_GE(bottom - top + 1, (expected.bottom - expected.top) * 3 / 4) << id;
    }
    DestroyWindow(dialog);
}

} // namespace
