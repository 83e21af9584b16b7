// A design file in the program's compressed form made to expand without
// end (fuzz/reproducers/design_file/expanding-to-thirty-megabytes: 106,036
// bytes whose codes give 30,000,000): every reading of it, File > Open,
// the plain reads and the scan's skimming walk, stops at 128 times the
// file's size, where no file the program writes reaches.
#include "shell/shell_fixture.h"

#include "database/design_facts.h"
#include "chart/design_info.h"
#include "foundation/chunk_image_bound.h"
#include "foundation/compression.h"
#include "foundation/referenced_files.h"
#include "foundation/streams.h"
#include "motifs/motif_library.h"
#include "support/test_environment.h"
#include "support/modal_expectations.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "peak_memory.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path kInflating = fs::path(TAVEL_FUZZ_DIR) / "reproducers" / "design_file" / "expanding-to-thirty-megabytes";

// Counts what it is given; as a skipping sink it drops every byte unseen.
class CountingSink : public CSkippingSink {
public:
    explicit CountingSink(bool skipping) : m_skipping(skipping) {}
    BOOL Take(const BYTE*, int count) override
    {
        bytes += count;
        return TRUE;
    }
    long long Skippable() override { return m_skipping ? (1LL << 40) : 0; }
    void Skip(long long count) override { bytes += count; }
    void Restart() override { bytes = 0; }
    long long bytes = 0;

private:
    bool m_skipping;
};

class InflatingDesignTest : public ShellTest {};

} // namespace

TEST_F(InflatingDesignTest, EveryReadingStopsAt128TimesTheFileSize)
{
    ASSERT_EQ(fs::file_size(kInflating), 106036u);
    const long long bound = 128LL * 106036; // 13,572,608 bytes
    // What its codes hold: the version word, a chunk header, 29,999,986
    // zero bytes and the end marker.
    {
        std::ifstream in(kInflating, std::ios::binary);
        std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        CStream* codes = OpenStream(nullptr, 65, FALSE);
        WriteBytes(codes, bytes.data() + 16, (int)bytes.size() - 16);
        RewindStream(codes);
        CountingSink all(false);
        EXPECT_TRUE(LzwExpand(codes, &all));
        CloseStream(codes);
        EXPECT_EQ(all.bytes, 30000000);
    }
    const std::string path = WindowsPathFromNative(kInflating.string());
    const long before = PeakResidentMegabytes();
    CStream* whole = OpenStream(path.c_str(), 35, FALSE);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(GetStreamLength(whole), bound);
    CloseStream(whole);
    for (bool skipping : {false, true}) {
        SCOPED_TRACE(skipping);
        CountingSink sink(skipping);
        EXPECT_TRUE(ReadFileContent(path.c_str(), &sink));
        EXPECT_EQ(sink.bytes, bound);
    }
    // A file of a kind that may hold less expands no further than that.
    CStream* small = OpenWholeFileWithin(path.c_str(), 1000000);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(GetStreamLength(small), 1000000);
    CloseStream(small);
    // Scan Folder's walk reads as far as the bound: the chunk runs past it.
    CDesignInfo info;
    EXPECT_EQ(WalkDesignFileFacts(path.c_str(), &info), DesignFileWalk::DoesNotRead);
    // The 30 MB it would expand to, and the copies of them, never are. (The
    // open below is measured apart from the reading: the design window it
    // leaves for the user takes memory of its own.)
    EXPECT_LT(PeakResidentMegabytes() - before, 40);
    // File > Open says once that it cannot load it, read as the design file
    // its name says (a name of no known kind would go to the imaging
    // control instead).
    {
        const fs::path named = fs::path(TestProgramFolder()) / "expanding.wxs";
        fs::copy_file(kInflating, named, fs::copy_options::overwrite_existing);
        const std::string namedPath = WindowsPathFromNative(named.string());
        FileDialogAnswers files;
        files.answers = {{namedPath}};
        ModalRecorder dialogs(files.Hook());
        ExpectMessageBox box("Could not load file " + namedPath + "!", IDOK);
        ASSERT_TRUE(Choose(4001));
        EXPECT_EQ(box.Seen().size(), 1u);
    }
}

