// Backup and restore: the archive's names, set names, index bytes and
// walk, and the Backup Files and Restore Files dialogs of the Tools menu.
#include "database_fixture.h"

#include "database/backup_archive.h"
#include "database/backup_dialogs.h"
#include "database/database_commands.h"
#include "foundation/select_folder_dialog.h"
#include "foundation/settings_file.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/list_view_messages.h"
#include "support/dialog_driving.h"
#include "support/memory_stream.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <tuple>
#include <utime.h>
#include <csignal>
#include <optional>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;


// A file's last-write time set to seconds after 1970, and the same instant
// as a FILETIME's 100-nanosecond steps since 1601.
void SetModified(const std::string& path, long seconds)
{
    utimbuf times{seconds, seconds};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

uint64_t FileTimeOf(long seconds)
{
    return ((uint64_t)seconds + 11644473600ULL) * 10000000ULL;
}

// The File column of a row of the Restore Files list.
std::string RestoreListFile(HWND list, int row)
{
    char text[MAX_PATH] = "";
    LVITEM item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessage(list, LVM_GETITEMTEXT, (WPARAM)row, (LPARAM)&item);
    return text;
}

class BackupTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        Clean();
        fs::create_directories(Source());
        fs::create_directories(Destination());
    }
    void TearDown() override
    {
        Clean();
        DatabaseTest::TearDown();
    }
    static void Clean()
    {
        std::error_code ignored;
        fs::remove(TestProgramFolder() + "/Archive.dat", ignored);
        fs::remove_all(Outside(), ignored);
        fs::remove_all(TestProgramFolder() + "/disk", ignored);
    }
    // Beside the program folder, so that only the additional folders reach
    // the designs.
    static std::string Outside() { return fs::path(TestProgramFolder()).parent_path().string() + "/backup"; }
    static std::string Source() { return Outside() + "/designs"; }
    static std::string Destination() { return Outside() + "/disk"; }
    static std::string WinPath(const std::string& native) { return WindowsPathFromNative(native); }

    // A source file with some bytes; its Windows path.
    static std::string MakeFile(const std::string& name, const std::string& bytes = "stitches")
    {
        const std::string path = Source() + "/" + name;
        WriteFileBytes(path, bytes);
        return WinPath(path);
    }

    static std::vector<std::string> SourcesInArchive()
    {
        CBackupArchive archive;
        std::vector<std::string> paths;
        for (int i = 0; i < archive.GetEntryCount(); ++i)
            paths.push_back(archive.GetEntry(i).GetSourcePath().GetString());
        return paths;
    }
};

TEST_F(BackupTest, CopiesOfTheSameFileGetNamesThatCountUp)
{
    struct Case {
        const char* file;
        BOOL shortNames;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"ROSE.WXS", TRUE, {"ROSE.WXS", "ROSE0.WXS", "ROSE00.WXS", "ROSE000.WXS", "ROSE0000.WXS", "ROSE0001.WXS"}},
        // Short names keep letters, digits and a few signs, eight at most.
        {"Big Rose+Leaf.WXS", TRUE, {"BigRoseL.WXS", "BigRose0.WXS", "BigRose1.WXS"}},
        {"Rose99.WXS", TRUE, {"Rose99.WXS", "Rose990.WXS", "Rose9900.WXS", "Rose9901.WXS"}},
        // Worked by hand: space and "=" go, & ' { } ! and the other listed
        // signs stay; a name of nines only counts on to zeros.
        {"R&B's {No=1}!.WXS", TRUE, {"R&B's{No.WXS", "R&B's{N0.WXS", "R&B's{N1.WXS"}},
        {"$%^#`@~_-().WXS", TRUE, {"$%^#`@~_.WXS", "$%^#`@~0.WXS", "$%^#`@~1.WXS"}},
        {"99999999.WXS", TRUE, {"99999999.WXS", "00000000.WXS", "00000001.WXS"}},
        // Long names grow a digit, then count up.
        {"Climbing rose.WXS", FALSE, {"Climbing rose.WXS", "Climbing rose0.WXS", "Climbing rose1.WXS"}},
    };
    for (const Case& c : cases) {
        Clean();
        fs::create_directories(Source());
        fs::create_directories(Destination());
        const std::string source = MakeFile(c.file);
        CBackupArchive archive;
        ASSERT_TRUE(archive.SetDestination(WinPath(Destination()).c_str()));
        archive.SetShortNames(c.shortNames);
        archive.AddFolder(WinPath(Source()).c_str());
        std::vector<std::string> names;
        for (size_t i = 0; i < c.names.size(); ++i)
            ASSERT_TRUE(archive.RunBackup(FALSE));
        for (int i = 0; i < archive.GetEntryCount(); ++i) {
            if (archive.GetEntry(i).GetSourcePath() != source.c_str())
                continue;
            const CString copy = archive.GetEntry(i).GetArchivePath();
            names.push_back(copy.Mid(copy.ReverseFind('\\') + 1).GetString());
        }
        EXPECT_EQ(names, c.names) << c.file;
        for (const std::string& name : c.names)
            EXPECT_EQ(ReadFileBytes(Destination() + "/" + name), "stitches") << name;
        archive.DiscardChanges();
    }
}

