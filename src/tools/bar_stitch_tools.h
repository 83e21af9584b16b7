// The specialty stitch tool (id 38): the stitch selected in the stitch bar
// placed at a cell, stretched over a dragged rectangle or chained along a
// drag, and stitches deleted with the right button; stitches that cut the
// fabric remove the grid under themselves.
#pragma once

#include "platform/base/windows_types.h"

void PlaceSelectedStitchAt(int px, int py, int orientation, int scale);
// One stitch scaled to the rectangle of the two pixels' cells, the far
// cells included when inclusive.
void PlaceSelectedStitchInRect(int px1, int py1, int px2, int py2, BOOL inclusive);
void DeleteStitchesAt(int px, int py, int orientation, int scale);

// The tool's events from the dispatch.
void SpecialtyStitchToolEvent(int x, int y, int phase, int key);
