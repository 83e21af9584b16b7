#include "embroidery/line_stitch_sequencer.h"

#include "chart/chart.h"
#include "chart/design.h"
#include "embroidery/machine_writer.h"
#include "foundation/progress_windows.h"
#include "lines/line_segment.h"
#include "platform/base/cstring.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSatinLayer = 17;
// A line whose box spans more buckets than this on either axis is kept
// apart and looked at by every crossing search.
constexpr int kBucketSpan = 4;

using Line = CLineStitchSequencer::Line;

unsigned long long PointKey(const CIntPoint& p)
{
    return ((unsigned long long)(unsigned)p.x << 32) | (unsigned)p.y;
}

// Fixed point (1/256 cell) to design units, rounding as trunc(v + 0.5).
int ToDesignUnits(int fixed, int cell)
{
    return (int)(cell * (fixed / 256.0) + 0.5);
}

int BucketOf(int fixed)
{
    return fixed >> 8;
}

// The walk of one colour's backstitch lines. The walk is written as a
// stack of pending steps rather than as recursion, so that a long chain
// of lines cannot exhaust the call stack.
class CBackstitchWalk {
public:
    CBackstitchWalk(std::vector<Line>& lines, CMachineWriter* writer, int cell, int maxLength)
        : m_lines(lines), m_alive(lines.size(), TRUE), m_writer(writer), m_cell(cell), m_maxLength(maxLength)
    {
        for (int id = 0; id < (int)lines.size(); ++id) {
            const Line& line = lines[(size_t)id];
            m_ends[PointKey(line.start)].push_back(id);
            if (!(line.end == line.start))
                m_ends[PointKey(line.end)].push_back(id);
            const int x1 = BucketOf(std::min(line.start.x, line.end.x)), x2 = BucketOf(std::max(line.start.x, line.end.x));
            const int y1 = BucketOf(std::min(line.start.y, line.end.y)), y2 = BucketOf(std::max(line.start.y, line.end.y));
            if (x2 - x1 > kBucketSpan || y2 - y1 > kBucketSpan) {
                m_long.push_back(id);
                continue;
            }
            for (int bx = x1; bx <= x2; ++bx)
                for (int by = y1; by <= y2; ++by)
                    m_buckets[PointKey(CIntPoint(bx, by))].push_back(id);
        }
    }

    void Run()
    {
        for (;;) {
            while (m_first < m_lines.size() && !m_alive[m_first])
                ++m_first;
            if (m_first >= m_lines.size())
                return;
            const Line line = Take((int)m_first);
            const CIntPoint a = line.start;
            m_writer->JumpTo(ToDesignUnits(a.x, m_cell), ToDesignUnits(a.y, m_cell));
            m_writer->StitchTo(ToDesignUnits(a.x, m_cell), ToDesignUnits(a.y, m_cell));
            Push(kWalk, line.start, line.end, line.passes);
            Drain();
        }
    }

private:
    enum Kind { kWalk, kRun, kAcross, kPieces, kBranch };
    struct Step {
        Kind kind;
        CIntPoint a, b;
        int passes;
    };

    void Push(Kind kind, CIntPoint a, CIntPoint b, int passes = 0) { m_steps.push_back({kind, a, b, passes}); }

    Line Take(int id)
    {
        m_alive[(size_t)id] = FALSE;
        return m_lines[(size_t)id];
    }

    // The latest line still in the list with an end at p; -1 when none.
    int LastAt(const CIntPoint& p)
    {
        auto found = m_ends.find(PointKey(p));
        if (found == m_ends.end())
            return -1;
        std::vector<int>& ids = found->second;
        while (!ids.empty() && !m_alive[(size_t)ids.back()])
            ids.pop_back();
        return ids.empty() ? -1 : ids.back();
    }

