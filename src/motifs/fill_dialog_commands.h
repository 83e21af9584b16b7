// The main frame's fill style commands: Fill Style (4135), Select Fill
// Style (4504) and Edit Fill Styles (4505), and the new pattern made from
// the rectangle dragged with the Add New Pattern tool.
#pragma once

#include "platform/base/windows_types.h"

// FALSE for other commands.
BOOL RunFillDialogCommand(int commandId);
// The Fill Style dialog in its new-pattern form on the rectangle (view
// pixels).
void AddPatternFromRectangle(int x1, int y1, int x2, int y2);
