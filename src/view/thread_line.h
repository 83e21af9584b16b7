// Line stitches drawn as thread: plain pen lines at very small scales, a
// flat hexagonal band over a darker shadow band, or a realistic thread
// computed pixel by pixel from twisted strands and plies. The setting
// "UseOldStitchLines" chooses: 0 realistic where the scale allows, 1 the
// first flat kind, other values the second flat kind.
#pragma once

#include "foundation/points.h"
#include "platform/windows_types.h"
#include "view/colour_codes.h"

class COutputDevice;
class CPaletteColour;

// scale: the cell size in pixels; ends below 0 shadows both ends (first
// flat kind).
void DrawThreadLine(COutputDevice* device, const CShortPoint& from, const CShortPoint& to, CPaletteColour* entry,
                    COLORREF colour, int scale, int ends);
void DrawThreadLineOld(COutputDevice* device, const CShortPoint& from, const CShortPoint& to, CPaletteColour* entry,
                       COLORREF colour, int scale, int ends);
void DrawThreadLineNew(COutputDevice* device, const CShortPoint& from, const CShortPoint& to, CPaletteColour* entry,
                       COLORREF colour, int scale, BOOL noRealistic);
// A line on the drawing layer's context: nothing for a hidden code, a
// plain line below width 4, else a thread.
void DrawThreadLineOnView(const CShortPoint& from, const CShortPoint& to, CPaletteColour* entry, ColourIndex colour,
                          int width);

BOOL IsRealisticThreadScale(int scale);
void ResetStitchLineSetting();
void ResetRealisticThreadSetting();

// One colour per strand: a blend's colours, else the colour for all;
// with variegation other than 0 each goes through VariegateColour.
// Answers the strand count (at most 16).
int GetStrandColours(CPaletteColour* entry, COLORREF colour, int* reds, int* greens, int* blues, int variegation);
// Successive uses of a colour run from the colour to a quarter of its
// distance from white and back over the period.
COLORREF VariegateColour(COLORREF colour, int period);
void ResetVariegationCounter();

// Realistic thread of thickness t between a and b with one colour per
// strand, each pixel set on the context.
void RenderRealisticThread(HDC dc, CShortPoint a, CShortPoint b, double thickness, int strands, int plies,
                           const COLORREF* strandColours);
