// The cell painter: one chart cell (four quarter colours) drawn into a
// pixel rectangle in one of the stitch display styles, through the
// drawing layer, so that faint and hidden shades apply to every style.
//
// Styles: 0 crosses (threads over a fabric or on canvas designs), 1
// blocks, 2 colour symbols, 3 strokes, 4 black/white symbols, 5 blocks with
// symbols, 6 blocks with black/white symbols, 7 vertical bar, 8 long
// stitch (nothing here).
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

class CCell;

struct CChartCellArgs {
    // Lower-left corner (y1 the bottom, the larger y) and upper-right.
    short x1 = 0;
    short y1 = 0;
    short x2 = 0;
    short y2 = 0;
    int style = 1;
    const CCell* cell = nullptr;
    // TRUE: quarter values are drawn as codes as they stand (buttons);
    // FALSE: each is looked up in the active design for its shade.
    BOOL directColours = FALSE;
};

int DrawChartCell(CChartCellArgs args);
// One cell of a colour filling the rectangle, its code drawn as it stands
// in the style, through the drawing layer: the palette's buttons and the
// information bar's swatch.
void DrawColourSampleCell(HDC dc, const RECT& rect, int colour, int style);
// Blocks of a cell that is not one solid colour, with lines of width w.
int DrawPartCellBlocks(const CShortPoint& lowerLeft, const CShortPoint& upperRight, const CCell* cell,
                       int lineWidth);
void GetCellSymbolColours(int style, int colourIndex, COLORREF* ink, COLORREF* paper);

// The palette buttons' display style, the setting "PaletteType".
int GetPaletteDisplayType();
void SetPaletteDisplayType(int style);
