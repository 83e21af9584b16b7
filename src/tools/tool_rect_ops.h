// Two small tool operations on cell rectangles: filling or erasing a
// rectangle, and the offset copy (cells painted with the cells a fixed
// offset away).
#pragma once

#include "platform/base/windows_types.h"

// The rectangle between two view pixels (either order): fill writes the
// current stitch into every cell; erase empties the cells and removes the
// chart objects, lines, specialty stitches and line objects inside it.
void FillOrEraseRectangle(int x1, int y1, int x2, int y2, BOOL fill);

// The offset in cells from the first pixel's cell to the second's; TRUE
// when it is not (0, 0). It lasts until the next call.
BOOL SetCopyOffset(int x1, int y1, int x2, int y2);
BOOL HasCopyOffset();
// The cell takes a copy of the cell the offset away (column - dx, row -
// dy) when both lie in the design; nothing without an offset.
void CopyCellFromOffset(int column, int row);
void CopyCellFromOffsetAtPixel(int x, int y);
// Every cell of the rectangle between two pixels from its source; all
// sources are read before any cell is written.
void CopyRectFromOffset(int x1, int y1, int x2, int y2);
// Back to no offset (a test starts afresh).
void ResetCopyOffset();
