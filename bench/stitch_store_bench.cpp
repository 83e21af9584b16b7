// The stitch store's full background pass over a whole design, driven to
// its end by idle steps as the idle handler does.
#include "chart/design.h"
#include "chart/stitch_store.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

class StoreDocument : public CTavelDoc {};

// Runs of 40 colours with empty areas, and a line per 50 cells.
void FillDesign(CDesign& design, int width, int height)
{
    design.AllocateGrid(width, height);
    std::mt19937 random(11);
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
        design.CChart::AddLine(CLineSegment(CShortPoint(x, y), CShortPoint((short)(x + 2), (short)(y + 2)),
                                            (int)(random() % 40) + 1, FALSE));
    }
}

void BM_StitchStoreFullPass(benchmark::State& state)
{
    StoreDocument document;
    FillDesign(document, (int)state.range(0), (int)state.range(0));
    CStitchStore& store = document;
    long idleCalls = 0;
    for (auto _ : state) {
        store.Restart(TRUE);
        while (store.RunIdleStep())
            idleCalls++;
        idleCalls++;
    }
    state.counters["idle_calls"] = benchmark::Counter((double)idleCalls / (double)state.iterations());
}
BENCHMARK(BM_StitchStoreFullPass)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
