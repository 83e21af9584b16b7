// Lines, shapes, rectangle fills and single pixels.
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/internal/gdi_paint.h"
#include "platform/gdi/internal/row_shapes.h"

namespace {

QPointF Dev(const gdi::Dc& dc, int x, int y)
{
    return QPointF(gdi::ToDevice(dc, x, y));
}

std::vector<QPointF> DevPoints(const gdi::Dc& dc, const POINT* pts, size_t n)
{
    std::vector<QPointF> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(Dev(dc, pts[i].x, pts[i].y));
    return out;
}

// Open curves (arcs, Béziers) given in pixel-centre coordinates: their
// flattened points joined by one-pixel lines or stroked with wide pens.
void DrawOpenPath(gdi::Dc& dc, const QPainterPath& path)
{
    gdi::PenShape pen = gdi::PenOf(dc);
    for (const QPolygonF& poly : gdi::FlatPolygons(path)) {
        std::vector<QPointF> pts;
        for (const QPointF& p : poly) {
            QPointF r(std::round(p.x()), std::round(p.y()));
            if (pts.empty() || pts.back() != r) pts.push_back(r);
        }
        gdi::StrokeFigure(dc, pts, false, pen);
    }
}

// Closed figures (ellipses, pies, chords, rounded rectangles) given with
// pixel-corner coordinates. On images a thin pen draws the figure's own
// boundary pixels and the brush the pixels inside them, so that each
// pixel is mixed once; wide pens stroke the outline.
void DrawClosedShape(gdi::Dc& dc, const QPainterPath& path)
{
    gdi::PenShape pen = gdi::PenOf(dc);
    std::vector<QPolygonF> polys = gdi::FlatPolygons(path);
    if (!dc.raster() || !pen.thin()) {
        gdi::FillFigure(dc, polys, true, dc.state.brush);
        for (const QPolygonF& poly : polys) {
            std::vector<QPointF> pts;
            for (const QPointF& p : poly) {
                QPointF r(std::round(p.x() - 0.5), std::round(p.y() - 0.5));
                if (pts.empty() || pts.back() != r) pts.push_back(r);
            }
            if (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
            gdi::StrokeFigure(dc, pts, true, pen);
        }
        return;
    }
    QRect box = path.boundingRect().toAlignedRect().intersected(dc.deviceBounds().adjusted(-2, -2, 2, 2));
    if (box.isEmpty() || dc.state.rop2 == R2_NOP) return;
    QImage mask(box.size(), QImage::Format_RGB32);
    if (mask.isNull()) return;
    mask.fill(0xff000000u);
    {
        gdi::Dc scratch;
        scratch.kind = gdi::DcKind::Image;
        scratch.image = &mask;
        for (QPolygonF& p : polys) p.translate(-box.left(), -box.top());
        gdi::Paint white;
        white.color = 0xffffffffu;
        gdi::Raster(scratch).fillPolygons(polys, true, white);
    }
    auto inside = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= mask.width() || y >= mask.height()) return false;
        return reinterpret_cast<const QRgb*>(mask.constScanLine(y))[x] == 0xffffffffu;
    };
    gdi::Paint fill;
    QImage storage;
    const bool hasBrush = gdi::BrushPaint(dc, dc.state.brush, &fill, &storage);
    gdi::Raster raster(dc);
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            if (!inside(x, y)) continue;
            bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            int dx = x + box.left(), dy = y + box.top();
            if (edge && !pen.null) raster.pixel(dx, dy, pen.color, dc.state.rop2);
            else if (hasBrush) raster.span(dy, dx, dx + 1, fill);
        }
    }
}

// The rows of the context's image a figure may need: the visible ones and
// one more each side, for telling its outline.
std::pair<int, int> RowsNeeded(gdi::Dc& dc)
{
    const QRect all = dc.deviceBounds();
    return {all.top() - 1, all.bottom() + 2};
}

std::vector<QPointF> PointsF(const std::vector<QPoint>& points)
{
    return std::vector<QPointF>(points.begin(), points.end());
}

