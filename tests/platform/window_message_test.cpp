/*
 * Exercises the window layer through the messages a window procedure receives, and through what
 * the window calls return. Tests create windows of the class "RecordingWindow", whose procedure
 * appends each message to the global log g_seen; they then compare the log, filtered by MessagesOf
 * or read directly, with the expected sequence. The procedure is a plain function with no test
 * object at hand, so the log and the switch g_postFrom are globals, which SetUp resets before each
 * test. Tests often clear the log again just before the step they measure, which keeps creation
 * messages out of the result.
 */
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parameters are kept raw. An lParam that pointed to a structure, as in WM_CREATE, must not be
// followed after its message has returned; handles serve only for comparison, as their window may
// be gone.
struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Seen> g_seen;
// The window whose WM_USER + 1 handler posts a further message; null switches the posting off.
HWND g_postFrom = nullptr;

// Records before acting, so the log holds the order of arrival: messages sent from within
// DefWindowProc follow the one that caused them.
LRESULT RecordingWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_seen.push_back(Seen{hwnd, message, wParam, lParam});
    if (message == WM_USER + 1 && g_postFrom == hwnd) {
        // Posted while this message is handled: must come after it.
        PostMessage(hwnd, WM_USER + 2, 0, 0);
        // A marker written straight to the log, never sent. Had PostMessage delivered at once,
        // WM_USER + 2 would stand before it.
        g_seen.push_back(Seen{hwnd, WM_USER + 100, 0, 0});
    }
    // The minimum that ShowingActivatesAndSizesRespectTheMinimum relies on, handed back through
    // the sender's structure.
    if (message == WM_GETMINMAXINFO)
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{150, 100};
    // A creation parameter of -1 asks for refusal: returning -1 from WM_CREATE makes
    // CreateWindowEx destroy the window and return null.
    if (message == WM_CREATE && reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams == (LPVOID)-1)
        return -1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class WindowMessageTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, since a class name can be registered only once while it stays
    // registered.
    static void SetUpTestSuite()
    {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = RecordingWindowProc;
        windowClass.lpszClassName = "RecordingWindow";
        RegisterClass(&windowClass);
    }
    void SetUp() override
    {
        g_seen.clear();
        g_postFrom = nullptr;
    }

    // Keeps log order and duplicates; the order of the wanted list has no effect. Filtering lets a
    // test ignore unrelated messages and other windows.
    std::vector<UINT> MessagesOf(HWND hwnd, std::initializer_list<UINT> wanted)
    {
        std::vector<UINT> result;
        for (const Seen& seen : g_seen) {
            if (seen.hwnd == hwnd && std::find(wanted.begin(), wanted.end(), seen.message) != wanted.end())
                result.push_back(seen.message);
        }
        return result;
    }
};

