// Writes each fuzz target's seeds, made by the program's own save
// functions, into <folder>/<target>/seed-N: the starting corpus of a run.
#include "fuzz/targets/fuzz_targets.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    for (const FuzzTarget& target : GetFuzzTargets()) {
        std::vector<FuzzBytes> seeds;
        target.seeds(&seeds);
        std::filesystem::path folder = std::filesystem::path(argv[1]) / target.name;
        std::filesystem::create_directories(folder);
        for (size_t i = 0; i < seeds.size(); ++i) {
            std::ofstream out(folder / ("seed-" + std::to_string(i)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seeds[i].data()), (std::streamsize)seeds[i].size());
        }
    }
    return 0;
}
