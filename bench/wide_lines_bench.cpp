// Wide pens against thin ones on a memory context, per pixel drawn: the
// inverted (R2_NOT) outline of a 2000 x 2000 pixel rectangle, as the
// floating copy's feedback draws it twice a mouse move, and slanted lines
// in copy mode. Each wide case sits beside its thin reference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/gdi/cdc.h"

namespace {

constexpr int kWidth = 2200, kHeight = 2200;

struct Canvas {
    Canvas()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(kWidth, kHeight, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
    }
    ~Canvas() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

void InvertedOutline(benchmark::State& state, int width)
{
    Canvas canvas;
    CPen pen(PS_SOLID, width, RGB(0, 0, 0));
    CPen* old = canvas.dc.SelectObject(&pen);
    canvas.dc.SetROP2(R2_NOT);
    const POINT outline[5] = {{100, 100}, {2100, 100}, {2100, 2100}, {100, 2100}, {100, 100}};
    for (auto _ : state) {
        canvas.dc.Polyline(outline, 5);
        benchmark::DoNotOptimize(canvas.dc.GetPixel(100, 100));
    }
    canvas.dc.SelectObject(old);
    state.SetItemsProcessed(state.iterations() * 8000LL * width);  // pixels, about
}

void BM_InvertedOutlineThin(benchmark::State& state) { InvertedOutline(state, 1); }
BENCHMARK(BM_InvertedOutlineThin)->Unit(benchmark::kMicrosecond);
void BM_InvertedOutlineWide3(benchmark::State& state) { InvertedOutline(state, 3); }
BENCHMARK(BM_InvertedOutlineWide3)->Unit(benchmark::kMicrosecond);

void SlantedLines(benchmark::State& state, int width)
{
    Canvas canvas;
    CPen pen(PS_SOLID, width, RGB(30, 60, 90));
    CPen* old = canvas.dc.SelectObject(&pen);
    std::vector<POINT> ends;
    for (int i = 0; i < 100; ++i) {
        const double a = i * 0.0628;
        ends.push_back({1100 + (int)(1000 * std::cos(a)), 1100 + (int)(1000 * std::sin(a))});
    }
    for (auto _ : state) {
        for (const POINT& e : ends) {
            canvas.dc.MoveTo(1100, 1100);
            canvas.dc.LineTo(e.x, e.y);
        }
        benchmark::DoNotOptimize(canvas.dc.GetPixel(1100, 1100));
    }
    canvas.dc.SelectObject(old);
    state.SetItemsProcessed(state.iterations() * 100LL * 1000 * width);  // pixels, about
}

void BM_SlantedLinesThin(benchmark::State& state) { SlantedLines(state, 1); }
BENCHMARK(BM_SlantedLinesThin)->Unit(benchmark::kMicrosecond);
void BM_SlantedLinesWide3(benchmark::State& state) { SlantedLines(state, 3); }
BENCHMARK(BM_SlantedLinesWide3)->Unit(benchmark::kMicrosecond);

}  // namespace
