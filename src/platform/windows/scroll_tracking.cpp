/*
 * Plays a thumb drag on a window's own scroll bar by updating the bar's state in the window
 * record, redrawing the bar and sending the window its scroll messages. A whole drag is a move
 * followed by a release, and both halves share the tracking flag and trackPosition in
 * hwnd->scroll[bar]. The window procedure runs inside those sends and may destroy the window, so
 * the handle is tested again before its record is used afterwards.
 */
#include "platform/windows/scroll_tracking.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/scroll_bars.h"
#include "platform/windows/internal/window_record.h"

#include <algorithm>

namespace {

bool IsWindowBar(HWND hwnd, int bar)
{
    return IsWindow(hwnd) && (bar == SB_HORZ || bar == SB_VERT);
}

UINT ScrollMessage(int bar)
{
    return bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
}

} // namespace

void MoveWindowScrollThumb(HWND hwnd, int bar, int position)
{
    if (!IsWindowBar(hwnd, bar))
        return;
    // The last position that still shows a full page: with minimum 0, maximum 99 and page 10 it is
    // 99 - 9 = 90. The sums are 64-bit so extreme ranges cannot overflow, and a page larger than
    // the range falls back to the minimum, which keeps the clamp bounds in order.
    WindowScrollState& state = hwnd->scroll[bar];
    const long long highest =
        std::max<long long>((long long)state.maximum - std::max<long long>((long long)state.page - 1, 0), state.minimum);
    const int track = (int)std::clamp<long long>(position, state.minimum, highest);
    if (state.tracking && track == state.trackPosition)
        return;
    state.tracking = true;
    state.trackPosition = track;
    ShowWindowScrollBarState(hwnd, bar);
    SendMessage(hwnd, ScrollMessage(bar), MAKEWPARAM(SB_THUMBTRACK, (WORD)(track & 0xFFFF)), 0);
}

void ReleaseWindowScrollThumb(HWND hwnd, int bar)
{
    if (!IsWindowBar(hwnd, bar))
        return;
    WindowUse use(hwnd);
    WindowScrollState& state = hwnd->scroll[bar];
    // A release with no move before it reports the position the bar already has.
    if (!state.tracking)
        state.trackPosition = state.position;
    const WORD low = (WORD)(state.trackPosition & 0xFFFF);
    SendMessage(hwnd, ScrollMessage(bar), MAKEWPARAM(SB_THUMBPOSITION, low), 0);
    if (!IsWindow(hwnd))
        return;
    // The thumb goes back to whatever position the window chose.
    hwnd->scroll[bar].tracking = false;
    ShowWindowScrollBarState(hwnd, bar);
    SendMessage(hwnd, ScrollMessage(bar), MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

void TrackWindowScrollThumb(HWND hwnd, int bar, int position)
{
    if (!IsWindowBar(hwnd, bar))
        return;
    WindowUse use(hwnd);
    // Clearing the flag first makes the move send SB_THUMBTRACK even when the position equals the
    // last trackPosition.
    hwnd->scroll[bar].tracking = false;
    MoveWindowScrollThumb(hwnd, bar, position);
    if (IsWindow(hwnd))
        ReleaseWindowScrollThumb(hwnd, bar);
}
