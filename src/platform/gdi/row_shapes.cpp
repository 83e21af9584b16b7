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

// Boxes larger than this a side take the closed rule: walking them would
// cost a step a pixel of their outline, and the walk's error terms must
// stay within 64 bits.
constexpr long long kMaxWalk = 1 << 15;

// A box's width and height without overflow: a box across most of the
// int range has no int width.
long long BoxWidth(const QRect& box)
{
    return (long long)box.right() - box.left() + 1;
}
long long BoxHeight(const QRect& box)
{
    return (long long)box.bottom() - box.top() + 1;
}

// The right end (a column of the box) of each row 0 .. (h - 1) / 2 of the
// upper half of a walked ellipse; the lower half mirrors it.
std::vector<long long> QuarterRightEnds(const std::vector<QPoint>& quarter, long long w, long long h)
{
    const long long cx = w / 2, cy = (h - 1) / 2;
    std::vector<long long> ends((size_t)cy + 1, -1);
    for (const QPoint& p : quarter) {
        const long long row = cy - p.y();
        if (row >= 0 && row <= cy) ends[(size_t)row] = std::max(ends[(size_t)row], cx + p.x());
    }
    // The walk of a tall narrow ellipse stops short of its tips: they
    // continue its last row.
    for (size_t r = (size_t)cy; r-- > 0;)
        if (ends[r] < 0) ends[r] = ends[r + 1];
    return ends;
}

// Row i of a walked ellipse of height h, as the column of its right end.
long long WalkedRowEnd(const std::vector<long long>& ends, long long h, long long i)
{
    const long long cy = (h - 1) / 2;
    return ends[(size_t)(i <= cy ? i : h - 1 - i)];
}

