/*
 * Gives the view benchmarks a memory screen to paint on and reference times to set their results
 * against. The reference times are measured on first use and kept in static storage, so later
 * callers get the same figure. They use the same thread clock that callers can use for their own
 * work, which keeps the ratios comparable.
 */
#include "bench_screen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <cstdio>
#include <vector>

#include <time.h>

double BenchThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double)now.tv_sec + now.tv_nsec * 1e-9;
}

double FastestMemcpySeconds(size_t bytes)
{
    static std::map<size_t, double> measured;
    // A size not seen before is inserted as 0, which marks it as not yet measured.
    double& seconds = measured[bytes];
    if (seconds > 0)
        return seconds;
    std::vector<BYTE> source(bytes, 3), target(bytes);
    seconds = 1e9;
    for (int i = 0; i < 50; i++) {
        const double start = BenchThreadSeconds();
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        seconds = std::min(seconds, BenchThreadSeconds() - start);
    }
    return seconds;
}

BenchScreen::BenchScreen()
{
    dc.CreateCompatibleDC(nullptr);
    bitmap.Attach(::CreateBitmap(kBenchScreenWidth, kBenchScreenHeight, 1, 32, nullptr));
    old = dc.SelectObject(&bitmap);
}

BenchScreen::~BenchScreen()
{
    // The bitmap has to leave the context before the members are destroyed, which happens after
    // this body.
    dc.SelectObject(old);
}

double BenchScreenFillSeconds()
{
    static double seconds = [] {
        BenchScreen screen;
        CBrush brush;
        CRect all(0, 0, kBenchScreenWidth, kBenchScreenHeight);
        constexpr int kRounds = 200;
        double start = BenchThreadSeconds();
        for (int i = 0; i < kRounds; ++i) {
            // The brush object is reused, so its old handle is released before a new one is
            // created.
            brush.DeleteObject();
            brush.CreateSolidBrush(RGB(i & 0xFF, 240, 240));
            screen.dc.FillRect(&all, &brush);
            benchmark::DoNotOptimize(screen.dc.GetPixel(1, 1));
        }
        return (BenchThreadSeconds() - start) / kRounds;
    }();
    return seconds;
}

void LabelWithPixelChecksum(benchmark::State& state, BenchScreen& screen)
{
    std::vector<std::uint32_t> pixels((size_t)kBenchScreenWidth * kBenchScreenHeight);
    screen.bitmap.GetBitmapBits((DWORD)(pixels.size() * sizeof pixels[0]), pixels.data());
    std::uint64_t hash = 14695981039346656037ull;
    // Each step depends on the hash so far, so the order of the pixels counts as well as their
    // colours. The mask drops the top byte, which holds no colour.
    for (std::uint32_t pixel : pixels)
        hash = (hash ^ (pixel & 0xFFFFFF)) * 1099511628211ull;
    char label[32];
    std::snprintf(label, sizeof label, "pixels %016llx", (unsigned long long)hash);
    state.SetLabel(label);
}
