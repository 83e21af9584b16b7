/*
 * Turns a context's selected pen and a given brush into colours, dashes and patterns, and strokes
 * or fills figures with them. Callers get a PenShape from PenOf and pass it to the stroke
 * functions, while FillFigure resolves its brush itself through BrushPaint. A printer context
 * draws through its QPainter, other contexts through a Raster. There, thin pens draw line by line,
 * wide round pens gather their rows in a RowCover, and other wide pens are filled as an outline.
 * Where pen and fill would mix twice, WideOutlinePixels runs first and FillFigure leaves its rows
 * out.
 */
#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>

#include "platform/gdi/gdi.h"
#include "platform/gdi/internal/gdi_paint.h"
#include "platform/gdi/internal/row_cover.h"

namespace gdi {

PenShape PenOf(const Dc& dc)
{
    PenShape shape;
    Pen* pen = AsPen(dc.state.pen);
    // The shape as it starts out stands for no pen, and the drawing functions return early on it.
    if (!pen || pen->baseStyle() == PS_NULL) return shape;
    shape.null = false;
    // The stock DC pen is recognised by its handle and takes its colour from the context.
    COLORREF c = dc.state.pen == GetStockObject(DC_PEN) ? dc.state.dcPenColor : pen->color;
    shape.color = Resolve(dc, c);
    // Widths scale with the mapping; width 0 is one pixel whatever it is.
    shape.width = pen->width == 0 ? 1 : std::max(1, ToDeviceWidth(dc, pen->width));
    shape.style = pen->baseStyle();
    shape.endCap = pen->style & PS_ENDCAP_MASK;
    shape.join = pen->style & PS_JOIN_MASK;
    shape.insideFrame = shape.style == PS_INSIDEFRAME;
    // The order of the cases matters. The pen's own dashes win at any width, wide cosmetic pens
    // turn solid, and thin pens get fixed patterns. A wide geometric pen matches none of these and
    // keeps its dashed style for StrokeFigure to hand to Qt.
    if (!pen->userDashes.empty()) {
        // Each length is held to 1000, so a dash of 5000 becomes 1000.
        for (DWORD d : pen->userDashes) shape.dashes.push_back((int)std::min<DWORD>(d, 1000));
    } else if (!shape.thin() && !(pen->style & PS_GEOMETRIC)) {
        // Wide cosmetic pens draw their dashed styles solid.
        if (shape.style >= PS_DASH && shape.style <= PS_DASHDOTDOT) shape.style = PS_SOLID;
    } else if (shape.thin()) {
        // The patterns of thin styled pens, in pixels.
        switch (shape.style) {
        // The numbers are line and gap in turn: 18 pixels drawn, 6 left out, then again from the
        // start.
        case PS_DASH: shape.dashes = {18, 6}; break;
        case PS_DOT: shape.dashes = {3, 3}; break;
        case PS_DASHDOT: shape.dashes = {9, 6, 3, 6}; break;
        case PS_DASHDOTDOT: shape.dashes = {9, 3, 3, 3, 3, 3}; break;
        default: break;
        }
    }
    return shape;
}

namespace {

// 8 x 8 hatch masks, one byte a row, the high bit leftmost.
const unsigned char kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00},  // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0x08, 0x08, 0x08, 0xff, 0x08, 0x08, 0x08, 0x08},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
};

}  // namespace

