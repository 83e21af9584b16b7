// Decrease Colours from 255 to 20 colours on a 1000 x 1000 design, driven
// through the dialog as the menu runs it, and the chart approximations of
// 255 colours for every registered chart; each beside a plain copy of the
// data it walks.
#include "bench_folders.h"

#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/settings_file.h"
#include "palette/decrease_colours_dlg.h"
#include "palette/palette_colour.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_queue.h"
#include "resources/palette_dialogs.h"
#include "threads/chart_list_item.h"
#include "threads/colour_conversions_dlg.h"
#include "threads/thread_chart.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times two palette operations, each beside a memcpy reference that gives a floor for its data.
// Neither operation is handed a document, so a benchmark builds one, makes it the active document,
// runs the operation and clears the active document again while the design still exists. Program
// files go to scratch folders, which must be ready before any chart is registered or a dialog is
// run.
constexpr int kImageSide = 1000;
constexpr int kCharts = 6;
constexpr int kEntries = 450;

// The program's files go to a folder of their own.
bool UseScratchFolders()
{
    // Set only after the folders were made, so a failed attempt is tried again by the next
    // benchmark, while a successful one is never repeated.
    static bool ready = false;
    if (ready)
        return true;
    // Later benchmarks of the run find the shipped files here too.
    if (MakeBenchProgramFolders("tavel-colours-bench").empty())
        return false;
    // Drops settings cached before the folders changed, so that later reads do not mix the two
    // places.
    GetSettingsCache().Clear();
    ready = true;
    return true;
}

void FillDesign(CTavelDoc& doc)
{
    doc.SetLastColourIndex(255);
    for (int c = 1; c <= 255; ++c) {
        CPaletteColour& colour = doc.GetColourRef(doc.GetChartName(), c);
        CString number;
        number.Format("%d", c);
        colour.SetThreadNumber("DMC", number);
        // Red equals the index, so all 255 colours differ even where green and blue wrap: index 40
        // gives 40, 280 & 255 = 24 and 520 & 255 = 8.
        colour.SetChartRgb("", RGB(c, (c * 7) & 255, (c * 13) & 255));
    }
    // The remainder runs from 0 to 254, so adding 1 keeps every cell within colours 1 to 255. At x
    // = 36, y = 3 the sum is 255 and wraps to colour 1. A column of 1000 rows passes through all
    // remainders, so every colour is stitched.
    for (int y = 0; y < kImageSide; ++y)
        for (int x = 0; x < kImageSide; ++x)
            doc.SetCellAt(x, y, CCell(1 + (x * 7 + y) % 255));
}

