// Block transfers: PatBlt, BitBlt, StretchBlt, StretchDIBits and
// SetDIBitsToDevice, with ternary raster operations applied pixel by pixel
// on image targets and plain copies on printers.
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/gdi/block_batches.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/internal/gdi_paint.h"
#include "platform/gdi/internal/gdi_raster.h"

namespace {

bool UsesSource(unsigned rop) { return (((rop >> 2) ^ rop) & 0x33) != 0; }
bool UsesPattern(unsigned rop) { return (((rop >> 4) ^ rop) & 0x0F) != 0; }

// A source prepared for the destination: its pixels in the destination's
// colours, and the part of it to read (may be mirrored: negative sizes).
struct Source {
    QImage image;
    // In image pixels: the first pixel read and signed counts; a negative
    // count reads from that pixel towards the left or the top.
    QRectF rect;
};

// The pixels a source rectangle reads, normalised.
QRect Covered(const QRectF& r)
{
    const int x = (int)r.left(), y = (int)r.top(), w = (int)r.width(), h = (int)r.height();
    return QRect(w < 0 ? x + w + 1 : x, h < 0 ? y + h + 1 : y, std::abs(w), std::abs(h));
}

// Which of `from` source pixels the i-th of `to` destination pixels along
// an axis reads (both counted from the edge where the transfer starts), as
// Windows picks them: growing, the pixel under the destination pixel's
// centre, ties going to the earlier one; shrinking, rows take the first
// pixel of each group and columns the last, rounded to the nearer edge.
long long SourceIndex(long long i, long long from, long long to, bool across)
{
    if (to >= from) return ((2 * i + 1) * from - 1) / (2 * to);
    if (across) return (2 * (i + 1) * from + to) / (2 * to) - 1;
    return (2 * i * from + to) / (2 * to);
}

// Monochrome sources take the destination's text colour for black and
// its background colour for white; monochrome destinations take white for
// the source context's background colour and black for the rest.
QImage ConvertSource(const QImage& src, bool srcMono, COLORREF srcBk, const gdi::Dc* srcDc, const gdi::Dc& dst)
{
    const bool dstMono = dst.monochrome();
    if (srcMono == dstMono) return src;
    QImage out = src.copy();
    if (srcMono) {
        const QRgb fg = gdi::Resolve(dst, dst.state.textColor), bg = gdi::Resolve(dst, dst.state.bkColor);
        for (int y = 0; y < out.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x) row[x] = (row[x] & 0xffffff) ? bg : fg;
        }
    } else {
        const QRgb bk = srcDc ? gdi::ResolveTrue(*srcDc, srcBk) : gdi::RgbOf(srcBk);
        for (int y = 0; y < out.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                row[x] = ((row[x] ^ bk) & 0xffffff) == 0 ? 0xffffffffu : 0xff000000u;
        }
    }
    return out;
}

// The destination rectangle in device pixels, mirrored sizes allowed.
struct Target {
    int x, y, w, h;
};

