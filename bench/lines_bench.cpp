// Saving and loading the line stitches and annotations of a large design,
// and the nearest-line search the editing tools run on every click.
#include "foundation/streams.h"
#include "lines/annotation_set.h"
#include "lines/line_list.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Fills lists with repeatable random lines and a fixed mix of annotations, then times a round trip
// through a stream for each and a nearest-line search. The save and load benchmarks open a new
// stream and load into a new object on each iteration, so nothing piles up between rounds. The
// search reuses one list that is filled before timing starts.
void FillLines(CLineList& list, int count)
{
    std::mt19937 random(11);
    for (int i = 0; i < count; i++) {
        CLineSegment line;
        int x = (int)(random() % 1000), y = (int)(random() % 1000);
        line.SetStartCell(CShortPoint((short)x, (short)y));
        // Ends lie zero to two cells further on each axis, so about one line in nine has no
        // length.
        line.SetEndCell(CShortPoint((short)(x + random() % 3), (short)(y + random() % 3)));
        line.SetColour((int)(random() % 40) + 1);
        line.SetWidth(256);
        line.SetLayer((int)(random() % 4));
        list.Add(line);
    }
}

void FillAnnotations(CAnnotationSet& set, int count)
{
    for (int i = 0; i < count; i++) {
        // The remainders wrap positions into 0 to 899: for i = 70, x is 490 and y is 910 - 900 =
        // 10.
        double x = i * 7 % 900, y = i * 13 % 900;
        // The four kinds take turns, so a count of 100 gives 25 of each.
        switch (i % 4) {
        case 0: {
            CTextAnnotation text;
            text.SetRect(x, y, x + 20, y + 4);
            text.SetText("Annotation text");
            set.AddText(text);
            break;
        }
        case 1: {
            CArrowAnnotation arrow;
            arrow.SetRect(x, y, x + 5.5, y + 3);
            set.AddArrow(arrow);
            break;
        }
        case 2: {
            CSymbolAnnotation symbol(i % 40, i % 3);
            symbol.SetRect(x, y, x + 2, y + 1);
            set.AddSymbol(symbol);
            break;
        }
        default: {
            CAreaAnnotation area(200, 220, 240);
            area.SetRect(x, y, x + 30, y + 30);
            set.AddArea(area);
            break;
        }
        }
    }
}

void BM_LineListSaveAndLoad(benchmark::State& state)
{
    CLineList list;
    FillLines(list, (int)state.range(0));
    for (auto _ : state) {
        CStream* stream = OpenStream(nullptr, 65, FALSE);
        list.Save(stream);
        // Saving leaves the position after the last byte written, and loading has to begin at the
        // first.
        RewindStream(stream);
        CLineList loaded;
        loaded.Load(stream);
        benchmark::DoNotOptimize(loaded.GetCount());
        CloseStream(stream);
    }
}
BENCHMARK(BM_LineListSaveAndLoad)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_AnnotationSetSaveAndLoad(benchmark::State& state)
{
    CAnnotationSet set;
    FillAnnotations(set, (int)state.range(0));
    for (auto _ : state) {
        CStream* stream = OpenStream(nullptr, 65, FALSE);
        set.Save(stream);
        RewindStream(stream);
        CAnnotationSet loaded;
        loaded.Load(stream);
        benchmark::DoNotOptimize(loaded.HasAny());
        CloseStream(stream);
    }
}
BENCHMARK(BM_AnnotationSetSaveAndLoad)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_FindNearestLine(benchmark::State& state)
{
    CLineList list;
    FillLines(list, (int)state.range(0));
    std::mt19937 random(3);
    for (auto _ : state) {
        // A new point each time keeps one lucky or costly spot from deciding the figure.
        double x = random() % 1000 + 0.3, y = random() % 1000 + 0.6;
        benchmark::DoNotOptimize(list.FindNearestLine(x, y, 0.5));
    }
}
BENCHMARK(BM_FindNearestLine)->Arg(50000);

} // namespace
