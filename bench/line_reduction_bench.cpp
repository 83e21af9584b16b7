// Reduce Backstitch Memory on 10,000 and 50,000 line stitches drawn piece
// by piece: short runs along rows and columns, repeats and overlaps, as a
// design traced stitch by stitch leaves them. The references: the walk
// comparing every pair (a cut-down form of the same rules), and copying
// the list once.
#include "tools/line_stitch_reduction.h"

#include "foundation/geometry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Makes a repeatable list of one-cell lines and times three things on it: a pairwise reduction,
// ReduceLineStitches and a plain copy. The generator's fixed seed gives every benchmark the same
// lines for the same count. Lines come in runs of one to six, each line starting where the one
// before ended, and about one in ten is added twice, so there is work both for joining and for
// dropping covered lines. ReduceQuadratic uses Continues for the joining and IsPointOnSegment for
// the covering.
std::vector<CLineSegment> PieceByPieceLines(int count)
{
    std::mt19937 random(11);
    std::vector<CLineSegment> lines;
    lines.reserve((size_t)count);
    while ((int)lines.size() < count) {
        const int x = (int)(random() % 400), y = (int)(random() % 400);
        const bool across = random() % 2 == 0;
        const int colour = (int)(random() % 8) + 1;
        const int run = (int)(random() % 6) + 1;
        for (int k = 0; k < run && (int)lines.size() < count; k++) {
            CLineSegment line;
            const int a = across ? x + k : x, b = across ? y : y + k;
            line.SetStartFixed(CIntPoint(a * 256, b * 256));
            line.SetEndFixed(CIntPoint((across ? a + 1 : a) * 256, (across ? b : b + 1) * 256));
            line.SetColour(colour);
            lines.push_back(line);
            if (random() % 10 == 0)
                lines.push_back(line);
        }
    }
    // A repeat added at the very end can leave one line too many, which this cuts off.
    lines.resize((size_t)count);
    return lines;
}

// The walk as first written, for the figures before: every line compared
// with every later line, each removal shifting the rest of the list.
bool Continues(const CIntPoint& rs, const CIntPoint& re, const CIntPoint& qs, const CIntPoint& qe)
{
    // Only an end meeting a start counts, so a line drawn towards r's start is not joined to it.
    if (!(re == qs))
        return false;
    double d = std::atan2((double)re.y - rs.y, (double)re.x - rs.x) - std::atan2((double)qe.y - qs.y, (double)qe.x - qs.x);
    // Brings the difference back to within half a turn. Directions of 179.99 and -179.99 degrees
    // differ by 359.98, which becomes -0.02 degrees, or 0.00035 radians, and passes as straight.
    if (d > 3.1415926535)
        d -= 6.283185307;
    else if (d < -3.1415926535)
        d += 6.283185307;
    return std::fabs(d) < 0.001;
}

// Takes the list by value, since it shortens it and the caller needs the same input on each
// iteration; that copy is part of the time measured.
std::vector<CLineSegment> ReduceQuadratic(std::vector<CLineSegment> l)
{
    for (size_t d = 0; d < l.size();) {
        CLineSegment r = l[d];
        bool again = false;
        for (size_t m = d + 1; m < l.size() && !again; m++) {
            const CLineSegment& q = l[m];
            if (q.GetColour() != r.GetColour() || q.GetWidth() != r.GetWidth())
                continue;
            const CIntPoint rs = r.GetStartFixed(), re = r.GetEndFixed(), qs = q.GetStartFixed(), qe = q.GetEndFixed();
            if (Continues(rs, re, qs, qe)) {
                r.SetEndFixed(qe);
                l[d] = r;
                // The ends of q were copied above because this erase makes the reference stale.
                // The scan then starts over at the same d, as the longer line may now reach one
                // already passed: 0-1 joined with 1-2 can go on to 2-3.
                l.erase(l.begin() + (long)m);
                again = true;
            }
        }
        if (again)
            continue;
        bool removed = false;
        for (size_t g = d + 1; g < l.size(); g++) {
            const CLineSegment& q = l[g];
            if (q.GetColour() != r.GetColour())
                continue;
            if (IsPointOnSegment(r.GetStartFixed(), q.GetStartFixed(), q.GetEndFixed()) &&
                IsPointOnSegment(r.GetEndFixed(), q.GetStartFixed(), q.GetEndFixed())) {
                // The next line slides into place d, so d stays put. Of two equal lines the later
                // one survives.
                l.erase(l.begin() + (long)d);
                removed = true;
                break;
            }
        }
        if (!removed)
            d++;
    }
    return l;
}

void BM_ReduceLineStitchesQuadratic(benchmark::State& state)
{
    const std::vector<CLineSegment> lines = PieceByPieceLines((int)state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReduceQuadratic(lines));
}
BENCHMARK(BM_ReduceLineStitchesQuadratic)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReduceLineStitches(benchmark::State& state)
{
    const std::vector<CLineSegment> lines = PieceByPieceLines((int)state.range(0));
    LineReductionOptions options;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReduceLineStitches(lines, options));
}
BENCHMARK(BM_ReduceLineStitches)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ReduceLineStitchesReferenceCopy(benchmark::State& state)
{
    const std::vector<CLineSegment> lines = PieceByPieceLines((int)state.range(0));
    for (auto _ : state) {
        std::vector<CLineSegment> copy(lines);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_ReduceLineStitchesReferenceCopy)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
