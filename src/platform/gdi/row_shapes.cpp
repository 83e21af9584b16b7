#include "platform/gdi/internal/row_shapes.h"

#include <algorithm>
#include <cmath>

namespace gdi {

namespace {

// Row i of the ellipse filling a w x h box: its pixels first .. last - 1
// counted from the box's left edge.
std::pair<long long, long long> EllipseRowSpan(long long w, long long h, long long i)
{
    if (w <= 2 || h <= 2) return {0, w};
    // Pixel centres (x + 0.5) measured from the box's centre, moved a tenth
    // of a pixel outwards, within the ellipse through the box's edges
    // widened by 1.5 %: the pixels the Windows rule picks for every box
    // size tried but 8 x 5, whose corner pixels of its second and fourth
    // rows it leaves out.
    constexpr double kInset = 0.1, kSlack = 1.015;
    const double a = w / 2.0, b = h / 2.0;
    const double dy = std::fabs((double)i + 0.5 - h / 2.0) + kInset;
    const double q = kSlack - (dy / b) * (dy / b);
    if (q < 0) return {0, 0};
    // Pixels j with |j + 0.5 - w / 2| <= half.
    const double half = a * std::sqrt(q) - kInset;
    const long long first = std::max(0LL, (long long)std::ceil(w / 2.0 - half - 0.5));
    const long long last = std::min(w - 1, (long long)std::floor(w / 2.0 + half - 0.5));
    return first <= last ? std::pair{first, last + 1} : std::pair{0LL, 0LL};
}

// The rows of `box` between clipTop and clipBottom, and the box's size.
struct RowRange {
    long long left, top, width, height, from, to;
};
RowRange RowsOf(const QRect& box, int clipTop, int clipBottom)
{
    RowRange r{box.left(), box.top(), (long long)box.right() - box.left() + 1, (long long)box.bottom() - box.top() + 1,
               0, 0};
    if (r.width <= 0 || r.height <= 0) return r;
    r.from = std::max(r.top, (long long)clipTop);
    r.to = std::min(r.top + r.height, (long long)clipBottom);
    return r;
}

}  // namespace

RowShape EllipseRows(const QRect& box, int clipTop, int clipBottom)
{
    RowShape shape;
    const RowRange r = RowsOf(box, clipTop, clipBottom);
    shape.top = (int)r.from;
    for (long long y = r.from; y < r.to; ++y) {
        const auto [first, last] = EllipseRowSpan(r.width, r.height, y - r.top);
        shape.rows.push_back({(int)(r.left + first), (int)(r.left + std::max(first, last))});
    }
    return shape;
}

RowShape RoundRectRows(const QRect& box, int cornerWidth, int cornerHeight, int clipTop, int clipBottom)
{
    RowShape shape;
    const RowRange r = RowsOf(box, clipTop, clipBottom);
    shape.top = (int)r.from;
    const long long cw = std::clamp<long long>(cornerWidth, 0, r.width);
    const long long ch = std::clamp<long long>(cornerHeight, 0, r.height);
    for (long long y = r.from; y < r.to; ++y) {
        const long long i = y - r.top;
        long long row = -1, inset = 0, insetRight = 0;
        if (i < ch / 2) row = i;
        else if (r.height - 1 - i < ch / 2) row = ch - (r.height - i);
        if (row >= 0) {
            const auto [first, last] = EllipseRowSpan(cw, ch, row);
            inset = last > first ? first : cw / 2;
            insetRight = last > first ? cw - last : cw - cw / 2;
        }
        const long long from = r.left + inset, to = std::max(from, r.left + r.width - insetRight);
        shape.rows.push_back({(int)from, (int)to});
    }
    return shape;
}

}  // namespace gdi
