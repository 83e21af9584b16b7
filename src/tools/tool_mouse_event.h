// The one entry point through which the design view, the main frame's key
// and timer handlers, commands and dialogs drive the current tool.
#pragma once

#include "platform/base/windows_types.h"

// x and y are client pixels of the active view. Phases: 0 pointer moved or
// a key (key not 0), 1 left press or drag, 2 right press or drag, 3 idle
// step, 4 double click, 5 release. With cancel set the current tool ends.
// Always answers TRUE.
BOOL ToolMouseEvent(int x, int y, int phase, int key, BOOL cancel);
