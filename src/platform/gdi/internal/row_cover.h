// The pixels of a figure made of several pieces (the segments, ends and
// joins of a wide line), gathered row by row so that each pixel is mixed
// once however many pieces cover it. Device pixels; platform-internal.
#pragma once

#include <QPointF>
#include <QRect>

#include <utility>
#include <vector>

#include "platform/gdi/internal/gdi_raster.h"
#include "platform/gdi/internal/row_shapes.h"

namespace gdi {

class RowCover {
public:
    // Only rows and columns inside `bounds` are kept.
    explicit RowCover(const QRect& bounds);
    // Pixels first .. last - 1 of row y.
    void add(int y, long long first, long long last);
    // A convex polygon by the polygon rule: pixel (x, y) when the point
    // (x, y) lies inside, points on a top or left edge counting as inside.
    void addConvex(const QPointF* points, int count);
    void addShape(const RowShape& shape, int dx, int dy);
    void paint(Raster& raster, const Paint& paint);

private:
    QRect m_bounds;
    std::vector<std::vector<std::pair<int, int>>> m_rows;  // by row from m_bounds.top()
    int m_first, m_last;  // rows used: m_first .. m_last - 1
};

// Adds a wide solid stroke through device points: the band of each
// segment and a round end or join (the pen's dot) on every point.
void AddRoundStroke(RowCover& cover, const std::vector<QPointF>& points, bool closed, int width);

}  // namespace gdi
