/*
 * Draws a single symbol, or a plain fill, into a device context. Both symbol functions fetch the
 * symbol set on each call and draw nothing when there is none.
 */
#include "palette/symbol_cell_drawing.h"

#include "foundation/program_settings.h"
#include "palette/symbol_set.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "printing/output_device.h"

void FillSymbolCell(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    ::FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawKnotSymbolCell(HDC dc, int cx, int cy, int radius, int symbolId, COLORREF ink)
{
    CSymbolSet* set = GetSymbolSet();
    // The setting works as a percentage: radius 10 at 80 gives r = 8, a square of 17 pixels.
    const int r = radius * GetFKSymbolSize() / 100;
    if (set && r >= 0)
        set->DrawFrenchKnotPixels(dc, symbolId, cx - r, cy - r, 2 * r + 1, ink);
}

void DrawLineSymbolSample(HDC dc, POINT from, POINT to, int repeat, COLORREF ink, int symbolId)
{
    if (CSymbolSet* set = GetSymbolSet()) {
        COutputDevice device(CDC::FromHandle(dc));
        set->DrawBackstitchSymbolLine(&device, from, to, repeat, ink, 5, symbolId, TRUE);
    }
}
