// The flood fills on large regions, each beside a plain fill of the same
// cells: the cell fill of a 1000 x 1000 region, and the fill bounded by
// lines among 1,000 and 10,000 lines (the lines looked up by tile, so the
// time grows with the region and the lines near it, not their product).
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "palette/palette_bar_colours.h"
#include "tools/flood_fill.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<CTavelDoc> SquareDesign(int side)
{
    auto document = std::make_unique<CTavelDoc>();
    document->SetDesignType(1);
    document->AllocateGrid(side, side);
    return document;
}

// Short lines scattered in a grid of little crosses that never close a
// cell, so the fill passes between them and reaches every cell.
void AddScatteredLines(CTavelDoc* document, int count, int side)
{
    const int perRow = 100;
    const int step = side / perRow;
    for (int i = 0; i < count; i++) {
        const int x = 2 * ((i % perRow) * step + 1), y = 2 * ((i / perRow) % perRow * step + 1);
        const bool across = (i / (perRow * perRow)) % 2 == 0;
        document->AddLine(CLineSegment(CShortPoint((short)x, (short)y),
                                       CShortPoint((short)(x + (across ? 1 : 0)), (short)(y + (across ? 0 : 1))), 2,
                                       FALSE));
    }
}

void BM_PlainFill(benchmark::State& state)
{
    const int side = (int)state.range(0);
    auto document = SquareDesign(side);
    for (auto _ : state) {
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++)
                document->SetCellAt(x, y, CCell(3));
        benchmark::DoNotOptimize(document->GetCellAt(0, 0));
    }
}
BENCHMARK(BM_PlainFill)->Arg(1000)->Unit(benchmark::kMillisecond);

// Fills from the centre again and again, alternating two colours so
// that each fill finds the whole region.
template <class Fill>
void FillRepeatedly(benchmark::State& state, CTavelDoc* document, Fill fill)
{
    SetActiveDocument(document);
    const int centre = document->GetWidth() / 2;
    int colour = 3;
    for (auto _ : state) {
        colour = colour == 3 ? 4 : 3;
        SetCurrentThreadColour(colour);
        fill(centre, centre, colour, 1);
        benchmark::DoNotOptimize(document->GetCellAt(0, 0));
    }
    SetActiveDocument(nullptr);
}

void BM_FloodFillCells(benchmark::State& state)
{
    auto document = SquareDesign((int)state.range(0));
    FillRepeatedly(state, document.get(), FloodFillCells);
}
BENCHMARK(BM_FloodFillCells)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FloodFillToLines(benchmark::State& state)
{
    auto document = SquareDesign(1000);
    AddScatteredLines(document.get(), (int)state.range(0), 1000);
    FillRepeatedly(state, document.get(), FloodFillToLines);
}
BENCHMARK(BM_FloodFillToLines)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
