// The arithmetic of a scroll bar's requests and the setting of its range,
// shared by the dialogs that keep their own scroll bars.
#pragma once

#include "platform/base/windows_types.h"

// The position a request of a scroll bar (SB_LINEUP .. SB_BOTTOM, the
// thumb's SB_THUMBPOSITION and SB_THUMBTRACK) moves it to from position: a
// line is line, a page page, the thumb goes to thumb and the ends to first
// and last; the result kept within first .. last (a last below first counts
// as first). FALSE for a request that moves nothing (SB_ENDSCROLL and other
// codes), *to then being position kept within the same range.
bool ScrollBarStep(int code, int thumb, int position, int line, int page, int first, int last, int* to);

// A scroll bar control's range set to 0 .. maximum, its page and its
// position, and the bar redrawn.
void SetScrollBarRange(HWND bar, int maximum, int page, int position);
