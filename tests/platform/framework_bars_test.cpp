// Control bars of a frame: toolbars updated from the command handlers,
// status bar panes, layout on the sides, wrapping, and the bar state kept
// under a profile name.
#include "platform/framework/cmd_ui.h"
#include "platform/framework/dialog_bar.h"
#include "platform/windows/dialog_template.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/framework_ids.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/menu.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/toolbar.h"
#include "platform/framework/win_app.h"
#include "platform/windows/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test drives a real frame window that SetUp builds with a toolbar on top, a second one
// docked left and a status bar, then reads back rectangles, button styles and pane texts. Command
// handlers append their ID to m_commands, while update handlers set button and pane state through
// CCmdUI when idle processing runs. So a test changes m_checked or a bar's place, lets the frame
// react, and compares. Many checks use button and pane indices, which follow from the order of the
// ID arrays in OnCreate.
constexpr UINT kChecked = 0x9100;  // checked while m_checked is set
constexpr UINT kDisabled = 0x9101; // always disabled
constexpr UINT kPlainCommand = 0x9102;    // handled, no update handler
constexpr UINT kPane = 0x9103;     // a status pane with its own text

class CBarFrame : public CFrameWnd {
public:
    // Starts true to agree with the TBBS_CHECKED style given to button 0 in OnCreate, so a test
    // has to clear it to see an idle update change anything.
    bool m_checked = true;
    // Command IDs in order of arrival. Tests compare the whole vector, so a command that arrives
    // twice fails as surely as one that is lost.
    std::vector<UINT> m_commands;
    CToolBar m_toolBar;
    CToolBar m_sideBar;
    CStatusBar m_statusBar;

    int OnCreate(LPCREATESTRUCT create)
    {
        // The base class goes first, and -1 from here makes Create fail, which stops the test at
        // the assertion in SetUp.
        if (CFrameWnd::OnCreate(create) == -1)
            return -1;
        // The 0 is a separator but still takes an index: kChecked is button 0, kDisabled is 2 and
        // kPlainCommand is 3.
        static const UINT buttons[] = {kChecked, 0, kDisabled, kPlainCommand};
        // Four equal buttons make the wrapping easy to count: two to a row gives two rows.
        static const UINT side[] = {kPlainCommand, kPlainCommand, kPlainCommand, kPlainCommand};
        // Pane 0 carries the frame's messages, such as fly-by prompts; pane 1 gets its text from
        // OnUpdatePane.
        static const UINT panes[] = {ID_SEPARATOR, kPane};
        if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 0xE800) ||
            !m_toolBar.SetButtons(buttons, 4) ||
            !m_sideBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_SIZE_DYNAMIC,
                                CRect(0, 0, 0, 0), 0xE802) ||
            !m_sideBar.SetButtons(side, 4) || !m_statusBar.Create(this) || !m_statusBar.SetIndicators(panes, 2))
            return -1;
        // Must follow SetButtons, because the style is set by index on a button that already
        // exists.
        m_toolBar.SetButtonStyle(0, TBBS_CHECKBOX | TBBS_CHECKED);
        // Both sides have to agree to docking, so the frame and each bar enable it before the
        // first DockControlBar call.
        EnableDocking(CBRS_ALIGN_ANY);
        m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
        m_sideBar.EnableDocking(CBRS_ALIGN_ANY);
        // With no dock bar named, the toolbar goes to the side its own CBRS_TOP style gives; the
        // side bar's place is named outright.
        DockControlBar(&m_toolBar);
        DockControlBar(&m_sideBar, AFX_IDW_DOCKBAR_LEFT);
        return 0;
    }

