/*
 * Works out the position a scroll bar request leads to; moving the bar is left to the caller.
 */
#include "image/scroll_requests.h"

#include "foundation/scroll_step.h"
#include "platform/windows/messages.h"

#include <algorithm>

int PictureScrollPosition(int code, int position, int thumb, int page, int size)
{
    return ScrollStepTarget(code, position, thumb, ScrollStep{1, page, 0, size - page}).value_or(-1);
}

int DesignSizeBarPosition(int code, int position, int thumb, int longSide)
{
    int to = position;
    switch (code) {
    case SB_LINELEFT: to = position - 1; break;
    case SB_LINERIGHT: to = position + 1; break;
    // Halving rounds up: 5 goes to 5 - 2 = 3.
    case SB_PAGELEFT: to = position - position / 2; break;
    case SB_PAGERIGHT: to = position * 2; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: to = thumb; break;
    case SB_LEFT: to = 2; break;
    case SB_RIGHT: to = longSide; break;
    default: break;
    }
    // The inner max keeps std::clamp's bounds in order when longSide is below 2.
    return std::clamp(to, 2, std::max(longSide, 2));
}
