// Pictures through the imaging control.
//
// The Adjust Image dialog on a 12-megapixel photograph: one change of a
// level and the preview update the timer then runs (the half-second ticks
// themselves not waited for), beside the control's ImageMagick operation of
// the same kind on the whole picture. The dialog previews a copy no larger
// than a screen, so it stays responsive however large the picture.
//
// Feeding a picture to the converter reads it a scan line at a time: all
// rows of the 12-megapixel picture beside a memcpy of its bytes.
#include "image/adjust_image_dlg.h"
#include "image/image_converter.h"
#include "platform/base/modal_hook.h"
#include "platform/imaging/imaging_control.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "resources/dialog_templates.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kImagingPhotoWidth = 4000, kImagingPhotoHeight = 3000;

// A photograph's worth of smoothly varying colour.
const std::vector<BYTE>& ImagingPhotoPixels()
{
    static const std::vector<BYTE> pixels = [] {
        std::vector<BYTE> rgb((size_t)kImagingPhotoWidth * kImagingPhotoHeight * 3);
        BYTE* p = rgb.data();
        for (int y = 0; y < kImagingPhotoHeight; ++y)
            for (int x = 0; x < kImagingPhotoWidth; ++x) {
                *p++ = (BYTE)((x * 255) / kImagingPhotoWidth);
                *p++ = (BYTE)((y * 255) / kImagingPhotoHeight);
                *p++ = (BYTE)(((x + y) * 7) & 255);
            }
        return rgb;
    }();
    return pixels;
}

void BM_AdjustImagePreviewAfterAChange(benchmark::State& state)
{
    CLead control;
    control.SetPictureFromRgb(kImagingPhotoWidth, kImagingPhotoHeight, ImagingPhotoPixels().data());
    RegisterProgramDialogTemplates();
    CImageConverter converter(FALSE);
    ScopedModalHook drive([&state](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 447)
            return std::nullopt;
        HWND dialog = request.window;
        HWND brightness = GetDlgItem(dialog, 1010);
        int step = 0;
        for (auto _ : state) {
            SetWindowText(brightness, ++step % 2 ? "20" : "-20");
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1010, EN_CHANGE), (LPARAM)brightness);
            // The countdown of a change: the third tick updates.
            for (int tick = 0; tick < 3; ++tick)
                SendMessage(dialog, WM_TIMER, 1, 0);
        }
        return IDCANCEL;
    });
    RunAdjustImageDialog(&control, &converter);
}
BENCHMARK(BM_AdjustImagePreviewAfterAChange)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageMagickIntensityOnTheWholePhoto(benchmark::State& state)
{
    CLead control;
    control.SetPictureFromRgb(kImagingPhotoWidth, kImagingPhotoHeight, ImagingPhotoPixels().data());
    int step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(control.ChangeIntensity(++step % 2 ? 200 : -200));
}
BENCHMARK(BM_ImageMagickIntensityOnTheWholePhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PictureRowsRead(benchmark::State& state)
{
    CLead control;
    control.SetPictureFromRgb(kImagingPhotoWidth, kImagingPhotoHeight, ImagingPhotoPixels().data());
    std::vector<BYTE> row((size_t)kImagingPhotoWidth * 3);
    for (auto _ : state) {
        for (int y = 0; y < kImagingPhotoHeight; ++y)
            control.GetRowRgb(y, row.data());
        benchmark::DoNotOptimize(row.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * kImagingPhotoWidth * kImagingPhotoHeight * 3);
}
BENCHMARK(BM_PictureRowsRead)->Unit(benchmark::kMillisecond);

void BM_PictureMemcpy(benchmark::State& state)
{
    const std::vector<BYTE>& from = ImagingPhotoPixels();
    std::vector<BYTE> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)from.size());
}
BENCHMARK(BM_PictureMemcpy)->Unit(benchmark::kMillisecond);

} // namespace