bool Transfer(gdi::Dc& dst, Target t, const Source* src, unsigned rop)
{
    if (t.w == 0 || t.h == 0) return TRUE;
    gdi::Paint pattern;
    QImage patternStorage;
    bool hasPattern = gdi::BrushPaint(dst, dst.state.brush, &pattern, &patternStorage);
    if (UsesPattern(rop) && !hasPattern) pattern.color = 0xff000000u;  // a hollow brush reads as black
    // A negative size runs from the pixel at x leftwards: x + w + 1 .. x.
    QRect box(t.w < 0 ? t.x + t.w + 1 : t.x, t.h < 0 ? t.y + t.h + 1 : t.y, std::abs(t.w), std::abs(t.h));
    // Source pixel of destination pixel `d` along an axis.
    auto sourceAt = [&](long long d, int first, int count, double srcFirst, double srcCount, bool across) {
        const long long i = count < 0 ? first - d : d - first;
        const long long j = SourceIndex(i, (long long)std::abs(srcCount), std::abs(count), across);
        return srcCount < 0 ? (long long)srcFirst - j : (long long)srcFirst + j;
    };

    if (QPainter* p = gdi::PrinterPainter(dst)) {
        // Printers copy: the source when there is one, else the pattern.
        if (src) {
            QImage part = src->image.copy(Covered(src->rect));
            part = part.mirrored(src->rect.width() * t.w < 0, src->rect.height() * t.h < 0);
            if ((rop & 0xff) == 0x33) part.invertPixels();
            p->drawImage(box, part);
        } else if (rop == 0x00 || rop == 0xff) {
            p->fillRect(box, rop ? Qt::white : Qt::black);
        } else if (rop != 0xAA && rop != 0x55) {
            p->fillRect(box, pattern.pattern ? QBrush(*pattern.pattern) : QBrush(QColor::fromRgb(pattern.color)));
        }
        return TRUE;
    }
    if (!dst.raster()) return FALSE;
    QImage& img = *dst.image;
    QRegion vis = dst.visible() & QRegion(box);
    const bool usesPattern = UsesPattern(rop);
    const gdi::IndexedColours* indexed = gdi::IndexedColoursOf(dst);
    if (!src && !indexed && (rop == 0x00 || rop == 0xFF)) {
        // Blackness and whiteness read nothing: each row's part is filled
        // whole (a large text is drawn on a bitmap of millions of pixels).
        const QRgb value = gdi::Rop3(0, 0, 0, rop);
        for (const QRect& r : vis) gdi::FillImageBox(img.bits(), img.bytesPerLine(), r, value);
        return TRUE;
    }
    const bool plainCopy =
        rop == 0xCC && src && src->rect.width() == t.w && src->rect.height() == t.h && t.w > 0 && t.h > 0;
    for (const QRect& r : vis) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            const QRgb* srow = nullptr;
            if (src) {
                const long long iy = sourceAt(y, t.y, t.h, src->rect.top(), src->rect.height(), false);
                if (iy < 0 || iy >= src->image.height()) continue;
                srow = reinterpret_cast<const QRgb*>(src->image.constScanLine((int)iy));
            }
            if (plainCopy) {
                int sx0 = (int)std::floor(src->rect.left() + (r.left() - t.x));  // one to one: edges agree
                int a = r.left(), b = r.right() + 1;
                if (sx0 < 0) { a -= sx0; sx0 = 0; }
                b = std::min(b, a + (src->image.width() - sx0));
                if (a < b) std::memcpy(row + a, srow + sx0, sizeof(QRgb) * (size_t)(b - a));
                continue;
            }
            for (int x = r.left(); x <= r.right(); ++x) {
                QRgb s = 0;
                if (srow) {
                    const long long ix = sourceAt(x, t.x, t.w, src->rect.left(), src->rect.width(), true);
                    if (ix < 0 || ix >= src->image.width()) continue;
                    s = srow[ix];
                }
                QRgb pat = pattern.at(x, y);
                // The background of a hatch in transparent mode leaves the pixel alone.
                if (usesPattern && pattern.pattern && qAlpha(pat) == 0) continue;
                row[x] = indexed ? indexed->Mix3(pat, s, row[x], rop) : gdi::Rop3(pat, s, row[x], rop);
            }
        }
    }
    return TRUE;
}

Target TargetOf(const gdi::Dc& dc, int x, int y, int w, int h)
{
    QPoint a = gdi::ToDevice(dc, x, y), b = gdi::ToDevice(dc, x + w, y + h);
    return Target{a.x(), a.y(), b.x() - a.x(), b.y() - a.y()};
}

// Smooth scaling for the halftone mode: the source part resampled to the
// destination size, read one to one afterwards.
void Halftone(Source& s, Target t)
{
    QRect sr = Covered(s.rect);
    int w = std::abs(t.w), h = std::abs(t.h);
    if (w == 0 || h == 0 || (long long)w * h > (1LL << 26)) return;
    QImage part = s.image.copy(sr).mirrored(s.rect.width() * t.w < 0, s.rect.height() * t.h < 0);
    s.image = part.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32);
    s.rect = QRectF(t.w < 0 ? w - 1 : 0, t.h < 0 ? h - 1 : 0, t.w, t.h);
}

BOOL StretchFromImage(gdi::Dc& dst, Target t, const QImage& image, bool mono, COLORREF srcBk, const gdi::Dc* srcDc,
                      QRectF srcRect, DWORD rop)
{
    unsigned code = (rop >> 16) & 0xff;
    if (!UsesSource(code)) return Transfer(dst, t, nullptr, code);
    if (image.isNull()) return FALSE;
    // Only the part read is copied, so that a context may copy onto itself.
    QRect need = Covered(srcRect).intersected(image.rect());
    if (need.isEmpty()) return TRUE;
    Source s;
    s.image = ConvertSource(image.copy(need), mono, srcBk, srcDc, dst);
    s.rect = srcRect.translated(-need.topLeft());
    if (dst.state.stretchMode == HALFTONE && (std::abs(t.w) != std::abs(srcRect.width()) ||
                                              std::abs(t.h) != std::abs(srcRect.height())))
        Halftone(s, t);
    return Transfer(dst, t, &s, code);
}

