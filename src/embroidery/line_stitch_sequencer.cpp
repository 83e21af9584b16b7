#include "embroidery/line_stitch_sequencer.h"

#include "chart/chart.h"
#include "chart/design.h"
#include "chart/stitched_lines.h"
#include "embroidery/machine_writer.h"
#include "foundation/progress_windows.h"
#include "lines/line_segment.h"
#include "platform/base/cstring.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kSatinLayer = 17;

using Line = CLineStitchSequencer::Line;

unsigned long long PointKey(const CIntPoint& p)
{
    return ((unsigned long long)(unsigned)p.x << 32) | (unsigned)p.y;
}

// Ordered as the column and then the row, negative ones first, so that a
// run of rows of one column is a run of keys.
unsigned long long CellKey(long long column, long long row)
{
    return ((unsigned long long)((unsigned)column ^ 0x80000000u) << 32) | ((unsigned)row ^ 0x80000000u);
}

long long ColumnOfKey(unsigned long long key)
{
    return (long long)(int)((unsigned)(key >> 32) ^ 0x80000000u);
}

// Fixed point (1/256 cell) to design units, rounding as trunc(v + 0.5).
int ToDesignUnits(int fixed, int cell)
{
    return (int)(cell * (fixed / 256.0) + 0.5);
}

// Within this range the crossing test decides exactly (its products stay
// below 2^53), so a line it finds crossing truly meets the other and is
// found by looking near it. Lines reaching beyond are looked at by every
// search.
constexpr long long kNearLimit = 1LL << 24;
// The finest cells are a quarter of a design cell; a line goes to the
// finest size at which it spans at most kSpan cells along its length.
constexpr int kFinestShift = 6;
constexpr int kSpan = 8;
constexpr int kLevels = 40;
// How far, in fixed units across a path, the cells looked at reach: wide
// enough for the rounding of a crossing point, so that the lines found
// near a path serve the searches along its pieces too.
constexpr int kPathMargin = 16;
constexpr int kLineMargin = 2;

bool IsNear(const CIntPoint& p)
{
    return std::llabs((long long)p.x) <= kNearLimit && std::llabs((long long)p.y) <= kNearLimit;
}

long long MajorExtent(const CIntPoint& a, const CIntPoint& b)
{
    return std::max(std::llabs((long long)b.x - a.x), std::llabs((long long)b.y - a.y));
}

int LevelOf(const CIntPoint& a, const CIntPoint& b)
{
    const long long extent = MajorExtent(a, b);
    int shift = kFinestShift;
    while (shift < kLevels - 1 && (extent >> shift) > kSpan)
        ++shift;
    return shift;
}

// The columns of cells of 2^shift units near a-b, and in each the rows
// that hold a point within margin (on either axis) of a-b. A point where
// a-b meets another segment is in one of these cells, and so is every
// point of a segment whose ends both lie within margin of a-b.
class CPathCells {
public:
    CPathCells(CIntPoint a, CIntPoint b, int shift, int margin) : m_shift(shift), m_margin(margin)
    {
        m_ax = a.x, m_ay = a.y, m_bx = b.x, m_by = b.y;
        if (m_ax > m_bx) {
            std::swap(m_ax, m_bx);
            std::swap(m_ay, m_by);
        }
        m_slope = m_bx == m_ax ? 0.0 : (double)(m_by - m_ay) / (double)(m_bx - m_ax);
    }
    long long FirstColumn() const { return (m_ax - m_margin) >> m_shift; }
    long long LastColumn() const { return (m_bx + m_margin) >> m_shift; }
    void Rows(long long column, long long* first, long long* last) const
    {
        // The part of a-b within margin of the column, and its rows.
        const long long size = 1LL << m_shift;
        const long long lo = std::max(m_ax, column * size - m_margin);
        const long long hi = std::min(m_bx, column * size + size + m_margin);
        double y1 = (double)m_ay, y2 = (double)m_by;
        if (m_bx != m_ax) {
            y1 = (double)m_ay + (double)(lo - m_ax) * m_slope;
            y2 = (double)m_ay + (double)(hi - m_ax) * m_slope;
        }
        *first = (long long)std::floor(std::min(y1, y2) - m_margin) >> m_shift;
        *last = (long long)std::floor(std::max(y1, y2) + m_margin) >> m_shift;
    }

private:
    long long m_ax, m_ay, m_bx, m_by;
    double m_slope;
    int m_shift, m_margin;
};

