// Figures as runs of pixels, one run a row, with the Windows raster rules
// for ellipses and rounded rectangles. Device pixels; platform-internal.
#pragma once

#include <QPoint>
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
// outside) by a closed rule per row: the shape of elliptic regions and of
// wide pens' dots, and of drawn ellipses too large to walk. Boxes two
// pixels wide or high or less are filled whole. Only rows clipTop ..
// clipBottom - 1 are made, so that a huge box costs no more than the rows
// it shows.
RowShape EllipseRows(const QRect& box, int clipTop = INT_MIN, int clipBottom = INT_MAX);

// The outline Ellipse, Arc, Pie and Chord draw in a box of w x h pixels,
// walked as Windows walks it: the pixels of its upper right quarter from
// east to north, as offsets (x right, y up) from the box's pixel
// (w / 2, (h - 1) / 2). Empty where the box is 2 pixels or less a side
// (those fill whole) or too large to walk.
std::vector<QPoint> EllipseQuarter(long long w, long long h);
std::vector<QPoint> EllipseQuarter(const QRect& box);
// The drawn ellipse: the walked outline's rows where there is one, else
// EllipseRows'.
RowShape EllipseFigureRows(const QRect& box, int clipTop = INT_MIN, int clipBottom = INT_MAX);
// The walked outline all the way round, counterclockwise from east, in the
// box's pixels: the quarter and its mirror images.
std::vector<QPoint> EllipseRing(const QRect& box, const std::vector<QPoint>& quarter);
// The place on the ring (an index into EllipseRing) where an arc towards
// the point `through` starts or ends: the first outline pixel at or past
// the ray from the box's centre, compared as Windows compares it.
size_t RingPosition(const QRect& box, const std::vector<QPoint>& quarter, QPoint through);

// A rectangle whose corners are the quarters of an ellipse of the given size.
RowShape RoundRectRows(const QRect& box, int cornerWidth, int cornerHeight, int clipTop = INT_MIN,
                       int clipBottom = INT_MAX);
// Its outline pixels counterclockwise from east: the corners' walked
// quarters, or the box's corners where the corners are too small to walk.
std::vector<QPoint> RoundRectRing(const QRect& box, int cornerWidth, int cornerHeight);

}  // namespace gdi
