// Tracing a colour region with a long, ragged border and many holes, and
// outlining a region of ordinary size through the line module; and tracing
// every piece of a design of many small pieces (as an outlined text's
// letters are), beside clearing a byte for each half cell of the design
// once, the least a trace of the whole design reads.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/region_outlines.h"
#include "tools/outline_tracer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A disc of colour 1 with a ragged edge and scattered one-cell holes.
std::unique_ptr<CTavelDoc> NewDiscDesign(int side)
{
    auto document = std::make_unique<CTavelDoc>();
    document->SetDesignType(1);
    document->AllocateGrid(side, side);
    const int c = side / 2, r = side / 2 - 2;
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++) {
            const int dx = x - c, dy = y - c;
            const int ragged = (x * 7 + y * 13) % 5;
            if (dx * dx + dy * dy <= (r - ragged) * (r - ragged) && (x * 31 + y * 17) % 23 != 0)
                document->SetCellAt(x, y, CCell(1));
        }
    return document;
}

void BM_TraceRegion(benchmark::State& state)
{
    auto document = NewDiscDesign((int)state.range(0));
    SetActiveDocument(document.get());
    const int c = (int)state.range(0) / 2;
    for (auto _ : state) {
        COutlineTracer tracer;
        tracer.TraceRegionAt(c, c + 1);
        benchmark::DoNotOptimize(tracer.GetEdgeCount());
    }
    SetActiveDocument(nullptr);
}
BENCHMARK(BM_TraceRegion)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_OutlineRegion(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto document = NewDiscDesign((int)state.range(0));
        SetActiveDocument(document.get());
        const int c = (int)state.range(0) / 2;
        state.ResumeTiming();
        OutlineRegionAt(c, c + 1, 2);
        benchmark::DoNotOptimize(document->GetLineCount());
        SetActiveDocument(nullptr);
    }
}
BENCHMARK(BM_OutlineRegion)->Arg(60)->Unit(benchmark::kMillisecond);

// A side x side design with a 3 x 3 block of stitches every 10 cells each
// way: (side / 10) squared pieces.
void BM_TraceAllPieces(benchmark::State& state)
{
    const int side = (int)state.range(0);
    CTavelDoc document;
    document.SetDesignType(1);
    document.AllocateGrid(side, side);
    for (int y = 0; y + 3 <= side; y += 10)
        for (int x = 0; x + 3 <= side; x += 10)
            for (int j = 0; j < 3; j++)
                for (int i = 0; i < 3; i++)
                    document.SetCellAt(x + i, y + j, CCell(1));
    for (auto _ : state) {
        COutlineTracer tracer;
        tracer.TraceAllPieces(&document);
        benchmark::DoNotOptimize(tracer.GetEdgeCount());
    }
    state.counters["pieces"] = (double)((side + 7) / 10) * ((side + 7) / 10);
}
BENCHMARK(BM_TraceAllPieces)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ClearHalfCellBytes(benchmark::State& state)
{
    const size_t bytes = 4 * (size_t)state.range(0) * (size_t)state.range(0);
    for (auto _ : state) {
        std::vector<unsigned char> halfCells(bytes);
        std::memset(halfCells.data(), 1, bytes);
        benchmark::DoNotOptimize(halfCells.data());
    }
}
BENCHMARK(BM_ClearHalfCellBytes)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
