// A click in the view of a big design, as a user makes it: the pointer
// moved onto a cell, the left button pressed and released with the
// default cross tool, the view's repaint, then every idle step of the
// design's background work and every repaint it asks for, until the
// program would sleep again. Designs of 500 x 500 and 2000 x 2000 cells
// with the look of the idle script's sample file (runs of 40 colours, a
// short line per 50 cells), each click in the other of two colours so
// that every click changes a cell. Reported in processor time of the
// thread:
// - click_ms: the press, the release and the repaint they ask for, the
//   work before the program looks at input again; first_click_ms for the
//   first click alone (the design's first undo step and its first drawing
//   sheet are made whole) and later_click_ms for the others;
// - longest_step_ms: the longest single idle step or repaint after it;
// - settle_ms: the whole click and everything after it;
// - x_fill: settle_ms as a multiple of the reference, a fill of the
//   design's cells (every cell of a side x side grid written once) timed
//   in the same run;
// and the status bar's counts after the last click, so that two builds
// can be seen to count the same.
#include "bench_folders.h"
#include "design_in_view.h"

#include "chart/cell.h"
#include "document/active_document.h"
#include "document/design_file.h"
#include "foundation/streams.h"
#include "palette/palette_bar_colours.h"
#include "platform/framework/frame_wnd.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "stitches/stitch_command.h"

#include "bench_screen.h"
#include "sample_design.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kClickCellPixels = 2;
// The full cross stitch tool's command.
constexpr int kFullCrossCommand = 4389;

// Dispatches every waiting message (the repaints the click asked for).
void PumpMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// The pointer moved onto the cell, the left button pressed and released,
// and the repaint they asked for.
void ClickCell(CTavelView* view, int column, int row)
{
    const int x = view->CellToPixelX(column), y = view->CellToPixelY(row);
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    view->UpdateWindow();
    PumpMessages();
}

// Runs the design's idle steps until its background work is done, each
// step followed by the messages it left, the repaints it asked for among
// them, as the program's message loop dispatches them (it asks the view
// for no repaint of its own between idle steps); the longest step in
// seconds of processor time.
double RunUntilSettled(CTavelDoc* document)
{
    double longest = 0;
    for (;;) {
        const double start = BenchThreadSeconds();
        const BOOL more = document->RunIdleStep();
        PumpMessages();
        longest = std::max(longest, BenchThreadSeconds() - start);
        if (!more)
            break;
    }
    return longest;
}

// Writing every cell of a side x side grid once: the reference.
double FillSeconds(int side)
{
    std::vector<CCell> cells((size_t)side * (size_t)side);
    double fastest = 1e9;
    for (int round = 0; round < 5; ++round) {
        const double start = BenchThreadSeconds();
        std::fill(cells.begin(), cells.end(), CCell(1 + round % 2));
        benchmark::DoNotOptimize(cells.data());
        benchmark::ClobberMemory();
        fastest = std::min(fastest, BenchThreadSeconds() - start);
    }
    return fastest;
}