// Works out what a brush paints in this context. False means there is nothing to paint, as with a
// hollow brush. For hatches and pictures the paint points into storage, so the caller must keep
// storage alive and in place as long as the paint is used.
bool BrushPaint(const Dc& dc, HBRUSH h, Paint* paint, QImage* storage)
{
    Brush* b = AsBrush(h);
    if (!b || b->style == BS_NULL) return false;
    paint->rop2 = dc.state.rop2;
    paint->orgX = dc.state.brushOrg.x;
    paint->orgY = dc.state.brushOrg.y;
    // A solid brush relies on this being null, since painting otherwise takes the pattern over the
    // colour.
    paint->pattern = nullptr;
    const QRgb bk = Resolve(dc, dc.state.bkColor);
    switch (b->style) {
    case BS_HATCHED: {
        const QRgb fg = Resolve(dc, b->color);
        const bool opaque = dc.state.bkMode == OPAQUE;
        *storage = QImage(8, 8, QImage::Format_ARGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // The high bit is the left pixel: a row of 0x01 sets only x = 7, where 0x80 >> 7
                // is 0x01.
                bool on = kHatches[b->hatch][y] & (0x80 >> x);
                // In transparent mode a gap is 0, and its zero alpha marks a pixel to be left as
                // it is.
                storage->setPixel(x, y, on ? fg : (opaque ? bk : 0u));
            }
        paint->pattern = storage;
        return true;
    }
    case BS_PATTERN: {
        if (b->pattern.isNull()) return false;
        *storage = b->pattern.convertToFormat(QImage::Format_ARGB32);
        // Coloured anew at each use, so one brush follows later changes of the context's text and
        // background colours.
        if (b->monoPattern) {
            // Black pixels take the text colour, white ones the background.
            const QRgb fg = Resolve(dc, dc.state.textColor);
            for (int y = 0; y < storage->height(); ++y) {
                QRgb* row = reinterpret_cast<QRgb*>(storage->scanLine(y));
                // The alpha byte is masked off, so opaque black, 0xff000000, still counts as
                // black.
                for (int x = 0; x < storage->width(); ++x) row[x] = (row[x] & 0xffffff) ? bk : fg;
            }
        } else if (dc.monochrome()) {
            // A coloured picture on a monochrome context is reduced pixel by pixel, so only that
            // context's two values reach it.
            for (int y = 0; y < storage->height(); ++y) {
                QRgb* row = reinterpret_cast<QRgb*>(storage->scanLine(y));
                for (int x = 0; x < storage->width(); ++x) row[x] = MonoOf(row[x]);
            }
        }
        paint->pattern = storage;
        return true;
    }
    default: {
        // The stock DC brush is recognised by its handle, and its own colour is not used.
        COLORREF c = h == GetStockObject(DC_BRUSH) ? dc.state.dcBrushColor : b->color;
        paint->color = Resolve(dc, c);
        return true;
    }
    }
}

// Null tells the caller that this is not a printer context and the raster way applies. Otherwise
// the painter comes back with the context's present clip.
QPainter* PrinterPainter(Dc& dc)
{
    if (dc.kind != DcKind::Printer || !dc.painter) return nullptr;
    QPainter* p = dc.painter;
    p->setRenderHint(QPainter::Antialiasing, false);
    // Set on each call, because the painter still carries the clip of the drawing before.
    if (dc.state.hasClip) p->setClipRegion(dc.state.clip);
    else p->setClipping(false);
    return p;
}

std::vector<QPolygonF> FlatPolygons(const QPainterPath& path)
{
    // Qt flattens curves for the size they have; scaled up first, small
    // figures keep their roundness.
    constexpr double kScale = 32;
    std::vector<QPolygonF> out;
    // A circle of radius 2 is flattened as one of radius 64, and the points are then divided by 32
    // again.
    for (const QPolygonF& poly : QTransform::fromScale(kScale, kScale).map(path).toSubpathPolygons()) {
        QPolygonF p;
        p.reserve(poly.size());
        for (const QPointF& pt : poly) p << pt / kScale;
        out.push_back(std::move(p));
    }
    return out;
}

// Moves the figure from pixel positions to the middles of the pixels: (3, 4) becomes (3.5, 4.5),
// the centre of the pixel between corners 3 and 4 across and 4 and 5 down.
std::vector<QPolygonF> CornerPolygons(const QPainterPath& path)
{
    std::vector<QPolygonF> out;
    for (QPolygonF poly : FlatPolygons(path)) {
        poly.translate(0.5, 0.5);
        out.push_back(std::move(poly));
    }
    return out;
}

namespace {

Qt::PenCapStyle CapOf(UINT cap)
{
    // Anything that is neither flat nor square is round. JoinOf falls back to round in the same
    // way.
    return cap == PS_ENDCAP_FLAT ? Qt::FlatCap : cap == PS_ENDCAP_SQUARE ? Qt::SquareCap : Qt::RoundCap;
}
Qt::PenJoinStyle JoinOf(UINT join)
{
    return join == PS_JOIN_MITER ? Qt::MiterJoin : join == PS_JOIN_BEVEL ? Qt::BevelJoin : Qt::RoundJoin;
}

// The pen's own dashes in Qt's units, widths of the pen (each at least one
// pixel long).
QList<qreal> DashPatternOf(const PenShape& pen)
{
    QList<qreal> d;
    // Qt multiplies by the pen's width again: 8 pixels with a pen 4 wide give 2.0. A length of 0
    // counts as one pixel, here 0.25.
    for (int v : pen.dashes) d.push_back(std::max(1, v) / (double)pen.width);
    return d;
}

QPen QtPenOf(const PenShape& pen)
{
    QPen qp{QColor::fromRgb(pen.color)};
    qp.setWidth(pen.width);
    qp.setCapStyle(CapOf(pen.endCap));
    qp.setJoinStyle(JoinOf(pen.join));
    if (!pen.dashes.empty()) qp.setDashPattern(DashPatternOf(pen));
    return qp;
}

}  // namespace

// Wider round pens than this take the stroker: their dot would cost rows
// by the million.
constexpr int kMaxDotWidth = 1 << 14;

