// Lace pins on the view and on printed pages.
#include "stitches/lace_grid.h"
#include "stitches/lace_grid_circular.h"
#include "stitches/lace_grid_elliptical.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/points.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_types.h"
#include "printing/output_device.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

namespace {

// Pins are printed in the active document's print colour, black without
// a document.
COLORREF LacePrintColour()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetPrintOptions().GetPrintColour() : RGB(0, 0, 0);
}

// A lace pin: a small filled circle on cells wider than 9 pixels, else one
// pixel.
void DrawPin(CTavelView* view, const CDoublePoint& point)
{
    // Below one pixel per cell, neighbouring pins would fall on the same pixels, so none are
    // drawn.
    if (view->GetCellWidth() < 1)
        return;
    CShortPoint pixel;
    view->DesignPointToPixel(&pixel, point);
    if (view->GetCellWidth() > 9)
        DrawColourCircleFilled(pixel, 1, COLOUR_GRID_3);
    else
        DrawColourPixel(pixel.x, pixel.y, COLOUR_GRID_3);
}

// A cross of nine pixels over the centre of a ring section.
void DrawLaceCentreMark(const CDoublePoint& centre)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    CShortPoint pixel;
    view->DesignPointToPixel(&pixel, centre);
    DrawColourPixel(pixel.x, pixel.y, COLOUR_GRID_3);
    // Two pixels along each arm: 1 + 4 * 2 = 9 with the centre. The offsets are in pixels, so the
    // cross keeps its size at any zoom.
    for (int d : {1, 2}) {
        DrawColourPixel(pixel.x - d, pixel.y, COLOUR_GRID_3);
        DrawColourPixel(pixel.x + d, pixel.y, COLOUR_GRID_3);
        DrawColourPixel(pixel.x, pixel.y - d, COLOUR_GRID_3);
        DrawColourPixel(pixel.x, pixel.y + d, COLOUR_GRID_3);
    }
}

} // namespace

// ForEachPin is virtual, so the section's own override decides which pins reach DrawPin. Without
// an active view nothing is drawn.
void CLaceGrid::Draw() const
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    ForEachPin([view](const CDoublePoint& pin) { DrawPin(view, pin); });
}

void CCircularLaceGrid::Draw() const
{
    // The pins go first so that the centre mark lies over them. Both calls look up the active view
    // themselves, so no check is needed here.
    CLaceGrid::Draw();
    DrawLaceCentreMark(m_centre);
}

void CEllipticalLaceGrid::Draw() const
{
    CLaceGrid::Draw();
    DrawLaceCentreMark(m_centre);
}

void CLaceGrid::Print(COutputDevice* device, int pinDiameter, int cellWidth, int cellHeight, int left, int right,
                      int top, int bottom, int topOrigin) const
{
    CBrush brush(LacePrintColour());
    CPen pen(PS_SOLID, 1, LacePrintColour());
    // The device's previous brush and pen are kept, because the local ones are destroyed when this
    // method returns and must not stay selected.
    CBrush* oldBrush = device->SelectBrush(&brush);
    CPen* oldPen = device->SelectPen(&pen);
    const int d = pinDiameter;
    ForEachPin([&](const CDoublePoint& pin) {
        // The comparison is strict: a pin exactly on one of the four limits is not printed.
        if (!(left < pin.x && pin.x < right && top < pin.y && pin.y < bottom))
            return;
        // The circle's box starts half a diameter before the pin. With left 10, a cell width of 20
        // and d = 5, a pin at x = 12.5 gives 50 - 2 = 48, so the box runs from 48 to 53. Rows are
        // counted from topOrigin, not from the clipping limit top.
        int x = TruncToInt((pin.x - left) * cellWidth - d / 2);
        int y = TruncToInt((pin.y - topOrigin) * cellHeight - d / 2);
        device->Ellipse(x, y, x + d, y + d);
    });
    device->SelectPen(oldPen);
    device->SelectBrush(oldBrush);
}