// Entries filed in line order, each key at most once per line, sorted by
// key and then by line: a byte of the key at a time, each pass keeping the
// order of equal bytes, so that equal keys stay in line order; bytes that
// every key shares are passed over.
void SortByKey(std::vector<std::pair<unsigned long long, int>>& entries)
{
    if (entries.size() < 256) {
        std::sort(entries.begin(), entries.end());
        return;
    }
    // Every byte's counts in one reading.
    std::vector<size_t> counts(8 * 256, 0);
    for (const auto& entry : entries)
        for (int byte = 0; byte < 8; ++byte)
            ++counts[(size_t)byte * 256 + ((entry.first >> (8 * byte)) & 255)];
    std::vector<std::pair<unsigned long long, int>> other;
    std::vector<std::pair<unsigned long long, int>>* from = &entries;
    std::vector<std::pair<unsigned long long, int>>* to = &other;
    for (int byte = 0; byte < 8; ++byte) {
        size_t* count = &counts[(size_t)byte * 256];
        const int shift = 8 * byte;
        if (count[(from->front().first >> shift) & 255] == from->size())
            continue;
        size_t sum = 0;
        for (int b = 0; b < 256; ++b) {
            const size_t here = count[b];
            count[b] = sum;
            sum += here;
        }
        to->resize(from->size());
        for (const auto& entry : *from)
            (*to)[count[(entry.first >> shift) & 255]++] = entry;
        std::swap(from, to);
    }
    if (from != &entries)
        entries.swap(*from);
}

// The walk's steps an idle step takes: a millisecond or two of work.
constexpr long long kWalkStepsPerStep = 1 << 14;

} // namespace

// The walk of one colour's backstitch lines. The walk is written as a
// stack of pending steps rather than as recursion, so that a long chain
// of lines cannot exhaust the call stack, and so that it can stop after
// any step and go on later.
class CLineStitchSequencer::CBackstitchWalk {
public:
    CBackstitchWalk(std::vector<Line>& lines, CMachineWriter* writer, int cell, int maxLength)
        : m_lines(lines), m_alive(lines.size(), TRUE), m_seen(lines.size(), 0), m_writer(writer), m_cell(cell),
          m_maxLength(maxLength)
    {
        // Everything is filed in flat lists sorted by key and then by line,
        // so that filing costs no allocation per point or cell.
        std::vector<std::pair<unsigned long long, int>> ends, cells[kLevels];
        ends.reserve(2 * lines.size());
        for (int id = 0; id < (int)lines.size(); ++id) {
            const Line& line = lines[(size_t)id];
            ends.push_back({PointKey(line.start), id});
            if (line.end == line.start)
                continue; // a point crosses nothing
            ends.push_back({PointKey(line.end), id});
            if (!IsNear(line.start) || !IsNear(line.end)) {
                m_far.push_back(id);
                continue;
            }
            const int shift = LevelOf(line.start, line.end);
            m_levels[(size_t)shift].all.push_back(id);
            const CPathCells path(line.start, line.end, shift, kLineMargin);
            for (long long column = path.FirstColumn(); column <= path.LastColumn(); ++column) {
                long long first = 0, last = 0;
                path.Rows(column, &first, &last);
                for (long long row = first; row <= last; ++row)
                    cells[shift].push_back({CellKey(column, row), id});
            }
        }
        m_ends.FillHashed(ends);
        for (int shift = 0; shift < kLevels; ++shift)
            m_levels[(size_t)shift].cells.Fill(cells[shift]);
    }

    // The walk's steps until it ends (FALSE) or the budget is spent.
    BOOL Run(long long* budget)
    {
        for (;;) {
            if (!Drain(budget))
                return TRUE;
            while (m_first < m_lines.size() && !m_alive[m_first])
                ++m_first;
            if (m_first >= m_lines.size())
                return FALSE;
            const Line line = Take((int)m_first);
            const CIntPoint a = line.start;
            m_writer->JumpTo(ToDesignUnits(a.x, m_cell), ToDesignUnits(a.y, m_cell));
            m_writer->StitchTo(ToDesignUnits(a.x, m_cell), ToDesignUnits(a.y, m_cell));
            Push(kWalk, line.start, line.end, line.passes);
        }
    }

