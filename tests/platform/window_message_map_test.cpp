/*
 * Sends messages, simulated input and a timer to a real window and checks which handlers its
 * message map picks. Handlers append to one shared log, g_mapCalls, in the order they run, and the
 * tests compare the whole log, so an extra, missing or reordered call fails too. A derived and a
 * base window class show how lookup passes from one map to the next, and a button class shows a
 * control that answers its own notification. The fixture empties the log once the window exists,
 * before the test body runs.
 */
#include "platform/windows/button.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_mapCalls;

// The number is handed out at run time, so the map names this variable through
// ON_REGISTERED_MESSAGE instead of a constant.
const UINT g_registered = RegisterWindowMessage("TavelMapTestMessage");

class CBaseWindow : public CWnd {
public:
    void OnBaseCommand() { g_mapCalls.push_back("base command"); }
    void OnOverridden() { g_mapCalls.push_back("base overridden"); }

protected:
    DECLARE_MESSAGE_MAP()
};

// Command 11 is mapped only here and shows the fall-through from the derived map. Command 12 is in
// both maps, and the derived entry has to win.
BEGIN_MESSAGE_MAP(CBaseWindow, CWnd)
    ON_COMMAND(11, OnBaseCommand)
    ON_COMMAND(12, OnOverridden)
END_MESSAGE_MAP()

class CMapWindow : public CBaseWindow {
public:
    LRESULT lastWindowProcMessage = 0;
    bool eatKeys = false;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        // Returning TRUE ends the key's journey here, so OnKeyDown does not run and the log gets
        // "pretranslate" without a "key" entry.
        if (msg->message == WM_KEYDOWN && eatKeys) {
            g_mapCalls.push_back("pretranslate");
            return TRUE;
        }
        return CBaseWindow::PreTranslateMessage(msg);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Answered ahead of the base class, which does the map lookup, so this message needs no
        // map entry and 99 goes straight back to the sender.
        if (message == WM_USER + 7)
            return 99;
        return CBaseWindow::WindowProc(message, wParam, lParam);
    }
    void OnTimer(UINT_PTR id) { g_mapCalls.push_back("timer " + std::to_string(id)); }
    void OnLButtonDown(UINT flags, CPoint point)
    {
        g_mapCalls.push_back("down " + std::to_string(point.x) + "," + std::to_string(point.y) +
                          ((flags & MK_LBUTTON) ? " left" : ""));
    }
    void OnKeyDown(UINT key, UINT, UINT)
    {
        // GetKeyState is negative while a key is down, because the high bit of its 16-bit result
        // is set.
        g_mapCalls.push_back("key " + std::to_string(key) + (GetKeyState(VK_CONTROL) < 0 ? " control" : ""));
    }
    LRESULT OnUserMessage(WPARAM wParam, LPARAM lParam)
    {
        g_mapCalls.push_back("user " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 5;
    }
    LRESULT OnRegistered(WPARAM, LPARAM) { return 6; }
    void OnCommand10() { g_mapCalls.push_back("command 10"); }
    void OnOverridden() { g_mapCalls.push_back("derived overridden"); }
    void OnRange(UINT id) { g_mapCalls.push_back("range " + std::to_string(id)); }
    void OnButton() { g_mapCalls.push_back("button clicked"); }
    void OnEditChange() { g_mapCalls.push_back("edit change"); }
    // A nonzero result refuses the step: the control offers a delta of 1 from position 3, and the
    // position stays 3.
    void OnDeltaPos(NMHDR* header, LRESULT* result)
    {
        g_mapCalls.push_back("delta " + std::to_string(reinterpret_cast<NMUPDOWN*>(header)->iDelta));
        *result = 1;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMapWindow, CBaseWindow)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_USER + 1, OnUserMessage)
    ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
    ON_COMMAND(10, OnCommand10)
    ON_COMMAND(12, OnOverridden)
    ON_COMMAND_RANGE(20, 29, OnRange)
    ON_BN_CLICKED(30, OnButton)
    ON_EN_CHANGE(50, OnEditChange)
    ON_NOTIFY(UDN_DELTAPOS, 40, OnDeltaPos)
END_MESSAGE_MAP()

