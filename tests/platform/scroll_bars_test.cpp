// A window's own scroll bars: they take their room from the client area,
// report the user's clicks and drags as scroll messages in the system's
// order, and move only when the window moves them.
#include "platform/gdi/cdc.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/scroll_tracking.h"
#include "platform/framework/scroll_view.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ScrollMessage {
    UINT message;
    int code;
    int position;
    bool operator==(const ScrollMessage&) const = default;
};

std::vector<ScrollMessage> g_scrolls;
std::vector<SIZE> g_sizes;
int g_clientClicks = 0;
// When set, the window moves its bar by one for a line and by ten for a
// page, as a program's procedure does.
bool g_follow = false;

LRESULT ScrollRecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE)
        g_sizes.push_back(SIZE{(short)LOWORD(lParam), (short)HIWORD(lParam)});
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
        ++g_clientClicks;
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
        g_scrolls.push_back(ScrollMessage{message, LOWORD(wParam), HIWORD(wParam)});
        int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
        int step = 0;
        switch (LOWORD(wParam)) {
        case SB_LINEDOWN: step = 1; break;
        case SB_LINEUP: step = -1; break;
        case SB_PAGEDOWN: step = 10; break;
        case SB_PAGEUP: step = -10; break;
        }
        if (g_follow && step)
            SetScrollPos(hwnd, bar, GetScrollPos(hwnd, bar) + step, TRUE);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

POINT Centre(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class ScrollBarsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = ScrollRecordingProc;
        windowClass.lpszClassName = "ScrollRecording";
        RegisterClass(&windowClass);
    }

    void SetUp() override
    {
        g_scrolls.clear();
        g_sizes.clear();
        g_clientClicks = 0;
        g_follow = false;
        parent = CreateWindowEx(0, "TavelWnd", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                                nullptr);
        ASSERT_NE(parent, nullptr);
    }

    void TearDown() override { DestroyWindow(parent); }

    HWND Child(DWORD style, int width = 200, int height = 150)
    {
        return CreateWindowEx(0, "ScrollRecording", "", WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, parent,
                              nullptr, nullptr, nullptr);
    }

    POINT PartCentre(HWND hwnd, int bar, int part)
    {
        RECT rect{};
        EXPECT_TRUE(GetWindowScrollBarPartRect(hwnd, bar, part, &rect)) << "part " << part;
        return Centre(rect);
    }

    HWND parent = nullptr;
    const int thickness = GetSystemMetrics(SM_CXVSCROLL);
};

