// The main frame's 500 ms timer sleeps while it has no work, so that an
// idle program does not wake twice a second. Each tick also starts an idle
// round (the command states, the design's background work), which the
// user's input otherwise does not: input, commands and activation wake the
// timer for the tick that follows them.
#include "shell/main_frame.h"

#include "document/active_document.h"
#include "document/save_reminder.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "shell/main_frame_requests.h"
#include "shell/menu_search.h"
#include "shell/tavel_app.h"
#include "tools/current_tool.h"

namespace {

constexpr UINT kTimerMilliseconds = 500;
constexpr int kLastStartupTick = 3;
// The sentinel item of the raw menu the framework installs with a new
// design window; the tick replaces that menu.
constexpr int kRawMenuSentinel = 4313;

bool IsUserInput(UINT message)
{
    return (message >= WM_KEYDOWN && message <= WM_SYSCHAR) || (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL);
}

} // namespace

void CMainFrame::WakeTimer()
{
    // Setting a running timer again would put its tick off.
    if (m_timerRunning || !m_hWnd)
        return;
    if (SetTimer(kTimerId, kTimerMilliseconds, nullptr))
        m_timerRunning = true;
}

BOOL CMainFrame::TimerHasWork()
{
    if (m_timerTicks < kLastStartupTick)
        return TRUE;
    if (HMENU menu = ::GetMenu(m_hWnd); menu && FindMenuWithCommand(menu, kRawMenuSentinel))
        return TRUE;
    // The line being checked blinks at every tick.
    if (GetCurrentToolState().verifying)
        return TRUE;
    if (SaveReminderHasWork())
        return TRUE;
    // Idle work held back after the user's activity resumes at a tick.
    const CTavelApp* app = GetTavelApp();
    return app && app->IsIdleWorkHeldBack();
}

HMENU CMainFrame::MDISetMenu(HMENU frameMenu, HMENU windowMenu)
{
    HMENU previous = CMDIFrameWnd::MDISetMenu(frameMenu, windowMenu);
    WakeTimer();
    return previous;
}

BOOL CMainFrame::PreTranslateMessage(MSG* msg)
{
    if (msg && IsUserInput(msg->message))
        WakeTimer();
    return CMDIFrameWnd::PreTranslateMessage(msg);
}

void WakeFrameTimer()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->WakeTimer();
}
