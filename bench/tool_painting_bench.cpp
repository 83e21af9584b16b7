// Per-event cost of the painting tools, from the tool event to the
// repainted cells of the view: the cell brush on a 1000 x 1000 design at
// brush sizes 1, 10 and 100, with Auto Repeat off and with its eight
// images, and a backstitch drag over a design holding 50,000 lines. The
// reference fills as many cells of a plain array.
#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "lines/line_editing.h"
#include "palette/palette_bar_colours.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/mdi_frame.h"
#include "platform/framework/win_app.h"
#include "platform/windows/message_queue.h"
#include "stitches/stitch_command.h"
#include "tools/area_selection.h"
#include "tools/current_tool.h"
#include "tools/tool_mouse_event.h"
#include "view/tavel_view.h"

#include "design_in_view.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kPaintedSide = 1000;
constexpr int kPaintedLines = 50000;

using DesignInView = BenchDesignInView;

// A drag along rows of the design's left upper quarter, one cell per event,
// each pass in the other colour so that every event changes cells.
void BM_BrushPaintingEvent(benchmark::State& state)
{
    const int brush = (int)state.range(0);
    DesignInView design(kPaintedSide, 1, state.range(1) != 0);
    SetSprayBrushSize(brush);
    SelectStitchCommand(4233, FALSE);
    int step = 0;
    const int span = kPaintedSide / 2 - 100;
    for (auto _ : state) {
        const int x = 100 + step % span, y = 100 + (step / span) * 7 % span;
        SetCurrentThreadColour(1 + (step / span) % 2);
        design.Event(x, y, 1);
        step++;
    }
    SetSprayBrushSize(1);
    state.counters["images"] = state.range(1) ? 8 : 1;
    // The stitched cells at the end, to show that the events painted.
    int stitched = 0;
    for (int y = 0; y < kPaintedSide; y++)
        for (int x = 0; x < kPaintedSide; x++)
            stitched += design.doc->GetCellAt(x, y)->IsNotAll(0) ? 1 : 0;
    state.counters["stitched"] = stitched;
}
BENCHMARK(BM_BrushPaintingEvent)
    ->ArgsProduct({{1, 10, 100}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The reference: the same number of cells written into a plain array.
void BM_PlainCellFill(benchmark::State& state)
{
    const int brush = (int)state.range(0), images = state.range(1) ? 8 : 1;
    std::vector<CCell> cells((std::size_t)kPaintedSide * kPaintedSide);
    int colour = 1;
    for (auto _ : state) {
        for (int i = 0; i < images; i++) {
            const int x0 = (i * 97) % (kPaintedSide - brush), y0 = (i * 131) % (kPaintedSide - brush);
            for (int y = 0; y < brush; y++)
                std::fill_n(cells.begin() + (std::size_t)(y0 + y) * kPaintedSide + x0, brush, CCell(colour));
        }
        colour = 3 - colour;
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_PlainCellFill)->ArgsProduct({{1, 10, 100}, {0, 1}})->Unit(benchmark::kMicrosecond);

// A backstitch poly line dragged point by point over a design that holds
// kPaintedLines short backstitches.
void BM_BackstitchDragEvent(benchmark::State& state)
{
    DesignInView design(kPaintedSide, 1, false);
    for (int i = 0; i < kPaintedLines; i++) {
        const short x = (short)(2 * (i % kPaintedSide)), y = (short)(2 * ((i / kPaintedSide) * 19 % kPaintedSide));
        AddLineSymmetricHalf(CShortPoint(x, y), CShortPoint((short)(x + 2), (short)(y + 2)), 1 + i % 3, 256, FALSE,
                             FALSE);
    }
    SelectStitchCommand(4390, FALSE);
    design.Event(10, 10, 1);
    int step = 0;
    for (auto _ : state) {
        // Each press ends the last line and starts the next one cell on.
        const int x = 10 + (step % 900), y = 10 + (step / 900 * 3) % 900 + (step & 1) * 2;
        design.Event(x, y, 1);
        step++;
    }
    state.counters["lines"] = (double)design.doc->GetLineCount();
}
BENCHMARK(BM_BackstitchDragEvent)->Unit(benchmark::kMicrosecond);

} // namespace
