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
    // Only pixels inside `bounds` are kept; `rows` narrows the rows kept
    // further (the figure's own extent), so that little is allocated.
    RowCover(const QRect& bounds, int firstRow, int lastRow);
    // Pixels first .. last - 1 of row y.
    void add(int y, long long first, long long last);
    // A convex polygon by the polygon rule: pixel (x, y) when the point
    // (x, y) lies inside, points on a top or left edge counting as inside.
    void addConvex(const QPointF* points, int count);
    // Pixels left .. right - 1 of rows top .. bottom - 1.
    void addBox(long long left, long long top, long long right, long long bottom);
    void addShape(const RowShape& shape, int dx, int dy);
    void paint(Raster& raster, const Paint& paint);
    // The pixels gathered, as rows of runs.
    CoveredRows covered() const;

private:
    // Each row keeps a few runs in place; rows crossed by many pieces
    // spill the rest into m_more.
    static constexpr int kRuns = 4;
    struct Run {
        int y, first, last;
    };
    struct Span {
        int first, last;
    };
    QRect m_bounds;
    int m_top = 0, m_rowCount = 0;
    // Kept from one figure to the next (one cover at a time a thread): a
    // wide line then costs no allocation.
    struct Buffers {
        std::vector<Span> runs;  // kRuns a row, valid up to the row's count
        std::vector<unsigned char> counts;
        std::vector<Run> more;
    };
    static Buffers& Scratch();
    // Calls run(y, first, last) for each run of pixels gathered, rows top
    // to bottom and runs left to right, overlapping pieces merged.
    template <class RunFn> void forEachRun(RunFn run) const;
    Span* m_runs = nullptr;
    unsigned char* m_counts = nullptr;
    std::vector<Run>& m_more;
};

// Adds a wide solid stroke through device points: the band of each
// segment and a round end or join (the pen's dot) on every point.
void AddRoundStroke(RowCover& cover, const std::vector<QPointF>& points, bool closed, int width);

}  // namespace gdi