// The plain copy of BitBlt between two image contexts without mapping,
// set up once for any number of blocks: each row goes straight from the
// source image into the destination image, clipped to the destination's
// visible rectangles and to the source image as Transfer's one-to-one copy
// is, without its copy of the source and its region arithmetic. This is
// the path of the many small copies of cached images (chart cells,
// glyphs). A context copying onto its own image is left to Transfer,
// which reads from a copy.
class DirectCopier {
public:
    bool Prepare(gdi::Dc& dst, const gdi::Dc& src)
    {
        if (dst.image == src.image || dst.state.mapMode != MM_TEXT || src.state.mapMode != MM_TEXT ||
            dst.monochrome() != src.monochrome() || !dst.raster() || !src.raster())
            return false;
        const QPoint d = gdi::ToDevice(dst, 0, 0), s = gdi::ToDevice(src, 0, 0);
        m_dstX = d.x();
        m_dstY = d.y();
        m_srcX = s.x();
        m_srcY = s.y();
        m_srcWidth = src.image->width();
        m_srcHeight = src.image->height();
        m_to = dst.image->bits();
        m_toStride = dst.image->bytesPerLine();
        m_from = src.image->constBits();
        m_fromStride = src.image->bytesPerLine();
        m_visible = &dst.visibleRects();
        return true;
    }

    // Logical units of the two contexts; sizes above 0.
    void Copy(int x, int y, int w, int h, int xs, int ys) const
    {
        // In device pixels of the destination, right and bottom excluded;
        // wide enough for any int arguments.
        const long long dx = (long long)x + m_dstX, dy = (long long)y + m_dstY;
        const long long shiftX = (long long)xs + m_srcX - dx, shiftY = (long long)ys + m_srcY - dy;
        // The destination pixels whose source pixel lies in the source image.
        const long long left = std::max(dx, -shiftX), top = std::max(dy, -shiftY);
        const long long right = std::min(dx + w, m_srcWidth - shiftX), bottom = std::min(dy + h, m_srcHeight - shiftY);
        for (const QRect& v : *m_visible) {
            const long long l = std::max(left, (long long)v.left()), t = std::max(top, (long long)v.top());
            const long long r = std::min(right, (long long)v.right() + 1);
            const long long b = std::min(bottom, (long long)v.bottom() + 1);
            if (l >= r || t >= b) continue;
            const size_t count = (size_t)(r - l);
            for (long long row = t; row < b; ++row) {
                auto* to = reinterpret_cast<QRgb*>(m_to + (qsizetype)row * m_toStride) + l;
                const auto* from = reinterpret_cast<const QRgb*>(m_from + (qsizetype)(row + shiftY) * m_fromStride) +
                                   (l + shiftX);
                if (count <= 4) {
                    // Cell images at small zooms: a call to the library's
                    // copy would cost more than the pixels.
                    for (size_t i = 0; i < count; ++i) to[i] = from[i];
                } else {
                    std::copy_n(from, count, to);
                }
            }
        }
    }

    // Blocks of one size whose destinations share their top row (a row of
    // chart cells): each block's clipping is worked out once, then the
    // band is copied a pixel row at a time across all of them, so that the
    // destination's rows are written in order.
    void CopyBand(const BLOCK_COPY* blocks, int count, int w, int h)
    {
        if (m_visible->size() != 1) {
            for (int i = 0; i < count; ++i) Copy(blocks[i].x, blocks[i].y, w, h, blocks[i].xSrc, blocks[i].ySrc);
            return;
        }
        const QRect& v = m_visible->front();
        const long long dy = (long long)blocks[0].y + m_dstY;
        const long long top = std::max(dy, (long long)v.top()), bottom = std::min(dy + h, (long long)v.bottom() + 1);
        if (top >= bottom) return;
        struct Piece {
            long long to, from;  // pixel offsets of the band's top row
            long long count;
        };
        static thread_local std::vector<Piece> pieces;
        pieces.clear();
        const long long toStep = m_toStride / (long long)sizeof(QRgb), fromStep = m_fromStride / (long long)sizeof(QRgb);
        for (int i = 0; i < count; ++i) {
            const BLOCK_COPY& b = blocks[i];
            const long long dx = (long long)b.x + m_dstX;
            const long long shiftX = (long long)b.xSrc + m_srcX - dx, shiftY = (long long)b.ySrc + m_srcY - dy;
            if (top + shiftY < 0 || bottom + shiftY > m_srcHeight) {
                // Partly outside the source's rows: the general way.
                Copy(b.x, b.y, w, h, b.xSrc, b.ySrc);
                continue;
            }
            const long long left = std::max({dx, -shiftX, (long long)v.left()});
            const long long right = std::min({dx + w, m_srcWidth - shiftX, (long long)v.right() + 1});
            if (left < right) pieces.push_back({top * toStep + left, (top + shiftY) * fromStep + left + shiftX, right - left});
        }
        auto* to = reinterpret_cast<QRgb*>(m_to);
        const auto* from = reinterpret_cast<const QRgb*>(m_from);
        // Cells at small zooms are a few pixels wide: copies of a size the
        // compiler knows, without a call.
        auto rows = [&](auto copy) {
            for (long long row = 0; row < bottom - top; ++row) {
                const long long toRow = row * toStep, fromRow = row * fromStep;
                for (const Piece& p : pieces) copy(to + p.to + toRow, from + p.from + fromRow, p.count);
            }
        };
        auto fixed = [&](auto size) {
            rows([](QRgb* t, const QRgb* f, long long count) {
                if (count == decltype(size)::value) std::memcpy(t, f, decltype(size)::value * sizeof(QRgb));
                else std::copy_n(f, count, t);
            });
        };
        switch (w) {
        case 1: fixed(std::integral_constant<long long, 1>{}); break;
        case 2: fixed(std::integral_constant<long long, 2>{}); break;
        case 3: fixed(std::integral_constant<long long, 3>{}); break;
        case 4: fixed(std::integral_constant<long long, 4>{}); break;
        default: rows([](QRgb* t, const QRgb* f, long long count) { std::copy_n(f, count, t); });
        }
    }