TEST_F(BackupTest, SetNamesCountUpAndSortAsText)
{
    CBackupArchive archive;
    EXPECT_STREQ(archive.GetSetName(), "Backup 1-A");
    EXPECT_FALSE(archive.IsModified());
    std::vector<std::string> names = {archive.GetSetName().GetString()};
    for (int i = 0; i < 9; ++i) {
        archive.NextSetName();
        names.push_back(archive.GetSetName().GetString());
    }
    EXPECT_EQ(names[8], "Backup 9-A");
    EXPECT_EQ(names[9], "Backup 10-A");

    // Sorting by set name compares text: 10 before 2. Equal keys never
    // change places, and a descending sort over equal entries ends.
    const char* sets[] = {"Backup 2-A", "Backup 10-A", "Backup 1-A", "Backup 2-A"};
    std::string file = Chunk(2127, [&] {
        std::string body = Le32(4);
        for (int i = 0; i < 4; ++i)
            body += Chunk(2583, Counted(sets[i]) + Counted("C:\\same.wxs") + Counted("C:\\copy" + std::to_string(i)) +
                                    Le64(7) + Le64(7) + Counted("Tavelle Design")) +
                    EndOfChunks();
        return body;
    }()) + EndOfChunks();
    MemoryStream memory(std::vector<BYTE>(file.begin(), file.end()));
    archive.Read(memory.stream);
    archive.SortEntries(0);
    std::vector<std::string> sorted;
    for (int i = 0; i < 4; ++i)
        sorted.push_back((archive.GetEntry(i).GetSetName() + " " + archive.GetEntry(i).GetArchivePath()).GetString());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Backup 1-A C:\\copy2", "Backup 10-A C:\\copy1", "Backup 2-A C:\\copy0",
                                                "Backup 2-A C:\\copy3"}));
    archive.SortEntries(-1);
    EXPECT_EQ(archive.GetEntryCount(), 4);
    archive.DiscardChanges();
}

// The index as the program writes it (chunk 2127 of entries 2583, chunk
// 2128 of folders), built here byte by byte.
std::string IndexBytes(const std::vector<std::tuple<std::string, std::string, uint64_t>>& entries,
                       const std::vector<std::string>& folders = {})
{
    std::string list = Le32((uint32_t)entries.size());
    for (const auto& [source, copy, time] : entries)
        list += Chunk(2583, Counted("Backup 1-A") + Counted(source) + Counted(copy) + Le64(time) + Le64(time) +
                                Counted("Tavelle Design")) +
                EndOfChunks();
    std::string folderList = Le32((uint32_t)folders.size());
    for (const std::string& folder : folders)
        folderList += Counted(folder);
    return Chunk(2127, list) + Chunk(2128, folderList) + EndOfChunks();
}

// Sorting by date (key 3) puts the older copy first, the path deciding
// between equal times; -3 is the same order reversed; key 1 sorts by path,
// then date. Expected orders worked by hand from the four times below.
TEST_F(BackupTest, SortingByDatePutsOlderCopiesFirst)
{
    const std::string file = IndexBytes({{"C:\\b.wxs", "C:\\copy-b30", 30},
                                         {"C:\\a.wxs", "C:\\copy-a10", 10},
                                         {"C:\\c.wxs", "C:\\copy-c20", 20},
                                         {"C:\\a.wxs", "C:\\copy-a20", 20}});
    CBackupArchive archive;
    MemoryStream memory(std::vector<BYTE>(file.begin(), file.end()));
    archive.Read(memory.stream);
    const auto order = [&](int key) {
        archive.SortEntries(key);
        std::vector<std::string> copies;
        for (int i = 0; i < archive.GetEntryCount(); ++i)
            copies.push_back(archive.GetEntry(i).GetArchivePath().GetString());
        return copies;
    };
    using Copies = std::vector<std::string>;
    EXPECT_EQ(order(3), (Copies{"C:\\copy-a10", "C:\\copy-a20", "C:\\copy-c20", "C:\\copy-b30"}));
    EXPECT_EQ(order(-3), (Copies{"C:\\copy-b30", "C:\\copy-c20", "C:\\copy-a20", "C:\\copy-a10"}));
    EXPECT_EQ(order(1), (Copies{"C:\\copy-a10", "C:\\copy-a20", "C:\\copy-b30", "C:\\copy-c20"}));
    archive.DiscardChanges();
}

TEST_F(BackupTest, TheIndexIsWrittenWithTheTypeNameLast)
{
    const std::string source = MakeFile("ROSE.WXS");
    SetModified(Source() + "/ROSE.WXS", 1100000000);
    const std::string destination = WinPath(Destination());
    std::string copy;
    {
        CBackupArchive archive;
        ASSERT_TRUE(archive.SetDestination(destination.c_str()));
        archive.AddFolder("C:\\More");
        ASSERT_TRUE(archive.BackupFile(source.c_str(), "Tavelle Design"));
        copy = archive.GetEntry(0).GetArchivePath().GetString();
    }
    FILETIME copyTime{};
    {
        CBackupArchive archive;
        copyTime = archive.GetEntry(0).GetArchiveTime();
    }
    const uint64_t archiveTime = ((uint64_t)copyTime.dwHighDateTime << 32) | copyTime.dwLowDateTime;
    const std::string expected =
        Chunk(2126, Counted(destination) + Le32(1) + Counted("Backup 1-A") + Le32(1)) +
        Chunk(2127, Le32(1) + Chunk(2583, Counted("Backup 1-A") + Counted(source) + Counted(destination + "\\ROSE.WXS") +
                                              Le64(FileTimeOf(1100000000)) + Le64(archiveTime) +
                                              Counted("Tavelle Design")) +
                        EndOfChunks()) +
        Chunk(2128, Le32(1) + Counted("C:\\More")) + EndOfChunks();
    EXPECT_EQ(ReadFileBytes(TestProgramFolder() + "/Archive.dat"), expected);
    EXPECT_EQ(copy, destination + "\\ROSE.WXS");
}

// An index whose entry count says 0x7fffffff while one entry follows, laid
// out by hand as the index above: the archive holds that one entry. The
// count used to be held only to the bytes (a quarter of them), and the
// Restore list showed the entry and 18 blank rows after it.
TEST_F(BackupTest, AnEntryCountBeyondTheEntriesListsOnlyTheEntriesThere)
{
    const std::string entry = Chunk(2583, Counted("Backup 1-A") + Counted("C:\\Designs\\rose.wxs") +
                                              Counted("C:\\Disk\\ROSE.WXS") + Le64(FileTimeOf(1100000000)) +
                                              Le64(FileTimeOf(1100000000)) + Counted("Tavelle Design")) +
                              EndOfChunks();
    WriteFileBytes(TestProgramFolder() + "/Archive.dat", Chunk(2127, Le32(0x7fffffff) + entry) + EndOfChunks());
    CBackupArchive archive;
    ASSERT_EQ(archive.GetEntryCount(), 1);
    EXPECT_EQ(std::string(archive.GetEntry(0).GetSourcePath().GetString()), "C:\\Designs\\rose.wxs");
}

