// The toolkit's menu bar of a top-level window. Platform-internal;
// includes Qt.
#pragma once

#include "platform/base/windows_types.h"

class QMenuBar;

// The menu bar shown for the window's menu, or null.
QMenuBar* MenuBarWidgetOf(HWND hwnd);

// Whether the window may be closed from its title bar, the window manager
// or SC_CLOSE: not while Close of its system menu is greyed.
bool IsSystemCloseEnabled(HWND hwnd);