namespace {

// Wide solid pens with round ends and joins (every wide pen CreatePen
// makes): their strokes are gathered by rows.
bool RoundWidePen(const PenShape& pen)
{
    // An inside-frame pen passes as solid, since its stroke is formed in the same way here.
    const bool plain = pen.dashes.empty() && (pen.style == PS_SOLID || pen.style == PS_INSIDEFRAME);
    return !pen.thin() && plain && pen.endCap == PS_ENDCAP_ROUND && pen.join == PS_JOIN_ROUND &&
           pen.width <= kMaxDotWidth;
}

// A cover for the rows a round stroke of `width` through the figures'
// points may reach, within what the raster shows.
RowCover StrokeCover(const Raster& raster, const std::vector<const std::vector<QPointF>*>& figures, int width)
{
    // Starting from the infinities, the first point sets both limits. Callers make sure there is
    // at least one.
    double top = HUGE_VAL, bottom = -HUGE_VAL;
    for (const auto* points : figures)
        for (const QPointF& p : *points) {
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
    // Half the width and two rows to spare: a pen 10 wide whose top point is at 20 may start at
    // row 13.
    const double reach = width / 2.0 + 2;
    // Clamped while still a double, because converting one beyond the range of int is undefined.
    return RowCover(raster.bounds(), (int)std::clamp(std::floor(top - reach), -1e9, 1e9),
                    (int)std::clamp(std::ceil(bottom + reach), -1e9, 1e9));
}

// A thin pen's dashes, and its gaps as the background mode leaves them,
// from the start of a figure.
LineStyle ThinPenStyle(const Dc& dc, const PenShape& pen)
{
    LineStyle style;
    style.dashes = pen.dashes;
    // With an opaque background the gaps are painted in its colour, otherwise they are left as
    // they are.
    style.gapsOpaque = dc.state.bkMode == OPAQUE;
    style.gapColor = Resolve(dc, dc.state.bkColor);
    return style;
}

}  // namespace

// Gives the pixels a wide round outline will cover, for FillFigure to leave out. In a mixing mode
// such as XOR those pixels would otherwise be changed by both the fill and the pen. With
// R2_COPYPEN the pen simply replaces the fill, so the answer is empty, as it is for pens drawn in
// another way.
CoveredRows WideOutlinePixels(Dc& dc, const std::vector<std::vector<QPointF>>& figures, const PenShape& pen)
{
    if (pen.null || !RoundWidePen(pen) || !dc.raster() || dc.state.rop2 == R2_COPYPEN || dc.state.rop2 == R2_NOP)
        return {};
    Raster raster(dc);
    std::vector<const std::vector<QPointF>*> all;
    for (const auto& f : figures)
        if (!f.empty()) all.push_back(&f);
    if (raster.empty() || all.empty()) return {};
    RowCover cover = StrokeCover(raster, all, pen.width);
    // Each figure counts as closed, so the outline to be drawn afterwards has to be closed as
    // well.
    for (const auto* f : all) AddRoundStroke(cover, *f, true, pen.width);
    return cover.covered();
}

// Strokes one figure in the first way that fits: printer, thin lines, round cover or filled
// outline. Without a painter or a raster nothing is drawn.
void StrokeFigure(Dc& dc, const std::vector<QPointF>& points, bool closed, const PenShape& pen)
{
    if (pen.null || points.empty() || dc.state.rop2 == R2_NOP) return;
    if (QPainter* p = PrinterPainter(dc)) {
        p->setPen(QtPenOf(pen));
        p->setBrush(Qt::NoBrush);
        QPolygonF poly(points.begin(), points.end());
        if (closed) p->drawPolygon(poly);
        else p->drawPolyline(poly);
        return;
    }
    if (!dc.raster()) return;
    Raster raster(dc);
    if (raster.empty()) return;
    if (pen.thin()) {
        LineStyle style = ThinPenStyle(dc, pen);
        // Rounds to the nearest pixel, so 2.6 becomes 3.
        auto at = [&](size_t i) { return points[i].toPoint(); };
        // All segments share one style, so the dashes run on around the corners. A single point
        // draws nothing with a thin pen.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            raster.line(at(i), at(i + 1), pen.color, dc.state.rop2, &style);
        if (closed && points.size() > 1) raster.line(at(points.size() - 1), at(0), pen.color, dc.state.rop2, &style);
        return;
    }
    Paint paint;
    paint.color = pen.color;
    paint.rop2 = dc.state.rop2;
    if (RoundWidePen(pen)) {
        // Round ends and joins: each segment's band and the pen's dot on
        // every point, gathered by rows.
        RowCover cover = StrokeCover(raster, {&points}, pen.width);
        AddRoundStroke(cover, points, closed, pen.width);
        cover.paint(raster, paint);
        return;
    }
    // Other wide pens: the outline of the stroke, filled by the nonzero
    // rule so that every covered pixel is mixed exactly once.
    QPainterPath path;
    // There is a first point, since empty figures returned at the top.
    path.moveTo(points[0]);
    for (size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    if (closed) path.closeSubpath();
    QPainterPathStroker stroker;
    stroker.setWidth(pen.width);
    stroker.setCapStyle(CapOf(pen.endCap));
    stroker.setJoinStyle(JoinOf(pen.join));
    if (!pen.dashes.empty()) {
        stroker.setDashPattern(DashPatternOf(pen));
    } else if (pen.style == PS_DASH || pen.style == PS_DOT || pen.style == PS_DASHDOT || pen.style == PS_DASHDOTDOT) {
        // PS_DASH is 1 and Qt::DashLine 2, up to PS_DASHDOTDOT with 4 and Qt::DashDotDotLine with
        // 5. Only wide geometric pens get here, as PenOf made the cosmetic ones solid.
        stroker.setDashPattern((Qt::PenStyle)(pen.style + 1));  // Qt's dash styles follow the same order
    }
    QPainterPath outline = stroker.createStroke(path);
    raster.fillPolygons(CornerPolygons(outline), true, paint);
}

// Strokes open figures that lie one after another in points, each as long as its entry in sizes.
// Thin pens share one Raster for all of them; the rest go through StrokeFigure one at a time.
void StrokeFigures(Dc& dc, const std::vector<QPointF>& points, const std::vector<size_t>& sizes, const PenShape& pen)
{
    if (pen.null || dc.state.rop2 == R2_NOP) return;
    if (!pen.thin() || PrinterPainter(dc) || !dc.raster()) {
        size_t at = 0;
        for (size_t size : sizes) {
            // A size of 0 or one reaching past the points ends the drawing, and figures already
            // drawn stay. With 5 points and sizes 3 and 4 only the first is drawn, since 3 + 4 is
            // more than 5.
            if (size == 0 || at + size > points.size()) break;
            StrokeFigure(dc, std::vector<QPointF>(points.begin() + (long)at, points.begin() + (long)(at + size)), false,
                         pen);
            at += size;
        }
        return;
    }
    Raster raster(dc);
    if (raster.empty()) return;
    LineStyle style = ThinPenStyle(dc, pen);
    size_t at = 0;
    for (size_t size : sizes) {
        if (size == 0 || at + size > points.size()) break;
        // The dashes start afresh with each figure.
        style.position = 0;
        // Stops one short of the figure's end, so that no line joins it to the next: 3 points give
        // 2 lines.
        for (size_t i = at; i + 1 < at + size; ++i)
            raster.line(points[i].toPoint(), points[i + 1].toPoint(), pen.color, dc.state.rop2, &style);
        at += size;
    }
}

// Draws separate lines, the ends of line i at 2i and 2i + 1, so ends must hold twice as many
// points as lines. Neither the pen's width nor the kind of context is checked, so the caller has
// to bring a thin pen and a raster context.
void StrokeThinLines(Dc& dc, const QPoint* ends, size_t lines, const PenShape& pen)
{
    if (pen.null || dc.state.rop2 == R2_NOP) return;
    Raster raster(dc);
    if (raster.empty()) return;
    LineStyle style = ThinPenStyle(dc, pen);
    for (size_t i = 0; i < lines; ++i) {
        style.position = 0;
        raster.line(ends[2 * i], ends[2 * i + 1], pen.color, dc.state.rop2, &style);
    }
}

void FillFigure(Dc& dc, const std::vector<QPolygonF>& polygons, bool winding, HBRUSH brush,
                const CoveredRows* leaveOut)
{
    if (polygons.empty() || dc.state.rop2 == R2_NOP) return;
    Paint paint;
    // Declared beside the paint, which may point into it until the fill is done.
    QImage storage;
    if (!BrushPaint(dc, brush, &paint, &storage)) return;
    if (QPainter* p = PrinterPainter(dc)) {
        QPainterPath path;
        path.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
        for (const QPolygonF& poly : polygons) {
            path.addPolygon(poly);
            path.closeSubpath();
        }
        QBrush qb = paint.pattern ? QBrush(*paint.pattern) : QBrush(QColor::fromRgb(paint.color));
        p->fillPath(path, qb);
        return;
    }
    if (!dc.raster()) return;
    Raster raster(dc);
    // The raster is given the pointer, so the rows must stay alive until the fill below.
    if (leaveOut && !leaveOut->rows.empty()) raster.leaveOut(leaveOut);
    raster.fillPolygons(polygons, winding, paint);
}

}  // namespace gdi
