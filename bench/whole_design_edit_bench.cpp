// The whole-design edits a user makes from the Edit menu on a 1000 x 1000
// design with the look of a real one (40 named colours, a second scheme,
// runs of colour, lines and placed motifs): Scale to twice the size, the
// whole design stamped at twice its size through the floating copy,
// Rotate by 90 degrees, Insert 10 rows in the middle, and a flood fill of
// an open area (a design of one colour filled with another). Each reports
// its processor time as a multiple of a memcpy of the design's cell grid
// measured the same way in the same run (x_memcpy), as a multiple of the
// first write of a fresh grid of the result's size (x_fresh_grid), and a
// checksum of the cells it made, so that two builds can be seen to make
// the same design, and the page faults it took.
#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_bar_colours.h"
#include "tools/flood_fill.h"

#include "bench_screen.h"
#include "sample_design.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int kEditSide = 1000;

// The page faults this thread has taken so far: an edit's first writes of
// fresh memory each take one per page mapped.
long ThreadPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// The fastest of a few memcpys of a kEditSide x kEditSide cell grid.
double GridMemcpySeconds()
{
    return FastestMemcpySeconds((size_t)kEditSide * kEditSide * sizeof(CCell));
}

// The fastest of a few first writes of a fresh grid of n cells: the
// allocation and the page faults every edit that makes a new grid of that
// size pays before it writes a cell of its own.
double FreshGridSeconds(size_t n)
{
    double seconds = 1e9;
    for (int i = 0; i < 5; i++) {
        const double start = BenchThreadSeconds();
        auto* cells = static_cast<CCell*>(std::calloc(n, sizeof(CCell)));
        if (!cells)
            return 0;
        std::fill(cells, cells + n, CCell(3));
        benchmark::DoNotOptimize(cells);
        benchmark::ClobberMemory();
        std::free(cells);
        seconds = std::min(seconds, BenchThreadSeconds() - start);
    }
    return seconds;
}

// Folds every cell of the design into one number.
uint32_t CellChecksum(CDesign& design)
{
    uint32_t sum = 2166136261u;
    for (int y = 0; y < design.GetHeight(); y++)
        for (int x = 0; x < design.GetWidth(); x++) {
            const CCell& cell = *design.GetCellAt(x, y);
            const uint32_t v = (uint32_t)cell.GetTopLeft() | (uint32_t)cell.GetTopRight() << 8 |
                               (uint32_t)cell.GetBottomLeft() << 16 | (uint32_t)cell.GetBottomRight() << 24;
            sum = (sum ^ v) * 16777619u;
        }
    return sum;
}

// The design the edits start from, made once, and the document they are
// made in, put back to it before every edit.
CTavelDoc& StartingDesign()
{
    static CTavelDoc* source = nullptr;
    if (!source) {
        source = new CTavelDoc;
        FillRealisticDesign(*source, kEditSide, kEditSide);
    }
    return *source;
}

void RunEdit(benchmark::State& state, const std::function<void(CTavelDoc&)>& prepare,
             const std::function<void(CTavelDoc&)>& edit)
{
    CTavelDoc& source = StartingDesign();
    auto document = std::make_unique<CTavelDoc>();
    SetActiveDocument(document.get());
    double total = 0;
    long count = 0, faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        source.CopyTo(document.get());
        document->SetLastColourIndex(source.GetLastColourIndex());
        prepare(*document);
        state.ResumeTiming();
        const long faultsBefore = ThreadPageFaults();
        const double start = BenchThreadSeconds();
        edit(*document);
        total += BenchThreadSeconds() - start;
        faults += ThreadPageFaults() - faultsBefore;
        count++;
    }
    if (count) {
        state.counters["x_memcpy"] = total / count / GridMemcpySeconds();
        // Beside the floor of a fresh grid of the result's size.
        const double fresh = FreshGridSeconds((size_t)document->GetWidth() * (size_t)document->GetHeight());
        if (fresh > 0)
            state.counters["x_fresh_grid"] = total / count / fresh;
    }
    // Page faults per edit.
    state.counters["faults"] = count ? (double)faults / count : 0;
    state.counters["memcpy_ms"] = GridMemcpySeconds() * 1000;
    state.counters["width"] = document->GetWidth();
    state.counters["height"] = document->GetHeight();
    state.SetLabel(std::to_string(CellChecksum(*document)));
    SetActiveDocument(nullptr);
}

void Nothing(CTavelDoc&) {}

void BM_WholeDesignScale2x(benchmark::State& state)
{
    RunEdit(state, Nothing, [](CTavelDoc& document) {
        document.FixAllObjects();
        document.Scale(2 * kEditSide, 2 * kEditSide, FALSE);
    });
}
BENCHMARK(BM_WholeDesignScale2x)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_WholeDesignStamp2x(benchmark::State& state)
{
    RunEdit(state, Nothing, [](CTavelDoc& document) { document.Transform(0, 2); });
}
BENCHMARK(BM_WholeDesignStamp2x)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_WholeDesignRotate90(benchmark::State& state)
{
    RunEdit(state, Nothing, [](CTavelDoc& document) { document.Transform(3, 1); });
}
BENCHMARK(BM_WholeDesignRotate90)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_WholeDesignInsert10Rows(benchmark::State& state)
{
    RunEdit(state, Nothing, [](CTavelDoc& document) { document.InsertRows(kEditSide / 2, 10); });
}
BENCHMARK(BM_WholeDesignInsert10Rows)->Unit(benchmark::kMillisecond)->Iterations(8);

// The whole design one colour, filled from its centre with another.
void BM_WholeDesignFloodFillOpenArea(benchmark::State& state)
{
    RunEdit(
        state,
        [](CTavelDoc& document) {
            document.FixAllObjects();
            const CCell one(3);
            for (int y = 0; y < kEditSide; y++)
                for (int x = 0; x < kEditSide; x++)
                    document.CChart::SetCellAt(x, y, one);
        },
        [](CTavelDoc&) {
            SetCurrentThreadColour(5);
            FloodFillCells(kEditSide / 2, kEditSide / 2, 5, 1);
        });
}
BENCHMARK(BM_WholeDesignFloodFillOpenArea)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
