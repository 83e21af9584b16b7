// The toolkit's menu bar of a top-level window. Platform-internal;
// includes Qt.
#pragma once

#include "platform/base/windows_types.h"

class QMenuBar;

// The menu bar shown for the window's menu, or null.
QMenuBar* MenuBarWidgetOf(HWND hwnd);
