/*
 * Window messages wait in one process-wide queue, and each one queued also posts a toolkit event
 * as its wake-up. When that event arrives, the front message is dispatched, unless PeekMessage or
 * GetMessage is pumping, in which case it stays for them to take. Timers feed the same queue, with
 * at most one unhandled tick apiece. Removal through the pumps or the dispatcher goes through
 * NoteRemoved, which records the message time and lets the timer tick again. SendMessage bypasses
 * the queue and calls the window procedure directly.
 */
#include "platform/windows/message_queue.h"

#include "platform/framework/application_runtime.h"
#include "platform/windows/window.h"
#include "platform/windows/internal/message_loop.h"
#include "platform/windows/internal/window_record.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <strings.h>

namespace {

const QEvent::Type kPostedMessageEvent = QEvent::Type(QEvent::User + 0x417);

std::deque<MSG> g_queue;
// Above zero while PeekMessage or GetMessage lets the toolkit run: the
// messages it queues then stay for them to take.
int g_pulling = 0;
// Queueing time of the message last removed, not the current time.
DWORD g_lastMessageTime = 0;

struct TimerEntry {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    TIMERPROC proc = nullptr;
    QTimer* timer = nullptr;
    // True while a WM_TIMER of this timer sits in the queue; further ticks are dropped until it is
    // taken, so a slow handler isn't flooded.
    bool pending = false;
};
// Held by pointer because the timeout lambda keeps the entry's address, which must survive growth
// of the vector.
std::vector<std::unique_ptr<TimerEntry>> g_timers;
UINT_PTR g_nextThreadTimerId = 0x7F00;

void DispatchNextPosted();

class PostedMessageDispatcher : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == kPostedMessageEvent) {
            // While a pump is running the event has done its work by waking the toolkit;
            // dispatching here would take the message away from the pump's caller.
            if (g_pulling == 0)
                DispatchNextPosted();
            return true;
        }
        return QObject::event(event);
    }
};

PostedMessageDispatcher& Dispatcher()
{
    // Never deleted, so the timers it parents and events still on their way keep a valid object up
    // to the end of the process.
    static PostedMessageDispatcher* dispatcher = new PostedMessageDispatcher;
    return *dispatcher;
}

TimerEntry* FindTimer(HWND hwnd, UINT_PTR id)
{
    for (auto& entry : g_timers) {
        if (entry->hwnd == hwnd && entry->id == id)
            return entry.get();
    }
    return nullptr;
}

void NoteRemoved(const MSG& msg)
{
    g_lastMessageTime = msg.time;
    if (msg.message == WM_TIMER) {
        if (TimerEntry* entry = FindTimer(msg.hwnd, msg.wParam))
            entry->pending = false;
    }
}

void Enqueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    EnsurePlatformStarted();
    QPoint cursor = QCursor::pos();
    g_queue.push_back(MSG{hwnd, message, wParam, lParam, GetTickCount(), POINT{cursor.x(), cursor.y()}});
    QCoreApplication::postEvent(&Dispatcher(), new QEvent(kPostedMessageEvent));
}

void DispatchNextPosted()
{
    // Events can outnumber messages: a pump or KillTimer may have removed a message whose event is
    // still to come.
    if (g_queue.empty())
        return;
    MSG msg = g_queue.front();
    // Popped before the dispatch, since the handler may post, pump or kill timers and so change
    // the queue.
    g_queue.pop_front();
    NoteRemoved(msg);
    if (msg.message == WM_QUIT) {
        // With no pump to return FALSE from, quitting means ending the toolkit's own event loop
        // with the exit code.
        QCoreApplication::exit((int)msg.wParam);
        return;
    }
    DispatchMessage(&msg);
}

bool Matches(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    // WM_QUIT passes every window and number filter, so a filtered GetMessage loop still ends.
    if (msg.message == WM_QUIT)
        return true;
    if (hwnd && msg.hwnd != hwnd && !IsChild(hwnd, msg.hwnd))
        return false;
    // Two zeros mean no number filter, not a range holding only WM_NULL.
    if (filterMin == 0 && filterMax == 0)
        return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

bool Take(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove)
{
    auto at = std::find_if(g_queue.begin(), g_queue.end(),
                           [&](const MSG& queued) { return Matches(queued, hwnd, filterMin, filterMax); });
    if (at == g_queue.end())
        return false;
    // Copied first, because erasing invalidates the iterator.
    MSG found = *at;
    if (remove) {
        g_queue.erase(at);
        NoteRemoved(found);
    }
    if (msg)
        *msg = found;
    return true;
}

void LetToolkitRun(bool wait)
{
    EnsurePlatformStarted();
    // A count rather than a flag: a handler run by processEvents may pump again, and the inner
    // return must not end the outer pull.
    ++g_pulling;
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    --g_pulling;
}

} // namespace

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hwnd) || !hwnd->proc)
        return 0;
    WindowUse use(hwnd);
    return hwnd->proc(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd && !IsWindow(hwnd))
        return FALSE;
    Enqueue(hwnd, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    Enqueue(nullptr, WM_QUIT, (WPARAM)exitCode, 0);
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    bool remove = (removeFlags & PM_REMOVE) != 0;
    if (Take(msg, hwnd, filterMin, filterMax, remove))
        return TRUE;
    // The toolkit runs only when nothing suitable is queued yet; the second Take sees what its
    // events have posted.
    LetToolkitRun(false);
    return Take(msg, hwnd, filterMin, filterMax, remove);
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    MSG found{};
    while (!Take(&found, hwnd, filterMin, filterMax, true))
        LetToolkitRun(true);
    if (msg)
        *msg = found;
    return found.message != WM_QUIT;
}

