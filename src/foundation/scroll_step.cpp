/*
 * Works out where a scroll code leaves a bar. ScrollStepTarget picks the new position or nothing,
 * ScrolledPosition turns nothing into the current position, and both hold their result with
 * HeldToScrollRange.
 */
#include "foundation/scroll_step.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"

#include <algorithm>

static int HeldToScrollRange(int position, const ScrollStep& step)
{
    // std::clamp needs an upper bound no lower than its lower one; first 0 with last -1 becomes 0
    // .. 0.
    return std::clamp(position, step.first, std::max(step.first, step.last));
}

std::optional<int> ScrollStepTarget(int code, int current, int thumb, const ScrollStep& step)
{
    int next = current;
    switch (code) {
    case SB_LINEUP: next = current - step.line; break;
    case SB_LINEDOWN: next = current + step.line; break;
    case SB_PAGEUP: next = current - step.page; break;
    case SB_PAGEDOWN: next = current + step.page; break;
    case SB_THUMBTRACK:
        // An untracked drag answers nothing, so the bar waits for SB_THUMBPOSITION.
        if (!step.track)
            return std::nullopt;
        next = thumb;
        break;
    case SB_THUMBPOSITION: next = thumb; break;
    case SB_TOP: next = step.first; break;
    case SB_BOTTOM: next = step.last; break;
    default: return std::nullopt;
    }
    return HeldToScrollRange(next, step);
}

int ScrolledPosition(int code, int current, int thumb, const ScrollStep& step)
{
    // With current 12 and a range of 0 .. 9, SB_ENDSCROLL gives 9.
    return ScrollStepTarget(code, current, thumb, step).value_or(HeldToScrollRange(current, step));
}

void SetScrollBarRange(HWND bar, int maximum, int page, int position)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = maximum;
    info.nPage = (UINT)page;
    info.nPos = position;
    ::SetScrollInfo(bar, SB_CTL, &info, TRUE);
}
