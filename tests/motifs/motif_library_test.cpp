// The motif library store: header records and blobs in the data file,
// offsets kept right when blobs are cut out, natural sorting, thumbnails
// that let the design go, install packs merged in, and what the store
// does with a header that does not fit its data file.
#include "chart/cell.h"
#include "chart/design.h"
#include "motifs/motif_library.h"
#include "support/file_bytes.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string LibraryFile(const char* name)
{
    return TestProgramFolder() + "/" + name;
}

struct EntryFields {
    const char* library;
    const char* category;
    const char* title;
    int offset;
    int length;
};

// A motif library written as the store writes it: the header through
// WriteHeader, the data file as given bytes.
void WriteLibraryFiles(const std::vector<EntryFields>& entries, const std::string& data)
{
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    for (const EntryFields& fields : entries) {
        CMotifLibraryEntry* entry = library.AddNewEntry();
        entry->SetLibrary(fields.library);
        entry->SetCategory(fields.category);
        entry->SetTitle(fields.title);
        entry->SetOffset(fields.offset);
        entry->SetLength(fields.length);
    }
    ASSERT_TRUE(library.WriteHeader());
    WriteFileBytes(LibraryFile("motifdat.dat"), data);
}

std::vector<std::string> Titles(const CMotifLibrary& library)
{
    std::vector<std::string> titles;
    for (int i = 0; i < library.GetCount(); i++)
        titles.push_back(std::string(library.GetAt(i)->GetTitle().GetString()) + "/" +
                         library.GetAt(i)->GetCategory().GetString() + "/" +
                         library.GetAt(i)->GetLibrary().GetString());
    return titles;
}

std::string Blob(char fill, int length)
{
    return std::string((size_t)length, fill);
}

// A test's library files stay in the program folder, where the next
// test's library would start from them.
class MotifLibraryTest : public ::testing::Test {
    ProgramFolderAdditionsRemover m_additions;
};

TEST_F(MotifLibraryTest, DeletingABlobMovesTheLaterOnesDown)
{
    // A (100 bytes), B (50) and C (70) one after another.
    WriteLibraryFiles({{"L", "C", "A", 0, 100}, {"L", "C", "B", 100, 50}, {"L", "C", "C", 150, 70}},
                      Blob('a', 100) + Blob('b', 50) + Blob('c', 70));
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    ASSERT_TRUE(library.ReadHeader());
    ASSERT_EQ(library.GetCount(), 3);
    EXPECT_EQ(library.GetAt(2)->GetOffset(), 150);
    ASSERT_TRUE(library.DeleteEntry(library.FindEntry("L", "C", "B"), TRUE));
    EXPECT_EQ(Titles(library), std::vector<std::string>({"A/C/L", "C/C/L"}));
    EXPECT_EQ(library.GetAt(1)->GetOffset(), 100);
    EXPECT_EQ(library.GetAt(1)->GetLength(), 70);
    CMotifLibrary reread(MOTIF_LIBRARY_MOTIFS);
    ASSERT_TRUE(reread.ReadHeader());
    EXPECT_EQ(reread.GetAt(1)->GetOffset(), 100);
    // The file holds no unused bytes and C's bytes moved whole.
    EXPECT_EQ(ReadFileBytes(LibraryFile("motifdat.dat")), Blob('a', 100) + Blob('c', 70));
}

TEST_F(MotifLibraryTest, IndexesOutsideTheListChangeNothing)
{
    WriteLibraryFiles({{"L", "C", "A", 0, 10}, {"L", "C", "B", 10, 10}}, Blob('a', 10) + Blob('b', 10));
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    library.ReadHeader();
    EXPECT_EQ(library.GetAt(-1), nullptr);
    EXPECT_EQ(library.GetAt(2), nullptr);
    EXPECT_FALSE(library.DeleteEntry(2, TRUE));
    EXPECT_FALSE(library.DeleteEntry(-1, TRUE));
    EXPECT_EQ(library.GetCount(), 2);
}

TEST_F(MotifLibraryTest, WithoutItsDataFileAnEntryIsStillDeleted)
{
    // A (10 bytes at 0), B (20 at 10), C (5 at 30), and no data file:
    // deleting B takes it from the header and closes C's offset up to 10,
    // as if B's bytes had been cut; A and C stay listed.
    WriteLibraryFiles({{"L", "C", "A", 0, 10}, {"L", "C", "B", 10, 20}, {"L", "C", "C", 30, 5}}, "");
    std::filesystem::remove(LibraryFile("motifdat.dat"));
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    library.ReadHeader();
    ASSERT_TRUE(library.DeleteEntry(1, TRUE));
    CMotifLibrary reread(MOTIF_LIBRARY_MOTIFS);
    reread.ReadHeader();
    EXPECT_EQ(Titles(reread), std::vector<std::string>({"A/C/L", "C/C/L"}));
    EXPECT_EQ(reread.GetAt(0)->GetOffset(), 0);
    EXPECT_EQ(reread.GetAt(1)->GetOffset(), 10);
    EXPECT_EQ(reread.GetAt(1)->GetLength(), 5);
    // Deleting is no reason to make a data file.
    EXPECT_FALSE(std::filesystem::exists(LibraryFile("motifdat.dat")));
}

