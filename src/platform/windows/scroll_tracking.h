// The thumb of a window's own scroll bar (SB_HORZ, SB_VERT) dragged by the
// user. Scroll messages carry only 16 bits of position, so the bar keeps
// the whole 32-bit position where GetScrollInfo gives it (SIF_TRACKPOS)
// while the thumb moves; windows larger than 65535 pixels read it there.
#pragma once

#include "platform/base/windows_types.h"

// Moves the thumb to the position (kept within the bar's range) as a drag
// does: WM_HSCROLL or WM_VSCROLL with SB_THUMBTRACK, then SB_THUMBPOSITION
// and SB_ENDSCROLL, each with the low 16 bits of the position.
void TrackWindowScrollThumb(HWND hwnd, int bar, int position);

// The two halves of a drag, as the bar's mouse handling uses them: a move
// of the thumb (SB_THUMBTRACK, only when the track position changes or
// the drag starts), and the release (SB_THUMBPOSITION at the track
// position, then SB_ENDSCROLL).
void MoveWindowScrollThumb(HWND hwnd, int bar, int position);
void ReleaseWindowScrollThumb(HWND hwnd, int bar);
