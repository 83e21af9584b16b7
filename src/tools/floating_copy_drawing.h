// Showing the floating copy on the active view where it would be placed.
#pragma once

// Draws the floating copy at once on the active view as a placing at
// (column, row) with the orientation and scale would put it: its cells as
// filled squares and its lines. Nothing without a floating copy, an active
// view or an active design.
void DrawFloatingCopyAt(int column, int row, int orientation, int scale);
