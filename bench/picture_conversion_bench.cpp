// Pictures into charts: a 2048 x 2048 photograph converted to at most 255
// colours of a 450-thread chart, with and without dithering, beside
// ImageMagick remapping the same photograph to the same colours; and the
// picture readers (a 24-bit and an RLE8 bitmap of 2048 x 2048, the largest
// the bitmap reader takes, and a 4000 x 3000 PackBits TIFF) beside
// ImageMagick decoding the same files. ImageMagick runs as a subprocess, so
// its figures include its start-up (about 20 ms, see ImageMagickStartUp).
#include "bench_folders.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/settings_file.h"
#include "image/image_converter.h"
#include "image/picture_readers.h"
#include "palette/colour_math.h"
#include "platform/base/modal_hook.h"
#include "threads/chart_column.h"
#include "threads/thread_chart.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// ThreadColours makes exactly kThreads colours, and chart.ppm declares that many pixels in its
// header, so both follow this one number.
constexpr int kPhotoSide = 2048;
constexpr int kThreads = 450;

// Paths of the pictures the benchmarks share. The struct is filled once by Files(), and the paths
// are usable only when ready is true.
struct PictureFiles {
    std::string folder;
    std::string photoPpm, photoBmp, rle8Bmp, packBitsTiff, chartPpm;
    bool ready = false;
};

// A smooth scene with texture: gradients, rings and a little noise, so that
// the colour search meets thousands of colours as in a photograph.
void WritePhoto(const std::string& path, int width, int height)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    std::vector<unsigned char> row((size_t)width * 3);
    // The seed is fixed, so each run writes the same picture and the timings of separate runs
    // compare.
    unsigned noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            // The higher bits of the generator give 0 to 8, shifted to -4 to 4. The three channels
            // of a pixel share the value, so the noise changes its brightness more than its hue.
            const int jitter = (int)((noise >> 16) % 9) - 4;
            const double r = std::hypot(x - width * 0.4, y - height * 0.6) / width;
            // Red stays within 24 and 232, green within 26 and 233, and blue within 6 and 253,
            // jitter included. The clamps below therefore matter only if these formulas are
            // changed.
            const int red = (int)(128 + 100 * std::sin(r * 12)) + jitter;
            const int green = x * 200 / width + 30 + jitter;
            const int blue = y * 180 / height + 40 + (int)(30 * std::cos(x * 0.01)) + jitter;
            row[(size_t)(3 * x)] = (unsigned char)std::clamp(red, 0, 255);
            row[(size_t)(3 * x + 1)] = (unsigned char)std::clamp(green, 0, 255);
            row[(size_t)(3 * x + 2)] = (unsigned char)std::clamp(blue, 0, 255);
        }
        out.write((const char*)row.data(), (std::streamsize)row.size());
    }
}

// The thread colours: a spread over hue, saturation and value.
std::vector<COLORREF> ThreadColours()
{
    std::vector<COLORREF> colours;
    for (int i = 0; i < kThreads; ++i) {
        int r, g, b;
        // The multipliers step through the ranges out of order: thread 0 gets (0, 60, 40) and
        // thread 1 gets (37, 113, 111). Hue repeats after 240 threads, but thread 240 gets (0,
        // 110, 196), so it still differs from thread 0.
        HsvToRgb((i * 37) % 240, 60 + (i * 53) % 181, 40 + (i * 71) % 201, &r, &g, &b);
        colours.push_back(RGB(r, g, b));
    }
    return colours;
}

