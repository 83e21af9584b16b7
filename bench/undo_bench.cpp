// The undo step a tool press records, and undoing and redoing one step, on
// designs of the sizes users make, each beside a memcpy of the design's
// in-memory cell grid in the same run. Between steps a stroke paints a
// 6 x 6 brush square somewhere on the design. Each design has had its
// background pass (the machine sequence's jumps for the status bar and the
// jump display, hundreds of thousands on a big design) run to its end, as
// a design left open has.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_line_keeper.h"
#include "document/undo_manager.h"
#include "document/undo_steps.h"
#include "foundation/config_file.h"
#include "lines/line_segment.h"
#include "sample_design.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

struct UndoBench {
    UndoBench(int width, int height)
    {
        SetUndoMemory(16384);
        FillRealisticDesign(document, width, height);
        SetActiveDocument(&document);
        document.Restart(TRUE);
        while (document.RunIdleStep()) {
        }
        RecordUndoStep("start", FALSE);
    }
    ~UndoBench() { SetActiveDocument(nullptr); }

    // One stroke: a brush square of a new colour, the change mark set.
    void Stroke()
    {
        int x = (int)(random() % (unsigned)std::max(1, document.GetWidth() - 6));
        int y = (int)(random() % (unsigned)std::max(1, document.GetHeight() - 6));
        CCell cell((int)(random() % 40) + 1);
        for (int dy = 0; dy < 6; ++dy)
            for (int dx = 0; dx < 6; ++dx)
                document.SetCellAt(x + dx, y + dy, cell);
        document.SetChanged(TRUE);
    }
    // A stroke of the line tool: one more line on the design.
    void LineStroke()
    {
        short x = (short)(random() % (unsigned)std::max(1, document.GetWidth() - 2));
        short y = (short)(random() % (unsigned)std::max(1, document.GetHeight() - 2));
        document.CChart::AddLine(CLineSegment(CShortPoint(2 * x, 2 * y), CShortPoint(2 * x + 2, 2 * y + 2), 1, FALSE));
        document.SetChanged(TRUE);
    }
    double NewestSnapshotBytes() const
    {
        const CUndoStep& step = document.GetStep(document.GetCurrentStep());
        return step.snapshot ? step.snapshot->GetHeldBytes() + SnapshotLineBytes(step.snapshot.get()) : 0;
    }

    CTavelDoc document;
    std::mt19937 random{5};
};

void BM_MemcpyCellGrid(benchmark::State& state)
{
    size_t bytes = (size_t)state.range(0) * (size_t)state.range(1) * sizeof(CCell);
    std::vector<BYTE> source(bytes, 3), target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.counters["grid_bytes"] = (double)bytes;
}
BENCHMARK(BM_MemcpyCellGrid)->Args({100, 70})->Args({500, 500})->Args({2048, 2048})->Args({2896, 2896})->Unit(benchmark::kMicrosecond);

void BM_RecordUndoStep(benchmark::State& state)
{
    UndoBench bench((int)state.range(0), (int)state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        bench.Stroke();
        ForceNewUndoStep();
        state.ResumeTiming();
        RecordUndoStep("paint", FALSE);
    }
    state.counters["snapshot_bytes"] = bench.NewestSnapshotBytes();
    state.counters["items"] = bench.document.GetObjectCount();
    state.counters["jumps"] = bench.document.GetJumpCount();
}
BENCHMARK(BM_RecordUndoStep)->Args({100, 70})->Args({500, 500})->Args({2048, 2048})->Unit(benchmark::kMicrosecond);

// A step after a line stroke: the design's line list is taken again, the
// items' lists and the grids are shared.
void BM_RecordUndoStepAfterLine(benchmark::State& state)
{
    UndoBench bench((int)state.range(0), (int)state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        bench.LineStroke();
        ForceNewUndoStep();
        state.ResumeTiming();
        RecordUndoStep("line", FALSE);
    }
    state.counters["snapshot_bytes"] = bench.NewestSnapshotBytes();
    state.counters["lines"] = bench.document.GetLineCount();
}
BENCHMARK(BM_RecordUndoStepAfterLine)->Args({500, 500})->Args({2048, 2048})->Unit(benchmark::kMicrosecond);

// Undo and redo of the last stroke in turn; only the one named is timed.
void UndoRedoLoop(benchmark::State& state, bool timeUndo)
{
    UndoBench bench((int)state.range(0), (int)state.range(1));
    bench.Stroke();
    ForceNewUndoStep();
    RecordUndoStep("paint", FALSE);
    bench.Stroke();
    // The first restore after the drawing sheet is made touches the
    // sheet's fresh memory once (BM_FirstUndoAfterSheet times that); the
    // loop times the steps after it.
    UndoToStep(-1);
    RedoUndoStep();
    for (auto _ : state) {
        if (!timeUndo)
            state.PauseTiming();
        UndoToStep(-1);
        if (!timeUndo)
            state.ResumeTiming();
        else
            state.PauseTiming();
        RedoUndoStep();
        if (timeUndo)
            state.ResumeTiming();
    }
}

void BM_UndoOneStep(benchmark::State& state)
{
    UndoRedoLoop(state, true);
}
BENCHMARK(BM_UndoOneStep)->Args({100, 70})->Args({500, 500})->Args({2048, 2048})->Unit(benchmark::kMicrosecond);

void BM_RedoOneStep(benchmark::State& state)
{
    UndoRedoLoop(state, false);
}
BENCHMARK(BM_RedoOneStep)->Args({100, 70})->Args({500, 500})->Args({2048, 2048})->Unit(benchmark::kMicrosecond);

// What the user meets most: a stroke, then Edit Undo, which first keeps
// the stroke as the step to redo and then puts the step before it back.
void BM_UndoAfterStroke(benchmark::State& state)
{
    UndoBench bench((int)state.range(0), (int)state.range(1));
    // A step that holds the drawing sheet, put back once.
    bench.Stroke();
    ForceNewUndoStep();
    RecordUndoStep("paint", FALSE);
    bench.Stroke();
    UndoToStep(-1);
    for (auto _ : state) {
        state.PauseTiming();
        bench.Stroke();
        ForceNewUndoStep();
        RecordUndoStep("paint", FALSE);
        bench.Stroke();
        state.ResumeTiming();
        UndoToStep(-1);
    }
}
BENCHMARK(BM_UndoAfterStroke)->Args({100, 70})->Args({500, 500})->Args({2048, 2048})->Args({2896, 2896})->Unit(benchmark::kMicrosecond);

// The first Undo after the first stroke made the drawing sheet: the
// sheet's grid and its source are touched for the first time.
void BM_FirstUndoAfterSheet(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            UndoBench bench((int)state.range(0), (int)state.range(1));
            bench.Stroke();
            ForceNewUndoStep();
            RecordUndoStep("paint", FALSE);
            bench.Stroke();
            state.ResumeTiming();
            UndoToStep(-1);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstUndoAfterSheet)->Args({100, 70})->Args({500, 500})->Args({2048, 2048})->Args({2896, 2896})->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace
