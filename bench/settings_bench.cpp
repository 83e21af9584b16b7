// The settings cache answering repeated look-ups from memory: 100,000 reads
// spread over the keys of a section, after each key has been read once.
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "platform/base/paths.h"
#include "platform/base/profile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kLookups = 100000;

// A cache of its own on a file of its own, so that the user's settings are
// not touched.
void BM_SettingsCacheLookups(benchmark::State& state)
{
    std::filesystem::path native =
        std::filesystem::temp_directory_path() / ("tavel-bench-" + std::to_string(getpid()) + ".ini");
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

} // namespace