// True only when the shell reports exit status 0. The command's own output is discarded, so a
// failure shows only in the result.
bool Run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Writes the pictures on the first call and returns the same object afterwards. Only success is
// remembered: while ready is false, each call tries again from the start. Callers that need the
// pictures check ready first.
PictureFiles& Files()
{
    static PictureFiles files;
    if (files.ready)
        return files;
    // Later benchmarks of the run find the shipped files here too.
    const std::string folder = MakeBenchProgramFolders("tavel-pictures");
    if (folder.empty())
        return files;
    // Cleared once the new program folders exist, so that settings cached before them are not
    // carried over.
    GetSettingsCache().Clear();
    files.folder = folder;
    files.photoPpm = folder + "/photo.ppm";
    files.photoBmp = folder + "/photo.bmp";
    files.rle8Bmp = folder + "/photo_rle8.bmp";
    files.packBitsTiff = folder + "/wide.tif";
    files.chartPpm = folder + "/chart.ppm";
    WritePhoto(files.photoPpm, kPhotoSide, kPhotoSide);
    WritePhoto(folder + "/wide.ppm", 4000, 3000);
    {
        // The chart as a text picture one pixel high, with one pixel for each thread, which
        // ImageMagick takes as its colour map. The block closes the stream, so the file is
        // complete on disk before a command reads it.
        std::ofstream chart(files.chartPpm);
        chart << "P3\n" << kThreads << " 1\n255\n";
        for (COLORREF c : ThreadColours())
            chart << (int)GetRValue(c) << " " << (int)GetGValue(c) << " " << (int)GetBValue(c) << "\n";
    }
    // The commands run in turn and stop at the first failure, so ready means that all three files
    // were written. TrueColor keeps the first bitmap from being stored with a palette, and for
    // TIFF the RLE setting means PackBits.
    files.ready = Run("convert " + files.photoPpm + " -type TrueColor BMP3:" + files.photoBmp) &&
                  Run("convert " + files.photoPpm + " -colors 256 -compress RLE BMP3:" + files.rle8Bmp) &&
                  Run("convert " + folder + "/wide.ppm -colorspace Gray -compress RLE TIFF:" + files.packBitsTiff);
    return files;
}

// Builds a new heap chart on each call from the colours that chart.ppm lists, in the same order.
// The threads are numbered "1" to "450", and each name equals its number. No pointer to the chart
// is kept here.
CThreadChart* MakeChart()
{
    CChartColumn column;
    int n = 0;
    for (COLORREF c : ThreadColours()) {
        CChartEntry entry;
        entry.SetRed(GetRValue(c));
        entry.SetGreen(GetGValue(c));
        entry.SetBlue(GetBValue(c));
        CString number;
        number.Format("%d", ++n);
        entry.SetNumber(number);
        entry.SetAllNames(number);
        column.AddEntry(entry);
    }
    auto* chart = new CThreadChart;
    chart->AddColumn(column, TRUE);
    return chart;
}

// Reads the photograph's pixels once, so that the conversion is timed
// without file reading.
const std::vector<unsigned char>& PhotoPixels()
{
    static std::vector<unsigned char> pixels;
    if (pixels.empty()) {
        std::ifstream in(Files().photoPpm, std::ios::binary);
        std::string magic;
        int w = 0, h = 0, max = 0;
        in >> magic >> w >> h >> max;
        // Reading max stops at the line break after it. This takes that one byte; otherwise it
        // would count as the first red value and shift every channel by one.
        in.get();
        pixels.resize((size_t)w * (size_t)h * 3);
        in.read((char*)pixels.data(), (std::streamsize)pixels.size());
    }
    return pixels;
}

