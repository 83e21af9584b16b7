// Where a scroll bar's code moves it: the one sum the dialogs with their
// own scroll bars share (lists of rows, symbol grids, previews, pages).
#pragma once

#include "platform/base/windows_types.h"

#include <optional>

// How a bar steps: a line code moves it by line, a page code by page; top
// goes to first and bottom to last, and every move is held to first..last
// (first alone when last is below it). A bar that does not follow the
// thumb while it is dragged (track false) moves only when it is let go.
struct ScrollStep {
    int line = 1;
    int page = 1;
    int first = 0;
    int last = 0;
    bool track = true;
};

// The position code moves a bar at current to (thumb is where a thumb code
// puts it), held to the step's range; nothing for a code that does not move
// the bar (the end of a scroll, a drag the bar does not follow).
std::optional<int> ScrollStepTarget(int code, int current, int thumb, const ScrollStep& step);

// Where a bar at current stands after code: as ScrollStepTarget, and
// current held to the step's range for a code that does not move the bar.
int ScrolledPosition(int code, int current, int thumb, const ScrollStep& step);

// A scroll bar control's range set to 0 .. maximum, its page and its
// position, and the bar redrawn.
void SetScrollBarRange(HWND bar, int maximum, int page, int position);
