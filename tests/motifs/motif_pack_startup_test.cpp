// Motif packs left in the program folder are installed when the program
// starts.
#include "chart/cell.h"
#include "chart/design.h"
#include "motifs/motif_library.h"
#include "shell/shell_fixture.h"

#include <filesystem>
#include <memory>

namespace {

using MotifPackStartupTest = ShellTest;

TEST_F(MotifPackStartupTest, APackLeftInTheProgramFolderIsInstalledAtTheNextStart)
{
    const std::string folder = TestProgramFolder() + "/";
    for (const char* name : {"motifhdr.dat", "motifdat.dat"})
        std::filesystem::remove_all(folder + name);
    {
        CMotifLibrary pack(CString("MHdr7.dat"), CString("MDat7.dat"), -1);
        CMotifLibraryEntry* entry = pack.AddNewEntry();
        entry->SetLibrary("Flowers");
        entry->SetTitle("Rose");
        CDesign motif;
        motif.AllocateGrid(4, 2);
        motif.SetCellAt(3, 1, CCell(2));
        entry->SetDesign(&motif);
        ASSERT_TRUE(pack.AppendDesign(entry));
        ASSERT_TRUE(pack.WriteHeader());
    }
    ShellTest::TearDown();
    StartProgram({});
    EXPECT_FALSE(std::filesystem::exists(folder + "MHdr7.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder + "MDat7.dat"));
    CMotifLibrary motifs(MOTIF_LIBRARY_MOTIFS);
    motifs.ReadHeader();
    ASSERT_EQ(motifs.GetCount(), 1);
    EXPECT_EQ(std::string(motifs.GetAt(0)->GetTitle().GetString()), "Rose");
    CDesign* rose = motifs.GetAt(0)->GetDesign();
    ASSERT_NE(rose, nullptr);
    EXPECT_EQ(rose->GetWidth(), 4);
    // The stitch came along (its colour number follows the library's palette).
    EXPECT_NE(*rose->GetCellAt(3, 1), CCell());
    EXPECT_EQ(*rose->GetCellAt(0, 0), CCell());
}

// A pack entry whose content cannot be read (its header names bytes the
// data file does not hold) is not installed, and the library's entry of
// the same names, a motif 2 cells wide, is kept rather than dropped.
TEST_F(MotifPackStartupTest, APackEntryThatCannotBeReadKeepsTheEntryItWouldReplace)
{
    const std::string folder = TestProgramFolder() + "/";
    for (const char* name : {"motifhdr.dat", "motifdat.dat"})
        std::filesystem::remove_all(folder + name);
    CDesign motif;
    motif.AllocateGrid(2, 1);
    motif.SetCellAt(0, 0, CCell(1));
    {
        CMotifLibrary motifs(MOTIF_LIBRARY_MOTIFS);
        CMotifLibraryEntry* entry = motifs.AddNewEntry();
        entry->SetLibrary("Flowers");
        entry->SetTitle("Rose");
        entry->SetDesign(&motif);
        ASSERT_TRUE(motifs.AppendDesign(entry));
        ASSERT_TRUE(motifs.WriteHeader());
    }
    {
        CMotifLibrary pack(CString("MHdr8.dat"), CString("MDat8.dat"), -1);
        CMotifLibraryEntry* entry = pack.AddNewEntry();
        entry->SetLibrary("Flowers");
        entry->SetTitle("Rose");
        entry->SetDesign(&motif);
        ASSERT_TRUE(pack.AppendDesign(entry));
        entry->SetOffset(1000);
        ASSERT_TRUE(pack.WriteHeader());
    }
    ShellTest::TearDown();
    StartProgram({});
    CMotifLibrary motifs(MOTIF_LIBRARY_MOTIFS);
    motifs.ReadHeader();
    ASSERT_EQ(motifs.GetCount(), 1);
    CDesign* rose = motifs.GetAt(0)->GetDesign();
    ASSERT_NE(rose, nullptr);
    EXPECT_EQ(rose->GetWidth(), 2);
    // The pack waits for the next start.
    EXPECT_TRUE(std::filesystem::exists(folder + "MHdr8.dat"));
    for (const char* name : {"MHdr8.dat", "MDat8.dat", "motifhdr.dat", "motifdat.dat"})
        std::filesystem::remove_all(folder + name);
}

} // namespace