// Ellipses and rounded rectangles on images: the brush fills every pixel
// of the figure; a thin pen then draws over those of its pixels that have a
// neighbour outside it (left, right, above or below), a wide pen strokes
// its outline pixels (`ringOf()`) with round ends and joins. Printers and
// wide pens on figures too large to walk draw `path`, the figure in pixel
// corners.
template <class Rows, class Ring>
void DrawRowShape(gdi::Dc& dc, Rows rowsOf, Ring ringOf, const QPainterPath& path)
{
    gdi::PenShape pen = gdi::PenOf(dc);
    if (!dc.raster()) {
        DrawClosedShape(dc, path);
        return;
    }
    std::vector<QPoint> ring;
    if (!pen.thin()) {
        ring = ringOf();
        if (ring.empty()) {
            DrawClosedShape(dc, path);
            return;
        }
    }
    if (dc.state.rop2 == R2_NOP) return;
    const auto [clipTop, clipBottom] = RowsNeeded(dc);
    const gdi::RowShape shape = rowsOf(clipTop, clipBottom);
    if (shape.empty()) return;
    gdi::Raster raster(dc);
    if (raster.empty()) return;
    gdi::Paint fill;
    QImage storage;
    if (gdi::BrushPaint(dc, dc.state.brush, &fill, &storage)) {
        const gdi::CoveredRows outline = ring.empty() ? gdi::CoveredRows{} : gdi::WideOutlinePixels(dc, {PointsF(ring)}, pen);
        if (!outline.rows.empty()) raster.leaveOut(&outline);
        for (size_t i = 0; i < shape.rows.size(); ++i)
            raster.span(shape.top + (int)i, shape.rows[i].first, shape.rows[i].second, fill);
        raster.leaveOut(nullptr);
    }
    if (pen.null) return;
    if (!pen.thin()) {
        gdi::StrokeFigure(dc, PointsF(ring), true, pen);
        return;
    }
    for (size_t i = 0; i < shape.rows.size(); ++i) {
        const int y = shape.top + (int)i;
        for (int x = shape.rows[i].first; x < shape.rows[i].second; ++x) {
            if (shape.onOutline(x, y)) raster.pixel(x, y, pen.color, dc.state.rop2);
        }
    }
}

// The device box of a closed figure's pixels; a wide inside-frame pen
// keeps its outline within the box by drawing the figure smaller.
QRect ShapeBox(const gdi::Dc& dc, int l, int t, int r, int b)
{
    QRect box = gdi::ToDeviceRect(dc, RECT{l, t, r, b});
    const gdi::PenShape pen = gdi::PenOf(dc);
    if (pen.insideFrame && !pen.thin()) {
        // In 64 bits: the box may reach the ends of the int range.
        const long long inset = pen.width / 2, rest = pen.width - 1 - inset;
        auto clamp = [](long long v) { return (int)std::clamp<long long>(v, INT_MIN, INT_MAX); };
        box = QRect(QPoint(clamp(box.left() + inset), clamp(box.top() + inset)),
                    QPoint(clamp(box.right() - rest), clamp(box.bottom() - rest)));
    }
    return box;
}

// The box of a closed figure in pixel corners: the right and bottom edges
// of the bounding rectangle are outside.
QRectF FigureBox(const gdi::Dc& dc, int l, int t, int r, int b)
{
    QRect d = gdi::ToDeviceRect(dc, RECT{l, t, r, b});
    // In floating point: a rectangle across most of the int range has no
    // int width.
    return QRectF(d.left(), d.top(), std::max(0.0, (double)d.right() - d.left()),
                  std::max(0.0, (double)d.bottom() - d.top()));
}

double AngleOf(QPointF centre, QPointF p)
{
    return std::atan2(-(p.y() - centre.y()), p.x() - centre.x()) * 180.0 / std::numbers::pi;
}

enum class ArcKind { Arc, Pie, Chord };

