// Pixel-exact drawing on image targets: spans, lines and polygon fills
// with the mix modes, clipped to the context's visible region. Everything
// here works in device pixels. Platform-internal; includes Qt.
#pragma once

#include <QImage>
#include <QPolygonF>
#include <QRegion>

#include <unordered_map>
#include <vector>

namespace gdi {

struct Dc;

// Mixes a source colour into a destination by a mix mode (R2_*); alpha is
// kept opaque.
QRgb Rop2(QRgb dst, QRgb src, int rop2);
// A ternary raster operation (the high word of a block transfer code) on
// pattern, source and destination.
QRgb Rop3(QRgb pat, QRgb src, QRgb dst, unsigned ropByte);

// Sets the pixels of r, which lies inside the 32-bit image whose rows start
// stride bytes apart at bits, to one colour, each row's part whole.
void FillImageBox(uchar* bits, qsizetype stride, const QRect& r, QRgb colour);

// Where the colour of a filled pixel comes from.
struct Paint {
    QRgb color = 0xff000000u;
    const QImage* pattern = nullptr;  // tiled from the origin; alpha 0 leaves the pixel alone
    int orgX = 0, orgY = 0;
    int rop2 = 13;  // R2_COPYPEN
    QRgb at(int x, int y) const
    {
        if (!pattern) return color;
        int w = pattern->width(), h = pattern->height();
        int px = (x - orgX) % w, py = (y - orgY) % h;
        if (px < 0) px += w;
        if (py < 0) py += h;
        return reinterpret_cast<const QRgb*>(pattern->constScanLine(py))[px];
    }
};

// The colour table of a surface whose pixels are indexes (a DIB section of
// up to 8 bits). Its image holds the colours; mixes work on the indexes
// they stand for, as the device would.
class IndexedColours {
public:
    IndexedColours(std::vector<QRgb> table, int bits);
    // The index of a table colour; the nearest entry for other colours.
    unsigned IndexOf(QRgb c) const;
    // Indexes beyond the table show black.
    QRgb ColourOf(unsigned i) const { return i < m_table.size() ? m_table[i] : 0xff000000u; }
    QRgb Mix(QRgb dst, QRgb pen, int rop2) const
    {
        return ColourOf(Rop2(IndexOf(dst), IndexOf(pen), rop2) & m_mask);
    }
    QRgb Mix3(QRgb pat, QRgb src, QRgb dst, unsigned ropByte) const
    {
        return ColourOf(Rop3(IndexOf(pat), IndexOf(src), IndexOf(dst), ropByte) & m_mask);
    }

private:
    std::vector<QRgb> m_table;
    std::unordered_map<QRgb, unsigned> m_exact;
    unsigned m_mask;
};
// The selected bitmap's colour table when its pixels are indexes, else null.
const IndexedColours* IndexedColoursOf(const Dc& dc);

// The dash pattern of a thin pen, carried across the segments of one figure.
struct LineStyle {
    std::vector<int> dashes;  // on, off, on, off ... in pixels; empty: solid
    int position = 0;
    bool gapsOpaque = false;
    QRgb gapColor = 0;
    bool on()
    {
        if (dashes.empty()) return true;
        int total = 0;
        for (int d : dashes) total += d;
        int p = position % total;
        for (size_t i = 0; i < dashes.size(); ++i) {
            if (p < dashes[i]) return i % 2 == 0;
            p -= dashes[i];
        }
        return true;
    }
};

// Pixels by rows, each row's runs sorted and apart: what a fill leaves
// alone (the outline a wide pen draws over it, so that each pixel is mixed
// once).
struct CoveredRows {
    int top = 0;
    std::vector<std::vector<std::pair<int, int>>> rows;  // pixels first .. last - 1 of row top + i
    const std::vector<std::pair<int, int>>* at(int y) const
    {
        if (y < top || y - top >= (int)rows.size()) return nullptr;
        const auto& r = rows[(size_t)(y - top)];
        return r.empty() ? nullptr : &r;
    }
};

class Raster {
public:
    explicit Raster(Dc& dc);
    bool empty() const { return m_rects.empty(); }
    // The box around every visible pixel.
    const QRect& bounds() const { return m_bounds; }
    // Pixels x0 .. x1-1 of row y.
    void span(int y, int x0, int x1, const Paint& paint);
    void pixel(int x, int y, QRgb color, int rop2);
    void fillRect(const QRect& r, const Paint& paint);
    // Polygons with vertices at pixel corners (a pixel's centre is x + 0.5);
    // a pixel is filled when its centre is inside.
    void fillPolygons(const std::vector<QPolygonF>& polygons, bool winding, const Paint& paint);
    // A one-pixel line from a to b, b itself left out.
    void line(QPoint a, QPoint b, QRgb color, int rop2, LineStyle* style);
    // Spans and fills leave these pixels alone until cleared (null).
    void leaveOut(const CoveredRows* rows) { m_leaveOut = rows; }

private:
    QRgb* row(int y) const { return reinterpret_cast<QRgb*>(m_bits + (qsizetype)y * m_stride); }
    uchar* m_bits;
    qsizetype m_stride;
    const std::vector<QRect>& m_rects;  // visible rectangles, banded top to bottom
    QRect m_bounds;
    bool m_simple;  // one visible rectangle: m_bounds
    const IndexedColours* m_indexed;
    const CoveredRows* m_leaveOut = nullptr;
};

}  // namespace gdi
