/*
 * Checks how a list of stitch definitions is written, read, ordered and trimmed, and how it
 * reports to its document and the stitch bar. Most tests build a library from small named
 * stitches, save it to memory and compare or damage the bytes before loading them again. The later
 * ones go through the real stitch files, whose path depends on the active document, so that
 * document has to be set before a file is saved or loaded. The bar is replaced by two callbacks on
 * global variables, which the fixture resets before each test.
 */
#include "stitches/stitch_library.h"

#include "chart/chart.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/compression.h"
#include "foundation/streams.h"
#include "foundation/view_settings.h"
#include "lines/line_segment.h"
#include "platform/base/files.h"
#include "shell/program_files.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_definition.h"

#include "support/memory_stream.h"
#include "support/sample_stitches.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

int IntAt(const std::vector<BYTE>& bytes, size_t offset)
{
    // Copied with memcpy because the offset need not be aligned for an int. The caller makes sure
    // that four bytes are there.
    int value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

void PutInt(std::vector<BYTE>& bytes, size_t offset, int value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

void AppendInt(std::vector<BYTE>& bytes, int value)
{
    // The vector grows first, since PutInt only overwrites bytes that already exist.
    bytes.resize(bytes.size() + 4);
    PutInt(bytes, bytes.size() - 4, value);
}

void AddNamed(CStitchLibrary& library, const char* name)
{
    // The stitch made here is a temporary that is gone after this statement, so the library cannot
    // rely on it afterwards.
    library.AddCopy(*MakeDiagonalStitch(name));
}

std::vector<std::string> Names(const CStitchLibrary& library)
{
    std::vector<std::string> names;
    for (int i = 0; i < library.GetCount(); i++)
        names.emplace_back(library.GetAt(i)->GetName().GetString());
    return names;
}

std::vector<BYTE> SavedLibrary(const CStitchLibrary& library)
{
    // Going through a memory stream gives the exact bytes, which lets tests compare two libraries
    // whole or patch single fields.
    MemoryStream memory;
    library.Save(memory.stream);
    return memory.Bytes();
}

// The stitch bar as the libraries see it: refreshes counted, a chosen
// selection.
int g_refreshes = 0;
// -1 stands for no selection.
int g_selected = -1;

// The file keepers are members, so they are constructed before SetUp deletes the files and
// destroyed after TearDown. Moving the deletion into a member declared ahead of them would break
// that order.
class StitchBarFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests write their own stitch files in place of the shipped
        // ones.
        for (const char* name : {"needlep.stc", "crochet.stc", "hardangr.stc"}) {
            CString path;
            DeleteFile(*GetProgramFilePath(&path, name));
        }
        // The callbacks capture nothing and work on these globals, so values left by an earlier
        // test would spoil the counts.
        g_refreshes = 0;
        g_selected = -1;
        StitchBarRequests requests;
        requests.refresh = [] { g_refreshes++; };
        requests.selectedIndex = [] { return g_selected; };
        SetStitchBarRequests(requests);
    }
    void TearDown() override
    {
        // Empty requests detach the bar, so later library changes no longer reach the counters of
        // this fixture.
        SetStitchBarRequests(StitchBarRequests());
        SetActiveDocument(nullptr);
    }

private:
    // The shipped stitch files go back when the test is over: the program's
    // later starts in this process load them.
    ProgramFileKeeper needlepoint{"needlep.stc"}, crochet{"crochet.stc"}, hardanger{"hardangr.stc"};
};

using StitchLibraryTest = StitchBarFixture;

std::string ProgramFile(const char* name)
{
    CString path;
    // The text is copied into the returned string before the local path is destroyed.
    return GetProgramFilePath(&path, name)->GetString();
}

