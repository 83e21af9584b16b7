// Machine embroidery: the whole generation of a design (both sequencers)
// at growing sizes, and the PES, DST, EXP and PCS writers on a 500 x 500
// design of 50 colours and 10,000 lines (DST also on 2000 x 2000), beside
// writing the same number of 3-byte records with fwrite in the same run (a
// writer's first file of a process, which takes fresh memory, is timed by
// running it alone with --benchmark_min_time=0.000001 for one iteration); and the machine
// collector's idle work after one edit, beside a copy of the cell grid;
// and the backstitch walk of 1k to 64k lines of one colour that cross
// one another, beside sorting as many items. The design holds blocks of
// colour with one cell in ten scattered in another colour (many separate
// areas per colour) and short backstitch lines in random colours.
#include "bench_folders.h"

#include "chart/stitch_store.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "embroidery/dst_writer.h"
#include "embroidery/exp_writer.h"
#include "embroidery/line_stitch_sequencer.h"
#include "embroidery/machine_writer.h"
#include "embroidery/pcs_writer.h"
#include "embroidery/pes_writer.h"
#include "lines/line_segment.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstring>
#include <vector>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kMachineColours = 50;
constexpr int kMachineLines = 10000;

std::string BenchFile(const char* extension)
{
    return BenchRunFolder() + "/tavel_embroidery_bench." + extension;
}

void FillMachineDesign(CTavelDoc& document, int side)
{
    document.AllocateGrid(side, side);
    document.GetPrintOptions().SetFabricCountAcross(14);
    std::mt19937 random(7);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int colour = 1 + ((x / 10) * 7 + (y / 10) * 13) % kMachineColours;
            if (random() % 10 == 0)
                colour = 1 + (int)(random() % kMachineColours);
            document.SetCellAt(x, y, CCell(colour));
        }
    }
    for (int i = 0; i < kMachineLines; ++i) {
        const short x = (short)(random() % (2 * side - 8)), y = (short)(random() % (2 * side - 8));
        const short dx = (short)(random() % 7), dy = (short)(random() % 7);
        document.CChart::AddLine(
            CLineSegment(CShortPoint(x, y), CShortPoint((short)(x + dx), (short)(y + dy)), 1 + (int)(random() % kMachineColours), FALSE));
    }
}

// Counts what a writer receives, writing nothing, with a checksum of the
// moves so that a faster sequencer can be seen to make the same ones.
class CountingWriter : public CMachineWriter {
public:
    CountingWriter() : CMachineWriter(nullptr) {}
    void WriteJump(int x, int y) override { Note(1, x, y); }
    void WriteStitch(int x, int y) override { Note(2, x, y); }
    void WriteColourChange(int colour) override { Note(3, colour, 0); }
    void Note(int kind, int x, int y)
    {
        ++records;
        checksum = (checksum * 1000003u) ^ ((unsigned long long)kind << 40) ^ ((unsigned long long)(unsigned)x << 20) ^
                   (unsigned)y;
    }
    unsigned long long checksum = 0;
    int GetMaxStitchLength() override { return 121; }
    double GetUnitDivisor() override { return 10.0; }
    void BeginFile() override {}
    void EndFile() override {}
    long long records = 0;
};

struct BenchDocument {
    explicit BenchDocument(int side) { FillMachineDesign(document, side); }
    CTavelDoc document{1, TRUE};
    CActiveDocumentScope active{&document};
};

void BM_GenerateFromDesign(benchmark::State& state)
{
    const int side = (int)state.range(0);
    BenchDocument bench(side);
    long long records = 0;
    unsigned long long checksum = 0;
    for (auto _ : state) {
        CountingWriter writer;
        writer.GenerateFromDesign(bench.document);
        records = writer.records;
        checksum = writer.checksum;
        benchmark::DoNotOptimize(records);
    }
    state.counters["checksum_low24"] = (double)(checksum & 0xFFFFFF);
    state.counters["cells"] = (double)side * side;
    state.counters["records"] = (double)records;
    state.counters["ns_per_cell"] =
        benchmark::Counter((double)side * side, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GenerateFromDesign)->Arg(100)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

template <typename Writer>
void BM_WriteMachineFile(benchmark::State& state, const char* extension)
{
    BenchDocument bench((int)state.range(0));
    const std::string path = BenchFile(extension);
    for (auto _ : state) {
        Writer writer(path.c_str());
        writer.GenerateFromDesign(bench.document);
        if (!writer.Close())
            state.SkipWithError("the file was not written");
    }
    std::remove(path.c_str());
}
void BM_WritePes(benchmark::State& state) { BM_WriteMachineFile<CPesWriter>(state, "pes"); }
void BM_WriteDst(benchmark::State& state) { BM_WriteMachineFile<CDstWriter>(state, "dst"); }
void BM_WriteExp(benchmark::State& state) { BM_WriteMachineFile<CExpWriter>(state, "exp"); }
void BM_WritePcs(benchmark::State& state) { BM_WriteMachineFile<CPcsWriter>(state, "pcs"); }
BENCHMARK(BM_WritePes)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDst)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteExp)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePcs)->Arg(500)->Unit(benchmark::kMillisecond);

