// Temporary stand-ins for the line drawing, which is being built
// elsewhere: the names and signatures it will have, doing nothing.
// Removed when it lands.
#pragma once

#include "platform/windows_types.h"

class CLineSegment;

// One line through a one-element list: lines, then beads.
void DrawLine(const CLineSegment& line);
// The line drawn in the background colour code -6.
void EraseLine(const CLineSegment& line);
int GetLinePixelWidth(int colour, int width);
