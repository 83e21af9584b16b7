// Writing a per-cell stitch record of the active design.
#pragma once

#include "platform/base/windows_types.h"

class CStitchCell;

// Writes the record (null or an empty record clears the square) inside
// the grid where the area selection allows. With redraw and symmetric
// both set, the Auto Repeat copies inside the grid are written too, each
// turned and mirrored as its position is; otherwise only (x, y), and only
// when it differs. With redraw each written square is repainted.
void SetActiveDesignStitchCell(int x, int y, const CStitchCell* record, BOOL redraw, BOOL symmetric);