// An arc, pie or chord on an image, as Windows draws it: the outline
// pixels of the walked ellipse from where the ray through `from` meets
// them counterclockwise to where the ray through `to` does, the end left
// out; a pie adds the box's centre pixel. The brush fills the polygon of
// those pixels, the pen joins them (closed for pies and chords). False
// where the box is too small or too large to walk.
bool DrawWalkedArc(gdi::Dc& dc, ArcKind kind, const QRect& box, QPoint from, QPoint to)
{
    const std::vector<QPoint> quarter = gdi::EllipseQuarter(box);
    if (!dc.raster() || quarter.empty()) return false;
    const std::vector<QPoint> ring = gdi::EllipseRing(box, quarter);
    const size_t n = ring.size(), start = gdi::RingPosition(box, quarter, from);
    size_t end = gdi::RingPosition(box, quarter, to);
    if (end <= start) end += n;  // equal rays: the whole ellipse
    std::vector<QPointF> points;
    points.reserve(end - start + 1);
    for (size_t i = start; i < end; ++i) points.push_back(QPointF(ring[i % n]));
    if (kind == ArcKind::Pie) points.push_back(QPointF(box.left() + box.width() / 2, box.top() + box.height() / 2));
    const gdi::PenShape pen = gdi::PenOf(dc);
    if (kind != ArcKind::Arc && points.size() >= 2) {
        // A pixel is filled when its top left corner lies inside.
        QPolygonF fill(points.begin(), points.end());
        fill.translate(0.5, 0.5);
        const gdi::CoveredRows outline = gdi::WideOutlinePixels(dc, {points}, pen);
        gdi::FillFigure(dc, {fill}, true, dc.state.brush, &outline);
    }
    gdi::StrokeFigure(dc, points, kind != ArcKind::Arc, pen);
    return true;
}

BOOL ArcFigure(HDC h, ArcKind kind, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return FALSE;
    if (DrawWalkedArc(*dc, kind, ShapeBox(*dc, l, t, r, b), gdi::ToDevice(*dc, xs, ys), gdi::ToDevice(*dc, xe, ye)))
        return TRUE;
    QRectF box = FigureBox(*dc, l, t, r, b);
    QPointF c = box.center();
    double a0 = AngleOf(c, Dev(*dc, xs, ys)), a1 = AngleOf(c, Dev(*dc, xe, ye));
    double sweep = a1 - a0;
    while (sweep <= 0) sweep += 360;  // counterclockwise; equal points: a full turn
    QPainterPath path;
    if (kind == ArcKind::Pie) {
        path.moveTo(c);
        path.arcTo(box, a0, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, a0);
        path.arcTo(box, a0, sweep);
        if (kind == ArcKind::Chord) path.closeSubpath();
    }
    if (kind == ArcKind::Arc) DrawOpenPath(*dc, path.translated(-0.5, -0.5));
    else DrawClosedShape(*dc, path);
    return TRUE;
}

QPainterPath BezierPath(const std::vector<QPointF>& pts)
{
    QPainterPath path;
    path.moveTo(pts[0]);
    for (size_t i = 1; i + 2 < pts.size(); i += 3) path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    return path;
}

void FillDeviceRect(gdi::Dc& dc, const QRect& r, HBRUSH brush, int rop2)
{
    if (r.isEmpty()) return;
    gdi::Paint paint;
    QImage storage;
    if (!gdi::BrushPaint(dc, brush, &paint, &storage)) return;
    paint.rop2 = rop2;
    if (QPainter* p = gdi::PrinterPainter(dc)) {
        p->fillRect(r, paint.pattern ? QBrush(*paint.pattern) : QBrush(QColor::fromRgb(paint.color)));
        return;
    }
    if (!dc.raster()) return;
    gdi::Raster(dc).fillRect(r, paint);
}

}  // namespace

BOOL MoveToEx(HDC h, int x, int y, POINT* previous)
{
    return gdi::MoveDcPoint(h, &gdi::DcState::position, x, y, false, previous);
}

BOOL GetCurrentPositionEx(HDC h, POINT* position)
{
    return gdi::ReadDcState(h, &gdi::DcState::position, position);
}

