// The samples of a colour that a printed key shows, drawn on an output
// device: the stitch box, the French knot and the backstitch sample. The
// least of the printed key so far: plain shapes in the colour's RGB.
#pragma once

#include "platform/base/windows_types.h"

class COutputDevice;

// A square of size pixels at (x, y) in the colour, on the background.
void DrawKeyStitchBox(COutputDevice* device, int x, int y, int colour, int size, COLORREF background);
// A knot of the given size centred at (cx, cy).
void DrawKeyKnotSymbol(COutputDevice* device, int cx, int cy, int colour, int size, BOOL coloured, BOOL patterned,
                       BOOL white);
// A backstitch across the middle of the rectangle.
void DrawKeyBackstitchSample(COutputDevice* device, const RECT& rect, int colour, BOOL coloured, BOOL patterned,
                             BOOL white);
