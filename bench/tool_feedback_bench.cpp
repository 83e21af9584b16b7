// The rubber band redrawn on a mouse move: one step (hide at the old
// position, show at the new) of the floating copy of a 500 x 500 region
// with its copy echo (also the first step after a paint), and of a
// freehand outline of 1,000 points; and the paste of 500 x 500 cells under
// a freehand area selection of 1,000 points. The references copy as many screen pixels, and fill as many
// cells of a plain array; the echo drawn cell by cell on every step, as
// it was before its picture was kept, runs beside the kept picture.
#include "chart/cell.h"
#include "chart/design.h"
#include "foundation/program_settings.h"
#include "lines/line_segment.h"
#include "tools/area_selection.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "tools/floating_copy_drawing.h"
#include "tools/tool_feedback.h"
#include "tools/tool_points.h"
#include "view/view_draw_scope.h"

#include "design_in_view.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kRegion = 500;
constexpr int kPoints = 1000;
constexpr int kDesign = 1000;
constexpr int kCell = 4;

// lines: that many backstitch lines, two cells long, spread over it.
CDesign* MakeRegionCopy(int lines = 0)
{
    auto* copy = new CDesign;
    copy->AllocateGrid(kRegion, kRegion);
    for (int y = 0; y < kRegion; y++)
        for (int x = 0; x < kRegion; x++)
            copy->SetCellAt(x, y, CCell(1 + (x / 7 + y / 5) % 4));
    for (int i = 0; i < lines; i++) {
        const int x = i * 37 % (kRegion - 2), y = i * 53 % (kRegion - 2);
        CLineSegment line;
        line.SetStart(CDoublePoint(x, y));
        line.SetEnd(CDoublePoint(x + 2, y + 1));
        line.SetColour(1 + i % 4);
        line.SetWidth(GetNormalLineWidth());
        copy->AddLine(line);
    }
    return copy;
}

// Points of a wavy circle in half cells around (cx, cy).
std::vector<CShortPoint> Outline(int cx, int cy, int radius)
{
    std::vector<CShortPoint> points;
    for (int i = 0; i < kPoints; i++) {
        const double a = 6.283185307 * i / kPoints, r = radius * (1 + 0.05 * std::sin(12 * a));
        points.emplace_back((short)(cx + r * std::cos(a)), (short)(cy + r * std::sin(a)));
    }
    return points;
}

// The view's window grown to a screen's worth, 1920 x 1080 pixels of the
// design.
void ShowScreenOfDesign(CTavelView* view)
{
    CWnd* child = view->GetParent();
    if (CWnd* frame = AfxGetMainWnd())
        frame->MoveWindow(0, 0, 2000, 1250);
    if (child)
        child->ShowWindow(SW_SHOWMAXIMIZED);
    CRect client;
    view->GetClientRect(&client);
    if (client.Width() < 1920 || client.Height() < 1080)
        view->MoveWindow(0, 0, 1920, 1080);
    view->UpdateVisibleCells(1920, 1080);
}

void BM_FloatingCopyFeedbackStep(benchmark::State& state)
{
    BenchDesignInView design(kDesign, kCell, false);
    ShowScreenOfDesign(design.view);
    CRect client;
    design.view->GetClientRect(&client);
    state.counters["client_width"] = client.Width();
    state.counters["client_height"] = client.Height();
    SetShowCopyEcho(1);
    ReplaceFloatingCopy(MakeRegionCopy());
    StartWholeDesignCopy(46);
    // The first show draws the kept picture of the copy; the steps use it.
    DrawToolFeedback(40, 40, TRUE, 3);
    int step = 0;
    for (auto _ : state) {
        const int x = 40 + (step % 50) * kCell, y = 40 + (step % 37) * kCell;
        DrawToolFeedback(x, y, FALSE, 3);
        DrawToolFeedback(x, y, TRUE, 3);
        step++;
    }
    DrawToolFeedback(-1, -1, FALSE, 3);
    ReplaceFloatingCopy(nullptr);
}
BENCHMARK(BM_FloatingCopyFeedbackStep)->Unit(benchmark::kMillisecond);

