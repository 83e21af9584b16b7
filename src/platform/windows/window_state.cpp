/*
 * Keeps track of which window has the focus, the mouse capture and the activation, and holds the
 * enabled and scroll bar state of windows. The three handles are shared by the functions here,
 * which store a new value before they send the messages about it, so that a handler asking back
 * sees the new state. Handlers may destroy windows or change the state again, hence the repeated
 * IsWindow tests. Scroll changes go through SetScrollInfo, which normalises the values and may
 * show or hide a bar through ShowScrollBar, and that in turn can report a new client size.
 */
#include "platform/windows/window.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/internal/scroll_bars.h"
#include "platform/windows/internal/window_record.h"

#include <QWidget>

#include <algorithm>

namespace {

// These may still hold the handle of a window that is gone, so they are read through GetFocus,
// GetCapture and GetActiveWindow, which turn such a handle into null.
HWND g_focus = nullptr;
HWND g_capture = nullptr;
HWND g_active = nullptr;

// Returns the window that had the focus before. A null hwnd takes the focus away; a handle that is
// no window changes nothing and gives null.
HWND ChangeFocus(HWND hwnd, bool moveToolkitFocus)
{
    HWND old = IsWindow(g_focus) ? g_focus : nullptr;
    if (hwnd && !IsWindow(hwnd))
        return nullptr;
    // Setting the same focus again sends nothing, which also ends the circle if the toolkit
    // reports back a focus change made from here.
    if (hwnd == old)
        return old;
    g_focus = hwnd;
    if (old)
        SendMessage(old, WM_KILLFOCUS, (WPARAM)hwnd, 0);
    // The WM_KILLFOCUS handler may have moved the focus on or destroyed the new window;
    // WM_SETFOCUS would then be out of date.
    if (hwnd && g_focus == hwnd && IsWindow(hwnd)) {
        HWND top = TopLevelOf(hwnd);
        if (top != g_active && IsWindow(top))
            g_active = top;
        SendMessage(hwnd, WM_SETFOCUS, (WPARAM)old, 0);
        if (moveToolkitFocus && IsWindow(hwnd) && hwnd->widget)
            hwnd->widget->setFocus(Qt::OtherFocusReason);
    }
    return old;
}

} // namespace