// The reference: as many 3-byte records as the generation of the design
// gives, written with fwrite one by one.
void BM_FwriteSameRecords(benchmark::State& state)
{
    long long records = 0;
    {
        BenchDocument bench((int)state.range(0));
        CountingWriter writer;
        writer.GenerateFromDesign(bench.document);
        records = writer.records;
    }
    const std::string path = BenchFile("ref");
    const unsigned char record[3] = {0x01, 0x00, 0x03};
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "wb");
        for (long long i = 0; i < records; ++i)
            std::fwrite(record, 1, 3, file);
        std::fclose(file);
    }
    state.counters["records"] = (double)records;
    std::remove(path.c_str());
}
BENCHMARK(BM_FwriteSameRecords)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The machine collector's idle work after one edit: every idle call of the
// design's stitch store until it is done, the longest call reported, beside
// a copy of the design's cell grid (the reference the collector's own
// working grid costs at least).
void BM_CollectorIdleAfterOneEdit(benchmark::State& state)
{
    BenchDocument bench((int)state.range(0));
    CStitchStore& store = bench.document;
    double longest = 0;
    // The processor time of the longest call, which a loaded machine does
    // not stretch as it does the time on the clock.
    double longestCpu = 0;
    auto threadCpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
    };
    int calls = 0;
    for (auto _ : state) {
        bench.document.SetCellAt(3, 3, CCell(1 + calls % 5));
        store.Restart(TRUE);
        calls = 0;
        for (;;) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuMs();
            const BOOL more = store.RunIdleStep();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longest = std::max(longest, ms);
            longestCpu = std::max(longestCpu, threadCpuMs() - cpuStart);
            ++calls;
            if (!more)
                break;
        }
    }
    state.counters["longest_call_ms"] = longest;
    state.counters["longest_call_cpu_ms"] = longestCpu;
    state.counters["idle_calls"] = calls;
    state.counters["jumps"] = bench.document.GetJumpCount();
}
BENCHMARK(BM_CollectorIdleAfterOneEdit)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CopyCellGrid(benchmark::State& state)
{
    const size_t cells = (size_t)state.range(0) * (size_t)state.range(0);
    std::vector<CCell> from(cells, CCell(3)), to(cells);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), cells * sizeof(CCell));
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_CopyCellGrid)->Arg(500)->Unit(benchmark::kMillisecond);

// Lines of one colour in a square sized so that a line meets a few others:
// short lines of up to three cells at any angle, and one in ten reaching
// up to 30 cells, each met by many. The square grows with the count and
// the lines keep their lengths, so that the stitches to sew (the records)
// grow as the lines do and the time per line shows how the walk scales.
std::vector<CLineSegment> CrossingLines(int count)
{
    std::mt19937 random(11);
    const int side = 2 * (int)std::sqrt((double)count) + 8; // half cells
    std::vector<CLineSegment> lines;
    lines.reserve((size_t)count);
    for (int i = 0; i < count; ++i) {
        const short x = (short)(random() % side), y = (short)(random() % side);
        const int reach = i % 10 == 0 ? 60 : 7;
        const short dx = (short)((int)(random() % (2 * reach + 1)) - reach);
        const short dy = (short)((int)(random() % (2 * reach + 1)) - reach);
        lines.emplace_back(CShortPoint(x, y), CShortPoint((short)(x + dx), (short)(y + dy)), 4, FALSE);
    }
    return lines;
}

void BM_SequenceCrossingBackstitches(benchmark::State& state)
{
    const std::vector<CLineSegment> lines = CrossingLines((int)state.range(0));
    long long looked = 0, records = 0;
    unsigned long long checksum = 0;
    for (auto _ : state) {
        CountingWriter writer;
        CLineStitchSequencer sequencer(&writer, 181, 181, 0, 1, 100);
        for (const CLineSegment& line : lines)
            sequencer.AddLine(line);
        sequencer.Refresh();
        looked = sequencer.GetLinesLookedAt();
        records = writer.records;
        checksum = writer.checksum;
        benchmark::DoNotOptimize(records);
    }
    state.counters["checksum_low24"] = (double)(checksum & 0xFFFFFF);
    state.counters["lines_looked_at"] = (double)looked;
    state.counters["records"] = (double)records;
    state.counters["records_per_line"] = (double)records / (double)lines.size();
    state.counters["ns_per_line"] =
        benchmark::Counter((double)lines.size(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequenceCrossingBackstitches)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

// The reference: sorting as many items (a key and an index) as there are
// lines.
void BM_SortAsManyItems(benchmark::State& state)
{
    const size_t count = (size_t)state.range(0);
    std::mt19937 random(11);
    std::vector<std::pair<unsigned, int>> items(count);
    for (size_t i = 0; i < count; ++i)
        items[i] = {(unsigned)random(), (int)i};
    for (auto _ : state) {
        std::vector<std::pair<unsigned, int>> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
    }
    state.counters["ns_per_item"] =
        benchmark::Counter((double)count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SortAsManyItems)->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);

} // namespace
