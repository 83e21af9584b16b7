// The pattern library: its file per design type, the groups a knitting or
// needlepoint design does not list, the merge of delivered import files,
// names compared exactly, and colours renumbered when a pattern is saved.
#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "motifs/pattern_library.h"
#include "palette/palette_colour.h"
#include "support/file_bytes.h"
#include "support/memory_stream.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string ProgramFile(const char* name)
{
    return TestProgramFolder() + "/" + name;
}

// A pattern of width x 1 cells of colour 1.
std::unique_ptr<CPattern> MakePattern(const char* group, const char* name, int width)
{
    auto pattern = std::make_unique<CPattern>();
    pattern->AllocateGrid(width, 1);
    for (int x = 0; x < width; x++)
        pattern->SetCellAt(x, 0, CCell(1));
    pattern->SetGroup(group);
    pattern->SetName(name);
    return pattern;
}

// Writes a library of the given patterns to the active type's file name
// or to a given program file.
void WriteLibrary(std::vector<CPattern*> patterns, const char* file = nullptr)
{
    CPatternLibrary library;
    for (CPattern* pattern : patterns)
        library.AddCopy(*pattern);
    if (!file) {
        ASSERT_TRUE(library.SaveToFile());
        return;
    }
    CStream* stream = OpenStream(ProgramFile(file).c_str(), 0x11, TRUE);
    ASSERT_NE(stream, nullptr);
    library.Save(stream);
    ASSERT_EQ(CloseStream(stream), 0);
}

std::vector<std::string> Names(const CPatternLibrary& library)
{
    std::vector<std::string> names;
    for (int i = 0; i < library.GetCount(); i++)
        names.push_back(std::string(library.GetGroup(i).GetString()) + "/" + library.GetName(i).GetString());
    return names;
}

int Width(CPatternLibrary& library, int index)
{
    return library.GetAt(index)->GetWidth();
}

// The libraries and deliveries a test writes stay in the program folder,
// where the next test's library would read or import them.
class PatternLibraryTest : public ::testing::Test {
    ProgramFolderAdditionsRemover m_additions;
};

TEST_F(PatternLibraryTest, FileNamesFollowTheActiveDesignType)
{
    struct Case {
        int type;
        const char* library;
        const char* firstNewImport;
    };
    const Case cases[] = {{4, "black.pls", "newblk1.pls"},
                          {16, "needlep.pls", "newnp1.pls"},
                          {2, "knit.pls", "newknt1.pls"},
                          {1, "tavel.pls", "newtv1.pls"},
                          {0x40000, "tavel.pls", "newtv1.pls"}};
    for (const Case& c : cases) {
        CTavelDoc document(c.type, TRUE);
        CActiveDocumentScope active(&document);
        CString path;
        EXPECT_TRUE(GetPatternLibraryFileName(path).Right((int)strlen(c.library)) == c.library) << c.type;
        EXPECT_TRUE(GetPatternImportFileName(path, TRUE, 1).Right((int)strlen(c.firstNewImport)) ==
                    c.firstNewImport)
            << c.type;
    }
}

TEST_F(PatternLibraryTest, AKnittingDesignHidesButKeepsTheNeedlepointGroup)
{
    auto needlepoint = MakePattern("Needlepoint", "Tent", 1);
    auto common = MakePattern("Common", "Bricks", 1);
    WriteLibrary({needlepoint.get(), common.get()}, "knit.pls");
    {
        CTavelDoc knitting(2, TRUE);
        CActiveDocumentScope active(&knitting);
        CPatternLibrary library;
        ASSERT_TRUE(library.LoadFromFile());
        EXPECT_EQ(Names(library), std::vector<std::string>({"Common/Bricks"}));
        ASSERT_TRUE(library.SaveToFile());
    }
    // Read with no design type filter: both patterns are still in the file.
    CStream* stream = OpenStream(ProgramFile("knit.pls").c_str(), 0x23, FALSE);
    ASSERT_NE(stream, nullptr);
    CPatternLibrary all;
    all.Load(stream);
    CloseStream(stream);
    EXPECT_EQ(Names(all), std::vector<std::string>({"Common/Bricks", "Needlepoint/Tent"}));
}

