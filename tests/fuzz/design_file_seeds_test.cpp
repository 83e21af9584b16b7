// The seeds of the design file targets are sound files: each opens whole,
// so that fuzzing starts from files that reach past the first check.
#include "document/active_document.h"
#include "document/older_design_files.h"
#include "document/tavel_doc.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/support_files.h"
#include "support/memory_stream.h"
#include "support/modal_expectations.h"

#include <gtest/gtest.h>

namespace {

std::vector<FuzzBytes> Seeds(const char* target)
{
    std::vector<FuzzBytes> seeds;
    const FuzzTarget* found = FindFuzzTarget(target);
    EXPECT_NE(found, nullptr) << target;
    if (found)
        found->seeds(&seeds);
    return seeds;
}

} // namespace

TEST(DesignFileSeedsTest, SavedDesignsOpenAsFiles)
{
    std::vector<FuzzBytes> seeds = Seeds("design_file");
    ASSERT_EQ(seeds.size(), 7u);
    int backdrops = 0;
    // Opening the torchon design from a file asks whether it becomes bobbin
    // lace (once the program's dialogs are loaded, as after a shell test):
    // Cancel keeps it as saved.
    ModalRecorder keepTorchon([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 331)
            return IDCANCEL;
        return std::nullopt;
    });
    for (const FuzzBytes& seed : seeds) {
        std::string path = WriteFuzzFile(seed.data(), seed.size());
        CTavelDoc document;
        EXPECT_TRUE(document.OnOpenDocument(path.c_str()));
        EXPECT_EQ(document.GetWidth(), 20);
        EXPECT_EQ(document.GetHeight(), 16);
        backdrops += document.GetBackdrop() != nullptr;
    }
    // Cross stitch as an image and as a file, and knitting.
    EXPECT_EQ(backdrops, 3);
}

TEST(DesignFileSeedsTest, OlderDesignsOfEveryVersionRead)
{
    std::vector<FuzzBytes> seeds = Seeds("older_design");
    ASSERT_EQ(seeds.size(), 10u);
    for (const FuzzBytes& seed : seeds) {
        int version = seed[0] % 9 + 1;
        SCOPED_TRACE(version);
        CTavelDoc document;
        CActiveDocumentScope active(&document);
        MemoryStream stream(std::vector<BYTE>(seed.begin() + 1, seed.end()));
        EXPECT_TRUE(ReadOlderDesign(stream.stream, version, seed[0] / 9));
        EXPECT_EQ(document.GetWidth(), 2);
        EXPECT_GE(document.GetLineCount(), 1);
        // Version 8 carries a backdrop record, and the records after it.
        if (seed[0] == 7) {
            EXPECT_NE(document.GetBackdrop(), nullptr);
            EXPECT_EQ(document.GetDesigner(), "Ann");
        }
    }
}
