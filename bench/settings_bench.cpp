// The settings cache answering repeated look-ups from memory: 100,000 reads
// spread over the keys of a section, after each key has been read once.
#include "bench_folders.h"

#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "platform/base/paths.h"
#include "platform/base/profile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

constexpr int kLookups = 100000;

// A cache of its own on a file of its own, so that the user's settings are
// not touched.
void BM_SettingsCacheLookups(benchmark::State& state)
{
    std::filesystem::path native =
        std::filesystem::path(BenchRunFolder()) / ("tavel-bench-" + std::to_string(getpid()) + ".ini");
    std::string fileName = WindowsPathFromNative(native.string());
    std::vector<std::string> keys;
    for (int i = 0; i < state.range(0); ++i) {
        keys.push_back("BenchKey" + std::to_string(i));
        WritePrivateProfileString("Bench Settings", keys.back().c_str(), std::to_string(i).c_str(),
                                  fileName.c_str());
    }
    CSettingsCache cache;
    for (const std::string& key : keys)
        cache.GetString(fileName.c_str(), "Bench Settings", key.c_str(), "");
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; i < kLookups; ++i)
            sum += cache.GetString(fileName.c_str(), "Bench Settings", keys[i % keys.size()].c_str(), "")
                       .GetLength();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
    std::filesystem::remove(native);
}
// "Program Settings" holds about a hundred keys; the search is linear.
BENCHMARK(BM_SettingsCacheLookups)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Typed accessors of "Program Settings" through the program's cache (int,
// double and string values), as callers use them: 100,000 reads.
void BM_SettingAccessors(benchmark::State& state)
{
    for (auto _ : state) {
        long long sum = 0;
        for (int i = 0; i < kLookups / 4; ++i) {
            sum += GetGridSpacing();
            sum += GetPaletteWidth();
            sum += (long long)GetBSRepeatLength();
            sum += GetEnlargeTTSymbol().GetLength();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_SettingAccessors)->Unit(benchmark::kMillisecond);

// A settings file of the size the program keeps: 20 sections of 20 keys
// (about 400 lines, 12 KB), in a file of the benchmark's own.
struct BenchSettingsFile {
    std::filesystem::path native;
    std::string fileName;
    std::string content;

    BenchSettingsFile()
    {
        native = std::filesystem::path(BenchRunFolder()) / ("tavel-bench-write-" + std::to_string(getpid()) + ".ini");
        fileName = WindowsPathFromNative(native.string());
        for (int s = 0; s < 20; ++s) {
            content += "[Bench Section " + std::to_string(s) + "]\r\n";
            for (int k = 0; k < 20; ++k)
                content += "BenchKey" + std::to_string(k) + "=value of key " + std::to_string(k) + "\r\n";
            content += "\r\n";
        }
        FILE* f = std::fopen(native.c_str(), "wb");
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
    ~BenchSettingsFile() { std::filesystem::remove(native); }
};

constexpr int kBurstWrites = 100;

// A burst of 100 writes to keys of one section, as the toolbar layout and
// the settings dialogs make them. Arg 1: every write changes its value;
// arg 0: every value is already stored.
void BM_SettingsWriteBurst(benchmark::State& state)
{
    BenchSettingsFile file;
    const bool change = state.range(0) != 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kBurstWrites; ++i) {
            const std::string key = "BenchKey" + std::to_string(i % 20);
            const std::string value =
                change ? std::to_string(round) + " " + std::to_string(i) : "value of key " + std::to_string(i % 20);
            WritePrivateProfileString("Bench Section 7", key.c_str(), value.c_str(), file.fileName.c_str());
        }
    }
    state.SetItemsProcessed(state.iterations() * kBurstWrites);
}
BENCHMARK(BM_SettingsWriteBurst)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reference: the least a write that reaches the disk at once costs, the
// same bytes written to a new file and renamed over the old one, 100 times.
void BM_SettingsWriteBurstReference(benchmark::State& state)
{
    BenchSettingsFile file;
    const std::string temporary = file.native.string() + ".new";
    for (auto _ : state) {
        for (int i = 0; i < kBurstWrites; ++i) {
            int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            benchmark::DoNotOptimize(write(fd, file.content.data(), file.content.size()));
            close(fd);
            std::rename(temporary.c_str(), file.native.c_str());
        }
    }
    state.SetItemsProcessed(state.iterations() * kBurstWrites);
}
BENCHMARK(BM_SettingsWriteBurstReference)->Unit(benchmark::kMillisecond);

} // namespace
