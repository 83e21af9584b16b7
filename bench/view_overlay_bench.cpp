// What lies over the cells, painted: a design 1000 or 4000 cells a side
// holding 100,000 specialty stitches, 10,000 line objects or 10,000 curves
// spread over it (or 1000 texts and 1000 arrows placed as annotations, or
// 100 placed items, as many as the setting "MaxObjects" keeps by
// default), in the same window (1280 x 1024 pixels at 4 pixels a
// cell, so that the larger design shows a sixteenth of the share of its
// content that the smaller one shows). Each paint reports its processor
// time as a multiple of filling the same pixel area (x_fill), measured the
// same way in the same run, and is labelled with a checksum of its pixels.
// A paint of the larger design should cost about what the smaller one's
// does: its cost follows the window, not the design.
#include <benchmark/benchmark.h>

#include "chart/cell.h"
#include "chart/chart_item.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/annotation_set.h"
#include "lines/arrow_annotation.h"
#include "lines/curve.h"
#include "lines/line_list.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "lines/text_annotation.h"
#include "palette/palette_access.h"
#include "platform/base/cstring.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "view/tavel_view.h"

#include "bench_screen.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace overlay_bench {

constexpr int kStitches = 100000;
constexpr int kLineObjects = 10000;
constexpr int kCurves = 10000;
constexpr int kAnnotations = 1000;

enum Content { kNothing, kStitchesOnly, kLineObjectsOnly, kCurvesOnly, kEverything, kAnnotationsOnly, kItemsOnly };
constexpr int kContents = 7;
constexpr int kItems = 100;

// A one-cell stitch: a bar across the middle of its cell.
std::unique_ptr<CStitchDefinition> MakeBarStitch()
{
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
    return std::make_unique<CStitchDefinition>(CString("bar"), geometry);
}

// A design of one size and content with its view, kept for the run.
struct OverlayScene {
    OverlayScene(int side, Content content) : side(side)
    {
        doc.AllocateGrid(side, side);
        SetActiveDocument(&doc);
        doc.SetLastColourIndex(40);
        for (int i = 1; i <= 40; ++i)
            SetPaletteColourRgb(i, (i * 53) & 0xFF, (i * 97) & 0xFF, (i * 31) & 0xFF);
        std::mt19937 random(11);
        auto cell = [&] { return (int)(random() % (unsigned)(side - 2)); };
        if (content == kStitchesOnly || content == kEverything) {
            bar = MakeBarStitch();
            for (int i = 0; i < kStitches; ++i) {
                int x = cell(), y = cell();
                doc.AppendSpecialtyStitch(CPlacedStitch(x, y, 1 + i % 40, bar.get()), FALSE);
            }
        }
        if (content == kLineObjectsOnly || content == kEverything)
            for (int i = 0; i < kLineObjects; ++i) {
                int x = cell(), y = cell();
                doc.AddLineObject(CLineObject(x, y, 1 + i % 40, i % 8));
            }
        if (content == kCurvesOnly || content == kEverything)
            for (int i = 0; i < kCurves; ++i) {
                double x = cell(), y = cell();
                CCurve curve;
                curve.Start(CDoublePoint(x, y), 1 + i % 40);
                curve.AddPoint(CCurvePoint(x + 1, y + 0.5, 0));
                curve.AddPoint(CCurvePoint(x + 2, y + 1.5, 1));
                doc.AddCurve(curve);
            }
        if (content == kAnnotationsOnly)
            for (int i = 0; i < kAnnotations; ++i) {
                double x = cell(), y = cell();
                CTextAnnotation text;
                text.SetRect(x, y, x + 6, y + 2);
                text.SetText("Start here");
                doc.GetAnnotations().AddText(text);
                CArrowAnnotation arrow;
                arrow.SetRect(x, y + 3, x + 4, y + 6);
                arrow.SetHeads(1);
                doc.GetAnnotations().AddArrow(arrow);
            }
        if (content == kItemsOnly) {
            CChart motif;
            motif.AllocateGrid(20, 20);
            for (int i = 0; i < 20; i++)
                motif.SetCellAt(i, i, CCell(7));
            for (int i = 0; i < kItems; ++i)
                doc.AddObject(cell(), cell(), new CObjectChart(motif), 0, 1);
        }
        SetActiveView(&view);
        view.SetDisplayType(1);
        view.SetFabricType(0);
        ViewPosition position;
        position.cellWidth = position.cellHeight = 4;
        position.firstColumn = position.firstRow = 100;
        view.SetViewPosition(position);
    }
    ~OverlayScene()
    {
        SetActiveView(nullptr);
        SetActiveDocument(nullptr);
    }
    void MakeActive()
    {
        SetActiveDocument(&doc);
        SetActiveView(&view);
    }