BOOL LineTo(HDC h, int x, int y)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return FALSE;
    POINT from = dc->state.position;
    dc->state.position = {x, y};
    gdi::PenShape pen = gdi::PenOf(*dc);
    if (pen.null) return TRUE;
    QPoint a = gdi::ToDevice(*dc, from.x, from.y), b = gdi::ToDevice(*dc, x, y);
    if (pen.thin() && pen.dashes.empty() && dc->raster()) {
        gdi::Raster raster(*dc);
        raster.line(a, b, pen.color, dc->state.rop2, nullptr);
        return TRUE;
    }
    // Lines are drawn by the thousand: the two points' room is kept.
    static thread_local std::vector<QPointF> ends(2);
    ends.assign({QPointF(a), QPointF(b)});
    gdi::StrokeFigure(*dc, ends, false, pen);
    return TRUE;
}

BOOL Polyline(HDC h, const POINT* points, int count)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !points || count < 2) return FALSE;
    gdi::StrokeFigure(*dc, DevPoints(*dc, points, (size_t)count), false, gdi::PenOf(*dc));
    return TRUE;
}

BOOL PolyPolyline(HDC h, const POINT* points, const DWORD* counts, DWORD polylines)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !points || !counts || polylines < 1) return FALSE;
    bool lines = true;
    size_t total = 0;
    for (DWORD i = 0; i < polylines; ++i) {
        if (counts[i] < 2) return FALSE;
        lines = lines && counts[i] == 2;
        total += counts[i];
    }
    const gdi::PenShape pen = gdi::PenOf(*dc);
    if (lines && pen.thin() && !gdi::PrinterPainter(*dc) && dc->raster()) {
        // Lines of two points (a view's jump lines, by the hundred
        // thousand): their ends go to the bitmap's pixels straight, the
        // room for them kept from one call to the next.
        static thread_local std::vector<QPoint> ends;
        ends.resize(total);
        for (size_t i = 0; i < total; ++i) ends[i] = gdi::ToDevice(*dc, points[i].x, points[i].y);
        gdi::StrokeThinLines(*dc, ends.data(), polylines, pen);
        return TRUE;
    }
    std::vector<size_t> sizes(polylines);
    for (DWORD i = 0; i < polylines; ++i) sizes[i] = counts[i];
    gdi::StrokeFigures(*dc, DevPoints(*dc, points, total), sizes, pen);
    return TRUE;
}

BOOL PolylineTo(HDC h, const POINT* points, DWORD count)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !points || count < 1) return FALSE;
    std::vector<QPointF> pts{Dev(*dc, dc->state.position.x, dc->state.position.y)};
    for (DWORD i = 0; i < count; ++i) pts.push_back(Dev(*dc, points[i].x, points[i].y));
    gdi::StrokeFigure(*dc, pts, false, gdi::PenOf(*dc));
    dc->state.position = points[count - 1];
    return TRUE;
}

BOOL PolyPolygon(HDC h, const POINT* points, const int* counts, int polygons)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !points || !counts || polygons < 1) return FALSE;
    std::vector<std::vector<QPointF>> figures;
    std::vector<QPolygonF> fills;
    size_t at = 0;
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] < 2) return FALSE;
        figures.push_back(DevPoints(*dc, points + at, (size_t)counts[i]));
        fills.emplace_back(figures.back().begin(), figures.back().end());
        at += (size_t)counts[i];
    }
    // A pixel is filled when its top left corner lies inside, on a left or
    // top edge counting as inside: the fill samples pixel centres, so the
    // figure moves by half a pixel.
    for (QPolygonF& f : fills) f.translate(0.5, 0.5);
    gdi::PenShape pen = gdi::PenOf(*dc);
    const gdi::CoveredRows outline = gdi::WideOutlinePixels(*dc, figures, pen);
    gdi::FillFigure(*dc, fills, dc->state.polyFillMode == WINDING, dc->state.brush, &outline);
    for (const auto& f : figures) gdi::StrokeFigure(*dc, f, true, pen);
    return TRUE;
}

BOOL Polygon(HDC h, const POINT* points, int count)
{
    return PolyPolygon(h, points, &count, 1);
}

