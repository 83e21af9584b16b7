// Chart save and load, colour section counting and resampling at the
// sizes real designs reach.
#include "chart/chart.h"
#include "foundation/streams.h"
#include "lines/annotation_set.h"
#include "lines/line_list.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A design-like grid: runs of colours, scattered part stitches and
// records, some empty areas.
void FillChart(CChart& chart, int width, int height)
{
    chart.AllocateGrid(width, height);
    // The fixed seed gives the same chart on every run, so timings can be compared.
    std::mt19937 random(7);
    for (int y = 0; y < height; y++) {
        // Colour 0 stands for an empty cell, so each row starts empty until its first colour is
        // drawn.
        int colour = 0;
        for (int x = 0; x < width; x++) {
            // A new colour is drawn for about one cell in 12, which makes runs of about 12 cells.
            // One draw in 40 gives 0 and leaves a gap.
            if (random() % 12 == 0)
                colour = (int)(random() % 40);
            if (colour == 0)
                continue;
            // About one filled cell in 50 has one of its four values left at 0, the others sharing
            // the run's colour.
            if (random() % 50 == 0)
                chart.SetCellAt(x, y, CCell(colour, 0, colour, colour));
            else
                chart.SetCellAt(x, y, CCell(colour));
            if (random() % 400 == 0) {
                // The record carries one extra part in a colour from 1 to 40, drawn apart from the
                // run's colour.
                CStitchCell record;
                *record.GetPart(CStitchCell::PART_TR) = CCell((int)(random() % 40) + 1);
                chart.SetStitchCellAt(x, y, record);
            }
        }
    }
}

// 50,000 line stitches over layers 0..3 and 100 annotations.
void AddLinesAndNotes(CChart& chart)
{
    std::mt19937 random(11);
    for (int i = 0; i < 50000; i++) {
        CLineSegment line;
        int x = (int)(random() % 1000), y = (int)(random() % 1000);
        // Ends are given in half cells: x = 10 starts at 20 and ends between 20 and 24, at most
        // two cells further on.
        line.SetStartHalf(CShortPoint(2 * x, 2 * y));
        line.SetEndHalf(CShortPoint(2 * x + (int)(random() % 5), 2 * y + (int)(random() % 5)));
        line.SetColour((int)(random() % 40) + 1);
        line.SetLayer((int)(random() % 4));
        chart.AddLine(line);
    }
    for (int i = 0; i < 100; i++) {
        CTextAnnotation text;
        // The last note, i = 99, covers 891, 693 to 899, 695, still inside the 1000 x 1000 chart.
        text.SetRect(i * 9, i * 7, i * 9 + 8, i * 7 + 2);
        text.SetText("Row note");
        chart.GetAnnotations().AddText(text);
    }
}

void BM_ChartSaveAndLoad(benchmark::State& state)
{
    CChart chart;
    FillChart(chart, 1000, 1000);
    AddLinesAndNotes(chart);
    for (auto _ : state) {
        // Every round has its own stream and its own loaded chart, so nothing is carried over;
        // opening and closing the stream are part of the time.
        CStream* stream = OpenStream(nullptr, 65, FALSE);
        chart.Save(stream);
        RewindStream(stream);
        CChart loaded;
        loaded.Load(stream);
        benchmark::DoNotOptimize(loaded.GetCellAt(999, 999));
        CloseStream(stream);
    }
}
BENCHMARK(BM_ChartSaveAndLoad)->Unit(benchmark::kMillisecond);

void BM_CountColourSections(benchmark::State& state)
{
    CChart chart;
    FillChart(chart, 1000, 1000);
    for (auto _ : state) {
        // Cleared every round, so that counts do not add up across rounds; 256 entries leave ample
        // room for colours up to 39 from the runs and 40 from the records.
        int counts[256] = {};
        chart.CountColourSections(counts, (int)state.range(0), FALSE);
        benchmark::DoNotOptimize(counts[1]);
    }
}
BENCHMARK(BM_CountColourSections)->Arg(0)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ScaleByTwo(benchmark::State& state)
{
    CChart source;
    FillChart(source, 500, 500);
    for (auto _ : state) {
        // Scale changes the chart in place, so each round needs a fresh copy of the source; making
        // it is kept out of the time.
        state.PauseTiming();
        CChart chart;
        source.CopyTo(&chart);
        state.ResumeTiming();
        // Doubling both sides turns 250,000 cells into 1,000,000.
        chart.Scale(1000, 1000, FALSE);
        benchmark::DoNotOptimize(chart.GetCellAt(0, 0));
    }
}
BENCHMARK(BM_ScaleByTwo)->Unit(benchmark::kMillisecond);

} // namespace
