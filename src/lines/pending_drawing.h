// Temporary stand-ins for the line drawing and the design's stitch store,
// which are being built elsewhere: the names and signatures they will
// have, doing nothing. Removed when those land.
#pragma once

#include "platform/windows_types.h"

class CLineSegment;

// One line through a one-element list: lines, then beads.
void DrawLine(const CLineSegment& line);
// The line drawn in the background colour code -6.
void EraseLine(const CLineSegment& line);
int GetLinePixelWidth(int colour, int width);

// The active design's stitch store registers a placed line.
void RegisterLineWithActiveDesign(const CLineSegment& line);
