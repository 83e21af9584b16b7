#include "platform/gdi/internal/gdi_raster.h"

#include <algorithm>
#include <cmath>

#include <QLineF>

#include "platform/gdi/internal/dc_data.h"

namespace gdi {

namespace {

// The pixels of a one-pixel line from its first point on, one step along
// the major axis at a time. The minor coordinate is the line's rounded to
// the nearer pixel; where the line passes exactly between two pixels it
// takes the one with the smaller coordinate, whichever way the line runs.
struct LineWalk {
    LineWalk(long x0, long y0, long x1, long y1) : x(x0), y(y0), startX(x0), startY(y0)
    {
        const long dx = x1 - x0, dy = y1 - y0;
        xMajor = std::labs(dx) >= std::labs(dy);
        sx = dx < 0 ? -1 : 1;
        sy = dy < 0 ? -1 : 1;
        major = xMajor ? std::labs(dx) : std::labs(dy);
        const long minor = xMajor ? std::labs(dy) : std::labs(dx);
        twoMinor = 2 * minor;
        twoMajor = 2 * major;
        error = -major;
        tieSteps = (xMajor ? sy : sx) < 0;
    }
    // Where count further steps lead, in one go: the minor steps taken so
    // far follow from the error term, which stays in (-2 major, 0]
    // ([-2 major, 0) where ties step).
    void skip(long count)
    {
        if (count <= 0) return;
        const long before = minorSteps(taken);
        taken += count;
        const long moved = minorSteps(taken) - before;
        error = -major + taken * twoMinor - minorSteps(taken) * twoMajor;
        if (xMajor) {
            x += sx * count;
            y += sy * moved;
        } else {
            y += sy * count;
            x += sx * moved;
        }
    }
    // The steps, from the first pixel, whose pixel may lie inside area:
    // [first, last], empty when first > last. The walk's minor coordinate
    // stays within a pixel of the exact line's, so the range is found on
    // the exact line widened by two pixels.
    void visibleSteps(const QRect& area, long* first, long* last) const
    {
        *first = 0;
        *last = major - 1;
        const long mLo = xMajor ? area.left() : area.top(), mHi = xMajor ? area.right() : area.bottom();
        const long nLo = xMajor ? area.top() : area.left(), nHi = xMajor ? area.bottom() : area.right();
        const long m0 = xMajor ? x : y, n0 = xMajor ? y : x;
        const int ms = xMajor ? sx : sy, ns = xMajor ? sy : sx;
        // Major axis: m0 + ms * i within [mLo, mHi].
        auto clampTo = [&](double a, double b, double widen) {
            const double lo = std::min(a, b) - widen, hi = std::max(a, b) + widen;
            *first = std::max(*first, (long)std::max(-1.0, std::floor(lo)));
            *last = std::min(*last, (long)std::min((double)major, std::ceil(hi)));
        };
        clampTo((double)(mLo - m0) * ms, (double)(mHi - m0) * ms, 0);
        // Minor axis: n0 + ns * i * minor / major within [nLo - 2, nHi + 2].
        const long minor = twoMinor / 2;
        if (minor == 0) {
            if (n0 < nLo || n0 > nHi) *last = *first - 1;
        } else {
            const double perStep = (double)minor / (double)major;
            clampTo((double)(nLo - 2 - n0) * ns / perStep, (double)(nHi + 2 - n0) * ns / perStep, 1);
        }
        *first = std::max(*first, 0L);
        *last = std::min(*last, major - 1);
    }
    // The pixel of step i, counted from the line's first pixel wherever
    // the walk stands.
    void pixelAt(long i, long* px, long* py) const
    {
        const long moved = minorSteps(i);
        *px = startX + sx * (xMajor ? i : moved);
        *py = startY + sy * (xMajor ? moved : i);
    }
    // [first, last] narrowed to exactly the steps whose pixel lies inside
    // area (first > last when none does). The walk moves one way along
    // each axis, so once a pixel has come inside an edge the later ones
    // stay inside it and once one has gone past an edge the later ones
    // stay past it: those steps are one stretch, found by halving.
    void narrowTo(const QRect& area, long* first, long* last) const
    {
        auto entered = [&](long i) {
            long px, py;
            pixelAt(i, &px, &py);
            return (sx > 0 ? px >= area.left() : px <= area.right()) &&
                   (sy > 0 ? py >= area.top() : py <= area.bottom());
        };
        auto notLeft = [&](long i) {
            long px, py;
            pixelAt(i, &px, &py);
            return (sx > 0 ? px <= area.right() : px >= area.left()) &&
                   (sy > 0 ? py <= area.bottom() : py >= area.top());
        };
        if (*first > *last) return;
        // The first step that has entered: entered is false then true.
        long lo = *first, hi = *last + 1;
        while (lo < hi) {
            const long mid = lo + (hi - lo) / 2;
            if (entered(mid)) hi = mid;
            else lo = mid + 1;
        }
        *first = lo;
        // The last step that has not left: notLeft is true then false.
        lo = *first;
        hi = *last + 1;
        while (lo < hi) {
            const long mid = lo + (hi - lo) / 2;
            if (notLeft(mid)) lo = mid + 1;
            else hi = mid;
        }
        *last = lo - 1;
    }
    void step()
    {
        ++taken;
        error += twoMinor;
        const bool minorStep = error > 0 || (tieSteps && error == 0);
        if (minorStep) error -= twoMajor;
        if (xMajor) {
            x += sx;
            if (minorStep) y += sy;
        } else {
            y += sy;
            if (minorStep) x += sx;
        }
    }
    long minorSteps(long steps) const
    {
        // The minor steps after steps steps: with a = steps x 2 minor -
        // major, the least m with a - m x 2 major <= 0 (ties: < 0).
        const long a = steps * twoMinor - major;
        if (twoMajor == 0) return 0;
        const long q = a >= 0 ? a / twoMajor : -((-a + twoMajor - 1) / twoMajor);  // floor
        if (tieSteps) return q + 1;
        return q * twoMajor == a ? q : q + 1;
    }
    long x, y;
    long startX, startY;
    long taken = 0;
    long major;  // the number of pixels, the end point left out
    long twoMinor, twoMajor, error;
    int sx, sy;
    bool xMajor, tieSteps;
};

// Where a line style's pattern stands, moved on a pixel at a time: on
// answers as LineStyle::on would at the same position. Not valid for a
// pattern without length, which LineStyle::on handles itself.
class DashCursor {
public:
    explicit DashCursor(const LineStyle& style) : m_dashes(style.dashes)
    {
        int total = 0;
        for (int d : m_dashes) total += d;
        if (total <= 0) return;
        int p = style.position % total;
        for (size_t i = 0; i < m_dashes.size(); ++i) {
            if (p < m_dashes[i]) {
                m_index = i;
                m_left = m_dashes[i] - p;
                return;
            }
            p -= m_dashes[i];
        }
    }
    bool valid() const { return m_left > 0; }
    bool on() const { return m_index % 2 == 0; }
    // The pixels left in the dash or gap under way, at least 1.
    int left() const { return m_left; }
    // On by count pixels, at most left().
    void advance(long count = 1)
    {
        m_left -= (int)count;
        if (m_left > 0) return;
        do {
            m_index = (m_index + 1) % m_dashes.size();
            m_left = m_dashes[m_index];
        } while (m_left <= 0);
    }

private:
    const std::vector<int>& m_dashes;
    size_t m_index = 0;
    int m_left = 0;
};

// Steps count pixels of a walk, each inside the 32-bit image whose rows
// start stride bytes apart at bits, in a line style's dashes and gaps, in
// R2_COPYPEN; gaps are written only when opaque. The walk's state is kept
// in locals and the pixel's place stepped along with it, as the view's
// dashed jump lines, by the hundred thousand, need. The walk itself is
// left where it stood.
void WalkDashes(const LineWalk& walk, long count, DashCursor& dash, QRgb onColour, QRgb gapColour, bool gapsOpaque,
                uchar* bits, qsizetype stride)
{
    const qsizetype rowStep = stride / (qsizetype)sizeof(QRgb);
    const qsizetype alongMajor = walk.xMajor ? walk.sx : walk.sy * rowStep;
    const qsizetype alongMinor = walk.xMajor ? walk.sy * rowStep : walk.sx;
    // A minor step is taken once the error passes 0, or reaches it where
    // ties step (as LineWalk::step).
    const long limit = walk.tieSteps ? -1 : 0;
    const long twoMinor = walk.twoMinor, twoMajor = walk.twoMajor;
    long error = walk.error;
    QRgb* const image = reinterpret_cast<QRgb*>(bits);
    qsizetype at = (qsizetype)walk.y * rowStep + walk.x;
    for (long i = 0; i < count;) {
        const long run = std::min<long>(dash.left(), count - i);
        const bool on = dash.on();
        i += run;
        dash.advance(run);
        if (!on && !gapsOpaque) {
            for (long k = 0; k < run; ++k) {
                at += alongMajor;
                error += twoMinor;
                const long minorStep = -(long)(error > limit);
                error -= twoMajor & minorStep;
                at += alongMinor & minorStep;
            }
            continue;
        }
        const QRgb c = on ? onColour : gapColour;
        for (long k = 0; k < run; ++k) {
            image[at] = c;
            at += alongMajor;
            error += twoMinor;
            // Without a branch: a line's minor steps come irregularly,
            // and a mispredicted branch costs more than the pixel.
            const long minorStep = -(long)(error > limit);
            error -= twoMajor & minorStep;
            at += alongMinor & minorStep;
        }
    }
}

}  // namespace

QRgb Rop2(QRgb d, QRgb p, int rop2)
{
    QRgb r;
    switch (rop2) {
    case R2_COPYPEN: return p | 0xff000000u;
    case R2_XORPEN: r = d ^ p; break;
    case R2_NOT: r = ~d; break;
    case R2_NOTXORPEN: r = ~(d ^ p); break;
    case R2_NOP: return d;
    case R2_MASKPEN: r = d & p; break;
    case R2_MERGEPEN: r = d | p; break;
    default: {
        // The mode less one is a truth table indexed by pen * 2 + destination.
        unsigned code = (unsigned)(rop2 - 1) & 15u;
        r = 0;
        if (code & 1) r |= ~p & ~d;
        if (code & 2) r |= ~p & d;
        if (code & 4) r |= p & ~d;
        if (code & 8) r |= p & d;
    }
    }
    return r | 0xff000000u;
}

QRgb Rop3(QRgb p, QRgb s, QRgb d, unsigned rop)
{
    switch (rop) {
    case 0xCC: return s | 0xff000000u;
    case 0xF0: return p | 0xff000000u;
    case 0x88: return (s & d) | 0xff000000u;
    case 0xEE: return s | d | 0xff000000u;
    case 0x66: return (s ^ d) | 0xff000000u;
    case 0x5A: return (p ^ d) | 0xff000000u;
    case 0x55: return ~d | 0xff000000u;
    case 0x33: return ~s | 0xff000000u;
    case 0x00: return 0xff000000u;
    case 0xFF: return 0xffffffffu;
    default: break;
    }
    // Minterm i is set when the code has bit pattern * 4 + source * 2 + destination.
    QRgb r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if (!(rop & (1u << i))) continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r | 0xff000000u;
}

IndexedColours::IndexedColours(std::vector<QRgb> table, int bits)
    : m_table(std::move(table)), m_mask((1u << std::clamp(bits, 1, 8)) - 1)
{
    for (size_t i = m_table.size(); i-- > 0;) {
        m_table[i] |= 0xff000000u;
        m_exact[m_table[i]] = (unsigned)i;  // the first of equal entries wins
    }
}

unsigned IndexedColours::IndexOf(QRgb c) const
{
    c |= 0xff000000u;
    auto it = m_exact.find(c);
    if (it != m_exact.end()) return it->second;
    return m_table.empty() ? 0 : (unsigned)NearestIndex(m_table.data(), (int)m_table.size(), c);
}

const IndexedColours* IndexedColoursOf(const Dc& dc)
{
    const Bitmap* b = dc.kind == DcKind::Memory ? AsBitmap(dc.state.bitmap) : nullptr;
    return b ? b->indexed.get() : nullptr;
}

Raster::Raster(Dc& dc)
    : m_bits(dc.image->bits()), m_stride(dc.image->bytesPerLine()), m_rects(dc.visibleRects()),
      m_indexed(IndexedColoursOf(dc))
{
    for (const QRect& r : m_rects) m_bounds |= r;
    m_simple = m_rects.size() == 1;
}

void Raster::span(int y, int x0, int x1, const Paint& paint)
{
    if (x0 >= x1 || y < m_bounds.top() || y > m_bounds.bottom()) return;
    if (m_leaveOut) {
        if (const auto* runs = m_leaveOut->at(y)) {
            // The parts of the span between the runs left out.
            const CoveredRows* kept = m_leaveOut;
            m_leaveOut = nullptr;
            int from = x0;
            for (const auto& [first, last] : *runs) {
                if (first >= x1) break;
                if (first > from) span(y, from, first, paint);
                from = std::max(from, last);
            }
            if (from < x1) span(y, from, x1, paint);
            m_leaveOut = kept;
            return;
        }
    }
    QRgb* row = this->row(y);
    if (m_simple && !paint.pattern && !m_indexed) {
        // One visible rectangle and a plain colour: the short runs of wide
        // lines come here by the thousand.
        const int a = std::max(x0, m_bounds.left()), b = std::min(x1, m_bounds.right() + 1);
        const QRgb c = paint.color | 0xff000000u;
        switch (paint.rop2) {
        case R2_COPYPEN: std::fill(row + a, row + std::max(a, b), c); return;
        case R2_NOT:
            for (int x = a; x < b; ++x) row[x] = ~row[x] | 0xff000000u;
            return;
        case R2_XORPEN:
            for (int x = a; x < b; ++x) row[x] = (row[x] ^ c) | 0xff000000u;
            return;
        default:
            for (int x = a; x < b; ++x) row[x] = Rop2(row[x], c, paint.rop2);
            return;
        }
    }
    for (const QRect& r : m_rects) {
        if (y < r.top() || y > r.bottom()) continue;
        int a = std::max(x0, r.left()), b = std::min(x1, r.right() + 1);
        if (a >= b) continue;
        if (m_indexed) {
            for (int x = a; x < b; ++x) {
                QRgb c = paint.at(x, y);
                if (qAlpha(c) != 0 || !paint.pattern) row[x] = m_indexed->Mix(row[x], c, paint.rop2);
            }
        } else if (!paint.pattern) {
            QRgb c = paint.color | 0xff000000u;
            switch (paint.rop2) {
            case R2_COPYPEN: std::fill(row + a, row + b, c); break;
            case R2_XORPEN:
                for (int x = a; x < b; ++x) row[x] = (row[x] ^ c) | 0xff000000u;
                break;
            case R2_NOP: break;
            default:
                for (int x = a; x < b; ++x) row[x] = Rop2(row[x], c, paint.rop2);
            }
        } else {
            for (int x = a; x < b; ++x) {
                QRgb c = paint.at(x, y);
                if (qAlpha(c) == 0) continue;
                row[x] = Rop2(row[x], c, paint.rop2);
            }
        }
    }
}

void Raster::pixel(int x, int y, QRgb color, int rop2)
{
    if (!m_bounds.contains(x, y)) return;
    if (m_simple && !m_indexed) {
        QRgb* r = row(y);
        r[x] = Rop2(r[x], color, rop2);
        return;
    }
    for (const QRect& r : m_rects) {
        if (r.contains(x, y)) {
            QRgb* p = row(y);
            p[x] = m_indexed ? m_indexed->Mix(p[x], color, rop2) : Rop2(p[x], color, rop2);
            return;
        }
    }
}

void FillImageBox(uchar* bits, qsizetype stride, const QRect& r, QRgb colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + (qsizetype)y * stride);
        std::fill(row + r.left(), row + r.right() + 1, colour);
    }
}