BOOL TranslateMessage(const MSG*)
{
    // Characters are sent with their key messages as the toolkit delivers
    // them, so there is nothing left to translate.
    return FALSE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    // SetTimer's callback travels in lParam; when there is one, it is called in place of the
    // window procedure.
    if (msg->message == WM_TIMER && msg->lParam) {
        ((TIMERPROC)msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime()
{
    return g_lastMessageTime;
}

DWORD GetTickCount()
{
    using namespace std::chrono;
    // A steady clock, so changing the system time never moves ticks backwards; the cast keeps only
    // the low bits, so compare times by subtraction.
    return (DWORD)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

UINT RegisterWindowMessage(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    static std::vector<std::string> names;
    for (size_t i = 0; i < names.size(); ++i) {
        // Names match without regard to case, and the index fixes the number: the third name gets
        // 0xC002. Entries must therefore never be removed or reordered.
        if (strcasecmp(names[i].c_str(), name) == 0)
            return (UINT)(0xC000 + i);
    }
    // 0x4000 names use up the range, the last one getting 0xFFFF.
    if (names.size() >= 0x4000)
        return 0;
    names.push_back(name);
    return (UINT)(0xC000 + names.size() - 1);
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, TIMERPROC proc)
{
    EnsurePlatformStarted();
    if (hwnd && !IsWindow(hwnd))
        return 0;
    // Without a window the caller's id is ignored and a fresh one is given out, so such a call
    // never resets an existing timer.
    if (!hwnd)
        id = g_nextThreadTimerId++;
    TimerEntry* entry = FindTimer(hwnd, id);
    if (!entry) {
        g_timers.push_back(std::make_unique<TimerEntry>());
        entry = g_timers.back().get();
        entry->hwnd = hwnd;
        entry->id = id;
        entry->timer = new QTimer(&Dispatcher());
        QObject::connect(entry->timer, &QTimer::timeout, [entry]() {
            if (entry->pending)
                return;
            entry->pending = true;
            Enqueue(entry->hwnd, WM_TIMER, entry->id, (LPARAM)entry->proc);
        });
    }
    // For an existing timer this replaces the callback and restarts the interval.
    entry->proc = proc;
    entry->timer->start((int)std::max<UINT>(milliseconds, 1));
    // Zero means failure, so a window timer with id 0 reports 1; its entry still has id 0, which
    // is what KillTimer looks for.
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto at = std::find_if(g_timers.begin(), g_timers.end(),
                           [&](const auto& entry) { return entry->hwnd == hwnd && entry->id == id; });
    if (at == g_timers.end())
        return FALSE;
    // Deleting the timer drops its connection, so the lambda can't run on the entry freed next.
    delete (*at)->timer;
    g_timers.erase(at);
    // A tick already queued goes too, or the callback could still be called after the kill.
    g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(),
                                 [&](const MSG& msg) {
                                     return msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == id;
                                 }),
                  g_queue.end());
    return TRUE;
}

void ForgetWindowTimersAndMessages(HWND hwnd)
{
    // Ids are collected first, because KillTimer erases from the list being walked.
    std::vector<UINT_PTR> ids;
    for (auto& entry : g_timers) {
        if (entry->hwnd == hwnd)
            ids.push_back(entry->id);
    }
    for (UINT_PTR id : ids)
        KillTimer(hwnd, id);
    g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(), [&](const MSG& msg) { return msg.hwnd == hwnd; }),
                  g_queue.end());
}

void PumpPendingMessages()
{
    EnsurePlatformStarted();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // Put back for the outer loop, which has to see the quit as well.
            PostQuitMessage((int)msg.wParam);
            break;
        }
        DispatchMessage(&msg);
    }
}

void RunMessageLoopUntil(const std::function<bool()>& finished)
{
    EnsurePlatformStarted();
    int saved = g_pulling;
    // This loop may start inside a pump; at zero, messages posted meanwhile are dispatched rather
    // than held for that pump. The old count is restored at the end.
    g_pulling = 0;
    while (!finished()) {
        if (!g_queue.empty()) {
            MSG msg = g_queue.front();
            // Only looked at, not popped, so the quit stays queued for the enclosing loop.
            if (msg.message == WM_QUIT)
                break;
            g_queue.pop_front();
            NoteRemoved(msg);
            DispatchMessage(&msg);
            continue;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    g_pulling = saved;
}
