// The flood fills on large regions, each beside a plain fill of the same
// cells: the cell fill of an open square region of 100, 500 and 1000 cells
// a side, its processor time also given as a multiple of a memcpy of the
// design's cell grid measured the same way in the same run (x_memcpy,
// which stays the same from side to side while the fill grows linearly),
// and the fill bounded by lines among 1,000 and 10,000 lines on 1000 x 1000
// and 2000 x 2000 cells (each line marks the steps it blocks once, so the
// time grows with the region and the lines' lengths, not their product).
// The fill bounded by lines is also timed as a user first meets it: the
// first fill on a fresh design, each round a new design, beside the same
// memcpy reference.
#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "palette/palette_bar_colours.h"
#include "tools/flood_fill.h"

#include "bench_screen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<CTavelDoc> SquareDesign(int side)
{
    auto document = std::make_unique<CTavelDoc>();
    document->SetDesignType(1);
    document->AllocateGrid(side, side);
    return document;
}

// Short lines scattered in a grid of little crosses that never close a
// cell, so the fill passes between them and reaches every cell.
void AddScatteredLines(CTavelDoc* document, int count, int side)
{
    const int perRow = 100;
    const int step = side / perRow;
    for (int i = 0; i < count; i++) {
        const int x = 2 * ((i % perRow) * step + 1), y = 2 * ((i / perRow) % perRow * step + 1);
        const bool across = (i / (perRow * perRow)) % 2 == 0;
        document->AddLine(CLineSegment(CShortPoint((short)x, (short)y),
                                       CShortPoint((short)(x + (across ? 1 : 0)), (short)(y + (across ? 0 : 1))), 2,
                                       FALSE));
    }
}

void BM_PlainFill(benchmark::State& state)
{
    const int side = (int)state.range(0);
    auto document = SquareDesign(side);
    for (auto _ : state) {
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++)
                document->SetCellAt(x, y, CCell(3));
        benchmark::DoNotOptimize(document->GetCellAt(0, 0));
    }
}
BENCHMARK(BM_PlainFill)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// The fastest of a few memcpys of a side x side cell grid, in processor
// time, once per side.
double SquareGridMemcpySeconds(int side)
{
    return FastestMemcpySeconds((size_t)side * (size_t)side * sizeof(CCell));
}

void BM_SquareGridMemcpy(benchmark::State& state)
{
    const int side = (int)state.range(0);
    const size_t bytes = (size_t)side * (size_t)side * sizeof(CCell);
    std::vector<BYTE> source(bytes, 3), target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.counters["fastest_ms"] = SquareGridMemcpySeconds(side) * 1000;
}
BENCHMARK(BM_SquareGridMemcpy)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// Fills from the centre again and again, alternating two colours so
// that each fill finds the whole region; x_memcpy is the mean fill's
// processor time over a memcpy of the grid.
template <class Fill>
void FillRepeatedly(benchmark::State& state, CTavelDoc* document, Fill fill)
{
    SetActiveDocument(document);
    const int centre = document->GetWidth() / 2;
    int colour = 3;
    double total = 0;
    long count = 0;
    for (auto _ : state) {
        colour = colour == 3 ? 4 : 3;
        SetCurrentThreadColour(colour);
        const double start = BenchThreadSeconds();
        fill(centre, centre, colour, 1);
        total += BenchThreadSeconds() - start;
        count++;
        benchmark::DoNotOptimize(document->GetCellAt(0, 0));
    }
    if (count)
        state.counters["x_memcpy"] = total / (double)count / SquareGridMemcpySeconds(document->GetWidth());
    SetActiveDocument(nullptr);
}

void BM_FloodFillCells(benchmark::State& state)
{
    auto document = SquareDesign((int)state.range(0));
    FillRepeatedly(state, document.get(), FloodFillCells);
}
BENCHMARK(BM_FloodFillCells)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// Every fill after the first finds the region stitched in the other
// colour, as a fill over stitching does.
void BM_FloodFillToLines(benchmark::State& state)
{
    const int side = (int)state.range(0);
    auto document = SquareDesign(side);
    AddScatteredLines(document.get(), (int)state.range(1), side);
    FillRepeatedly(state, document.get(), FloodFillToLines);
}
BENCHMARK(BM_FloodFillToLines)
    ->Args({1000, 0})
    ->Args({1000, 1000})
    ->Args({1000, 10000})
    ->Args({2000, 0})
    ->Args({2000, 10000})
    ->Unit(benchmark::kMillisecond);

// The first fill bounded by lines on a design just made, as the first
// click of the tool finds it: every round builds a fresh design with its
// lines (not timed) and times the one fill, which finds the region empty.
// first_ms is the mean first fill's processor time, round1_ms the first
// round's alone (run by itself, --benchmark_filter=FirstFloodFill, that is
// the first fill of the process, before any other has warmed the memory
// allocator), x_memcpy the mean over a
// memcpy of the grid, and cells_filled the cells the fill left wholly in
// its colour, so that two builds can be seen to fill the same.
void BM_FirstFloodFillToLines(benchmark::State& state)
{
    const int side = (int)state.range(0);
    double total = 0;
    long count = 0;
    double filled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = SquareDesign(side);
        AddScatteredLines(document.get(), (int)state.range(1), side);
        SetActiveDocument(document.get());
        SetCurrentThreadColour(3);
        state.ResumeTiming();
        const double start = BenchThreadSeconds();
        FloodFillToLines(side / 2, side / 2, 3, 1);
        const double seconds = BenchThreadSeconds() - start;
        if (count == 0)
            state.counters["round1_ms"] = seconds * 1000;
        total += seconds;
        count++;
        state.PauseTiming();
        filled = 0;
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++)
                filled += document->GetCellAt(x, y)->IsAll(3) ? 1 : 0;
        SetActiveDocument(nullptr);
        document.reset();
        state.ResumeTiming();
    }
    if (count) {
        state.counters["first_ms"] = total / (double)count * 1000;
        state.counters["x_memcpy"] = total / (double)count / SquareGridMemcpySeconds(side);
    }
    state.counters["cells_filled"] = filled;
}
BENCHMARK(BM_FirstFloodFillToLines)
    ->Args({1000, 10000})
    ->Args({2000, 0})
    ->Args({2000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
