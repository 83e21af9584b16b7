#include "platform/gdi/internal/row_shapes.h"

#include <algorithm>
#include <cmath>

namespace gdi {

RowShape EllipseRows(const QRect& box)
{
    RowShape shape;
    shape.top = box.top();
    const int w = box.width(), h = box.height();
    if (w <= 0 || h <= 0) return shape;
    shape.rows.reserve((size_t)h);
    if (w <= 2 || h <= 2) {
        shape.rows.assign((size_t)h, {box.left(), box.left() + w});
        return shape;
    }
    // Measured from the box's centre in pixels; a pixel's centre is x + 0.5.
    constexpr double kInset = 0.1;
    const double a = w / 2.0 - kInset, b = h / 2.0 - kInset;
    for (int i = 0; i < h; ++i) {
        const double dy = i + 0.5 - h / 2.0;
        const double q = 1 - (dy / b) * (dy / b);
        if (q < 0) {
            shape.rows.push_back({box.left(), box.left()});
            continue;
        }
        // Pixels j with |j + 0.5 - w / 2| <= half.
        const double half = a * std::sqrt(q);
        const int first = std::max(0, (int)std::ceil(w / 2.0 - half - 0.5));
        const int last = std::min(w - 1, (int)std::floor(w / 2.0 + half - 0.5));
        shape.rows.push_back(first <= last ? std::pair{box.left() + first, box.left() + last + 1}
                                           : std::pair{box.left(), box.left()});
    }
    return shape;
}

RowShape RoundRectRows(const QRect& box, int cornerWidth, int cornerHeight)
{
    RowShape shape;
    shape.top = box.top();
    const int w = box.width(), h = box.height();
    if (w <= 0 || h <= 0) return shape;
    const int cw = std::clamp(cornerWidth, 0, w), ch = std::clamp(cornerHeight, 0, h);
    const RowShape corner = EllipseRows(QRect(0, 0, cw, ch));
    shape.rows.reserve((size_t)h);
    for (int i = 0; i < h; ++i) {
        int inset = 0, insetRight = 0;
        int row = -1;
        if (i < ch / 2) row = i;
        else if (h - 1 - i < ch / 2) row = ch - (h - i);
        if (row >= 0 && !corner.empty()) {
            const auto& r = corner.rows[(size_t)row];
            inset = r.second > r.first ? r.first : cw / 2;
            insetRight = r.second > r.first ? cw - r.second : cw - cw / 2;
        }
        shape.rows.push_back({box.left() + inset, std::max(box.left() + inset, box.left() + w - insetRight)});
    }
    return shape;
}

}  // namespace gdi
