// The main frame's 500 ms timer sleeps while it has no work, so that an
// idle program does not wake twice a second; while a changed design's
// save reminder is all it waits for, it ticks once when the reminder
// comes due (at least once a minute). Each tick also starts an idle
// round (the command states, the design's background work), which the
// user's input otherwise does not: input, commands and activation wake the
// timer for the tick that follows them.
#include "platform/windows/menu.h"
#include "shell/main_frame.h"

#include "document/active_document.h"
#include "document/save_reminder.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "shell/main_frame_requests.h"
#include "shell/menu_search.h"
#include "shell/tavel_app.h"
#include "tools/current_tool.h"

#include <algorithm>

namespace {

constexpr UINT kTimerMilliseconds = 500;
// The longest the timer waits for a save reminder, so that it looks
// again at least once a minute.
constexpr long kLongestReminderWait = 60000;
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
    // Setting a running timer again would put its tick off; a timer
    // waiting long for a save reminder is brought back to its tick.
    if ((m_timerRunning && m_timerPeriod == kTimerMilliseconds) || !m_hWnd)
        return;
    if (SetTimer(kTimerId, kTimerMilliseconds, nullptr)) {
        m_timerRunning = true;
        m_timerPeriod = kTimerMilliseconds;
    }
}

BOOL CMainFrame::TimerHasWork()
{
    return TimerPeriod() != 0;
}

UINT CMainFrame::TimerPeriod()
{
    if (m_timerTicks < kLastStartupTick)
        return kTimerMilliseconds;
    if (HMENU menu = ::GetMenu(m_hWnd); menu && FindMenuWithCommand(menu, kRawMenuSentinel))
        return kTimerMilliseconds;
    // The line being checked blinks at every tick.
    if (GetCurrentToolState().verifying)
        return kTimerMilliseconds;
    // Idle work held back after the user's activity resumes at a tick.
    if (const CTavelApp* app = GetTavelApp(); app && app->IsIdleWorkHeldBack())
        return kTimerMilliseconds;
    // A changed design's reminder comes due after minutes: the timer
    // waits for it rather than waking the program twice a second.
    const long wait = SaveReminderMillisecondsToWork();
    if (wait < 0)
        return 0;
    return (UINT)std::clamp<long>(wait, kTimerMilliseconds, kLongestReminderWait);
}

void CMainFrame::RescheduleTimer()
{
    if (!m_timerRunning)
        return;
    const UINT period = TimerPeriod();
    if (!period) {
        KillTimer(kTimerId);
        m_timerRunning = false;
    } else if (period != m_timerPeriod && SetTimer(kTimerId, period, nullptr)) {
        m_timerPeriod = period;
    }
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