TEST_F(BackupTest, OnlyChangedFilesAreCopiedAgain)
{
    const std::string source = MakeFile("ROSE.WXS");
    SetModified(Source() + "/ROSE.WXS", 1100000000);
    CBackupArchive archive;
    ASSERT_TRUE(archive.SetDestination(WinPath(Destination()).c_str()));
    archive.AddFolder(WinPath(Source()).c_str());
    ASSERT_TRUE(archive.RunBackup(TRUE));
    const auto copiesOfRose = [&] {
        int copies = 0;
        for (int i = 0; i < archive.GetEntryCount(); ++i)
            copies += archive.GetEntry(i).GetSourcePath() == source.c_str();
        return copies;
    };
    EXPECT_EQ(copiesOfRose(), 1);
    ASSERT_TRUE(archive.RunBackup(TRUE));
    EXPECT_EQ(copiesOfRose(), 1);
    SetModified(Source() + "/ROSE.WXS", 1100000001);
    ASSERT_TRUE(archive.RunBackup(TRUE));
    EXPECT_EQ(copiesOfRose(), 2);
    EXPECT_TRUE(fs::exists(Destination() + "/ROSE0.WXS"));
    archive.DiscardChanges();
}

TEST_F(BackupTest, NamesWithAnExtraDotAreBackedUpAsThemselves)
{
    const std::string dotted = MakeFile("Rose.old.wxs", "old rose");
    MakeFile("Tulip.wxs", "tulip");
    CBackupArchive archive;
    ASSERT_TRUE(archive.SetDestination(WinPath(Destination()).c_str()));
    archive.SetShortNames(FALSE);
    archive.AddFolder(WinPath(Source()).c_str());
    {
        ModalRecorder noPrompts; // any disk prompt fails the test
        ASSERT_TRUE(archive.RunBackup(FALSE));
    }
    std::vector<std::string> copied;
    for (int i = 0; i < archive.GetEntryCount(); ++i)
        if (archive.GetEntry(i).GetSourcePath().Find(WinPath(Source()).c_str()) == 0)
            copied.push_back(archive.GetEntry(i).GetArchivePath().GetString());
    EXPECT_EQ(copied, (std::vector<std::string>{WinPath(Destination()) + "\\Rose.old.wxs",
                                                WinPath(Destination()) + "\\Tulip.wxs"}));
    EXPECT_EQ(ReadFileBytes(Destination() + "/Rose.old.wxs"), "old rose");
    archive.DiscardChanges();
}

// The program's single files are backed up by name with their kinds; a
// file of the same extension under another name is no such file.
TEST_F(BackupTest, TheSingleFilesAreBackedUpByTheirNames)
{
    MakeFile("tavel.cnf", "settings");
    MakeFile("other.cnf", "other");
    MakeFile("tavel.shp", "shapes");
    CBackupArchive archive;
    ASSERT_TRUE(archive.SetDestination(WinPath(Destination()).c_str()));
    archive.AddFolder(WinPath(Source()).c_str());
    {
        ModalRecorder noPrompts; // any disk prompt fails the test
        ASSERT_TRUE(archive.RunBackup(FALSE));
    }
    std::vector<std::pair<std::string, std::string>> copied;
    for (int i = 0; i < archive.GetEntryCount(); ++i)
        if (archive.GetEntry(i).GetSourcePath().Find(WinPath(Source()).c_str()) == 0)
            copied.emplace_back(archive.GetEntry(i).GetSourcePath().GetString(),
                                archive.GetEntry(i).GetTypeName().GetString());
    EXPECT_EQ(copied, (std::vector<std::pair<std::string, std::string>>{
                          {WinPath(Source()) + "\\tavel.cnf", "Configuration Settings"},
                          {WinPath(Source()) + "\\tavel.shp", "User Shapes"}}));
    archive.DiscardChanges();
}

TEST_F(BackupTest, TheDestinationInsideAWalkedFolderIsNeverBackedUpAgain)
{
    // The disk folder lies inside the program folder, which every backup
    // walks, and so does the design.
    const std::string disk = TestProgramFolder() + "/disk";
    fs::create_directories(disk);
    fs::create_directories(TestProgramFolder() + "/disk-walked");
    WriteFileBytes(TestProgramFolder() + "/disk-walked/ROSE.WXS", "rose");
    CBackupArchive archive;
    ASSERT_TRUE(archive.SetDestination(WinPath(disk).c_str()));
    ASSERT_TRUE(archive.RunBackup(FALSE));
    ASSERT_TRUE(archive.RunBackup(FALSE));
    for (int i = 0; i < archive.GetEntryCount(); ++i)
        EXPECT_NE(archive.GetEntry(i).GetSourcePath().Find(WinPath(disk + "\\").c_str()), 0)
            << archive.GetEntry(i).GetSourcePath();
    // Two runs, two copies of the design and no copies of copies.
    EXPECT_TRUE(fs::exists(disk + "/ROSE0.WXS"));
    EXPECT_FALSE(fs::exists(disk + "/ROSE00.WXS"));
    fs::remove_all(TestProgramFolder() + "/disk-walked");
    archive.DiscardChanges();
}