void BM_DecreaseColours255To20(benchmark::State& state)
{
    if (!UseScratchFolders()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    RegisterPaletteDialogTemplates();
    // Select All, then keep the first twenty swatches, then OK.
    ScopedModalHook hook([](const ModalRequest& request) -> std::optional<INT_PTR> {
        // Requests other than this dialog get no answer from the hook.
        if (request.kind != ModalKind::Dialog || request.id != 244)
            return std::nullopt;
        HWND dialog = request.window;
        // SendMessage returns only after the click is handled, so the selection is complete before
        // the swatches 7001 to 7020 are clicked and OK is sent.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1456, BN_CLICKED), 0);
        for (int p = 1; p <= 20; ++p)
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(7000 + p, BN_CLICKED), (LPARAM)GetDlgItem(dialog, 7000 + p));
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return IDOK;
    });
    int last = 0;
    // Making and freeing the design stay outside the timing.
    auto doc = std::make_unique<CTavelDoc>();
    for (auto _ : state) {
        state.PauseTiming();
        // The assignment frees the design of the previous iteration, which is why it happens while
        // the clock is stopped.
        doc = std::make_unique<CTavelDoc>();
        doc->AllocateGrid(kImageSide, kImageSide);
        FillDesign(*doc);
        SetActiveDocument(doc.get());
        state.ResumeTiming();
        RunDecreaseColours();
        state.PauseTiming();
        last = doc->GetLastColourIndex();
        // Cleared before the design is replaced or freed, so the active document never points at a
        // deleted one.
        SetActiveDocument(nullptr);
        state.ResumeTiming();
    }
    state.counters["colours left"] = last;
}
// The count is fixed because the library chooses it from timed work alone, and each iteration also
// fills a million cells off the clock.
BENCHMARK(BM_DecreaseColours255To20)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: one copy of the design's quarter colours.
void BM_DecreaseColoursReferenceCopy(benchmark::State& state)
{
    // One byte for each of a cell's four quarters, 4,000,000 in all.
    std::vector<unsigned char> from((size_t)kImageSide * kImageSide * 4, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_DecreaseColoursReferenceCopy)->Unit(benchmark::kMillisecond);

// kCharts registered charts of kEntries colours; chart 0 lists every other
// chart's number as an equivalent for half its entries.
void RegisterCharts()
{
    for (int k = 0; k < kCharts; ++k) {
        CString name, file;
        name.Format("Chart%d", k);
        file.Format("chart%d.lst", k);
        CChartListItem item;
        item.m_menuName = name;
        item.m_fileName = file;
        item.Save(k);
        CThreadChart chart;
        chart.Load(name, 1.0, 1.0, file);
        CChartColumn column;
        for (int i = 0; i < kEntries; ++i) {
            CChartEntry entry;
            CString number;
            // With fewer than 1000 entries a chart, the number ranges stay apart: chart 2 holds
            // 2000 to 2449.
            number.Format("%d", 1000 * k + i);
            entry.SetNumber(number);
            entry.SetRed((i * 3 + k) & 255);
            entry.SetGreen((i * 5) & 255);
            entry.SetBlue((i * 11) & 255);
            column.AddEntry(entry);
        }
        chart.AddColumn(column, TRUE);
        if (k == 0)
            for (int other = 1; other < kCharts; ++other) {
                CString target;
                target.Format("Chart%d", other);
                const int slot = chart.FindOrAddEquivalentChart(target);
                // Only even entries get an equivalent, at the same position in the other chart:
                // entry 4 of chart 0 is paired with number 3004 in chart 3.
                for (int i = 0; i < kEntries; i += 2) {
                    CString number;
                    number.Format("%d", 1000 * other + i);
                    chart.SetEquivalent(0, i, slot, number);
                }
            }
        chart.Save();
    }
}

void BM_GenerateApproximationsAllCharts(benchmark::State& state)
{
    if (!UseScratchFolders()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    RegisterCharts();
    CTavelDoc doc;
    doc.AllocateGrid(10, 10);
    doc.SetLastColourIndex(255);
    SetActiveDocument(&doc);
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing and refilling the palette removes the approximations of the previous iteration,
        // so each one starts from equal colours. Numbers 1 to 255 all exist in chart 0, but only
        // the even ones have listed equivalents.
        for (int c = 1; c <= 255; ++c) {
            CPaletteColour& colour = doc.GetColourRef(doc.GetChartName(), c);
            colour.Clear();
            CString number;
            number.Format("%d", c);
            colour.SetThreadNumber("Chart0", number);
            colour.SetChartRgb("", RGB(c, 255 - c, (c * 3) & 255));
        }
        state.ResumeTiming();
        CColourConversionsDlg dialog(0, nullptr);
        // Starts at 1 because chart 0 supplies the colours' own numbers.
        for (int k = 1; k < kCharts; ++k) {
            CString target;
            target.Format("Chart%d", k);
            dialog.GenerateApproximations(target, FALSE);
        }
    }
    SetActiveDocument(nullptr);
}
BENCHMARK(BM_GenerateApproximationsAllCharts)->Unit(benchmark::kMillisecond);

// The reference: one copy of every chart's entries' colours.
void BM_GenerateApproximationsReferenceCopy(benchmark::State& state)
{
    // 6 charts of 450 entries make 2700 colour values.
    std::vector<COLORREF> from((size_t)kCharts * kEntries, 5), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(COLORREF));
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_GenerateApproximationsReferenceCopy)->Unit(benchmark::kMicrosecond);

} // namespace
