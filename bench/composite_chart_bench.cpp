// The items layer: reading every visible cell of a design with and without
// items, turning a large item, and saving and loading a layer.
#include "chart/chart_item.h"
#include "chart/composite_chart.h"
#include "foundation/streams.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Fills charts with random cells, about a third of them left unset, and uses them both as the base
// design and as the items laid over it. Fixed seeds make every run work on the same data. The
// benchmarks read cells through the layer, transform a single item, and pass a layer of 100 items
// through a stream.
void FillGrid(CChart& chart, int width, int height, int seed)
{
    chart.AllocateGrid(width, height);
    std::mt19937 random((unsigned)seed);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (random() % 3 != 0)
                chart.SetCellAt(x, y, CCell((int)(random() % 40) + 1));
}

// A 500 x 500 design with the given number of 40 x 40 items spread over it.
void FillLayer(CCompositeChart& layer, int items)
{
    FillGrid(layer, 500, 500, 1);
    std::mt19937 random(3);
    for (int i = 0; i < items; i++) {
        CChart chart;
        FillGrid(chart, 40, 40, i + 10);
        // Positions end at 459, so a 40-cell item reaches at most cell 499 and stays inside the
        // design. The item is handed to the layer and not deleted here.
        layer.AddObject((int)(random() % 460), (int)(random() % 460), new CObjectChart(chart), 0, 1);
    }
}

void BM_ReadVisibleCells(benchmark::State& state)
{
    CCompositeChart layer;
    FillLayer(layer, (int)state.range(0));
    for (auto _ : state) {
        long sum = 0;
        for (int y = 0; y < 500; y++)
            for (int x = 0; x < 500; x++)
                sum += layer.GetCellAt(x, y)->GetTopLeft();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 500 * 500);
}
BENCHMARK(BM_ReadVisibleCells)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_TurnItem(benchmark::State& state)
{
    CChart chart;
    FillGrid(chart, (int)state.range(0), (int)state.range(0), 5);
    CObjectChart item(chart);
    // Each pass transforms the result of the one before; the square grid keeps the cell count
    // equal.
    for (auto _ : state)
        item.Transform(1, 1, FALSE);
}
BENCHMARK(BM_TurnItem)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_SaveLoadLayer(benchmark::State& state)
{
    CCompositeChart layer;
    FillLayer(layer, 100);
    for (auto _ : state) {
        CStream* stream = OpenStream(nullptr, 65, FALSE);
        layer.SaveObjects(stream);
        // Saving leaves the position at the end, so loading needs the rewind.
        RewindStream(stream);
        CCompositeChart loaded;
        loaded.LoadObjects(stream);
        CloseStream(stream);
        benchmark::DoNotOptimize(loaded.GetObjectCount());
    }
}
BENCHMARK(BM_SaveLoadLayer)->Unit(benchmark::kMillisecond);

} // namespace