TEST_F(BackupTest, AFailedCopyAsksForTheNextDiskAndCancelStops)
{
    const std::string source = MakeFile("ROSE.WXS");
    MakeFile("TULIP.WXS");
    CBackupArchive archive;
    // A destination that has gone away: every copy fails.
    ASSERT_TRUE(archive.SetDestination(WinPath(Destination()).c_str()));
    fs::remove_all(Destination());
    ModalRecorder cancel([](const ModalRequest& request) -> std::optional<INT_PTR> {
        return request.kind == ModalKind::MessageBox ? std::optional<INT_PTR>(IDCANCEL) : std::nullopt;
    });
    EXPECT_FALSE(archive.BackupFolder(WinPath(Source()).c_str(), "WXS", "Tavelle Design"));
    ASSERT_EQ(cancel.Requests().size(), 1u);
    EXPECT_EQ(cancel.Requests()[0].caption, "Insert next disk");
    EXPECT_EQ(cancel.Requests()[0].text, "Please insert next disk labelled: Backup 2-A");
    EXPECT_EQ(archive.GetEntryCount(), 0);
    archive.DiscardChanges();
}

// Restoring is for files that were lost, and a lost file often went with
// its folder: the copy goes back to its own path, the folders on the way
// made again.
TEST_F(BackupTest, ACopyWhoseFolderWasLostIsRestoredIntoItsFolderMadeAgain)
{
    fs::create_directories(Source() + "/roses/red");
    WriteFileBytes(Source() + "/roses/red/ROSE.WXS", "rose stitches");
    const std::string source = WinPath(Source() + "/roses/red/ROSE.WXS");
    CBackupArchive archive;
    ASSERT_TRUE(archive.SetDestination(WinPath(Destination()).c_str()));
    ASSERT_TRUE(archive.BackupFile(source.c_str(), "Tavelle Design"));
    ASSERT_EQ(archive.GetEntryCount(), 1);
    fs::remove_all(Source() + "/roses");

    EXPECT_TRUE(archive.GetEntry(0).RestoreFromArchive());
    EXPECT_EQ(ReadFileBytes(Source() + "/roses/red/ROSE.WXS"), "rose stitches");
    archive.DiscardChanges();
}

// The index is the only record of where every copy went: a write of it
// that fails part way (a full disk, here a file size limit) keeps the index
// as it was instead of leaving it cut short.
TEST_F(BackupTest, AnIndexWriteThatFailsKeepsTheIndexAsItWas)
{
    {
        CBackupArchive archive;
        for (int i = 0; i < 40; ++i)
            archive.AddFolder(("C:\\Designs\\Folder number " + std::to_string(i)).c_str());
    }
    const std::string before = ReadFileBytes(TestProgramFolder() + "/Archive.dat");
    ASSERT_GT(before.size(), 1000u);
    {
        std::optional<CBackupArchive> archive(std::in_place);
        archive->AddFolder("C:\\Designs\\One more");
        // Files may grow to 512 bytes while the archive writes its index.
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 512;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        archive.reset();
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldSignal);
    }
    EXPECT_EQ(ReadFileBytes(TestProgramFolder() + "/Archive.dat"), before);
    EXPECT_EQ(CBackupArchive().GetFolderCount(), 40);
}

class BackupDialogTest : public BackupTest {
protected:
    void OpenADesign()
    {
        const std::string design = SaveDesign(Source() + "/ROSE.WXS", "Rose");
        ASSERT_TRUE(OpenChosenDesign(design.c_str()));
        Pump();
    }

    // Tools > Backup Files: the folder added with Add Folder, the copies
    // going to the destination, OK.
    void BackUpFolder(const std::string& folder)
    {
        // Add Folder takes the folder the Select Folder dialog starts in:
        // the destination text at that moment.
        ModalRecorder folders([](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 278)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
        ModalRecorder backup(DriveDialog(451, [&](HWND dialog) {
            SetDlgItemText(dialog, 2341, WinPath(folder).c_str());
            SimulateClick(GetDlgItem(dialog, 2343));
            SetDlgItemText(dialog, 2341, WinPath(Destination()).c_str());
        }));
        ModalRecorder summary([](const ModalRequest& request) -> std::optional<INT_PTR> {
            return request.kind == ModalKind::MessageBox && request.caption == "Backup Files"
                       ? std::optional<INT_PTR>(IDOK)
                       : std::nullopt;
        });
        ASSERT_TRUE(Choose(4462));
    }

    // Tools > Restore Files with every copy the index lists chosen.
    void RestoreEveryCopy(int listed)
    {
        ModalRecorder restore(DriveDialog(452, [&](HWND dialog) {
            HWND list = GetDlgItem(dialog, 2346);
            const int count = (int)SendMessage(list, LVM_GETITEMCOUNT, 0, 0);
            ASSERT_EQ(count, listed);
            for (int i = 0; i < count; ++i) {
                LVITEM state{};
                state.stateMask = LVIS_SELECTED;
                state.state = LVIS_SELECTED;
                SendMessage(list, LVM_SETITEMSTATE, (WPARAM)i, (LPARAM)&state);
            }
        }));
        ASSERT_TRUE(Choose(4463));
    }
};

TEST_F(BackupDialogTest, ABackedUpDesignIsRestoredAfterItWasDeleted)
{
    OpenADesign();
    const std::string tulip = SaveDesign(Source() + "/TULIP.WXS", "Tulip");
    const std::string original = ReadFileBytes(Source() + "/TULIP.WXS");
    ASSERT_FALSE(original.empty());
    BackUpFolder(Source());
    EXPECT_TRUE(ReadFileBytes(Destination() + "/TULIP.WXS") == original);
    fs::remove(Source() + "/TULIP.WXS");

    std::vector<std::string> rows;
    {
        ModalRecorder restore(DriveDialog(452, [&](HWND dialog) {
            HWND list = GetDlgItem(dialog, 2346);
            const int count = (int)SendMessage(list, LVM_GETITEMCOUNT, 0, 0);
            for (int i = 0; i < count; ++i) {
                rows.push_back(RestoreListFile(list, i));
                if (rows.back() == tulip) {
                    LVITEM state{};
                    state.stateMask = LVIS_SELECTED;
                    state.state = LVIS_SELECTED;
                    SendMessage(list, LVM_SETITEMSTATE, (WPARAM)i, (LPARAM)&state);
                }
            }
        }));
        // The restore ends with its count (the design and nothing else chosen).
        ExpectMessageBox summary("1 file restored.", IDOK);
        ASSERT_TRUE(Choose(4463));
    }
    EXPECT_NE(std::find(rows.begin(), rows.end(), tulip), rows.end());
    EXPECT_TRUE(ReadFileBytes(Source() + "/TULIP.WXS") == original);
}

// The archive belongs to the dialog and is written when the dialog goes,
// however it ended: after Cancel the folder added is listed and the one
// removed is gone.
TEST_F(BackupDialogTest, CancelStillKeepsTheFoldersAddedAndRemoved)
{
    OpenADesign();
    {
        CBackupArchive archive;
        archive.AddFolder("C:\\Kept");
    }
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 451) {
            // Add Folder chooses the folder the Select Folder dialog starts
            // in, Remove Folder takes the first one away.
            SetDlgItemText(request.window, 2341, WinPath(Source()).c_str());
            SimulateClick(GetDlgItem(request.window, 2343));
            SendMessage(GetDlgItem(request.window, 2342), LB_SETCURSEL, 0, 0);
            SimulateClick(GetDlgItem(request.window, 2344));
            EXPECT_EQ(SendMessage(GetDlgItem(request.window, 2342), LB_GETCOUNT, 0, 0), 1);
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        }
        if (request.kind == ModalKind::Dialog && request.id == 278) {
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        if (request.kind == ModalKind::MessageBox && request.caption == "Remove Folder")
            return IDYES;
        return std::nullopt;
    });
    ASSERT_TRUE(Choose(4462));
    CBackupArchive saved;
    ASSERT_EQ(saved.GetFolderCount(), 1);
    EXPECT_EQ(std::string(saved.GetFolder(0).GetString()), WinPath(Source()));
}

