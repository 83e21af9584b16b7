/*
 * Supplies the colours and symbols of printed chart cells. The colour functions only compute and
 * draw nothing; the drawing functions take finished colours as arguments. DrawPrintSymbolAt turns
 * a column and row into a pixel position and passes on to DrawPrintSymbol, which chooses the way
 * of drawing by the kind of device.
 */
#include "printing/print_symbols.h"

#include "chart/design.h"
#include "palette/palette_colour.h"
#include "palette/symbol_assignment.h"
#include "palette/symbol_set.h"
#include "printing/output_device.h"
#include "printing/print_page_state.h"

COLORREF GetPrintDisplayRgb(int colour)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return RGB(128, 128, 128);
    return design->GetColour(design->GetChartName(), colour).GetChartRgb(design->GetSecondChartName());
}

COLORREF GetPrintLineColour(COLORREF colour, int shade)
{
    if (shade == 0 || shade == 2)
        return colour;
    // Averages each channel with 255, so a channel of 100 becomes 177 and white stays white.
    if (shade == 1)
        return RGB((GetRValue(colour) + 255) / 2, (GetGValue(colour) + 255) / 2, (GetBValue(colour) + 255) / 2);
    return 0;
}

COLORREF GetContrastSymbolColour(COLORREF block, COLORREF symbol, int style)
{
    // The limit is strict: a grey of 128 in each channel sums to 384 and keeps the symbol colour,
    // while 127 sums to 381 and gets white.
    if (style == 6 && GetRValue(block) + GetGValue(block) + GetBValue(block) < 384)
        return RGB(255, 255, 255);
    return symbol;
}

COLORREF GetPrintPaperColourAt(int x, int y)
{
    return GetPageShadeAt(x, y);
}

void DrawPrintSymbol(COutputDevice* device, int colour, int x, int y, int width, int height, COLORREF symbolColour,
                     COLORREF blockColour)
{
    CSymbolSet* set = GetSymbolSet();
    HDC dc = device ? device->GetSafeHdc() : nullptr;
    if (!set || !dc || width <= 0 || height <= 0)
        return;
    // On this path a white block is not filled, so whatever lies under the symbol stays visible.
    if (device->IsWithoutPicture()) {
        // No picture beneath: the block and the symbol's ink as shapes.
        if (blockColour != RGB(255, 255, 255)) {
            const RECT block{x, y, x + width, y + height};
            device->FillSolidRect(&block, blockColour);
        }
        set->DrawCrossStitchSymbolShapes(device, GetCrossStitchSymbolId(colour), x, y, width, height, symbolColour);
        return;
    }
    set->DrawCrossStitchSymbol(dc, GetCrossStitchSymbolId(colour), x, y, width, height, blockColour, symbolColour);
}

void DrawPrintSymbolAt(COutputDevice* device, int column, int colour, int width, int height, int x0, int row, int y0,
                       int stepX, int stepY, COLORREF symbolColour, COLORREF blockColour)
{
    DrawPrintSymbol(device, colour, x0 + column * stepX, y0 + row * stepY, width, height, symbolColour, blockColour);
}