    // count blocks of w x h along a row, step (at least w) pixels apart,
    // each a copy of the same source block (BitBltBlockRuns). A source row
    // of one colour, all of it inside the source, is filled across the
    // whole run at once, the pixels between the blocks included; other
    // rows are copied block by block.
    void CopyRun(const BLOCK_RUN& run, int w, int h, int step)
    {
        for (const QRect& v : *m_visible) {
            RunPiece piece;
            if (!ClipRun(run, w, h, step, v, &piece)) continue;
            const long long length = piece.right - piece.left;
            if (piece.a == 0 && piece.b == w && step == w && length >= 2 * w && length <= kShortRepeat) {
                // Cells of 4 or 8 pixels side by side (small zooms without
                // grid lines): the source block's row stored again block
                // by block, each store of a size known here, which costs
                // less than a copy call per doubling on a run this short,
                // and gives a row of one colour as the fill would. The
                // stores read the source, not pixels just written, which
                // the processor would have to wait for.
                if (w == 4) {
                    RepeatRows<4>(piece);
                    continue;
                }
                if (w == 8) {
                    RepeatRows<8>(piece);
                    continue;
                }
            }
            for (long long row = piece.top; row < piece.bottom; ++row) CopyRunRow(piece, row, w, step);
        }
    }

private:
    // Runs of small blocks up to this many pixels long are repeated block
    // by block rather than by doubling.
    static constexpr long long kShortRepeat = 256;

    // One run within one visible rectangle: its rows, the columns it
    // writes, and where its source block lies.
    struct RunPiece {
        long long top, bottom;   // destination rows, bottom excluded
        long long left, right;   // destination columns, right excluded
        long long dx;            // the first block's left edge
        long long shiftY, sx;    // source row = destination row + shiftY; the block's left column
        long long a, b;          // the block's columns that have source pixels
        long long count;         // blocks in the run
    };

    bool ClipRun(const BLOCK_RUN& run, int w, int h, int step, const QRect& v, RunPiece* piece) const
    {
        const long long dx = (long long)run.x + m_dstX, dy = (long long)run.y + m_dstY;
        const long long shiftY = (long long)run.ySrc + m_srcY - dy, sx = (long long)run.xSrc + m_srcX;
        // The block's columns that have source pixels, from its left edge.
        const long long a = std::max(0LL, -sx), b = std::min((long long)w, m_srcWidth - sx);
        if (a >= b) return false;
        const long long spanLeft = dx + a, spanRight = dx + (long long)(run.count - 1) * step + b;
        piece->top = std::max({dy, (long long)v.top(), -shiftY});
        piece->bottom = std::min({dy + h, (long long)v.bottom() + 1, m_srcHeight - shiftY});
        piece->left = std::max(spanLeft, (long long)v.left());
        piece->right = std::min(spanRight, (long long)v.right() + 1);
        piece->dx = dx;
        piece->shiftY = shiftY;
        piece->sx = sx;
        piece->a = a;
        piece->b = b;
        piece->count = run.count;
        return piece->top < piece->bottom && piece->left < piece->right;
    }

    // The rows of a run of blocks size pixels wide side by side, each the
    // block's row from where the row starts in it (left is not left of
    // dx: a mask, not a division).
    template <long long size> void RepeatRows(const RunPiece& piece) const
    {
        const long long phase = (piece.left - piece.dx) & (size - 1);
        for (long long row = piece.top; row < piece.bottom; ++row) {
            auto* to = reinterpret_cast<QRgb*>(m_to + (qsizetype)row * m_toStride);
            const auto* from =
                reinterpret_cast<const QRgb*>(m_from + (qsizetype)(row + piece.shiftY) * m_fromStride) + piece.sx;
            long long x = piece.left;
            for (long long k = phase; k > 0 && k < size; ++k, ++x) to[x] = from[k];
            for (; x + size <= piece.right; x += size) std::memcpy(to + x, from, sizeof(QRgb) * size);
            for (long long k = 0; x < piece.right; ++x, ++k) to[x] = from[k];
        }
    }

