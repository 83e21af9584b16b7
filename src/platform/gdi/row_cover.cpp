/*
 * Collects the pixels of a shape as runs per row, each from its first pixel up to but not
 * including its last, and hands them out merged. Polygons, boxes and ready-made row shapes all go
 * through add, which clips them to the bounds; paint and covered then read the result through
 * forEachRun, which sorts and joins what overlaps. The run storage belongs to the thread, not to
 * the cover, so making a second cover on a thread overwrites the runs of one still in use there.
 * AddRoundStroke builds a wide line on top of this from bands and dots.
 */
#include "platform/gdi/internal/row_cover.h"

#include <algorithm>
#include <cmath>

namespace gdi {

RowCover::Buffers& RowCover::Scratch()
{
    static thread_local Buffers buffers;
    return buffers;
}

RowCover::RowCover(const QRect& bounds, int firstRow, int lastRow) : m_bounds(bounds), m_more(Scratch().more)
{
    m_more.clear();
    if (bounds.isEmpty()) return;
    m_top = std::max(firstRow, bounds.top());
    // lastRow is exclusive while QRect's bottom is its last row, hence the + 1: bounds of rows 10
    // to 19 with firstRow 0 and lastRow 15 give m_top 10 and 5 rows.
    m_rowCount = std::max(0, std::min(lastRow, bounds.bottom() + 1) - m_top);
    Buffers& scratch = Scratch();
    if (scratch.runs.size() < (size_t)m_rowCount * kRuns) scratch.runs.resize((size_t)m_rowCount * kRuns);
    if (scratch.counts.size() < (size_t)m_rowCount) scratch.counts.resize((size_t)m_rowCount);
    m_runs = scratch.runs.data();
    m_counts = scratch.counts.data();
    // The buffers only grow and keep old runs; zeroing the counts is enough, as runs are read only
    // up to their row's count.
    std::fill(m_counts, m_counts + m_rowCount, 0);
}

void RowCover::add(int y, long long first, long long last)
{
    if (y < m_top || y >= m_top + m_rowCount) return;
    first = std::max<long long>(first, m_bounds.left());
    last = std::min<long long>(last, m_bounds.right() + 1LL);
    if (first >= last) return;
    const size_t i = (size_t)(y - m_top);
    Span* runs = &m_runs[i * kRuns];
    unsigned char& count = m_counts[i];
    for (int k = 0; k < count; ++k) {
        // Runs that merely touch are joined too: 2..5 and 5..9 become 2..9. The widened run is not
        // compared with the row's other runs, so stored runs may overlap until forEachRun merges
        // them.
        if (first <= runs[k].last && last >= runs[k].first) {
            runs[k].first = std::min(runs[k].first, (int)first);
            runs[k].last = std::max(runs[k].last, (int)last);
            return;
        }
    }
    if (count < kRuns) runs[count++] = {(int)first, (int)last};
    else m_more.push_back({y, (int)first, (int)last});
}

// Takes the pixels whose whole-number coordinates lie inside the polygon, left and top edges
// included, right and bottom excluded. Needs at least one point and at most eight edges that are
// not level; being convex, a row needs just its outermost two crossings.
void RowCover::addConvex(const QPointF* p, int n)
{
    struct Edge {
        double top, bottom, x, slope;  // x at y = 0 plus slope * y
    };
    Edge edges[8];
    int edgeCount = 0;
    double top = p[0].y(), bottom = p[0].y();
    for (int i = 0; i < n && edgeCount < 8; ++i) {
        QPointF a = p[i], b = p[(i + 1) % n];
        top = std::min(top, a.y());
        bottom = std::max(bottom, a.y());
        // A level edge would divide by zero below, and its ends are already given by the
        // neighbouring edges.
        if (a.y() == b.y()) continue;
        if (a.y() > b.y()) std::swap(a, b);
        const double slope = (b.x() - a.x()) / (b.y() - a.y());
        edges[edgeCount++] = {a.y(), b.y(), a.x() - slope * a.y(), slope};
    }
    const double y0 = std::max(std::ceil(top), (double)m_top);
    const double y1 = std::min(std::ceil(bottom), (double)(m_top + m_rowCount));
    for (double y = y0; y < y1; ++y) {
        double left = HUGE_VAL, right = -HUGE_VAL;
        for (int i = 0; i < edgeCount; ++i) {
            const Edge& e = edges[i];
            if (!(e.top <= y && y < e.bottom)) continue;  // edges own their top end
            const double x = e.x + e.slope * y;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left < right) {
            // Clamped while still a double, since converting a huge value to an integer is
            // undefined. The margin leaves the exact clipping to add. Crossings at 2.3 and 5.0
            // give the run 3..5, pixels 3 and 4.
            const double lo = std::max(std::ceil(left), (double)m_bounds.left() - 1);
            const double hi = std::min(std::ceil(right), (double)m_bounds.right() + 2);
            add((int)y, (long long)lo, (long long)hi);
        }
    }
}

void RowCover::addBox(long long left, long long top, long long right, long long bottom)
{
    // Cutting the rows first keeps a very tall box from looping over rows that add would drop.
    const long long from = std::max<long long>(top, m_top), to = std::min<long long>(bottom, m_top + m_rowCount);
    for (long long y = from; y < to; ++y) add((int)y, left, right);
}

void RowCover::addShape(const RowShape& shape, int dx, int dy)
{
    for (size_t i = 0; i < shape.rows.size(); ++i)
        add(shape.top + (int)i + dy, (long long)shape.rows[i].first + dx, (long long)shape.rows[i].second + dx);
}

// Calls run from top to bottom and left to right with runs that neither overlap nor touch, so no
// pixel is reported twice.
template <class RunFn> void RowCover::forEachRun(RunFn run) const
{
    // Sorted by row in a copy, so that `next` can move along with the rows while the cover itself
    // stays unchanged.
    std::vector<Run> more = m_more;
    std::sort(more.begin(), more.end(), [](const Run& a, const Run& b) { return a.y < b.y; });
    auto next = more.begin();
    std::vector<std::pair<int, int>> row;
    for (int i = 0; i < m_rowCount; ++i) {
        const int y = m_top + i;
        const Span* runs = &m_runs[(size_t)i * kRuns];
        const int count = m_counts[(size_t)i];
        if (next == more.end() || next->y != y) {
            // Most rows: one run, or two apart (the sides of an outline).
            if (count == 1) {
                run(y, runs[0].first, runs[0].last);
                continue;
            }
            if (count == 2 && (runs[0].last < runs[1].first || runs[1].last < runs[0].first)) {
                const int a = runs[0].first < runs[1].first ? 0 : 1;
                run(y, runs[a].first, runs[a].last);
                run(y, runs[1 - a].first, runs[1 - a].last);
                continue;
            }
        }
        row.clear();
        for (int k = 0; k < count; ++k) row.push_back({runs[k].first, runs[k].last});
        for (; next != more.end() && next->y == y; ++next) row.push_back({next->first, next->last});
        if (row.empty()) continue;
        if (row.size() > 1) std::sort(row.begin(), row.end());
        // Sweeps the sorted runs, growing the current one until a gap: 2..5, 4..9 and 12..14 come
        // out as 2..9 and 12..14.
        int start = row[0].first, end = row[0].second;
        for (size_t k = 1; k < row.size(); ++k) {
            if (row[k].first <= end) {
                end = std::max(end, row[k].second);
                continue;
            }
            run(y, start, end);
            start = row[k].first;
            end = row[k].second;
        }
        run(y, start, end);
    }
}

void RowCover::paint(Raster& raster, const Paint& paint)
{
    forEachRun([&](int y, int first, int last) { raster.span(y, first, last, paint); });
}

CoveredRows RowCover::covered() const
{
    CoveredRows out;
    out.top = m_top;
    out.rows.resize((size_t)m_rowCount);
    forEachRun([&](int y, int first, int last) { out.rows[(size_t)(y - m_top)].push_back({first, last}); });
    return out;
}

void AddRoundStroke(RowCover& cover, const std::vector<QPointF>& points, bool closed, int width)
{
    if (points.empty() || width < 1) return;
    // The pen's dot: the ellipse of a width-square box around the point.
    // Strokes come by the thousand with a few pens: the last width's dot
    // is kept.
    static thread_local int dotWidth = 0;
    static thread_local RowShape keptDot;
    if (dotWidth != width) {
        keptDot = EllipseRows(QRect(-(width / 2), -(width / 2), width, width));
        dotWidth = width;
    }
    const RowShape& dot = keptDot;
    const double half = width / 2.0;
    const size_t n = points.size();
    // Closing needs three points, as with two it would repeat the only segment. A single point has
    // no segments and leaves just its dot.
    const size_t segments = closed && n > 2 ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const QPointF a = points[i], b = points[(i + 1) % n];
        const double dx = b.x() - a.x(), dy = b.y() - a.y(), length = std::hypot(dx, dy);
        // Written as a negation so that a NaN length is skipped as well.
        if (!(length > 0) || !std::isfinite(length)) continue;
        if (dx == 0 || dy == 0) {
            // Upright and level bands directly: most wide lines are these.
            const double x0 = std::min(a.x(), b.x()) - (dx == 0 ? half : 0);
            const double x1 = std::max(a.x(), b.x()) + (dx == 0 ? half : 0);
            const double y0 = std::min(a.y(), b.y()) - (dy == 0 ? half : 0);
            const double y1 = std::max(a.y(), b.y()) + (dy == 0 ? half : 0);
            if (std::fabs(x0) > 1e9 || std::fabs(x1) > 1e9 || std::fabs(y0) > 1e9 || std::fabs(y1) > 1e9) continue;
            cover.addBox((long long)std::ceil(x0), (long long)std::ceil(y0), (long long)std::ceil(x1),
                         (long long)std::ceil(y1));
            continue;
        }
        // The segment's normal, half the pen long: for dx 3, dy 4 and width 10 it is (-4, 3).
        const QPointF offset(-dy / length * half, dx / length * half);
        const QPointF band[4] = {a + offset, b + offset, b - offset, a - offset};
        cover.addConvex(band, 4);
    }
    // The bands end flat; the dots round the ends and fill the wedges between segments at the
    // corners.
    for (const QPointF& p : points) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::fabs(p.x()) > 1e9 || std::fabs(p.y()) > 1e9)
            continue;
        cover.addShape(dot, (int)std::lround(p.x()), (int)std::lround(p.y()));
    }
}

}  // namespace gdi
