// The backdrop picture: a 1024 x 768 picture at 24 bits painted whole onto
// a 1280 x 1024 memory context (stretched, tile by tile), against filling
// the same pixels with a brush; and its record saved and read back, against
// copying the picture's bytes with memcpy.
#include <benchmark/benchmark.h>

#include "foundation/streams.h"
#include "image/backdrop_picture.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kBackdropScreenWidth = 1280, kBackdropScreenHeight = 1024;

std::unique_ptr<CBackdropPicture> BenchBackdrop()
{
    auto picture = std::make_unique<CBackdropPicture>(24, nullptr, FALSE);
    picture->SetSize(128, 96, 1024, 768);
    for (int y = 0; y < picture->GetPixelHeight(); ++y)
        for (int x = 0; x < picture->GetPixelWidth(); ++x)
            picture->SetPixel(x, y, (x / 8) & 0xFF, (y / 6) & 0xFF, ((x + y) / 16) & 0xFF);
    return picture;
}

struct BackdropScreen {
    BackdropScreen()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(kBackdropScreenWidth, kBackdropScreenHeight, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
    }
    ~BackdropScreen() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

void BM_BackdropPaintWhole(benchmark::State& state)
{
    BackdropScreen screen;
    std::unique_ptr<CBackdropPicture> picture = BenchBackdrop();
    for (auto _ : state) {
        picture->PaintAt(screen.dc.GetSafeHdc(), 0, 0, kBackdropScreenWidth, kBackdropScreenHeight);
        benchmark::DoNotOptimize(screen.dc.GetPixel(1, 1));
    }
}
BENCHMARK(BM_BackdropPaintWhole)->Unit(benchmark::kMillisecond);

// The reference: the same pixels filled with a brush.
void BM_BackdropReferenceFill(benchmark::State& state)
{
    BackdropScreen screen;
    CRect all(0, 0, kBackdropScreenWidth, kBackdropScreenHeight);
    int round = 0;
    for (auto _ : state) {
        CBrush brush(RGB(round++ & 0xFF, 240, 240));
        screen.dc.FillRect(&all, &brush);
        benchmark::DoNotOptimize(screen.dc.GetPixel(1, 1));
    }
}
BENCHMARK(BM_BackdropReferenceFill)->Unit(benchmark::kMillisecond);

void BM_BackdropSaveAndLoad(benchmark::State& state)
{
    std::unique_ptr<CBackdropPicture> picture = BenchBackdrop();
    for (auto _ : state) {
        CStream* stream = OpenStream(nullptr, 65, FALSE);
        picture->Save(stream);
        RewindStream(stream);
        CBackdropPicture read(stream);
        benchmark::DoNotOptimize(read.IsLoaded());
        CloseStream(stream);
    }
}
BENCHMARK(BM_BackdropSaveAndLoad)->Unit(benchmark::kMillisecond);

// The reference: the picture's 1024 x 768 x 3 bytes copied twice.
void BM_BackdropReferenceCopy(benchmark::State& state)
{
    std::vector<BYTE> from(1024 * 768 * 3, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        std::memcpy(from.data(), to.data(), to.size());
        benchmark::DoNotOptimize(from.data());
    }
}
BENCHMARK(BM_BackdropReferenceCopy)->Unit(benchmark::kMillisecond);

} // namespace