// Paths are shown as the system writes them: the destination field and
// the folders of Backup Files, the files of Restore Files; the archive
// keeps them in the program's form (OK writes the field's path back
// unchanged).
TEST_F(BackupDialogTest, BackupAndRestoreShowPathsAsTheSystemWritesThem)
{
    OpenADesign();
    BackUpFolder(Source());
    const auto expectNative = [&](const std::vector<std::string>& texts, const std::string& path, const char* where) {
        int shown = 0;
        for (const std::string& text : texts) {
            EXPECT_EQ(text.find("C:\\"), std::string::npos) << where << ": " << text;
            shown += text.rfind(path, 0) == 0 ? 1 : 0;
        }
        EXPECT_GE(shown, 1) << where;
    };
    {
        ModalRecorder backup([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 451)
                return std::nullopt;
            const std::vector<std::string> texts = GetShownTexts(request.window);
            expectNative(texts, Destination(), "destination");
            expectNative(texts, Source(), "folders");
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        });
        ASSERT_TRUE(Choose(4462));
    }
    {
        ModalRecorder restore([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 452)
                return std::nullopt;
            expectNative(GetShownTexts(request.window), Source() + "/", "restore");
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        });
        ASSERT_TRUE(Choose(4463));
    }
    CBackupArchive archive;
    EXPECT_EQ(std::string(archive.GetDestination().GetString()), WinPath(Destination()));
}

// Backup Files' Browse opens the Select Folder dialog on the destination
// field's folder: its tree starts at the root "/" and holds the way down
// to the folder by its names, and the chosen folder reads as the system
// writes it; no drive letter anywhere. Choosing it writes the field in the
// same form.
TEST_F(BackupDialogTest, TheFolderChooserShowsTheRootAndTheFolderAsTheSystemWritesThem)
{
    OpenADesign();
    std::vector<std::string> texts;
    std::string field;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 278) {
            texts = GetShownTexts(request.window);
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        if (request.kind == ModalKind::Dialog && request.id == 451) {
            SetDlgItemText(request.window, 2341, WinPath(Source()).c_str());
            SimulateClick(GetDlgItem(request.window, 1012));
            field = DialogItemText(request.window, 2341);
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        }
        // A fixed disk's question: keep the folder chosen.
        return request.kind == ModalKind::MessageBox ? std::optional<INT_PTR>(IDNO) : std::nullopt;
    });
    ASSERT_TRUE(Choose(4462));
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts)
        EXPECT_EQ(text.find(":\\"), std::string::npos) << text;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "/"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), Source()), texts.end());
    // The folder's own name, a step of the tree (Source() ends in it).
    const std::string name = fs::path(Source()).filename().string();
    EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
    EXPECT_EQ(field, Source());
}

TEST_F(BackupDialogTest, ResetArchiveClearsAndDisablesOnlyChanged)
{
    OpenADesign();
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 451)
            return std::nullopt;
        HWND only = GetDlgItem(request.window, 2340);
        EXPECT_EQ(IsDlgButtonChecked(request.window, 2340), BST_CHECKED);
        SimulateClick(GetDlgItem(request.window, 2339));
        EXPECT_EQ(IsDlgButtonChecked(request.window, 2340), BST_UNCHECKED);
        EXPECT_FALSE(IsWindowEnabled(only));
        SimulateClick(GetDlgItem(request.window, 2339));
        EXPECT_EQ(IsDlgButtonChecked(request.window, 2340), BST_UNCHECKED);
        EXPECT_TRUE(IsWindowEnabled(only));
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4462));
}

