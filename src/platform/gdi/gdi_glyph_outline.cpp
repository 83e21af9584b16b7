// Glyph outlines in the native form: closed contours of straight lines and
// quadratic splines, in 16.16 fixed point with y growing upwards from the
// baseline, and the glyph's black box.
#include <QPainterPath>
#include <QRawFont>

#include <cmath>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gdi/internal/gdi_font.h"

namespace {

// Turns one glyph of a context's font into its metrics and, on request, the byte stream of its
// outline. GetGlyphOutline takes the realised font from RealFontOf, finds the glyph, measures its
// path and fills the metrics; for GGO_NATIVE, NativeOutline then walks the path and feeds an
// OutlineWriter. CubicToQuads stands between the two for curves, since the stream holds quadratics
// but the path holds cubics. The writer appends to one buffer and goes back to patch sizes and
// counts, so its calls must follow the order of the path.
FIXED ToFixed(double v)
{
    long f = std::lround(v * 65536.0);
    FIXED out;
    // The shift rounds down and the fraction is added upwards, also for negative values: -1.25
    // gives -81920, stored as value -2 and fract 49152, which FromFixed reads back as -2 + 0.75.
    out.value = (SHORT)(f >> 16);
    out.fract = (WORD)(f & 0xffff);
    return out;
}

double FromFixed(FIXED f)
{
    return f.value + f.fract / 65536.0;
}

class OutlineWriter {
public:
    explicit OutlineWriter(const MAT2* m)
    {
        if (m) {
            m11 = FromFixed(m->eM11); m12 = FromFixed(m->eM12);
            m21 = FromFixed(m->eM21); m22 = FromFixed(m->eM22);
        }
    }
    void startContour(QPointF p)
    {
        endContour();
        // Kept as an offset, not a pointer, because appending can move the buffer.
        m_header = m_bytes.size();
        TTPOLYGONHEADER h{0, TT_POLYGON_TYPE, point(p)};
        append(&h, sizeof h);
        // Forgets the last record, so that a line opening this contour cannot be counted into the
        // previous contour's record.
        m_recordType = 0;
    }
    void line(QPointF p)
    {
        beginRecord(TT_PRIM_LINE);
        addPoint(p);
    }
    void quad(QPointF control, QPointF end)
    {
        m_recordType = 0;  // one record per spline keeps every end point explicit
        beginRecord(TT_PRIM_QSPLINE);
        addPoint(control);
        addPoint(end);
        m_recordType = 0;
    }
    // Fills in the contour's byte count, left 0 by startContour, once its length is known. The
    // count includes the header: 16 bytes of header and one record of two lines (4 + 2 * 8) give
    // 36. Without an open contour it does nothing.
    void endContour()
    {
        if (m_header == npos) return;
        DWORD cb = (DWORD)(m_bytes.size() - m_header);
        std::memcpy(m_bytes.data() + m_header, &cb, sizeof cb);
        m_header = npos;
    }
    // Closes the last contour first, as no later startContour will do it. The reference lives only
    // as long as the writer; NativeOutline returns a copy.
    const std::vector<unsigned char>& bytes() { endContour(); return m_bytes; }

private:
    static constexpr size_t npos = (size_t)-1;
    POINTFX point(QPointF p) const
    {
        // The path's y grows downwards, so it is flipped before the matrix, which therefore works
        // on coordinates with y up.
        double x = p.x(), y = -p.y();  // y up
        return POINTFX{ToFixed(x * m11 + y * m21), ToFixed(x * m12 + y * m22)};
    }
    void append(const void* data, size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(data);
        m_bytes.insert(m_bytes.end(), b, b + n);
    }
    void beginRecord(WORD type)
    {
        // Consecutive lines share one record, whose count addPoint raises.
        if (m_recordType == type) return;
        m_record = m_bytes.size();
        WORD head[2] = {type, 0};
        append(head, sizeof head);
        m_recordType = type;
    }
    void addPoint(QPointF p)
    {
        POINTFX fx = point(p);
        append(&fx, sizeof fx);
        WORD count;
        std::memcpy(&count, m_bytes.data() + m_record + 2, 2);
        ++count;
        std::memcpy(m_bytes.data() + m_record + 2, &count, 2);
    }
    std::vector<unsigned char> m_bytes;
    size_t m_header = npos, m_record = 0;
    WORD m_recordType = 0;
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1;
};

// A cubic as one or more quadratics. Outlines of TrueType faces come back
// as raised quadratics, whose control point both ends agree on.
void CubicToQuads(OutlineWriter& w, QPointF p0, QPointF c1, QPointF c2, QPointF p3, int depth)
{
    // A quadratic with control q, raised to a cubic, has c1 = p0 + 2/3 (q - p0); solving for q
    // from each end gives qa and qb. On one axis, p0 = 0, c1 = 2, c2 = 4, p3 = 6 gives 3 from
    // both, so one quadratic is exact.
    QPointF qa = (3 * c1 - p0) / 2, qb = (3 * c2 - p3) / 2;
    QPointF diff = qa - qb;
    // The depth limit ends the halving at 16 quadratics for one cubic, even if the two estimates
    // still differ.
    if (depth >= 4 || std::hypot(diff.x(), diff.y()) < 0.01) {
        w.quad((qa + qb) / 2, p3);
        return;
    }
    // Split at the middle and approximate each half.
    QPointF m01 = (p0 + c1) / 2, m12 = (c1 + c2) / 2, m23 = (c2 + p3) / 2;
    QPointF m012 = (m01 + m12) / 2, m123 = (m12 + m23) / 2, mid = (m012 + m123) / 2;
    CubicToQuads(w, p0, m01, m012, mid, depth + 1);
    CubicToQuads(w, mid, m123, m23, p3, depth + 1);
}

std::vector<unsigned char> NativeOutline(const QPainterPath& path, const MAT2* m)
{
    OutlineWriter w(m);
    QPointF start, current;
    bool open = false;
    for (int i = 0; i < path.elementCount(); ++i) {
        QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            start = current = QPointF(e.x, e.y);
            w.startContour(start);
            open = true;
        } else if (e.isLineTo()) {
            QPointF p(e.x, e.y);
            // The closing line back to the start is implied.
            bool closing = p == start && (i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo());
            // Lines of no length are dropped too.
            if (open && !closing && p != current) w.line(p);
            current = p;
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            QPointF c1(e.x, e.y);
            QPointF c2(path.elementAt(i + 1).x, path.elementAt(i + 1).y);
            QPointF p3(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
            if (open) CubicToQuads(w, current, c1, c2, p3, 0);
            current = p3;
            // A curve takes three elements, its two control points and its end; the loop's own
            // step passes the third.
            i += 2;
        }
    }
    return w.bytes();
}

}  // namespace