    int side;
    std::unique_ptr<CStitchDefinition> bar;
    CTavelDoc doc;
    CTavelView view;
};

BenchScreen& TheSurface()
{
    static BenchScreen* surface = new BenchScreen;
    return *surface;
}

// Made on first use and kept: drawing objects must not outlive the
// platform, which main shuts down before static objects would go.
OverlayScene& TheOverlayScene(int side, Content content)
{
    static std::vector<std::unique_ptr<OverlayScene>>* scenes = new std::vector<std::unique_ptr<OverlayScene>>(2 * kContents);
    std::unique_ptr<OverlayScene>& scene = (*scenes)[(size_t)(side == 1000 ? 0 : kContents) + (size_t)content];
    if (!scene)
        scene = std::make_unique<OverlayScene>(side, content);
    scene->MakeActive();
    return *scene;
}

// args: design side, content (0 nothing, 1 stitches, 2 line objects,
// 3 curves, 4 all three, 5 annotations, 6 items).
void BM_OverlayPaint(benchmark::State& state)
{
    BenchScreen& surface = TheSurface();
    const double fill = BenchScreenFillSeconds();
    OverlayScene& scene = TheOverlayScene((int)state.range(0), (Content)state.range(1));
    // The first paint builds what the view keeps between paints.
    scene.view.OnDraw(&surface.dc);
    LabelWithPixelChecksum(state, surface);
    double total = 0;
    long count = 0;
    for (auto _ : state) {
        double start = BenchThreadSeconds();
        scene.view.OnDraw(&surface.dc);
        benchmark::DoNotOptimize(surface.dc.GetPixel(5, 5));
        total += BenchThreadSeconds() - start;
        ++count;
    }
    if (count)
        state.counters["x_fill"] = total / count / fill;
}
BENCHMARK(BM_OverlayPaint)
    ->ArgNames({"side", "content"})
    ->ArgsProduct({{1000, 4000}, {kNothing, kStitchesOnly, kLineObjectsOnly, kCurvesOnly, kEverything, kAnnotationsOnly, kItemsOnly}})
    ->Unit(benchmark::kMillisecond);

} // namespace overlay_bench

namespace overlay_bench {

// A paint after each edit of the stitches (one replaced by itself), which
// takes the view's index of them again: the cost of a paint while the
// user places stitches on the larger design.
void BM_OverlayPaintAfterStitchEdit(benchmark::State& state)
{
    BenchScreen& surface = TheSurface();
    const double fill = BenchScreenFillSeconds();
    OverlayScene& scene = TheOverlayScene((int)state.range(0), kStitchesOnly);
    CPlacedStitch first(*scene.doc.GetSpecialtyStitch(0));
    double total = 0;
    long count = 0;
    for (auto _ : state) {
        double start = BenchThreadSeconds();
        scene.doc.SetSpecialtyStitch(0, first);
        scene.view.OnDraw(&surface.dc);
        benchmark::DoNotOptimize(surface.dc.GetPixel(5, 5));
        total += BenchThreadSeconds() - start;
        ++count;
    }
    if (count)
        state.counters["x_fill"] = total / count / fill;
}
BENCHMARK(BM_OverlayPaintAfterStitchEdit)->ArgName("side")->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace overlay_bench
