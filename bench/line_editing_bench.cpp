// Adding line stitches through the placing path, with and without Auto
// Repeat copies, and erasing along a drag.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_deleting.h"
#include "lines/line_editing.h"
#include "view/tavel_view.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kLines = 50000;
constexpr int kSide = 1000;

// Short diagonal and straight backstitches spread over a kSide x kSide
// design, in half cells; shift moves each along its own slope.
void AddBackstitches(int count, BOOL symmetric, int shift = 0)
{
    for (int i = 0; i < count; i++) {
        short x = (short)(2 * (i % kSide) + shift);
        short y = (short)(2 * ((i / kSide) * 19 % kSide) + (i & 1) * shift);
        AddLineSymmetricHalf(CShortPoint(x, y), CShortPoint((short)(x + 2), (short)(y + (i & 1) * 2)), 1 + i % 20,
                             256, TRUE, symmetric);
    }
}

std::unique_ptr<CTavelDoc> SymmetricDesign(int rotate, int type = 1)
{
    auto doc = std::make_unique<CTavelDoc>();
    doc->SetDesignType(type);
    doc->AllocateGrid(kSide, kSide);
    doc->GetAutoRepeatSettings().SetRotate(rotate);
    doc->GetAutoRepeatSettings().SetReflectAcross(rotate);
    doc->GetAutoRepeatSettings().SetCentreX(kSide);
    doc->GetAutoRepeatSettings().SetCentreY(kSide);
    SetActiveDocument(doc.get());
    return doc;
}

void BM_AddBackstitches(benchmark::State& state)
{
    const int rotate = (int)state.range(0);
    for (auto _ : state) {
        auto doc = SymmetricDesign(rotate);
        AddBackstitches(kLines, TRUE);
        benchmark::DoNotOptimize(doc->GetLineCount());
        SetActiveDocument(nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_AddBackstitches)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Long stitch designs merge each straight line with the collinear lines it
// overlaps; none of these overlap, so every add looks for lines to cut and
// finds none.
void BM_AddLongStitches(benchmark::State& state)
{
    const int count = (int)state.range(0);
    for (auto _ : state) {
        auto doc = SymmetricDesign(0, 0x40000);
        AddBackstitches(count, TRUE);
        benchmark::DoNotOptimize(doc->GetLineCount());
        SetActiveDocument(nullptr);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddLongStitches)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same long stitches stitched again half a cell further along: every
// add cuts one or two of the first ones.
void BM_RestitchLongStitches(benchmark::State& state)
{
    const int count = (int)state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = SymmetricDesign(0, 0x40000);
        AddBackstitches(count, TRUE);
        state.ResumeTiming();
        AddBackstitches(count, TRUE, 1);
        benchmark::DoNotOptimize(doc->GetLineCount());
        state.PauseTiming();
        SetActiveDocument(nullptr);
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RestitchLongStitches)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The reference for the restitch: an n log n piece of work on as many
// lines, sorting them by their start point, so that the ratio shows
// whether the restitch grows faster than n log n.
void BM_SortSameNumberOfLines(benchmark::State& state)
{
    const int count = (int)state.range(0);
    std::vector<CLineSegment> lines;
    std::mt19937 random(7);
    for (int i = 0; i < count; i++)
        lines.emplace_back(CShortPoint((short)(random() % 2000), (short)(random() % 2000)),
                           CShortPoint((short)(random() % 2000), (short)(random() % 2000)), 1, FALSE);
    for (auto _ : state) {
        std::vector<CLineSegment> sorted = lines;
        std::sort(sorted.begin(), sorted.end(), [](const CLineSegment& a, const CLineSegment& b) {
            const CIntPoint p = a.GetStartFixed(), q = b.GetStartFixed();
            return p.y != q.y ? p.y < q.y : p.x < q.x;
        });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SortSameNumberOfLines)->Arg(5000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The erase tool along a drag of 1000 cells over 50,000 lines.
void BM_EraseAlongDrag(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = SymmetricDesign(0);
        AddBackstitches(kLines, FALSE);
        state.ResumeTiming();
        for (int i = 0; i < kSide; i++)
            DeleteLinesNearPoint(CDoublePoint(i + 0.5, (i * 19) % kSide), 0.5, TRUE, TRUE);
        benchmark::DoNotOptimize(doc->GetLineCount());
        state.PauseTiming();
        SetActiveDocument(nullptr);
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EraseAlongDrag)->Unit(benchmark::kMillisecond);

// The line eraser (the line under the pointer) along the same drag, on a
// view of 10-pixel cells.
void BM_EraseLineAtPixelAlongDrag(benchmark::State& state)
{
    CTavelView view;
    view.SetCellWidth(10);
    view.SetCellHeight(10);
    view.SetFirstColumn(0);
    view.SetFirstRow(0);
    SetActiveView(&view);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = SymmetricDesign(0);
        AddBackstitches(kLines, FALSE);
        state.ResumeTiming();
        for (int i = 0; i < kSide; i++)
            DeleteLineAtPixel(10 * i + 5, 10 * ((i * 19) % kSide), TRUE, TRUE, 0);
        benchmark::DoNotOptimize(doc->GetLineCount());
        state.PauseTiming();
        SetActiveDocument(nullptr);
        doc.reset();
        state.ResumeTiming();
    }
    SetActiveView(nullptr);
}
BENCHMARK(BM_EraseLineAtPixelAlongDrag)->Unit(benchmark::kMillisecond);

} // namespace