TEST_F(ScrollBarsTest, BarsTakeTheirRoomFromTheClientAreaAndResizeItWhenShownOrHidden)
{
    ASSERT_GT(thickness, 0);
    HWND plain = Child(0);
    RECT client;
    GetClientRect(plain, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_FALSE(IsWindowScrollBarShown(plain, SB_VERT));

    g_sizes.clear();
    HWND both = Child(WS_HSCROLL | WS_VSCROLL);
    GetClientRect(both, &client);
    EXPECT_EQ(client.right, 200 - thickness);
    EXPECT_EQ(client.bottom, 150 - thickness);
    ASSERT_FALSE(g_sizes.empty());
    EXPECT_EQ(g_sizes.back().cx, 200 - thickness);
    EXPECT_EQ(g_sizes.back().cy, 150 - thickness);
    EXPECT_TRUE(IsWindowScrollBarShown(both, SB_HORZ));
    EXPECT_TRUE(IsWindowScrollBarShown(both, SB_VERT));
    RECT window;
    GetWindowRect(both, &window);
    EXPECT_EQ(window.right - window.left, 200);

    // The bars lie beyond the client rectangle.
    RECT arrow;
    ASSERT_TRUE(GetWindowScrollBarPartRect(both, SB_VERT, SB_LINEUP, &arrow));
    EXPECT_EQ(arrow.left, 200 - thickness);
    ASSERT_TRUE(GetWindowScrollBarPartRect(both, SB_HORZ, SB_LINEUP, &arrow));
    EXPECT_EQ(arrow.top, 150 - thickness);

    // Hiding a bar gives its room back and tells the window at once.
    g_sizes.clear();
    ShowScrollBar(both, SB_HORZ, FALSE);
    GetClientRect(both, &client);
    EXPECT_EQ(client.bottom, 150);
    ASSERT_EQ(g_sizes.size(), 1u);
    EXPECT_EQ(g_sizes[0].cy, 150);
    EXPECT_FALSE(IsWindowScrollBarShown(both, SB_HORZ));
    EXPECT_FALSE(GetWindowLong(both, GWL_STYLE) & WS_HSCROLL);
    ShowScrollBar(both, SB_BOTH, FALSE);
    GetClientRect(both, &client);
    EXPECT_EQ(client.right, 200);

    // A resize keeps the bars at the edges.
    ShowScrollBar(both, SB_VERT, TRUE);
    MoveWindow(both, 0, 0, 300, 100, TRUE);
    GetClientRect(both, &client);
    EXPECT_EQ(client.right, 300 - thickness);
    ASSERT_TRUE(GetWindowScrollBarPartRect(both, SB_VERT, SB_LINEDOWN, &arrow));
    EXPECT_EQ(arrow.right, 300);
    EXPECT_EQ(arrow.bottom, 100);
}

TEST_F(ScrollBarsTest, RangeAndPageShowOrHideTheBarAsTheyLeaveSomethingToScroll)
{
    HWND hwnd = Child(0);
    struct Case {
        UINT mask;
        int minimum, maximum;
        UINT page;
        bool shown, enabled;
    };
    const Case cases[] = {
        {SIF_RANGE | SIF_PAGE, 0, 999, 100, true, true},
        {SIF_RANGE | SIF_PAGE, 0, 99, 100, false, false},   // the page holds it all
        {SIF_RANGE, 0, 500, 0, true, true},
        {SIF_RANGE, 7, 7, 0, false, false},                 // an empty range
        {SIF_RANGE | SIF_DISABLENOSCROLL, 0, 500, 0, true, true},
        {SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 99, 100, true, false},  // kept, disabled
        {SIF_RANGE | SIF_PAGE, 0, 999, 100, true, true},    // enabled again
    };
    for (const Case& c : cases) {
        SCROLLINFO info{sizeof(SCROLLINFO), c.mask, c.minimum, c.maximum, c.page, 0, 0};
        SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
        EXPECT_EQ(IsWindowScrollBarShown(hwnd, SB_VERT), c.shown) << c.maximum << " " << c.page;
        EXPECT_EQ(IsWindowScrollBarEnabled(hwnd, SB_VERT), c.enabled) << c.maximum << " " << c.page;
        EXPECT_EQ((GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL) != 0, c.shown);
    }
    // A page alone never brings a hidden bar back.
    ShowScrollBar(hwnd, SB_VERT, FALSE);
    SCROLLINFO page{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 50, 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &page, TRUE);
    EXPECT_FALSE(IsWindowScrollBarShown(hwnd, SB_VERT));
    // SetScrollRange shows it; the thumb shows the position set.
    SetScrollRange(hwnd, SB_HORZ, 0, 300, TRUE);
    EXPECT_TRUE(IsWindowScrollBarShown(hwnd, SB_HORZ));
    SetScrollPos(hwnd, SB_HORZ, 120, TRUE);
    EXPECT_EQ(GetWindowScrollBarShownPosition(hwnd, SB_HORZ), 120);
    EnableScrollBar(hwnd, SB_HORZ, ESB_DISABLE_BOTH);
    EXPECT_FALSE(IsWindowScrollBarEnabled(hwnd, SB_HORZ));
    EnableScrollBar(hwnd, SB_BOTH, ESB_ENABLE_BOTH);
    EXPECT_TRUE(IsWindowScrollBarEnabled(hwnd, SB_HORZ));
}

TEST_F(ScrollBarsTest, ClicksSendTheirCodeThenEndScrollAndTheBarWaitsForTheWindow)
{
    HWND hwnd = Child(WS_VSCROLL | WS_HSCROLL);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 999, 100, 300, 0};
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    SetScrollInfo(hwnd, SB_HORZ, &info, TRUE);
    struct Case {
        int bar;
        int part;
    };
    const Case cases[] = {{SB_VERT, SB_LINEDOWN}, {SB_VERT, SB_LINEUP},  {SB_VERT, SB_PAGEDOWN},
                          {SB_VERT, SB_PAGEUP},   {SB_HORZ, SB_LINEUP},  {SB_HORZ, SB_PAGEDOWN}};
    for (const Case& c : cases) {
        g_scrolls.clear();
        POINT at = PartCentre(hwnd, c.bar, c.part);
        SimulateClickAt(hwnd, at.x, at.y);
        UINT message = c.bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
        EXPECT_EQ(g_scrolls, (std::vector<ScrollMessage>{{message, c.part, 0}, {message, SB_ENDSCROLL, 0}}))
            << "part " << c.part;
        // The window did not move it, so it stays.
        EXPECT_EQ(GetWindowScrollBarShownPosition(hwnd, c.bar), 300);
        EXPECT_EQ(GetScrollPos(hwnd, c.bar), 300);
    }

    // A window that moves its bar sees the thumb follow.
    g_follow = true;
    POINT down = PartCentre(hwnd, SB_VERT, SB_PAGEDOWN);
    SimulateClickAt(hwnd, down.x, down.y);
    EXPECT_EQ(GetWindowScrollBarShownPosition(hwnd, SB_VERT), 310);

    // A disabled bar or arrow reports nothing.
    g_scrolls.clear();
    EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_DOWN);
    POINT arrow = PartCentre(hwnd, SB_VERT, SB_LINEDOWN);
    SimulateClickAt(hwnd, arrow.x, arrow.y);
    EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_BOTH);
    SimulateClickAt(hwnd, down.x, down.y);
    EXPECT_TRUE(g_scrolls.empty());
    // Clicks on a bar are not the client area's; a click beside it is.
    EXPECT_EQ(g_clientClicks, 0);
    SimulateClickAt(hwnd, 10, 10);
    EXPECT_EQ(g_clientClicks, 2);
}

