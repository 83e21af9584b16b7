/*
 * Checks how a tracker rectangle is hit, drawn, dragged and given cursors. The first tests need no
 * window: they ask a tracker about points, or draw it into a memory bitmap and read single pixels.
 * The later ones share a fixture window, and the drag tests queue their mouse and key messages
 * before calling Track, which takes them from that queue until the drag ends. Each drag starts
 * from the rectangle the one before it left in the tracker, so their order matters.
 */
#include "platform/gdi/cdc.h"
#include "platform/windows/cursors.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/message_queue.h"
#include "platform/framework/rect_tracker.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"
#include "platform/windows/wnd.h"

#include <gtest/gtest.h>

TEST(RectTracker, HitTestFindsHandlesInsideAndNothingOutside)
{
    CRect area(10, 10, 110, 60);
    CRectTracker tracker(&area, CRectTracker::solidLine | CRectTracker::resizeInside);
    // The points lie in the corners, along the edges and just beyond them. (9, 30) is one pixel
    // left of the area and still counts as the middle, because the solid frame widens the
    // rectangle that is hit; (5, 5) is past the frame.
    struct Case {
        CPoint point;
        int hit;
    } cases[] = {
        {CPoint(10, 10), CRectTracker::hitTopLeft},     {CPoint(108, 12), CRectTracker::hitTopRight},
        {CPoint(109, 59), CRectTracker::hitBottomRight}, {CPoint(11, 58), CRectTracker::hitBottomLeft},
        {CPoint(60, 11), CRectTracker::hitTop},          {CPoint(60, 58), CRectTracker::hitBottom},
        {CPoint(11, 35), CRectTracker::hitLeft},         {CPoint(108, 35), CRectTracker::hitRight},
        {CPoint(50, 30), CRectTracker::hitMiddle},       {CPoint(9, 30), CRectTracker::hitMiddle},
        {CPoint(5, 5), CRectTracker::hitNothing},        {CPoint(200, 30), CRectTracker::hitNothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tracker.HitTest(c.point), c.hit) << c.point.x << "," << c.point.y;

    CRect trueRect;
    tracker.GetTrueRect(&trueRect);
    EXPECT_EQ(trueRect, CRect(9, 9, 111, 61));
    // The same tracker takes the new style at once. Handles outside widen the area by 4 on each
    // side, 10 - 4 = 6 and 110 + 4 = 114, so (7, 7), outside the area itself, now hits a corner.
    tracker.m_nStyle = CRectTracker::hatchedBorder | CRectTracker::resizeOutside | CRectTracker::solidLine;
    tracker.GetTrueRect(&trueRect);
    EXPECT_EQ(trueRect, CRect(6, 6, 114, 64));
    EXPECT_EQ(tracker.HitTest(CPoint(7, 7)), CRectTracker::hitTopLeft);

    // A small rectangle shows only its corner handles.
    CRect small(0, 0, 10, 10);
    CRectTracker tight(&small, CRectTracker::resizeInside);
    EXPECT_EQ(tight.HitTest(CPoint(5, 0)), CRectTracker::hitMiddle);
}

TEST(RectTracker, InvertedRectanglesNormaliseTheirHits)
{
    // Left exceeds right and top exceeds bottom, so both axes are swapped: a corner becomes the
    // opposite corner and a side the opposite side, while the middle has no counterpart.
    CRect inverted(100, 50, 10, 10);
    CRectTracker tracker(&inverted, CRectTracker::resizeInside);
    EXPECT_EQ(tracker.NormalizeHit(CRectTracker::hitTopLeft), CRectTracker::hitBottomRight);
    EXPECT_EQ(tracker.NormalizeHit(CRectTracker::hitLeft), CRectTracker::hitRight);
    EXPECT_EQ(tracker.NormalizeHit(CRectTracker::hitMiddle), CRectTracker::hitMiddle);
}

TEST(RectTracker, DrawsFrameHandlesAndHatching)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(60, 60, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 60, 60};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    CRect area(10, 10, 50, 50);
    CRectTracker tracker(&area, CRectTracker::solidLine | CRectTracker::resizeInside | CRectTracker::hatchInside);
    CDC wrapper;
    wrapper.Attach(dc);
    tracker.Draw(&wrapper);
    // The test deletes the context itself, so the wrapper must let go of it first.
    wrapper.Detach();
    EXPECT_EQ(GetPixel(dc, 9, 30), RGB(0, 0, 0)) << "frame just outside";
    EXPECT_EQ(GetPixel(dc, 11, 11), RGB(0, 0, 0)) << "top-left handle";
    EXPECT_EQ(GetPixel(dc, 48, 48), RGB(0, 0, 0)) << "bottom-right handle";
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
    int black = 0;
    // Row 25 from x 20 to 39 keeps clear of the frame and the corner handles. Hatching must
    // blacken some of these 20 pixels but not all, which tells it from a solid fill.
    for (int x = 20; x < 40; ++x)
        black += GetPixel(dc, x, 25) == RGB(0, 0, 0);
    EXPECT_GT(black, 0) << "hatching inside";
    EXPECT_LT(black, 20);
    // A bitmap cannot be deleted properly while it is selected into a context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

namespace {
class TrackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hwnd = CreateWindowEx(0, "TavelWnd", "tracker", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(m_hwnd, nullptr);
        m_window = CWnd::FromHandle(m_hwnd);
    }
    void TearDown() override { DestroyWindow(m_hwnd); }

    // Posts rather than sends, so that the message waits in the queue until Track runs. The
    // coordinates are client ones.
    void Post(UINT message, int x, int y, WPARAM wParam = 0)
    {
        PostMessage(m_hwnd, message, wParam, MAKELPARAM(x, y));
    }

    HWND m_hwnd = nullptr;
    CWnd* m_window = nullptr;
};
}

