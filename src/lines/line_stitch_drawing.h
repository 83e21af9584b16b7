// One line stitch, French knot or bead on the active design view, and all
// lines of the design on a printed page.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

class COutputDevice;
class CLineSegment;

// The pen width in pixels of a line on the active view; colour -1 for
// none.
int GetLinePixelWidth(int colour, int width);
// colour: the line's colour for a normal draw, -6 to erase, another
// negative code to draw in it. pixelWidth -1: GetLinePixelWidth.
void DrawLineSegment(const CLineSegment& line, int colour, int pixelWidth);
// The lines, then the beads, of a one-line list.
void DrawLine(const CLineSegment& line);
void EraseLine(const CLineSegment& line);
// The symbol form of a long stitch on the view.
void DrawLongStitchSymbolBox(const CLineSegment& line, int colour);
// A line patterned with the colour's backstitch symbol; restart begins the
// dashes afresh.
void DrawSymbolLine(COutputDevice* device, const CShortPoint& start, const CShortPoint& end, int repeatLength,
                    COLORREF colour, int penWidth, int symbolId, BOOL restart);
void DrawSymbolLine(COutputDevice* device, int x1, int y1, int x2, int y2, int repeatLength, COLORREF colour,
                    int penWidth, int symbolId, BOOL restart);

// What the page layout hands the line printer: the device cell size, the
// line unit (device units of a normal line's width word), a reference size
// and the print options that choose the line style.
struct CPageLayoutValues {
    int cellWidth = 10;
    int cellHeight = 10;
    int lineUnit = 1;
    int referenceSize = 160;
    // Print option 3: 0 prints lines in their own style, 8 through the
    // line-direction grid of long stitch designs.
    int printOption3 = 0;
    // "Solid Colour", "Pattern Colour", "Solid White", "Pattern White",
    // else symbol colours.
    BOOL coloured = TRUE;
    BOOL patterned = FALSE;
    BOOL white = FALSE;
    BOOL printFabric = FALSE;
};

// Every line of the active design onto a page showing the columns
// firstColumn..lastColumn and rows firstRow..firstRow + rowRange.
void PrintLines(COutputDevice* device, const CPageLayoutValues& layout, int firstColumn, int lastColumn,
                int firstRow, int rowRange);
// The same with the page's top row at originRow and the lines clipped to the
// design rows firstRow..lastRow: the rows above carry outside texts.
void PrintLines(COutputDevice* device, const CPageLayoutValues& layout, int firstColumn, int lastColumn,
                int originRow, int firstRow, int lastRow);
void PrintLongStitchSymbolBox(COutputDevice* device, const CPageLayoutValues& layout, const CShortPoint& start,
                              const CShortPoint& end, int colourIndex, int direction, int cellSize, COLORREF colour);
