// The thread stock and the design report at size: loading, filtering and
// saving a stock of 10,000 threads beside reading and writing the same
// bytes; opening the design report of a 1000 x 1000 design of 200 colours
// and scrolling its thread usage page a line at a time, each step with
// one paint, beside the 16.7 ms of one screen frame.
#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/settings_file.h"
#include "palette/palette_colour.h"
#include "platform/base/folders.h"
#include "platform/base/modal_hook.h"
#include "platform/base/paths.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"
#include "resources/thread_usage_dialogs.h"
#include "threadusage/colour_key_table.h"
#include "threadusage/show_report_dlg.h"
#include "threadusage/thread_stock.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

namespace {

constexpr int kStockThreads = 10000;

// The program folder: the one in force, or a temporary one of our own.
void EnsureStockBenchFolder()
{
    static const bool made = [] {
        if (!std::getenv("TAVEL_HOME")) {
            std::string folder = (std::filesystem::temp_directory_path() / "tavel-stock-bench-XXXXXX").string();
            if (mkdtemp(folder.data())) {
                setenv("TAVEL_HOME", (folder + "/program").c_str(), 1);
                setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
                std::filesystem::create_directories(folder + "/program");
                std::filesystem::create_directories(folder + "/config");
            }
        }
        return true;
    }();
    (void)made;
}

std::string StockBenchPath()
{
    EnsureStockBenchFolder();
    return NativePathFromWindows(CThreadStock::GetFilePath());
}

void WriteLargeStock()
{
    CThreadStock stock;
    const char* charts[] = {"DMC", "Anchor", "Madeira", "DMC Pearl Cotton No 5 skeins"};
    for (int i = 0; i < kStockThreads; ++i) {
        CString number;
        number.Format("%d", 100 + i);
        stock.AddOrUpdate(CThreadStockItem(charts[i % 4], number, "Colour " + number,
                                           i % 3 == 0 ? kNoStockRecorded : (i % 97) * 0.5, 8.0));
    }
    stock.Save();
}

void BM_ThreadStockLoadFilterSave(benchmark::State& state)
{
    StockBenchPath();
    WriteLargeStock();
    for (auto _ : state) {
        CThreadStock stock;
        stock.Load();
        stock.MatchAll();
        stock.MatchChart("D*");
        stock.MatchQuantity(-98.0, 1000000000.0);
        benchmark::DoNotOptimize(stock.CountMatches());
        stock.Save();
        state.counters["threads"] = stock.GetCount();
    }
}
BENCHMARK(BM_ThreadStockLoadFilterSave)->Unit(benchmark::kMillisecond);

// The reference: the same file's bytes read and written again.
void BM_ThreadStockBytesReference(benchmark::State& state)
{
    const std::string path = StockBenchPath();
    WriteLargeStock();
    for (auto _ : state) {
        std::stringstream bytes;
        bytes << std::ifstream(path, std::ios::binary).rdbuf();
        std::ofstream(path, std::ios::binary) << bytes.str();
        benchmark::DoNotOptimize(bytes.str().size());
    }
}
BENCHMARK(BM_ThreadStockBytesReference)->Unit(benchmark::kMillisecond);

class ReportBenchDoc : public CTavelDoc {};

// 1000 x 1000 cells of 200 colours in runs, each colour a DMC thread.
std::unique_ptr<ReportBenchDoc> LargeReportDesign()
{
    auto doc = std::make_unique<ReportBenchDoc>();
    doc->CDesign::AllocateGrid(1000, 1000);
    doc->CTavelDoc::AllocateGrid(1000, 1000);
    doc->SetLastColourIndex(200);
    std::mt19937 random(7);
    for (int y = 0; y < 1000; ++y) {
        int colour = 1;
        for (int x = 0; x < 1000; ++x) {
            if (random() % 8 == 0)
                colour = (int)(random() % 200) + 1;
            doc->SetCellAt(x, y, CCell(colour));
        }
    }
    for (int i = 1; i <= 200; ++i) {
        CString number;
        number.Format("%d", 100 + i);
        CPaletteColour& colour = doc->GetColourRef(doc->GetChartName(), i);
        colour.SetName("Colour " + number);
        colour.SetThreadNumber("DMC", number);
    }
    doc->GetPrintOptions().SetFabricCountAcrossAt(0, 14.0);
    doc->GetPrintOptions().SetFabricCountDownAt(0, 14.0);
    return doc;
}

// Runs the report on the thread usage page and hands its window to act.
void WithLargeReport(const std::function<void(HWND)>& act)
{
    EnsureStockBenchFolder();
    RegisterThreadUsageDialogTemplates();
    static std::unique_ptr<ReportBenchDoc> doc = LargeReportDesign();
    SetActiveDocument(doc.get(), TRUE);
    WriteSettingInt("ShowSettings", "PageNumber", 2);
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 166)
            return std::nullopt;
        act(request.window);
        return IDOK;
    });
    FreeColourKeyTableCache();
    RunShowReportCommand(nullptr);
    SetActiveDocument(nullptr, TRUE);
}

void BM_DesignReportOpen(benchmark::State& state)
{
    for (auto _ : state)
        WithLargeReport([](HWND) {});
}
BENCHMARK(BM_DesignReportOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

// One scroll step: the scroll bar's line down, and the page painted.
void BM_DesignReportScrollStep(benchmark::State& state)
{
    WithLargeReport([&](HWND dialog) {
        HWND page = GetDlgItem(dialog, 1083);
        HWND bar = GetDlgItem(dialog, 1084);
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 700, 500);
        HGDIOBJ old = SelectObject(memory, bitmap);
        ReleaseDC(nullptr, screen);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = 1083;
        item.hwndItem = page;
        item.hDC = memory;
        item.rcItem = RECT{0, 0, 700, 500};
        int steps = 0;
        for (auto _ : state) {
            // Back to the top now and then, so that every step scrolls.
            SendMessage(dialog, WM_VSCROLL, MAKEWPARAM(++steps % 150 ? SB_LINEDOWN : SB_TOP, 0), (LPARAM)bar);
            SendMessage(dialog, WM_DRAWITEM, 1083, (LPARAM)&item);
        }
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    });
}
BENCHMARK(BM_DesignReportScrollStep)->Unit(benchmark::kMillisecond);

// The reference: the 16.7 ms of one frame at 60 frames a second.
void BM_DesignReportFrameReference(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(1.0 / 60);
}
BENCHMARK(BM_DesignReportFrameReference)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
