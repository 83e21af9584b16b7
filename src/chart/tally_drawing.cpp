// Drawing tallies: filled quadrilaterals on the view and on output devices.
#include "chart/tally.h"

#include "printing/output_device.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

// Turns a rectangle's four corners into a filled quadrilateral, in pixels for the view or scaled
// and shifted for an output device. Both paths start from GetCorners and draw nothing while the
// tally layer is hidden.
void CRotatedRectItem::Draw(BOOL highlight, BOOL invert) const
{
    CTavelView* view = GetActiveView();
    if (!view || !IsTallyLayerVisible())
        return;
    CDoublePoint corners[4];
    GetCorners(corners);
    POINT quad[4];
    for (int i = 0; i < 4; i++) {
        CShortPoint pixel;
        view->DesignPointToPixel(&pixel, corners[i]);
        quad[i] = POINT{pixel.x, pixel.y};
    }
    // Inverting is decided first, so highlight has no effect when both are set.
    if (invert) {
        DrawColourQuad(quad, COLOUR_INVERT);
        return;
    }
    const COLORREF colour = highlight ? RGB(255, 255, 255) : IsTallyLayerFaint() ? RGB(128, 128, 128) : RGB(0, 0, 0);
    FillColourPolygon(quad, 4, colour, colour);
}

void CRotatedRectItem::DrawOnDevice(COutputDevice& device, int scaleX, int scaleY, int originX, int originY) const
{
    if (!IsTallyLayerVisible())
        return;
    CDoublePoint corners[4];
    GetCorners(corners);
    POINT points[4];
    // The origin comes off before scaling, and the cast cuts toward zero: 12.5 with origin 10 and
    // scale 3 gives 7.
    for (int i = 0; i < 4; i++)
        points[i] = POINT{(int)((corners[i].x - originX) * scaleX), (int)((corners[i].y - originY) * scaleY)};
    device.FillPolygon(points, 4, IsTallyLayerFaint() ? RGB(128, 128, 128) : RGB(0, 0, 0));
}