std::vector<BYTE> FileBytes(const std::string& path)
{
    std::vector<BYTE> bytes;
    int fd = crt_open(path.c_str(), CRT_O_RDONLY | CRT_O_BINARY);
    // A file that cannot be opened gives no bytes, the same result as an empty file. The
    // compressed file test uses this to show that a file was not written.
    if (fd < 0)
        return bytes;
    BYTE buffer[4096];
    // The loop ends on 0 at the end of the file and on a negative result after an error. Whatever
    // was read up to then is returned.
    for (int n; (n = crt_read(fd, buffer, sizeof buffer)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    crt_close(fd);
    return bytes;
}

} // namespace

TEST_F(StitchLibraryTest, EmptyLibrarySavesACountOfZeroAndReadsBackEmpty)
{
    CStitchLibrary empty;
    const std::vector<BYTE> bytes = SavedLibrary(empty);
    // Four ints make up the 16 bytes: the tag 492, the chunk length, the count and the end marker
    // -1. The length is 4 because it covers only the count.
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(IntAt(bytes, 0), 492);
    EXPECT_EQ(IntAt(bytes, 4), 4);
    EXPECT_EQ(IntAt(bytes, 8), 0);
    EXPECT_EQ(IntAt(bytes, 12), -1);

    // Reading empties the library first.
    CStitchLibrary library;
    // This entry has to be gone after loading, or the count below would be 1.
    AddNamed(library, "old");
    MemoryStream memory;
    memory.Replace(bytes);
    EXPECT_TRUE(library.Load(memory.stream));
    EXPECT_EQ(library.GetCount(), 0);
}

TEST_F(StitchLibraryTest, SavedLibraryReadsBackInOrder)
{
    CStitchLibrary library;
    AddNamed(library, "Tent");
    CChart chart;
    chart.AllocateGrid(2, 3);
    CLineSegment line;
    line.SetStart(CDoublePoint(0, 0));
    line.SetEnd(CDoublePoint(2, 3));
    line.SetColour(1);
    chart.AddLine(line);
    line.SetEnd(CDoublePoint(2, 0));
    chart.AddLine(line);
    library.AddFromChart("Scotch", chart);
    // The name is used a second time on purpose: names need not be unique, and both entries must
    // come back in their places.
    AddNamed(library, "Tent");

    const std::vector<BYTE> bytes = SavedLibrary(library);
    EXPECT_EQ(IntAt(bytes, 0), 492);
    // The length leaves out 12 bytes: 8 for the tag and the length itself, and 4 for the end
    // marker after the chunk.
    EXPECT_EQ(IntAt(bytes, 4), (int)bytes.size() - 12);
    EXPECT_EQ(IntAt(bytes, 8), 3);
    // The first definition's header: 42 bytes and the name.
    EXPECT_EQ(IntAt(bytes, 12), 376);
    // The 42 bytes are 2 for the name length, 4 each for properties and symbol, and 32 for the
    // four coordinates as doubles. "Tent" adds 4.
    EXPECT_EQ(IntAt(bytes, 16), 42 + 4);
    EXPECT_EQ(IntAt(bytes, bytes.size() - 4), -1);

    CStitchLibrary copy;
    MemoryStream memory;
    memory.Replace(bytes);
    copy.Load(memory.stream);
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"Tent", "Scotch", "Tent"}));
    const CStitchDefinition* scotch = copy.GetAt(1);
    EXPECT_EQ(scotch->GetGridWidth(), 2);
    EXPECT_EQ(scotch->GetGridHeight(), 3);
    EXPECT_EQ(scotch->GetSegmentCount(), 2);
    EXPECT_EQ(scotch->GetProperties(), library.GetAt(1)->GetProperties());
    EXPECT_EQ(scotch->GetEndPoint(), library.GetAt(1)->GetEndPoint());
    // Saving the copy again must give identical bytes, which also covers fields that the getters
    // above do not read.
    EXPECT_EQ(SavedLibrary(copy), bytes);
}