protected:
    void OnChecked() { m_commands.push_back(kChecked); }
    void OnPlain() { m_commands.push_back(kPlainCommand); }
    void OnUpdateChecked(CCmdUI* item) { item->SetCheck(m_checked ? 1 : 0); }
    void OnUpdateDisabled(CCmdUI* item) { item->Enable(FALSE); }
    void OnUpdatePane(CCmdUI* item) { item->SetText("pane text"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(kChecked, OnChecked)
    ON_COMMAND(kPlainCommand, OnPlain)
    ON_UPDATE_COMMAND_UI(kChecked, OnUpdateChecked)
    ON_UPDATE_COMMAND_UI(kDisabled, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(kPane, OnUpdatePane)
END_MESSAGE_MAP()

class FrameworkBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SaveBarState writes to the application's profile, so the key is set before any test can
        // save.
        app.SetRegistryKey("WRS");
        // On the heap because a CFrameWnd deletes itself once its window is destroyed. Nothing
        // here deletes it, and the pointer is dead after DestroyWindow.
        frame = new CBarFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout();
    }
    void TearDown() override
    {
        if (IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
    }

    // Converts a bar's screen rectangle to the frame's client coordinates, so that bars can be
    // compared with each other and with GetClientRect whichever window is their parent.
    CRect RectOf(CWnd* bar)
    {
        CRect rect;
        bar->GetWindowRect(&rect);
        frame->ScreenToClient(&rect);
        return rect;
    }

    CWinApp app{"BarsTest"};
    CBarFrame* frame = nullptr;
};

TEST_F(FrameworkBars, IdleUpdateUnchecksAndDisablesButtonsAndSetsPaneText)
{
    CToolBar& bar = frame->m_toolBar;
    EXPECT_TRUE(bar.GetButtonStyle(0) & TBBS_CHECKED);
    frame->m_checked = false;
    // A count of 0 is the first idle step, the one in which the framework runs the update handlers
    // for its bars.
    app.OnIdle(0);
    EXPECT_FALSE(bar.GetButtonStyle(0) & TBBS_CHECKED);
    EXPECT_TRUE(bar.GetButtonStyle(2) & TBBS_DISABLED);
    // No update handler exists for this button. It stays enabled because the frame has a command
    // handler for its ID.
    EXPECT_FALSE(bar.GetButtonStyle(3) & TBBS_DISABLED);
    // Asks the control by command ID instead of by index, so the control's own state is checked
    // too.
    EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONCHECKED, kChecked, 0));
    EXPECT_EQ(frame->m_statusBar.GetPaneText(1), CString("pane text"));

    // Clicks reach the frame; a disabled button sends nothing.
    CRect rect;
    for (int index : {2, 3}) {
        bar.GetItemRect(index, &rect);
        LPARAM at = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
        bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        bar.SendMessage(WM_LBUTTONUP, 0, at);
    }
    // Index 2 is disabled and index 3 is kPlainCommand, so a single entry proves both that the
    // first click was dropped and that the second arrived once.
    EXPECT_EQ(frame->m_commands, (std::vector<UINT>{kPlainCommand}));
}

TEST_F(FrameworkBars, BarsTakeTheirSidesAndHiddenButtonsTakeNoRoom)
{
    CRect client;
    frame->GetClientRect(&client);
    CRect top = RectOf(&frame->m_toolBar);
    CRect left = RectOf(&frame->m_sideBar);
    CRect bottom = RectOf(&frame->m_statusBar);
    EXPECT_EQ(top.top, 0);
    EXPECT_EQ(top.Width(), client.Width());
    // One row of buttons 22 high plus 4 for the bar's edges, 26 in all.
    EXPECT_EQ(top.Height(), 22 + 4);
    EXPECT_EQ(bottom.bottom, client.bottom);
    EXPECT_EQ(left.left, 0);
    // The horizontal bars take the full width first, and the side bar gets the height left between
    // them.
    EXPECT_EQ(left.top, top.bottom);
    EXPECT_EQ(left.bottom, bottom.top);
    EXPECT_EQ(left.Width(), 23 + 4);

    CRect before, after;
    frame->m_toolBar.GetItemRect(3, &before);
    // The message names the button by command ID. A hidden button keeps its index, so index 3 is
    // still kPlainCommand, now one button width of 23 further left.
    frame->m_toolBar.SendMessage(TB_HIDEBUTTON, kDisabled, MAKELPARAM(TRUE, 0));
    frame->m_toolBar.GetItemRect(3, &after);
    EXPECT_EQ(after.left, before.left - 23);

    // Floating with a length for two buttons, the side bar wraps in rows.
    CSize size = frame->m_sideBar.CalcDynamicLayout(2 * 23 + 4, LM_HORZ);
    // The length 2 * 23 + 4 = 50 holds exactly two buttons, so four buttons need two rows: 2 * 22
    // + 4 = 48.
    EXPECT_EQ(size.cy, 2 * 22 + 4);
    EXPECT_TRUE(frame->m_sideBar.GetButtonStyle(2) & TBBS_WRAPPED);
}