TEST_F(ScrollBarsTest, ThumbDragTracksThenSetsThePositionAndEnds)
{
    HWND hwnd = Child(WS_VSCROLL);
    // A range beyond 16 bits: the messages carry the low word, the bar the
    // whole track position.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 199999, 1000, 0, 0};
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    RECT thumb, track;
    ASSERT_TRUE(GetWindowScrollBarPartRect(hwnd, SB_VERT, SB_THUMBTRACK, &thumb));
    ASSERT_TRUE(GetWindowScrollBarPartRect(hwnd, SB_VERT, SB_PAGEDOWN, &track));
    POINT from = Centre(thumb);
    int toY = from.y + (track.bottom - thumb.bottom) * 3 / 4;
    SimulateDrag(hwnd, from.x, from.y, from.x, toY);

    ASSERT_EQ(g_scrolls.size(), 3u);
    EXPECT_EQ(g_scrolls[0].code, SB_THUMBTRACK);
    EXPECT_EQ(g_scrolls[1].code, SB_THUMBPOSITION);
    EXPECT_EQ(g_scrolls[2].code, SB_ENDSCROLL);
    SCROLLINFO tracked{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(hwnd, SB_VERT, &tracked));
    EXPECT_GT(tracked.nTrackPos, 65535);
    EXPECT_LT(tracked.nTrackPos, 199000);
    EXPECT_EQ(g_scrolls[0].position, tracked.nTrackPos & 0xFFFF);
    EXPECT_EQ(g_scrolls[1].position, tracked.nTrackPos & 0xFFFF);
    // The window kept its position: the thumb goes back there.
    EXPECT_EQ(tracked.nPos, 0);
    EXPECT_EQ(GetWindowScrollBarShownPosition(hwnd, SB_VERT), 0);

    // The program's own drag goes the same way, kept within the range.
    g_scrolls.clear();
    TrackWindowScrollThumb(hwnd, SB_VERT, 1 << 30);
    ASSERT_EQ(g_scrolls.size(), 3u);
    GetScrollInfo(hwnd, SB_VERT, &tracked);
    EXPECT_EQ(tracked.nTrackPos, 199000);
}