// A design file in the program's compressed form, packed by the program's
// own compressor: a version word and one chunk that declares 1,073,741,000
// bytes, as the earlier 9.6 MB file did, while its codes hold 96 MB of
// zeros. No file of its size can hold that chunk (the compressor packs no
// better than about 81 to 1), so no reader can need its bytes: File > Open
// and a referenced design stop expanding at its length word and say the
// file cannot be loaded. Expanded as far as the file's size and the design
// bound allowed, such a file took 2 GB and seconds before saying so.
TEST_F(InflatingDesignTest, AChunkLongerThanTheFileCanHoldStopsTheExpansionAtIt)
{
    const std::string image = TestProgramFolder() + "/bomb-image.bin";
    {
        std::ofstream out(image, std::ios::binary);
        const short version = 10;
        const int tag = 9999, length = 1073741000;
        out.write((const char*)&version, 2).write((const char*)&tag, 4).write((const char*)&length, 4);
    }
    const uintmax_t zeros = 96u << 20;
    fs::resize_file(image, 10 + zeros);
    const std::string bomb = TestProgramFolder() + "/bomb.wxs";
    const std::string path = WindowsPathFromNative(bomb);
    {
        CStream* plain = OpenStream(WindowsPathFromNative(image).c_str(), 0x22, FALSE);
        CStream* packed = OpenStream(path.c_str(), 0x11, FALSE);
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(packed, nullptr);
        WriteBytes(packed, kCompressedFileSignature, 16);
        EXPECT_TRUE(LzwCompress(plain, packed, 0));
        CloseStream(packed);
        CloseStream(plain);
    }
    fs::remove(image);
    // At about 81 to 1: no more than 1.25 MB of codes could hold the
    // chunk's declared length.
    const uintmax_t size = fs::file_size(bomb);
    EXPECT_GT(size, zeros / 81);
    EXPECT_LT(size, 1073741000u / 96);

    const long before = PeakResidentMegabytes();
    CStream* whole = OpenReferencedFile(path.c_str(), ReferencedFileKind::Design);
    ASSERT_NE(whole, nullptr);
    // The version word, the tag and the length: 2 + 4 + 4.
    EXPECT_EQ(GetStreamLength(whole), 10);
    CloseStream(whole);
    {
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder dialogs(files.Hook());
        ExpectMessageBox box("Could not load file " + path + "!", IDOK);
        ASSERT_TRUE(Choose(4001));
        EXPECT_EQ(box.Seen().size(), 1u);
    }
    EXPECT_LT(PeakResidentMegabytes() - before, 40);
}