TEST_F(MotifLibraryTest, ADataFileThatCannotBeOpenedKeepsEveryEntry)
{
    // A folder stands where the data file belongs: its blobs cannot be cut
    // out, so no entry goes and no offset moves.
    WriteLibraryFiles({{"L", "C", "A", 0, 10}, {"L", "C", "B", 10, 10}}, "");
    std::filesystem::remove(LibraryFile("motifdat.dat"));
    ASSERT_TRUE(std::filesystem::create_directory(LibraryFile("motifdat.dat")));
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    library.ReadHeader();
    EXPECT_FALSE(library.DeleteEntry(0, TRUE));
    EXPECT_EQ(library.GetCount(), 2);
    EXPECT_EQ(library.GetAt(1)->GetOffset(), 10);
    CMotifLibrary reread(MOTIF_LIBRARY_MOTIFS);
    reread.ReadHeader();
    EXPECT_EQ(reread.GetCount(), 2);
    std::filesystem::remove(LibraryFile("motifdat.dat"));
}

TEST_F(MotifLibraryTest, BlobsOutsideTheDataFileAreNotRead)
{
    // Lengths and offsets a damaged header may hold: past the end, huge,
    // negative. None is read and none allocates.
    WriteLibraryFiles({{"L", "C", "A", 0, 200}, {"L", "C", "B", 5, 2000000000}, {"L", "C", "C", -3, 8}},
                      Blob('a', 20));
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    library.ReadHeader();
    for (int i = 0; i < library.GetCount(); i++)
        EXPECT_EQ(library.GetAt(i)->GetDesign(), nullptr) << i;
    COLORREF colours[256];
    EXPECT_EQ(library.GetAt(0)->GetThumbnail(colours), nullptr);
}

TEST_F(MotifLibraryTest, AFailedWriteIsReportedAsOne)
{
    // A folder where the header file should be cannot be written.
    std::filesystem::remove_all(LibraryFile("motifhdr.dat"));
    std::filesystem::create_directory(LibraryFile("motifhdr.dat"));
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    library.AddNewEntry()->SetTitle("A");
    EXPECT_FALSE(library.WriteHeader());
    std::filesystem::remove_all(LibraryFile("motifhdr.dat"));
}

TEST_F(MotifLibraryTest, SortingIsNaturalByTitleThenCategoryThenLibrary)
{
    WriteLibraryFiles({{"L2", "B", "Rose 10", -1, -1},
                       {"L1", "B", "Rose 2", -1, -1},
                       {"L1", "A", "Leaf", -1, -1},
                       {"L2", "A", "Leaf", -1, -1},
                       {"L1", "A", "Leaf", -1, -1},
                       {"  Roses ", " Flowers", "Tulip  ", -1, -1}},
                      "");
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    library.ReadHeader();
    EXPECT_EQ(Titles(library), std::vector<std::string>({"Leaf/A/L1", "Leaf/A/L1", "Leaf/A/L2", "Rose 2/B/L1",
                                                          "Rose 10/B/L2", "Tulip/Flowers/Roses"}));
    EXPECT_EQ(library.FindEntry("Roses", "Flowers", "Tulip"), 5);
    EXPECT_EQ(library.FindEntry("roses", "Flowers", "Tulip"), -1);
}

// A motif of width x 2 cells with colour 1 in cell (1, 1).
CDesign* SmallMotif(int width)
{
    auto* design = new CDesign;
    design->AllocateGrid(width, 2);
    design->SetCellAt(1, 1, CCell(1));
    return design;
}

TEST_F(MotifLibraryTest, AThumbnailLetsTheDesignGoUntilItIsAskedForAgain)
{
    {
        // Adding the first entry creates both files.
        CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
        library.ReadHeader();
        CMotifLibraryEntry* entry = library.AddNewEntry();
        entry->SetTitle("Heart");
        std::unique_ptr<CDesign> motif(SmallMotif(3));
        entry->SetDesign(motif.get());
        ASSERT_TRUE(library.AppendDesign(entry));
        ASSERT_TRUE(library.WriteHeader());
        EXPECT_EQ(entry->GetOffset(), 0);
        EXPECT_EQ((size_t)entry->GetLength(), std::filesystem::file_size(LibraryFile("motifdat.dat")));
    }
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    library.ReadHeader();
    CMotifLibraryEntry* entry = library.GetAt(0);
    COLORREF colours[256];
    CChart* thumbnail = entry->GetThumbnail(colours);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->GetWidth(), 3);
    EXPECT_EQ(*thumbnail->GetCellAt(1, 1), CCell(1));
    EXPECT_FALSE(entry->HoldsDesign());
    CDesign* design = entry->GetDesign();
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(*design->GetCellAt(1, 1), CCell(1));
}

