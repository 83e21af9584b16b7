// Fills, pattern fills and the motif library store at scale, each beside
// a reference: 100 and 500 pattern fills on a 1000 x 1000 design with the
// size of their saved fill areas and one undo step's image, beside copying
// a whole-design bitmap per fill; a small fill on a small and on a large
// design, beside setting its cells; a pattern fill trimmed against 2,500,
// 10,000 and 40,000 backstitch lines, beside copying and sorting as many
// lines; Delete All of 1,000 entries in a 50 MB library, beside one pass
// of memcpy over the data.
#include "bench_folders.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "motifs/fill_area.h"
#include "motifs/fill_area_list.h"
#include "motifs/fill_style.h"
#include "motifs/motif_library.h"
#include "platform/base/paths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

CFillStyle BrickStyle(CDesign& colours)
{
    std::unique_ptr<CDesign> pattern(colours.Clone());
    pattern->AllocateGrid(4, 3);
    pattern->SetCellAt(0, 0, CCell(1));
    pattern->AddLine(CLineSegment(CShortPoint(0, 2), CShortPoint(8, 2), 1, FALSE));
    CFillStyle style;
    style.SetPattern(pattern.get());
    style.GetSettings().usePattern = 1;
    return style;
}

// n pattern fills of 20 x 20 cells spread over a 1000 x 1000 design; the
// saved fill areas and the document image (one undo step) are counted.
void BM_PatternFills(benchmark::State& state)
{
    const int fills = (int)state.range(0);
    size_t areaBytes = 0, imageBytes = 0;
    for (auto _ : state) {
        CTavelDoc document(1, TRUE);
        document.AllocateGrid(1000, 1000);
        CActiveDocumentScope active(&document);
        CFillStyle style = BrickStyle(document);
        for (int i = 0; i < fills; i++) {
            const int x = (i * 37) % 960, y = (i * 53) % 960;
            CFillArea area;
            area.AddRectangle(CShortPoint((short)x, (short)y), CShortPoint((short)(x + 19), (short)(y + 19)));
            area.ScanOutline();
            style.Apply(&area, FALSE, FALSE);
        }
        CStream* list = OpenStream(nullptr, 0x41, FALSE);
        document.GetFillAreas().Save(list);
        areaBytes = (size_t)GetStreamLength(list);
        CloseStream(list);
        CStream* image = OpenStream(nullptr, 0x41, FALSE);
        document.WriteDesign(image);
        imageBytes = (size_t)GetStreamLength(image);
        RewindStream(image);
        CTavelDoc reread(1, TRUE);
        reread.ReadDesign(image, 0);
        CloseStream(image);
        benchmark::DoNotOptimize(reread.GetFillAreas().GetCount());
    }
    state.counters["fill_area_bytes"] = (double)areaBytes;
    state.counters["image_bytes"] = (double)imageBytes;
    // A whole-design bitmap per fill would be (2000 x 2000) / 8 bytes each.
    state.counters["whole_design_bitmap_bytes"] = (double)fills * 2000 * 2000 / 8;
}
BENCHMARK(BM_PatternFills)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// The reference: one whole-design half-cell bitmap written per fill.
void BM_WholeDesignBitmapPerFill(benchmark::State& state)
{
    const int fills = (int)state.range(0);
    std::vector<BYTE> bitmap(2000 * 2000 / 8, 0x5A), copy(bitmap.size());
    for (auto _ : state) {
        for (int i = 0; i < fills; i++) {
            std::memcpy(copy.data(), bitmap.data(), bitmap.size());
            benchmark::DoNotOptimize(copy.data());
        }
    }
}
BENCHMARK(BM_WholeDesignBitmapPerFill)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// A 10 x 10 solid fill on designs of 100 and 2,000 cells a side.
void BM_SmallSolidFill(benchmark::State& state)
{
    const int side = (int)state.range(0);
    CTavelDoc document(1, TRUE);
    document.AllocateGrid(side, side);
    CActiveDocumentScope active(&document);
    CFillStyle solid;
    for (auto _ : state) {
        CFillArea area;
        area.AddRectangle(CShortPoint(40, 40), CShortPoint(49, 49));
        area.ScanOutline();
        solid.Apply(&area, FALSE, FALSE);
        benchmark::DoNotOptimize(document.GetCellAt(45, 45));
    }
}
BENCHMARK(BM_SmallSolidFill)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_SmallPlainFill(benchmark::State& state)
{
    const int side = (int)state.range(0);
    CTavelDoc document(1, TRUE);
    document.AllocateGrid(side, side);
    for (auto _ : state) {
        for (int y = 40; y < 50; y++)
            for (int x = 40; x < 50; x++)
                document.SetCellAt(x, y, CCell(0));
        benchmark::DoNotOptimize(document.GetCellAt(45, 45));
    }
}
BENCHMARK(BM_SmallPlainFill)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

// One-cell backstitches in all four directions scattered over a 400 x 400
// design, the same ones every run.
constexpr int kLinesDesignSide = 400;

