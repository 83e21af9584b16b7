// Reduce Backstitch Memory on 10,000 and 50,000 line stitches drawn piece
// by piece: short runs along rows and columns, repeats and overlaps, as a
// design traced stitch by stitch leaves them. The reference copies the
// same list once.
#include "tools/line_stitch_reduction.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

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
    lines.resize((size_t)count);
    return lines;
}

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