    // One destination row of a run.
    void CopyRunRow(const RunPiece& piece, long long row, int w, int step) const
    {
        const long long dx = piece.dx, a = piece.a, b = piece.b, left = piece.left, right = piece.right;
        const bool whole = a == 0 && b == w;
        auto* to = reinterpret_cast<QRgb*>(m_to + (qsizetype)row * m_toStride);
        const auto* from = reinterpret_cast<const QRgb*>(m_from + (qsizetype)(row + piece.shiftY) * m_fromStride) +
                           piece.sx;
        const QRgb colour = from[a];
        bool plain = whole;
        for (long long x = a + 1; x < b && plain; ++x) plain = from[x] == colour;
        if (plain) {
            std::fill(to + left, to + right, colour);
            return;
        }
        if (whole && step == w && right - left >= 2 * w) {
            // Blocks side by side: the row repeats every w pixels from dx.
            const long long length = right - left;
            // The first w pixels set one by one from where the row starts
            // in its block (one division for the row rather than one a
            // pixel), and the rest copied from what is already set, in
            // whole repeats, doubling each time.
            for (long long p = left, k = (left - dx) % w; p < left + w; ++p) {
                to[p] = from[k];
                if (++k == w) k = 0;
            }
            for (long long done = w; done < length;) {
                const long long more = std::min(done, length - done);
                std::memcpy(to + left + done, to + left, (size_t)more * sizeof(QRgb));
                done += more;
            }
            return;
        }
        // Only the blocks that meet the visible columns.
        long long i = std::max(0LL, (left - dx - b) / step);
        for (long long x = dx + i * step; i < piece.count && x + a < right; ++i, x += step) {
            const long long l = std::max(x + a, left), r = std::min(x + b, right);
            // Cells at small zooms are a few pixels wide: a loop, not a
            // call.
            if (r - l <= 8)
                for (long long p = l; p < r; ++p) to[p] = from[p - x];
            else if (l < r)
                std::copy_n(from + (l - x), r - l, to + l);
        }
    }

    long long m_dstX = 0, m_dstY = 0, m_srcX = 0, m_srcY = 0, m_srcWidth = 0, m_srcHeight = 0;
    uchar* m_to = nullptr;
    const uchar* m_from = nullptr;
    qsizetype m_toStride = 0, m_fromStride = 0;
    const std::vector<QRect>* m_visible = nullptr;
};

}  // namespace

BOOL PatBlt(HDC h, int x, int y, int w, int hgt, DWORD rop)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return FALSE;
    unsigned code = (rop >> 16) & 0xff;
    if (UsesSource(code)) return FALSE;
    return Transfer(*dc, TargetOf(*dc, x, y, w, hgt), nullptr, code);
}

BOOL StretchBlt(HDC hd, int x, int y, int w, int h, HDC hs, int xs, int ys, int ws, int hsrc, DWORD rop)
{
    gdi::Dc* dst = gdi::LookupDc(hd);
    if (!dst) return FALSE;
    unsigned code = (rop >> 16) & 0xff;
    Target t = TargetOf(*dst, x, y, w, h);
    if (!UsesSource(code)) return Transfer(*dst, t, nullptr, code);
    gdi::Dc* src = gdi::LookupDc(hs);
    if (!src || !src->raster()) return FALSE;
    QPoint a = gdi::ToDevice(*src, xs, ys), b = gdi::ToDevice(*src, xs + ws, ys + hsrc);
    QRectF sr(a.x(), a.y(), b.x() - a.x(), b.y() - a.y());
    if (sr.width() == 0 || sr.height() == 0) return FALSE;
    return StretchFromImage(*dst, t, *src->image, src->monochrome(), src->state.bkColor, src, sr, rop);
}

BOOL BitBlt(HDC hd, int x, int y, int w, int h, HDC hs, int xs, int ys, DWORD rop)
{
    gdi::Dc* dst = gdi::LookupDc(hd);
    if (!dst) return FALSE;
    gdi::Dc* src = gdi::LookupDc(hs);
    if (DirectCopier copier; src && rop == SRCCOPY && w > 0 && h > 0 && copier.Prepare(*dst, *src)) {
        copier.Copy(x, y, w, h, xs, ys);
        return TRUE;
    }
    // The source's extent in its own logical units, so that both mappings apply.
    int ws = w, hsrc = h;
    if (src) {
        Target td = TargetOf(*dst, x, y, w, h);
        gdi::Transform ts = gdi::TransformOf(src->state);
        if (ts.sx != 0 && ts.sy != 0) {
            ws = (int)std::lround(td.w / ts.sx);
            hsrc = (int)std::lround(td.h / ts.sy);
        }
    }
    return StretchBlt(hd, x, y, w, h, hs, xs, ys, ws, hsrc, rop);
}

