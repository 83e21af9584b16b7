// A whole document saved as a compressed design file and opened back (and
// opened and left idle until its background pass is done), at
// the sizes real designs reach, beside a memcpy of the design's in-memory
// cell grid in the same run. The designs hold runs of 40 colours, a line per
// 50 cells, a placed item, a specialty stitch and an annotation.
#include "bench_folders.h"

#include "chart/chart_item.h"
#include "document/active_document.h"
#include "document/design_file.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "lines/annotation_set.h"
#include "lines/text_annotation.h"
#include "sample_design.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kReadWhole = 0x23;

std::string BenchDesignFile()
{
    return BenchRunFolder() + "/tavel_document_bench.wxs";
}

void FillDocument(CTavelDoc& doc, int width, int height)
{
    FillSampleDesign(doc, width, height, 17);
    CChart motif;
    motif.AllocateGrid(20, 20);
    for (int i = 0; i < 20; i++)
        motif.SetCellAt(i, i, CCell(7));
    doc.AddObject(width / 4, height / 4, new CObjectChart(motif), 0, 1);
    CTextAnnotation note;
    note.SetText("start here");
    doc.GetAnnotations().AddText(note);
    doc.AddGuide(1, width / 2.0);
}

// The sample design of side by side cells as a design file; its path.
std::string WriteSampleDesignFile(int side)
{
    const std::string path = BenchDesignFile();
    CTavelDoc doc(1, TRUE);
    FillSampleDesign(doc, side, side, 17);
    WriteDocumentFile(&doc, path.c_str());
    SetActiveDocument(nullptr);
    return path;
}

void BM_DocumentSaveFile(benchmark::State& state)
{
    CTavelDoc doc(1, TRUE);
    FillDocument(doc, (int)state.range(0), (int)state.range(1));
    const std::string path = BenchDesignFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteDocumentFile(&doc, path.c_str()));
    SetActiveDocument(nullptr);
}
BENCHMARK(BM_DocumentSaveFile)->Args({100, 70})->Args({500, 500})->Args({2048, 2048})->Unit(benchmark::kMillisecond);

void BM_DocumentOpenFile(benchmark::State& state)
{
    const std::string path = BenchDesignFile();
    {
        CTavelDoc doc(1, TRUE);
        FillDocument(doc, (int)state.range(0), (int)state.range(1));
        WriteDocumentFile(&doc, path.c_str());
        SetActiveDocument(nullptr);
    }
    for (auto _ : state) {
        CTavelDoc doc(1, TRUE);
        CStream* stream = OpenStream(path.c_str(), kReadWhole, FALSE);
        benchmark::DoNotOptimize(ReadDesignFileImage(&doc, stream, 0));
        CloseStream(stream);
        SetActiveDocument(nullptr);
    }
}
BENCHMARK(BM_DocumentOpenFile)->Args({100, 70})->Args({500, 500})->Args({2048, 2048})->Unit(benchmark::kMillisecond);

// A design opened as the program opens one, then left idle until the
// stitch store's background pass (the colour flags, overview picture and
// the machine sequence for the jump count) has finished, the idle handler's
// steps run one after another. longest_step_ms is the longest single idle
// step, the longest the program is held before it looks at input again.
// The reference is BM_DocumentFileBytes, the file's bytes read, in the same
// run.
void BM_DocumentOpenToIdle(benchmark::State& state)
{
    const std::string path = WriteSampleDesignFile((int)state.range(0));
    double longest = 0;
    long steps = 0;
    int jumps = 0, stitches = 0;
    unsigned jumpHash = 0;
    for (auto _ : state) {
        CTavelDoc doc(1, TRUE);
        CStream* stream = OpenStream(path.c_str(), kReadWhole, FALSE);
        benchmark::DoNotOptimize(ReadDesignFileImage(&doc, stream, 0));
        CloseStream(stream);
        doc.Restart(TRUE);
        for (BOOL more = TRUE; more; ++steps) {
            const auto start = std::chrono::steady_clock::now();
            more = doc.RunIdleStep();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        jumps = doc.GetJumpCount();
        stitches = doc.GetStitchCount();
        // A hash of the jumps' ends in hundredths of a cell, shown as six
        // digits, so that a faster sequence shows it is still the same one.
        unsigned hash = 2166136261u;
        for (const CStitchSegment& jump : doc.GetJumpSegments())
            for (double end : {jump.x1, jump.y1, jump.x2, jump.y2})
                hash = (hash ^ (unsigned)std::lround(end * 100)) * 16777619u;
        jumpHash = hash % 1000000;
        SetActiveDocument(nullptr);
    }
    state.counters["longest_step_ms"] = longest;
    state.counters["idle_steps"] = (double)steps / (double)state.iterations();
    // The numbers the status bar shows once the pass is done.
    state.counters["jumps"] = jumps;
    state.counters["stitches"] = stitches;
    state.counters["jump_hash"] = jumpHash;
}
BENCHMARK(BM_DocumentOpenToIdle)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The reference of the open: the file's bytes read into memory.
void BM_DocumentFileBytes(benchmark::State& state)
{
    const std::string path = WriteSampleDesignFile((int)state.range(0));
    std::vector<char> bytes;
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
            break;
        bytes.resize(1 << 16);
        size_t total = 0;
        for (size_t got; (got = std::fread(bytes.data() + total, 1, bytes.size() - total, file)) > 0;) {
            total += got;
            if (total == bytes.size())
                bytes.resize(bytes.size() * 2);
        }
        std::fclose(file);
        benchmark::DoNotOptimize(bytes.data());
        state.counters["file_bytes"] = (double)total;
    }
}
BENCHMARK(BM_DocumentFileBytes)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The reference: the design's cell grid copied in memory.
void BM_DocumentCellGridMemcpy(benchmark::State& state)
{
    const size_t bytes = (size_t)state.range(0) * (size_t)state.range(1) * sizeof(CCell);
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["grid_bytes"] = (double)bytes;
}
BENCHMARK(BM_DocumentCellGridMemcpy)->Args({100, 70})->Args({500, 500})->Args({2048, 2048})->Unit(benchmark::kMillisecond);

} // namespace