    long long LinesLookedAt() const { return m_looks; }

private:
    // The lines, in list order, found near a search's path. The searches
    // along pieces of that path read the same list while the pieces stay
    // within the margin of the path, and drop the lines taken meanwhile.
    struct CNearLines {
        CIntPoint from, to;
        std::vector<int> ids;
        size_t head = 0;

        bool Covers(const CIntPoint& p) const
        {
            const bool steep = std::llabs((long long)to.y - from.y) > std::llabs((long long)to.x - from.x);
            const long long ax = steep ? from.y : from.x, ay = steep ? from.x : from.y;
            const long long bx = steep ? to.y : to.x, by = steep ? to.x : to.y;
            const long long px = steep ? p.y : p.x, py = steep ? p.x : p.y;
            if (px < std::min(ax, bx) || px > std::max(ax, bx))
                return false;
            const double y =
                bx == ax ? (double)ay : (double)ay + (double)(px - ax) * (double)(by - ay) / (double)(bx - ax);
            return std::fabs((double)py - y) <= kPathMargin - kLineMargin;
        }
    };

    enum Kind { kWalk, kRun, kAcross, kPieces, kBranch };
    struct Step {
        Kind kind;
        CIntPoint a, b;
        int passes;
        std::shared_ptr<CNearLines> near;
    };
    // Lines filed under keys: each key's lines in list order.
    struct Filed {
        std::vector<unsigned long long> keys;
        std::vector<int> ids;
        // For the first entry of each key, one past its last line still in
        // the list as far as known, and the first entry of the next key.
        std::vector<int> last;
        std::vector<size_t> next;
        // With hashed filing: the first entry of each key, plus 1, at its
        // key's slot or the next free one after it (0 for a free slot).
        std::vector<unsigned> slots;
        int slotShift = 64;

        // The keys looked up one at a time are found by their slots rather
        // than by a search of the whole list.
        void FillHashed(std::vector<std::pair<unsigned long long, int>>& entries)
        {
            Fill(entries);
            size_t groups = 0;
            for (size_t i = 0; i < keys.size(); i = next[i])
                ++groups;
            size_t size = 16;
            slotShift = 60;
            while (size < 2 * groups) {
                size *= 2;
                --slotShift;
            }
            slots.assign(size, 0);
            for (size_t i = 0; i < keys.size(); i = next[i]) {
                size_t slot = Slot(keys[i]);
                while (slots[slot])
                    slot = (slot + 1) & (size - 1);
                slots[slot] = (unsigned)i + 1;
            }
        }
        size_t Slot(unsigned long long key) const { return (size_t)((key * 0x9E3779B97F4A7C15ull) >> slotShift); }

        void Fill(std::vector<std::pair<unsigned long long, int>>& entries)
        {
            SortByKey(entries);
            keys.resize(entries.size());
            ids.resize(entries.size());
            for (size_t i = 0; i < entries.size(); ++i) {
                keys[i] = entries[i].first;
                ids[i] = entries[i].second;
            }
            last.assign(entries.size(), 0);
            next.assign(entries.size(), 0);
            for (size_t i = 0; i < entries.size();) {
                size_t j = i;
                while (j < entries.size() && keys[j] == keys[i])
                    ++j;
                last[i] = (int)j;
                next[i] = j;
                i = j;
            }
        }
        size_t LowerBound(unsigned long long key) const
        {
            return (size_t)(std::lower_bound(keys.begin(), keys.end(), key) - keys.begin());
        }
        // The first entry of key and one past its last; first == end when
        // nothing is filed under it.
        std::pair<size_t, size_t> Find(unsigned long long key) const
        {
            if (!slots.empty()) {
                for (size_t slot = Slot(key); slots[slot]; slot = (slot + 1) & (slots.size() - 1)) {
                    const size_t first = slots[slot] - 1;
                    if (keys[first] == key)
                        return {first, (size_t)last[first]};
                }
                return {0, 0};
            }
            const size_t first = LowerBound(key);
            if (first == keys.size() || keys[first] != key)
                return {first, first};
            return {first, (size_t)last[first]};
        }
    };
    struct Level {
        Filed cells;
        std::vector<int> all;
    };

    void Push(Kind kind, CIntPoint a, CIntPoint b, int passes = 0, std::shared_ptr<CNearLines> near = nullptr)
    {
        m_steps.push_back({kind, a, b, passes, std::move(near)});
    }

    Line Take(int id)
    {
        m_alive[(size_t)id] = FALSE;
        return m_lines[(size_t)id];
    }

