// The memory an opened design holds and the time it takes to open, beside
// their references in the same run: the raw cell grid (4 bytes a cell) for
// memory, and reading the file's bytes for time. Each round starts cold:
// memory freed before it is handed back to the system, so that the open
// pays the first touch of its pages as it does in a fresh program.
// added_x_grid is the resident memory the open added over the raw grid;
// peak_x_grid the most it held at once while opening; held_x_grid what
// stays once freed memory is handed back; idle_x_grid what it holds once
// the idle passes that follow an open (usage, overview, machine
// sequencing) have run to the end, and idle_peak_x_grid the most it held
// on the way.
#include "bench_folders.h"

#include "document/active_document.h"
#include "document/design_file.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "sample_design.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace design_memory_bench {

constexpr int kReadWholeFile = 0x23;

std::string MemoryBenchFile(int side)
{
    return BenchRunFolder() + "/tavel_memory_bench_" + std::to_string(side) +
           "_" + std::to_string(getpid()) + ".wxs";
}

// A design file of the realistic sample design, written once a run.
const std::string& MemoryBenchDesign(int side)
{
    static std::string paths[2];
    std::string& path = paths[side > 1000 ? 1 : 0];
    if (path.empty()) {
        path = MemoryBenchFile(side);
        CTavelDoc doc(1, TRUE);
        FillRealisticDesign(doc, side, side);
        WriteDocumentFile(&doc, path.c_str());
        SetActiveDocument(nullptr);
        std::atexit([] {
            for (const std::string& made : paths)
                if (!made.empty())
                    std::remove(made.c_str());
        });
    }
    return path;
}

double StatusBytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size())) * 1024.0;
    return 0.0;
}

// Freed memory goes back to the system and the peak counts afresh.
void StartCold()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::unique_ptr<CTavelDoc> OpenDesign(const std::string& path)
{
    auto doc = std::make_unique<CTavelDoc>(1, TRUE);
    CStream* stream = OpenStream(path.c_str(), kReadWholeFile, FALSE);
    benchmark::DoNotOptimize(ReadDesignFileImage(doc.get(), stream, 0));
    CloseStream(stream);
    return doc;
}

void BM_OpenedDesignMemory(benchmark::State& state)
{
    const int side = (int)state.range(0);
    const std::string& path = MemoryBenchDesign(side);
    const double grid = (double)side * side * 4.0;
    double added = 0, peak = 0, held = 0, idle = 0, idlePeak = 0;
    for (auto _ : state) {
        StartCold();
        double before = StatusBytes("VmRSS");
        std::unique_ptr<CTavelDoc> doc = OpenDesign(path);
        added = StatusBytes("VmRSS") - before;
        peak = StatusBytes("VmHWM") - before;
        malloc_trim(0);
        held = StatusBytes("VmRSS") - before;
        SetActiveDocument(doc.get());
        while (doc->RunIdleStep()) {
        }
        idle = StatusBytes("VmRSS") - before;
        idlePeak = StatusBytes("VmHWM") - before;
        SetActiveDocument(nullptr);
    }
    state.counters["grid_MB"] = grid / 1e6;
    state.counters["added_MB"] = added / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["added_x_grid"] = added / grid;
    state.counters["peak_x_grid"] = peak / grid;
    state.counters["held_x_grid"] = held / grid;
    state.counters["idle_x_grid"] = idle / grid;
    state.counters["idle_peak_x_grid"] = idlePeak / grid;
}
BENCHMARK(BM_OpenedDesignMemory)->Arg(500)->Arg(2048)->Iterations(3)->Unit(benchmark::kMillisecond);

// Opening the design file, cold.
void BM_OpenDesignCold(benchmark::State& state)
{
    const std::string& path = MemoryBenchDesign((int)state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        StartCold();
        state.ResumeTiming();
        std::unique_ptr<CTavelDoc> doc = OpenDesign(path);
        state.PauseTiming();
        doc.reset();
        SetActiveDocument(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDesignCold)->Arg(500)->Arg(2048)->Unit(benchmark::kMillisecond);

// The reference: the file's bytes read into fresh memory, cold.
void BM_ReadDesignFileBytesCold(benchmark::State& state)
{
    const std::string& path = MemoryBenchDesign((int)state.range(0));
    size_t total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartCold();
        state.ResumeTiming();
        std::vector<char> bytes;
        if (FILE* file = std::fopen(path.c_str(), "rb")) {
            std::fseek(file, 0, SEEK_END);
            bytes.resize((size_t)std::ftell(file));
            std::fseek(file, 0, SEEK_SET);
            total = std::fread(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = (double)total;
}
BENCHMARK(BM_ReadDesignFileBytesCold)->Arg(500)->Arg(2048)->Unit(benchmark::kMillisecond);

} // namespace design_memory_bench