// Restore Files with every copy chosen: of two copies of one file the newer
// goes back, a file edited since its copy asks first (No keeps it), one
// older than its copy is replaced without asking, and a path the index
// names outside the folders backed up is never written: 2 files restored.
TEST_F(BackupDialogTest, RestoreTakesTheNewestCopyAndNeverWritesOutsideTheFolders)
{
    OpenADesign();
    BackUpFolder(Source());
    fs::remove(Source() + "/ROSE.WXS");
    WriteFileBytes(Destination() + "/ROSE.WXS", "old rose");
    WriteFileBytes(Destination() + "/ROSE0.WXS", "new rose");
    WriteFileBytes(Destination() + "/TULIP.WXS", "tulip copy");
    WriteFileBytes(Destination() + "/EVIL.WXS", "planted");
    const std::string tulip = MakeFile("TULIP.WXS", "tulip edited");
    SetModified(Source() + "/TULIP.WXS", 1200000000);
    // A file older than its copy goes back without a question.
    WriteFileBytes(Destination() + "/IRIS.WXS", "iris copy");
    const std::string iris = MakeFile("IRIS.WXS", "iris before");
    SetModified(Source() + "/IRIS.WXS", 900000000);
    const std::string outside = fs::path(TestProgramFolder()).parent_path().string() + "/outside/EVIL.WXS";
    const std::string rose = WinPath(Source() + "/ROSE.WXS");
    // The second copy of the rose is the newer one, listed first.
    WriteFileBytes(TestProgramFolder() + "/Archive.dat",
                   IndexBytes({{rose, WinPath(Destination() + "/ROSE0.WXS"), FileTimeOf(1100000001)},
                               {rose, WinPath(Destination() + "/ROSE.WXS"), FileTimeOf(1100000000)},
                               {tulip, WinPath(Destination() + "/TULIP.WXS"), FileTimeOf(1000000000)},
                               {iris, WinPath(Destination() + "/IRIS.WXS"), FileTimeOf(1000000000)},
                               {WinPath(outside), WinPath(Destination() + "/EVIL.WXS"), FileTimeOf(1000000000)}},
                              {WinPath(Source())}));
    ExpectMessageBox boxes("The file " + tulip + " is newer than its backup copy.\nDo you wish to replace it with the older copy?",
                           IDNO);
    boxes.Then("The file " + WinPath(outside) + " lies outside the folders that were backed up and is not restored.",
               IDOK)
        .Then("2 files restored.", IDOK);
    RestoreEveryCopy(5);
    EXPECT_EQ(ReadFileBytes(Source() + "/ROSE.WXS"), "new rose");
    EXPECT_EQ(ReadFileBytes(Source() + "/TULIP.WXS"), "tulip edited");
    EXPECT_EQ(ReadFileBytes(Source() + "/IRIS.WXS"), "iris copy");
    EXPECT_FALSE(fs::exists(outside));
    // The file left alone is a warning; the count of what was done is news.
    ASSERT_EQ(boxes.Seen().size(), 3u);
    EXPECT_EQ(boxes.Seen()[1].style & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes.Seen()[2].style & MB_ICONMASK, (UINT)MB_ICONINFORMATION);
}

// An index from elsewhere that lists the root as a folder it backed up and
// dates a copy in the year 30,828 (the largest file time), as
// fuzz/reproducers/backup_archive/index-listing-the-root does: the root is
// no folder the user chose in Backup Files, so a system file is not
// written; a copy dated after the restore is no newer than the file it
// would replace, so the user is asked, and No keeps the file.
TEST_F(BackupDialogTest, AnIndexListingTheRootNeitherWidensTheFoldersNorMakesAFutureCopyNewer)
{
    OpenADesign();
    BackUpFolder(Source());
    const std::string rose = MakeFile("ROSE.WXS", "rose as it is now");
    WriteFileBytes(Destination() + "/ROSE-COPY.WXS", "rose copy");
    const std::string system = fs::path(TestProgramFolder()).parent_path().string() + "/system/profile";
    fs::create_directories(fs::path(system).parent_path());
    WriteFileBytes(system, "system file");
    const uint64_t lastFileTime = 0x7FFFFFFFFFFFFFFFULL;
    WriteFileBytes(TestProgramFolder() + "/Archive.dat",
                   IndexBytes({{WinPath(system), WinPath(Destination() + "/ROSE-COPY.WXS"), lastFileTime},
                               {rose, WinPath(Destination() + "/ROSE-COPY.WXS"), lastFileTime}},
                              {"C:\\"}));
    const std::string future = "The backup copy of " + rose +
                               " is dated in the future, so it cannot be told whether it is older than the "
                               "file.\nDo you wish to replace the file with the copy?";
    {
        ExpectMessageBox boxes(future, IDNO);
        boxes.Then("The file " + WinPath(system) + " lies outside the folders that were backed up and is not restored.",
                   IDOK)
            .Then("0 files restored.", IDOK);
        RestoreEveryCopy(2);
    }
    EXPECT_EQ(ReadFileBytes(system), "system file");
    EXPECT_EQ(ReadFileBytes(Source() + "/ROSE.WXS"), "rose as it is now");
    // Yes puts the copy back.
    {
        ExpectMessageBox boxes(future, IDYES);
        boxes.Then("The file " + WinPath(system) + " lies outside the folders that were backed up and is not restored.",
                   IDOK)
            .Then("1 file restored.", IDOK);
        RestoreEveryCopy(2);
    }
    EXPECT_EQ(ReadFileBytes(Source() + "/ROSE.WXS"), "rose copy");
    EXPECT_EQ(ReadFileBytes(system), "system file");
    fs::remove_all(fs::path(system).parent_path());
}

// The folders of Backup Files are remembered as the places a later restore
// may write, each once however it is spelled: the designs folder added
// again in capitals and with a closing backslash is the folder already
// remembered, and the list keeps the first spelling alone.
TEST_F(BackupDialogTest, AFolderAddedAgainInOtherCapitalsIsRememberedOnce)
{
    OpenADesign();
    BackUpFolder(Source());
    const auto recased = [](std::string text, int (*change)(int)) {
        std::transform(text.begin(), text.end(), text.begin(), [change](unsigned char c) { return (char)change(c); });
        return text;
    };
    const std::string again = recased(WinPath(Source()) + "\\", std::toupper);
    {
        ModalRecorder folders([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 278)
                return std::nullopt;
            static_cast<CSelectFolderDlg*>(request.data)->SetFolderText(again.c_str());
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
        ModalRecorder backup(DriveDialog(451, [&](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, 2343));
            SetDlgItemText(dialog, 2341, WinPath(Destination()).c_str());
        }));
        ExpectMessageBox summary("0 files backed up.", IDOK);
        ASSERT_TRUE(Choose(4462));
    }
    // The remembered folders as the settings file holds them, one a line.
    std::vector<std::string> spellings;
    const std::string lines = GetSettingLines("Backup", "BackedUpFolders", "").GetString();
    const std::string lower = recased(WinPath(Source()), std::tolower);
    for (size_t at = 0; at <= lines.size();) {
        const size_t end = std::min(lines.find("\r\n", at), lines.size());
        const std::string line = lines.substr(at, end - at);
        std::string key = recased(line, std::tolower);
        while (!key.empty() && key.back() == '\\')
            key.pop_back();
        if (key == lower)
            spellings.push_back(line);
        at = end + 2;
    }
    EXPECT_EQ(spellings, std::vector<std::string>{WinPath(Source())});
}