    // The latest line still in the list with an end at p; -1 when none.
    int LastAt(const CIntPoint& p)
    {
        auto [first, end] = m_ends.Find(PointKey(p));
        while (end > first && !m_alive[(size_t)m_ends.ids[end - 1]])
            --end;
        if (end == first)
            return -1;
        m_ends.last[first] = (int)end;
        return m_ends.ids[end - 1];
    }

    bool Crosses(int id, const CIntPoint& q1, const CIntPoint& q2, CIntPoint* crossing)
    {
        ++m_looks;
        const Line& line = m_lines[(size_t)id];
        const int left = std::min(q1.x, q2.x), right = std::max(q1.x, q2.x);
        const int top = std::min(q1.y, q2.y), bottom = std::max(q1.y, q2.y);
        if (std::max(line.start.x, line.end.x) < left || std::min(line.start.x, line.end.x) > right ||
            std::max(line.start.y, line.end.y) < top || std::min(line.start.y, line.end.y) > bottom)
            return false;
        return IntersectSegments(q1, q2, line.start, line.end, crossing) != FALSE;
    }

    // Drops the lines taken from ids, keeping the order of the rest.
    void DropTaken(std::vector<int>& ids)
    {
        ids.erase(std::remove_if(ids.begin(), ids.end(), [&](int id) { return !m_alive[(size_t)id]; }), ids.end());
    }

    // Every line still in the list that lies near the path q1-q2, in list
    // order: the lines of each size's cells on the path, or all lines of
    // that size when they are fewer than the cells.
    std::shared_ptr<CNearLines> Gather(const CIntPoint& q1, const CIntPoint& q2)
    {
        auto near = std::make_shared<CNearLines>();
        near->from = q1;
        near->to = q2;
        ++m_stamp;
        auto add = [&](int id) {
            ++m_looks;
            if (m_alive[(size_t)id] && m_seen[(size_t)id] != m_stamp) {
                m_seen[(size_t)id] = m_stamp;
                near->ids.push_back(id);
            }
        };
        const long long width = std::llabs((long long)q2.x - q1.x) + 2 * kPathMargin;
        for (int shift = 0; shift < kLevels; ++shift) {
            Level& level = m_levels[(size_t)shift];
            if (level.all.empty())
                continue;
            // A search of the cells per column, or every line of the size
            // when they are fewer.
            const long long columns = (width >> shift) + 2;
            if ((long long)level.all.size() <= 4 * columns) {
                DropTaken(level.all);
                for (int id : level.all)
                    add(id);
                continue;
            }
            // Each cell's lines, the lines taken dropped as they are read;
            // columns without lines are passed over to the next with some.
            Filed& cells = level.cells;
            const CPathCells path(q1, q2, shift, kPathMargin);
            for (long long column = path.FirstColumn(); column <= path.LastColumn();) {
                long long firstRow = 0, lastRow = 0;
                path.Rows(column, &firstRow, &lastRow);
                const unsigned long long lastKey = CellKey(column, lastRow);
                size_t at = cells.LowerBound(CellKey(column, firstRow));
                while (at < cells.keys.size() && cells.keys[at] <= lastKey) {
                    const size_t end = (size_t)cells.last[at];
                    size_t kept = at;
                    for (size_t i = at; i < end; ++i) {
                        const int id = cells.ids[i];
                        add(id);
                        if (m_alive[(size_t)id])
                            cells.ids[kept++] = id;
                    }
                    cells.last[at] = (int)kept;
                    at = cells.next[at];
                }
                if (at >= cells.keys.size())
                    break;
                column = std::max(column + 1, ColumnOfKey(cells.keys[at]));
            }
        }
        std::sort(near->ids.begin(), near->ids.end());
        return near;
    }

