#include "foundation/scroll_step.h"

#include "platform/windows/messages.h"

#include <algorithm>

static int HeldToScrollRange(int position, const ScrollStep& step)
{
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
    return ScrollStepTarget(code, current, thumb, step).value_or(HeldToScrollRange(current, step));
}
