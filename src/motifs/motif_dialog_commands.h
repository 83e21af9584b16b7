// The main frame's fill, pattern and library dialog commands: Fill Style
// (4135), Select Fill Style (4504), Edit Fill Styles (4505), Pattern Line
// (4185), the library browser (Draw Motif 4237, the Edit ... Library
// commands 4236, 4478, 4383, 4767), Generate Border (4382), Framing
// (4346), Create or Replace Shapes (4133), the Motif Pad (4432) and
// Pattern Pad (4515) dialogs; and the new pattern and pattern line made
// from the rectangles dragged with their area tools.
#pragma once

#include "platform/base/windows_types.h"

// FALSE for other commands.
BOOL RunMotifDialogCommand(int commandId);
// The Fill Style dialog in its new-pattern form on the rectangle (view
// pixels).
void AddPatternFromRectangle(int x1, int y1, int x2, int y2);
// The Pattern Line dialog in its new-entry form on the rectangle.
void AddPatternLineFromRectangle(int x1, int y1, int x2, int y2);
