// Loading a full design palette, which every design load and undo step
// does, and renumbering the colours of a large design.
#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "palette/design_palette.h"
#include "palette/palette_operations.h"
#include "tools/area_selection.h"

#include <benchmark/benchmark.h>

namespace {


// 255 colours, each listed in three registered charts and one blend chart.
CStream* SavedPalette()
{
    CDesignPalette palette;
    palette.SetTitle("Bench");
    for (int i = 1; i <= 255; ++i) {
        CPaletteColour& colour = palette.GetEntry(i);
        CString number;
        number.Format("%d", 100 + i);
        colour.SetName("Colour " + number);
        colour.SetThreadNumber("DMC", number);
        colour.SetThreadNumber("Anchor", number);
        colour.SetThreadNumber("Madeira", number);
        colour.SetThreadNumber("DMC + Anchor", number + " + " + number);
        colour.SetCrossStitchSymbolId(i);
    }
    CStream* stream = OpenStream(nullptr, 0x41, FALSE);
    palette.Save(stream, 255, FALSE);
    return stream;
}

void BM_DesignPaletteLoad(benchmark::State& state)
{
    CStream* stream = SavedPalette();
    for (auto _ : state) {
        RewindStream(stream);
        CDesignPalette palette;
        palette.Load(stream);
        benchmark::DoNotOptimize(palette.GetEntry(255).GetChartCount());
    }
    CloseStream(stream);
}
BENCHMARK(BM_DesignPaletteLoad)->Unit(benchmark::kMicrosecond);

// A 1000 x 1000 design of 200 colours with two of them swapped; with an
// argument of 1 only a 500 x 500 area selection is renumbered.
void BM_RemapDesignColours(benchmark::State& state)
{
    CTavelDoc doc;
    doc.AllocateGrid(1000, 1000);
    doc.SetLastColourIndex(200);
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x)
            doc.SetCellAt(x, y, CCell(1 + (x + y) % 200));
    SetActiveDocument(&doc);
    CAreaSelection selection;
    if (state.range(0))
        selection.SelectRect(1000, 1000, 250, 250, 750, 750);
    int remap[256];
    for (int i = 0; i < 256; ++i)
        remap[i] = i;
    remap[1] = 2;
    remap[2] = 1;
    for (auto _ : state)
        RemapDesignColours(remap, nullptr, 200, state.range(0) ? &selection : nullptr);
    SetActiveDocument(nullptr);
}
BENCHMARK(BM_RemapDesignColours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
