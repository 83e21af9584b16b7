// Regions and the clip region of device contexts.
#include <QPolygon>

#include "platform/gdi/gdi.h"
#include "platform/gdi/internal/gdi_paint.h"
#include "platform/gdi/internal/row_shapes.h"

namespace {

// The kind a region call answers, judged by Qt's rectangle count: no rectangles gives NULLREGION,
// one gives SIMPLEREGION, more give COMPLEXREGION.
int KindOf(const QRegion& r)
{
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Corners may come in either order; right and bottom are exclusive while QRect keeps inclusive
// corners, hence the minus one. RectOf(10, 0, 0, 5) swaps to 0..10 and gives columns 0 to 9, width
// 10. Equal edges give width 0, an empty rectangle.
QRect RectOf(int l, int t, int r, int b)
{
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

// Ownership of the new object moves into the handle table, so whoever receives the handle must
// release it with DeleteObject, as FrameRgn does.
HRGN MakeRegion(QRegion region)
{
    auto r = std::make_unique<gdi::Region>();
    r->region = std::move(region);
    return (HRGN)gdi::Register(std::move(r));
}

}  // namespace

HRGN CreateRectRgn(int l, int t, int r, int b)
{
    return MakeRegion(QRegion(RectOf(l, t, r, b)));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int l, int t, int r, int b)
{
    // The ellipse of the box one pixel smaller on the right and bottom,
    // pixel for pixel as Ellipse draws it; huge boxes take Qt's outline.
    const QRect box = RectOf(l, t, r, b).adjusted(0, 0, -1, -1);
    // A box only one pixel wide or high has nothing left after the shrink. The caller still gets a
    // valid handle, to an empty region, not null.
    if (box.isEmpty()) return MakeRegion(QRegion());
    if (box.height() > 1 << 16) return MakeRegion(QRegion(box, QRegion::Ellipse));
    const gdi::RowShape shape = gdi::EllipseRows(box);
    std::vector<QRect> rows;
    // One rectangle of height 1 per row, from first up to but excluding second. Going from the top
    // down keeps the list sorted and free of overlaps, which setRects relies on; rows without
    // width are left out.
    for (size_t i = 0; i < shape.rows.size(); ++i)
        if (shape.rows[i].second > shape.rows[i].first)
            rows.emplace_back(shape.rows[i].first, shape.top + (int)i, shape.rows[i].second - shape.rows[i].first, 1);
    QRegion region;
    region.setRects(rows.data(), (int)rows.size());
    return MakeRegion(region);
}

// The points of all polygons lie end to end in one array, and counts tells how many belong to
// each. A negative count abandons the whole region.
HRGN CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode)
{
    if (!points || !counts || polygons < 1) return nullptr;
    QRegion region;
    size_t at = 0;
    const Qt::FillRule rule = fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] < 0) return nullptr;
        QPolygon poly;
        for (int k = 0; k < counts[i]; ++k) poly << QPoint(points[at + k].x, points[at + k].y);
        // Moves to the first point of the next polygon: with counts 3 and 4, the second polygon
        // reads points 3 to 6.
        at += (size_t)counts[i];
        QRegion part(poly, rule);
        // Each polygon is filled by itself and then merged: WINDING unites them, any other mode
        // keeps what an odd number of polygons cover, so a square inside a square becomes a hole.
        region = fillMode == WINDING ? region | part : region ^ part;
    }
    return MakeRegion(region);
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    return CreatePolyPolygonRgn(points, &count, 1, fillMode);
}

// The destination must already be a region; its old contents are replaced. It may be one of the
// sources too, because each result is computed in full before it is assigned.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode)
{
    gdi::Region* d = gdi::AsRegion(dst);
    gdi::Region* ra = gdi::AsRegion(a);
    gdi::Region* rb = gdi::AsRegion(b);
    // RGN_COPY reads only the first source, so the second may be null in that mode alone.
    if (!d || !ra || (mode != RGN_COPY && !rb)) return ERROR;
    switch (mode) {
    case RGN_AND: d->region = ra->region & rb->region; break;
    case RGN_OR: d->region = ra->region | rb->region; break;
    case RGN_XOR: d->region = ra->region ^ rb->region; break;
    case RGN_DIFF: d->region = ra->region - rb->region; break;
    case RGN_COPY: d->region = ra->region; break;
    // An unknown mode leaves the destination as it was.
    default: return ERROR;
    }
    return KindOf(d->region);
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    gdi::Region* r = gdi::AsRegion(region);
    if (!r) return ERROR;
    r->region.translate(dx, dy);
    return KindOf(r->region);
}