void BM_ClickAndWait(benchmark::State& state)
{
    const int side = (int)state.range(0);
    BenchDesignInView stage(side, 1, false);
    CTavelDoc* document = stage.doc;
    CTavelView* view = stage.view;
    FillRealisticDesign(*document, side, side);
    // The default tool of a cross stitch design, as a new window gets it.
    SelectStitchCommand(kFullCrossCommand, FALSE);
    document->Restart(TRUE);
    RunUntilSettled(document);
    double clickTotal = 0, firstClick = 0, longest = 0, settleTotal = 0;
    long clicks = 0, changed = 0;
    for (auto _ : state) {
        // A cell the view shows, a step further each click, in the other
        // colour each time.
        const int column = 100 + 7 * (int)(clicks % 50), row = 80 + 3 * (int)(clicks % 50);
        const int colour = 1 + (int)(clicks % 2);
        SetCurrentThreadColour(colour);
        const double start = BenchThreadSeconds();
        ClickCell(view, column, row);
        const double clicked = BenchThreadSeconds();
        longest = std::max(longest, RunUntilSettled(document));
        const double settled = BenchThreadSeconds();
        clickTotal += clicked - start;
        if (clicks == 0)
            firstClick = clicked - start;
        settleTotal += settled - start;
        changed += document->GetCellAt(column, row)->IsAll(colour) ? 1 : 0;
        ++clicks;
    }
    if (clicks) {
        state.counters["click_ms"] = clickTotal / (double)clicks * 1000;
        state.counters["first_click_ms"] = firstClick * 1000;
        if (clicks > 1)
            state.counters["later_click_ms"] = (clickTotal - firstClick) / (double)(clicks - 1) * 1000;
        state.counters["longest_step_ms"] = longest * 1000;
        state.counters["settle_ms"] = settleTotal / (double)clicks * 1000;
        state.counters["fill_ms"] = FillSeconds(side) * 1000;
        state.counters["x_fill"] = settleTotal / (double)clicks / FillSeconds(side);
    }
    // The clicks that left a cross of their colour, and the status bar's
    // counts after the last.
    state.counters["crosses"] = (double)changed;
    state.counters["jumps"] = document->GetJumpCount();
    state.counters["stitches"] = document->GetStitchCount();
    state.counters["colours_used"] = document->GetUsedCount();
}
BENCHMARK(BM_ClickAndWait)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(4);

// The file read into the view's document as File > Open reads it, its
// background work not yet run.
void ReadDesignIntoView(CTavelDoc* document, CTavelView* view, const std::string& path)
{
    constexpr int kReadWhole = 0x23;
    CStream* stream = OpenStream(path.c_str(), kReadWhole, FALSE);
    ReadDesignFileImage(document, stream, 0);
    CloseStream(stream);
    document->Restart(TRUE);
    view->Invalidate(FALSE);
    view->UpdateWindow();
    PumpMessages();
}

// The sample design of side x side cells written to a file of the run's
// folder named name, once.
std::string SampleDesignFile(int side, const char* name)
{
    const std::string path = BenchRunFolder() + "/" + name;
    if (!std::ifstream(path)) {
        CTavelDoc written(1, TRUE);
        FillRealisticDesign(written, side, side);
        WriteDocumentFile(&written, path.c_str());
        SetActiveDocument(nullptr);
    }
    return path;
}

// A design file of side x side cells opened into the view as the program
// opens one, then its background work run until it is done, each idle step
// followed by the repaints it asked for. Processor time of the thread:
// - open_ms: the file read and everything after it until the work is done;
// - longest_step_ms: the longest single idle step or repaint, the longest
//   a click made while the design loads would wait;
// - x_fill: open_ms as a multiple of the fill of the same cells;
// and the status bar's counts once it is done.
void BM_OpenAndWait(benchmark::State& state)
{
    const int side = (int)state.range(0);
    const std::string path = SampleDesignFile(side, "tavel_open_and_wait_bench.wxs");
    BenchDesignInView stage(side, kClickCellPixels, false);
    CTavelDoc* document = stage.doc;
    CTavelView* view = stage.view;
    double openTotal = 0, longest = 0;
    long opens = 0;
    for (auto _ : state) {
        const double start = BenchThreadSeconds();
        ReadDesignIntoView(document, view, path);
        longest = std::max(longest, RunUntilSettled(document));
        openTotal += BenchThreadSeconds() - start;
        ++opens;
    }
    if (opens) {
        state.counters["open_ms"] = openTotal / (double)opens * 1000;
        state.counters["longest_step_ms"] = longest * 1000;
        state.counters["fill_ms"] = FillSeconds(side) * 1000;
        state.counters["x_fill"] = openTotal / (double)opens / FillSeconds(side);
    }
    state.counters["jumps"] = document->GetJumpCount();
    state.counters["stitches"] = document->GetStitchCount();
    state.counters["colours_used"] = document->GetUsedCount();
}
BENCHMARK(BM_OpenAndWait)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The full design of the speed goals: the file TAVEL_BIG_DESIGN names
// (../shared/fixtures/big2000.wxs in the issue), else the sample design
// of 2000 x 2000 written for this run, which is the same design.
std::string BigDesignPath()
{
    if (const char* named = std::getenv("TAVEL_BIG_DESIGN"))
        return named;
    return SampleDesignFile(2000, "tavel_big_design_bench.wxs");
}

