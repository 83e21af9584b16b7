#include "image/scroll_requests.h"

#include "platform/windows/messages.h"

#include <algorithm>

int PictureScrollPosition(int code, int position, int thumb, int page, int size)
{
    int to = position;
    switch (code) {
    case SB_LINEUP: to = position - 1; break;
    case SB_LINEDOWN: to = position + 1; break;
    case SB_PAGEUP: to = position - page; break;
    case SB_PAGEDOWN: to = position + page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: to = thumb; break;
    case SB_TOP: to = 0; break;
    case SB_BOTTOM: to = size; break;
    default: return -1;
    }
    return std::clamp(to, 0, std::max(size - page, 0));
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
