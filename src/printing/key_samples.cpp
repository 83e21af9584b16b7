/*
 * Draws the small samples of a key on an output device: a filled box, a round knot and a thick
 * line, each in the palette colour itself. The unnamed parameters have no effect.
 */
#include "printing/key_samples.h"

#include "palette/palette_access.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"

#include <algorithm>

namespace {

COLORREF ColourRgb(int colour)
{
    int r = 0, g = 0, b = 0;
    GetPaletteColourRgb(colour, &r, &g, &b);
    return RGB(r, g, b);
}

} // namespace

void DrawKeyStitchBox(COutputDevice* device, int x, int y, int colour, int size, COLORREF)
{
    RECT rect{x, y, x + size, y + size};
    device->FillSolidRect(&rect, ColourRgb(colour));
}

void DrawKeyKnotSymbol(COutputDevice* device, int cx, int cy, int colour, int size, BOOL, BOOL, BOOL)
{
    // A size of 10 gives radius 3, and tiny sizes still give 1.
    const int r = std::max(1, size / 3);
    const COLORREF rgb = ColourRgb(colour);
    CPen pen(PS_SOLID, 1, rgb);
    CBrush brush(rgb);
    CPen* oldPen = device->SelectPen(&pen);
    CBrush* oldBrush = device->SelectBrush(&brush);
    device->Ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
    // The old objects go back before the local pen and brush are destroyed.
    device->SelectBrush(oldBrush);
    device->SelectPen(oldPen);
}

void DrawKeyBackstitchSample(COutputDevice* device, const RECT& rect, int colour, BOOL, BOOL, BOOL)
{
    // The pen is as thick as the rectangle is high, so one line along its middle fills it.
    const int width = std::max(1, (int)(rect.bottom - rect.top));
    CPen pen(PS_SOLID, width, ColourRgb(colour));
    CPen* oldPen = device->SelectPen(&pen);
    const int y = (rect.top + rect.bottom) / 2;
    device->MoveTo(rect.left, y);
    device->LineTo(rect.right, y);
    device->SelectPen(oldPen);
}
