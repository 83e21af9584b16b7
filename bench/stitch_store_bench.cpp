// The stitch store's full background pass over a whole design, driven to
// its end by idle steps as the idle handler does; and every row of a
// 1000 x 1000 design written, registered and drawn in the overview
// picture, as each whole-design edit ends, beside a memcpy of the grid.
#include "chart/cell.h"
#include "chart/design.h"
#include "chart/stitch_store.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"

#include "bench_screen.h"
#include "sample_design.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

class StoreDocument : public CTavelDoc {
public:
    void WriteRow(int y, const CCell* cells, int count, CCellPictureColours* colours)
    {
        SetCellsInRows(0, y, cells, count, 1, colours);
    }
    void WriteRows(int y, const CCell* cells, int count, int rows, CCellPictureColours* colours)
    {
        SetCellBlock(0, y, cells, (size_t)count, count, rows, colours);
    }
    // As after a whole-design edit, which starts its grid without records.
    void DropRecords() { DeleteAllRecords(); }
};

void BM_StitchStoreFullPass(benchmark::State& state)
{
    StoreDocument document;
    FillSampleDesign(document, (int)state.range(0), (int)state.range(0), 11);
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

// Arg 0: the rows of the sample design, runs of colour with empty
// stretches; arg 1: its columns as rows, as a quarter turn writes them,
// the colour changing at nearly every cell. Each edit writes every row
// over the grid, which registers and draws it, with the colours looked up
// once for the edit, as the edits do: a row at a time
// (CChart::SetCellsInRows), or rowsAtOnce rows a call (CChart::SetCellBlock),
// which draws each row of the picture once for them all.
// x_memcpy is the edit's time over a memcpy of the grid; the label is a
// checksum of the picture, so that two builds, and the two ways, can be
// seen to draw alike.
void WriteEveryRow(benchmark::State& state, int rowsAtOnce)
{
    constexpr int kSide = 1000;
    StoreDocument document;
    FillRealisticDesign(document, kSide, kSide);
    document.FixAllObjects();
    document.DropRecords();
    std::vector<CCell> rows((size_t)kSide * kSide);
    for (int y = 0; y < kSide; y++)
        for (int x = 0; x < kSide; x++)
            rows[(size_t)y * kSide + x] =
                state.range(0) ? *document.GetCellAt(y, x) : *document.GetCellAt(x, y);
    CStitchStore& store = document;
    double total = 0;
    long count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.Rebuild();
        state.ResumeTiming();
        const double start = BenchThreadSeconds();
        CCellPictureColours colours;
        for (int y = 0; y < kSide; y += rowsAtOnce) {
            if (rowsAtOnce == 1)
                document.WriteRow(y, rows.data() + (size_t)y * kSide, kSide, &colours);
            else
                document.WriteRows(y, rows.data() + (size_t)y * kSide, kSide, std::min(rowsAtOnce, kSide - y),
                                   &colours);
        }
        total += BenchThreadSeconds() - start;
        count++;
    }
    if (count)
        state.counters["x_memcpy"] = total / count / FastestMemcpySeconds((size_t)kSide * kSide * sizeof(CCell));
    std::uint32_t sum = 2166136261u;
    const BYTE* pixels = store.GetWorkingPixels();
    for (int i = 0; i < store.GetWorkingWidth() * store.GetWorkingHeight() * 3; i++)
        sum = (sum ^ pixels[i]) * 16777619u;
    state.SetLabel(std::to_string(sum));
}

void BM_StitchStoreWriteEveryRow(benchmark::State& state)
{
    WriteEveryRow(state, 1);
}
BENCHMARK(BM_StitchStoreWriteEveryRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same, 16 rows a call, as a quarter turn gathers them.
void BM_StitchStoreWriteRowBlocks(benchmark::State& state)
{
    WriteEveryRow(state, 16);
}
BENCHMARK(BM_StitchStoreWriteRowBlocks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