int StretchDIBits(HDC h, int x, int y, int w, int hgt, int xs, int ys, int ws, int hs, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !info || !bits) return 0;
    QImage img = gdi::ImageFromDib(info, bits, SIZE_MAX, usage, gdi::AsPalette(dc->state.palette));
    if (img.isNull()) return 0;
    // Source rows of a bottom-up DIB count from its bottom.
    double top = info->bmiHeader.biHeight > 0 ? img.height() - ys - hs : ys;
    QRectF sr(xs, top, ws, hs);
    if (ws == 0 || hs == 0) return 0;
    Target t = TargetOf(*dc, x, y, w, hgt);
    if (!StretchFromImage(*dc, t, img, false, 0, nullptr, sr, rop)) return 0;
    return img.height();
}

int SetDIBitsToDevice(HDC h, int x, int y, DWORD w, DWORD hgt, int xs, int ys, UINT startScan, UINT scanLines,
                      const void* bits, const BITMAPINFO* info, UINT usage)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || !info || !bits || scanLines == 0 || w > INT_MAX || hgt > INT_MAX) return 0;
    const BITMAPINFOHEADER& hd = info->bmiHeader;
    if (hd.biSize < sizeof(BITMAPINFOHEADER) || hd.biSize > 1024) return 0;
    const bool bottomUp = hd.biHeight > 0;
    const long fullHeight = bottomUp ? hd.biHeight : -(long)hd.biHeight;
    if (fullHeight <= 0 || startScan >= (UINT)fullHeight) return 0;
    scanLines = std::min<UINT>(scanLines, (UINT)(fullHeight - startScan));
    // The bits hold only the band of rows startScan .. startScan + scanLines.
    std::vector<unsigned char> header(gdi::DibInfoSize(info));
    std::memcpy(header.data(), info, header.size());
    auto* band = reinterpret_cast<BITMAPINFO*>(header.data());
    band->bmiHeader.biHeight = bottomUp ? (LONG)scanLines : -(LONG)scanLines;
    QImage img = gdi::ImageFromDib(band, bits, SIZE_MAX, usage, gdi::AsPalette(dc->state.palette));
    if (img.isNull()) return 0;
    long bandTop = bottomUp ? fullHeight - (long)startScan - (long)scanLines : (long)startScan;
    long srcTop = bottomUp ? fullHeight - ys - (long)hgt : ys;
    QRectF sr(xs, (double)(srcTop - bandTop), (double)w, (double)hgt);
    Target t = TargetOf(*dc, x, y, (int)w, (int)hgt);
    // Device units one to one, whatever the mapping's scale.
    t.w = (int)w;
    t.h = (int)hgt;
    if (!StretchFromImage(*dc, t, img, false, 0, nullptr, sr, SRCCOPY)) return 0;
    return (int)scanLines;
}

BOOL BitBltBlocks(HDC hd, int w, int h, HDC hs, const BLOCK_COPY* blocks, int count)
{
    gdi::Dc* dst = gdi::LookupDc(hd);
    gdi::Dc* src = gdi::LookupDc(hs);
    if (!dst || !src || count < 0 || (count > 0 && !blocks)) return FALSE;
    if (DirectCopier copier; w > 0 && h > 0 && copier.Prepare(*dst, *src)) {
        // Runs of blocks on the same row, as a painter of cells gives them.
        for (int i = 0; i < count;) {
            int end = i + 1;
            while (end < count && blocks[end].y == blocks[i].y) ++end;
            copier.CopyBand(blocks + i, end - i, w, h);
            i = end;
        }
        return TRUE;
    }
    BOOL all = TRUE;
    for (int i = 0; i < count; ++i)
        if (!BitBlt(hd, blocks[i].x, blocks[i].y, w, h, hs, blocks[i].xSrc, blocks[i].ySrc, SRCCOPY)) all = FALSE;
    return all;
}