TEST_F(WindowMessageTest, CreationAndDestructionSendTheirMessagesInOrder)
{
    HWND top = CreateWindowEx(0, "RecordingWindow", "Top", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_TRUE(IsWindow(top));
    // For a child window the menu argument carries its control ID, here 7.
    HWND child = CreateWindowEx(0, "RecordingWindow", "", WS_CHILD | WS_VISIBLE, 5, 6, 50, 40, top, (HMENU)7,
                                nullptr, nullptr);
    ASSERT_TRUE(IsWindow(child));
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    EXPECT_EQ(GetDlgItem(top, 7), child);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(MessagesOf(child, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_MOVE, WM_SIZE}));

    g_seen.clear();
    EXPECT_TRUE(DestroyWindow(top));
    // Pairs are gathered from the log directly because the order across two windows matters, and
    // MessagesOf looks at one.
    std::vector<std::pair<HWND, UINT>> order;
    for (const Seen& seen : g_seen) {
        if (seen.message == WM_DESTROY || seen.message == WM_NCDESTROY)
            order.emplace_back(seen.hwnd, seen.message);
    }
    // The parent hears of its destruction first and of its final
    // destruction last.
    std::vector<std::pair<HWND, UINT>> expected{
        {top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(DestroyWindow(top));
}

TEST_F(WindowMessageTest, CreationFailsForUnknownClassOrparentOrRefusedCreate)
{
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    // A child style without a parent must fail.
    EXPECT_EQ(CreateWindowEx(0, "RecordingWindow", "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    HWND refused = CreateWindowEx(0, "RecordingWindow", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                  (LPVOID)-1);
    EXPECT_EQ(refused, nullptr);
    // The caller never gets the refused window's handle, so it is taken from the last log entry.
    // An empty log gives a count of 0 and fails the check.
    EXPECT_EQ(MessagesOf(g_seen.empty() ? nullptr : g_seen.back().hwnd, {WM_NCDESTROY}).size(), 1u);
}

TEST_F(WindowMessageTest, PostedMessageArrivesAfterTheCurrentOneInPostingOrder)
{
    HWND hwnd = CreateWindowEx(0, "RecordingWindow", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                               nullptr);
    g_postFrom = hwnd;
    g_seen.clear();
    // Posted first, yet still waiting in the queue while the sent WM_USER + 1 goes straight to the
    // procedure. Pumping then delivers WM_USER + 3 before WM_USER + 2, which was posted later.
    PostMessage(hwnd, WM_USER + 3, 0, 0);
    SendMessage(hwnd, WM_USER + 1, 0, 0);
    EXPECT_EQ(MessagesOf(hwnd, {WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 100}),
              (std::vector<UINT>{WM_USER + 1, WM_USER + 100}));
    PumpPendingMessages();
    EXPECT_EQ(MessagesOf(hwnd, {WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 100}),
              (std::vector<UINT>{WM_USER + 1, WM_USER + 100, WM_USER + 3, WM_USER + 2}));
    DestroyWindow(hwnd);
}

TEST_F(WindowMessageTest, PeekAndGetMessageTakeQueuedMessagesAndQuit)
{
    HWND hwnd = CreateWindowEx(0, "RecordingWindow", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                               nullptr);
    PostMessage(hwnd, WM_USER + 5, 11, 12);
    MSG msg{};
    // PM_NOREMOVE leaves the message queued for the GetMessage below to take.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 11u);
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, (UINT)(WM_USER + 5));
    EXPECT_EQ(msg.lParam, 12);
    g_seen.clear();
    DispatchMessage(&msg);
    EXPECT_EQ(MessagesOf(hwnd, {WM_USER + 5}).size(), 1u);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));

    PostQuitMessage(3);
    // GetMessage returns zero for the quit message, whose wParam holds the exit code.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
    // Messages to a destroyed window are dropped with it.
    PostMessage(hwnd, WM_USER + 6, 0, 0);
    DestroyWindow(hwnd);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER + 6, WM_USER + 6, PM_REMOVE));
    EXPECT_FALSE(PostMessage(hwnd, WM_USER, 0, 0));
}

TEST_F(WindowMessageTest, TimerMessageArrivesUntilKilled)
{
    HWND hwnd = CreateWindowEx(0, "RecordingWindow", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                               nullptr);
    ASSERT_NE(SetTimer(hwnd, 42, 5, nullptr), 0u);
    MSG msg{};
    // Other queued messages may come first, so they are dispatched until the first timer message,
    // which leaves exactly one in the log.
    do {
        ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
        DispatchMessage(&msg);
    } while (msg.message != WM_TIMER);
    EXPECT_EQ(msg.hwnd, hwnd);
    EXPECT_EQ(msg.wParam, 42u);
    EXPECT_EQ(MessagesOf(hwnd, {WM_TIMER}).size(), 1u);
    EXPECT_TRUE(KillTimer(hwnd, 42));
    EXPECT_FALSE(KillTimer(hwnd, 42));
    EXPECT_FALSE(PeekMessage(&msg, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE));
    DestroyWindow(hwnd);
}