// A button that handles its own clicks, so that its parent never sees
// them.
class CSelfClickButton : public CButton {
protected:
    void OnReflectedClick() { g_mapCalls.push_back("reflected click"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClickButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

class WindowMessageMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_mapCalls.clear();
        ASSERT_TRUE(window.CreateEx(0, nullptr, "Map", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        // Drops whatever creating the visible window logged, so that the exact comparisons hold
        // only what the test caused.
        g_mapCalls.clear();
    }
    void TearDown() override { window.DestroyWindow(); }

    // For a child window the menu argument carries the id, which has to match a map entry for its
    // notifications to find a handler. The children are destroyed together with the parent window.
    HWND Child(LPCSTR className, DWORD style, int id)
    {
        return CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, 10, 10, 80, 24, window.m_hWnd,
                              (HMENU)(INT_PTR)id, nullptr, nullptr);
    }

    CMapWindow window;
};

TEST_F(WindowMessageMapTest, MessagesReachTheirHandlers)
{
    EXPECT_EQ(CWnd::FromHandlePermanent(window.m_hWnd), &window);
    EXPECT_EQ(window.SendMessage(WM_USER + 1, 3, 4), 5);
    EXPECT_EQ(window.SendMessage(g_registered), 6);
    EXPECT_EQ(window.SendMessage(WM_USER + 7), 99);
    SimulateClickAt(window.m_hWnd, 12, 34);
    window.SendMessage(WM_COMMAND, MAKEWPARAM(10, 0), 0);
    window.SendMessage(WM_COMMAND, MAKEWPARAM(11, 0), 0);
    window.SendMessage(WM_COMMAND, MAKEWPARAM(12, 0), 0);
    window.SendMessage(WM_COMMAND, MAKEWPARAM(25, 0), 0);
    // BN_CLICKED is 0, so a command with a zero high word counts as a click from control 30,
    // though no such button exists in this test.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(30, 0), 0);
    EXPECT_EQ(g_mapCalls, (std::vector<std::string>{"user 3 4", "down 12,34 left", "command 10", "base command",
                                                "derived overridden", "range 25", "button clicked"}));
}

TEST_F(WindowMessageMapTest, ControlNotificationsAndReflection)
{
    HWND button = Child("BUTTON", BS_PUSHBUTTON, 30);
    SimulateClick(button);
    HWND edit = Child("EDIT", WS_BORDER, 50);
    SimulateTyping(edit, "x");
    HWND spin = Child("msctls_updown32", 0, 40);
    SendMessage(spin, UDM_SETRANGE32, 0, 10);
    SendMessage(spin, UDM_SETPOS32, 0, 3);
    RECT area;
    GetClientRect(spin, &area);
    // Two pixels below the top edge, halfway across, lies the up arrow, which asks for one step
    // more.
    SimulateClickAt(spin, area.right / 2, 2);
    EXPECT_EQ(g_mapCalls, (std::vector<std::string>{"button clicked", "edit change", "delta 1"}));
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 3);

    g_mapCalls.clear();
    CSelfClickButton self;
    // The object takes over the existing button, which keeps id 30. The parent's entry for 30
    // would still log "button clicked" if the click got past the reflected handler.
    ASSERT_TRUE(self.SubclassWindow(button));
    SimulateClick(button);
    EXPECT_EQ(g_mapCalls, (std::vector<std::string>{"reflected click"}));
    DestroyWindow(button);
    // Destroying the window detaches the object, so no stale handle is left when self goes out of
    // scope.
    EXPECT_EQ(self.m_hWnd, nullptr);
}

TEST_F(WindowMessageMapTest, PreTranslateMessageSeesKeysFirst)
{
    SimulateKey(window.m_hWnd, VK_LEFT);
    SimulateKey(window.m_hWnd, 'A', false, true);
    window.eatKeys = true;
    SimulateKey(window.m_hWnd, VK_RIGHT);
    EXPECT_EQ(g_mapCalls, (std::vector<std::string>{"key " + std::to_string(VK_LEFT), "key 65 control", "pretranslate"}));
    EXPECT_FALSE(GetKeyState(VK_CONTROL) < 0);
    // Every modifier a key came with is let go with it, and the last key sent
    // is one that leaves them held until their own releases arrive.
    SimulateKey(window.m_hWnd, VK_RIGHT, true, true, true);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
    EXPECT_FALSE(GetKeyState(VK_CONTROL) < 0);
    EXPECT_FALSE(GetKeyState(VK_MENU) < 0);
}

TEST_F(WindowMessageMapTest, TimerArrivesThroughTheMessageLoop)
{
    window.SetTimer(3, 5);
    MSG msg;
    // The log is tested first, so the loop stops at the first entry instead of waiting for another
    // message. The timer repeats, but nothing is dispatched after that, which keeps the log at one
    // entry.
    while (g_mapCalls.empty() && GetMessage(&msg, nullptr, 0, 0))
        DispatchMessage(&msg);
    window.KillTimer(3);
    EXPECT_EQ(g_mapCalls, (std::vector<std::string>{"timer 3"}));
}

TEST_F(WindowMessageMapTest, TemporaryObjectsStandInForWindowsWithoutOne)
{
    HWND button = Child("BUTTON", BS_AUTOCHECKBOX, 60);
    CWnd* temporary = window.GetDlgItem(60);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, button);
    // Looking the button up made only a temporary object, which the permanent lookup does not
    // report. Asking for the same id again gives the same temporary.
    EXPECT_EQ(CWnd::FromHandlePermanent(button), nullptr);
    EXPECT_EQ(window.GetDlgItem(60), temporary);
    static_cast<CButton*>(temporary)->SetCheck(BST_CHECKED);
    EXPECT_EQ(window.IsDlgButtonChecked(60), 1u);
    // The parent has an object of its own, so the fixture's window comes back and not a temporary.
    EXPECT_EQ(temporary->GetParent(), &window);
    EXPECT_EQ(window.GetDlgItem(61), nullptr);
}

} // namespace
