// Bars moved by the user: a docked bar dragged by its gripper docks on the
// side it is dropped on or floats; a floating bar dragged by its caption
// docks again. Driven by the mouse messages a drag sends.
#include "platform/framework/dialog_bar.h"
#include "platform/windows/dialog_template.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/framework_ids.h"
#include "platform/windows/message_queue.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/toolbar.h"
#include "platform/framework/win_app.h"
#include "platform/windows/window.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kButton = 0x9200;

class CDragFrame : public CFrameWnd {
public:
    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    int m_commands = 0;

    int OnCreate(LPCREATESTRUCT create)
    {
        if (CFrameWnd::OnCreate(create) == -1)
            return -1;
        static const UINT buttons[] = {kButton, kButton, kButton};
        static const UINT panes[] = {ID_SEPARATOR};
        if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER,
                                CRect(0, 0, 0, 0), 0xE800) ||
            !m_toolBar.SetButtons(buttons, 3) || !m_statusBar.Create(this) || !m_statusBar.SetIndicators(panes, 1))
            return -1;
        m_toolBar.SetWindowText("Tools");
        EnableDocking(CBRS_ALIGN_ANY);
        m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_toolBar);
        return 0;
    }

protected:
    void OnButton() { ++m_commands; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDragFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(kButton, OnButton)
END_MESSAGE_MAP()

LPARAM At(POINT point)
{
    return MAKELPARAM((WORD)(short)point.x, (WORD)(short)point.y);
}

// Presses at a point of the window's client area, moves to a point of
// the screen and releases there, as the mouse would: each message in the
// window's coordinates of the moment (a moving window moves under it).
void Drag(HWND hwnd, POINT from, POINT toScreen)
{
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(from));
    POINT to = toScreen;
    ScreenToClient(hwnd, &to);
    SendMessage(hwnd, WM_MOUSEMOVE, MK_LBUTTON, At(to));
    to = toScreen;
    ScreenToClient(hwnd, &to);
    SendMessage(hwnd, WM_LBUTTONUP, 0, At(to));
}

void DoubleClick(HWND hwnd, POINT at)
{
    SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(at));
    SendMessage(hwnd, WM_LBUTTONUP, 0, At(at));
    SendMessage(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, At(at));
    SendMessage(hwnd, WM_LBUTTONUP, 0, At(at));
}

class FrameworkBarDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CDragFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Drag", WS_OVERLAPPEDWINDOW, CRect(20, 20, 660, 500)));
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout();
    }
    void TearDown() override
    {
        if (IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
    }

    CRect RectOf(CWnd* bar)
    {
        CRect rect;
        bar->GetWindowRect(&rect);
        frame->ScreenToClient(&rect);
        return rect;
    }
    // A point of the frame's client area on the screen.
    POINT Screen(int x, int y)
    {
        CPoint point(x, y);
        frame->ClientToScreen(&point);
        return point;
    }
    CRect Client()
    {
        CRect client;
        frame->GetClientRect(&client);
        return client;
    }

    CWinApp app{"BarDragTest"};
    CDragFrame* frame = nullptr;
    const POINT gripper{3, 10};
};

