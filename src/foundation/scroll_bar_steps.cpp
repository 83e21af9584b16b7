/*
 * Works out where a scroll request moves a bar, and hands a bar control its range, page and
 * position together.
 */
#include "foundation/scroll_bar_steps.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"

#include <algorithm>

bool ScrollBarStep(int code, int thumb, int position, int line, int page, int first, int last, int* to)
{
    int next = position;
    bool moves = true;
    switch (code) {
    case SB_LINEUP: next = position - line; break;
    case SB_LINEDOWN: next = position + line; break;
    case SB_PAGEUP: next = position - page; break;
    case SB_PAGEDOWN: next = position + page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = thumb; break;
    case SB_TOP: next = first; break;
    case SB_BOTTOM: next = last; break;
    default: moves = false; break;
    }
    *to = std::clamp(next, first, std::max(first, last));
    // True for a known code even when the clamp left the position unchanged.
    return moves;
}

void SetScrollBarRange(HWND bar, int maximum, int page, int position)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // Windows lowers a position above maximum - page + 1, so 0 .. 20 with page 5 stops at 16.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = maximum;
    info.nPage = (UINT)page;
    info.nPos = position;
    ::SetScrollInfo(bar, SB_CTL, &info, TRUE);
}
