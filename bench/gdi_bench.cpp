// Drawing speed on memory contexts: a cell grid as the view and printing
// paint it, and XOR rubber-band lines.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/gdi/cdc.h"

namespace {

struct MemoryCanvas {
    MemoryCanvas(int width, int height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(width, height, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
    }
    ~MemoryCanvas() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// 1000 x 1000 cells of 4 pixels: each cell filled with FillRect in one of a
// few colours, then the grid lines drawn with MoveTo/LineTo.
void BM_CellGrid(benchmark::State& state)
{
    constexpr int kCells = 1000, kCell = 4, kSize = kCells * kCell + 1;
    MemoryCanvas canvas(kSize, kSize);
    CBrush brushes[4] = {CBrush(RGB(200, 30, 30)), CBrush(RGB(30, 200, 30)), CBrush(RGB(30, 30, 200)),
                         CBrush(RGB(240, 240, 240))};
    CPen grid(PS_SOLID, 1, RGB(128, 128, 128));
    for (auto _ : state) {
        for (int row = 0; row < kCells; ++row)
            for (int col = 0; col < kCells; ++col) {
                CRect cell(col * kCell + 1, row * kCell + 1, (col + 1) * kCell, (row + 1) * kCell);
                canvas.dc.FillRect(&cell, &brushes[(row * 7 + col) & 3]);
            }
        CPen* old = canvas.dc.SelectObject(&grid);
        for (int i = 0; i <= kCells; ++i) {
            canvas.dc.MoveTo(0, i * kCell);
            canvas.dc.LineTo(kSize, i * kCell);
            canvas.dc.MoveTo(i * kCell, 0);
            canvas.dc.LineTo(i * kCell, kSize);
        }
        canvas.dc.SelectObject(old);
        benchmark::DoNotOptimize(canvas.dc.GetPixel(1, 1));
    }
    state.SetItemsProcessed(state.iterations() * kCells * kCells);
}
BENCHMARK(BM_CellGrid)->Unit(benchmark::kMillisecond);

// 10,000 lines in XOR drawn twice, leaving the picture as it was.
void BM_XorLinesTwice(benchmark::State& state)
{
    constexpr int kWidth = 1280, kHeight = 1024, kLines = 10000;
    MemoryCanvas canvas(kWidth, kHeight);
    CPen pen(PS_SOLID, 1, RGB(128, 128, 128));
    CPen* old = canvas.dc.SelectObject(&pen);
    canvas.dc.SetROP2(R2_XORPEN);
    unsigned seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return (int)((seed >> 8) % (unsigned)range);
    };
    std::vector<CRect> lines;
    for (int i = 0; i < kLines; ++i) lines.emplace_back(next(kWidth), next(kHeight), next(kWidth), next(kHeight));
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass)
            for (const CRect& l : lines) {
                canvas.dc.MoveTo(l.left, l.top);
                canvas.dc.LineTo(l.right, l.bottom);
            }
        benchmark::DoNotOptimize(canvas.dc.GetPixel(0, 0));
    }
    canvas.dc.SelectObject(old);
    state.SetItemsProcessed(state.iterations() * kLines * 2);
}
BENCHMARK(BM_XorLinesTwice)->Unit(benchmark::kMillisecond);

// Single pixels, as the knot and symbol painters set them.
void BM_SetPixel(benchmark::State& state)
{
    MemoryCanvas canvas(256, 256);
    for (auto _ : state) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) canvas.dc.SetPixel(x, y, RGB(x, y, 0));
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_SetPixel)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Short labels, as rulers and palette buttons draw them.
void BM_TextOut(benchmark::State& state)
{
    MemoryCanvas canvas(400, 100);
    CFont font;
    LOGFONT lf{};
    lf.lfHeight = -12;
    std::strcpy(lf.lfFaceName, "Arial");
    font.CreateFontIndirect(&lf);
    CFont* old = canvas.dc.SelectObject(&font);
    for (auto _ : state) canvas.dc.TextOut(10, 10, "DMC 310", 7);
    canvas.dc.SelectObject(old);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextOut)->Unit(benchmark::kMicrosecond);

}  // namespace