TEST_F(StitchLibraryTest, EveryLibraryChunkIsReadAndOtherChunksAreSkipped)
{
    CStitchLibrary first, second;
    AddNamed(first, "A");
    AddNamed(second, "B");
    AddNamed(second, "C");
    std::vector<BYTE> a = SavedLibrary(first), b = SavedLibrary(second);
    // An unknown chunk, then both libraries' chunks without the first end
    // marker.
    std::vector<BYTE> bytes;
    AppendInt(bytes, 999);
    AppendInt(bytes, 4);
    AppendInt(bytes, 7);
    // The last four bytes are the end marker. Left in, it would stop the reading before the second
    // library's chunk.
    bytes.insert(bytes.end(), a.begin(), a.end() - 4);
    bytes.insert(bytes.end(), b.begin(), b.end());
    MemoryStream memory;
    memory.Replace(bytes);
    CStitchLibrary library;
    library.Load(memory.stream);
    EXPECT_EQ(Names(library), (std::vector<std::string>{"A", "B", "C"}));
}

// A definition of an older file: name (373), properties and symbol (374),
// start and end (375) and the geometry (378), built byte by byte. The old
// properties chunk sets bit 0x200 (Stretch to Fit off) over the stored
// 0x102, giving 0x302; the current header chunk (376) keeps 0x102 as it is.
TEST(StitchDefinitionFileTest, OlderPropertiesChunkTurnsStretchToFitOff)
{
    // A chunk is its tag, the size of its body and the body. The size does not count the 8 bytes
    // in front.
    const auto chunk = [](std::vector<BYTE>& bytes, int tag, const std::vector<BYTE>& body) {
        AppendInt(bytes, tag);
        AppendInt(bytes, (int)body.size());
        bytes.insert(bytes.end(), body.begin(), body.end());
    };
    // Text is stored as a two-byte length, low byte first, and then the characters without a
    // closing zero. The high byte is fixed at 0, so this helper is good for up to 255 characters.
    const auto text = [](std::vector<BYTE>& body, const char* s) {
        const size_t n = std::strlen(s);
        body.push_back((BYTE)n);
        body.push_back(0);
        body.insert(body.end(), s, s + n);
    };
    const auto real = [](std::vector<BYTE>& body, double v) {
        BYTE raw[8];
        std::memcpy(raw, &v, 8);
        body.insert(body.end(), raw, raw + 8);
    };
    std::vector<BYTE> geometry;
    // The three leading ints are the grid width 2, the grid height 1 and the number of lines, 1,
    // as the checks at the end of the test confirm.
    AppendInt(geometry, 2);
    AppendInt(geometry, 1);
    AppendInt(geometry, 1);
    // Two 16-bit values with the low byte first: 1, 0 is 1 and 0, 1 is 256.
    for (BYTE b : {1, 0, 0, 1}) // colour 1, width 256
        geometry.push_back(b);
    for (int v : {0, 128, 512, 128}) // (0, 0.5) to (2, 0.5) in 1/256 cells
        AppendInt(geometry, v);

    std::vector<BYTE> name, properties, points, header;
    text(name, "Old");
    AppendInt(properties, 0x102);
    AppendInt(properties, 5);
    for (double v : {0.0, 0.5, 2.0, 0.5})
        real(points, v);
    // The current header holds in one body what the older format spreads over three chunks, in the
    // same order: name, properties, symbol, start and end.
    text(header, "New");
    AppendInt(header, 0x102);
    AppendInt(header, 5);
    for (double v : {0.0, 0.5, 2.0, 0.5})
        real(header, v);

    std::vector<BYTE> older;
    chunk(older, 373, name);
    chunk(older, 374, properties);
    chunk(older, 375, points);
    chunk(older, 378, geometry);
    AppendInt(older, -1);
    std::vector<BYTE> current;
    chunk(current, 376, header);
    chunk(current, 378, geometry);
    AppendInt(current, -1);

    struct Case {
        const std::vector<BYTE>* bytes;
        const char* name;
        DWORD properties;
    };
    for (const Case& c : {Case{&older, "Old", 0x302}, Case{&current, "New", 0x102}}) {
        MemoryStream memory;
        memory.Replace(*c.bytes);
        CStitchDefinition definition;
        definition.Load(memory.stream);
        EXPECT_STREQ(definition.GetName().GetString(), c.name);
        EXPECT_EQ(definition.GetProperties(), c.properties) << c.name;
        EXPECT_EQ(definition.GetSymbol(), 5);
        EXPECT_EQ(definition.GetGridWidth(), 2);
        EXPECT_EQ(definition.GetGridHeight(), 1);
        // An assertion, not an expectation, so that a failed geometry read ends the test before
        // the points are compared.
        ASSERT_EQ(definition.GetSegmentCount(), 1);
        EXPECT_EQ(definition.GetStartPoint(), CDoublePoint(0.0, 0.5));
        EXPECT_EQ(definition.GetEndPoint(), CDoublePoint(2.0, 0.5));
    }
}

