// Writing a per-cell stitch record of the active design.
#pragma once

#include "platform/windows_types.h"

class CStitchCell;

// Writes the record (null or an empty record clears the square); nothing
// outside the grid or without a design.
void SetActiveDesignStitchCell(int x, int y, const CStitchCell* record, BOOL redraw, BOOL symmetric);