TEST_F(FrameworkBars, BarStateSavedUnderAProfileNameIsRestored)
{
    frame->DockControlBar(&frame->m_toolBar, AFX_IDW_DOCKBAR_BOTTOM);
    // The last argument turns delayed showing off, so the bar is hidden before the state is saved.
    frame->ShowControlBar(&frame->m_sideBar, FALSE, FALSE);
    frame->SaveBarState("TS80b");
    // The second state differs from the first in both side and visibility, so each later load has
    // to change both bars to pass.
    frame->DockControlBar(&frame->m_toolBar, AFX_IDW_DOCKBAR_TOP);
    frame->ShowControlBar(&frame->m_sideBar, TRUE, FALSE);
    frame->SaveBarState("TS80Null");

    frame->LoadBarState("TS80b");
    // The alignment bits of the bar style follow the side where the bar is docked now, not the one
    // it was created with.
    EXPECT_TRUE(frame->m_toolBar.GetBarStyle() & CBRS_ALIGN_BOTTOM);
    EXPECT_FALSE(frame->m_sideBar.IsVisible());
    // The status bar stays at the edge, the toolbar docks inside it.
    EXPECT_EQ(RectOf(&frame->m_toolBar).bottom, RectOf(&frame->m_statusBar).top);

    frame->LoadBarState("TS80Null");
    EXPECT_TRUE(frame->m_toolBar.GetBarStyle() & CBRS_ALIGN_TOP);
    EXPECT_TRUE(frame->m_sideBar.IsVisible());
    // A name never saved changes nothing.
    frame->LoadBarState("TS80K");
    EXPECT_TRUE(frame->m_toolBar.GetBarStyle() & CBRS_ALIGN_TOP);
}