std::vector<CLineSegment> ScatteredBackstitches(int count)
{
    static const short kSteps[4][2] = {{2, 0}, {0, 2}, {2, 2}, {2, -2}};
    std::vector<CLineSegment> lines;
    lines.reserve((size_t)count);
    std::uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return (int)((seed >> 8) % (std::uint32_t)range);
    };
    for (int i = 0; i < count; i++) {
        const short x = (short)(2 * next(kLinesDesignSide - 1)), y = (short)(2 + 2 * next(kLinesDesignSide - 2));
        const short* step = kSteps[next(4)];
        lines.emplace_back(CShortPoint(x, y), CShortPoint((short)(x + step[0]), (short)(y + step[1])), 1, FALSE);
    }
    return lines;
}

// A 300 x 300 pattern fill whose tile lines are trimmed against the
// design's backstitches, as the fill to backstitch does: each tile line
// looks only at the backstitches near it, so the fill grows with the lines
// as sorting them does.
void BM_PatternFillOverBackstitches(benchmark::State& state)
{
    const std::vector<CLineSegment> lines = ScatteredBackstitches((int)state.range(0));
    int after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<CTavelDoc>(1, TRUE);
        document->AllocateGrid(kLinesDesignSide, kLinesDesignSide);
        // The pattern is a clone of the design: made before the lines.
        CFillStyle style = BrickStyle(*document);
        for (const CLineSegment& line : lines)
            document->CChart::AddLine(line);
        {
            CActiveDocumentScope active(document.get());
            CFillArea area;
            area.AddRectangle(CShortPoint(50, 50), CShortPoint(349, 349));
            area.ScanOutline();
            state.ResumeTiming();
            style.Apply(&area, FALSE, TRUE);
            state.PauseTiming();
        }
        after = document->GetLineCount();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["lines_after"] = (double)after;
}
BENCHMARK(BM_PatternFillOverBackstitches)
    ->Arg(2500)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The reference: as many lines copied into a fresh list and sorted by
// their starts.
void BM_CopyAndSortBackstitches(benchmark::State& state)
{
    const std::vector<CLineSegment> lines = ScatteredBackstitches((int)state.range(0));
    for (auto _ : state) {
        CLineList list;
        for (const CLineSegment& line : lines)
            list.Add(line);
        std::vector<CLineSegment> sorted(list.GetLines().GetData(), list.GetLines().GetData() + list.GetCount());
        std::sort(sorted.begin(), sorted.end(), [](const CLineSegment& a, const CLineSegment& b) {
            const CShortPoint p = a.GetStartHalf(), q = b.GetStartHalf();
            return p.y != q.y ? p.y < q.y : p.x < q.x;
        });
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(BM_CopyAndSortBackstitches)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

constexpr int kLibraryEntries = 1000;
constexpr int kBlobBytes = 50 * 1024;

std::string LibraryFolder()
{
    return BenchRunFolder() + "/tavel-motif-bench";
}

// 1,000 entries of 50 KB blobs: a 50 MB data file beside its header.
void WriteLargeLibrary(const std::string& header, const std::string& data)
{
    std::vector<BYTE> blob(kBlobBytes, 0x33);
    if (FILE* file = std::fopen(data.c_str(), "wb")) {
        for (int i = 0; i < kLibraryEntries; i++)
            std::fwrite(blob.data(), 1, blob.size(), file);
        std::fclose(file);
    }
    CMotifLibrary library(CString(WindowsPathFromNative(header).c_str()), CString(WindowsPathFromNative(data).c_str()),
                          MOTIF_LIBRARY_MOTIFS);
    for (int i = 0; i < kLibraryEntries; i++) {
        CMotifLibraryEntry* entry = library.AddNewEntry();
        char title[32];
        std::snprintf(title, sizeof title, "Motif %d", i);
        entry->SetTitle(title);
        entry->SetOffset(i * kBlobBytes);
        entry->SetLength(kBlobBytes);
    }
    library.WriteHeader();
}

void BM_DeleteAllLibraryEntries(benchmark::State& state)
{
    std::filesystem::create_directories(LibraryFolder());
    const std::string header = LibraryFolder() + "/hdr.dat", data = LibraryFolder() + "/dat.dat";
    for (auto _ : state) {
        state.PauseTiming();
        WriteLargeLibrary(header, data);
        CMotifLibrary library(CString(WindowsPathFromNative(header).c_str()),
                              CString(WindowsPathFromNative(data).c_str()), MOTIF_LIBRARY_MOTIFS);
        library.ReadHeader();
        std::vector<int> all;
        for (int i = 0; i < library.GetCount(); i++)
            all.push_back(i);
        state.ResumeTiming();
        benchmark::DoNotOptimize(library.DeleteEntries(all, TRUE));
    }
    std::filesystem::remove_all(LibraryFolder());
}
BENCHMARK(BM_DeleteAllLibraryEntries)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: one pass over 50 MB.
void BM_CopyFiftyMegabytes(benchmark::State& state)
{
    std::vector<BYTE> from((size_t)kLibraryEntries * kBlobBytes, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_CopyFiftyMegabytes)->Unit(benchmark::kMillisecond);

} // namespace