    // The first line in list order whose box overlaps that of q1-q2 and
    // that crosses it; s gets the crossing. near holds the lines near the
    // path, gathered here unless a longer path's list covers this one.
    int FirstCrossing(const CIntPoint& q1, const CIntPoint& q2, std::shared_ptr<CNearLines>& near, CIntPoint* s)
    {
        if (q1 == q2)
            return -1; // a point crosses nothing
        int best = -1;
        CIntPoint bestPoint;
        if (!IsNear(q1) || !IsNear(q2)) {
            for (int id = (int)m_first; id < (int)m_lines.size() && best < 0; ++id)
                if (m_alive[(size_t)id] && Crosses(id, q1, q2, &bestPoint))
                    best = id;
        } else {
            if (!near || !near->Covers(q1) || !near->Covers(q2))
                near = Gather(q1, q2);
            std::vector<int>& ids = near->ids;
            while (near->head < ids.size() && !m_alive[(size_t)ids[near->head]])
                ++near->head;
            size_t kept = near->head, i = near->head;
            for (; i < ids.size(); ++i) {
                const int id = ids[i];
                if (!m_alive[(size_t)id])
                    continue;
                if (Crosses(id, q1, q2, &bestPoint)) {
                    best = id;
                    break;
                }
                ids[kept++] = id;
            }
            if (kept < i)
                ids.erase(ids.begin() + (long)kept, ids.begin() + (long)i);
            DropTaken(m_far);
            CIntPoint crossing;
            for (int id : m_far) {
                if (best >= 0 && id >= best)
                    break;
                if (Crosses(id, q1, q2, &crossing)) {
                    best = id;
                    bestPoint = crossing;
                    break;
                }
            }
        }
        if (best >= 0)
            *s = bestPoint;
        return best;
    }

    // FALSE when the budget ran out with steps left.
    bool Drain(long long* budget)
    {
        while (!m_steps.empty()) {
            if (*budget <= 0)
                return false;
            --*budget;
            Step step = std::move(m_steps.back());
            m_steps.pop_back();
            switch (step.kind) {
            case kWalk: Walk(step.a, step.b, step.passes); break;
            case kRun:
                // Run: branch at a, the stitches, branch at b.
                Push(kBranch, step.b, step.b);
                Push(kPieces, step.a, step.b);
                Push(kBranch, step.a, step.a);
                break;
            case kAcross: Across(step.a, step.b, std::move(step.near)); break;
            case kPieces: Pieces(step.a, step.b); break;
            case kBranch: {
                const int id = LastAt(step.a);
                if (id >= 0) {
                    const Line line = Take(id);
                    Push(kWalk, step.a, line.start == step.a ? line.end : line.start, line.passes);
                }
                break;
            }
            }
        }
        return true;
    }

    // Steps are pushed in reverse: the last pushed runs first.
    void Walk(const CIntPoint& a, const CIntPoint& b, int p)
    {
        if (p < 1)
            return;
        const int branch = std::max(LastAt(a), LastAt(b));
        if (branch < 0) {
            Push(kAcross, b, a);
            for (int i = 0; i < p - 1; ++i) {
                Push(kRun, a, b);
                Push(kRun, b, a);
            }
            Push(kRun, a, b);
            return;
        }
        // The branch's start is tested before its end, a before b.
        const Line m = Take(branch);
        if (m.start == a || (!(m.start == b) && m.end == a)) {
            if (m.start == a)
                Push(kWalk, m.start, m.end, m.passes);
            else
                Push(kWalk, m.end, m.start, m.passes);
            Push(kWalk, a, b, p);
            return;
        }
        Push(kAcross, b, a);
        Push(kWalk, b, a, p - 1);
        if (m.start == b)
            Push(kWalk, m.start, m.end, m.passes);
        else
            Push(kWalk, m.end, m.start, m.passes);
        Push(kRun, a, b);
    }

    void Across(const CIntPoint& q1, const CIntPoint& q2, std::shared_ptr<CNearLines> near)
    {
        CIntPoint s;
        const int id = FirstCrossing(q1, q2, near, &s);
        if (id < 0) {
            Push(kRun, q1, q2);
            return;
        }
        const Line m = Take(id);
        Push(kAcross, s, q2, 0, near);
        Push(kWalk, s, m.end, m.passes);
        Push(kWalk, s, m.start, m.passes);
        Push(kAcross, q1, s, 0, near);
    }

    void Pieces(const CIntPoint& q1, const CIntPoint& q2)
    {
        const int x1 = ToDesignUnits(q1.x, m_cell), y1 = ToDesignUnits(q1.y, m_cell);
        const int x2 = ToDesignUnits(q2.x, m_cell), y2 = ToDesignUnits(q2.y, m_cell);
        long long pieces = 1;
        if (m_maxLength > 0) {
            const long long length = std::max(std::llabs((long long)x1 - x2), std::llabs((long long)y1 - y2));
            pieces = (length + m_maxLength - 1) / m_maxLength;
        }
        for (long long i = 1; i <= pieces; ++i)
            m_writer->StitchTo(x1 + (int)((long long)(x2 - x1) * i / pieces),
                               y1 + (int)((long long)(y2 - y1) * i / pieces));
    }

