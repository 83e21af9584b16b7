// A fuzzing process reads its inputs one after another: each must meet the
// program as every other does, or a finding depends on what ran before it.
// And the process, like a test program that replays the targets, leaves
// nothing behind in the temporary folder when it ends.
#include "document/tavel_doc.h"
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/support_files.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A copy of this process that writes the targets' scratch file, as a test
// program does or after making its folder as a fuzz program does, and
// exits. The test folder is this process's, which cleans it up.
[[noreturn]] void WriteScratchFileAndExit(bool fuzzProgram)
{
    if (fuzzProgram && MakeFuzzProcessFolder().empty())
        std::_Exit(3);
    const uint8_t byte = 1;
    WriteFuzzFile(&byte, 1);
    std::exit(0);
}

} // namespace

// The first test of its suite, which runs in a process of its own: the
// first document of a process is what it is about.
TEST(FuzzProcessTest, DocumentsOfTheFirstAndALaterInputSaveAlike)
{
    MakeFirstDocumentOfProcess();
    auto saved = [] {
        CTavelDoc document;
        return WrittenBytes([&](CStream* s) { document.WriteDesign(s); });
    };
    const FuzzBytes first = saved();
    EXPECT_EQ(first, saved());
}

TEST(FuzzProcessTest, AProcessLeavesNothingInTheTemporaryFolder)
{
    const std::filesystem::path temporary = std::filesystem::path(TestRootFolder()) / "temporary";
    // A fork: the copy sees this process's temporary folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (bool fuzzProgram : {false, true}) {
        SCOPED_TRACE(fuzzProgram ? "fuzz program" : "test program");
        std::filesystem::create_directories(temporary);
        setenv("TMPDIR", temporary.c_str(), 1);
        EXPECT_EXIT(WriteScratchFileAndExit(fuzzProgram), ::testing::ExitedWithCode(0), "");
        unsetenv("TMPDIR");
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(temporary))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>());
        std::filesystem::remove_all(temporary);
    }
}