// A symbolic link and a hard link put in a backed-up folder where designs
// were, leading to files elsewhere: a restore puts the copies in their
// places as files of their own and never writes what the links lead to.
TEST_F(BackupDialogTest, ARestoreReplacesLinksInsteadOfWritingThroughThem)
{
    OpenADesign();
    BackUpFolder(Source());
    const std::string target = Outside() + "/target.txt";
    const std::string hard = Outside() + "/hard.txt";
    WriteFileBytes(target, "linked file");
    WriteFileBytes(hard, "hard-linked file");
    fs::remove(Source() + "/ROSE.WXS");
    fs::create_symlink(target, Source() + "/ROSE.WXS");
    fs::create_hard_link(hard, Source() + "/TULIP.WXS");
    // Older than the copies: they go back without a question.
    SetModified(target, 1000000000);
    SetModified(hard, 1000000000);
    WriteFileBytes(Destination() + "/ROSE-COPY.WXS", "rose copy");
    WriteFileBytes(Destination() + "/TULIP-COPY.WXS", "tulip copy");
    WriteFileBytes(TestProgramFolder() + "/Archive.dat",
                   IndexBytes({{WinPath(Source() + "/ROSE.WXS"), WinPath(Destination() + "/ROSE-COPY.WXS"),
                                FileTimeOf(1100000000)},
                               {WinPath(Source() + "/TULIP.WXS"), WinPath(Destination() + "/TULIP-COPY.WXS"),
                                FileTimeOf(1100000000)}}));
    {
        ExpectMessageBox summary("2 files restored.", IDOK);
        RestoreEveryCopy(2);
    }
    EXPECT_EQ(ReadFileBytes(target), "linked file");
    EXPECT_EQ(ReadFileBytes(hard), "hard-linked file");
    EXPECT_FALSE(fs::is_symlink(Source() + "/ROSE.WXS"));
    EXPECT_EQ(ReadFileBytes(Source() + "/ROSE.WXS"), "rose copy");
    EXPECT_EQ(ReadFileBytes(Source() + "/TULIP.WXS"), "tulip copy");
    EXPECT_EQ(fs::hard_link_count(hard), 1u);
    // Nothing is left beside them.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Source()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ROSE.WXS", "TULIP.WXS"}));
}

// A link the user keeps in a backed-up folder, designs -> a folder outside
// every backed-up one, and an index listing designs\planted.txt and a
// file in a folder below it that does not exist yet: by its text each path
// lies below the backed-up folder, but the place it names does not, so
// neither is written (nor the folder made); the user is told of each.
TEST_F(BackupDialogTest, ARestoreNeverWritesThroughALinkedFolderToOutside)
{
    OpenADesign();
    BackUpFolder(Source());
    const std::string elsewhere = Outside() + "/elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, Source() + "/designs");
    WriteFileBytes(Destination() + "/PLANTED.TXT", "planted");
    const std::string planted = WinPath(Source()) + "\\designs\\planted.txt";
    const std::string deeper = WinPath(Source()) + "\\designs\\new\\planted.txt";
    WriteFileBytes(TestProgramFolder() + "/Archive.dat",
                   IndexBytes({{planted, WinPath(Destination() + "/PLANTED.TXT"), FileTimeOf(1000000000)},
                               {deeper, WinPath(Destination() + "/PLANTED.TXT"), FileTimeOf(1000000000)}}));
    {
        // In the list's order, by path.
        ExpectMessageBox boxes("The file " + deeper + " lies outside the folders that were backed up and is not restored.",
                               IDOK);
        boxes.Then("The file " + planted + " lies outside the folders that were backed up and is not restored.", IDOK)
            .Then("0 files restored.", IDOK);
        RestoreEveryCopy(2);
    }
    EXPECT_FALSE(fs::exists(elsewhere + "/planted.txt"));
    EXPECT_FALSE(fs::exists(elsewhere + "/new"));
}

// A click on a column of the Restore Files list, as the list tells its
// dialog of it.
void ClickRestoreColumn(HWND dialog, int column)
{
    NMLISTVIEW click{};
    click.hdr.hwndFrom = GetDlgItem(dialog, 2346);
    click.hdr.idFrom = 2346;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = column;
    SendMessage(dialog, WM_NOTIFY, (WPARAM)2346, (LPARAM)&click);
}

// The Date column sorts the copies by the time of their source, older
// first; a second click turns the order round, a third turns it back; a
// click on File then sorts by path ascending, a second on it descending.
// Three copies whose order by path (A, B, C) is not their order by time
// (A 10, C 20, B 30 seconds after the same moment); each expected order
// worked by hand from those.
TEST_F(BackupDialogTest, TheDateColumnSortsByTimeAndEachClickTurnsTheOrder)
{
    OpenADesign();
    const std::string a = WinPath(Source() + "/A.WXS"), b = WinPath(Source() + "/B.WXS"),
                      c = WinPath(Source() + "/C.WXS");
    const std::string copy = WinPath(Destination() + "/COPY.WXS");
    WriteFileBytes(TestProgramFolder() + "/Archive.dat",
                   IndexBytes({{b, copy, FileTimeOf(1000000030)},
                               {a, copy, FileTimeOf(1000000010)},
                               {c, copy, FileTimeOf(1000000020)}}));
    using Order = std::vector<std::string>;
    std::vector<Order> orders;
    ModalRecorder restore([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 452)
            return std::nullopt;
        HWND list = GetDlgItem(request.window, 2346);
        const auto rows = [&]() {
            Order files;
            for (int i = 0; i < (int)SendMessage(list, LVM_GETITEMCOUNT, 0, 0); ++i)
                files.push_back(RestoreListFile(list, i));
            return files;
        };
        orders.push_back(rows());
        for (int column : {2, 2, 2, 0, 0}) {
            ClickRestoreColumn(request.window, column);
            orders.push_back(rows());
        }
        SimulateClick(GetDlgItem(request.window, IDCANCEL));
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4463));
    const std::vector<Order> expected = {{a, b, c}, {a, c, b}, {b, c, a}, {a, c, b}, {a, b, c}, {c, b, a}};
    EXPECT_EQ(orders, expected);
}

