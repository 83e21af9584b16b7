// The stitch store's full background pass over a whole design, driven to
// its end by idle steps as the idle handler does, and a design snapshot
// taken and read back, at the sizes real designs reach.
#include "chart/design.h"
#include "chart/design_snapshot.h"
#include "chart/stitch_store.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

class StoreDocument : public CTavelDoc, public CStitchStore {
public:
    CDesign* GetDesign() override { return this; }
    CTavelDoc* GetDocument() override { return this; }
    CChart* GetChart() override { return this; }
};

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

void BM_DesignSnapshot(benchmark::State& state)
{
    CDesign design;
    FillDesign(design, (int)state.range(0), (int)state.range(1));
    long bytes = 0;
    for (auto _ : state) {
        CDesignSnapshot snapshot;
        snapshot.Capture(&design, 0, 0);
        bytes = GetStreamLength(snapshot.GetData());
        std::unique_ptr<CDesign> back(snapshot.Recreate());
        benchmark::DoNotOptimize(back.get());
    }
    state.counters["snapshot_bytes"] = (double)bytes;
}
BENCHMARK(BM_DesignSnapshot)->Args({100, 70})->Args({500, 500})->Args({2048, 2048})->Unit(benchmark::kMillisecond);

} // namespace