// The reference: the design read into a fresh document, which keeps
// nothing of an earlier count, and every count made from the whole of it;
// processor seconds of the thread, and the counts.
struct BigDesignCounts {
    double seconds = 0;
    int jumps = 0, stitches = 0, used = 0;
};
BigDesignCounts FullRecount(const std::string& path)
{
    BenchDesignInView stage(2000, kClickCellPixels, false);
    const double start = BenchThreadSeconds();
    ReadDesignIntoView(stage.doc, stage.view, path);
    RunUntilSettled(stage.doc);
    return {BenchThreadSeconds() - start, stage.doc->GetJumpCount(), stage.doc->GetStitchCount(),
            stage.doc->GetUsedCount()};
}

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Clicks of the default tool on the full design, each in the other of two
// colours, and everything the program does after each until it would
// sleep again (settle_ms, processor time of the thread), beside a full
// recount (recount_ms): the clicked design saved, opened in a fresh
// document and counted whole. same_counts is 1 when the counts kept after
// the clicks equal those of the full recount.
void BM_BigDesignClick(benchmark::State& state)
{
    const std::string path = BigDesignPath();
    const std::string clicked = BenchRunFolder() + "/tavel_big_design_clicked.wxs";
    double settleTotal = 0, longest = 0;
    long clicks = 0;
    int jumps = 0, stitches = 0, used = 0;
    {
        BenchDesignInView stage(2000, kClickCellPixels, false);
        CTavelDoc* document = stage.doc;
        CTavelView* view = stage.view;
        ReadDesignIntoView(document, view, path);
        SelectStitchCommand(kFullCrossCommand, FALSE);
        RunUntilSettled(document);
        for (auto _ : state) {
            const int column = 100 + 7 * (int)(clicks % 50), row = 80 + 3 * (int)(clicks % 50);
            SetCurrentThreadColour(1 + (int)(clicks % 2));
            const double start = BenchThreadSeconds();
            ClickCell(view, column, row);
            longest = std::max(longest, RunUntilSettled(document));
            settleTotal += BenchThreadSeconds() - start;
            ++clicks;
        }
        jumps = document->GetJumpCount();
        stitches = document->GetStitchCount();
        used = document->GetUsedCount();
        WriteDocumentFile(document, clicked.c_str());
    }
    const BigDesignCounts fresh = FullRecount(clicked);
    if (clicks) {
        state.counters["settle_ms"] = settleTotal / (double)clicks * 1000;
        state.counters["longest_step_ms"] = longest * 1000;
        state.counters["recount_ms"] = fresh.seconds * 1000;
        state.counters["x_recount"] = settleTotal / (double)clicks / fresh.seconds;
    }
    state.counters["same_counts"] = jumps == fresh.jumps && stitches == fresh.stitches && used == fresh.used;
    state.counters["jumps"] = jumps;
    state.counters["stitches"] = stitches;
    state.counters["colours_used"] = used;
}
BENCHMARK(BM_BigDesignClick)->Unit(benchmark::kMillisecond)->Iterations(6);

