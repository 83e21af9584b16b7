// Printing a 400 x 400 design with part stitches, lines and symbols to a
// PDF file (whose pages render at 254 dots an inch; a 30 x 30 design too,
// for what a page costs whatever the design's size), an EPS file and a PNG
// picture at 600 dots an inch, each beside the floor of the same run:
// filling the same cells straight into a PDF printer context (Qt's PDF
// writer) and into a memory context of the page's size. x_floor is the
// job's time over the floor's; peak_MB is the most memory the job held
// above what the process held before it, page_MB the bytes of the page's
// bitmap; cpu_ms is the job's processor time on all its threads (the PNG
// writer deflates bands of rows on a few), x_floor_cpu that over the
// floor's.
#include <benchmark/benchmark.h>

#include "bench_folders.h"
#include "sample_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_access.h"
#include "platform/base/paths.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/printer_dc.h"
#include "printing/print_file_jobs.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace print_to_file_bench {

constexpr int kFileBenchSide = 400;
constexpr int kFileBenchDpi = 600;
constexpr double kFileBenchWidth = 8.0, kFileBenchHeight = 10.0;

// The peak resident memory since the last reset, in megabytes; the reset
// asks the kernel to start counting afresh.
void FileBenchResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
double FileBenchPeakMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}
double FileBenchResidentMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

struct FileBenchScene {
    CTavelDoc doc;
    std::string folder;

    FileBenchScene()
    {
        SetActiveDocument(&doc);
        FillSampleDesign(doc, kFileBenchSide, kFileBenchSide, 23);
        doc.SetLastColourIndex(40);
        for (int i = 1; i <= 40; ++i)
            SetPaletteColourRgb(i, (i * 53) & 0xFF, (i * 97) & 0xFF, (i * 31) & 0xFF);
        // A part stitch in every seventh cell.
        for (int y = 0; y < kFileBenchSide; ++y)
            for (int x = (y * 3) % 7; x < kFileBenchSide; x += 7)
                doc.SetCellAt(x, y, CCell(1 + x % 40, 0, 0, 1 + y % 40));
        SetPrintOption(3, 5);  // blocks with symbols
        SetPrintOption(0, 0);
        folder = MakeBenchFolder("tavel-print-bench");
        if (folder.empty())
            folder = BenchRunFolder();
    }
    ~FileBenchScene() { SetActiveDocument(nullptr); }
    CString Path(const char* name) const { return WindowsPathFromNative(folder + "/" + name).c_str(); }
};

FileBenchScene& FileBenchSceneOf()
{
    static FileBenchScene scene;
    return scene;
}

// The processor time the process has used, in seconds.
double FileBenchProcessorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double)usage.ru_utime.tv_sec + (double)usage.ru_stime.tv_sec +
           ((double)usage.ru_utime.tv_usec + (double)usage.ru_stime.tv_usec) / 1e6;
}

double FileBenchSeconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The cells filled straight into a context whose square is side pixels.
void FileBenchFillCells(CDC& dc, int side)
{
    CTavelDoc& doc = FileBenchSceneOf().doc;
    for (int y = 0; y < kFileBenchSide; ++y)
        for (int x = 0; x < kFileBenchSide; ++x) {
            const int colour = doc.GetCellAt(x, y)->GetTopLeft();
            int r = 0, g = 0, b = 0;
            GetPaletteColourRgb(colour, &r, &g, &b);
            if (colour)
                dc.FillSolidRect(x * side, y * side, side, side, RGB(r, g, b));
        }
}

double FileBenchPdfFloor(const CString& path)
{
    return FileBenchSeconds([&] {
        PrinterSetup setup;
        setup.paperWidthMm10 = (int)(kFileBenchWidth * 254);
        setup.paperHeightMm10 = (int)(kFileBenchHeight * 254);
        setup.dpi = 254;
        CDC dc;
        dc.Attach(CreatePdfPrinterDC(path.GetString(), setup));
        dc.StartDoc("floor");
        dc.StartPage();
        FileBenchFillCells(dc, 1905 / kFileBenchSide);
        dc.EndPage();
        dc.EndDoc();
        dc.DeleteDC();
    });
}