    std::vector<Line>& m_lines;
    std::vector<BOOL> m_alive;
    // The search that last gathered each line, so that a line found in
    // several cells is listed once.
    std::vector<unsigned> m_seen;
    unsigned m_stamp = 0;
    size_t m_first = 0;
    // The lines by their end points.
    Filed m_ends;
    // The lines by size: each in the cells its path passes through.
    Level m_levels[kLevels];
    std::vector<int> m_far;
    std::vector<Step> m_steps;
    long long m_looks = 0;
    CMachineWriter* m_writer;
    int m_cell;
    int m_maxLength;
};

CLineStitchSequencer::CLineStitchSequencer(CChart* chart, CMachineWriter* writer, int cell, int maxStitchLength,
                                           int singleTimes, int doubleTimes, int knotSize)
    : CLineStitchSequencer(writer, cell, maxStitchLength, singleTimes, doubleTimes, knotSize)
{
    m_incremental = FALSE;
    if (!chart)
        return;
    // Lines of placed objects count as the design's own.
    std::unique_ptr<CDesign> fixed;
    CDesign* design = chart->GetDesign();
    if (design && design->GetObjectCount() > 0) {
        fixed.reset(design->Clone());
        fixed->FixAllObjects();
        chart = fixed.get();
    }
    const int count = StitchedLineCount(*chart);
    m_lines.reserve((size_t)std::max(0, count));
    CLineSegment line;
    for (int i = 0; i < count; ++i) {
        if (StitchedLine(*chart, &line, i))
            FileLine(line, &m_lines);
    }
}

CLineStitchSequencer::CLineStitchSequencer(CMachineWriter* writer, int cell, int maxStitchLength, int singleTimes,
                                           int doubleTimes, int knotSize)
    : m_writer(writer), m_cell(cell), m_maxStitchLength(maxStitchLength), m_singlePasses(singleTimes + 1),
      m_doublePasses(doubleTimes + 1), m_knotSize(knotSize), m_incremental(TRUE),
      m_walkStepsPerStep(kWalkStepsPerStep)
{
}

CLineStitchSequencer::~CLineStitchSequencer() = default;

void CLineStitchSequencer::FileLine(const CLineSegment& segment, std::vector<Line>* into) const
{
    Line line;
    line.colour = segment.GetColour();
    if (line.colour < 1 || line.colour > 255)
        return;
    line.start = segment.GetStartFixed();
    line.end = segment.GetEndFixed();
    line.knot = segment.IsFrenchKnot();
    line.satin = segment.GetLayer() == kSatinLayer;
    line.passes = segment.IsThick() ? m_doublePasses : m_singlePasses;
    into->push_back(line);
}

void CLineStitchSequencer::AddLine(const CLineSegment& line)
{
    FileLine(line, &m_lines);
}

void CLineStitchSequencer::Refresh()
{
    BeginRefresh();
    while (RefreshStep()) {
    }
}

void CLineStitchSequencer::BeginRefresh()
{
    // Each colour's lines of each pass, in order. A French knot belongs to
    // the backstitch pass whatever its layer, so that a knot on the satin
    // layer is stitched even when its colour has no other line.
    m_walk.reset();
    m_walkLines.clear();
    m_walkKnots.clear();
    m_passes.assign(512, {});
    for (const Line& line : m_lines)
        m_passes[(size_t)line.colour + ((line.satin && !line.knot) ? 256 : 0)].push_back(line);
    m_nextPass = 0;
}

void CLineStitchSequencer::SetWalkStepsPerStep(long long steps)
{
    m_walkStepsPerStep = std::max(steps, 1LL);
}

BOOL CLineStitchSequencer::RefreshStep()
{
    if (m_walk) {
        ContinueWalk();
        return TRUE;
    }
    while (m_writer && m_nextPass < (int)m_passes.size()) {
        const int pass = m_nextPass++;
        if (m_passes[(size_t)pass].empty())
            continue;
        SequenceColour(pass % 256, pass >= 256, m_passes[(size_t)pass]);
        std::vector<Line>().swap(m_passes[(size_t)pass]);
        return TRUE;
    }
    return FALSE;
}