TEST_F(MotifLibraryTest, APackEntryReplacesTheSameNamedOneAndThePackEmpties)
{
    // The library starts empty, whatever earlier tests left.
    for (const char* name : {"motifhdr.dat", "motifdat.dat"})
        std::filesystem::remove_all(LibraryFile(name));
    {
        CMotifLibrary motifs(MOTIF_LIBRARY_MOTIFS);
        for (const char* title : {"Heart", "Star"}) {
            CMotifLibraryEntry* entry = motifs.AddNewEntry();
            entry->SetLibrary("Shapes");
            entry->SetTitle(title);
            std::unique_ptr<CDesign> motif(SmallMotif(3));
            entry->SetDesign(motif.get());
            ASSERT_TRUE(motifs.AppendDesign(entry));
        }
        ASSERT_TRUE(motifs.WriteHeader());
        CMotifLibrary pack(CString("MHdr1.dat"), CString("MDat1.dat"), -1);
        CMotifLibraryEntry* entry = pack.AddNewEntry();
        entry->SetLibrary("Shapes");
        entry->SetTitle("Heart");
        std::unique_ptr<CDesign> motif(SmallMotif(5));
        entry->SetDesign(motif.get());
        ASSERT_TRUE(pack.AppendDesign(entry));
        ASSERT_TRUE(pack.WriteHeader());
    }
    MergeMotifInstallPacks();
    CMotifLibrary motifs(MOTIF_LIBRARY_MOTIFS);
    motifs.ReadHeader();
    ASSERT_EQ(Titles(motifs), std::vector<std::string>({"Heart//Shapes", "Star//Shapes"}));
    // Heart is the pack's, 5 cells wide.
    CDesign* heart = motifs.GetAt(0)->GetDesign();
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->GetWidth(), 5);
    EXPECT_EQ(motifs.GetAt(1)->GetDesign()->GetWidth(), 3);
    // The installed pack is gone.
    EXPECT_FALSE(std::filesystem::exists(LibraryFile("MDat1.dat")));
    EXPECT_FALSE(std::filesystem::exists(LibraryFile("MHdr1.dat")));
    // The data file holds the two blobs and no unused bytes.
    EXPECT_EQ(std::filesystem::file_size(LibraryFile("motifdat.dat")),
              (size_t)(motifs.GetAt(0)->GetLength() + motifs.GetAt(1)->GetLength()));
}

TEST_F(MotifLibraryTest, HalfPacksAndEmptyPacksAreDeletedAndTheLibraryKept)
{
    for (const char* name : {"motifhdr.dat", "motifdat.dat"})
        std::filesystem::remove_all(LibraryFile(name));
    {
        CMotifLibrary motifs(MOTIF_LIBRARY_MOTIFS);
        CMotifLibraryEntry* entry = motifs.AddNewEntry();
        entry->SetLibrary("Shapes");
        entry->SetTitle("Star");
        std::unique_ptr<CDesign> motif(SmallMotif(3));
        entry->SetDesign(motif.get());
        ASSERT_TRUE(motifs.AppendDesign(entry));
        ASSERT_TRUE(motifs.WriteHeader());
        // Pack 2 is empty; pack 3 has a header and no data file; pack 4 a
        // data file and no header.
        CMotifLibrary empty(CString("MHdr2.dat"), CString("MDat2.dat"), -1);
        ASSERT_TRUE(empty.WriteHeader());
        std::ofstream(LibraryFile("MDat2.dat")).put('\0');
        std::ofstream(LibraryFile("MHdr3.dat")) << "header";
        std::ofstream(LibraryFile("MDat4.dat")) << "data";
    }
    MergeMotifInstallPacks();
    for (const char* name : {"MHdr2.dat", "MDat2.dat", "MHdr3.dat", "MDat4.dat"})
        EXPECT_FALSE(std::filesystem::exists(LibraryFile(name))) << name;
    CMotifLibrary motifs(MOTIF_LIBRARY_MOTIFS);
    motifs.ReadHeader();
    EXPECT_EQ(Titles(motifs), std::vector<std::string>({"Star//Shapes"}));
}

} // namespace
