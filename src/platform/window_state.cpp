/*
 * Keeps the focus, capture and active window in three globals, and the scroll range, page and
 * position in each window's record. A stored handle can outlive its window, so the getters check
 * it with IsWindow and answer null for a dead one. Changes are announced with SendMessage, whose
 * handlers may call back into these functions or destroy windows. For that reason the globals are
 * written before the messages go out, and handles are often checked again after them. Scroll
 * changes pass through SetScrollInfo, which brings the values back into range.
 */
#include "platform/window.h"

#include "platform/control_messages.h"
#include "platform/message_queue.h"
#include "platform/internal/window_record.h"

#include <QWidget>

#include <algorithm>

namespace {

HWND g_focus = nullptr;
HWND g_capture = nullptr;
HWND g_active = nullptr;

// Shared by SetFocus and SetFocusFromToolkit. Returns the window that had the focus, or null when
// there was none or when hwnd is a dead handle; a null hwnd just takes the focus away.
HWND ChangeFocus(HWND hwnd, bool moveToolkitFocus)
{
    HWND old = IsWindow(g_focus) ? g_focus : nullptr;
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    // If the setFocus call below comes back through SetFocusFromToolkit for the same window, it
    // ends here without a second round of messages.
    if (hwnd == old)
        return old;
    // Stored before the messages, so a WM_KILLFOCUS handler that calls GetFocus already sees the
    // new window.
    g_focus = hwnd;
    if (old)
        SendMessage(old, WM_KILLFOCUS, (WPARAM)hwnd, 0);
    // The WM_KILLFOCUS handler may have moved the focus elsewhere or destroyed hwnd; WM_SETFOCUS
    // would then be wrong.
    if (hwnd && g_focus == hwnd && IsWindow(hwnd)) {
        HWND top = TopLevelOf(hwnd);
        // The active window follows the focus here without WM_ACTIVATE; only SetActiveWindow sends
        // that.
        if (top != g_active && IsWindow(top))
            g_active = top;
        SendMessage(hwnd, WM_SETFOCUS, (WPARAM)old, 0);
        if (moveToolkitFocus && IsWindow(hwnd) && hwnd->widget)
            hwnd->widget->setFocus(Qt::OtherFocusReason);
    }
    return old;
}

} // namespace

// Climbs only while WS_CHILD is set, so a popup that has a parent still counts as its own top
// level. A dead handle gives null.
HWND TopLevelOf(HWND hwnd)
{
    while (IsWindow(hwnd) && (hwnd->style & WS_CHILD) && hwnd->parent)
        hwnd = hwnd->parent;
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// Passing false keeps ChangeFocus from calling setFocus on the widget again.
void SetFocusFromToolkit(HWND hwnd)
{
    ChangeFocus(hwnd, false);
}

// Call this while hwnd still passes IsWindow: ReleaseCapture neither frees the mouse nor sends its
// message for a handle that is already dead.
void ForgetWindowFocusAndCapture(HWND hwnd)
{
    if (g_capture == hwnd)
        ReleaseCapture();
    if (g_focus == hwnd) {
        // Cleared first, so that the handler finds no focus instead of the window that is losing
        // it.
        g_focus = nullptr;
        SendMessage(hwnd, WM_KILLFOCUS, 0, 0);
    }
    if (g_active == hwnd)
        g_active = nullptr;
}

HWND SetFocus(HWND hwnd)
{
    return ChangeFocus(hwnd, true);
}

HWND GetFocus()
{
    return IsWindow(g_focus) ? g_focus : nullptr;
}

HWND GetActiveWindow()
{
    return IsWindow(g_active) ? g_active : nullptr;
}

// Activates the top-level window that holds hwnd and returns the one active before. The toolkit is
// asked to activate it even when it already is, but messages go out only on a change.
HWND SetActiveWindow(HWND hwnd)
{
    HWND previous = GetActiveWindow();
    HWND top = TopLevelOf(hwnd);
    if (!top)
        return previous;
    g_active = top;
    if (top->widget)
        top->widget->activateWindow();
    if (previous != top) {
        if (previous)
            SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, (LPARAM)top);
        if (IsWindow(top))
            SendMessage(top, WM_ACTIVATE, WA_ACTIVE, (LPARAM)previous);
        // The palette messages are delivered; every colour is exact, so
        // nothing needs realising.
        if (IsWindow(top) && SendMessage(top, WM_QUERYNEWPALETTE, 0, 0)) {
            // The loop runs over its own vector because handlers may create or destroy windows;
            // IsWindow skips those that have gone since.
            for (HWND window : std::vector<HWND>(AllWindows())) {
                if (IsWindow(window) && !(window->style & WS_CHILD))
                    SendMessage(window, WM_PALETTECHANGED, (WPARAM)top, 0);
            }
        }
    }
    return previous;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    SetActiveWindow(hwnd);
    return IsWindow(hwnd);
}

HWND GetForegroundWindow()
{
    return GetActiveWindow();
}

