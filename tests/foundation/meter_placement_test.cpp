// The meter opens centred over its parent's client area, wherever the
// parent lies on the screen.
#include "foundation/progress_windows.h"

#include "platform/windows/window.h"
#include "platform/windows/wnd.h"
#include "resources/dialog_templates.h"

#include <gtest/gtest.h>

namespace {

LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace

TEST(MeterPlacementTest, MeterIsCentredOverTheParentsClientArea)
{
    RegisterProgramDialogTemplates();
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = ParentProc;
    windowClass.lpszClassName = "MeterParent";
    RegisterClass(&windowClass);
    // Placed away from the screen's corner, so a meter centred on the screen or left in client
    // coordinates would miss the expected position.
    HWND parent = CreateWindowEx(0, "MeterParent", "", WS_POPUP | WS_VISIBLE, 300, 200, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    {
        // The inner block destroys the meter before its parent window is destroyed below.
        CMeterDlg meter("Counting", 10, CWnd::FromHandle(parent));
        RECT own{};
        ::GetWindowRect(meter.GetSafeHwnd(), &own);
        RECT client{};
        ::GetClientRect(parent, &client);
        POINT origin{0, 0};
        ::ClientToScreen(parent, &origin);
        const int width = own.right - own.left, height = own.bottom - own.top;
        // A client rectangle starts at 0,0, so its right edge is its width. With an origin of 300
        // and a client width of 400, a meter 200 wide would start at 300 + 100 = 400.
        EXPECT_EQ(own.left, origin.x + (client.right - width) / 2);
        EXPECT_EQ(own.top, origin.y + (client.bottom - height) / 2);
        EXPECT_GE(own.left, 300);
    }
    DestroyWindow(parent);
}
