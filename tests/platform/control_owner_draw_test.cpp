/*
 * Checks that a parent window decides how its child controls look. The fixture creates a popup
 * whose window procedure answers the measuring, drawing and static colour messages its children
 * send. A test then creates one child, takes a picture of it and compares single pixels with the
 * colour the parent should have painted. The procedure and the tests share two globals, the list
 * of drawn item numbers and the brush for statics, so a test must leave them fit for the next one.
 */
#include "platform/windows/control_messages.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<UINT> g_drawnItems;
// While this is null, WM_CTLCOLORSTATIC falls through to DefWindowProc and labels get the default
// colours. It outlives the fixture, so the test that sets it must also reset it.
HBRUSH g_staticBrush = nullptr;

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORSTATIC && g_staticBrush) {
        SetTextColor((HDC)wParam, RGB(255, 255, 255));
        return (LRESULT)g_staticBrush;
    }
    if (message == WM_MEASUREITEM) {
        // The list is created with LBS_OWNERDRAWFIXED, so one height holds for all its items.
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
        return TRUE;
    }
    if (message == WM_DRAWITEM) {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        g_drawnItems.push_back(item->itemID);
        // An owner-drawn button has no item data and gets a fixed green; a list item carries its
        // own colour as its data.
        COLORREF colour = item->CtlType == ODT_BUTTON ? RGB(0, 200, 0) : (COLORREF)item->itemData;
        HBRUSH brush = CreateSolidBrush(colour);
        // FillRect does not take over the brush, so it is deleted here on each draw.
        FillRect(item->hDC, &item->rcItem, brush);
        DeleteObject(brush);
        return TRUE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ControlOwnerDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = OwnerProc;
        windowClass.lpszClassName = "OwnerDrawParent";
        // The result is ignored because each test registers the same name again and the class is
        // not unregistered in between.
        RegisterClass(&windowClass);
        parent = CreateWindowEx(0, "OwnerDrawParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
        // Item numbers left by an earlier test would otherwise satisfy a later search.
        g_drawnItems.clear();
    }
    void TearDown() override { DestroyWindow(parent); }

    HWND parent = nullptr;
};

TEST_F(ControlOwnerDrawTest, ListBoxItemsAreMeasuredAndDrawnByTheParent)
{
    HWND list = CreateWindowEx(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, 0, 0, 120, 100, parent,
                               (HMENU)5, nullptr, nullptr);
    // Without LBS_HASSTRINGS the list keeps this number as the item's data instead of reading it
    // as a pointer to text.
    SendMessage(list, LB_ADDSTRING, 0, (LPARAM)RGB(255, 0, 0));
    SendMessage(list, LB_ADDSTRING, 0, (LPARAM)RGB(0, 0, 255));
    // Without strings the item is the value given.
    LPARAM value = 0;
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 1, (LPARAM)&value), (LRESULT)sizeof(LPARAM));
    EXPECT_EQ(value, (LPARAM)RGB(0, 0, 255));
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 20);
    RECT second;
    SendMessage(list, LB_GETITEMRECT, 1, (LPARAM)&second);
    EXPECT_EQ(second.bottom - second.top, 20);
    WindowImage image = CaptureWindow(list);
    EXPECT_EQ(image.At((second.left + second.right) / 2, (second.top + second.bottom) / 2), RGB(0, 0, 255));
    EXPECT_NE(std::find(g_drawnItems.begin(), g_drawnItems.end(), 1u), g_drawnItems.end());
}

TEST_F(ControlOwnerDrawTest, ButtonFaceIsDrawnByTheParent)
{
    HWND button = CreateWindowEx(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 40, 30, parent,
                                 (HMENU)6, nullptr, nullptr);
    WindowImage image = CaptureWindow(button);
    // Stops here on a wrong width, since the pixel at x 39 exists only in a picture at least 40
    // wide.
    ASSERT_EQ(image.width, 40);
    EXPECT_EQ(image.At(0, 0), RGB(0, 200, 0));
    // The last pixel of a 40 by 30 button; with the first one it shows that the fill reaches both
    // corners.
    EXPECT_EQ(image.At(39, 29), RGB(0, 200, 0));
}

TEST_F(ControlOwnerDrawTest, ParentColoursItsStatics)
{
    HWND label = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10, 60, 20, parent, (HMENU)7,
                                nullptr, nullptr);
    g_staticBrush = CreateSolidBrush(RGB(200, 0, 0));
    WindowImage coloured = CaptureWindow(label);
    // The middle of the 60 by 20 label. Its text is empty, so the pixel can only be background.
    EXPECT_EQ(coloured.At(30, 10), RGB(200, 0, 0));
    DeleteObject(g_staticBrush);
    // Must follow the deletion, or OwnerProc would hand out a deleted brush at the next paint.
    g_staticBrush = nullptr;
    // Colours are asked for as the control paints; the next picture shows
    // the change.
    CaptureWindow(label);
    WindowImage plain = CaptureWindow(label);
    EXPECT_NE(plain.At(30, 10), RGB(200, 0, 0));
}

} // namespace
