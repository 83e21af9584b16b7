// Where a tool window stood, kept under "Top", "Left", "Right" and
// "Bottom" in a section the caller names ("StitchWidths" for the Stitch
// Widths window, "RandomiseBrushSize" for the Randomise window).
#pragma once

#include "platform/base/windows_types.h"

// Stores the window's rectangle, in its parent's client coordinates when it
// has a parent, else in screen coordinates.
void SaveWindowRect(const char* section, HWND window);
// Moves the window back there; only when all four values are 0 or more, so
// that a window saved partly off its parent's left or top edge stays where
// it is.
void RestoreWindowRect(const char* section, HWND window);