// Each iteration uses a new document, converter and chart, so nothing carries over from an earlier
// conversion. Creating them and handing over the pixels is part of the measured time.
void ConvertPhotoToChart(benchmark::State& state)
{
    if (!Files().ready) {
        state.SkipWithError("ImageMagick could not write the pictures");
        return;
    }
    // Unlike the hook in main, this one neither reports nor counts the request, so a message met
    // here does not fail the run through that count.
    ScopedModalHook answer([](const ModalRequest& request) { return std::optional<INT_PTR>(ModalCancelResult(request)); });
    // Fetched before the loop, because the first call reads the file.
    const std::vector<unsigned char>& pixels = PhotoPixels();
    for (auto _ : state) {
        CTavelDoc document(1, TRUE);
        // The converter is never given the document; the result reaches it as the active one. The
        // converter is declared later and so is destroyed first, while the document is still
        // active.
        CActiveDocumentScope active(&document);
        CImageConverter converter(FALSE);
        converter.SetShowProgress(FALSE);
        converter.BeginImage(0, nullptr, kPhotoSide, kPhotoSide, TRUE, FALSE, 0);
        converter.SetImportSize(kPhotoSide, kPhotoSide);
        converter.SetMode(CONVERT_MATCH_CHART);
        converter.SetNumCols(255);
        converter.SetAutoCols(0);
        converter.SetConvertToMode(0);
        converter.SetDither(state.range(0) != 0);
        converter.SetMatchChart(MakeChart());
        converter.SetImageFormat(24, nullptr, 0);
        const unsigned char* p = pixels.data();
        // The pointer moves on by one pixel per step, so the loops must follow the file's order,
        // row by row. Pixel (1, 2) is read from byte 3 * (2 * 2048 + 1) = 12291. All pixels are
        // handed over before Convert runs.
        for (int y = 0; y < kPhotoSide; ++y)
            for (int x = 0; x < kPhotoSide; ++x, p += 3)
                converter.SetPixel(x, y, p[0], p[1], p[2]);
        converter.Convert(FALSE);
        benchmark::DoNotOptimize(document.GetLastColourIndex());
        state.counters["colours"] = document.GetLastColourIndex();
    }
}
// Argument 0 converts without dithering and 1 with it, as in ImageMagickRemap, so the results pair
// up by argument.
BENCHMARK(ConvertPhotoToChart)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The work happens in a child process, which the benchmark's CPU time does not include; the
// elapsed time is the figure to compare. It covers reading the photograph and writing the result
// too.
void ImageMagickRemap(benchmark::State& state)
{
    if (!Files().ready) {
        state.SkipWithError("ImageMagick could not write the pictures");
        return;
    }
    // In ImageMagick the plus form of an option switches it off.
    const std::string dither = state.range(0) ? "-dither FloydSteinberg" : "+dither";
    for (auto _ : state)
        Run("convert " + Files().photoPpm + " " + dither + " -remap " + Files().chartPpm + " " + Files().folder +
            "/remapped.ppm");
}
BENCHMARK(ImageMagickRemap)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The reference of the subprocess runs: ImageMagick starting on a 1 x 1
// picture.
void ImageMagickStartUp(benchmark::State& state)
{
    for (auto _ : state)
        Run("convert -size 1x1 xc:white null:");
}
BENCHMARK(ImageMagickStartUp)->Iterations(3)->Unit(benchmark::kMillisecond);

// The reader is a template argument, so any loader with this signature can be timed. Its result is
// only kept from being optimised away, not checked, so a read that fails is timed like one that
// succeeds.
template <int (*Load)(CImageConverter*, const char*, BOOL, int, BOOL)>
void ReadPicture(benchmark::State& state, const std::string& path)
{
    if (!Files().ready) {
        state.SkipWithError("ImageMagick could not write the pictures");
        return;
    }
    // A damaged file's message is answered at once.
    ScopedModalHook answer([](const ModalRequest& request) { return std::optional<INT_PTR>(ModalCancelResult(request)); });
    for (auto _ : state) {
        CImageConverter converter(FALSE);
        converter.SetShowProgress(FALSE);
        benchmark::DoNotOptimize(Load(&converter, path.c_str(), TRUE, 0, FALSE));
        converter.ReleaseBand();
    }
}

// The path argument calls Files() before ReadPicture starts, so the pictures are written outside
// the timed loop. The reference stays valid because the object is static.
void ReadBmp24(benchmark::State& state) { ReadPicture<LoadBmpFile>(state, Files().photoBmp); }
void ReadBmpRle8(benchmark::State& state) { ReadPicture<LoadBmpFile>(state, Files().rle8Bmp); }
void ReadTiffPackBits(benchmark::State& state) { ReadPicture<LoadTiffFile>(state, Files().packBitsTiff); }
BENCHMARK(ReadBmp24)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBmpRle8)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTiffPackBits)->Iterations(3)->Unit(benchmark::kMillisecond);

// A 98-byte big-endian Modified Huffman TIFF declaring 1544 x 32512 pixels
// whose data breaks off at once, beside a sound file of that size: every
// row white, two bytes a row (the codes for 1536 and 8 white pixels).
std::string WritePictureBytes(const std::string& name, const std::vector<unsigned char>& bytes)
{
    // The temporary stream is destroyed at the end of its statement, so the file is closed before
    // its path is returned.
    const std::string path = Files().folder + "/" + name;
    std::ofstream(path, std::ios::binary).write((const char*)bytes.data(), (std::streamsize)bytes.size());
    return path;
}

