/*
 * Plays a thumb drag on one of a window's own scroll bars: stores the clamped track position, then
 * sends the track, drop and end messages in that order.
 */
#include "platform/scroll_tracking.h"

#include "platform/control_messages.h"
#include "platform/message_queue.h"
#include "platform/window.h"

#include "platform/internal/window_record.h"

#include <algorithm>

void TrackWindowScrollThumb(HWND hwnd, int bar, int position)
{
    if (!IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT))
        return;
    WindowScrollState& state = hwnd->scroll[bar];
    // The last page fills the view, so range 0 to 99 with page 10 stops at 90; a page of 0 counts
    // as 1.
    const long long highest =
        std::max<long long>((long long)state.maximum - std::max<long long>((long long)state.page - 1, 0), state.minimum);
    state.trackPosition = (int)std::clamp<long long>(position, state.minimum, highest);
    const UINT message = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    // The message has room for 16 bits only, so 70000 arrives as 4464; GetScrollInfo with
    // SIF_TRACKPOS gives the full value.
    const WORD low = (WORD)(state.trackPosition & 0xFFFF);
    WindowUse use(hwnd);
    SendMessage(hwnd, message, MAKEWPARAM(SB_THUMBTRACK, low), 0);
    // A handler may destroy the window, so it is checked again before each later message.
    if (IsWindow(hwnd))
        SendMessage(hwnd, message, MAKEWPARAM(SB_THUMBPOSITION, low), 0);
    if (IsWindow(hwnd))
        SendMessage(hwnd, message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}
