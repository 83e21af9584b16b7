// The right-button menu of a tool in the design view.
#pragma once

#include "platform/base/windows_types.h"

// Shows the popup menu at the point (x, y) of the window's client area;
// the chosen command goes to the main window, as a menu command does. The
// menu is destroyed afterwards.
void TrackViewContextMenu(HMENU menu, HWND view, int x, int y);
