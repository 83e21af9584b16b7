// What a window's own scroll bars (SB_HORZ, SB_VERT) show and where their
// parts lie, for tests that drive them as a user does (input_simulation.h).
#pragma once

#include "platform/base/windows_types.h"

// The bar is on the screen beside the client area.
BOOL IsWindowScrollBarShown(HWND hwnd, int bar);
// The bar takes clicks (not disabled by EnableScrollBar or by
// SIF_DISABLENOSCROLL).
BOOL IsWindowScrollBarEnabled(HWND hwnd, int bar);
// The position the thumb shows: the track position while it is dragged.
int GetWindowScrollBarShownPosition(HWND hwnd, int bar);
// The rectangle of a part of a shown bar in the window's client
// coordinates (the bars lie beyond the client rectangle): SB_LINEUP and
// SB_LINEDOWN for the arrows, SB_PAGEUP and SB_PAGEDOWN for the track on
// either side of the thumb, SB_THUMBTRACK for the thumb. FALSE when the
// bar is hidden or the part has no room.
BOOL GetWindowScrollBarPartRect(HWND hwnd, int bar, int part, LPRECT rect);