TEST_F(InflatingDesignTest, AMotifLibraryBlobOfTheseCodesStopsWhereItsChunkListCannotBe)
{
    // The same codes, without the file's signature, stored as a motif's
    // blob in a library's data file: not to their 30,000,000 bytes, nor to
    // 128 times their 106,020 (13,570,560) as before. A blob is a bare
    // chunk list, and these bytes (0A 00 0F 27, then 00 00 72 C3: the
    // version word, tag 9999 and the length's low half, as the reproducer's
    // script lays them out) read as a tag and a negative length: the
    // expansion stops after those 8 bytes.
    ProgramFolderAdditionsRemover additions;
    std::ifstream in(kInflating, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string codes = bytes.substr(16);
    ASSERT_EQ(codes.size(), 106020u);
    std::ofstream(TestProgramFolder() + "/motifdat.dat", std::ios::binary) << codes;
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    CMotifLibraryEntry* entry = library.AddNewEntry();
    entry->SetTitle("Endless");
    entry->SetOffset(0);
    entry->SetLength((int)codes.size());
    CStream* content = library.ReadBlob(entry);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(GetStreamLength(content), 8);
    CloseStream(content);
}

namespace {

// A file in the program's compressed form whose image is head and then
// zeros bytes of zeros, packed by the program's own compressor.
void WriteCompressedBomb(const std::string& path, const std::vector<BYTE>& head, uintmax_t zeros)
{
    const std::string image = TestProgramFolder() + "/bomb-image.bin";
    std::ofstream(image, std::ios::binary).write((const char*)head.data(), (std::streamsize)head.size());
    fs::resize_file(image, head.size() + zeros);
    CStream* plain = OpenStream(WindowsPathFromNative(image).c_str(), 0x22, FALSE);
    CStream* packed = OpenStream(path.c_str(), 0x11, FALSE);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(packed, nullptr);
    WriteBytes(packed, kCompressedFileSignature, 16);
    EXPECT_TRUE(LzwCompress(plain, packed, 0));
    CloseStream(packed);
    CloseStream(plain);
    fs::remove(image);
}

std::vector<BYTE> LittleEndianWords(std::initializer_list<int> words, int bytesEach)
{
    std::vector<BYTE> bytes;
    for (int word : words)
        for (int i = 0; i < bytesEach; ++i)
            bytes.push_back((BYTE)((unsigned)word >> (8 * i)));
    return bytes;
}

} // namespace

// The 8 MB of zeros behind a version word that no design reader reads
// past, or behind an older design's word and a size no design has, used
// to expand whole through every door (up to 128 times the file's size and
// 1 GB): File > Open, a referenced design, a backup, Scan Folder's walk.
// Each now expands to the header its reader stops at. A library, a bare
// chunk list, stops at a chunk no file of its size can hold.
TEST_F(InflatingDesignTest, ABombExpandsNoFurtherThanItsKindCanNeedWhateverItsFirstWord)
{
    const uintmax_t zeros = 8u << 20;
    struct Case {
        const char* name;
        std::vector<BYTE> head;
        long long expanded; // worked from the form: the header the reader stops at
    };
    const Case cases[] = {
        {"version word 0", LittleEndianWords({0}, 2), 2},
        {"version word 11", LittleEndianWords({11}, 2), 2},
        {"version word 7, zeros for its size", LittleEndianWords({7}, 2), 2 + 4},
        {"version word 9, zeros for its size", LittleEndianWords({9}, 2), 2 + 4 + 4},
    };
    const std::string native = TestProgramFolder() + "/bomb.wxs";
    const std::string path = WindowsPathFromNative(native);
    const long before = PeakResidentMegabytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCompressedBomb(path, c.head, zeros);
        // A layout's design area and a backup read through this door.
        CStream* whole = OpenReferencedFile(path.c_str(), ReferencedFileKind::Design);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(GetStreamLength(whole), c.expanded);
        CloseStream(whole);
        // Scan Folder's walk, skimming and not.
        for (bool skipping : {false, true}) {
            SCOPED_TRACE(skipping);
            CountingSink sink(skipping);
            EXPECT_TRUE(ReadFileContentOfForm(path.c_str(), LargestReferencedFile(ReferencedFileKind::Design), &sink,
                                              nullptr, nullptr, ExpandedForm::DesignImage));
            EXPECT_EQ(sink.bytes, c.expanded);
        }
        CDesignInfo info;
        EXPECT_NE(WalkDesignFileFacts(path.c_str(), &info), DesignFileWalk::Reads);
    }
    // A library's chunk (3912) declaring 1,000,000,000 bytes, which 8 MB
    // of zeros packed to some 100 KB cannot hold: its tag and length.
    WriteCompressedBomb(path, LittleEndianWords({3912, 1000000000}, 4), zeros);
    CStream* library = OpenReferencedFile(path.c_str(), ReferencedFileKind::Library);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(GetStreamLength(library), 8);
    CloseStream(library);
    // The 8 MB, and the copies of them, never are. (The opens below are
    // measured apart from the reading: the design window each leaves for
    // the user takes memory of its own.)
    EXPECT_LT(PeakResidentMegabytes() - before, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCompressedBomb(path, c.head, zeros);
        // File > Open says once that it cannot load it.
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder dialogs(files.Hook());
        ExpectMessageBox box("Could not load file " + path + "!", IDOK);
        ASSERT_TRUE(Choose(4001));
        EXPECT_EQ(box.Seen().size(), 1u);
        // The window made for it stays, untitled, for the user to close.
        CTavelDoc* kept = GetActiveDocument();
        ASSERT_NE(kept, nullptr);
        EXPECT_TRUE(kept->GetPathName().IsEmpty());
        ASSERT_TRUE(Choose(4070));
        EXPECT_EQ(GetActiveDocument(), nullptr);
    }
    fs::remove(native);
}