// Climbs through parents while the window is a child; owners are not followed. Gives null for a
// handle that is no window.
HWND TopLevelOf(HWND hwnd)
{
    while (IsWindow(hwnd) && (hwnd->style & WS_CHILD) && hwnd->parent)
        hwnd = hwnd->parent;
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// The toolkit has already moved its own focus here, so only the record and the messages follow.
void SetFocusFromToolkit(HWND hwnd)
{
    ChangeFocus(hwnd, false);
}

// Has to run while hwnd still counts as a window: otherwise ReleaseCapture would neither free the
// mouse nor send WM_CAPTURECHANGED. The focus is cleared before WM_KILLFOCUS, so a handler calling
// GetFocus gets null.
void ForgetWindowFocusAndCapture(HWND hwnd)
{
    if (g_capture == hwnd)
        ReleaseCapture();
    if (g_focus == hwnd) {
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

// Activates the top-level window that hwnd belongs to and returns the one active before. The
// widget is activated even if nothing changes, but messages go out only on a change: first to the
// window losing activation, then to the one gaining it.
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
            // A copy is walked because handlers may create or destroy windows during the round.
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

// Returns the previous holder of the capture. A handle that is no window leaves the capture where
// it is.
HWND SetCapture(HWND hwnd)
{
    HWND previous = GetCapture();
    if (!IsWindow(hwnd))
        return previous;
    g_capture = hwnd;
    // The old widget lets go of the mouse before the new one grabs it, and WM_CAPTURECHANGED names
    // the new holder in its last argument.
    if (previous && previous != hwnd) {
        if (previous->widget)
            previous->widget->releaseMouse();
        SendMessage(previous, WM_CAPTURECHANGED, 0, (LPARAM)hwnd);
    }
    // Qt lets only visible widgets grab the mouse; for a hidden one just the record is kept.
    if (hwnd->widget && hwnd->widget->isVisible())
        hwnd->widget->grabMouse();
    return previous;
}

BOOL ReleaseCapture()
{
    HWND previous = GetCapture();
    // Cleared before the message, so a handler that calls ReleaseCapture again finds nothing to
    // release and the message is not repeated.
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

// Returns whether the window was disabled before, not whether the call succeeded. If the state is
// already as asked, no WM_ENABLE is sent.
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
    // A disabled child must not keep the keyboard, whether it holds the focus itself or a window
    // inside it does.
    if (!enable && (GetFocus() == hwnd || IsChild(hwnd, GetFocus())) && (hwnd->style & WS_CHILD))
        SetFocus(nullptr);
    SendMessage(hwnd, WM_ENABLE, enable, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    return IsWindow(hwnd) && !(hwnd->style & WS_DISABLED);
}

// Brings range, page and position into agreement. The last position leaves a full page in view:
// range 0 to 99 with page 10 gives 99 - 9 = 90, so position 95 becomes 90. A page of 0 or 1 lets
// the position reach the maximum.
void NormaliseScrollState(WindowScrollState& state)
{
    if (state.maximum < state.minimum)
        state.maximum = state.minimum;
    // Counted in long long, since a range across the whole of int would overflow int.
    long long span = (long long)state.maximum - state.minimum + 1;
    if ((long long)state.page > span)
        state.page = (UINT)span;
    long long highest = (long long)state.maximum - std::max<long long>((long long)state.page - 1, 0);
    if (state.position > highest)
        state.position = (int)std::max<long long>(highest, state.minimum);
    if (state.position < state.minimum)
        state.position = state.minimum;
}

// Changes only the fields named in fMask and returns the position after it has been limited. For
// SB_CTL, hwnd is the scroll bar control itself and gets the request as a message.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw)
{
    if (!IsWindow(hwnd) || !info)
        return 0;
    if (bar == SB_CTL)
        return (int)SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, (LPARAM)info);
    if (bar != SB_HORZ && bar != SB_VERT)
        return 0;
    WindowUse use(hwnd);
    WindowScrollState& state = hwnd->scroll[bar];
    const WindowScrollState before = state;
    if (info->fMask & SIF_RANGE) {
        state.minimum = info->nMin;
        state.maximum = info->nMax;
    }
    if (info->fMask & SIF_PAGE)
        state.page = info->nPage;
    if (info->fMask & SIF_POS)
        state.position = info->nPos;
    // Done once everything is stored, so a new position is measured against the range and page
    // given in the same call.
    NormaliseScrollState(state);
    // A new range or page shows the bar when there is something to scroll
    // and hides it when there is not, unless SIF_DISABLENOSCROLL keeps it
    // disabled; a change of page alone never shows it.
    const bool changed =
        state.minimum != before.minimum || state.maximum != before.maximum || state.page != before.page;
    // -1 leaves the bar's visibility alone; TRUE and FALSE ask for a change.
    int show = -1;
    if (info->fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL)) {
        const long long highest = (long long)state.maximum - std::max<long long>((long long)state.page - 1, 0);
        // Nothing can be scrolled when the last position is no higher than the first: range 0 to
        // 99 with page 100 gives 99 - 99 = 0.
        if ((long long)state.minimum >= highest) {
            if (info->fMask & SIF_DISABLENOSCROLL)
                state.disabledArrows = ESB_DISABLE_BOTH;
            else if (changed)
                show = FALSE;
        } else if ((info->fMask & ~SIF_DISABLENOSCROLL) != SIF_PAGE) {
            state.disabledArrows = ESB_ENABLE_BOTH;
            if (changed)
                show = TRUE;
        }
    }
    // Read before ShowScrollBar, which may send WM_SIZE to a handler that changes the scroll state
    // or destroys the window.
    const int position = state.position;
    ShowWindowScrollBarState(hwnd, bar);
    if (show != -1)
        ShowScrollBar(hwnd, bar, show);
    return position;
}

// Fills only the fields named in fMask; the others keep what the caller put there.
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info)
{
    if (!IsWindow(hwnd) || !info)
        return FALSE;
    if (bar == SB_CTL)
        return (BOOL)SendMessage(hwnd, SBM_GETSCROLLINFO, 0, (LPARAM)info);
    if (bar != SB_HORZ && bar != SB_VERT)
        return FALSE;
    const WindowScrollState& state = hwnd->scroll[bar];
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

// Returns the position before the change, unlike SetScrollInfo. The new one is limited to the
// present range and page.
int SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw)
{
    int previous = GetScrollPos(hwnd, bar);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return previous;
}

// 0 may be the real position or mean that the request failed.
int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    // SetScrollInfo returns a position, which says nothing about success, so the answer is whether
    // the window still exists.
    return IsWindow(hwnd);
}

// Either pointer may be null, and on failure neither target is written.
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
    if (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH)
        return FALSE;
    WindowUse use(hwnd);
    DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : (WS_HSCROLL | WS_VSCROLL);
    const DWORD before = hwnd->style;
    if (show)
        hwnd->style |= bits;
    else
        hwnd->style &= ~bits;
    // Asking for the state already in place does no layout and sends nothing, so repeated calls
    // from SetScrollInfo cost little.
    if (hwnd->style != before) {
        // The client area grows or shrinks by the bar: the window hears of
        // its new size at once, as from any other resize.
        LayoutWindowScrollBars(hwnd);
        // While lastWidth is -1 no size is reported from here, as in PlaceWindow.
        if (hwnd->lastWidth != -1)
            SendMoveAndSizeIfChanged(hwnd);
        if (IsWindow(hwnd) && hwnd->widget)
            hwnd->widget->update();
    }
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows)
{
    if (!IsWindow(hwnd))
        return FALSE;
    if (bar == SB_CTL)
        return (BOOL)SendMessage(hwnd, SBM_ENABLE_ARROWS, arrows, 0);
    if (bar != SB_HORZ && bar != SB_VERT && bar != SB_BOTH)
        return FALSE;
    // SB_BOTH matches both turns of the loop. The given arrow bits replace the old ones, so
    // passing ESB_ENABLE_BOTH frees both arrows.
    for (int which : {SB_HORZ, SB_VERT}) {
        if (bar == SB_BOTH || (int)bar == which) {
            hwnd->scroll[which].disabledArrows = arrows & ESB_DISABLE_BOTH;
            ShowWindowScrollBarState(hwnd, which);
        }
    }
    return TRUE;
}