// Backup Files' Browse on a folder of a fixed disk asks whether to choose
// another: Yes shows the Select Folder dialog again, No keeps the folder
// as the destination. OK then backs up there without asking for a disk
// ("Insert a Disk called:" is for removable drives alone).
TEST_F(BackupDialogTest, AFixedDiskDestinationIsQuestionedAndNeedsNoDisk)
{
    OpenADesign();
    const std::string question =
        "The folder you have selected for backups does not belong to\na removable drive such as a floppy disk or "
        "Zip drive.\nIt is recommended to use a removable drive for backups, do you wish to select a different path?";
    int folderDialogs = 0;
    std::vector<std::string> boxes;
    std::string destination;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 278) {
            ++folderDialogs;
            static_cast<CSelectFolderDlg*>(request.data)->SetFolderText(WinPath(Destination()).c_str());
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        if (request.kind == ModalKind::Dialog && request.id == 451) {
            SetDlgItemText(request.window, 2341, "C:\\");
            SimulateClick(GetDlgItem(request.window, 1012));
            destination = DialogItemText(request.window, 2341);
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        if (request.kind != ModalKind::MessageBox)
            return std::nullopt;
        boxes.push_back(request.caption + ": " + request.text);
        if (request.caption == "Non removable drive")
            return folderDialogs == 1 ? IDYES : IDNO;
        return request.caption == "Backup Files" ? std::optional<INT_PTR>(IDOK) : std::optional<INT_PTR>(IDCANCEL);
    });
    ASSERT_TRUE(Choose(4462));
    EXPECT_EQ(folderDialogs, 2);
    // The field shows the chosen folder as the system writes it.
    EXPECT_EQ(destination, Destination());
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], "Non removable drive: " + question);
    EXPECT_EQ(boxes[1], "Non removable drive: " + question);
    // The backup ran (its count ends it) and asked for no disk.
    EXPECT_EQ(boxes[2].rfind("Backup Files: ", 0), 0u) << boxes[2];
    EXPECT_TRUE(fs::exists(Destination() + "/ROSE.WXS"));
}

// A first backup starts in a folder of the user's home, keeps whole names,
// and offers the folder of the design the user opened; it ends with its
// count, and a second run of only changed files copies none ("0 files
// backed up.", known without counting the program's own files).
TEST_F(BackupDialogTest, AFirstBackupOffersTheDesignFoldersAndAFolderThatCanBeMade)
{
    const std::string design = SaveDesign(Source() + "/rose chart of spring.wxs", "Rose");
    ASSERT_TRUE(OpenChosenDesign(design.c_str()));
    Pump();
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    setenv("HOME", (Outside() + "/home").c_str(), 1);
    fs::create_directories(Outside() + "/home");
    std::vector<std::string> summaries;
    std::vector<UINT> icons;
    ModalRecorder boxes([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::MessageBox || request.caption != "Backup Files")
            return std::nullopt;
        summaries.push_back(request.text);
        icons.push_back(request.style & MB_ICONMASK);
        return IDOK;
    });
    for (int run = 0; run < 2; ++run) {
        ModalRecorder backup(DriveDialog(451, [&](HWND dialog) {
            if (run == 0) {
                EXPECT_EQ(DialogItemText(dialog, 2341), Outside() + "/home/Tavel Backups");
                EXPECT_EQ(IsDlgButtonChecked(dialog, 2345), BST_CHECKED);
                HWND folders = GetDlgItem(dialog, 2342);
                ASSERT_EQ(SendMessage(folders, LB_GETCOUNT, 0, 0), 1);
                char text[MAX_PATH] = "";
                SendMessage(folders, LB_GETTEXT, 0, (LPARAM)text);
                EXPECT_EQ(std::string(text), WinPath(Source()));
            }
        }));
        ASSERT_TRUE(Choose(4462));
    }
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(ReadFileBytes(Outside() + "/home/Tavel Backups/rose chart of spring.wxs"),
              ReadFileBytes(Source() + "/rose chart of spring.wxs"));
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[1], "0 files backed up.");
    // A report of work done, not a warning.
    EXPECT_EQ(icons[1], (UINT)MB_ICONINFORMATION);
}

// A destination that cannot be made (its parent is missing: only one
// level is created) is refused with the fixed message, word for word.
TEST_F(BackupTest, ADestinationThatCannotBeMadeIsRefusedWithTheFixedMessage)
{
    const std::string missing = WinPath(Outside() + "/no such folder/disk");
    ExpectMessageBox box("The folder " + missing + " cannot be created\n(disk may be full)!!", IDOK);
    CBackupArchive archive;
    EXPECT_FALSE(archive.SetDestination(missing.c_str()));
}

TEST(BackupTimes, TheDateColumnIsWrittenInLocalTime)
{
    // 1 January 2005, 12:00 UTC, shown in the zone the tests run in (UTC).
    const uint64_t value = ((uint64_t)1104580800 + 11644473600ULL) * 10000000ULL;
    FILETIME time{(DWORD)value, (DWORD)(value >> 32)};
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_STREQ(FormatBackupTime(time), "Sat, Jan 01, 2005   12:00:00");
}

} // namespace
