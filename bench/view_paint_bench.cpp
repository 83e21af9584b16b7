// A full paint of the design view on a 1280 x 1024 memory context: a
// 1000 x 1000 design with runs of 40 colours, 20,000 lines (one in ten on
// a fixed layer) and a thousand specialty stitches, at zooms 1, 4, 16 and
// 40, in the blocks, symbol and realistic-thread styles, with and without
// a cell mask, a fabric and the glyph cache, and scrolled by one screen;
// the same paint of a design 4000 cells a side, whose cost should be that
// of the smaller one; and the cells' copies alone. Each reports its
// processor time as a multiple of filling the same pixel area (x_fill),
// a fill timed after each of its iterations. The paints are labelled with a
// checksum of the pixels painted, so that two builds can be seen to paint
// the same. The design has a new design's fabric and grid colours, and
// its mask leaves a third of the cells outside, in bands.
#include <benchmark/benchmark.h>

#include "chart/cell.h"
#include "chart/cell_mask.h"
#include "chart/chart.h"
#include "document/active_document.h"
#include "chart/layer_state.h"
#include "document/tavel_doc.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "palette/palette_access.h"
#include "palette/symbol_set.h"
#include "platform/base/crt_runtime.h"
#include "platform/base/folders.h"
#include "platform/gdi/block_batches.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "view/cell_glyph_cache.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

#include "bench_screen.h"
#include "sample_design.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A mask without points: copied into a design it takes the design's away.
struct NoMask : CCellMask {
    CDesign* GetDesign() override { return nullptr; }
};

constexpr int kFixedLayer = 1;