// The outline of a figure whose corners are the quarters of a cw x ch
// ellipse, in a w x h box at (left, top), counterclockwise from east. For
// an ellipse w = cw and h = ch.
std::vector<QPoint> CornerRing(const QRect& box, const std::vector<QPoint>& quarter, long long cw, long long ch)
{
    const long long w = BoxWidth(box), h = BoxHeight(box), cx = cw / 2, cy = (ch - 1) / 2;
    const size_t n = quarter.size();
    std::vector<QPoint> ring;
    ring.reserve(4 * n);
    auto add = [&](const QPoint& p, bool left, bool bottom) {
        const long long x = cx + p.x(), y = cy - p.y();  // in the corner's box
        ring.push_back(QPoint((int)(box.left() + (left ? cw - 1 - x : w - cw + x)),
                              (int)(box.top() + (bottom ? h - 1 - y : y))));
    };
    for (size_t k = 0; k < n; ++k) add(quarter[k], false, false);
    for (size_t k = n; k-- > 0;) add(quarter[k], true, false);
    for (size_t k = 0; k < n; ++k) add(quarter[k], true, true);
    for (size_t k = n; k-- > 0;) add(quarter[k], false, true);
    return ring;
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

std::vector<QPoint> EllipseQuarter(long long w, long long h)
{
    std::vector<QPoint> quarter;
    if (w <= 2 || h <= 2 || w > kMaxWalk || h > kMaxWalk) return quarter;
    // A midpoint walk of the ellipse through the outer pixels' centres,
    // with its error in whole numbers: from the east end of the row above
    // the centre (the centre row for odd heights), a step left when the
    // doubled error reaches the x term and up when it is within the y term.
    const long long a = w - 1, b = h - 1, oddB = b & 1;
    long long dx = 4 * (1 - a) * b * b, dy = 4 * (oddB + 1) * a * a;
    long long err = dx + dy + oddB * a * a;
    const long long growX = 8 * b * b, growY = 8 * a * a;
    const long long cx = w / 2, cy = (h - 1) / 2;
    long long left = 0, right = a, row = (b + 1) / 2 - oddB;
    do {
        quarter.push_back(QPoint((int)(right - cx), (int)(cy - row)));
        const long long twice = 2 * err;
        if (twice >= dx) {
            ++left;
            --right;
            dx += growX;
            err += dx;
        }
        if (twice <= dy) {
            --row;
            dy += growY;
            err += dy;
        }
    } while (left <= right);
    return quarter;
}

std::vector<QPoint> EllipseQuarter(const QRect& box)
{
    return EllipseQuarter(BoxWidth(box), BoxHeight(box));
}

RowShape EllipseFigureRows(const QRect& box, int clipTop, int clipBottom)
{
    const RowRange r = RowsOf(box, clipTop, clipBottom);
    const std::vector<QPoint> quarter = EllipseQuarter(r.width, r.height);
    if (quarter.empty()) return EllipseRows(box, clipTop, clipBottom);
    const std::vector<long long> ends = QuarterRightEnds(quarter, r.width, r.height);
    RowShape shape;
    shape.top = (int)r.from;
    for (long long y = r.from; y < r.to; ++y) {
        const long long right = WalkedRowEnd(ends, r.height, y - r.top);
        shape.rows.push_back({(int)(r.left + r.width - 1 - right), (int)(r.left + right + 1)});
    }
    return shape;
}

std::vector<QPoint> EllipseRing(const QRect& box, const std::vector<QPoint>& quarter)
{
    return CornerRing(box, quarter, BoxWidth(box), BoxHeight(box));
}

size_t RingPosition(const QRect& box, const std::vector<QPoint>& quarter, QPoint through)
{
    const size_t n = quarter.size();
    if (n == 0) return 0;
    // The ray from the box's centre pixel, y up; the quarter's pixels are
    // measured from the pixel above it in boxes of even height, as Windows
    // measures them. A ray along an axis counts with the upper or the right
    // quarter.
    const long long x = (long long)through.x() - (box.left() + BoxWidth(box) / 2);
    const long long y = (box.top() + BoxHeight(box) / 2) - (long long)through.y();
    const long long ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
    // The first pixel of the quarter at or past the ray mirrored into it,
    // counterclockwise; on the ray counts as past in the right half only.
    const bool inclusive = x >= 0;
    size_t k = 0;
    while (k < n) {
        const long long lhs = (long long)quarter[k].x() * ay, rhs = (long long)quarter[k].y() * ax;
        if (inclusive ? lhs <= rhs : lhs < rhs) break;
        ++k;
    }
    size_t at;
    if (y >= 0) at = x >= 0 ? k : 2 * n - k;
    else at = x >= 0 ? 4 * n - k : 2 * n + k;
    return at % (4 * n);
}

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
    // The corners as Ellipse draws an ellipse of their size.
    const std::vector<QPoint> quarter = EllipseQuarter(cw, ch);
    const std::vector<long long> ends = quarter.empty() ? std::vector<long long>{} : QuarterRightEnds(quarter, cw, ch);
    auto cornerSpan = [&](long long row) {
        if (ends.empty()) return EllipseRowSpan(cw, ch, row);
        const long long right = WalkedRowEnd(ends, ch, row);
        return std::pair<long long, long long>{cw - 1 - right, right + 1};
    };
    for (long long y = r.from; y < r.to; ++y) {
        const long long i = y - r.top;
        long long row = -1, inset = 0, insetRight = 0;
        if (i < ch / 2) row = i;
        else if (r.height - 1 - i < ch / 2) row = ch - (r.height - i);
        if (row >= 0) {
            const auto [first, last] = cornerSpan(row);
            inset = last > first ? first : cw / 2;
            insetRight = last > first ? cw - last : cw - cw / 2;
        }
        const long long from = r.left + inset, to = std::max(from, r.left + r.width - insetRight);
        shape.rows.push_back({(int)from, (int)to});
    }
    return shape;
}

std::vector<QPoint> RoundRectRing(const QRect& box, int cornerWidth, int cornerHeight)
{
    const long long w = BoxWidth(box), h = BoxHeight(box);
    if (w <= 0 || h <= 0) return {};
    const long long cw = std::clamp<long long>(cornerWidth, 0, w), ch = std::clamp<long long>(cornerHeight, 0, h);
    const std::vector<QPoint> quarter = EllipseQuarter(cw, ch);
    if (quarter.empty())
        return {QPoint(box.right(), box.top()), box.topLeft(), QPoint(box.left(), box.bottom()), box.bottomRight()};
    return CornerRing(box, quarter, cw, ch);
}

}  // namespace gdi