// The first move after a paint or a stamp; args: backstitch lines in the
// copy, and whether the paint changed how the copy looks (here one of its
// cells), so that the picture is drawn anew (1), or not, so that it is
// kept once its kinds of cell and of line are seen to draw the same (0).
void BM_FloatingCopyFeedbackStepWithNewPicture(benchmark::State& state)
{
    const bool anew = state.range(1) != 0;
    BenchDesignInView design(kDesign, kCell, false);
    ShowScreenOfDesign(design.view);
    SetShowCopyEcho(1);
    ReplaceFloatingCopy(MakeRegionCopy((int)state.range(0)));
    StartWholeDesignCopy(46);
    // The picture the copy had before the paint.
    DrawToolFeedback(40, 40, TRUE, 3);
    DrawToolFeedback(40, 40, FALSE, 3);
    int step = 0;
    for (auto _ : state) {
        const int x = 40 + (step % 50) * kCell, y = 40 + (step % 37) * kCell;
        DrawToolFeedback(x, y, FALSE, 3);
        design.view->DiscardSavedScreen();
        if (anew)
            GetFloatingCopy()->SetCellAt(0, 0, CCell(step % 2 ? 1 : 2));
        DrawToolFeedback(x, y, TRUE, 3);
        step++;
    }
    DrawToolFeedback(-1, -1, FALSE, 3);
    ReplaceFloatingCopy(nullptr);
}
BENCHMARK(BM_FloatingCopyFeedbackStepWithNewPicture)
    ->ArgNames({"lines", "anew"})
    ->ArgsProduct({{0, 5000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The same step with the echo drawn cell by cell: the screen under it put
// back and saved again, then every visible cell of the copy drawn.
void BM_FloatingCopyEchoDrawnCellByCell(benchmark::State& state)
{
    BenchDesignInView design(kDesign, kCell, false);
    ShowScreenOfDesign(design.view);
    ReplaceFloatingCopy(MakeRegionCopy());
    StartWholeDesignCopy(46);
    int step = 0;
    for (auto _ : state) {
        const int column = 10 + step % 50, row = 10 + step % 37;
        {
            CDrawingSectionGuard section;
            CViewDrawScope clip;
            design.view->RestoreScreenArea(0, 0, 1920, 1080);
            design.view->SaveScreenArea(0, 0, 1920, 1080);
        }
        DrawFloatingDesign(column, row, 0, 1);
        step++;
    }
    design.view->DiscardSavedScreen();
    ReplaceFloatingCopy(nullptr);
}
BENCHMARK(BM_FloatingCopyEchoDrawnCellByCell)->Unit(benchmark::kMillisecond);

// The reference of a feedback step of the floating copy: a plain fill of
// the pixels its echo covers on the 1920 x 1080 view (the copy is larger
// than the window, so all of it).
void BM_EchoAreaPlainFill(benchmark::State& state)
{
    std::vector<unsigned> screen((std::size_t)1920 * 1080);
    unsigned colour = 0x123456;
    for (auto _ : state) {
        std::fill(screen.begin(), screen.end(), colour);
        colour ^= 0xFFFFFF;
        benchmark::DoNotOptimize(screen.data());
    }
}
BENCHMARK(BM_EchoAreaPlainFill)->Unit(benchmark::kMillisecond);

void BM_FreehandOutlineFeedbackStep(benchmark::State& state)
{
    BenchDesignInView design(kDesign, kCell, false);
    ShowScreenOfDesign(design.view);
    ClearToolPoints();
    for (const CShortPoint& p : Outline(400, 400, 300))
        AddToolPoint(p);
    SelectTool(23, 48);
    int step = 0;
    for (auto _ : state) {
        const int x = 100 + step % 400, y = 100 + step % 300;
        DrawToolFeedback(x, y, FALSE, 23);
        DrawToolFeedback(x, y, TRUE, 23);
        step++;
    }
    DrawToolFeedback(-1, -1, FALSE, 23);
    ClearToolPoints();
}
BENCHMARK(BM_FreehandOutlineFeedbackStep)->Unit(benchmark::kMillisecond);

// The reference of a feedback step: the echo's screen area (the copy's
// footprint on screen) copied out and back.
void BM_ScreenAreaCopy(benchmark::State& state)
{
    const std::size_t pixels = (std::size_t)kDesign * kCell * kDesign * kCell / 4;
    std::vector<unsigned> screen(pixels, 0x123456), saved(pixels);
    for (auto _ : state) {
        std::memcpy(saved.data(), screen.data(), pixels * sizeof(unsigned));
        std::memcpy(screen.data(), saved.data(), pixels * sizeof(unsigned));
        benchmark::DoNotOptimize(screen.data());
    }
}
BENCHMARK(BM_ScreenAreaCopy)->Unit(benchmark::kMillisecond);

void BM_PasteUnderFreehandSelection(benchmark::State& state)
{
    BenchDesignInView design(kDesign, 1, false);
    ReplaceFloatingCopy(MakeRegionCopy());
    GetActiveAreaSelection().SetFreehand(Outline(1000, 1000, 700), FALSE);
    for (auto _ : state)
        PasteFloatingDesign(250, 250, state.iterations() % 2 ? 0 : 4, 1);
    GetActiveAreaSelection() = CAreaSelection();
    ReplaceFloatingCopy(nullptr);
}
BENCHMARK(BM_PasteUnderFreehandSelection)->Unit(benchmark::kMillisecond);

void BM_PlainRegionFill(benchmark::State& state)
{
    std::vector<CCell> cells((std::size_t)kDesign * kDesign);
    int colour = 1;
    for (auto _ : state) {
        for (int y = 250; y < 250 + kRegion; y++)
            std::fill_n(cells.begin() + (std::size_t)y * kDesign + 250, kRegion, CCell(colour));
        colour = 3 - colour;
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_PlainRegionFill)->Unit(benchmark::kMillisecond);

} // namespace
