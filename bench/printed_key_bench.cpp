// Drawing one page of a printed key that runs over ten key pages: the last
// page beside the first in the same run. Every page lays the whole key out
// once (to know where its items fall), so the last page must cost about
// what the first does (x_first near 1), not ten times as much.
#include <benchmark/benchmark.h>

#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_access.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "printing/printed_key.h"
#include "printsettings/print_options.h"

#include <chrono>

namespace {

constexpr int kKeyColours = 200;
constexpr int kKeyPages = 10;

// Members are destroyed in reverse order, so the bitmap goes before the context it was selected
// into, and the document goes last.
struct KeyScene {
    CTavelDoc doc;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CPrintMetricsOverride saved;
    int pageHeight = 0;

    KeyScene()
    {
        doc.AllocateGrid(kKeyColours, 20);
        SetActiveDocument(&doc);
        doc.SetLastColourIndex(kKeyColours);
        for (int i = 1; i <= kKeyColours; ++i) {
            SetPaletteColourRgb(i, (i * 53) & 0xFF, (i * 97) & 0xFF, (i * 31) & 0xFF);
            // Column i - 1 gets 1 + i % 20 cells of colour i, so each colour is used: colour 19
            // fills all 20 rows, colour 20 just one.
            for (int y = 0; y < 1 + i % 20; ++y)
                doc.SetCellAt(i - 1, y, CCell(i));
        }
        CPrintOptions& options = doc.GetPrintOptions();
        options.SetKeyColumns(1);
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(2400, 3300, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        // At the 300 dots an inch set below, 2400 x 3300 pixels make a page of 8 x 11 inches.
        PushPrintMetricsOverride(&saved, dc.GetSafeHdc(), 0, 0, 2400, 3300);
        SetPrintMetricsOverrideDpiX(300);
        SetPrintMetricsOverrideDpiY(300);
        COutputDevice device(&dc);
        // A page height of 1000000 leaves room for the whole key on one page; a tenth of the
        // height returned then becomes the page height for the benchmarks.
        const int height = DrawPrintKey(&device, 0, 1000000, 0, 3, 1, FALSE);
        pageHeight = height / kKeyPages;
    }
    ~KeyScene()
    {
        // Undoes the constructor's steps before the members go: the bitmap must be out of the
        // context before it is deleted, and the active document must not point at a destroyed one.
        SetPrintMetricsOverrideDpiX(-1);
        SetPrintMetricsOverrideDpiY(-1);
        PopPrintMetricsOverride(&saved);
        dc.SelectObject(old);
        SetActiveDocument(nullptr);
    }

    double DrawPage(int page)
    {
        COutputDevice device(&dc);
        const auto start = std::chrono::steady_clock::now();
        DrawPrintKey(&device, 0, pageHeight, 0, 3, page, TRUE);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

KeyScene& TheKeyScene()
{
    static KeyScene scene;
    return scene;
}

void BM_PrintedKeyFirstPage(benchmark::State& state)
{
    KeyScene& scene = TheKeyScene();
    for (auto _ : state)
        scene.DrawPage(1);
}
BENCHMARK(BM_PrintedKeyFirstPage)->Unit(benchmark::kMillisecond);

void BM_PrintedKeyLastOfTenPages(benchmark::State& state)
{
    KeyScene& scene = TheKeyScene();
    int pages = 0;
    {
        CDC& dc = scene.dc;
        COutputDevice device(&dc);
        // Asks for the real page count, since the division that gave pageHeight rounds down and
        // need not yield exactly kKeyPages pages.
        DrawPrintKey(&device, 0, scene.pageHeight, 0, 3, 1, FALSE, &pages);
    }
    double first = 0.0, last = 0.0;
    for (auto _ : state) {
        // The first page is drawn in each iteration but kept out of the reported time; DrawPage
        // reads its own clock, so the pause doesn't affect its result.
        state.PauseTiming();
        first += scene.DrawPage(1);
        state.ResumeTiming();
        last += scene.DrawPage(pages);
    }
    state.counters["key_pages"] = pages;
    state.counters["x_first"] = first > 0.0 ? last / first : 0.0;
}
BENCHMARK(BM_PrintedKeyLastOfTenPages)->Unit(benchmark::kMillisecond);

} // namespace
