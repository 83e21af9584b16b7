// Edits of existing lines: recolouring one line, splitting a line at a
// grid point and joining collinear lines of one colour, and moving lines
// to the current layer by rectangle, freehand region or fill area.
#pragma once

#include "platform/base/windows_types.h"

// The colour goes to the line nearest the pixel; returns its index, -1
// when there is none.
int RecolourLineAt(int px, int py, int colour);
// TRUE when a line was split at the grid point nearest the pixel.
BOOL SplitLineAt(int px, int py);
// TRUE when lines meeting at the line end nearest the pixel were joined.
BOOL JoinLinesAt(int px, int py);
// Directions within 0.0001 radian of each other, a whole turn apart
// counting as equal.
BOOL AnglesEqual(double a, double b);

void MoveLinesInRectToCurrentLayer(int px1, int py1, int px2, int py2);
// The lines of the current freehand outline.
void MoveRegionLinesToCurrentLayer();
// The lines stitched by the topmost pattern fill under the pixel.
void MoveFillLinesToCurrentLayer(int px, int py);
