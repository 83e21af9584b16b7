// Line objects on a printed page: three thread lines, a filled triangle
// with its long edge, or a filled triangle with the colour's symbol, by
// the printout stitch display.
#include "lines/line_object.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_colour_lookup.h"
#include "palette/palette_colour.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_symbols.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/thread_line.h"

#include <cstdlib>

namespace {

constexpr COLORREF kWhitePaper = RGB(255, 255, 255);

COLORREF PrintColour()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetPrintOptions().GetPrintColour() : 0;
}

} // namespace

void CLineObject::DrawOnOutput(COutputDevice* device, int cellWidth, int cellHeight, int symbolWidth,
                               int symbolHeight, int originX, int originY) const
{
    CDesign* design = GetActiveDesign();
    if (!device || !design)
        return;
    const int style = GetPrintOption(3);
    if (style < 0 || style > 6)
        return;
    const int shade = design->GetColour(design->GetChartName(), m_colour).GetPartStitchPrintShade();
    // A colour hidden for part stitches in print is not printed, as the
    // part stitches of printed cells are not. Passing the hidden shade on
    // to the print colours instead would print the object in full (the
    // print line colour of shade 2 is the colour itself): the fault would
    // be a colour the user hid appearing on the printout.
    if (shade == 2)
        return;
    const int left = (m_x - originX) * cellWidth;
    const int top = (m_y - originY) * cellHeight;
    CShortPoint p0, p1, p2, m, e;
    GetFigurePoints(left, top, left + cellWidth, top + cellHeight, p0, p1, p2, m, e);
    const int code = design->GetColourLineFlags(m_colour);
    const int t = (std::abs(cellWidth) + 3) / 4;

    const COLORREF rgb = line_lookup::DisplayRgb(m_colour);
    COLORREF lineColour = IsPrintStitchStyleColoured() && style != 2 ? rgb : kWhitePaper;
    COLORREF symbolColour = rgb;
    if (style != 2) {
        CPaletteColour* entry = line_lookup::PaletteEntry(m_colour);
        COLORREF own = entry ? entry->GetCrossStitchSymbol().GetColour() : 0;
        symbolColour = own ? own : PrintColour();
    }
    lineColour = GetPrintLineColour(lineColour, shade);
    symbolColour = GetPrintLineColour(symbolColour, shade);

    if (style == 0) {
        // A copy: a reference into the palette does not outlive the next
        // entry lookup.
        CPaletteColour entry = design->GetColour(design->GetChartName(), code >= 0 && code <= 255 ? code : 0);
        if (line_lookup::PrintFabricType() == GetNoFabricType()) {
            const int width = t * entry.GetStrands() / 2;
            DrawThickLine(device, p0.x, p0.y, e.x, e.y, lineColour, width);
            DrawThickLine(device, p1.x, p1.y, m.x, m.y, lineColour, width);
            DrawThickLine(device, p1.x, p1.y, p2.x, p2.y, lineColour, width);
        } else {
            DrawThreadLine(device, p0, e, &entry, lineColour, cellWidth, -25);
            DrawThreadLine(device, p1, m, &entry, lineColour, cellWidth, 0);
            DrawThreadLine(device, p1, p2, &entry, lineColour, cellWidth, 0);
        }
        return;
    }
    device->FillTriangle(p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, lineColour);
    if (style == 1 || style == 3) {
        // A null context would open the drawing window's instead.
        if (HDC dc = device->GetSafeHdc()) {
            HDC previous = BeginDrawing(dc);
            DrawColourLine(p1, p2, code, t);
            EndDrawing(previous, FALSE);
        }
        return;
    }
    const CShortPoint q = p0.x == p1.x ? m : p1;
    const int x0 = ((6 * p0.x + 4 * q.x) / 5 - symbolWidth) / 2;
    const int y0 = ((6 * p0.y + 4 * q.y) / 5 - symbolHeight) / 2;
    DrawPrintSymbolAt(device, x0, m_colour, symbolWidth, symbolHeight, 0, y0, 0, 1, 1,
                      GetContrastSymbolColour(lineColour, symbolColour, style), lineColour);
    CPen pen(PS_SOLID, 0, PrintColour());
    CPen* old = device->SelectPen(&pen);
    device->MoveTo(p1.x, p1.y);
    device->LineTo(p2.x, p2.y);
    device->LineTo(p0.x, p0.y);
    device->LineTo(p1.x, p1.y);
    device->SelectPen(old);
}