TEST_F(ScrollBarsTest, APressEndsWhenItsBarIsHiddenOrDisabledUnderIt)
{
    HWND hwnd = Child(WS_VSCROLL);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 999, 100, 300, 0};
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    const POINT arrow = PartCentre(hwnd, SB_VERT, SB_LINEDOWN);
    enum Change { HIDE, DISABLE };
    for (Change change : {HIDE, DISABLE}) {
        // A held arrow: the release never comes, and the bar must not wait
        // for it. It takes the next click as a whole one.
        g_scrolls.clear();
        SimulatePressAt(hwnd, arrow.x, arrow.y);
        EXPECT_EQ(g_scrolls, (std::vector<ScrollMessage>{{WM_VSCROLL, SB_LINEDOWN, 0}})) << change;
        if (change == HIDE) {
            ShowScrollBar(hwnd, SB_VERT, FALSE);
            ShowScrollBar(hwnd, SB_VERT, TRUE);
        } else {
            EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_BOTH);
            EnableScrollBar(hwnd, SB_VERT, ESB_ENABLE_BOTH);
        }
        g_scrolls.clear();
        SimulateClickAt(hwnd, arrow.x, arrow.y);
        EXPECT_EQ(g_scrolls, (std::vector<ScrollMessage>{{WM_VSCROLL, SB_LINEDOWN, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}))
            << change;
    }
}

class CStripeView : public CScrollView {
public:
    void OnDraw(CDC* dc) override
    {
        dc->FillSolidRect(0, 0, 1000, 1000, RGB(255, 255, 255));
        // A red band from y 100 to 110 of the view.
        dc->FillSolidRect(0, 100, 1000, 10, RGB(255, 0, 0));
    }
};

TEST_F(ScrollBarsTest, ScrollViewShowsBarsForItsSizeAndScrollsByThem)
{
    auto* view = new CStripeView;
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), CWnd::FromHandle(parent), 1));
    HWND hwnd = view->m_hWnd;
    view->SetScrollSizes(MM_TEXT, CSize(150, 1000));
    // Only the height needs a bar; the width still fits beside it.
    EXPECT_TRUE(IsWindowScrollBarShown(hwnd, SB_VERT));
    EXPECT_FALSE(IsWindowScrollBarShown(hwnd, SB_HORZ));
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 200 - thickness, 150));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE | SIF_RANGE, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(hwnd, SB_VERT, &info));
    EXPECT_EQ(info.nMax, 999);
    EXPECT_EQ(info.nPage, 150u);

    // Five clicks on the down arrow, ten pixels each (a hundredth of the size).
    POINT arrow = PartCentre(hwnd, SB_VERT, SB_LINEDOWN);
    for (int i = 0; i < 5; ++i)
        SimulateClickAt(hwnd, arrow.x, arrow.y);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 50));
    EXPECT_EQ(GetWindowScrollBarShownPosition(hwnd, SB_VERT), 50);
    view->UpdateWindow();
    WindowImage image = CaptureWindow(hwnd);
    ASSERT_EQ(image.height, 150);
    EXPECT_EQ(image.At(20, 49), RGB(255, 255, 255));
    EXPECT_EQ(image.At(20, 50), RGB(255, 0, 0));
    EXPECT_EQ(image.At(20, 59), RGB(255, 0, 0));
    EXPECT_EQ(image.At(20, 60), RGB(255, 255, 255));

    // A wider size brings the other bar, and both share the corner.
    view->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    EXPECT_TRUE(IsWindowScrollBarShown(hwnd, SB_HORZ));
    view->GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 200 - thickness, 150 - thickness));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 50));
    // A size that fits hides both and goes back to the top.
    view->SetScrollSizes(MM_TEXT, CSize(100, 100));
    EXPECT_FALSE(IsWindowScrollBarShown(hwnd, SB_HORZ));
    EXPECT_FALSE(IsWindowScrollBarShown(hwnd, SB_VERT));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    view->DestroyWindow();
}

} // namespace