BOOL PolyBezier(HDC h, const POINT* points, DWORD count)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !points || count < 4 || (count - 1) % 3 != 0) return FALSE;
    DrawOpenPath(*dc, BezierPath(DevPoints(*dc, points, count)));
    return TRUE;
}

BOOL PolyBezierTo(HDC h, const POINT* points, DWORD count)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !points || count < 3 || count % 3 != 0) return FALSE;
    std::vector<QPointF> pts{Dev(*dc, dc->state.position.x, dc->state.position.y)};
    for (DWORD i = 0; i < count; ++i) pts.push_back(Dev(*dc, points[i].x, points[i].y));
    DrawOpenPath(*dc, BezierPath(pts));
    dc->state.position = points[count - 1];
    return TRUE;
}

BOOL Rectangle(HDC h, int l, int t, int r, int b)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return FALSE;
    QRect d = gdi::ToDeviceRect(*dc, RECT{l, t, r, b});
    gdi::PenShape pen = gdi::PenOf(*dc);
    if (pen.null) {
        // Without a pen the fill stops one pixel short on the right and bottom.
        gdi::FillFigure(*dc, {QPolygonF(QRectF(d.left(), d.top(), d.width() - 1, d.height() - 1))}, false,
                   dc->state.brush);
        return TRUE;
    }
    if (pen.insideFrame && !pen.thin()) {
        int inset = pen.width / 2;
        d.adjust(inset, inset, -(pen.width - 1 - inset), -(pen.width - 1 - inset));
    }
    // A thin frame covers the outer pixels; the brush fills what is inside.
    QRectF fill = pen.thin() ? QRectF(d.left() + 1, d.top() + 1, d.width() - 2, d.height() - 2)
                             : QRectF(d.left(), d.top(), d.width() - 1, d.height() - 1);
    // Anticlockwise from the top right corner, which sets the phase of dashes.
    QPointF tl(d.left(), d.top()), br(d.right(), d.bottom());
    const std::vector<QPointF> frame{QPointF(br.x(), tl.y()), tl, QPointF(tl.x(), br.y()), br};
    if (fill.width() > 0 && fill.height() > 0) {
        const gdi::CoveredRows outline = gdi::WideOutlinePixels(*dc, {frame}, pen);
        gdi::FillFigure(*dc, {QPolygonF(fill)}, false, dc->state.brush, &outline);
    }
    gdi::StrokeFigure(*dc, frame, true, pen);
    return TRUE;
}

BOOL RoundRect(HDC h, int l, int t, int r, int b, int w, int hgt)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return FALSE;
    QPainterPath path;
    const int cw = std::abs(gdi::ToDeviceWidth(*dc, w)), ch = std::abs(gdi::ToDeviceHeight(*dc, hgt));
    path.addRoundedRect(FigureBox(*dc, l, t, r, b), cw / 2.0, ch / 2.0);
    const QRect box = ShapeBox(*dc, l, t, r, b);
    DrawRowShape(
        *dc, [&](int top, int bottom) { return gdi::RoundRectRows(box, cw, ch, top, bottom); },
        [&] { return gdi::RoundRectRing(box, cw, ch); }, path);
    return TRUE;
}

BOOL Ellipse(HDC h, int l, int t, int r, int b)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return FALSE;
    QPainterPath path;
    path.addEllipse(FigureBox(*dc, l, t, r, b));
    const QRect box = ShapeBox(*dc, l, t, r, b);
    DrawRowShape(
        *dc, [&](int top, int bottom) { return gdi::EllipseFigureRows(box, top, bottom); },
        [&] { return gdi::EllipseRing(box, gdi::EllipseQuarter(box)); }, path);
    return TRUE;
}

BOOL Arc(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    return ArcFigure(h, ArcKind::Arc, l, t, r, b, xs, ys, xe, ye);
}

BOOL Pie(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    return ArcFigure(h, ArcKind::Pie, l, t, r, b, xs, ys, xe, ye);
}

BOOL Chord(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye)
{
    return ArcFigure(h, ArcKind::Chord, l, t, r, b, xs, ys, xe, ye);
}

