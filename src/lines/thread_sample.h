// The pill-shaped sample of a thread that printed keys show for threads
// whose stitches are not drawn as symbols.
#pragma once

#include "platform/base/windows_types.h"

class COutputDevice;

// From x1 to x2, as high as |y2 - y1| with half circles at both ends,
// filled in the colour and outlined with a pen a sixth of the height wide.
// A sample no longer than it is high is a circle.
void DrawThreadSample(COutputDevice* device, int x1, int y1, int x2, int y2, COLORREF colour);
