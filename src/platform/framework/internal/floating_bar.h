// The small window a floating control bar lives in: a caption of its own
// (the bar's text) above the bar, dragged to move the bar or dock it.
// Platform-internal.
#pragma once

#include "platform/base/windows_types.h"

class CControlBar;

// Height of the caption above the bar.
int FloatingBarCaptionHeight();
// A hidden floating window owned by the frame, at the screen point, sized
// for a bar of the size.
HWND CreateFloatingBarWindow(HWND frame, CControlBar* bar, POINT at, SIZE barSize);