HWND SetCapture(HWND hwnd)
{
    HWND previous = GetCapture();
    if (!IsWindow(hwnd))
        return previous;
    // Stored before the old owner is told, so its WM_CAPTURECHANGED handler sees the new owner
    // through GetCapture.
    g_capture = hwnd;
    if (previous && previous != hwnd) {
        if (previous->widget)
            previous->widget->releaseMouse();
        SendMessage(previous, WM_CAPTURECHANGED, 0, (LPARAM)hwnd);
    }
    // The toolkit lets only a visible widget grab the mouse; for a hidden one the capture is
    // recorded in g_capture alone.
    if (hwnd->widget && hwnd->widget->isVisible())
        hwnd->widget->grabMouse();
    return previous;
}

BOOL ReleaseCapture()
{
    HWND previous = GetCapture();
    // Cleared before WM_CAPTURECHANGED, so a handler that calls ReleaseCapture again finds nothing
    // to release.
    g_capture = nullptr;
    if (previous) {
        if (previous->widget)
            previous->widget->releaseMouse();
        SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture()
{
    return IsWindow(g_capture) ? g_capture : nullptr;
}

// The answer is whether the window was disabled before, not whether the call worked: enabling an
// enabled window gives FALSE and sends no WM_ENABLE.
BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    if (!IsWindow(hwnd))
        return FALSE;
    BOOL wasDisabled = (hwnd->style & WS_DISABLED) != 0;
    if ((bool)enable == !wasDisabled)
        return wasDisabled;
    WindowUse use(hwnd);
    if (enable)
        hwnd->style &= ~WS_DISABLED;
    else
        hwnd->style |= WS_DISABLED;
    // A disabled top-level window only stops taking input; the toolkit
    // would also disable the windows it owns.
    if ((hwnd->style & WS_CHILD) && hwnd->widget)
        hwnd->widget->setEnabled(enable);
    // A disabled child gives up the focus, whether it holds it itself or one of its descendants
    // does.
    if (!enable && (GetFocus() == hwnd || IsChild(hwnd, GetFocus())) && (hwnd->style & WS_CHILD))
        SetFocus(nullptr);
    SendMessage(hwnd, WM_ENABLE, enable, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    return IsWindow(hwnd) && !(hwnd->style & WS_DISABLED);
}

// The order matters: range first, then page, then position, as each limit depends on the one
// before. With range 0 to 99, page 10 and position 95, the position becomes 90; a page of 200 is
// cut to 100, which leaves 0 as the only position.
void NormaliseScrollState(WindowScrollState& state)
{
    if (state.maximum < state.minimum)
        state.maximum = state.minimum;
    // Computed in long long because the full int range spans 4294967296 values, more than an int
    // can hold.
    long long span = (long long)state.maximum - state.minimum + 1;
    if ((long long)state.page > span)
        state.page = (UINT)span;
    long long highest = (long long)state.maximum - std::max<long long>((long long)state.page - 1, 0);
    if (state.position > highest)
        state.position = (int)std::max<long long>(highest, state.minimum);
    if (state.position < state.minimum)
        state.position = state.minimum;
}

// Only the fields named in fMask change. For SB_HORZ and SB_VERT the result is the position after
// clamping, which may differ from nPos; SB_CTL passes the request on to the control as a message.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw)
{
    if (!IsWindow(hwnd) || !info)
        return 0;
    if (bar == SB_CTL)
        return (int)SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, (LPARAM)info);
    if (bar != SB_HORZ && bar != SB_VERT)
        return 0;
    WindowScrollState& state = hwnd->scroll[bar];
    if (info->fMask & SIF_RANGE) {
        state.minimum = info->nMin;
        state.maximum = info->nMax;
    }
    if (info->fMask & SIF_PAGE)
        state.page = info->nPage;
    if (info->fMask & SIF_POS)
        state.position = info->nPos;
    NormaliseScrollState(state);
    return state.position;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info)
{
    if (!IsWindow(hwnd) || !info)
        return FALSE;
    if (bar == SB_CTL)
        return (BOOL)SendMessage(hwnd, SBM_GETSCROLLINFO, 0, (LPARAM)info);
    if (bar != SB_HORZ && bar != SB_VERT)
        return FALSE;
    const WindowScrollState& state = hwnd->scroll[bar];
    // Fields not named in fMask keep what the caller put there.
    if (info->fMask & SIF_RANGE) {
        info->nMin = state.minimum;
        info->nMax = state.maximum;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = state.page;
    if (info->fMask & SIF_POS)
        info->nPos = state.position;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = state.trackPosition;
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw)
{
    // Read before the change, since SetScrollInfo returns the new position and callers want the
    // old one.
    int previous = GetScrollPos(hwnd, bar);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw)
{
    // The mask leaves page and position out, yet a narrower range can still pull both in when the
    // state is normalised.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return IsWindow(hwnd);
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &info))
        return FALSE;
    if (minimum)
        *minimum = info.nMin;
    if (maximum)
        *maximum = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (!IsWindow(hwnd))
        return FALSE;
    if (bar == SB_CTL)
        return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    // A value other than SB_HORZ or SB_VERT selects both bars.
    DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : (WS_HSCROLL | WS_VSCROLL);
    if (show)
        hwnd->style |= bits;
    else
        hwnd->style &= ~bits;
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows)
{
    if (!IsWindow(hwnd))
        return FALSE;
    if (bar == SB_CTL)
        return (BOOL)SendMessage(hwnd, SBM_ENABLE_ARROWS, arrows, 0);
    return TRUE;
}