TEST_F(PatternLibraryTest, DeliveredPatternsReplaceOnlyUnchangedOnes)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    // The user's library: Rose as delivered, Leaf edited (2 cells wide),
    // and a pattern of their own.
    auto rose = MakePattern("Common", "Rose", 1);
    auto leafEdited = MakePattern("Common", "Leaf", 2);
    auto own = MakePattern("Mine", "Dots", 1);
    WriteLibrary({rose.get(), leafEdited.get(), own.get()});
    // Delivered before: Rose and Leaf 1 cell wide. Delivered now: new
    // versions of both, 3 cells wide, and Star.
    auto leaf = MakePattern("Common", "Leaf", 1);
    WriteLibrary({rose.get(), leaf.get()}, "oldtv1.pls");
    auto rose3 = MakePattern("Common", "Rose", 3);
    auto leaf3 = MakePattern("Common", "Leaf", 3);
    auto star = MakePattern("Common", "Star", 3);
    WriteLibrary({rose3.get(), leaf3.get(), star.get()}, "newtv1.pls");
    const std::string before = ReadFileBytes(ProgramFile("tavel.pls"));

    CPatternLibrary library;
    ASSERT_TRUE(library.LoadFromFile());
    EXPECT_EQ(Names(library), std::vector<std::string>({"Common/Leaf", "Mine/Dots", "Common/Rose", "Common/Star"}));
    EXPECT_EQ(Width(library, 0), 2);
    EXPECT_EQ(Width(library, 2), 3);
    EXPECT_FALSE(std::filesystem::exists(ProgramFile("oldtv1.pls")));
    EXPECT_FALSE(std::filesystem::exists(ProgramFile("newtv1.pls")));
    EXPECT_NE(ReadFileBytes(ProgramFile("tavel.pls")), before);
    CPatternLibrary reread;
    ASSERT_TRUE(reread.LoadFromFile());
    EXPECT_EQ(Names(reread), Names(library));
}

TEST_F(PatternLibraryTest, IncompleteDeliveriesAreLeftAlone)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    auto rose = MakePattern("Common", "Rose", 1);
    WriteLibrary({rose.get()});
    // A second pair without a first, and then a first "old" alone.
    WriteLibrary({rose.get()}, "oldtv2.pls");
    WriteLibrary({rose.get()}, "newtv2.pls");
    CPatternLibrary library;
    ASSERT_TRUE(library.LoadFromFile());
    EXPECT_EQ(library.GetCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(ProgramFile("oldtv2.pls")));
    WriteLibrary({rose.get()}, "oldtv1.pls");
    ASSERT_TRUE(library.LoadFromFile());
    EXPECT_EQ(library.GetCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(ProgramFile("oldtv1.pls")));
    // Names are compared exactly.
    EXPECT_EQ(library.Find("Common", "Rose"), 0);
    EXPECT_EQ(library.Find("Common", "rose"), -1);
    EXPECT_EQ(library.Find("common", "Rose"), -1);
}

TEST_F(PatternLibraryTest, ImportFilesStayWhenTheLibraryCannotBeWritten)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    auto star = MakePattern("Common", "Star", 3);
    WriteLibrary({}, "oldtv1.pls");
    WriteLibrary({star.get()}, "newtv1.pls");
    // A folder where the library file would be: it cannot be written.
    std::filesystem::remove_all(ProgramFile("tavel.pls"));
    std::filesystem::create_directory(ProgramFile("tavel.pls"));
    CPatternLibrary library;
    CString path;
    const std::string failed = "Failed to save data to file " + std::string(GetPatternLibraryFileName(path));
    ExpectMessageBox box(failed, IDOK);
    box.Then(failed, IDOK);
    library.ImportNewPatterns();
    EXPECT_EQ(Names(library), std::vector<std::string>({"Common/Star"}));
    EXPECT_FALSE(library.SaveToFile());
    EXPECT_TRUE(std::filesystem::exists(ProgramFile("oldtv1.pls")));
    EXPECT_TRUE(std::filesystem::exists(ProgramFile("newtv1.pls")));
    std::filesystem::remove_all(ProgramFile("tavel.pls"));
}

TEST_F(PatternLibraryTest, SavingRenumbersAPatternsColours)
{
    CPattern pattern;
    pattern.AllocateGrid(2, 1);
    pattern.SetCellAt(0, 0, CCell(3));
    pattern.SetCellAt(1, 0, CCell(7));
    const COLORREF seven = pattern.GetColour(CString(), 7).GetChartRgb(CString());
    pattern.SetLastColourIndex(10);
    MemoryStream stream;
    pattern.SavePattern(stream.stream);
    EXPECT_EQ(pattern.GetCellAt(0, 0)->GetTopLeft(), 1);
    EXPECT_EQ(pattern.GetCellAt(1, 0)->GetTopLeft(), 2);
    EXPECT_EQ(pattern.GetLastColourIndex(), 2);
    EXPECT_EQ(pattern.GetColour(CString(), 2).GetChartRgb(CString()), seven);
    RewindStream(stream.stream);
    CPattern read;
    read.LoadPattern(stream.stream);
    EXPECT_EQ(read.GetCellAt(1, 0)->GetTopLeft(), 2);
    EXPECT_EQ(read.GetLastColourIndex(), 2);

    // An empty library: chunk 3912 holding the count 0.
    CPatternLibrary empty;
    MemoryStream emptyStream;
    empty.Save(emptyStream.stream);
    EXPECT_EQ(emptyStream.Bytes(), std::vector<BYTE>({0x48, 0x0F, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
}

} // namespace
