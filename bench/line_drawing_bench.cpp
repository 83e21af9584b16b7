// Drawing 50,000 line stitches into a memory context: on the view one by
// one (cross stitch without fabric), in joined runs (long stitch), and on
// an output device as for printing.
#include <benchmark/benchmark.h>

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "lines/line_list.h"
#include "palette/palette_access.h"
#include "platform/gdi/cdc.h"
#include "printing/output_device.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

#include <memory>

namespace {

// Draws one prepared list of lines into a 1600 x 1600 bitmap by three routes. LineScene makes its
// own document and view the active ones while it lives, so a scene must be gone before the next is
// built. The first two benchmarks differ only in the design type and backstitch display given to
// the scene; the third wraps the same context in an output device. Building the scene stays
// outside the timed loops.
constexpr int kDrawnLines = 50000;
constexpr int kCells = 200;
constexpr int kDrawnCell = 8;

struct LineScene {
    LineScene(int designType, int backstitchDisplay)
    {
        SetUseOldStitchLines(1);
        doc.AllocateGrid(kCells, kCells);
        doc.SetDesignType(designType);
        SetActiveDocument(&doc);
        doc.SetLastColourIndex(8);
        for (int i = 1; i <= 8; ++i)
            SetPaletteColourRgb(i, i * 30, 255 - i * 30, 100);
        view = std::make_unique<CTavelView>();
        SetActiveView(view.get());
        view->SetCellWidth(kDrawnCell);
        view->SetCellHeight(kDrawnCell);
        view->SetFirstColumn(0);
        view->SetFirstRow(0);
        view->UpdateVisibleCells(kCells * kDrawnCell, kCells * kDrawnCell);
        view->SetBackstitchDisplayType(backstitchDisplay);
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(kCells * kDrawnCell, kCells * kDrawnCell, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        // Paths of four connected half-cell lines in one colour, then a jump.
        unsigned seed = 12345;
        auto next = [&seed]() { return seed = seed * 1103515245u + 12345u; };
        // Each pass adds four lines, so kDrawnLines must stay a multiple of four for the items
        // figures to be right.
        for (int i = 0; i < kDrawnLines; i += 4) {
            // The shift drops the generator's low bits, which repeat after short periods. Starts
            // lie in 0 to 195, so a path ends at (197, 196) at most, inside the 200 cells.
            double x = (next() >> 8) % (kCells - 4), y = (next() >> 8) % (kCells - 4);
            int colour = 1 + (int)((next() >> 8) % 8);
            for (int k = 0; k < 4; ++k) {
                CLineSegment line;
                line.SetStart(CDoublePoint(x, y));
                x += 0.5;
                // Flat and diagonal steps alternate: from (10, 10) through (10.5, 10), (11, 10.5)
                // and (11.5, 10.5) to (12, 11).
                y += (k & 1) ? 0.5 : 0.0;
                line.SetEnd(CDoublePoint(x, y));
                line.SetColour(colour);
                line.SetWidth(GetNormalLineWidth());
                lines.Add(line);
            }
        }
    }
    ~LineScene()
    {
        // GDI does not delete a bitmap that is still selected, and bitmap, declared after dc, is
        // destroyed before it.
        dc.SelectObject(old);
        // Each active pointer is cleared before its object goes.
        SetActiveView(nullptr);
        view.reset();
        SetActiveDocument(nullptr);
    }

    CTavelDoc doc;
    std::unique_ptr<CTavelView> view;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CLineList lines;
};

void BM_DrawLinesOneByOne(benchmark::State& state)
{
    LineScene scene(1, 1);
    for (auto _ : state) {
        HDC previous = BeginDrawing(scene.dc.GetSafeHdc());
        scene.lines.Draw(FALSE);
        EndDrawing(previous, FALSE);
    }
    state.SetItemsProcessed(state.iterations() * kDrawnLines);
}
BENCHMARK(BM_DrawLinesOneByOne)->Unit(benchmark::kMillisecond);

void BM_DrawLinesJoined(benchmark::State& state)
{
    LineScene scene(0x40000, 0);
    for (auto _ : state) {
        HDC previous = BeginDrawing(scene.dc.GetSafeHdc());
        scene.lines.Draw(FALSE);
        EndDrawing(previous, FALSE);
    }
    state.SetItemsProcessed(state.iterations() * kDrawnLines);
}
BENCHMARK(BM_DrawLinesJoined)->Unit(benchmark::kMillisecond);

void BM_DrawLinesOnOutput(benchmark::State& state)
{
    LineScene scene(1, 1);
    COutputDevice device(&scene.dc);
    for (auto _ : state)
        scene.lines.DrawOnOutput(&device, 0, 0, kDrawnCell, kDrawnCell);
    state.SetItemsProcessed(state.iterations() * kDrawnLines);
}
BENCHMARK(BM_DrawLinesOnOutput)->Unit(benchmark::kMillisecond);

} // namespace