// One design, its view and the screen for the benchmarks.
struct Scene {
    explicit Scene(int side) : side(side)
    {
        symbols = std::make_unique<CSymbolSet>(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
        SetSymbolSet(symbols.get());
        FillSampleDesign(doc, side, side, 7);
        // One line in ten on a layer fixed against editing, which a design
        // keeps parked and the view shows.
        CLineList* lines = doc.GetLines();
        for (int i = 0; i < lines->GetCount(); i += 10) {
            CLineSegment fixed;
            lines->GetAt(fixed, i);
            fixed.SetLayer(kFixedLayer);
            lines->SetAt(i, fixed);
        }
        doc.GetLayerState().SetLayerFixed(kFixedLayer, TRUE);
        doc.ParkHiddenLayerLines(&doc.GetLayerState());
        SetActiveDocument(&doc);
        // The fabric and grid colours of a new design: without them the
        // fabric, the grid and the cells outside the mask are all black.
        doc.SetSpecialColourRGB(COLOUR_FABRIC, 255, 255, 255);
        doc.SetSpecialColourRGB(COLOUR_GRID_1, 192, 192, 192);
        doc.SetSpecialColourRGB(COLOUR_GRID_2, 128, 128, 128);
        doc.SetSpecialColourRGB(COLOUR_GRID_3, 0, 0, 0);
        doc.SetLastColourIndex(40);
        for (int i = 1; i <= 40; ++i)
            SetPaletteColourRgb(i, (i * 53) & 0xFF, (i * 97) & 0xFF, (i * 31) & 0xFF);
        CChart unit;
        unit.AllocateGrid(1, 1);
        CLineSegment line;
        line.SetStart(CDoublePoint(0, 0.5));
        line.SetEnd(CDoublePoint(1, 0.5));
        line.SetColour(1);
        line.SetWidth(GetNormalLineWidth());
        unit.AddLine(line);
        CStitchGeometry geometry;
        geometry.FromChart(unit);
        definition = std::make_unique<CStitchDefinition>(CString("bar"), geometry);
        crt_srand(3);
        for (int i = 0, n = side / 1000 * side; i < n; ++i)
            doc.AppendSpecialtyStitch(CPlacedStitch(crt_rand() % side, crt_rand() % side, 1 + i % 40, definition.get()),
                                      FALSE);
        SetActiveView(&view);
    }
    ~Scene()
    {
        SetActiveView(nullptr);
        SetActiveDocument(nullptr);
        SetSymbolSet(nullptr);
    }

    void Setup(int zoom, int style, bool mask, int fabric)
    {
        if (mask) {
            // A third of the cells, in diagonal bands about six cells
            // wide, lie outside the mask: whole areas in the outside
            // colour, their grid gone, and edges at every zoom.
            doc.CCellMask::Allocate();
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    if ((x + y) / 8 % 3 == 0)
                        doc.CCellMask::Set(x, y, FALSE);
        } else {
            // No mask at all, as a design has until one is drawn.
            NoMask().CopyTo(&doc);
        }
        // Both styles, as the display menu sets them: a backstitch style
        // other than threads would switch the fabric off.
        view.SetBackstitchDisplayType(style);
        view.SetDisplayType(style);
        view.SetFabricType(fabric);
        ViewPosition position;
        position.cellWidth = position.cellHeight = (short)zoom;
        position.firstColumn = position.firstRow = 100;
        view.SetViewPosition(position);
    }

    // A paint and the checksum of the pixels it painted, as a label. The
    // realistic thread lines twist at random: the random numbers start
    // from the same seed, so that the label does not depend on how many
    // paints the cases before made.
    void PaintAndLabel(benchmark::State& state)
    {
        crt_srand(5);
        view.OnDraw(&screen.dc);
        LabelWithPixelChecksum(state, screen);
    }

    int side;
    std::unique_ptr<CSymbolSet> symbols;
    std::unique_ptr<CStitchDefinition> definition;
    CTavelDoc doc;
    CTavelView view;
    BenchScreen screen;
};

// Made on first use and kept: its drawing objects must not outlive the
// platform, which main shuts down before static objects would go. One
// scene is active at a time (the active document and view are its).
Scene& TheScene(int side = 1000)
{
    static Scene* small = nullptr;
    static Scene* large = nullptr;
    Scene*& scene = side == 1000 ? small : large;
    if (!scene)
        scene = new Scene(side);
    SetSymbolSet(scene->symbols.get());
    SetActiveDocument(&scene->doc);
    SetActiveView(&scene->view);
    return *scene;
}

// Times one iteration of the loop body and, after each, a plain fill of
// the same screen, paused out of the benchmark's own time; at the end it
// reports the body's time as a multiple of the fill's (x_fill). Measured
// side by side, the load on the machine slows both alike, so the ratio
// stays steady where a fill measured once a process would move it by its
// own noise.
class FillRatio {
public:
    FillRatio(benchmark::State& state, BenchScreen& screen)
        : m_state(state), m_screen(screen)
    {
        m_brushes[0].CreateSolidBrush(RGB(240, 240, 240));
        m_brushes[1].CreateSolidBrush(RGB(16, 240, 240));
    }
    ~FillRatio()
    {
        if (m_fill > 0)
            m_state.counters["x_fill"] = m_body / m_fill;
    }
    template <class Body>
    void Time(Body body)
    {
        double start = BenchThreadSeconds();
        body();
        m_body += BenchThreadSeconds() - start;
        m_state.PauseTiming();
        // Two colours by turns, so that no fill finds its pixels already
        // the colour it is asked for.
        CRect all(0, 0, kBenchScreenWidth, kBenchScreenHeight);
        start = BenchThreadSeconds();
        m_screen.dc.FillRect(&all, &m_brushes[m_count++ & 1]);
        benchmark::DoNotOptimize(m_screen.dc.GetPixel(1, 1));
        m_fill += BenchThreadSeconds() - start;
        m_state.ResumeTiming();
    }

private:
    benchmark::State& m_state;
    BenchScreen& m_screen;
    CBrush m_brushes[2];
    double m_body = 0, m_fill = 0;
    long m_count = 0;
};

// args: zoom, style (1 blocks, 2 symbols, 0 crosses as threads), mask,
// fabric type (shown only with threads).
void BM_ViewPaint(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.Setup((int)state.range(0), (int)state.range(1), state.range(2) != 0, (int)state.range(3));
    scene.PaintAndLabel(state);
    FillRatio ratio(state, scene.screen);
    for (auto _ : state)
        ratio.Time([&] {
            scene.view.OnDraw(&scene.screen.dc);
            benchmark::DoNotOptimize(scene.screen.dc.GetPixel(5, 5));
        });
}
BENCHMARK(BM_ViewPaint)
    ->ArgNames({"zoom", "style", "mask", "fabric"})
    ->ArgsProduct({{1, 4, 16, 40}, {1, 2, 0}, {0, 1}, {0}})
    ->Args({4, 0, 0, 1})
    ->Args({16, 0, 0, 1})
    ->Args({40, 0, 0, 1})
    ->Unit(benchmark::kMillisecond);

// The plain paint at 4 pixels a cell of designs 1000 and 4000 cells a
// side: the window shows as many cells of each.
void BM_ViewPaintDesignSize(benchmark::State& state)
{
    Scene& scene = TheScene((int)state.range(0));
    scene.Setup(4, 1, false, 0);
    scene.PaintAndLabel(state);
    FillRatio ratio(state, scene.screen);
    for (auto _ : state)
        ratio.Time([&] {
            scene.view.OnDraw(&scene.screen.dc);
            benchmark::DoNotOptimize(scene.screen.dc.GetPixel(5, 5));
        });
}
BENCHMARK(BM_ViewPaintDesignSize)->ArgName("side")->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The same cells without the glyph cache: each cell through the cell
// painter, as a paint does when the cache cannot serve.
void BM_ViewCellsWithoutCache(benchmark::State& state)
{
    Scene& scene = TheScene();
    scene.Setup((int)state.range(0), (int)state.range(1), false, 0);
    scene.view.OnDraw(&scene.screen.dc);
    CTavelView& view = scene.view;
    FillRatio ratio(state, scene.screen);
    for (auto _ : state)
        ratio.Time([&] {
            HDC previous = BeginDrawing(scene.screen.dc.GetSafeHdc());
            view.DrawBackgroundAndGrid(&scene.screen.dc);
            int lastRow = view.GetFirstRow() + view.GetVisibleRows();
            int lastColumn = view.GetFirstColumn() + view.GetVisibleColumns();
            for (int row = view.GetFirstRow(); row < lastRow; ++row)
                for (int column = view.GetFirstColumn(); column < lastColumn; ++column)
                    if (const CCell* cell = scene.doc.GetCellAt(column, row))
                        view.DrawCell(column, row, cell, FALSE, FALSE);
            EndDrawing(previous, FALSE);
            benchmark::DoNotOptimize(scene.screen.dc.GetPixel(5, 5));
        });
}
BENCHMARK(BM_ViewCellsWithoutCache)
    ->ArgNames({"zoom", "style"})
    ->ArgsProduct({{4, 16}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

// Scrolling by one screen: the paint of the next screen down.
void BM_ViewScrollOneScreen(benchmark::State& state)
{
    Scene& scene = TheScene();
    int zoom = (int)state.range(0);
    scene.Setup(zoom, 1, false, 0);
    int screenRows = kBenchScreenHeight / zoom;
    FillRatio ratio(state, scene.screen);
    for (auto _ : state)
        ratio.Time([&] {
            int row = scene.view.GetFirstRow() + screenRows;
            if (row + screenRows > 1000)
                row = 0;
            scene.view.SetFirstRow(row);
            scene.view.OnDraw(&scene.screen.dc);
            benchmark::DoNotOptimize(scene.screen.dc.GetPixel(5, 5));
        });
}
BENCHMARK(BM_ViewScrollOneScreen)->ArgName("zoom")->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// The cells' copies alone at 4 pixels a cell: a 3 x 3 image stamped at
// every cell of the screen, by one block transfer each (0), in batches of
// 4096 (1), or as runs of 12 cells along the rows (2), the way the glyph
// cache gives a chart's runs of one colour; and (3) runs of 12 cells of a
// 4 x 4 image of two colours in every row side by side, as with a fabric,
// which shows no grid.
void BM_CellCopies(benchmark::State& state)
{
    BenchScreen& screen = TheScene().screen;
    CDC glyph;
    glyph.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(16, 16, 1, 32, nullptr));
    CBitmap* old = glyph.SelectObject(&bitmap);
    std::vector<BLOCK_COPY> blocks;
    for (int y = 1; y + 3 <= kBenchScreenHeight; y += 4)
        for (int x = 1; x + 3 <= kBenchScreenWidth; x += 4)
            blocks.push_back(BLOCK_COPY{x, y, (x / 4 % 4) * 4, 0});
    const int mode = (int)state.range(0);
    // Cells with a thread over a fabric: no row of one colour.
    if (mode == 3)
        for (int i = 0; i < 16; ++i)
            glyph.SetPixel(i, i, RGB(255, 255, 255));
    // The image and the gap between images: 3 and 1, or 4 and none.
    const int side = mode == 3 ? 4 : 3, start = mode == 3 ? 0 : 1;
    std::vector<BLOCK_RUN> runs;
    constexpr int kRunCells = 12;
    for (int y = start; y + side <= kBenchScreenHeight; y += 4)
        for (int x = start; x + side <= kBenchScreenWidth; x += 4 * kRunCells)
            runs.push_back(BLOCK_RUN{x, y, (x / 4 % 4) * 4, 0, std::min(kRunCells, (kBenchScreenWidth - x) / 4)});
    FillRatio ratio(state, screen);
    for (auto _ : state)
        ratio.Time([&] {
            if (mode >= 2) {
                ::BitBltBlockRuns(screen.dc.GetSafeHdc(), side, side, 4, glyph.GetSafeHdc(), runs.data(),
                                  (int)runs.size());
            } else if (mode == 1) {
                for (size_t i = 0; i < blocks.size(); i += 4096)
                    ::BitBltBlocks(screen.dc.GetSafeHdc(), 3, 3, glyph.GetSafeHdc(), blocks.data() + i,
                                   (int)std::min<size_t>(4096, blocks.size() - i));
            } else {
                for (const BLOCK_COPY& b : blocks)
                    ::BitBlt(screen.dc.GetSafeHdc(), b.x, b.y, 3, 3, glyph.GetSafeHdc(), b.xSrc, b.ySrc, SRCCOPY);
            }
            benchmark::DoNotOptimize(screen.dc.GetPixel(5, 5));
        });
    state.counters["copies"] = (double)blocks.size();
    glyph.SelectObject(old);
}
BENCHMARK(BM_CellCopies)->ArgName("batched")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The reference in the same run.
void BM_ScreenFill(benchmark::State& state)
{
    BenchScreen screen;
    CBrush brush(RGB(240, 240, 240));
    CRect all(0, 0, kBenchScreenWidth, kBenchScreenHeight);
    for (auto _ : state) {
        screen.dc.FillRect(&all, &brush);
        benchmark::DoNotOptimize(screen.dc.GetPixel(1, 1));
    }
}
BENCHMARK(BM_ScreenFill)->Unit(benchmark::kMillisecond);

} // namespace
