// Cropping a large grid whose stitches are spread over all of it (as a
// damaged or mutated import leaves it): the crop to the used area, beside
// the reference of writing the same stitched cells into a grid of the
// kept size.
#include "chart/cell.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "tools/crop_extend.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kCropGridSide = 1000;

// Every 37th cell stitched, the first and last rows and columns reaching
// one cell in from the edge, so the crop keeps nearly the whole grid.
template <typename Write>
void StitchSpreadForCrop(Write write)
{
    for (int i = 0; i < kCropGridSide * kCropGridSide; i += 37) {
        const int x = i % kCropGridSide, y = i / kCropGridSide;
        if (x >= 1 && y >= 1 && x < kCropGridSide - 1 && y < kCropGridSide - 1)
            write(x, y, CCell(1 + i % 7));
    }
}

void BM_CropSpreadGridToUsedArea(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            CTavelDoc document(1, TRUE);
            CActiveDocumentScope active(&document);
            ResizeActiveDesign(kCropGridSide, kCropGridSide, FALSE, 0, 0, 1);
            StitchSpreadForCrop([](int x, int y, const CCell& cell) { SetActiveDesignCell(x, y, &cell, FALSE, FALSE); });
            state.ResumeTiming();
            CropToUsedArea(10);
            benchmark::DoNotOptimize(document.GetWidth());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CropSpreadGridToUsedArea)->Unit(benchmark::kMillisecond);

// The reference: the kept size made and the same cells written once.
void BM_WriteSpreadGridOnce(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            CTavelDoc document(1, TRUE);
            CActiveDocumentScope active(&document);
            state.ResumeTiming();
            ResizeActiveDesign(kCropGridSide, kCropGridSide, FALSE, 0, 0, 1);
            StitchSpreadForCrop([](int x, int y, const CCell& cell) { SetActiveDesignCell(x, y, &cell, FALSE, FALSE); });
            benchmark::DoNotOptimize(document.GetWidth());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WriteSpreadGridOnce)->Unit(benchmark::kMillisecond);

} // namespace