TEST_F(StitchLibraryTest, DamagedDataKeepsTheDefinitionsReadBeforeIt)
{
    CStitchLibrary source;
    AddNamed(source, "A");
    AddNamed(source, "B");
    AddNamed(source, "C");
    const std::vector<BYTE> sound = SavedLibrary(source);
    // All three names have one letter, so the definitions are equally long. The 16 bytes taken off
    // are the tag, length, count and end marker around them.
    const size_t definitionSize = (sound.size() - 16) / 3;
    // The definitions start at offset 12, behind the tag, the length and the count.
    const size_t second = 12 + definitionSize;
    ASSERT_EQ(IntAt(sound, second), 376);

    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        std::vector<std::string> names;
    };
    std::vector<Case> cases;
    std::vector<BYTE> bytes = sound;
    // Four bytes into the definition, behind the tag 376, lies the length of its header chunk.
    // With that length broken the start of C cannot be found either, so only A is left.
    PutInt(bytes, second + 4, 1 << 30);
    cases.push_back({"chunk length past the end", bytes, {"A"}});
    bytes = sound;
    PutInt(bytes, second + 4, -5);
    cases.push_back({"negative chunk length", bytes, {"A"}});
    bytes = sound;
    // The count only limits the reading, which ends earlier when the definitions run out. All
    // three are still found.
    PutInt(bytes, 8, 2000000000);
    cases.push_back({"count far beyond the data", bytes, {"A", "B", "C"}});
    bytes = sound;
    // A negative count yields an empty library, even though three whole definitions follow it.
    PutInt(bytes, 8, -3);
    cases.push_back({"negative count", bytes, {}});
    // The library chunk cut in the second definition: its outer length
    // fits what is left, so only the inner list runs out.
    bytes.assign(sound.begin(), sound.begin() + (long)(second + 20));
    // The outer length is made to match the shortened data, without the 8 bytes of tag and length.
    PutInt(bytes, 4, (int)bytes.size() - 8);
    cases.push_back({"cut inside a definition", bytes, {"A"}});
    // Ten bytes hold the tag, the length and half of the count, so no definition is reached.
    bytes.assign(sound.begin(), sound.begin() + 10);
    cases.push_back({"cut inside the chunk header", bytes, {}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStream memory;
        memory.Replace(c.bytes);
        CStitchLibrary library;
        // Load returns TRUE for damaged data too, so a caller cannot tell from the result that
        // definitions were lost.
        EXPECT_TRUE(library.Load(memory.stream));
        EXPECT_EQ(Names(library), c.names);
    }
}

TEST_F(StitchLibraryTest, SortingIgnoresCaseAndKeepsEqualNamesInOrder)
{
    CStitchLibrary library;
    AddNamed(library, "b");
    AddNamed(library, "A");
    AddNamed(library, "a");
    // The address is kept to tell two things apart after sorting: that "A" stays ahead of the
    // equal "a", and that the definition itself has moved in the list and was not made anew.
    const CStitchDefinition* upper = library.GetAt(1);
    library.SortByName();
    EXPECT_EQ(Names(library), (std::vector<std::string>{"A", "a", "b"}));
    EXPECT_EQ(library.GetAt(0), upper);

    // Bytes above 127 sort after the letters.
    CStitchLibrary accented;
    // 0xE9 is 233 as an unsigned byte but -23 as a signed char. A signed comparison would put this
    // name before "Zigzag".
    AddNamed(accented, "\xE9toile");
    AddNamed(accented, "Zigzag");
    accented.SortByName();
    EXPECT_EQ(Names(accented), (std::vector<std::string>{"Zigzag", "\xE9toile"}));
}