int FillRect(HDC h, const RECT* rect, HBRUSH brush)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !rect || !gdi::AsBrush(brush)) return FALSE;
    FillDeviceRect(*dc, gdi::FilledPixels(*dc, *rect), brush, R2_COPYPEN);
    return TRUE;
}

namespace gdi {

QRect FilledPixels(const gdi::Dc& dc, const RECT& rect)
{
    // The right and bottom edges stay outside even when they lie left of or
    // above the other two: a reversed rectangle fills from the pixel after
    // its right edge to its left edge.
    const QPoint a = gdi::ToDevice(dc, rect.left, rect.top), b = gdi::ToDevice(dc, rect.right, rect.bottom);
    auto range = [](int from, int to, int* low, int* high) {
        *low = from <= to ? from : to + 1;
        *high = from <= to ? to : from + 1;
    };
    int l, r, t, bottom;
    range(a.x(), b.x(), &l, &r);
    range(a.y(), b.y(), &t, &bottom);
    return QRect(QPoint(l, t), QPoint(r - 1, bottom - 1));
}

}  // namespace gdi

int FrameRect(HDC h, const RECT* rect, HBRUSH brush)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !rect || !gdi::AsBrush(brush)) return FALSE;
    QRect d = gdi::ToDeviceRect(*dc, *rect);
    if (d.isEmpty()) return TRUE;
    FillDeviceRect(*dc, QRect(d.left(), d.top(), d.width(), 1), brush, R2_COPYPEN);
    if (d.height() > 1) FillDeviceRect(*dc, QRect(d.left(), d.bottom(), d.width(), 1), brush, R2_COPYPEN);
    if (d.height() > 2) {
        FillDeviceRect(*dc, QRect(d.left(), d.top() + 1, 1, d.height() - 2), brush, R2_COPYPEN);
        if (d.width() > 1) FillDeviceRect(*dc, QRect(d.right(), d.top() + 1, 1, d.height() - 2), brush, R2_COPYPEN);
    }
    return TRUE;
}

BOOL InvertRect(HDC h, const RECT* rect)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !rect) return FALSE;
    if (!dc->raster()) return TRUE;
    gdi::Paint paint;
    paint.rop2 = R2_NOT;
    gdi::Raster(*dc).fillRect(gdi::ToDeviceRect(*dc, *rect), paint);
    return TRUE;
}

BOOL DrawFocusRect(HDC h, const RECT* rect)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !rect) return FALSE;
    if (!dc->raster()) return TRUE;
    // A dotted frame in XOR: drawn twice it is gone.
    QRect d = gdi::ToDeviceRect(*dc, *rect);
    gdi::Raster raster(*dc);
    // Every other pixel of the frame, counted from its top right corner.
    auto dot = [&](int x, int y) {
        if (((d.right() - x + y - d.top()) & 1) == 0) raster.pixel(x, y, 0xffffffffu, R2_XORPEN);
    };
    for (int x = d.left(); x <= d.right(); ++x) {
        dot(x, d.top());
        if (d.bottom() != d.top()) dot(x, d.bottom());
    }
    for (int y = d.top() + 1; y < d.bottom(); ++y) {
        dot(d.left(), y);
        if (d.right() != d.left()) dot(d.right(), y);
    }
    return TRUE;
}

COLORREF SetPixel(HDC h, int x, int y, COLORREF color)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return CLR_INVALID;
    QPoint p = gdi::ToDevice(*dc, x, y);
    QRgb c = gdi::Resolve(*dc, color);
    if (dc->raster()) {
        // Straight into the pixels: no painter per call.
        QImage& img = *dc->image;
        if (p.x() < 0 || p.y() < 0 || p.x() >= img.width() || p.y() >= img.height()) return CLR_INVALID;
        if (dc->clipped() && !dc->visibleAt(p)) return CLR_INVALID;
        reinterpret_cast<QRgb*>(img.scanLine(p.y()))[p.x()] = c;
        return gdi::ColorRefOf(c);
    }
    if (QPainter* painter = gdi::PrinterPainter(*dc)) {
        painter->fillRect(QRect(p, QSize(1, 1)), QColor::fromRgb(c));
        return gdi::ColorRefOf(c);
    }
    return CLR_INVALID;
}