const std::string& CutShortFax()
{
    static const std::string path = [] {
        const char* hex = "4d4d002a00000008000701000003000000010608000001010003000000017f000000010205030000000100010000"
                          "010300030000000100020000010600030000000100020000011100030000000200000062011600030000f900"
                          "770000408e003514";
        std::vector<unsigned char> bytes;
        // Takes two hex digits for each byte, so "ff" becomes 255, and stops at the end of the
        // string.
        for (const char* p = hex; p[0] && p[1]; p += 2)
            bytes.push_back((unsigned char)std::stoi(std::string(p, 2), nullptr, 16));
        return WritePictureBytes("cut_short.tif", bytes);
    }();
    return path;
}

const std::string& WholeFax()
{
    static const std::string path = [] {
        const int width = 1544, height = 32512;
        std::vector<unsigned char> b = {'M', 'M', 0, 42, 0, 0, 0, 8};
        // Appends the low count bytes of value, highest first, as the "MM" byte order requires:
        // put(1544, 2) adds 6 and 8.
        auto put = [&b](unsigned value, int count) {
            for (int i = count - 1; i >= 0; --i)
                b.push_back((unsigned char)(value >> (8 * i)));
        };
        // Offset of the pixel data: the 8-byte header, a 2-byte entry count, eight entries of 12
        // bytes and a 4-byte link make 110. It must change with the number of entries.
        const unsigned data = 8 + 2 + 8 * 12 + 4;
        // Tag, type and value of each entry, in the ascending tag order TIFF asks for. The rows
        // per strip equal the height, so there is a single strip of 2 * 32512 = 65024 bytes.
        const unsigned entries[8][3] = {{256, 3, (unsigned)width}, {257, 3, (unsigned)height}, {258, 3, 1},
                                        {259, 3, 2},               {262, 3, 0},                 {273, 4, data},
                                        {278, 3, (unsigned)height}, {279, 4, 2u * height}};
        put(8, 2);
        for (const auto& e : entries) {
            put(e[0], 2);
            put(e[1], 2);
            put(1, 4);
            put(e[2], e[1] == 3 ? 2 : 4);
            // A short value sits at the front of its 4-byte field, so the two zero bytes follow
            // it. They also keep the entry at 12 bytes, on which the data offset relies.
            if (e[1] == 3)
                put(0, 2);
        }
        // A zero link marks this directory as the last.
        put(0, 4);
        // The 16 bits are 010011001 for 1536 white pixels, 10011 for 8 more, and two zero bits of
        // padding, since each row starts on a byte boundary.
        for (int y = 0; y < height; ++y)
            b.insert(b.end(), {0x4C, 0xCC});
        return WritePictureBytes("whole_fax.tif", b);
    }();
    return path;
}

// Both files declare 1544 * 32512 = 50,198,528 pixels, so the pair shows how the time depends on
// the data present rather than on the declared size.
void ReadTiffCutShort(benchmark::State& state) { ReadPicture<LoadTiffFile>(state, CutShortFax()); }
void ReadTiffWholeFaxOfTheSameSize(benchmark::State& state) { ReadPicture<LoadTiffFile>(state, WholeFax()); }
BENCHMARK(ReadTiffCutShort)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTiffWholeFaxOfTheSameSize)->Iterations(3)->Unit(benchmark::kMillisecond);

// The null: output discards the picture, so no encoding or writing is added to the decoding.
void ImageMagickDecode(benchmark::State& state, const std::string& path)
{
    for (auto _ : state)
        Run("convert " + path + " null:");
}
void ImageMagickDecodeBmp24(benchmark::State& state) { ImageMagickDecode(state, Files().photoBmp); }
void ImageMagickDecodeBmpRle8(benchmark::State& state) { ImageMagickDecode(state, Files().rle8Bmp); }
void ImageMagickDecodeTiffPackBits(benchmark::State& state) { ImageMagickDecode(state, Files().packBitsTiff); }
BENCHMARK(ImageMagickDecodeBmp24)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ImageMagickDecodeBmpRle8)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ImageMagickDecodeTiffPackBits)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
