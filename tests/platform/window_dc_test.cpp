#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"
#include "platform/windows/window_dc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

int g_paints = 0;
RECT g_lastPaint{};
const COLORREF kFill = RGB(10, 120, 200);

LRESULT PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        ++g_paints;
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        g_lastPaint = paint.rcPaint;
        HBRUSH brush = CreateSolidBrush(kFill);
        FillRect(dc, &paint.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &paint);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class WindowDcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = PaintingProc;
        windowClass.lpszClassName = "PaintingWindow";
        RegisterClass(&windowClass);
        hwnd = CreateWindowEx(0, "PaintingWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr, nullptr,
                              nullptr);
        g_paints = 0;
        UpdateWindow(hwnd);
    }
    void TearDown() override { DestroyWindow(hwnd); }

    HWND hwnd = nullptr;
};

TEST_F(WindowDcTest, PaintingFillsTheInvalidPartOnly)
{
    EXPECT_EQ(g_paints, 1);
    EXPECT_EQ(g_lastPaint.right, 120);
    WindowImage image = CaptureWindow(hwnd);
    ASSERT_EQ(image.width, 120);
    EXPECT_EQ(image.At(5, 5), kFill);
    EXPECT_EQ(image.At(119, 79), kFill);
    // Nothing invalid: showing the window again paints nothing.
    CaptureWindow(hwnd);
    EXPECT_EQ(g_paints, 1);

    RECT part{10, 20, 30, 40};
    InvalidateRect(hwnd, &part, FALSE);
    UpdateWindow(hwnd);
    EXPECT_EQ(g_paints, 2);
    EXPECT_EQ(g_lastPaint.left, 10);
    EXPECT_EQ(g_lastPaint.top, 20);
    EXPECT_EQ(g_lastPaint.right, 30);
    EXPECT_EQ(g_lastPaint.bottom, 40);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
}

// A painter that selects a clip of the whole window and fills all of it, as
// the design view's drawing layer clips to the visible design, in the colour
// of the moment.
COLORREF g_wholeFill = RGB(0, 0, 0);

LRESULT ClipSelectingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        HRGN whole = CreateRectRgn(0, 0, 120, 80);
        SelectClipRgn(dc, whole);
        DeleteObject(whole);
        RECT all{0, 0, 120, 80};
        HBRUSH brush = CreateSolidBrush(g_wholeFill);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &paint);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The clip a painter selects narrows the invalid part; it does not widen
// the paint to the rest of the window, which keeps what it showed.
TEST(WindowPaintClipTest, AClipSelectedInAPaintStaysInsideTheInvalidPart)
{
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = ClipSelectingProc;
    windowClass.lpszClassName = "ClipSelectingWindow";
    RegisterClass(&windowClass);
    g_wholeFill = RGB(200, 0, 0);
    HWND hwnd = CreateWindowEx(0, "ClipSelectingWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr,
                               nullptr, nullptr);
    UpdateWindow(hwnd);
    g_wholeFill = RGB(0, 0, 200);
    RECT part{10, 20, 30, 40};
    InvalidateRect(hwnd, &part, FALSE);
    UpdateWindow(hwnd);
    WindowImage image = CaptureWindow(hwnd);
    ASSERT_EQ(image.width, 120);
    EXPECT_EQ(image.At(10, 20), RGB(0, 0, 200));
    EXPECT_EQ(image.At(29, 39), RGB(0, 0, 200));
    EXPECT_EQ(image.At(9, 20), RGB(200, 0, 0));
    EXPECT_EQ(image.At(30, 39), RGB(200, 0, 0));
    EXPECT_EQ(image.At(100, 70), RGB(200, 0, 0));
    DestroyWindow(hwnd);
}

TEST_F(WindowDcTest, XorDrawingOutsidePaintShowsAtOnceAndTwiceRestores)
{
    WindowImage before = CaptureWindow(hwnd);
    {
        CClientDC dc(CWnd::FromHandle(hwnd));
        dc.SetROP2(R2_NOT);
        dc.Rectangle(10, 10, 60, 50);
    }
    WindowImage drawn = CaptureWindow(hwnd);
    EXPECT_NE(drawn.At(10, 10), before.At(10, 10));
    EXPECT_NE(drawn.At(30, 30), before.At(30, 30));
    EXPECT_EQ(drawn.At(70, 70), before.At(70, 70));
    EXPECT_EQ(g_paints, 1);

    HDC dc = GetDC(hwnd);
    SetROP2(dc, R2_NOT);
    Rectangle(dc, 10, 10, 60, 50);
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
    WindowImage after = CaptureWindow(hwnd);
    EXPECT_EQ(after.pixels, before.pixels);
    EXPECT_EQ(ReleaseDC(hwnd, dc), 0);
}

TEST_F(WindowDcTest, ScrollingMovesTheImageAndInvalidatesTheRest)
{
    {
        CClientDC dc(CWnd::FromHandle(hwnd));
        dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
    }
    int paints = g_paints;
    ScrollWindow(hwnd, 20, 5, nullptr, nullptr);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_EQ(update.left, 0);
    EXPECT_EQ(update.top, 0);
    UpdateWindow(hwnd);
    EXPECT_EQ(g_paints, paints + 1);
    WindowImage image = CaptureWindow(hwnd);
    EXPECT_EQ(image.At(25, 10), RGB(255, 0, 0));
    EXPECT_EQ(image.At(5, 5), kFill);
}

int g_drawCount = 0;

LRESULT OwnerDrawParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM)
        ++g_drawCount;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The frame lays its windows out again whenever the program falls idle; a
// window moved to where it already is has nothing new to paint, or an idle
// program would repaint itself and its controls for ever.
TEST(WindowMoveTest, MovingAWindowWhereItIsPaintsNothing)
{
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = OwnerDrawParentProc;
    // A class name of its own: a class stays registered for the whole
    // program, and another test's parent of the same name would answer
    // with this procedure.
    windowClass.lpszClassName = "MoveTestParent";
    RegisterClass(&windowClass);
    HWND parent = CreateWindowEx(0, "MoveTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr,
                                 nullptr, nullptr);
    HWND pane = CreateWindowEx(0, "MoveTestParent", "", WS_CHILD | WS_VISIBLE, 5, 5, 100, 60, parent, (HMENU)6,
                               nullptr, nullptr);
    CreateWindowEx(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 40, 20, pane, (HMENU)7, nullptr,
                   nullptr);
    // The toolkit paints at its next update request, a few milliseconds on.
    auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            PumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    settle();
    ASSERT_GT(g_drawCount, 0);
    const int drawn = g_drawCount;
    MoveWindow(pane, 5, 5, 100, 60, TRUE);
    settle();
    EXPECT_EQ(g_drawCount, drawn);
    MoveWindow(pane, 5, 5, 110, 60, TRUE);
    settle();
    EXPECT_GT(g_drawCount, drawn);
    DestroyWindow(parent);
}

} // namespace
