// The design data written to a memory stream in its full form and read
// back, and a design snapshot taken and recreated, at the sizes real
// designs reach. The designs hold runs of 40 colours, a line per 50 cells,
// a cell mask, two colour schemes and four placed items.
#include "chart/chart_item.h"
#include "chart/design.h"
#include "chart/design_snapshot.h"
#include "foundation/streams.h"
#include "palette/palette_colour.h"
#include "sample_design.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMemoryStream = 65;

// The sample design with 40 named colours, a second scheme and a mask.
void FillDesign(CDesign& design, int width, int height)
{
    FillSampleDesign(design, width, height, 17);
    design.SetLastColourIndex(40);
    for (int i = 1; i <= 40; i++) {
        CPaletteColour colour;
        colour.SetChartRgb(CString(), RGB(i * 6, 255 - i * 6, i));
        CString number;
        number.Format("%d", 100 + i);
        colour.SetThreadNumber("DMC", number);
        design.SetColour(CString(), i, colour);
    }
    design.DuplicatePalette(0);
    design.SetPaletteChartName(1, "Evening");
    for (int x = 0; x <= width; x += 3)
        design.CCellMask::Set(x, 0, FALSE);
    // Placed items, one turned: a few motifs of 20 x 20 cells.
    CChart motif;
    motif.AllocateGrid(20, 20);
    for (int i = 0; i < 20; i++)
        motif.SetCellAt(i, i, CCell(7));
    for (int i = 0; i < 4; i++)
        design.AddObject(i * width / 5, i * height / 5, new CObjectChart(motif), i % 2, 1);
}

void BM_DesignSaveLoad(benchmark::State& state)
{
    CDesign design;
    FillDesign(design, (int)state.range(0), (int)state.range(1));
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
    FillDesign(design, (int)state.range(0), (int)state.range(1));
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
