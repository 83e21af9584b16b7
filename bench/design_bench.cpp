// The design data written to a memory stream in its full form and read
// back, and a design snapshot taken and recreated, at the sizes real
// designs reach. The designs hold runs of 40 colours, a line per 50 cells,
// a cell mask and two colour schemes. Placed items join when the items
// layer writes its own chunk.
#include "chart/design.h"
#include "chart/design_snapshot.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"
#include "palette/palette_colour.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int kMemoryStream = 65;

void FillDesign(CDesign& design, int width, int height)
{
    design.AllocateGrid(width, height);
    std::mt19937 random(17);
    for (int y = 0; y < height; y++) {
        int colour = 0;
        for (int x = 0; x < width; x++) {
            if (random() % 12 == 0)
                colour = (int)(random() % 40);
            if (colour)
                design.SetCellAt(x, y, CCell(colour));
        }
    }
    int lines = width * height / 50;
    for (int i = 0; i < lines; i++) {
        short x = (short)(random() % (unsigned)(2 * width - 4));
        short y = (short)(random() % (unsigned)(2 * height - 4));
        design.AddLine(CLineSegment(CShortPoint(x, y), CShortPoint((short)(x + 2), (short)(y + 2)),
                                    (int)(random() % 40) + 1, FALSE));
    }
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