DWORD GetGlyphOutline(HDC h, UINT ch, UINT format, GLYPHMETRICS* gm, DWORD size, void* buffer, const MAT2* m)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !gm) return GDI_ERROR;
    // The reference points into a cache that a later RealFontOf call may clear, so it must not be
    // kept across one.
    const gdi::RealFont& f = gdi::RealFontOf(*dc);
    QRawFont raw = QRawFont::fromFont(f.font);
    if (!raw.isValid()) return GDI_ERROR;
    quint32 glyph;
    if (format & GGO_GLYPH_INDEX) {
        glyph = ch;
    } else {
        QString s = gdi::QtChar(f, ch);
        QList<quint32> glyphs = raw.glyphIndexesForString(s);
        if (glyphs.isEmpty()) return GDI_ERROR;
        glyph = glyphs[0];
    }
    QPainterPath path = raw.pathForGlyph(glyph);
    QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32>{glyph});
    double advance = advances.isEmpty() ? 0 : advances[0].x();
    // The black box: the outline's bounds, at least one pixel.
    QRectF box = path.boundingRect();
    int left = (int)std::floor(box.left()), right = (int)std::ceil(box.right());
    // Negated to y up, then rounded outwards. A path from y -7.2 to 1.3 gives top 8 and bottom -2,
    // so a box 10 high with its origin at 8.
    int top = (int)std::ceil(-box.top()), bottom = (int)std::floor(-box.bottom());
    if (path.isEmpty()) left = right = top = bottom = 0;
    *gm = GLYPHMETRICS{};
    gm->gmBlackBoxX = (UINT)std::max(1, right - left);
    gm->gmBlackBoxY = (UINT)std::max(1, top - bottom);
    gm->gmptGlyphOrigin = POINT{left, top};
    gm->gmCellIncX = (SHORT)std::lround(advance);
    gm->gmCellIncY = 0;
    switch (format & ~GGO_GLYPH_INDEX) {
    case GGO_METRICS: return 0;
    case GGO_NATIVE: {
        std::vector<unsigned char> bytes = NativeOutline(path, m);
        // Without a buffer the caller learns the size to allocate; a blank glyph answers 0.
        if (!buffer || size == 0) return (DWORD)bytes.size();
        if (size < bytes.size()) return GDI_ERROR;
        std::memcpy(buffer, bytes.data(), bytes.size());
        return (DWORD)bytes.size();
    }
    default: return GDI_ERROR;
    }
}
