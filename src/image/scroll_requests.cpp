#include "image/scroll_requests.h"

#include "foundation/scroll_bar_steps.h"
#include "platform/windows/messages.h"

#include <algorithm>

int PictureScrollPosition(int code, int position, int thumb, int page, int size)
{
    int to = position;
    return ScrollBarStep(code, thumb, position, 1, page, 0, size - page, &to) ? to : -1;
}

int DesignSizeBarPosition(int code, int position, int thumb, int longSide)
{
    int to = position;
    switch (code) {
    case SB_LINELEFT: to = position - 1; break;
    case SB_LINERIGHT: to = position + 1; break;
    case SB_PAGELEFT: to = position - position / 2; break;
    case SB_PAGERIGHT: to = position * 2; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: to = thumb; break;
    case SB_LEFT: to = 2; break;
    case SB_RIGHT: to = longSide; break;
    default: break;
    }
    return std::clamp(to, 2, std::max(longSide, 2));
}
