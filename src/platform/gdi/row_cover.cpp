#include "platform/gdi/internal/row_cover.h"

#include <algorithm>
#include <cmath>

namespace gdi {

RowCover::RowCover(const QRect& bounds)
    : m_bounds(bounds), m_rows(bounds.isEmpty() ? 0 : (size_t)bounds.height()), m_first(bounds.height()), m_last(0)
{
}

void RowCover::add(int y, long long first, long long last)
{
    if (y < m_bounds.top() || y > m_bounds.bottom()) return;
    first = std::max<long long>(first, m_bounds.left());
    last = std::min<long long>(last, m_bounds.right() + 1LL);
    if (first >= last) return;
    const int i = y - m_bounds.top();
    auto& row = m_rows[(size_t)i];
    // Runs of a stroke mostly arrive overlapping the previous one.
    if (!row.empty() && first <= row.back().second && last >= row.back().first) {
        row.back().first = std::min(row.back().first, (int)first);
        row.back().second = std::max(row.back().second, (int)last);
    } else {
        row.push_back({(int)first, (int)last});
    }
    m_first = std::min(m_first, i);
    m_last = std::max(m_last, i + 1);
}

void RowCover::addConvex(const QPointF* p, int n)
{
    double top = p[0].y(), bottom = p[0].y();
    for (int i = 1; i < n; ++i) {
        top = std::min(top, p[i].y());
        bottom = std::max(bottom, p[i].y());
    }
    const double y0 = std::max(std::ceil(top), (double)m_bounds.top());
    const double y1 = std::min(std::ceil(bottom), (double)m_bounds.bottom() + 1);
    for (double y = y0; y < y1; ++y) {
        double left = HUGE_VAL, right = -HUGE_VAL;
        for (int i = 0; i < n; ++i) {
            QPointF a = p[i], b = p[(i + 1) % n];
            if (a.y() > b.y()) std::swap(a, b);
            if (!(a.y() <= y && y < b.y())) continue;  // edges own their top end
            const double x = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left < right) {
            const double lo = std::max(std::ceil(left), (double)m_bounds.left() - 1);
            const double hi = std::min(std::ceil(right), (double)m_bounds.right() + 2);
            add((int)y, (long long)lo, (long long)hi);
        }
    }
}

void RowCover::addShape(const RowShape& shape, int dx, int dy)
{
    for (size_t i = 0; i < shape.rows.size(); ++i)
        add(shape.top + (int)i + dy, (long long)shape.rows[i].first + dx, (long long)shape.rows[i].second + dx);
}

void RowCover::paint(Raster& raster, const Paint& paint)
{
    for (int i = m_first; i < m_last; ++i) {
        auto& row = m_rows[(size_t)i];
        if (row.empty()) continue;
        if (row.size() > 1) std::sort(row.begin(), row.end());
        const int y = m_bounds.top() + i;
        int start = row[0].first, end = row[0].second;
        for (size_t k = 1; k < row.size(); ++k) {
            if (row[k].first <= end) {
                end = std::max(end, row[k].second);
                continue;
            }
            raster.span(y, start, end, paint);
            start = row[k].first;
            end = row[k].second;
        }
        raster.span(y, start, end, paint);
    }
}

void AddRoundStroke(RowCover& cover, const std::vector<QPointF>& points, bool closed, int width)
{
    if (points.empty() || width < 1) return;
    // The pen's dot: the ellipse of a width-square box around the point.
    const RowShape dot = EllipseRows(QRect(-(width / 2), -(width / 2), width, width));
    const double half = width / 2.0;
    const size_t n = points.size();
    const size_t segments = closed && n > 2 ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const QPointF a = points[i], b = points[(i + 1) % n];
        const double dx = b.x() - a.x(), dy = b.y() - a.y(), length = std::hypot(dx, dy);
        if (!(length > 0) || !std::isfinite(length)) continue;
        const QPointF offset(-dy / length * half, dx / length * half);
        const QPointF band[4] = {a + offset, b + offset, b - offset, a - offset};
        cover.addConvex(band, 4);
    }
    for (const QPointF& p : points) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::fabs(p.x()) > 1e9 || std::fabs(p.y()) > 1e9)
            continue;
        cover.addShape(dot, (int)std::lround(p.x()), (int)std::lround(p.y()));
    }
}

}  // namespace gdi