TEST_F(WindowMessageTest, WindowTextIsCutToTheBuffer)
{
    HWND hwnd = CreateWindowEx(0, "RecordingWindow", "Caption", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
    // Five bytes hold four characters and the terminator; the returned length leaves out the
    // terminator. The x filling keeps a missing terminator from passing as a zero already there.
    char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(GetWindowText(hwnd, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "Capt");
    // The last character is a single byte above 127, so the text counts as 4 and must come back
    // unchanged.
    EXPECT_TRUE(SetWindowText(hwnd, "Caf\xe9"));
    EXPECT_EQ(GetWindowTextLength(hwnd), 4);
    char full[16];
    GetWindowText(hwnd, full, sizeof full);
    EXPECT_STREQ(full, "Caf\xe9");
    DestroyWindow(hwnd);
}

TEST_F(WindowMessageTest, RegisteredMessagesAreUniquePerName)
{
    UINT first = RegisterWindowMessage("TavelTestMessage");
    EXPECT_GE(first, 0xC000u);
    // Names differing only in case share one number.
    EXPECT_EQ(RegisterWindowMessage("taveltestmessage"), first);
    EXPECT_NE(RegisterWindowMessage("AnotherMessage"), first);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(WindowMessageTest, GeometryOfChildAndTopLevelWindows)
{
    HWND top = CreateWindowEx(0, "RecordingWindow", "", WS_POPUP | WS_CAPTION | WS_DLGFRAME, 100, 50, 300, 200, nullptr,
                              nullptr, nullptr, nullptr);
    RECT window, client;
    GetWindowRect(top, &window);
    GetClientRect(top, &client);
    EXPECT_EQ(window.left, 100);
    EXPECT_EQ(window.top, 50);
    EXPECT_EQ(window.right - window.left, 300);
    EXPECT_EQ(window.bottom - window.top, 200);
    // Growing the client area by the frame for the same styles must give back the outer 300 x 200.
    RECT adjusted = client;
    AdjustWindowRectEx(&adjusted, WS_POPUP | WS_CAPTION | WS_DLGFRAME, FALSE, 0);
    EXPECT_EQ(adjusted.right - adjusted.left, 300);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 200);

    HWND child = CreateWindowEx(0, "RecordingWindow", "", WS_CHILD | WS_VISIBLE, 10, 20, 30, 40, top, (HMENU)1,
                                nullptr, nullptr);
    g_seen.clear();
    MoveWindow(child, 15, 25, 60, 70, TRUE);
    EXPECT_EQ(MessagesOf(child, {WM_MOVE, WM_SIZE}), (std::vector<UINT>{WM_MOVE, WM_SIZE}));
    // WM_SIZE must be the last entry of the whole log; its lParam packs the client size, equal to
    // the window size as this child has no border.
    EXPECT_EQ(g_seen.back().lParam, MAKELPARAM(60, 70));
    POINT point{0, 0};
    ClientToScreen(child, &point);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    EXPECT_EQ(point.x - origin.x, 15);
    EXPECT_EQ(point.y - origin.y, 25);
    POINT mapped{1, 2};
    // The child sits at (15, 25) in its parent, so (1, 2) becomes (16, 27).
    MapWindowPoints(child, top, &mapped, 1);
    EXPECT_EQ(mapped.x, 16);
    EXPECT_EQ(mapped.y, 27);
    g_seen.clear();
    // SWP_NOMOVE makes the zero position ignored, so only the size changes.
    SetWindowPos(child, nullptr, 0, 0, 61, 71, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(MessagesOf(child, {WM_MOVE, WM_SIZE}), (std::vector<UINT>{WM_SIZE}));
    DestroyWindow(top);
}

TEST_F(WindowMessageTest, ShowingActivatesAndSizesRespectTheMinimum)
{
    HWND top = CreateWindowEx(0, "RecordingWindow", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    g_seen.clear();
    ShowWindow(top, SW_SHOW);
    EXPECT_EQ(MessagesOf(top, {WM_SHOWWINDOW, WM_ACTIVATE, WM_QUERYNEWPALETTE}),
              (std::vector<UINT>{WM_SHOWWINDOW, WM_ACTIVATE, WM_QUERYNEWPALETTE}));
    EXPECT_EQ(GetActiveWindow(), top);
    // 50 x 40 lies below the minimum the window procedure sets and is raised to 150 x 100.
    MoveWindow(top, 0, 0, 50, 40, TRUE);
    RECT rect;
    GetWindowRect(top, &rect);
    EXPECT_EQ(rect.right - rect.left, 150);
    EXPECT_EQ(rect.bottom - rect.top, 100);
    DestroyWindow(top);
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(WindowMessageTest, FocusMovesWithKillAndSetFocus)
{
    HWND top = CreateWindowEx(0, "RecordingWindow", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr,
                              nullptr, nullptr);
    HWND a = CreateWindowEx(0, "RecordingWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top, (HMENU)1, nullptr, nullptr);
    HWND b = CreateWindowEx(0, "RecordingWindow", "", WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, top, (HMENU)2, nullptr, nullptr);
    // Gives the focus a holder, so that the next change has a window to take it from.
    SetFocus(a);
    g_seen.clear();
    EXPECT_EQ(SetFocus(b), a);
    // The log is checked unfiltered: the change must send these two messages and no others.
    // WM_KILLFOCUS names the window gaining the focus in its wParam.
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(g_seen[0].hwnd, a);
    EXPECT_EQ(g_seen[0].message, (UINT)WM_KILLFOCUS);
    EXPECT_EQ(g_seen[0].wParam, (WPARAM)b);
    EXPECT_EQ(g_seen[1].hwnd, b);
    EXPECT_EQ(g_seen[1].message, (UINT)WM_SETFOCUS);
    EXPECT_EQ(GetFocus(), b);
    // Destroying the focused window leaves no focus at all; it passes neither to the sibling nor
    // to the parent.
    DestroyWindow(b);
    EXPECT_EQ(GetFocus(), nullptr);
    DestroyWindow(top);
}

} // namespace
