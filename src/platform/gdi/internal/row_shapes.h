// Figures as runs of pixels, one run a row, with the Windows raster rules
// for ellipses and rounded rectangles. Device pixels; platform-internal.
#pragma once

#include <QRect>

#include <climits>
#include <utility>
#include <vector>

namespace gdi {

struct RowShape {
    int top = 0;
    std::vector<std::pair<int, int>> rows;  // pixels first .. last - 1 of row top + i
    bool empty() const { return rows.empty(); }
    bool contains(int x, int y) const
    {
        if (y < top || y >= top + (int)rows.size()) return false;
        const auto& r = rows[(size_t)(y - top)];
        return x >= r.first && x < r.second;
    }
    // A pixel of the figure with a neighbour outside it (left, right, above
    // or below): where a thin pen draws its outline.
    bool onOutline(int x, int y) const
    {
        return contains(x, y) &&
               (!contains(x - 1, y) || !contains(x + 1, y) || !contains(x, y - 1) || !contains(x, y + 1));
    }
};

// The pixels of the ellipse inscribed in a box (right and bottom edges
// outside), by the rule of row_shapes.cpp. Boxes two pixels wide or high
// or less are filled whole. Only rows clipTop .. clipBottom - 1 are made, so that
// a huge box costs no more than the rows it shows.
RowShape EllipseRows(const QRect& box, int clipTop = INT_MIN, int clipBottom = INT_MAX);
// A rectangle whose corners are the quarters of an ellipse of the given size.
RowShape RoundRectRows(const QRect& box, int cornerWidth, int cornerHeight, int clipTop = INT_MIN,
                       int clipBottom = INT_MAX);

}  // namespace gdi
