// The written pattern of a full garment (front, back, bands, sleeves,
// collar and both pockets): painting it on a screen from the text kept
// since the last change, scrolling it a line at a time, and writing it
// again after a change with every piece's stitch count for its yarn. Each
// is measured against one plain fill of the screen, the least a frame
// costs; a frame at 60 per second is about 16.7 ms.
#include "bench/bench_screen.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "knitting/knit_style.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_set.h"

#include <memory>

namespace {

struct FullGarment {
    FullGarment()
    {
        SetMetric(0);
        doc = std::make_unique<CTavelDoc>(0x800000, TRUE);
        previous = SetActiveDocument(doc.get(), TRUE);
        CKnitStyle& style = *doc->GetStyle();
        style.SetGarmentType(kCardigan);
        style.SetNecklineByName("Crew");
        style.SetSleeveStyleByName("Set-in");
        style.SetHipPocketsByName("Two pockets");
        style.SetHipPocketStyleByName("Set-in");
        style.SetBreastPocketsByName("Left pocket");
        style.SetCollarStyleByName("Ribbed");
        doc->RecalculateGarment();
        instructions = doc->GetInstructionsPiece();
    }
    ~FullGarment()
    {
        SetActiveDocument(previous, TRUE);
        doc.reset();
    }
    std::unique_ptr<CTavelDoc> doc;
    CTavelDoc* previous = nullptr;
    CGarmentInstructionsPiece* instructions = nullptr;
};

const RECT kScreen{0, 0, kBenchScreenWidth, kBenchScreenHeight};

void Paint(BenchScreen& screen, FullGarment& garment, int firstLine)
{
    screen.dc.FillSolidRect(&kScreen, 0xFFFFFF);
    int linesPerPage = 1, totalLines = 1;
    garment.instructions->RenderText(&screen.dc, kScreen, FALSE, firstLine, 0, &linesPerPage, &totalLines, TRUE);
    garment.instructions->SetLineCounts(linesPerPage, totalLines);
}

void BM_GarmentInstructionsPaint(benchmark::State& state)
{
    const double fill = BenchScreenFillSeconds();
    BenchScreen screen;
    FullGarment garment;
    Paint(screen, garment, 0);
    double total = 0;
    long count = 0;
    for (auto _ : state) {
        const double start = BenchThreadSeconds();
        Paint(screen, garment, 0);
        total += BenchThreadSeconds() - start;
        ++count;
    }
    if (count)
        state.counters["x_fill"] = total / count / fill;
    state.counters["ms_per_paint"] = count ? total / count * 1000 : 0;
    state.counters["lines"] = garment.instructions->GetTotalLines();
    state.counters["builds"] = garment.instructions->GetBuildCount();
    LabelWithPixelChecksum(state, screen);
}
BENCHMARK(BM_GarmentInstructionsPaint)->Unit(benchmark::kMillisecond);

void BM_GarmentInstructionsScroll(benchmark::State& state)
{
    const double fill = BenchScreenFillSeconds();
    BenchScreen screen;
    FullGarment garment;
    Paint(screen, garment, 0);
    int line = 0;
    double total = 0;
    long count = 0;
    for (auto _ : state) {
        line = line + 1 > garment.instructions->GetTotalLines() - garment.instructions->GetLinesPerPage() + 1 ? 0 : line + 1;
        const double start = BenchThreadSeconds();
        Paint(screen, garment, line);
        total += BenchThreadSeconds() - start;
        ++count;
    }
    if (count)
        state.counters["x_fill"] = total / count / fill;
    state.counters["ms_per_scroll"] = count ? total / count * 1000 : 0;
    state.counters["builds"] = garment.instructions->GetBuildCount();
}
BENCHMARK(BM_GarmentInstructionsScroll)->Unit(benchmark::kMillisecond);

// After a change: the pattern written again and every piece's stitches
// counted for its yarn, without a working document per piece.
void BM_GarmentInstructionsAfterChange(benchmark::State& state)
{
    const double fill = BenchScreenFillSeconds();
    FullGarment garment;
    double total = 0;
    long count = 0;
    long stitches = 0;
    for (auto _ : state) {
        const double start = BenchThreadSeconds();
        garment.instructions->RequestRebuild();
        benchmark::DoNotOptimize(garment.instructions->GetText().size());
        for (int index = 0; index < kPieceCount; ++index)
            if (CGarmentPiece* piece = garment.doc->GetPiece(index); piece->IsInGarment())
                stitches += piece->CountStitches();
        total += BenchThreadSeconds() - start;
        ++count;
    }
    if (count)
        state.counters["x_fill"] = total / count / fill;
    state.counters["stitches"] = count ? (double)stitches / count : 0;
}
BENCHMARK(BM_GarmentInstructionsAfterChange)->Unit(benchmark::kMillisecond);

} // namespace
