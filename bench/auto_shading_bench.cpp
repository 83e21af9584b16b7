// Auto Shading of a 500 x 500 area into ten colours, by rings and by a
// light source; the reference fills a chart of the same size cell by cell.
#include "chart/chart.h"
#include "tools/auto_shading_dialog.h"

#include <benchmark/benchmark.h>

namespace {

ShadingArea Square(int side)
{
    ShadingArea area;
    area.width = 2 * side;
    area.height = 2 * side;
    area.set.assign((size_t)area.width * (size_t)area.height, 1);
    return area;
}

void BM_AutoShading(benchmark::State& state)
{
    const ShadingArea area = Square(500);
    const int kind = (int)state.range(0);
    for (auto _ : state) {
        CChart chart;
        int left = 0, top = 0;
        benchmark::DoNotOptimize(ComputeShadingChart(area, kind, FALSE, 10, 0, 0, FALSE, &chart, &left, &top));
    }
}
BENCHMARK(BM_AutoShading)->Arg(kShadingRipple)->Arg(kShadingLightSource)->Unit(benchmark::kMillisecond);

void BM_AutoShadingReferenceFill(benchmark::State& state)
{
    for (auto _ : state) {
        CChart chart;
        chart.AllocateGrid(500, 500);
        for (int y = 0; y < 500; y++)
            for (int x = 0; x < 500; x++)
                chart.SetCellAt(x, y, CCell(1 + (x + y) % 10));
        benchmark::DoNotOptimize(chart.GetCellAt(0, 0));
    }
}
BENCHMARK(BM_AutoShadingReferenceFill)->Unit(benchmark::kMillisecond);

} // namespace