void Raster::fillRect(const QRect& r, const Paint& paint)
{
    QRect c = r.intersected(m_bounds);
    if (m_simple && !paint.pattern && paint.rop2 == R2_COPYPEN && !m_indexed && !m_leaveOut) {
        // One visible rectangle, which c lies in, and a plain colour: the
        // rows straight, as span would fill them; thin grid lines are
        // mostly this.
        FillImageBox(m_bits, m_stride, c, paint.color | 0xff000000u);
        return;
    }
    for (int y = c.top(); y <= c.bottom(); ++y) span(y, c.left(), c.right() + 1, paint);
}

void Raster::fillPolygons(const std::vector<QPolygonF>& polygons, bool winding, const Paint& paint)
{
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    double top = 1e300, bottom = -1e300;
    for (const QPolygonF& poly : polygons) {
        int n = poly.size();
        for (int i = 0; i < n; ++i) {
            QPointF p = poly[i], q = poly[(i + 1) % n];
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(q.x()) || !std::isfinite(q.y()))
                return;
            if (p.y() == q.y()) continue;
            if (p.y() < q.y()) edges.push_back({p.x(), p.y(), q.x(), q.y(), 1});
            else edges.push_back({q.x(), q.y(), p.x(), p.y(), -1});
            top = std::min({top, p.y(), q.y()});
            bottom = std::max({bottom, p.y(), q.y()});
        }
    }
    if (edges.empty()) return;
    int y0 = std::max((int)std::floor(std::max(top, -1e9)), m_bounds.top());
    int y1 = std::min((int)std::ceil(std::min(bottom, 1e9)), m_bounds.bottom() + 1);
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    std::vector<std::pair<double, int>> crossings;
    std::vector<const Edge*> active;
    size_t nextEdge = 0;
    const double left = m_bounds.left() - 1.0, right = m_bounds.right() + 2.0;
    for (int y = y0; y < y1; ++y) {
        double yc = y + 0.5;
        // Edges enter the active list as the scan line reaches them and
        // leave once it has passed their lower end.
        while (nextEdge < edges.size() && edges[nextEdge].y0 <= yc) active.push_back(&edges[nextEdge++]);
        std::erase_if(active, [yc](const Edge* e) { return yc >= e->y1; });
        crossings.clear();
        for (const Edge* e : active) {
            if (e->y0 > yc) continue;
            double x = e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0);
            crossings.push_back({std::clamp(x, left, right), e->dir});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        auto fill = [&](double xa, double xb) {
            span(y, (int)std::ceil(xa - 0.5), (int)std::ceil(xb - 0.5), paint);
        };
        if (!winding) {
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) fill(crossings[i].first, crossings[i + 1].first);
        } else {
            int wind = 0;
            double start = 0;
            for (const auto& c : crossings) {
                int before = wind;
                wind += c.second;
                if (before == 0 && wind != 0) start = c.first;
                else if (before != 0 && wind == 0) fill(start, c.first);
            }
        }
    }
}