namespace {

// Rows of values put where SetPixel would put each, on a raster in
// logical pixels that are device pixels moved by the origins: the block
// is cut to the image once, each row to the clip once, and each value is
// resolved once for the pixels it repeats over.
void PutPixelRows(gdi::Dc& dc, int x, int y, const int* values, int width, int height, int skip)
{
    QImage& img = *dc.image;
    const QPoint first = gdi::ToDevice(dc, x, y);
    const int rowFrom = std::max(0, -first.y()), rowTo = std::min(height, img.height() - first.y());
    const int from = std::max(0, -first.x()), to = std::min(width, img.width() - first.x());
    if (rowFrom >= rowTo || from >= to) return;
    const std::vector<QRect>* rects = dc.clipped() ? &dc.visibleRects() : nullptr;
    // Plain RGB values on a colour target need no palette.
    const bool colourTarget = !dc.monochrome();
    auto resolve = [&](int v) {
        return colourTarget && ((unsigned)v >> 24) == 0 ? gdi::RgbOf((COLORREF)v) : gdi::Resolve(dc, (COLORREF)v);
    };
    // Plain RGB values throughout (the gaps aside) need no look-up.
    unsigned indexed = 0;
    for (size_t i = 0, n = (size_t)width * (size_t)height; i < n; ++i)
        indexed |= (unsigned)(values[i] != skip) & (unsigned)(((unsigned)values[i] >> 24) != 0);
    const bool plain = colourTarget && indexed == 0;
    bool resolved = false;
    int last = 0;
    QRgb lastRgb = 0;
    std::vector<std::pair<int, int>> spans;  // the row's visible values, [from, to)
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    for (int r = rowFrom; r < rowTo; ++r) {
        const int deviceY = first.y() + r;
        spans.clear();
        if (rects) {
            for (const QRect& v : *rects)
                if (deviceY >= v.top() && deviceY <= v.bottom()) {
                    const int a = std::max(from, v.left() - first.x()), b = std::min(to, v.right() + 1 - first.x());
                    if (a < b) spans.emplace_back(a, b);
                }
        } else {
            spans.emplace_back(from, to);
        }
        QRgb* row = reinterpret_cast<QRgb*>(bits + (qsizetype)deviceY * stride) + first.x();
        const int* rowValues = values + (size_t)r * (size_t)width;
        for (const auto& span : spans) {
            if (plain) {
                // A select rather than a branch, so that it runs on at
                // the speed of a copy.
                const int* __restrict source = rowValues + span.first;
                QRgb* __restrict target = row + span.first;
                for (int i = 0, n = span.second - span.first; i < n; ++i) {
                    const int v = source[i];
                    const QRgb rgb = gdi::RgbOf((COLORREF)v);
                    target[i] = v == skip ? target[i] : rgb;
                }
                continue;
            }
            for (int i = span.first; i < span.second; ++i) {
                const int v = rowValues[i];
                if (v == skip) continue;
                if (!resolved || v != last) {
                    last = v;
                    lastRgb = resolve(v);
                    resolved = true;
                }
                row[i] = lastRgb;
            }
        }
    }
}

}  // namespace

void SetPixelRun(HDC h, int x, int y, const int* values, int count, int skip)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !values || count <= 0) return;
    if (!dc->raster()) {
        for (int i = 0; i < count; ++i)
            if (values[i] != skip) SetPixel(h, x + i, y, (COLORREF)values[i]);
        return;
    }
    if (dc->state.mapMode == MM_TEXT) {
        PutPixelRows(*dc, x, y, values, count, 1, skip);
        return;
    }
    QImage& img = *dc->image;
    const int width = img.width(), height = img.height();
    QRgb* row = nullptr;
    int rowY = -1;
    for (int i = 0; i < count; ++i) {
        if (values[i] == skip) continue;
        const QPoint p = gdi::ToDevice(*dc, x + i, y);
        if (p.x() < 0 || p.y() < 0 || p.x() >= width || p.y() >= height) continue;
        if (dc->clipped() && !dc->visibleAt(p)) continue;
        if (p.y() != rowY) {
            row = reinterpret_cast<QRgb*>(img.scanLine(p.y()));
            rowY = p.y();
        }
        row[p.x()] = gdi::Resolve(*dc, (COLORREF)values[i]);
    }
}

