// The design data written to a memory stream in its full form and read
// back, and a design snapshot taken and recreated, at the sizes real
// designs reach. The designs hold runs of 40 colours, a line per 50 cells,
// a cell mask, two colour schemes and four placed items.
#include "chart/design.h"
#include "chart/design_snapshot.h"
#include "foundation/streams.h"
#include "sample_design.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMemoryStream = 65;

void BM_DesignSaveLoad(benchmark::State& state)
{
    CDesign design;
    FillRealisticDesign(design, (int)state.range(0), (int)state.range(1));
    long bytes = 0;
    for (auto _ : state) {
        CStream* stream = OpenStream(nullptr, kMemoryStream, FALSE);
        design.Save(stream, FALSE);
        bytes = GetStreamLength(stream);
        RewindStream(stream);
        CDesign loaded;
        loaded.Load(stream, FALSE);
        benchmark::DoNotOptimize(loaded.GetWidth());
        CloseStream(stream);
    }
    state.counters["bytes"] = (double)bytes;
}
BENCHMARK(BM_DesignSaveLoad)->Args({100, 70})->Args({500, 500})->Args({2048, 2048})->Unit(benchmark::kMillisecond);

void BM_DesignSnapshot(benchmark::State& state)
{
    CDesign design;
    FillRealisticDesign(design, (int)state.range(0), (int)state.range(1));
    long bytes = 0;
    for (auto _ : state) {
        CDesignSnapshot snapshot;
        snapshot.Capture(&design, 0, 0);
        bytes = GetStreamLength(snapshot.GetData());
        std::unique_ptr<CDesign> back(snapshot.Recreate());
        benchmark::DoNotOptimize(back.get());
    }
    state.counters["snapshot_bytes"] = (double)bytes;
}
BENCHMARK(BM_DesignSnapshot)->Args({100, 70})->Args({500, 500})->Args({2048, 2048})->Unit(benchmark::kMillisecond);

} // namespace
