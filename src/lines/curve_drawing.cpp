// Curves on the view: flattened in pixels and joined by thin lines, with a
// marker on every control point.
#include "lines/curve.h"

#include "foundation/geometry.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

#include <vector>

namespace {

// A 9 x 9 square about the pixel, filled or outlined.
void DrawControlPointMarker(const CShortPoint& p, BOOL filled, int colour)
{
    if (filled)
        FillColourRect(p.x - 4, p.y - 4, p.x + 4, p.y + 4, colour);
    else
        DrawColourRectOutline(CShortPoint((short)(p.x - 4), (short)(p.y - 4)),
                              CShortPoint((short)(p.x + 4), (short)(p.y + 4)), colour);
}

} // namespace

void DrawCurveOnView(CTavelView& view, const CCurve& curve)
{
    std::vector<CCurvePoint> pixels;
    // Grows in step with pixels, so one index finds both a marker and its corner flag below.
    std::vector<CShortPoint> markers;
    for (int i = 0; i < curve.GetPointCount(); i++) {
        CCurvePoint point;
        curve.GetPoint(point, i);
        CShortPoint pixel;
        view.DesignPointToPixel(&pixel, point.point);
        pixels.emplace_back((double)pixel.x, (double)pixel.y, point.corner);
        markers.push_back(pixel);
    }
    std::vector<CDoublePoint> flat;
    // Flattening comes after the conversion to pixels, so the pieces suit the current view rather
    // than the design's scale.
    FlattenCurve(pixels, flat, 10, FALSE);
    // Each piece joins two neighbouring points, so a flattened line of fewer than two points draws
    // none.
    for (size_t i = 1; i < flat.size(); i++)
        DrawColourLineXY((int)flat[i - 1].x, (int)flat[i - 1].y, (int)flat[i].x, (int)flat[i].y, curve.GetColour(), 1);
    // Markers come after the line so that they lie on top of it, and even a curve without line
    // pieces shows its points.
    for (size_t i = 0; i < markers.size(); i++)
        DrawControlPointMarker(markers[i], pixels[i].IsCorner() ? TRUE : FALSE, curve.GetColour());
}

void CCurveList::DrawAll() const
{
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    for (int i = 0; i < m_curves.GetCount(); i++)
        DrawCurveOnView(*view, m_curves.GetAt(i));
}