TEST_F(FrameworkBars, FloatingBarLeavesTheFrameAndDocksBack)
{
    CRect before = RectOf(&frame->m_statusBar);
    frame->FloatControlBar(&frame->m_sideBar, CPoint(100, 100));
    EXPECT_TRUE(frame->m_sideBar.IsFloating());
    EXPECT_NE(frame->m_sideBar.GetParent()->m_hWnd, frame->m_hWnd);
    // Docked on the right although it began on the left, so a bar merely put back in its old place
    // would fail.
    frame->DockControlBar(&frame->m_sideBar, AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_FALSE(frame->m_sideBar.IsFloating());
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(RectOf(&frame->m_sideBar).right, client.right);
    // The status bar has to end where it began, whatever the side bar did in between.
    EXPECT_EQ(RectOf(&frame->m_statusBar), before);
}

TEST_F(FrameworkBars, PlacementIsRestoredAndFullScreenComesBackToIt)
{
    frame->MoveWindow(30, 40, 500, 400);
    WINDOWPLACEMENT saved{};
    ASSERT_TRUE(GetWindowPlacement(frame->m_hWnd, &saved));
    EXPECT_EQ(saved.showCmd, (UINT)SW_SHOWNORMAL);
    // Moves the window away from the saved place, so that the restore below has something to undo.
    frame->MoveWindow(0, 0, 300, 200);
    ASSERT_TRUE(SetWindowPlacement(frame->m_hWnd, &saved));
    CRect rect;
    frame->GetWindowRect(&rect);
    // Position 30, 40 with size 500 by 400 gives the rectangle 30, 40, 530, 440.
    EXPECT_EQ(rect, CRect(saved.rcNormalPosition));

    // Full screen: no caption or borders, the client area (menu bar and
    // all) covers the screen.
    const DWORD style = frame->GetStyle();
    // The whole style is kept beforehand, because leaving full screen must bring back every bit
    // and not just the caption.
    frame->SetFullScreen(TRUE);
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_EQ(frame->GetStyle() & (WS_CAPTION | WS_THICKFRAME), 0u);
    CRect client;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    EXPECT_EQ(client, CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    frame->SetFullScreen(FALSE);
    EXPECT_EQ(frame->GetStyle(), style);
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(saved.rcNormalPosition));
    // The bars follow the frame's size.
    frame->GetClientRect(&client);
    EXPECT_EQ(RectOf(&frame->m_toolBar).Width(), client.Width());
}

TEST_F(FrameworkBars, FlyByShowsTheButtonsPromptInTheStatusBar)
{
    // 2223 has the prompt "Copy" in the program's string table.
    static const UINT buttons[] = {2223, kPlainCommand};
    CToolBar& bar = frame->m_toolBar;
    // Replaces the four buttons from OnCreate, so index 0 now means command 2223.
    bar.SetButtons(buttons, 2);
    // Adds to the current style, since assigning the two flags alone would drop the bar's
    // alignment bits.
    bar.SetBarStyle(bar.GetBarStyle() | CBRS_FLYBY | CBRS_TOOLTIPS);
    CRect rect;
    bar.GetItemRect(0, &rect);
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    EXPECT_EQ(frame->m_statusBar.GetPaneText(0), CString("Copy"));
    // Off the buttons, the frame is ready again.
    bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rect.right + 200, rect.CenterPoint().y));
    EXPECT_EQ(frame->m_statusBar.GetPaneText(0), CString("Ready"));
}

// A bar whose height is its own, as the information bar's is.
class CTallBar : public CDialogBar {
public:
    // Keeps the width the base class works out and fixes the height at 40, so the template's
    // height has no say in the layout.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override
    {
        CSize size = CDialogBar::CalcFixedLayout(stretch, horizontal);
        size.cy = 40;
        return size;
    }
};

TEST_F(FrameworkBars, DialogBarDocksWithItsOwnHeightAndPassesCommandsToTheFrame)
{
    DialogTemplate bar;
    bar.id = 0x7D10;
    bar.style = WS_CHILD;
    bar.cx = 200;
    bar.cy = 20;
    DialogItemTemplate button;
    button.id = kPlainCommand;
    button.className = "BUTTON";
    button.text = "Plain";
    button.cx = 40;
    button.cy = 12;
    bar.controls.push_back(button);
    // The template has to be registered before Create looks it up by the same ID.
    RegisterDialogTemplate(bar);

    CTallBar tall;
    ASSERT_TRUE(tall.Create(frame, 0x7D10, WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, 0x7D10));
    // The bar joined after SetUp laid the frame out, so its place is only settled by another
    // layout.
    frame->RecalcLayout();
    CRect rect = RectOf(&tall);
    EXPECT_EQ(rect.Height(), 40);
    EXPECT_EQ(rect.bottom, RectOf(&frame->m_statusBar).top);
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(rect.Width(), client.Width());

    CWnd* control = tall.GetDlgItem(kPlainCommand);
    ASSERT_NE(control, nullptr);
    // Sent to the bar the way a button notifies its parent; the entry in the frame's m_commands
    // shows that the bar passed it on.
    tall.SendMessage(WM_COMMAND, MAKEWPARAM(kPlainCommand, BN_CLICKED), (LPARAM)control->m_hWnd);
    EXPECT_EQ(frame->m_commands, (std::vector<UINT>{kPlainCommand}));
    // The bar object lives on the stack, so its window is destroyed here, before the object goes
    // and while the frame still exists.
    tall.DestroyWindow();
}

} // namespace
