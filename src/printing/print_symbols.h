// The chart symbols and colours of printed cells, shared by the printed
// key, printed line objects and printed specialty stitches.
#pragma once

#include "platform/base/windows_types.h"

class COutputDevice;

// A colour index's RGB as charts show it: the current scheme's colour in
// the design's display chart; grey without a design.
COLORREF GetPrintDisplayRgb(int colour);
// Shades 0 and 2 give the colour itself, 1 (faint) halfway to white, any
// other shade black.
COLORREF GetPrintLineColour(COLORREF colour, int shade);
// Print option 3 equal to 6 ("Blocks With B/W Symbols") turns a symbol on
// a dark block (R + G + B below 384) white; else the symbol colour.
COLORREF GetContrastSymbolColour(COLORREF block, COLORREF symbol, int style);
// The paper under a printed point of the current page (GetPageShadeAt).
COLORREF GetPrintPaperColourAt(int x, int y);

// The colour's cross-stitch symbol (given one when it has none) stretched
// into the rectangle on the device's context: drawn pixels in the symbol
// colour, the rest of the box in the block colour.
void DrawPrintSymbol(COutputDevice* device, int colour, int x, int y, int width, int height, COLORREF symbolColour,
                     COLORREF blockColour);
// The same at (x0 + column x stepX, y0 + row x stepY).
void DrawPrintSymbolAt(COutputDevice* device, int column, int colour, int width, int height, int x0, int row, int y0,
                       int stepX, int stepY, COLORREF symbolColour, COLORREF blockColour);
