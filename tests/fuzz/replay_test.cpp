// Every fuzz target's seeds and every reproducer kept in fuzz/reproducers,
// replayed under the sanitizers: whatever a fuzzing run found once stays
// found.
#include "fuzz/targets/fuzz_targets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

FuzzBytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return FuzzBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(FuzzReplay, EveryTargetReadsItsSeeds)
{
    ASSERT_FALSE(GetFuzzTargets().empty());
    for (const FuzzTarget& target : GetFuzzTargets()) {
        SCOPED_TRACE(target.name);
        std::vector<FuzzBytes> seeds;
        target.seeds(&seeds);
        EXPECT_FALSE(seeds.empty());
        for (const FuzzBytes& seed : seeds) {
            EXPECT_FALSE(seed.empty());
            target.run(seed.data(), seed.size());
        }
        // The empty input and a lone byte too.
        target.run(nullptr, 0);
        const uint8_t one = 0xFF;
        target.run(&one, 1);
    }
}

// One test per reproducer file, named <target>_<file>. The design
// reproducers declare the largest grid, which their save walks whole: a
// few seconds each under the sanitizers.
struct Reproducer {
    std::string target;
    std::filesystem::path file;
};

std::vector<Reproducer> KeptReproducers()
{
    std::vector<Reproducer> all;
    std::filesystem::path root = std::filesystem::path(TAVEL_FUZZ_DIR) / "reproducers";
    for (const auto& folder : std::filesystem::directory_iterator(root))
        for (const auto& file : std::filesystem::directory_iterator(folder.path()))
            all.push_back({folder.path().filename().string(), file.path()});
    std::sort(all.begin(), all.end(), [](const Reproducer& a, const Reproducer& b) { return a.file < b.file; });
    return all;
}

class FuzzReproducer : public ::testing::TestWithParam<Reproducer> {};

TEST_P(FuzzReproducer, StaysMended)
{
    const FuzzTarget* target = FindFuzzTarget(GetParam().target.c_str());
    ASSERT_NE(target, nullptr) << GetParam().target;
    FuzzBytes bytes = ReadFile(GetParam().file);
    ASSERT_FALSE(bytes.empty());
    target->run(bytes.data(), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Kept, FuzzReproducer, ::testing::ValuesIn(KeptReproducers()),
                         [](const ::testing::TestParamInfo<Reproducer>& info) {
                             std::string name = info.param.target + "_" + info.param.file.filename().string();
                             for (char& c : name)
                                 if (!std::isalnum((unsigned char)c))
                                     c = '_';
                             return name;
                         });
