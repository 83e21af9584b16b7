// The menu commands of the whole-design edits (crop, extend, centre,
// scale, tension square, rows and columns, rotate and reflect, Change
// Stitches, Reduce Backstitch Memory, Auto Shading, the colour and grid
// tools, All Colours) and the view events of the tools they start.
#pragma once

#include "platform/base/windows_types.h"

// Runs the command when it is one of these: names its undo step and
// starts its tool or dialog. FALSE for any other command (nothing done).
BOOL RunDesignEditCommand(int commandId);

// The release of a rectangle tool of these edits (crop 51, smoothing 68,
// work area 69, print areas 99..103, All Colours 153) from anchor (ax, ay)
// to (x, y). FALSE when the tool is not one of them; *cancelled tells
// whether the tool ended.
BOOL ReleaseDesignEditRectangle(int tool, int ax, int ay, int x, int y, BOOL* cancelled);
// A view event of the click tools of these edits (colours 54, 56, 57, 59,
// grid points 119..122, rows and columns 143, the shading area 154).
// FALSE when the tool is not one of them.
BOOL DesignEditToolEvent(int tool, int x, int y, int phase);
