// Folders a stranger may have made: links that loop back, two links to one
// folder, pipes and devices named like designs. Scan Folder and Backup walk
// each real folder once, never open a pipe or device, and record only the
// plain design files, each once.
#include "database_fixture.h"

#include "database/backup_archive.h"
#include "support/pipe_rescue.h"

#include <filesystem>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class HostileFoldersTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        root = TestProgramFolder() + "/hostile";
        fs::remove_all(root);
        a = SaveDesign(root + "/a.wxs", "A");
        b = SaveDesign(root + "/one/b.wxs", "B");
        fs::remove(DatabaseFile());
        // A link in "one" back to itself and a second way into "one"
        // (without a record of where a walk has been, each is a path that
        // goes on until names grow too long).
        fs::create_directory_symlink(root + "/one", root + "/one/back");
        fs::create_directory_symlink(root + "/one", root + "/twin");
        ASSERT_EQ(mkfifo((root + "/zz.wxs").c_str(), 0600), 0);
        fs::create_symlink("/dev/zero", root + "/zero.wxs");
    }
    void TearDown() override
    {
        fs::remove_all(root);
        DatabaseTest::TearDown();
    }

    std::string root, a, b;
};

TEST_F(HostileFoldersTest, ScanFolderRecordsEachPlainDesignOnce)
{
    PipeRescue rescue(root + "/zz.wxs");
    SetCurrentDirectory(WindowsPathFromNative(root).c_str());
    ModalRecorder folders([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::MessageBox && request.caption == "Scan Folder")
            return IDOK; // the closing summary
        if (request.kind != ModalKind::Dialog || request.id != 278)
            return std::nullopt;
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    });
    ASSERT_TRUE(Choose(4321));
    EXPECT_FALSE(rescue.Rescued());
    // Worked by hand: the tree holds two plain designs, a.wxs and one/b.wxs;
    // "one/back" is "one" itself and "twin" is "one" (met after it in name
    // order), so each design is recorded once and under its own folder.
    CFileDatabase database = LoadedDatabase();
    ASSERT_EQ(database.GetCount(), 2);
    EXPECT_GE(database.FindIndex(a.c_str()), 0);
    EXPECT_GE(database.FindIndex(b.c_str()), 0);
}

TEST_F(HostileFoldersTest, BackupCopiesEachPlainFileOnce)
{
    PipeRescue rescue(root + "/zz.wxs");
    const std::string disk = fs::path(TestProgramFolder()).parent_path().string() + "/hostile-disk";
    fs::remove_all(disk);
    fs::create_directories(disk);
    // A link to the destination inside the walked tree leads nowhere new.
    fs::create_directory_symlink(disk, root + "/disk-link");
    CBackupArchive archive;
    ASSERT_TRUE(archive.SetDestination(WindowsPathFromNative(disk).c_str()));
    archive.SetShortNames(FALSE);
    archive.AddFolder(WindowsPathFromNative(root).c_str());
    {
        ModalRecorder noPrompts; // any disk prompt fails the test
        ASSERT_TRUE(archive.RunBackup(FALSE));
    }
    EXPECT_FALSE(rescue.Rescued());
    std::vector<std::string> copied;
    for (int i = 0; i < archive.GetEntryCount(); ++i)
        if (archive.GetEntry(i).GetSourcePath().Find(WindowsPathFromNative(root).c_str()) == 0)
            copied.push_back(archive.GetEntry(i).GetSourcePath().GetString());
    // Worked by hand: the two plain designs of the tree, one copy each.
    EXPECT_EQ(copied, (std::vector<std::string>{a, b}));
    archive.DiscardChanges();
    fs::remove_all(disk);
}

} // namespace