void Raster::line(QPoint a, QPoint b, QRgb color, int rop2, LineStyle* style)
{
    // Bresenham; the end pixel is left out so that joined segments and
    // figures drawn twice in XOR touch each pixel once.
    long x = a.x(), y = a.y();
    const long x1 = b.x(), y1 = b.y();
    const long dx = std::labs(x1 - x), dy = -std::labs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    // Skip quickly over a long stretch outside the image: clip by bounds.
    QRect vb = m_bounds.adjusted(-1, -1, 1, 1);
    if (std::max(x, x1) < vb.left() || std::min(x, x1) > vb.right() || std::max(y, y1) < vb.top() ||
        std::min(y, y1) > vb.bottom()) {
        if (style) style->position += (int)std::max(dx, -dy);
        return;
    }
    const bool plain = !style || style->dashes.empty();
    if (plain && dy == 0) {  // grid lines: a whole span at once
        Paint paint;
        paint.color = color;
        paint.rop2 = rop2;
        if (sx > 0) span((int)y, (int)x, (int)x1, paint);
        else span((int)y, (int)x1 + 1, (int)x + 1, paint);
        return;
    }
    if (plain && dx == 0 && m_simple && !m_indexed) {  // vertical grid lines: straight down the column
        if (x < m_bounds.left() || x > m_bounds.right()) return;
        long a = sy > 0 ? y : y1 + 1, b = sy > 0 ? y1 : y + 1;  // rows a .. b-1
        a = std::max<long>(a, m_bounds.top());
        b = std::min<long>(b, m_bounds.bottom() + 1L);
        const QRgb c = color | 0xff000000u;
        QRgb* p = row((int)std::min(a, b)) + x;
        const qsizetype step = m_stride / (qsizetype)sizeof(QRgb);
        for (long yy = a; yy < b; ++yy, p += step) {
            *p = rop2 == R2_COPYPEN ? c : rop2 == R2_XORPEN ? ((*p ^ c) | 0xff000000u) : Rop2(*p, c, rop2);
        }
        return;
    }
    if (std::max(dx, -dy) > (1L << 20)) {
        // Absurdly long: cut to the visible area first (a pixel of
        // rounding does not matter at this length).
        QLineF l(QPointF(x, y), QPointF(x1, y1));
        double t0 = 0, t1 = 1;
        const double px[4] = {-(l.dx()), l.dx(), -(l.dy()), l.dy()};
        const double qx[4] = {x - (double)vb.left(), vb.right() - (double)x, y - (double)vb.top(),
                              vb.bottom() - (double)y};
        for (int i = 0; i < 4; ++i) {
            if (px[i] == 0) {
                if (qx[i] < 0) return;
                continue;
            }
            double t = qx[i] / px[i];
            if (px[i] < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
        }
        if (t0 >= t1) return;
        QPointF p0 = l.pointAt(t0), p1 = l.pointAt(t1);
        line(p0.toPoint(), p1.toPoint(), color, rop2, style);
        return;
    }
    if (plain && m_simple && !m_indexed) {
        // One visible rectangle: test it inline and write straight through.
        const long l = m_bounds.left(), t = m_bounds.top();
        const unsigned long w = (unsigned long)m_bounds.width(), h = (unsigned long)m_bounds.height();
        const QRgb c = color | 0xff000000u;
        LineWalk walk(x, y, x1, y1);
        long first = 0, last = -1;
        walk.visibleSteps(m_bounds, &first, &last);
        walk.skip(first);
        for (long i = first; i <= last; ++i, walk.step()) {
            if ((unsigned long)(walk.x - l) < w && (unsigned long)(walk.y - t) < h) {
                QRgb* p = row((int)walk.y) + walk.x;
                *p = rop2 == R2_XORPEN ? ((*p ^ c) | 0xff000000u) : rop2 == R2_COPYPEN ? c : Rop2(*p, c, rop2);
            }
        }
        return;
    }
    // Only the steps whose pixels lie inside the visible area's box are
    // walked; a style's dashes go on from where the steps left out would
    // have left them. Every pixel of a line whose two ends lie inside the
    // box does too: a pixel's minor coordinate is the line's rounded, and
    // the line's lies between its ends'.
    LineWalk walk(x, y, x1, y1);
    long first = 0, last = walk.major - 1;
    const long bl = m_bounds.left(), br = m_bounds.right(), bt = m_bounds.top(), bb = m_bounds.bottom();
    if (x < bl || x > br || y < bt || y > bb || x1 < bl || x1 > br || y1 < bt || y1 > bb) {
        walk.visibleSteps(m_bounds, &first, &last);
        walk.narrowTo(m_bounds, &first, &last);
    }
    if (first > last) {
        if (!plain) style->position += (int)walk.major;
        return;
    }
    walk.skip(first);
    if (plain) {
        for (long i = first; i <= last; ++i, walk.step()) pixel((int)walk.x, (int)walk.y, color, rop2);
        return;
    }
    style->position += (int)first;
    DashCursor dash(*style);
    if (!dash.valid()) {
        for (long i = first; i <= last; ++i, walk.step()) {
            if (style->on()) pixel((int)walk.x, (int)walk.y, color, rop2);
            else if (style->gapsOpaque) pixel((int)walk.x, (int)walk.y, style->gapColor, rop2);
            ++style->position;
        }
    } else {
        // A dashed jump line crosses a big design's view by the hundred
        // thousand: the pattern is followed by a cursor, not found again
        // for every pixel.
        const bool direct = m_simple && !m_indexed;
        const long l = m_bounds.left(), t = m_bounds.top();
        const unsigned long w = (unsigned long)m_bounds.width(), h = (unsigned long)m_bounds.height();
        const QRgb onColour = color | 0xff000000u, gapColour = style->gapColor | 0xff000000u;
        if (direct && rop2 == R2_COPYPEN) {
            // The one visible rectangle is the box, which every step
            // walked lies in.
            WalkDashes(walk, last - first + 1, dash, onColour, gapColour, style->gapsOpaque, m_bits, m_stride);
        } else {
            // A dash or gap at a time: the pixels of a run share their
            // colour, and a gap left clear is passed over in one go.
            for (long i = first; i <= last;) {
                const long run = std::min<long>(dash.left(), last - i + 1);
                const bool on = dash.on();
                i += run;
                dash.advance(run);
                if (!on && !style->gapsOpaque) {
                    walk.skip(run);
                    continue;
                }
                const QRgb c = on ? color : style->gapColor;
                if (!direct) {
                    for (long k = 0; k < run; ++k, walk.step()) pixel((int)walk.x, (int)walk.y, c, rop2);
                } else {
                    for (long k = 0; k < run; ++k, walk.step()) {
                        if ((unsigned long)(walk.x - l) < w && (unsigned long)(walk.y - t) < h) {
                            QRgb* p = row((int)walk.y) + walk.x;
                            *p = Rop2(*p, c, rop2);
                        }
                    }
                }
            }
        }
        style->position += (int)(last - first + 1);
    }
    style->position += (int)(walk.major - 1 - last);
}

}  // namespace gdi