void SetPixelBlock(HDC h, int x, int y, const int* values, int width, int height, int skip)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !values || width <= 0 || height <= 0) return;
    if (dc->raster() && dc->state.mapMode == MM_TEXT) {
        PutPixelRows(*dc, x, y, values, width, height, skip);
        return;
    }
    for (int r = 0; r < height; ++r) SetPixelRun(h, x, y + r, values + (size_t)r * (size_t)width, width, skip);
}

void SetPixelSpans(HDC h, int x, int y, const int* values, int width, const PIXEL_SPAN* spans, int count)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !values || !spans || count <= 0 || width <= 0) return;
    if (!dc->raster() || dc->state.mapMode != MM_TEXT || dc->monochrome()) {
        for (int k = 0; k < count; ++k)
            for (int i = std::max(spans[k].from, 0); i < std::min(spans[k].to, width); ++i)
                SetPixel(h, x + i, y + spans[k].row, (COLORREF)values[(size_t)spans[k].row * (size_t)width + (size_t)i]);
        return;
    }
    QImage& img = *dc->image;
    const QPoint first = gdi::ToDevice(*dc, x, y);
    const std::vector<QRect>* rects = dc->clipped() ? &dc->visibleRects() : nullptr;
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    // The block's columns that lie on the image.
    const int left = std::max(0, -first.x()), right = std::min(width, img.width() - first.x());
    for (int k = 0; k < count; ++k) {
        const PIXEL_SPAN& span = spans[k];
        const int deviceY = first.y() + span.row;
        if (span.row < 0 || deviceY < 0 || deviceY >= img.height()) continue;
        const int from = std::max(span.from, left), to = std::min(span.to, right);
        if (from >= to) continue;
        QRgb* row = reinterpret_cast<QRgb*>(bits + (qsizetype)deviceY * stride) + first.x();
        const int* rowValues = values + (size_t)span.row * (size_t)width;
        auto put = [&](int a, int b) {
            // Taken as plain RGB values, the common case, in a loop the
            // compiler runs several at a time; a palette value among them
            // has the span put again with each value looked up.
            unsigned high = 0;
            const int* __restrict source = rowValues;
            QRgb* __restrict target = row;
            for (int i = a; i < b; ++i) {
                high |= (unsigned)source[i];
                target[i] = gdi::RgbOf((COLORREF)source[i]);
            }
            if ((high >> 24) != 0)
                for (int i = a; i < b; ++i) row[i] = gdi::Resolve(*dc, (COLORREF)rowValues[i]);
        };
        if (!rects) {
            put(from, to);
            continue;
        }
        for (const QRect& v : *rects)
            if (deviceY >= v.top() && deviceY <= v.bottom()) {
                const int a = std::max(from, v.left() - first.x()), b = std::min(to, v.right() + 1 - first.x());
                if (a < b) put(a, b);
            }
    }
}

BOOL SetPixelV(HDC h, int x, int y, COLORREF color)
{
    return SetPixel(h, x, y, color) != CLR_INVALID;
}

COLORREF GetPixel(HDC h, int x, int y)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !dc->raster()) return CLR_INVALID;
    QPoint p = gdi::ToDevice(*dc, x, y);
    const QImage& img = *dc->image;
    if (p.x() < 0 || p.y() < 0 || p.x() >= img.width() || p.y() >= img.height()) return CLR_INVALID;
    if (dc->clipped() && !dc->visibleAt(p)) return CLR_INVALID;
    return gdi::ColorRefOf(reinterpret_cast<const QRgb*>(img.constScanLine(p.y()))[p.x()]);
}
