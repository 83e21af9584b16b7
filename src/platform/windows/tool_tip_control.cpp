// The tooltip control: tools are windows or rectangles of a window; the
// text is fixed or asked for through TTN_NEEDTEXT when the tip shows.
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/tool_tip_messages.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <cstring>
#include <vector>

namespace {

// Tip texts are cut to what the notification's buffer holds.
constexpr size_t kMaximumTipText = 79;

// One registered tool. The pair of owner and id identifies it; adding the same pair again replaces
// the entry.
struct Tool {
    UINT flags = 0;
    HWND owner = nullptr;
    // With TTF_IDISHWND this is the tool window's handle, otherwise a number chosen by the
    // program.
    UINT_PTR id = 0;
    // In client coordinates of the owner, and not consulted for TTF_IDISHWND tools, which cover
    // their whole window.
    RECT rect{0, 0, 0, 0};
    // The text is requested from the owner each time the tip shows, and the stored text stays
    // empty.
    bool callback = false;
    std::string text;
    LPARAM param = 0;
};

// Per-window state of a tooltip. The timer and watcher are children of the tooltip's widget, which
// deletes them; the pointers here do not own them.
struct ToolTipState : ControlState {
    std::vector<Tool> tools;
    bool active = true;
    int initialDelay = 500;
    // Index into tools of the tool under the mouse, or -1. It is set before the tip is visible,
    // while the delay still runs, and must be corrected whenever tools is shortened.
    int current = -1;
    // Where the mouse entered the current tool, in client coordinates of the tool's window.
    POINT at{0, 0};
    QTimer* timer = nullptr;
    QObject* watcher = nullptr;
};

ToolTipState* ToolTipStateOf(HWND hwnd)
{
    return static_cast<ToolTipState*>(hwnd->control.get());
}

// The window the mouse must be over, which for TTF_IDISHWND differs from the owner that receives
// the text request.
HWND ToolWindow(const Tool& tool)
{
    return (tool.flags & TTF_IDISHWND) ? (HWND)tool.id : tool.owner;
}

int FindTool(ToolTipState* state, HWND owner, UINT_PTR id)
{
    for (size_t i = 0; i < state->tools.size(); ++i) {
        if (state->tools[i].owner == owner && state->tools[i].id == id)
            return (int)i;
    }
    return -1;
}

// The tool under a point of a window's client area, or -1.
int ToolAt(ToolTipState* state, HWND hwnd, POINT point)
{
    // Tools are tried in the order they were added and the first match wins, so a whole-window
    // tool hides rectangles of the same window added after it.
    for (size_t i = 0; i < state->tools.size(); ++i) {
        const Tool& tool = state->tools[i];
        if (ToolWindow(tool) != hwnd)
            continue;
        if (tool.flags & TTF_IDISHWND)
            return (int)i;
        // Left and top belong to the rectangle, right and bottom do not: from 10 to 20, x = 10
        // hits and x = 20 misses.
        if (point.x >= tool.rect.left && point.x < tool.rect.right && point.y >= tool.rect.top && point.y < tool.rect.bottom)
            return (int)i;
    }
    return -1;
}

// Gives the text to show, asking the owner synchronously for callback tools. The owner's handler
// can run arbitrary code, so callers must recheck their window afterwards.
std::string ToolTipTextOf(HWND hwnd, const Tool& tool)
{
    std::string text = tool.text;
    if (tool.callback) {
        // Zeroed, so an owner that does not answer leaves an empty text and no tip is shown.
        NMTTDISPINFO info{};
        info.hdr.hwndFrom = hwnd;
        info.hdr.idFrom = tool.id;
        info.hdr.code = TTN_NEEDTEXT;
        info.uFlags = tool.flags;
        info.lParam = tool.param;
        SendMessage(tool.owner, WM_NOTIFY, (WPARAM)tool.id, (LPARAM)&info);
        // Ends the string even when the owner filled all 80 bytes of the buffer.
        info.szText[sizeof info.szText - 1] = 0;
        // The owner may point lpszText at its own string or fill szText; the pointer wins unless
        // it is null or still the callback marker. The text is copied at once, while both are
        // still there.
        const char* given = info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK ? info.lpszText : info.szText;
        text = given;
    }
    if (text.size() > kMaximumTipText)
        text.resize(kMaximumTipText);
    return text;
}

void ShowToolTip(HWND hwnd)
{
    ToolTipState* state = ToolTipStateOf(hwnd);
    if (!state->active || state->current < 0 || state->current >= (int)state->tools.size())
        return;
    // A copy, because the owner may add or delete tools while it is asked for the text, which
    // would invalidate a reference into the vector.
    Tool tool = state->tools[(size_t)state->current];
    std::string text = ToolTipTextOf(hwnd, tool);
    // The owner's handler may have destroyed the tooltip, and its record is written to next.
    if (!IsWindow(hwnd))
        return;
    hwnd->text = text;
    HWND window = ToolWindow(tool);
    POINT at = state->at;
    ClientToScreen(window, &at);
    // The tip goes 20 pixels below the point where the mouse entered, so the pointer does not
    // cover it. An empty text or a hidden window shows nothing.
    if (!text.empty() && IsWindow(window) && window->widget && window->widget->isVisible())
        QToolTip::showText(QPoint(at.x, at.y + 20), ShownTextFromAnsi(text), window->widget);
}

// Ends the current tip or the wait for it. As current becomes -1, the next mouse move over the
// same tool starts the delay again.
void Hide(HWND hwnd)
{
    ToolTipState* state = ToolTipStateOf(hwnd);
    state->current = -1;
    hwnd->text.clear();
    if (state->timer)
        state->timer->stop();
    QToolTip::hideText();
}

// Drives the tip from mouse messages, whether the program relays them or ToolWatcher builds them.
// Entering a tool starts the delay, leaving it or pressing a button hides the tip.
void Relay(HWND hwnd, const MSG* msg)
{
    ToolTipState* state = ToolTipStateOf(hwnd);
    if (!msg || !IsWindow(msg->hwnd))
        return;
    if (msg->message != WM_MOUSEMOVE) {
        if (msg->message >= WM_LBUTTONDOWN && msg->message <= WM_MBUTTONDBLCLK)
            Hide(hwnd);
        return;
    }
    POINT point{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    int tool = ToolAt(state, msg->hwnd, point);
    // Moves within one tool change nothing, so the delay runs from entry and is not restarted by
    // each move.
    if (tool == state->current)
        return;
    // Must come before current is set, since Hide resets it to -1 and stops the timer.
    Hide(hwnd);
    if (tool < 0)
        return;
    state->current = tool;
    state->at = point;
    if (state->initialDelay <= 0)
        ShowToolTip(hwnd);
    else
        state->timer->start(state->initialDelay);
}

// Passes the mouse moves of subclassed tool windows to their tooltip.
class ToolWatcher : public QObject {
public:
    explicit ToolWatcher(HWND tip) : m_tip(tip) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The watcher can outlast the tooltip's handle, so the handle is tested on each event
        // before use.
        if (event->type() != QEvent::MouseMove || !IsWindow(m_tip))
            return false;
        HWND tool = WindowFromWidget(watched);
        if (!tool)
            return false;
        QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The casts through SHORT keep negative coordinates intact: -3 is packed as 0xFFFD, and
        // GET_X_LPARAM in Relay reads -3 again.
        MSG msg{tool, WM_MOUSEMOVE, 0, MAKELPARAM((WORD)(SHORT)at.x(), (WORD)(SHORT)at.y()), 0, POINT{0, 0}};
        Relay(m_tip, &msg);
        // The event is only observed; returning false lets the tool's widget handle it as usual.
        return false;
    }

private:
    HWND m_tip;
};

QWidget* CreateToolTipWidget(HWND hwnd, QWidget* parent)
{
    auto state = std::make_unique<ToolTipState>();
    auto* widget = new QWidget(parent);
    state->timer = new QTimer(widget);
    state->timer->setSingleShot(true);
    state->watcher = new ToolWatcher(hwnd);
    state->watcher->setParent(widget);
    // The window is looked up from the widget when the timer fires, so no handle is kept that
    // could have become stale during the delay.
    QObject::connect(state->timer, &QTimer::timeout, widget, [widget]() {
        if (HWND self = WindowFromWidget(widget))
            ShowToolTip(self);
    });
    hwnd->control = std::move(state);
    return widget;
}

LRESULT ToolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ToolTipState* state = ToolTipStateOf(hwnd);
    // Meaningful just for messages that carry a TOOLINFO; the others must not read through it.
    const auto* info = reinterpret_cast<const TOOLINFO*>(lParam);
    switch (message) {
    case TTM_ADDTOOL: {
        if (!info || !IsWindow(info->hwnd))
            return FALSE;
        Tool tool;
        tool.flags = info->uFlags;
        tool.owner = info->hwnd;
        tool.id = info->uId;
        tool.rect = info->rect;
        tool.callback = info->lpszText == LPSTR_TEXTCALLBACK;
        // A value that fits in 16 bits is a resource number and not an address, such as 101, so it
        // is not read as a string and the text stays empty.
        if (!tool.callback && info->lpszText && ((ULONG_PTR)info->lpszText >> 16) != 0)
            tool.text = info->lpszText;
        tool.param = info->lParam;
        int existing = FindTool(state, tool.owner, tool.id);
        if (existing >= 0)
            state->tools[(size_t)existing] = tool;
        else
            state->tools.push_back(tool);
        HWND window = ToolWindow(tool);
        if ((tool.flags & TTF_SUBCLASS) && IsWindow(window) && window->widget) {
            // Without tracking, Qt sends mouse moves only while a button is held. Installing the
            // same filter again does not make it run twice, so replacing a tool is harmless here.
            window->widget->setMouseTracking(true);
            window->widget->installEventFilter(state->watcher);
        }
        return TRUE;
    }
    case TTM_DELTOOL: {
        int found = info ? FindTool(state, info->hwnd, info->uId) : -1;
        if (found >= 0) {
            // Hide comes first, while the index still names this tool; it sets current to -1, so
            // the adjustment below is skipped.
            if (state->current == found)
                Hide(hwnd);
            state->tools.erase(state->tools.begin() + found);
            // Later tools move down by one: with current 3, deleting tool 1 makes it 2.
            if (state->current > found)
                --state->current;
        }
        return 0;
    }
    // One case for three messages: TTM_NEWTOOLRECT changes the rectangle, TTM_UPDATETIPTEXT the
    // text, TTM_SETTOOLINFO both. A tip already on screen keeps its old text until it is shown
    // again.
    case TTM_NEWTOOLRECT:
    case TTM_UPDATETIPTEXT:
    case TTM_SETTOOLINFO: {
        int found = info ? FindTool(state, info->hwnd, info->uId) : -1;
        if (found < 0)
            return 0;
        Tool& tool = state->tools[(size_t)found];
        if (message != TTM_UPDATETIPTEXT)
            tool.rect = info->rect;
        if (message != TTM_NEWTOOLRECT) {
            tool.callback = info->lpszText == LPSTR_TEXTCALLBACK;
            tool.text = !tool.callback && info->lpszText ? info->lpszText : "";
        }
        return 0;
    }
    case TTM_GETTOOLINFO: {
        // The same structure is input and output: hwnd and uId select the tool, and its flags,
        // rectangle and parameter are written back.
        auto* out = reinterpret_cast<TOOLINFO*>(lParam);
        int found = out ? FindTool(state, out->hwnd, out->uId) : -1;
        if (found < 0)
            return FALSE;
        const Tool& tool = state->tools[(size_t)found];
        out->uFlags = tool.flags;
        out->rect = tool.rect;
        out->lParam = tool.param;
        return TRUE;
    }
    case TTM_GETTEXT: {
        auto* out = reinterpret_cast<TOOLINFO*>(lParam);
        int found = out ? FindTool(state, out->hwnd, out->uId) : -1;
        if (found < 0 || !out->lpszText)
            return 0;
        std::string text = state->tools[(size_t)found].text;
        std::memcpy(out->lpszText, text.c_str(), text.size() + 1);
        return 0;
    }
    case TTM_GETTOOLCOUNT:
        return (LRESULT)state->tools.size();
    case TTM_RELAYEVENT:
        Relay(hwnd, reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_ACTIVATE:
        state->active = wParam != 0;
        if (!state->active)
            Hide(hwnd);
        return 0;
    case TTM_SETDELAYTIME:
        // A low word of 32768 or more is negative as a SHORT and restores the default of 500. Zero
        // is kept and makes tips appear at once.
        if (wParam == TTDT_INITIAL || wParam == TTDT_AUTOMATIC)
            state->initialDelay = (SHORT)LOWORD(lParam) < 0 ? 500 : (int)LOWORD(lParam);
        return 0;
    case TTM_SETMAXTIPWIDTH:
        return -1;
    case TTM_POP:
        Hide(hwnd);
        return 0;
    case TTM_POPUP:
        // Skips the delay, but still shows nothing unless the tooltip is active and the mouse is
        // over a tool.
        ShowToolTip(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

const WindowClass& ToolTipWindowClass()
{
    static const WindowClass toolTipClass{TOOLTIPS_CLASS, ToolTipProc, CreateToolTipWidget, nullptr, nullptr, 0, false};
    return toolTipClass;
}