double FileBenchImageFloor(int dpi)
{
    return FileBenchSeconds([&] {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.Attach(::CreateBitmap((int)(kFileBenchWidth * dpi) + 8, (int)(kFileBenchHeight * dpi) + 1, 1, 32, nullptr));
        CBitmap* old = dc.SelectObject(&bitmap);
        FileBenchFillCells(dc, (int)(kFileBenchWidth * dpi) / kFileBenchSide);
        dc.SelectObject(old);
    });
}

// Times the job against the floor, both run once an iteration, and reports
// the floor's time, the ratio and the job's peak memory.
void FileBenchRun(benchmark::State& state, const std::function<double()>& floor, const std::function<void()>& job)
{
    double jobTime = 0, floorTime = 0, peak = 0, jobProcessor = 0, floorProcessor = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        double processor = FileBenchProcessorSeconds();
        floorTime += floor();
        floorProcessor += FileBenchProcessorSeconds() - processor;
        const double before = FileBenchResidentMb();
        FileBenchResetPeak();
        state.ResumeTiming();
        processor = FileBenchProcessorSeconds();
        jobTime += FileBenchSeconds(job);
        jobProcessor += FileBenchProcessorSeconds() - processor;
        peak = std::max(peak, FileBenchPeakMb() - before);
        ++runs;
    }
    state.counters["floor_ms"] = floorTime * 1000.0 / std::max(runs, 1);
    state.counters["x_floor"] = floorTime > 0 ? jobTime / floorTime : 0.0;
    state.counters["cpu_ms"] = jobProcessor * 1000.0 / std::max(runs, 1);
    state.counters["x_floor_cpu"] = floorProcessor > 0 ? jobProcessor / floorProcessor : 0.0;
    state.counters["peak_MB"] = peak;
}

void BM_PrintDesignToPdf(benchmark::State& state)
{
    FileBenchScene& scene = FileBenchSceneOf();
    FileBenchRun(
        state, [&] { return FileBenchPdfFloor(scene.Path("floor.pdf")); },
        [&] { WriteDesignPdfFile(scene.Path("design.pdf"), kFileBenchWidth, kFileBenchHeight, nullptr); });
}
BENCHMARK(BM_PrintDesignToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// A small design (30 x 30) printed to a PDF page of the same paper: its
// time is what printing costs whatever the design's size, beside the same
// floor.
void BM_PrintSmallDesignToPdf(benchmark::State& state)
{
    FileBenchScene& scene = FileBenchSceneOf();
    static CTavelDoc small;
    static const bool filled = [] {
        SetActiveDocument(&small);
        FillSampleDesign(small, 30, 30, 23);
        small.SetLastColourIndex(40);
        SetPrintOption(3, 5);
        SetPrintOption(0, 0);
        return true;
    }();
    (void)filled;
    SetActiveDocument(&small);
    FileBenchRun(
        state, [&] { return FileBenchPdfFloor(scene.Path("floor.pdf")); },
        [&] { WriteDesignPdfFile(scene.Path("small.pdf"), kFileBenchWidth, kFileBenchHeight, nullptr); });
    SetActiveDocument(&scene.doc);
}
BENCHMARK(BM_PrintSmallDesignToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PrintDesignToEps(benchmark::State& state)
{
    FileBenchScene& scene = FileBenchSceneOf();
    CEpsFileOptions options;
    options.bits = 24;
    options.bitmapResolution = 150;
    FileBenchRun(
        state, [] { return FileBenchImageFloor(kFileBenchDpi); },
        [&] {
            WriteDesignEpsFile(scene.Path("design.eps"), kFileBenchWidth, kFileBenchHeight, kFileBenchDpi, 1, options,
                               nullptr);
        });
}
BENCHMARK(BM_PrintDesignToEps)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PrintDesignToPng(benchmark::State& state)
{
    FileBenchScene& scene = FileBenchSceneOf();
    int width = 0, height = 0;
    GetPrintBitmapSize(kFileBenchWidth, kFileBenchHeight, kFileBenchDpi, &width, &height);
    state.counters["page_MB"] = (double)width * height * 4 / (1024.0 * 1024.0);
    FileBenchRun(
        state, [] { return FileBenchImageFloor(kFileBenchDpi); },
        [&] {
            WriteDesignBitmapFile(scene.Path("design.png"), kFileBenchWidth, kFileBenchHeight, kFileBenchDpi, 24, 75,
                                  FALSE, 1, nullptr);
        });
}
BENCHMARK(BM_PrintDesignToPng)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace print_to_file_bench
