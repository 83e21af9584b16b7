// Repaint requests for the active design: the whole window, or one cell,
// and the suspension that batch edits use to repaint once at their end.
#pragma once

#include "platform/base/windows_types.h"

// Unless redrawing is suspended: marks a full repaint and invalidates the
// active view, the main frame and the drawing window (erasing).
void RedrawAll();
// Sets the suspension; resuming without noRedraw runs RedrawAll.
void SuspendRedraw(BOOL suspend, BOOL noRedraw);
BOOL IsRedrawSuspended();
// Repaints the cell at (x, y) and its stitch record on the active view:
// the cell's area of the view is invalidated for the next paint.
void RedrawActiveDesignCell(int x, int y);
