// What the Print Settings dialog does after each of its commands: count
// the pages and the fit-to-one-page figure from the working values, for a
// 1000 x 1000 design of 200 colours whose key runs over several pages;
// beside it the measurement of the page and key (after the sub-dialogs
// that change them) and, as the reference in the same run, one paint of
// the same design in the view. The recount reports its time as a multiple
// of that paint (x_paint): it must stay within a frame and within twice a
// paint.
#include <benchmark/benchmark.h>

#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_access.h"
#include "printsettings/print_settings_session.h"
#include "view/colour_codes.h"
#include "view/tavel_view.h"

#include "bench_screen.h"

#include <random>

namespace {

constexpr int kPrintDesignSide = 1000;
constexpr int kPrintDesignColours = 200;

struct PrintScene {
    PrintScene()
    {
        doc.AllocateGrid(kPrintDesignSide, kPrintDesignSide);
        std::mt19937 random(11);
        for (int y = 0; y < kPrintDesignSide; ++y) {
            int colour = 1;
            for (int x = 0; x < kPrintDesignSide; ++x) {
                if (random() % 9 == 0)
                    colour = 1 + (int)(random() % kPrintDesignColours);
                doc.SetCellAt(x, y, CCell(colour));
            }
        }
        SetActiveDocument(&doc);
        SetActiveView(&view);
        doc.SetSpecialColourRGB(COLOUR_FABRIC, 255, 255, 255);
        doc.SetSpecialColourRGB(COLOUR_GRID_1, 192, 192, 192);
        doc.SetLastColourIndex(kPrintDesignColours);
        for (int i = 1; i <= kPrintDesignColours; ++i)
            SetPaletteColourRgb(i, (i * 53) & 0xFF, (i * 97) & 0xFF, (i * 31) & 0xFF);
        CPrintOptions& options = doc.GetPrintOptions();
        options.SetOption(0, 1);
        options.SetPrintoutSize(12.0);
        ViewPosition position;
        position.cellWidth = position.cellHeight = 4;
        view.SetViewPosition(position);
        view.SetDisplayType(1);
        LoadPrintSettingsWorkingValues();
        MeasurePrintPage();
        // What a run takes before it counts: the stitched extent.
        GetPrintSettingsPage().usedExtent = {0, 0, kPrintDesignSide, kPrintDesignSide};
    }
    ~PrintScene()
    {
        SetActiveView(nullptr);
        SetActiveDocument(nullptr);
    }

    double PaintSeconds()
    {
        constexpr int kPaints = 5;
        view.OnDraw(&screen.dc);
        const double start = BenchThreadSeconds();
        for (int i = 0; i < kPaints; ++i)
            view.OnDraw(&screen.dc);
        return (BenchThreadSeconds() - start) / kPaints;
    }

    CTavelDoc doc;
    CTavelView view;
    BenchScreen screen;
};

// Times the body once per iteration and reports the mean as a multiple of
// one paint of the scene.
template <class Body>
void TimeAgainstPaint(benchmark::State& state, PrintScene& scene, Body body)
{
    const double paint = scene.PaintSeconds();
    double total = 0;
    long count = 0;
    for (auto _ : state) {
        const double start = BenchThreadSeconds();
        body();
        total += BenchThreadSeconds() - start;
        ++count;
    }
    state.counters["x_paint"] = total / count / paint;
}

// Made on first use and kept, like the view benchmarks' scene: its
// drawing objects must not outlive the platform.
PrintScene& ThePrintScene()
{
    static PrintScene* scene = new PrintScene;
    SetActiveDocument(&scene->doc);
    SetActiveView(&scene->view);
    return *scene;
}

void BM_PrintSettingsRecount(benchmark::State& state)
{
    TimeAgainstPaint(state, ThePrintScene(), [] {
        const CPrintPageCount pages = CalcPrintSettingsPageCount();
        benchmark::DoNotOptimize(pages.totalPages + CalcFitToOnePage());
    });
    state.counters["pages"] = CalcPrintSettingsPageCount().totalPages;
    state.counters["key_pages"] = GetPrintSettingsPage().keyPageCount;
}
BENCHMARK(BM_PrintSettingsRecount)->Unit(benchmark::kMillisecond);

// The page and key measured again, as after Key Layout, Fonts or Margins.
void BM_PrintSettingsMeasure(benchmark::State& state)
{
    TimeAgainstPaint(state, ThePrintScene(), [] { MeasurePrintPage(); });
}
BENCHMARK(BM_PrintSettingsMeasure)->Unit(benchmark::kMillisecond);

// The reference: one paint of the same design in the view.
void BM_PrintSettingsDesignPaint(benchmark::State& state)
{
    PrintScene& scene = ThePrintScene();
    for (auto _ : state) {
        scene.view.OnDraw(&scene.screen.dc);
        benchmark::DoNotOptimize(scene.screen.dc.GetPixel(5, 5));
    }
}
BENCHMARK(BM_PrintSettingsDesignPaint)->Unit(benchmark::kMillisecond);

} // namespace