BOOL BitBltBlockRuns(HDC hd, int w, int h, int step, HDC hs, const BLOCK_RUN* runs, int count)
{
    gdi::Dc* dst = gdi::LookupDc(hd);
    gdi::Dc* src = gdi::LookupDc(hs);
    if (!dst || !src || count < 0 || (count > 0 && !runs)) return FALSE;
    if (w <= 0 || h <= 0 || step < w) return FALSE;
    if (DirectCopier copier; copier.Prepare(*dst, *src)) {
        for (int i = 0; i < count; ++i)
            if (runs[i].count > 0) copier.CopyRun(runs[i], w, h, step);
        return TRUE;
    }
    // Any other pair of contexts: block by block, then each plain source
    // row filled across the gaps.
    BOOL all = TRUE;
    std::vector<COLORREF> row((size_t)w);
    for (int i = 0; i < count; ++i) {
        const BLOCK_RUN& run = runs[i];
        for (int j = 0; j < run.count; ++j)
            if (!BitBlt(hd, run.x + j * step, run.y, w, h, hs, run.xSrc, run.ySrc, SRCCOPY)) all = FALSE;
        if (run.count < 2 || step == w) continue;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) row[(size_t)x] = GetPixel(hs, run.xSrc + x, run.ySrc + y);
            if (row[0] == CLR_INVALID || std::count(row.begin(), row.end(), row[0]) != w) continue;
            HBRUSH brush = CreateSolidBrush(row[0]);
            for (int j = 0; j + 1 < run.count; ++j) {
                const RECT gap{run.x + j * step + w, run.y + y, run.x + (j + 1) * step, run.y + y + 1};
                FillRect(hd, &gap, brush);
            }
            DeleteObject(brush);
        }
    }
    return all;
}

BOOL FillRects(HDC h, const RECT* rects, int count, HBRUSH brush)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || count < 0 || (count > 0 && !rects)) return FALSE;
    gdi::Paint paint;
    QImage storage;
    const std::vector<QRect>& visible = dc->visibleRects();
    if (!dc->raster() || visible.size() != 1 || gdi::IndexedColoursOf(*dc) ||
        !gdi::BrushPaint(*dc, brush, &paint, &storage) || paint.pattern) {
        // Printers, colour tables, patterns and clips of several pieces:
        // one by one.
        BOOL all = TRUE;
        for (int i = 0; i < count; ++i)
            if (!FillRect(h, &rects[i], brush)) all = FALSE;
        return all;
    }
    // One visible rectangle and a plain colour: the rectangles clipped to
    // it and filled a row at a time, each row from left to right, so that
    // upright lines do not walk down the image one row apart. Rectangles
    // one row high (level lines) are filled as their row comes; those one
    // pixel wide (upright lines) are kept as bare columns.
    // The boxes by their top row, in the order given within a row (a
    // counting sort: grids give tens of thousands of boxes, left to right
    // within a row).
    const QRect& area = visible.front();
    std::vector<int> starts((size_t)area.height() + 1, 0);
    std::vector<QRect> clipped;
    clipped.reserve((size_t)count);
    for (int i = 0; i < count; ++i) {
        QRect box = gdi::FilledPixels(*dc, rects[i]) & area;
        if (box.isEmpty()) continue;
        clipped.push_back(box);
        ++starts[(size_t)(box.top() - area.top())];
    }
    for (size_t row = 0, at = 0; row < starts.size(); ++row) {
        const int n = starts[row];
        starts[row] = (int)at;
        at += (size_t)n;
    }
    std::vector<QRect> boxes(clipped.size());
    for (const QRect& box : clipped) boxes[(size_t)starts[(size_t)(box.top() - area.top())]++] = box;
    const QRgb colour = paint.color | 0xff000000u;
    uchar* bits = dc->image->bits();
    const qsizetype stride = dc->image->bytesPerLine();
    struct Active {
        int left, right, bottom;
    };
    std::vector<Active> wide, upright;
    std::vector<int> columns;  // the left of each upright box
    size_t next = 0;
    int firstEnd = INT_MAX;  // the last row of the active box that ends first
    for (int y = boxes.empty() ? 0 : boxes.front().top(); next < boxes.size() || !wide.empty() || !upright.empty();
         ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + (qsizetype)y * stride);
        for (; next < boxes.size() && boxes[next].top() == y; ++next) {
            const QRect& box = boxes[next];
            if (box.height() == 1) {
                std::fill(row + box.left(), row + box.right() + 1, colour);
                continue;
            }
            (box.width() == 1 ? upright : wide).push_back({box.left(), box.right(), box.bottom()});
            if (box.width() == 1) columns.push_back(box.left());
            firstEnd = std::min(firstEnd, box.bottom());
        }
        if (wide.empty() && upright.empty()) {
            if (next < boxes.size()) y = boxes[next].top() - 1;
            continue;
        }
        for (const Active& box : wide) std::fill(row + box.left, row + box.right + 1, colour);
        for (int x : columns) row[x] = colour;
        if (y == firstEnd) {
            auto ended = [y](const Active& box) { return box.bottom == y; };
            std::erase_if(wide, ended);
            if (std::erase_if(upright, ended)) {
                columns.clear();
                for (const Active& box : upright) columns.push_back(box.left);
            }
            firstEnd = INT_MAX;
            for (const Active& box : wide) firstEnd = std::min(firstEnd, box.bottom);
            for (const Active& box : upright) firstEnd = std::min(firstEnd, box.bottom);
        }
    }
    return TRUE;
}