int CLineStitchSequencer::PeekNextPass(const std::vector<Line>** lines)
{
    while (m_nextPass < (int)m_passes.size() && m_passes[(size_t)m_nextPass].empty())
        ++m_nextPass;
    if (m_walk || !m_writer || m_nextPass >= (int)m_passes.size())
        return -1;
    *lines = &m_passes[(size_t)m_nextPass];
    return m_nextPass;
}

void CLineStitchSequencer::PassOverNextPass()
{
    if (m_walk || m_nextPass >= (int)m_passes.size())
        return;
    std::vector<Line>().swap(m_passes[(size_t)m_nextPass]);
    ++m_nextPass;
}

void CLineStitchSequencer::Run(BOOL withProgress)
{
    if (!m_writer || m_lines.empty())
        return;
    std::unique_ptr<CStatusWnd> status;
    if (withProgress && !m_incremental)
        status = std::make_unique<CStatusWnd>(CString("Processing items"),
                                              CString("Processing Jumps and Colour Changes"), nullptr);
    BeginRefresh();
    for (;;) {
        // A colour's walk under way goes on under its own name.
        if (m_walk) {
            RefreshStep();
            continue;
        }
        // The window names the colour about to be worked: the passes of
        // colours without lines are passed over first.
        while (m_nextPass < (int)m_passes.size() && m_passes[(size_t)m_nextPass].empty())
            ++m_nextPass;
        if (m_nextPass >= (int)m_passes.size())
            break;
        if (status) {
            CString text;
            text.Format("Colour %d", m_nextPass % 256);
            status->SetLine2(CString(m_nextPass >= 256 ? "Satin Stitch" : "Backstitch"));
            status->SetLine3(text);
        }
        if (!RefreshStep())
            break;
    }
}

void CLineStitchSequencer::SequenceColour(int colour, BOOL satin, const std::vector<Line>& lines)
{
    m_writer->SetColour(colour);
    if (satin) {
        SequenceSatin(lines);
        return;
    }
    m_walkLines.clear();
    m_walkKnots.clear();
    for (const Line& line : lines)
        (line.knot ? m_walkKnots : m_walkLines).push_back(line);
    if (m_walkLines.empty()) {
        SequenceKnots(m_walkKnots);
        return;
    }
    m_walk = std::make_unique<CBackstitchWalk>(m_walkLines, m_writer, m_cell, m_maxStitchLength);
    ContinueWalk();
}

void CLineStitchSequencer::SequenceSatin(const std::vector<Line>& work)
{
    int previousX = -10000, previousY = -20000;
    for (const Line& line : work) {
        const int sx = ToDesignUnits(line.start.x, m_cell), sy = ToDesignUnits(line.start.y, m_cell);
        const int ex = ToDesignUnits(line.end.x, m_cell), ey = ToDesignUnits(line.end.y, m_cell);
        if (sx != previousX || sy != previousY)
            m_writer->JumpTo(sx, sy);
        m_writer->StitchTo(sx, sy);
        m_writer->StitchTo(ex, ey);
        previousX = ex;
        previousY = ey;
    }
}

void CLineStitchSequencer::ContinueWalk()
{
    long long budget = m_walkStepsPerStep;
    if (m_walk->Run(&budget))
        return;
    m_linesLookedAt += m_walk->LinesLookedAt();
    m_walk.reset();
    std::vector<Line>().swap(m_walkLines);
    SequenceKnots(m_walkKnots);
    std::vector<Line>().swap(m_walkKnots);
}

void CLineStitchSequencer::SequenceKnots(const std::vector<Line>& knots)
{
    static const int kOffsets[21][2] = {{0, 0},  {-1, -1}, {0, 1},  {1, -1}, {-1, 0}, {1, 1},   {0, -1},
                                        {-1, 1}, {1, 0},   {-1, -1}, {0, 0}, {-1, -1}, {1, 0},  {-1, 1},
                                        {0, -1}, {1, 1},   {-1, 0}, {1, -1}, {0, 1},  {-1, -1}, {0, 0}};
    // A size read from a file is bounded to ten cells' worth.
    const long long size = std::min(std::max(m_knotSize, 0), 1000);
    const int l = std::max(1, (int)((size * m_cell * 3 + 350) / 700));
    for (const Line& knot : knots) {
        const int x = ToDesignUnits(knot.start.x, m_cell), y = ToDesignUnits(knot.start.y, m_cell);
        m_writer->JumpTo(x, y);
        for (const auto& offset : kOffsets)
            m_writer->StitchTo(x + offset[0] * l, y + offset[1] * l);
    }
}