    // The first line in list order whose box overlaps that of q1-q2 and
    // that crosses it; s gets the crossing.
    int FirstCrossing(const CIntPoint& q1, const CIntPoint& q2, CIntPoint* s)
    {
        const int left = std::min(q1.x, q2.x), right = std::max(q1.x, q2.x);
        const int top = std::min(q1.y, q2.y), bottom = std::max(q1.y, q2.y);
        int best = -1;
        CIntPoint bestPoint;
        auto consider = [&](int id) {
            if (!m_alive[(size_t)id] || (best >= 0 && id >= best))
                return;
            const Line& line = m_lines[(size_t)id];
            if (std::max(line.start.x, line.end.x) < left || std::min(line.start.x, line.end.x) > right ||
                std::max(line.start.y, line.end.y) < top || std::min(line.start.y, line.end.y) > bottom)
                return;
            CIntPoint crossing;
            if (IntersectSegments(q1, q2, line.start, line.end, &crossing)) {
                best = id;
                bestPoint = crossing;
            }
        };
        const int x1 = BucketOf(left), x2 = BucketOf(right), y1 = BucketOf(top), y2 = BucketOf(bottom);
        if (x2 - x1 > kBucketSpan || y2 - y1 > kBucketSpan) {
            for (int id = (int)m_first; id < (int)m_lines.size(); ++id)
                consider(id);
        } else {
            for (int bx = x1; bx <= x2; ++bx) {
                for (int by = y1; by <= y2; ++by) {
                    auto bucket = m_buckets.find(PointKey(CIntPoint(bx, by)));
                    if (bucket != m_buckets.end())
                        for (int id : bucket->second)
                            consider(id);
                }
            }
            for (int id : m_long)
                consider(id);
        }
        if (best >= 0)
            *s = bestPoint;
        return best;
    }

    void Drain()
    {
        while (!m_steps.empty()) {
            const Step step = m_steps.back();
            m_steps.pop_back();
            switch (step.kind) {
            case kWalk: Walk(step.a, step.b, step.passes); break;
            case kRun:
                // Run: branch at a, the stitches, branch at b.
                Push(kBranch, step.b, step.b);
                Push(kPieces, step.a, step.b);
                Push(kBranch, step.a, step.a);
                break;
            case kAcross: Across(step.a, step.b); break;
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

    void Across(const CIntPoint& q1, const CIntPoint& q2)
    {
        CIntPoint s;
        const int id = FirstCrossing(q1, q2, &s);
        if (id < 0) {
            Push(kRun, q1, q2);
            return;
        }
        const Line m = Take(id);
        Push(kAcross, s, q2);
        Push(kWalk, s, m.end, m.passes);
        Push(kWalk, s, m.start, m.passes);
        Push(kAcross, q1, s);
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
    size_t m_first = 0;
    std::unordered_map<unsigned long long, std::vector<int>> m_ends;
    std::unordered_map<unsigned long long, std::vector<int>> m_buckets;
    std::vector<int> m_long;
    std::vector<Step> m_steps;
    CMachineWriter* m_writer;
    int m_cell;
    int m_maxLength;
};

} // namespace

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
    const int count = chart->GetLineCount();
    m_lines.reserve((size_t)std::max(0, count));
    CLineSegment line;
    for (int i = 0; i < count; ++i) {
        if (chart->GetLine(&line, i))
            FileLine(line, &m_lines);
    }
}

CLineStitchSequencer::CLineStitchSequencer(CMachineWriter* writer, int cell, int maxStitchLength, int singleTimes,
                                           int doubleTimes, int knotSize)
    : m_writer(writer), m_cell(cell), m_maxStitchLength(maxStitchLength), m_singlePasses(singleTimes + 1),
      m_doublePasses(doubleTimes + 1), m_knotSize(knotSize), m_incremental(TRUE)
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
    m_passes.assign(512, {});
    for (const Line& line : m_lines)
        m_passes[(size_t)line.colour + ((line.satin && !line.knot) ? 256 : 0)].push_back(line);
    m_nextPass = 0;
}

BOOL CLineStitchSequencer::RefreshStep()
{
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

void CLineStitchSequencer::Run(BOOL withProgress)
{
    if (!m_writer || m_lines.empty())
        return;
    std::unique_ptr<CStatusWnd> status;
    if (withProgress && !m_incremental)
        status = std::make_unique<CStatusWnd>(CString("Processing items"),
                                              CString("Processing Jumps and Colour Changes"), nullptr);
    BeginRefresh();
    while (m_nextPass < (int)m_passes.size()) {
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
    std::vector<Line> work, knots;
    for (const Line& line : lines)
        (line.knot ? knots : work).push_back(line);
    SequenceBackstitch(work);
    SequenceKnots(knots);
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

void CLineStitchSequencer::SequenceBackstitch(std::vector<Line>& work)
{
    if (work.empty())
        return;
    CBackstitchWalk walk(work, m_writer, m_cell, m_maxStitchLength);
    walk.Run();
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
