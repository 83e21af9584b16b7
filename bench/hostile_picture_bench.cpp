// Hostile pictures kept in fuzz/reproducers/imaging_picture, read by the
// imaging control: 10,000 frames in 150 KB, 41 pages in 70 KB, 50
// megapixels declared in 98 bytes and 64 megapixels in 196 KB. Each once
// took seconds and hundreds of megabytes; the control reads the first
// frame or page and refuses sizes the data cannot fill, so each costs
// about what its bytes do. Beside each, a memcpy of the file's bytes, and
// a sound picture of 4 megapixels (the size any file may declare) read
// the same way.
#include "platform/imaging/imaging_control.h"

#include "bench_folders.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const kHostilePictures[] = {"gif-of-ten-thousand-frames", "tiff-of-41-pages",
                                        "tiff-declaring-50-megapixels", "png-of-64-megapixels"};

std::string HostilePicturePath(int index)
{
    return (std::filesystem::path(TAVEL_FUZZ_DIR) / "reproducers" / "imaging_picture" / kHostilePictures[index])
        .string();
}

void BM_HostilePictureRead(benchmark::State& state)
{
    const std::string path = HostilePicturePath((int)state.range(0));
    state.SetLabel(kHostilePictures[state.range(0)]);
    for (auto _ : state) {
        CLead control;
        benchmark::DoNotOptimize(control.Load(path.c_str()));
    }
}
BENCHMARK(BM_HostilePictureRead)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostilePictureMemcpy(benchmark::State& state)
{
    std::ifstream in(HostilePicturePath((int)state.range(0)), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<char> copy(bytes.size());
    state.SetLabel(kHostilePictures[state.range(0)]);
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_HostilePictureMemcpy)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A 2048 x 2048 TIFF written by the control itself in the run's folder.
void BM_SoundFourMegapixelPictureRead(benchmark::State& state)
{
    static const std::string path = [] {
        std::vector<BYTE> rgb((size_t)2048 * 2048 * 3);
        for (size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = (BYTE)((i * 7) >> 5);
        CLead control;
        control.SetPictureFromRgb(2048, 2048, rgb.data());
        const std::string file = MakeBenchFolder("sound") + "/sound.tif";
        control.Save(file.c_str(), IMAGING_FORMAT_TIFF, 24);
        return file;
    }();
    for (auto _ : state) {
        CLead control;
        benchmark::DoNotOptimize(control.Load(path.c_str()));
    }
}
BENCHMARK(BM_SoundFourMegapixelPictureRead)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