// The whole view's repaint that a click changing thousands of jumps asks
// for (the walk of the clicked colour takes another way, and its jumps
// are too many to mark one by one): the full design in a view of 2-pixel
// cells, clicked at the benchmark clicks' cells until one such click
// turns up, its count run to the end, then the view painted whole on the
// 1280 x 1024 memory screen as the repaint paints it (paint_ms, processor
// time of the thread; fastest_paint_ms the fastest single paint, steadier
// on a loaded machine), beside a fill of the screen's pixels (x_fill). The
// label carries a checksum of the pixels painted, so that two builds can
// be seen to paint the same; jumps_k: the thousands of jumps of the
// design; view_width and view_height: the view's size in pixels.
void BM_BigDesignRepaintAfterClick(benchmark::State& state)
{
    const std::string path = BigDesignPath();
    BenchDesignInView stage(2000, kClickCellPixels, false);
    CTavelDoc* document = stage.doc;
    CTavelView* view = stage.view;
    // The program's main window on a 1280 x 1024 screen, the design's
    // window as large.
    CFrameWnd* child = view->GetParentFrame();
    if (CFrameWnd* main = child ? GetParentFrameOf(child) : nullptr)
        main->MoveWindow(0, 0, 1280, 1005);
    if (child)
        child->MoveWindow(0, 0, 1280, 1005);
    PumpMessages();
    ReadDesignIntoView(document, view, path);
    SelectStitchCommand(kFullCrossCommand, FALSE);
    RunUntilSettled(document);
    bool rerouted = false;
    for (long click = 0; click < 50 && !rerouted; ++click) {
        const int column = 100 + 7 * (int)click, row = 80 + 3 * (int)click;
        SetCurrentThreadColour(1 + (int)(click % 2));
        const CStitchSegmentList before = document->GetJumpSegments();
        ClickCell(view, column, row);
        RunUntilSettled(document);
        rerouted = document->GetJumpSegments() != before && !document->GetChangedJumps();
    }
    if (!rerouted) {
        state.SkipWithError("no click changed thousands of jumps");
        return;
    }
    BenchScreen screen;
    double total = 0, fastest = 1e9;
    long paints = 0;
    for (auto _ : state) {
        const double start = BenchThreadSeconds();
        view->OnDraw(&screen.dc);
        const double seconds = BenchThreadSeconds() - start;
        total += seconds;
        fastest = std::min(fastest, seconds);
        ++paints;
    }
    if (paints) {
        state.counters["paint_ms"] = total / (double)paints * 1000;
        state.counters["fastest_paint_ms"] = fastest * 1000;
        state.counters["x_fill"] = total / (double)paints / BenchScreenFillSeconds();
    }
    state.counters["jumps_k"] = (double)document->GetJumpCount() / 1000;
    RECT client{};
    ::GetClientRect(view->m_hWnd, &client);
    state.counters["view_width"] = client.right;
    state.counters["view_height"] = client.bottom;
    LabelWithPixelChecksum(state, screen);
}
BENCHMARK(BM_BigDesignRepaintAfterClick)->Unit(benchmark::kMillisecond)->Iterations(20);

// The full design opened into a fresh document and its background work
// run until done (open_ms), beside a fill of its cells (x_fill, as for
// BM_OpenAndWait), and the resident memory of the process once it is done.
void BM_BigDesignOpen(benchmark::State& state)
{
    const std::string path = BigDesignPath();
    double openTotal = 0, longest = 0, resident = 0;
    long opens = 0;
    int jumps = 0, stitches = 0, used = 0;
    for (auto _ : state) {
        BenchDesignInView stage(2000, kClickCellPixels, false);
        const double start = BenchThreadSeconds();
        ReadDesignIntoView(stage.doc, stage.view, path);
        longest = std::max(longest, RunUntilSettled(stage.doc));
        openTotal += BenchThreadSeconds() - start;
        resident = ResidentMegabytes();
        jumps = stage.doc->GetJumpCount();
        stitches = stage.doc->GetStitchCount();
        used = stage.doc->GetUsedCount();
        ++opens;
    }
    if (opens) {
        state.counters["open_ms"] = openTotal / (double)opens * 1000;
        state.counters["longest_step_ms"] = longest * 1000;
        state.counters["fill_ms"] = FillSeconds(2000) * 1000;
        state.counters["x_fill"] = openTotal / (double)opens / FillSeconds(2000);
    }
    state.counters["resident_mb"] = resident;
    state.counters["jumps"] = jumps;
    state.counters["stitches"] = stitches;
    state.counters["colours_used"] = used;
}
BENCHMARK(BM_BigDesignOpen)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