BOOL FillRowRuns(HDC h, const ROW_BAND* bands, int bandCount, const ROW_RUN* runs, int runCount,
                 const COLORREF* colours, int colourCount)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc || bandCount < 0 || runCount < 0 || colourCount < 0 || (bandCount > 0 && !bands) ||
        (runCount > 0 && !runs) || (colourCount > 0 && !colours))
        return FALSE;
    long long taken = 0;
    bool negative = false;
    for (int b = 0; b < bandCount; ++b) {
        negative |= bands[b].count < 0;
        taken += bands[b].count;
    }
    if (negative || taken > runCount) return FALSE;
    if (taken == 0) return TRUE;
    // A table of a few colours resolved once for the call.
    constexpr int kFewColours = 64;
    const std::vector<QRect>& visible = dc->visibleRects();
    if (!dc->raster() || visible.size() != 1 || dc->state.mapMode != MM_TEXT || gdi::IndexedColoursOf(*dc) ||
        colourCount > kFewColours) {
        // Printers, other mappings, colour tables, clips of several pieces:
        // run by run.
        BOOL all = TRUE;
        HBRUSH brush = nullptr;
        int brushColour = -1;
        for (int b = 0, i = 0; b < bandCount; ++b)
            for (int end = i + bands[b].count; i < end; ++i) {
                const ROW_RUN& run = runs[i];
                if ((unsigned)run.colour >= (unsigned)colourCount) continue;
                if (run.colour != brushColour) {
                    if (brush) DeleteObject(brush);
                    brush = CreateSolidBrush(colours[run.colour]);
                    brushColour = run.colour;
                }
                const RECT rect{run.left, bands[b].top, run.right, bands[b].bottom};
                if (!FillRect(h, &rect, brush)) all = FALSE;
            }
        if (brush) DeleteObject(brush);
        return all;
    }
    QRgb resolved[kFewColours];
    for (int c = 0; c < colourCount; ++c) resolved[c] = gdi::Resolve(*dc, colours[c]) | 0xff000000u;
    // The text mapping only moves the origin. A reversed band or run fills
    // from the pixel after its bottom or right edge to its top or left
    // edge, as FillRect does.
    const QRect& area = visible.front();
    const long long dx = (long long)dc->state.viewportOrg.x - dc->state.windowOrg.x;
    const long long dy = (long long)dc->state.viewportOrg.y - dc->state.windowOrg.y;
    const long long areaLeft = area.left(), areaRight = area.right() + 1LL;
    uchar* bits = dc->image->bits();
    const qsizetype stride = dc->image->bytesPerLine();
    for (int b = 0, first = 0; b < bandCount; first += bands[b].count, ++b) {
        const ROW_BAND& band = bands[b];
        const long long y0 = std::max<long long>((band.top <= band.bottom ? band.top : band.bottom + 1LL) + dy,
                                                 area.top());
        const long long y1 = std::min<long long>((band.top <= band.bottom ? band.bottom : band.top + 1LL) + dy,
                                                 area.bottom() + 1LL);
        // A few rows at a time, each run down all of them in turn: the rows
        // stay in the processor's cache, and a run one pixel wide (an
        // upright line) costs one store a row.
        constexpr long long kRowsAtOnce = 8;
        for (long long y = y0; y < y1; y += kRowsAtOnce) {
            const int rows = (int)std::min(kRowsAtOnce, y1 - y);
            uchar* top = bits + (qsizetype)y * stride;
            for (int i = first, end = first + band.count; i < end; ++i) {
                const ROW_RUN& run = runs[i];
                if ((unsigned)run.colour >= (unsigned)colourCount) continue;
                const long long left =
                    std::max((run.left <= run.right ? run.left : run.right + 1LL) + dx, areaLeft);
                const long long right =
                    std::min((run.left <= run.right ? run.right : run.left + 1LL) + dx, areaRight);
                const QRgb colour = resolved[run.colour];
                uchar* at = top + (qsizetype)left * (qsizetype)sizeof(QRgb);
                const long long width = right - left;
                if (width == 1) {
                    for (int k = 0; k < rows; ++k) *reinterpret_cast<QRgb*>(at + k * stride) = colour;
                } else if (width > 1) {
                    for (int k = 0; k < rows; ++k)
                        std::fill_n(reinterpret_cast<QRgb*>(at + k * stride), width, colour);
                }
            }
        }
    }
    return TRUE;
}