TEST_F(StitchLibraryTest, MoveTakesOutAndInserts)
{
    struct Case {
        int from, to;
        std::vector<std::string> names;
    };
    // The target index counts in the list after the entry has been taken out. For 0 to 2, removing
    // A leaves B, C, D, and inserting at 2 gives B, C, A, D. With four entries, -1 and 4 are out
    // of range and leave the order alone.
    const std::vector<Case> cases = {
        {0, 2, {"B", "C", "A", "D"}},
        {3, 1, {"A", "D", "B", "C"}},
        {2, 2, {"A", "B", "C", "D"}},
        {-1, 2, {"A", "B", "C", "D"}},
        {1, 4, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        CTavelDoc document;
        CStitchLibrary& library = document.GetStitchLibrary();
        for (const char* name : {"A", "B", "C", "D"})
            AddNamed(library, name);
        // Adding the four stitches has marked the document, so the mark is cleared to see what
        // Move does by itself. It sets none.
        document.SetChanged(FALSE);
        library.Move(c.from, c.to);
        EXPECT_EQ(Names(library), c.names);
        EXPECT_FALSE(document.IsChanged());
    }
}

TEST_F(StitchLibraryTest, IndexesOutsideTheListDoNothing)
{
    CStitchLibrary library;
    AddNamed(library, "A");
    EXPECT_EQ(library.GetAt(-1), nullptr);
    EXPECT_EQ(library.GetAt(1), nullptr);
    // Both ends are tried, one below the first index and one past the last. Neither may remove the
    // single entry.
    library.RemoveAt(-1);
    library.RemoveAt(1);
    EXPECT_EQ(library.GetCount(), 1);
    library.RemoveAt(0);
    EXPECT_EQ(library.GetCount(), 0);
}

TEST_F(StitchLibraryTest, DocumentLibraryMarksChangesAndRefreshesTheBar)
{
    CTavelDoc document;
    CStitchLibrary& library = document.GetStitchLibrary();
    EXPECT_EQ(library.GetDocument(), &document);
    CStitchLibrary free;
    EXPECT_EQ(free.GetDocument(), nullptr);

    // Emptying an empty library changes nothing.
    library.RemoveAll();
    EXPECT_FALSE(document.IsChanged());
    EXPECT_EQ(g_refreshes, 0);

    // AddCopy marks the document and refreshes the bar once for each stitch added.
    AddNamed(library, "A");
    EXPECT_TRUE(document.IsChanged());
    EXPECT_EQ(g_refreshes, 1);

    document.SetChanged(FALSE);
    CChart chart;
    chart.AllocateGrid(1, 1);
    library.AddFromChart("B", chart);
    // AddFromChart and RemoveAt act on the list alone: no change mark and no refresh. Code that
    // calls them on a document's library cannot count on either.
    library.RemoveAt(1);
    EXPECT_FALSE(document.IsChanged());
    EXPECT_EQ(g_refreshes, 1);

    library.RemoveAll();
    EXPECT_EQ(library.GetCount(), 0);
    EXPECT_TRUE(document.IsChanged());
    EXPECT_EQ(g_refreshes, 2);

    // A library no document holds refreshes nothing.
    AddNamed(free, "A");
    free.RemoveAll();
    EXPECT_EQ(g_refreshes, 2);
}

TEST_F(StitchLibraryTest, RemovingUnusedKeepsTheStitchesTheDesignPlaces)
{
    CTavelDoc document;
    document.AllocateGrid(10, 10);
    // The placed stitch comes from this separate definition and not from one in the library, so
    // the two can only be matched by name.
    auto used = MakeDiagonalStitch("Used");
    document.AppendSpecialtyStitch(CPlacedStitch(1, 1, 1, used.get()), FALSE);
    CStitchLibrary& library = document.GetStitchLibrary();
    for (const char* name : {"Gone", "Used", "used", "Gone", "Used"})
        AddNamed(library, name);
    document.SetChanged(FALSE);
    g_refreshes = 0;

    library.RemoveUnused();
    // The names must match exactly: "used" goes, while both entries called "Used" stay. Three
    // entries are removed, but the bar is refreshed only once.
    EXPECT_EQ(Names(library), (std::vector<std::string>{"Used", "Used"}));
    EXPECT_TRUE(document.IsChanged());
    EXPECT_EQ(g_refreshes, 1);

    // Nothing to remove: no change mark.
    document.SetChanged(FALSE);
    library.RemoveUnused();
    EXPECT_FALSE(document.IsChanged());
    EXPECT_EQ(g_refreshes, 1);

    // A library without a document keeps everything.
    CStitchLibrary free;
    AddNamed(free, "Gone");
    // With no document there is no design to compare with, so nothing counts as unused.
    free.RemoveUnused();
    EXPECT_EQ(free.GetCount(), 1);
}

TEST_F(StitchLibraryTest, RemovingTheSelectedBarStitch)
{
    CTavelDoc document;
    CStitchLibrary& library = document.GetStitchLibrary();
    for (const char* name : {"A", "B", "C"})
        AddNamed(library, name);
    document.SetChanged(FALSE);
    g_refreshes = 0;

    // The valid indexes are 0 to 2. -1 means no selection and 3 is one past the end, and both must
    // leave library, change mark and bar alone.
    for (int selection : {-1, 3}) {
        g_selected = selection;
        library.RemoveSelectedBarStitch();
    }
    EXPECT_EQ(library.GetCount(), 3);
    EXPECT_FALSE(document.IsChanged());
    EXPECT_EQ(g_refreshes, 0);

    g_selected = 1;
    library.RemoveSelectedBarStitch();
    EXPECT_EQ(Names(library), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(document.IsChanged());
    EXPECT_EQ(g_refreshes, 1);

    // Without a bar nothing is selected.
    SetStitchBarRequests(StitchBarRequests());
    // g_selected is still 1, a valid index in the remaining A and C. The unchanged count therefore
    // shows that the selection comes through the callback, which is now unset.
    library.RemoveSelectedBarStitch();
    EXPECT_EQ(library.GetCount(), 2);
}

TEST_F(StitchLibraryTest, StitchFileFollowsTheActiveDesignType)
{
    struct Case {
        int type;
        const char* file;
    };
    const std::vector<Case> cases = {{128, "hardangr.stc"}, {64, "crochet.stc"}, {16, "needlep.stc"},
                                     {1, "needlep.stc"},    {0, "needlep.stc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CTavelDoc document;
        document.SetDesignType(c.type);
        // The row with type 0 stands for no active document at all, which leads to the same file
        // as types 16 and 1.
        SetActiveDocument(c.type ? &document : nullptr);
        CString path;
        EXPECT_EQ(std::string(GetStitchFilePath(&path)->GetString()), ProgramFile(c.file));
        // The document ends with this pass of the loop, so it must not stay active.
        SetActiveDocument(nullptr);
    }
}

TEST_F(StitchLibraryTest, StitchFileIsWrittenCompressedAndReadsBack)
{
    CTavelDoc crochet;
    crochet.SetDesignType(64);
    SetActiveDocument(&crochet);
    CStitchLibrary library;
    AddNamed(library, "Chain");
    AddNamed(library, "Slip");
    EXPECT_TRUE(library.SaveStitchFile());

    const std::vector<BYTE> file = FileBytes(ProgramFile("crochet.stc"));
    // The size is asserted first so that memcmp does not read past the end of a short file.
    ASSERT_GE(file.size(), sizeof kCompressedFileSignature);
    EXPECT_EQ(std::memcmp(file.data(), kCompressedFileSignature, sizeof kCompressedFileSignature), 0);
    // SetUp deleted this file, so no bytes here means that saving touched only the file of the
    // active design type.
    EXPECT_TRUE(FileBytes(ProgramFile("needlep.stc")).empty());

    CStitchLibrary read;
    AddNamed(read, "replaced");
    EXPECT_TRUE(read.LoadStitchFile());
    EXPECT_EQ(Names(read), (std::vector<std::string>{"Chain", "Slip"}));

    // Another type's file does not exist: the library keeps its entries.
    crochet.SetDesignType(128);
    EXPECT_TRUE(read.LoadStitchFile());
    EXPECT_EQ(read.GetCount(), 2);
    SetActiveDocument(nullptr);
}

TEST_F(StitchLibraryTest, PlainStitchFileIsReadAsWell)
{
    CStitchLibrary library;
    AddNamed(library, "Tent");
    CString path;
    // No document is active, so the path is that of needlep.stc. LoadStitchFile below resolves to
    // the same file.
    GetStitchFilePath(&path);
    CStream* stream = OpenStream(path, 0x11, FALSE);
    ASSERT_NE(stream, nullptr);
    library.Save(stream);
    // The stream is closed before the file is opened again for reading, so that all of it has been
    // written.
    CloseStream(stream);

    CStitchLibrary read;
    read.LoadStitchFile();
    EXPECT_EQ(Names(read), (std::vector<std::string>{"Tent"}));
}

TEST_F(StitchLibraryTest, NewDocumentTakesTheListedStitchesFromItsFile)
{
    CTavelDoc needlepoint;
    needlepoint.SetDesignType(16);
    needlepoint.SetChanged(FALSE);
    SetActiveDocument(&needlepoint);
    CStitchLibrary file;
    for (const char* name : {"Tent", "Scotch", "Tent", "Byzantine"})
        AddNamed(file, name);
    file.SaveStitchFile();
    SetToolbarStitch(0, "Tent");
    SetToolbarStitch(1, "Byzantine");
    // The empty slot ends the list, so "Scotch" in slot 3 is not taken although the file has it.
    // "Tent" is listed once but brings in both entries of that name.
    SetToolbarStitch(2, "");
    SetToolbarStitch(3, "Scotch");
    SetActiveDocument(nullptr);

    // Filled while another document is active, which stays active.
    CTavelDoc other;
    SetActiveDocument(&other);
    needlepoint.FillStitchLibraryFromSettings();
    EXPECT_EQ(Names(needlepoint.GetStitchLibrary()), (std::vector<std::string>{"Tent", "Tent", "Byzantine"}));
    EXPECT_FALSE(needlepoint.IsChanged());
    EXPECT_EQ(GetActiveDocument(), &other);

    // A library with stitches is kept as it is.
    SetActiveDocument(&needlepoint);
    // With slot 0 empty the list has no entries, and a fresh fill would take all four stitches.
    // The count of 3 shows that the filled library was left alone.
    SetToolbarStitch(0, "");
    needlepoint.FillStitchLibraryFromSettings();
    EXPECT_EQ(needlepoint.GetStitchLibrary().GetCount(), 3);

    // Without a listed stitch every stitch of the file is taken; a changed
    // design stays changed.
    CTavelDoc fresh;
    fresh.SetDesignType(16);
    fresh.SetChanged(TRUE);
    // The list is still cut off at slot 0, so the names in slots 1 and 3 play no part and the
    // whole file is taken in file order.
    fresh.FillStitchLibraryFromSettings();
    EXPECT_EQ(Names(fresh.GetStitchLibrary()), (std::vector<std::string>{"Tent", "Scotch", "Tent", "Byzantine"}));
    EXPECT_TRUE(fresh.IsChanged());

    // Designs without a stitch bar get nothing.
    CTavelDoc cross;
    cross.SetDesignType(1);
    // needlep.stc exists and holds four stitches at this point, so the empty result comes from the
    // design type and not from a missing file.
    cross.FillStitchLibraryFromSettings();
    EXPECT_EQ(cross.GetStitchLibrary().GetCount(), 0);
    // The documents are locals and are destroyed before TearDown runs, so the active pointer has
    // to be cleared here.
    SetActiveDocument(nullptr);
}