TEST_F(FrameworkBarDrag, GripperDragDocksOnTheSideItIsDroppedOn)
{
    CToolBar& bar = frame->m_toolBar;
    const CRect client = Client();
    Drag(bar.m_hWnd, gripper, Screen(4, client.Height() / 2));
    EXPECT_TRUE(bar.GetBarStyle() & CBRS_ALIGN_LEFT);
    CRect rect = RectOf(&bar);
    EXPECT_EQ(rect.left, 0);
    EXPECT_GT(rect.Height(), rect.Width()) << "a bar on a side stands upright";

    // Its gripper now lies along its top.
    Drag(bar.m_hWnd, POINT{10, 3}, Screen(client.right - 4, client.Height() / 2));
    EXPECT_TRUE(bar.GetBarStyle() & CBRS_ALIGN_RIGHT);
    EXPECT_EQ(RectOf(&bar).right, client.right);

    // Dropped over the status bar's edge, it docks at the bottom, inside it.
    const CRect status = RectOf(&frame->m_statusBar);
    Drag(bar.m_hWnd, POINT{10, 3}, Screen(client.Width() / 2, status.top - 4));
    EXPECT_TRUE(bar.GetBarStyle() & CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(RectOf(&bar).bottom, RectOf(&frame->m_statusBar).top);
    EXPECT_EQ(frame->m_commands, 0) << "the gripper is no button";
}

TEST_F(FrameworkBarDrag, DroppedInTheMiddleItFloatsAndItsCaptionDocksItBack)
{
    CToolBar& bar = frame->m_toolBar;
    const CRect client = Client();
    const POINT drop = Screen(client.Width() / 2, client.Height() / 2);
    Drag(bar.m_hWnd, gripper, drop);
    ASSERT_TRUE(bar.IsFloating());
    HWND floating = bar.GetFloatingWindow();
    EXPECT_EQ(bar.GetParent()->m_hWnd, floating);
    EXPECT_TRUE(IsWindowVisible(floating));
    // The grabbed point stays under the cursor, the caption above the bar.
    CRect rect;
    GetWindowRect(floating, &rect);
    EXPECT_EQ(rect.left, drop.x - gripper.x);
    CRect barRect;
    bar.GetWindowRect(&barRect);
    EXPECT_EQ(barRect.top, drop.y - gripper.y);
    EXPECT_GT(barRect.top, rect.top);
    // The frame's bars lay out without it.
    EXPECT_EQ(RectOf(&frame->m_statusBar).bottom, client.bottom);

    // Moved by its caption, it follows; dropped on the top edge, it docks.
    const CRect start = rect;
    Drag(floating, POINT{20, 5}, POINT{start.left + 20 + 30, start.top + 5 + 40});
    ASSERT_TRUE(bar.IsFloating());
    GetWindowRect(floating, &rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(start.left + 30, start.top + 40));
    Drag(floating, POINT{20, 5}, Screen(client.Width() / 2, 3));
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_FALSE(IsWindow(floating));
    EXPECT_TRUE(bar.GetBarStyle() & CBRS_ALIGN_TOP);
    EXPECT_EQ(RectOf(&bar).top, 0);
    EXPECT_EQ(RectOf(&bar).Width(), client.Width());
}

TEST_F(FrameworkBarDrag, AShortMoveIsAClickAndASideTheBarRefusesMakesItFloat)
{
    CToolBar& bar = frame->m_toolBar;
    const CRect before = RectOf(&bar);
    POINT near = gripper;
    bar.ClientToScreen(&near);
    Drag(bar.m_hWnd, gripper, POINT{near.x + 2, near.y + 1});
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(RectOf(&bar), before);

    bar.EnableDocking(CBRS_ALIGN_TOP);
    Drag(bar.m_hWnd, gripper, Screen(4, Client().Height() / 2));
    EXPECT_TRUE(bar.IsFloating());
}

TEST_F(FrameworkBarDrag, DoubleClicksFloatTheBarAndDockItOnItsSideAgain)
{
    CToolBar& bar = frame->m_toolBar;
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    DoubleClick(bar.m_hWnd, POINT{10, 3});
    ASSERT_TRUE(bar.IsFloating());
    DoubleClick(bar.GetFloatingWindow(), POINT{10, 5});
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_TRUE(bar.GetBarStyle() & CBRS_ALIGN_LEFT);
    EXPECT_EQ(frame->m_commands, 0);
}

TEST_F(FrameworkBarDrag, ADialogBarWithAGripperDragsToo)
{
    DialogTemplate dialog;
    dialog.id = 0x7D20;
    dialog.style = WS_CHILD;
    dialog.cx = 120;
    dialog.cy = 20;
    RegisterDialogTemplate(dialog);
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(frame, 0x7D20, WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER, 0x7D20));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    Drag(bar.m_hWnd, gripper, Screen(Client().right - 4, Client().Height() / 2));
    EXPECT_TRUE(bar.GetBarStyle() & CBRS_ALIGN_RIGHT);
    EXPECT_EQ(RectOf(&bar).right, Client().right);
    bar.DestroyWindow();
    UnregisterDialogTemplate(0x7D20);
}

} // namespace
