// MaskBlt: a block transfer whose raster operation is chosen pixel by
// pixel by a monochrome mask, so that a picture with holes (the pixels
// whose mask bit is 0) is laid over a context leaving it showing through.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/internal/gdi_paint.h"

namespace {

bool MaskUsesSource(unsigned rop) { return (((rop >> 2) ^ rop) & 0x33) != 0; }
bool MaskUsesPattern(unsigned rop) { return (((rop >> 4) ^ rop) & 0x0F) != 0; }

// The source pixels whose mask pixel is set, over the row. Every pixel is
// written, a masked-off one with its own value, so that the loop runs on
// several pixels at once; the three rows never overlap.
void CopyUnderMask(QRgb* __restrict out, const QRgb* __restrict from, const QRgb* __restrict mask, int count)
{
    for (int i = 0; i < count; ++i) {
        // All ones where the mask pixel is set: a select without a branch,
        // which the compiler would otherwise turn back into one.
        const QRgb set = 0u - (QRgb)((mask[i] & 0xffffffu) != 0);
        out[i] = (from[i] & set) | (out[i] & ~set);
    }
}

}  // namespace

BOOL MaskBlt(HDC hd, int x, int y, int w, int h, HDC hs, int xs, int ys, HBITMAP mask, int xm, int ym, DWORD rop)
{
    const unsigned fore = (rop >> 16) & 0xff, back = (rop >> 24) & 0xff;
    if (!mask) return BitBlt(hd, x, y, w, h, hs, xs, ys, (rop & 0x00ffffff));
    gdi::Dc* dst = gdi::LookupDc(hd);
    const gdi::Bitmap* bits = gdi::AsBitmap(mask);
    if (!dst || !bits || !bits->monochrome() || w < 0 || h < 0) return FALSE;
    if (!dst->raster()) return FALSE;
    const bool usesSource = MaskUsesSource(fore) || MaskUsesSource(back);
    const bool usesPattern = MaskUsesPattern(fore) || MaskUsesPattern(back);
    gdi::Dc* src = gdi::LookupDc(hs);
    // Only pictures of the destination's kind are laid over it.
    if (usesSource && (!src || !src->raster() || src->monochrome() != dst->monochrome())) return FALSE;
    if (w == 0 || h == 0) return TRUE;
    gdi::Paint pattern;
    QImage patternStorage;
    const bool hasPattern = gdi::BrushPaint(*dst, dst->state.brush, &pattern, &patternStorage);
    if (usesPattern && !hasPattern) pattern.color = 0xff000000u;  // a hollow brush reads as black

    // One to one in device pixels: the block's corner in each context.
    const QPoint d = gdi::ToDevice(*dst, x, y);
    const QPoint s = usesSource ? gdi::ToDevice(*src, xs, ys) : QPoint(0, 0);
    const QImage& maskImage = bits->image;
    QImage sourceCopy;
    const QImage* source = usesSource ? src->image : nullptr;
    if (source && source == dst->image) {
        // Onto itself: read the pixels as they were before the transfer.
        sourceCopy = source->copy();
        source = &sourceCopy;
    }
    QImage& image = *dst->image;
    const gdi::IndexedColours* indexed = gdi::IndexedColoursOf(*dst);
    // (A mask that is the destination itself takes the general way.)
    const bool transparentCopy = fore == 0xCC && back == 0xAA && !indexed && &maskImage != dst->image;
    for (const QRect& v : dst->visibleRects()) {
        const int left = std::max(v.left(), d.x()), right = std::min(v.right() + 1, d.x() + w);
        const int top = std::max(v.top(), d.y()), bottom = std::min(v.bottom() + 1, d.y() + h);
        for (int row = top; row < bottom; ++row) {
            const int sy = row - d.y() + s.y(), my = row - d.y() + ym;
            const QRgb* srow =
                source && sy >= 0 && sy < source->height() ? reinterpret_cast<const QRgb*>(source->constScanLine(sy)) : nullptr;
            if (usesSource && !srow) continue;
            const QRgb* mrow =
                my >= 0 && my < maskImage.height() ? reinterpret_cast<const QRgb*>(maskImage.constScanLine(my)) : nullptr;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(row));
            if (transparentCopy) {
                // Only pixels under both the source and the mask can be set.
                if (!mrow) continue;
                const int a = std::max({left, d.x() - s.x(), d.x() - xm});
                const int b = std::min({right, d.x() - s.x() + source->width(), d.x() - xm + maskImage.width()});
                const QRgb* from = srow + (s.x() - d.x());
                const QRgb* bit = mrow + (xm - d.x());
                if (a < b) CopyUnderMask(out + a, from + a, bit + a, b - a);
                continue;
            }
            for (int col = left; col < right; ++col) {
                const int sx = col - d.x() + s.x(), mx = col - d.x() + xm;
                if (usesSource && (sx < 0 || sx >= source->width())) continue;
                // Pixels beyond the mask take the background operation.
                const bool set = mrow && mx >= 0 && mx < maskImage.width() && (mrow[mx] & 0xffffffu) != 0;
                const unsigned code = set ? fore : back;
                const QRgb sp = srow ? srow[sx] : 0;
                const QRgb pat = pattern.at(col, row);
                if (MaskUsesPattern(code) && pattern.pattern && qAlpha(pat) == 0) continue;
                out[col] = indexed ? indexed->Mix3(pat, sp, out[col], code) : gdi::Rop3(pat, sp, out[col], code);
            }
        }
    }
    return TRUE;
}
