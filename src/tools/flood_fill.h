// The flood fills of the drawing tools: each finds a connected region of
// the active design from a clicked point and hands it, as a fill area, to
// the current fill style. The cell fill follows quarters of matching
// colour (with the Flood Fill tool's colour selection, so that Shift-clicks
// fill several colours or a range); the line fill is bounded by the
// design's line stitches at half-cell resolution; the long-stitch fill
// recolours connected long stitches or fills free space between lines.
#pragma once

#include "platform/base/windows_types.h"

// The Flood Fill command starts a fresh colour selection; cancelling the
// tool ends it.
void BeginFillColourSelection();
void EndFillColourSelection();
// Adds the colour of cell (x, y) to the selection and returns it; a new
// selection unless startNew is clear.
int PickFillColourAt(int x, int y, BOOL startNew);

// Cell coordinates. Both return a flag that is nonzero exactly when
// passValue is, except that the line fill returns 0 when the user cancels
// at one of its questions.
int FloodFillCells(int x, int y, int colour, int passValue);
int FloodFillToLines(int x, int y, int colour, int passValue);
// Long-stitch designs: the long stitch under the pixel and every connected
// one of its colour and direction take the colour (0 deletes them); on
// free space the current long stitch fills up to the lines. TRUE when
// stitches were recoloured, deleted or laid.
BOOL FloodFillLongStitches(int px, int py, int colour);

// The tools' entry: the pixel's cell filled by the design's kind of fill;
// flag comes back unless a fill replaces it. Nothing outside the design.
int FloodFillAtPixel(int px, int py, int colour, BOOL toLines, int flag);
// PickFillColourAt at the pixel's cell, inside the design.
void PickFillColourAtPixel(int px, int py, BOOL startNew);
