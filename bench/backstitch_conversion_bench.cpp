// Also a TrueType font's 96 characters converted to backstitch and to
// mixed stitches beside their conversion to cross stitch.
// Backstitch from a speckled chart of 120 colours at growing sizes, into a
// chart: the time should grow no faster than n log n in cells. Beside it,
// sorting the same number of cells as the n log n yardstick, and the
// conversion of a picture of strokes, the work the tracer is made for.
#include "chart/chart.h"
#include "image/backstitch_conversion.h"
#include "text/stitch_font.h"
#include "text/true_type_font_conversion.h"
#include "text/true_type_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

void LabelSpeckledPicture(CBackstitchConverter& converter, int side)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> colour(1, 120);
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++) {
            // Patches of a few pixels with speckles of other colours.
            const int patch = ((x / 3) * 7 + (y / 3) * 13) % 120 + 1;
            converter.SetLabel(x, y, random() % 4 == 0 ? colour(random) : patch);
        }
}

void BM_BackstitchSpeckledChart(benchmark::State& state)
{
    const int side = (int)state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        CBackstitchConverter converter(side, side, 1.0);
        LabelSpeckledPicture(converter, side);
        CChart chart;
        chart.AllocateGrid(side, side);
        state.ResumeTiming();
        converter.ConvertInto(&chart, TRUE, FALSE);
        benchmark::DoNotOptimize(chart.GetLineCount());
    }
    state.SetComplexityN((std::int64_t)side * side);
}
BENCHMARK(BM_BackstitchSpeckledChart)->Arg(125)->Arg(250)->Arg(500)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

// The yardstick: sorting as many random keys as the chart has cells.
void BM_SortAsManyCells(benchmark::State& state)
{
    const int side = (int)state.range(0);
    std::mt19937 random(12345);
    std::vector<std::uint32_t> keys((size_t)side * side);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& key : keys)
            key = random();
        state.ResumeTiming();
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetComplexityN((std::int64_t)side * side);
}
BENCHMARK(BM_SortAsManyCells)->Arg(125)->Arg(250)->Arg(500)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

// Strokes three pixels wide on a plain background at four pixels a cell,
// with fill: a line drawing as a picture converter sees it.
void BM_BackstitchStrokePicture(benchmark::State& state)
{
    const int side = (int)state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        CBackstitchConverter converter(side, side, 4.0);
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++) {
                const bool stroke = (x % 40) < 3 || (y % 40) < 3 || std::abs((x - y) % 60) < 3;
                converter.SetLabel(x, y, stroke ? 2 + (x / 40 + y / 40) % 5 : 1);
            }
        CChart chart;
        chart.AllocateGrid(side / 4 + 1, side / 4 + 1);
        state.ResumeTiming();
        converter.ConvertInto(&chart, TRUE, FALSE);
        benchmark::DoNotOptimize(chart.GetLineCount());
    }
    state.SetComplexityN((std::int64_t)side * side);
}
BENCHMARK(BM_BackstitchStrokePicture)->Arg(500)->Arg(1000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMillisecond);

// A 12-point DejaVu Sans font, 96 characters, in the given mode (0 cross
// stitch as rendered, the reference; 1 backstitch; 2 mixed stitches).
void BM_ConvertTrueTypeFontByMode(benchmark::State& state)
{
    CTrueTypeTextSettings settings;
    LOGFONT font{};
    font.lfHeight = -20;
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    settings.SetFont(font);
    settings.SetPointSize(12);
    for (auto _ : state) {
        CStitchFont converted;
        ConvertTrueTypeToStitchFont(settings, &converted, 0, (int)state.range(0), FALSE);
        benchmark::DoNotOptimize(converted.GetCellWidth());
    }
}
BENCHMARK(BM_ConvertTrueTypeFontByMode)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