TEST_F(TrackerTest, DraggingTheInsideMovesAndACornerSizes)
{
    CRect area(20, 20, 80, 60);
    CRectTracker tracker(&area, CRectTracker::solidLine | CRectTracker::resizeInside);
    ShowWindow(m_hwnd, SW_SHOW);
    const WindowImage before = CaptureWindow(m_hwnd);
    Post(WM_MOUSEMOVE, 45, 35, MK_LBUTTON);
    Post(WM_MOUSEMOVE, 47, 40, MK_LBUTTON);
    Post(WM_LBUTTONUP, 50, 45);
    // From the press at (40, 30) to the release at (50, 45) is (10, 15), added to all four sides:
    // 20, 20, 80, 60 becomes 30, 35, 90, 75.
    EXPECT_TRUE(tracker.Track(m_window, CPoint(40, 30)));
    EXPECT_EQ(tracker.m_rect, CRect(30, 35, 90, 75));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(CaptureWindow(m_hwnd).pixels, before.pixels) << "the moving frame is taken away";

    Post(WM_LBUTTONUP, 120, 100);  // from the bottom-right handle
    // The press is 2 pixels inside the corner (90, 75) on both axes, and the drag keeps that
    // distance: release at (120, 100) puts the corner at (122, 102).
    EXPECT_TRUE(tracker.Track(m_window, CPoint(88, 73)));
    EXPECT_EQ(tracker.m_rect, CRect(30, 35, 122, 102));

    // Past the opposite edge the rectangle keeps its minimum size.
    Post(WM_LBUTTONUP, 0, 0);
    // Followed exactly, the corner would land at (4, 2), beyond the fixed corner (30, 35). Each
    // side stops at 8 instead, giving 38 and 43.
    EXPECT_TRUE(tracker.Track(m_window, CPoint(118, 100)));
    EXPECT_EQ(tracker.m_rect, CRect(30, 35, 38, 43));
}

TEST_F(TrackerTest, EscapeOrNoMovementLeavesTheRectangle)
{
    CRect area(20, 20, 80, 60);
    CRectTracker tracker(&area, CRectTracker::resizeInside);
    Post(WM_MOUSEMOVE, 70, 70, MK_LBUTTON);
    PostMessage(m_hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    // The queued move has already shifted the pointer by (30, 40) when Escape arrives, yet the
    // rectangle must come back as it was.
    EXPECT_FALSE(tracker.Track(m_window, CPoint(40, 30)));
    EXPECT_EQ(tracker.m_rect, area);

    Post(WM_LBUTTONUP, 40, 30);
    EXPECT_FALSE(tracker.Track(m_window, CPoint(40, 30)));
    EXPECT_EQ(tracker.m_rect, area);

    // Nothing is queued for this call, so it has to return without waiting for a release.
    EXPECT_FALSE(tracker.Track(m_window, CPoint(150, 150))) << "a press outside tracks nothing";
}

TEST_F(TrackerTest, CursorsFollowThePartUnderTheMouse)
{
    CRect area(20, 20, 80, 60);
    CRectTracker tracker(&area, CRectTracker::resizeInside);
    struct Case {
        int x, y;
        LPCSTR cursor;
    } cases[] = {{21, 21, IDC_SIZENWSE}, {78, 21, IDC_SIZENESW}, {50, 21, IDC_SIZENS}, {21, 40, IDC_SIZEWE},
                 {50, 40, IDC_SIZEALL}};
    for (const Case& c : cases) {
        // The cases are in client coordinates, while SetCursorPos takes screen ones.
        POINT screen{c.x, c.y};
        ClientToScreen(m_hwnd, &screen);
        SetCursorPos(screen.x, screen.y);
        EXPECT_TRUE(tracker.SetCursor(m_window, HTCLIENT)) << c.x << "," << c.y;
        EXPECT_EQ(StandardCursorId(GetCursor()), (UINT_PTR)c.cursor) << c.x << "," << c.y;
    }
    POINT outside{5, 5};
    ClientToScreen(m_hwnd, &outside);
    SetCursorPos(outside.x, outside.y);
    EXPECT_FALSE(tracker.SetCursor(m_window, HTCLIENT));
    EXPECT_FALSE(tracker.SetCursor(m_window, HTCAPTION));
}
