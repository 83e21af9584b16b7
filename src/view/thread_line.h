// Line stitches drawn as thread: plain pen lines at very small scales, a
// flat hexagonal band over a darker shadow band, or a realistic thread
// computed pixel by pixel from twisted strands and plies. The setting
// "UseOldStitchLines" chooses: 0 realistic where the scale allows, 1 the
// first flat kind, other values the second flat kind.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"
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

// One cross-stitch leg or quarter stitch on the drawing layer's context;
// realistic stitches are kept in a cache of about 4 MB and copied when an
// identical single-colour stitch is drawn again.
void DrawScreenThreadStitch(const CShortPoint& from, const CShortPoint& to, CPaletteColour* entry,
                            ColourIndex colour, int scale);
// Two such stitches of one colour, the second over the first (a cell's
// cross): the same pixels, put at once when both are kept pictures.
void DrawScreenThreadCross(const CShortPoint& from1, const CShortPoint& to1, const CShortPoint& from2,
                           const CShortPoint& to2, CPaletteColour* entry, ColourIndex colour, int scale);

// The cross of one cell on a device: kinds 0 and 3 both legs, 1 the
// second leg only, 2 the first only.
struct CThreadCross {
    CShortPoint corner1;
    CShortPoint corner2;
    CPaletteColour* entry = nullptr;
    COLORREF colour = 0;
    int kind = 0;
};
void DrawDeviceThreadCross(COutputDevice* device, CThreadCross cross);
// The full stitch of a cell drawn as thread over the rectangle, in the
// design's full-stitch style: 1 the "/" leg only, 2 the "\" leg only, any
// other style both.
void DrawRealisticFullStitch(COutputDevice* device, const RECT& rect, CPaletteColour* entry, COLORREF colour,
                             int fullStitchStyle);
void FreeThreadImageCache();
int GetThreadImageCacheCount();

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
