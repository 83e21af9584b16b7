// The shared drawing steps of every figure, in device units: realising the
// selected pen and brush for a context, and stroking and filling on either
// kind of target (pixels on images, a QPainter on printers).
// Platform-internal; includes Qt.
#pragma once

#include <QPainterPath>
#include <QPolygonF>

#include <vector>

#include "platform/gdi/internal/dc_data.h"
#include "platform/gdi/internal/gdi_raster.h"

namespace gdi {

struct PenShape {
    bool null = true;
    QRgb color = 0xff000000u;
    int width = 1;  // device pixels
    bool thin() const { return width <= 1; }
    int style = PS_SOLID;
    UINT endCap = PS_ENDCAP_ROUND, join = PS_JOIN_ROUND;
    bool insideFrame = false;
    std::vector<int> dashes;
};
PenShape PenOf(const Dc& dc);

// The brush as a pixel source; false for a hollow brush. `storage` keeps
// pattern pixels alive while the paint is used.
bool BrushPaint(const Dc& dc, HBRUSH brush, Paint* paint, QImage* storage);

// Thin strokes and wide strokes of a figure given by pixel centres; with
// closed, the last point joins the first. The end pixel of an open figure
// is left out, as every line is.
void StrokeFigure(Dc& dc, const std::vector<QPointF>& points, bool closed, const PenShape& pen);
// Open figures one after another, figure i the next sizes[i] points; on a
// bitmap with a thin pen they share one look at the visible area, each
// figure's dashes starting afresh as a figure's own do.
void StrokeFigures(Dc& dc, const std::vector<QPointF>& points, const std::vector<size_t>& sizes, const PenShape& pen);
// Lines of two points each, line i from ends[2 i] to ends[2 i + 1] (device
// pixels), with a thin pen on a bitmap (the caller makes sure): as
// StrokeFigures draws them, without the figures' lists.
void StrokeThinLines(Dc& dc, const QPoint* ends, size_t lines, const PenShape& pen);
// Fills polygons whose vertices lie on pixel corners, leaving alone the
// pixels of `leaveOut` where given.
void FillFigure(Dc& dc, const std::vector<QPolygonF>& polygons, bool winding, HBRUSH brush,
                const CoveredRows* leaveOut = nullptr);
// The pixels a wide pen will cover along closed figures (pixel centres) on
// an image, for their fill to leave out, so that each pixel is mixed once;
// empty where drawing the fill first and the outline over it gives the same
// pixels, or the pen is not one whose cover is gathered by rows.
CoveredRows WideOutlinePixels(Dc& dc, const std::vector<std::vector<QPointF>>& figures, const PenShape& pen);
// A path's polygons, flattened finely enough for single pixels.
std::vector<QPolygonF> FlatPolygons(const QPainterPath& path);
// A path in pixel-centre coordinates as polygons on pixel corners.
std::vector<QPolygonF> CornerPolygons(const QPainterPath& path);

// The pixels FillRect fills for a logical rectangle.
QRect FilledPixels(const Dc& dc, const RECT& rect);

// The open page's painter of a printer context, clipped to its region;
// null for other contexts and between pages.
QPainter* PrinterPainter(Dc& dc);

}  // namespace gdi