// Replaces the contents behind an existing handle, so the handle stays valid and no new object is
// made.
BOOL SetRectRgn(HRGN region, int l, int t, int r, int b)
{
    gdi::Region* rg = gdi::AsRegion(region);
    if (!rg) return FALSE;
    rg->region = QRegion(RectOf(l, t, r, b));
    return TRUE;
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    gdi::Region* r = gdi::AsRegion(region);
    return r && r->region.contains(QPoint(x, y));
}

BOOL RectInRegion(HRGN region, const RECT* rect)
{
    gdi::Region* r = gdi::AsRegion(region);
    return r && rect && r->region.intersects(RectOf(rect->left, rect->top, rect->right, rect->bottom));
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    gdi::Region* ra = gdi::AsRegion(a);
    gdi::Region* rb = gdi::AsRegion(b);
    return ra && rb && ra->region == rb->region;
}

int GetRgnBox(HRGN region, RECT* box)
{
    gdi::Region* r = gdi::AsRegion(region);
    if (!r || !box) return ERROR;
    // The box goes out with exclusive right and bottom: a region of columns 0 to 9 reports right
    // as 10. An empty region reports four zeros together with NULLREGION.
    QRect b = r->region.boundingRect();
    *box = r->region.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return KindOf(r->region);
}

namespace {

// gdi::Region coordinates are logical for the drawing calls: each rectangle of
// the region goes through the mapping.
std::vector<QPolygonF> DevicePolygons(const gdi::Dc& dc, const QRegion& region)
{
    std::vector<QPolygonF> out;
    for (const QRect& r : region) {
        // Adding one turns the inclusive QRect edges back into the exclusive edges of a RECT
        // before the mapping.
        QRect d = gdi::ToDeviceRect(dc, RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        // Built from width and height rather than right() and bottom(), so the outline runs along
        // the outer pixel edges: left 10 and width 5 give edges at 10 and 15.
        out.push_back(QPolygonF(QRectF(d.left(), d.top(), d.width(), d.height())));
    }
    return out;
}

}  // namespace

BOOL FillRgn(HDC h, HRGN region, HBRUSH brush)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    gdi::Region* r = gdi::AsRegion(region);
    if (!dc || !r || !gdi::AsBrush(brush)) return FALSE;
    // The brush must overwrite whatever mix mode is selected, so R2_COPYPEN stands in during the
    // fill and the caller's mode is put back afterwards. PaintRgn, in contrast, keeps the current
    // mode and brush.
    int rop = dc->state.rop2;
    dc->state.rop2 = R2_COPYPEN;
    gdi::FillFigure(*dc, DevicePolygons(*dc, r->region), true, brush);
    dc->state.rop2 = rop;
    return TRUE;
}

BOOL PaintRgn(HDC h, HRGN region)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    gdi::Region* r = gdi::AsRegion(region);
    if (!dc || !r) return FALSE;
    gdi::FillFigure(*dc, DevicePolygons(*dc, r->region), true, dc->state.brush);
    return TRUE;
}

BOOL InvertRgn(HDC h, HRGN region)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    gdi::Region* r = gdi::AsRegion(region);
    if (!dc || !r) return FALSE;
    // The rectangles of a QRegion never overlap, which matters here because inverting the same
    // area twice would restore it.
    for (const QRect& q : r->region) {
        RECT rc{q.left(), q.top(), q.right() + 1, q.bottom() + 1};
        InvertRect(h, &rc);
    }
    return TRUE;
}

BOOL FrameRgn(HDC h, HRGN region, HBRUSH brush, int w, int hgt)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    gdi::Region* r = gdi::AsRegion(region);
    if (!dc || !r || !gdi::AsBrush(brush) || w < 0 || hgt < 0) return FALSE;
    // The frame is the region less itself shrunk by the frame size.
    QRegion inner = r->region;
    // A pixel stays in inner only if the pixels w to its left and right and hgt above and below
    // are in the region as well. For columns 0 to 9 and w = 2, the shifted copies cover 2..11 and
    // -2..7, leaving 2..7 and a frame two columns wide on each side.
    inner &= r->region.translated(w, 0);
    inner &= r->region.translated(-w, 0);
    inner &= r->region.translated(0, hgt);
    inner &= r->region.translated(0, -hgt);
    // FillRgn takes a handle, so the frame is registered for the call and deleted right after it,
    // whether or not the fill worked. With w and hgt both 0 the frame is empty.
    HRGN frame = MakeRegion(r->region - inner);
    BOOL ok = FillRgn(h, frame, brush);
    DeleteObject(frame);
    return ok;
}

// --- Clipping -------------------------------------------------------------------

int ExtSelectClipRgn(HDC h, HRGN region, int mode)
{
    // The region is used in device coordinates as it stands; unlike IntersectClipRect, nothing
    // here goes through the mapping.
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return ERROR;
    gdi::DcState& s = dc->state;
    gdi::Region* r = gdi::AsRegion(region);
    if (!r) {
        if (mode != RGN_COPY) return ERROR;
        s.hasClip = false;  // a null region removes the clip
        s.clip = QRegion();
        gdi::ClipChanged(s);
        return KindOf(dc->visible());
    }
    // Without a clip the whole device surface is the starting point, so RGN_DIFF, for instance,
    // cuts a hole out of the full surface.
    QRegion current = s.hasClip ? s.clip : QRegion(dc->deviceBounds());
    switch (mode) {
    case RGN_COPY: s.clip = r->region; break;
    case RGN_AND: s.clip = current & r->region; break;
    case RGN_OR: s.clip = current | r->region; break;
    case RGN_XOR: s.clip = current ^ r->region; break;
    case RGN_DIFF: s.clip = current - r->region; break;
    // Leaves before hasClip is touched, so an unknown mode changes nothing.
    default: return ERROR;
    }
    s.hasClip = true;
    // ClipChanged follows once clip and hasClip agree, and before the visible region is asked for.
    // The answer describes that visible region, not the clip alone.
    gdi::ClipChanged(s);
    return KindOf(dc->visible());
}

int SelectClipRgn(HDC h, HRGN region)
{
    return ExtSelectClipRgn(h, region, RGN_COPY);
}

int IntersectClipRect(HDC h, int l, int t, int r, int b)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return ERROR;
    // The rectangle is logical and is mapped first, because the clip is stored in device pixels.
    QRect d = gdi::ToDeviceRect(*dc, RECT{l, t, r, b});
    gdi::DcState& s = dc->state;
    s.clip = (s.hasClip ? s.clip : QRegion(dc->deviceBounds())) & QRegion(d);
    s.hasClip = true;
    gdi::ClipChanged(s);
    return KindOf(dc->visible());
}

int ExcludeClipRect(HDC h, int l, int t, int r, int b)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return ERROR;
    QRect d = gdi::ToDeviceRect(*dc, RECT{l, t, r, b});
    gdi::DcState& s = dc->state;
    s.clip = (s.hasClip ? s.clip : QRegion(dc->deviceBounds())) - QRegion(d);
    s.hasClip = true;
    gdi::ClipChanged(s);
    return KindOf(dc->visible());
}

int OffsetClipRgn(HDC h, int dx, int dy)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return ERROR;
    if (dc->state.hasClip) {
        // Subtracting the mapped origin leaves a pure distance. With a scale of 2 and an origin at
        // (5, 5), an offset of (3, 0) maps to (11, 5) and moves the clip by (6, 0).
        QPoint d = gdi::ToDevice(*dc, dx, dy) - gdi::ToDevice(*dc, 0, 0);
        dc->state.clip.translate(d);
        gdi::ClipChanged(dc->state);
    }
    return KindOf(dc->visible());
}

int GetClipBox(HDC h, RECT* box)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !box) return ERROR;
    QRegion vis = dc->visible();
    if (dc->kind == gdi::DcKind::Printer && !dc->state.hasClip) vis = QRegion(dc->deviceBounds());
    QRect b = vis.boundingRect();
    POINT pts[2] = {{b.left(), b.top()}, {b.right() + 1, b.bottom() + 1}};
    // An empty region collapses to a single device point before the conversion, so the box has no
    // size in logical units either.
    if (vis.isEmpty()) pts[0] = pts[1] = {0, 0};
    // The mapping may flip an axis, so the converted corners are sorted again below to keep left
    // <= right and top <= bottom.
    DPtoLP(h, pts, 2);
    *box = RECT{std::min(pts[0].x, pts[1].x), std::min(pts[0].y, pts[1].y), std::max(pts[0].x, pts[1].x),
                std::max(pts[0].y, pts[1].y)};
    return KindOf(vis);
}

// Answers -1 for a bad handle, 0 when no clip is set (the region is then left alone) and 1 after
// copying the clip, in device coordinates.
int GetClipRgn(HDC h, HRGN region)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    gdi::Region* r = gdi::AsRegion(region);
    if (!dc || !r) return -1;
    if (!dc->state.hasClip) return 0;
    r->region = dc->state.clip;
    return 1;
}

BOOL RectVisible(HDC h, const RECT* rect)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !rect) return FALSE;
    QRect d = gdi::ToDeviceRect(*dc, *rect);
    // As in GetClipBox, a printer context without a clip is judged by its device bounds.
    if (dc->kind == gdi::DcKind::Printer && !dc->state.hasClip) return d.intersects(dc->deviceBounds());
    return dc->visible().intersects(d);
}

BOOL PtVisible(HDC h, int x, int y)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return FALSE;
    return dc->visible().contains(gdi::ToDevice(*dc, x, y));
}
