// Copying, moving, deleting and renaming design files with their file
// database records: records taken over by copies, dropped only for files
// that really went, and following a renamed file.
#include "database_fixture.h"

#include "database/design_file_operations.h"
#include "support/dialog_driving.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder tree with the subfolders a and b, and works on real files and the
// real database file. Tests build their starting state with Recorded, call the operation with
// Windows paths, then check the disk through native paths and the records through a newly loaded
// database.
class FileOperationsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        root = TestProgramFolder() + "/fileops";
        // Files left by a run that stopped before TearDown would make targets exist already and
        // change the outcome, so the tree is cleared before it is built.
        fs::remove_all(root);
        fs::create_directories(root + "/a");
        fs::create_directories(root + "/b");
        // The desktop's trash of these tests.
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    }
    void TearDown() override
    {
        // The folder goes before the base class tears down, the reverse of the order in SetUp.
        fs::remove_all(root);
        DatabaseTest::TearDown();
    }

    // A file with a record titled after it; its Windows path.
    std::string Recorded(const std::string& relative, const std::string& bytes = "design")
    {
        const std::string native = root + "/" + relative;
        WriteFileBytes(native, bytes);
        const std::string path = WindowsPathFromNative(native);
        // The database is loaded, extended and saved again, so records from earlier calls stay and
        // a test can build up several.
        CFileDatabase database = LoadedDatabase();
        CFileDbRecord record;
        record.m_strPath = path.c_str();
        // The title keeps the path the file had at first, such as "a/rose.wxs". A record found
        // later under b/rose.wxs with that title must have been carried over, not built anew from
        // the file.
        record.m_strTitle = relative.c_str();
        record.m_strUser[2] = "user three";
        database.AddOrUpdate(record);
        EXPECT_TRUE(database.Save());
        return path;
    }

    // Null when the path has no record. The pointer leads into the given database, so it must not
    // be used after that object is gone.
    static CFileDbRecord* Find(CFileDatabase& database, const std::string& path)
    {
        const int index = database.FindIndex(path.c_str());
        return index < 0 ? nullptr : database.GetRecord(index);
    }

    std::string Win(const std::string& relative) const { return WindowsPathFromNative(root + "/" + relative); }

    std::string root;
};

TEST_F(FileOperationsTest, ACopyTakesOverTheSourcesRecordAndNeverOverwritesUnasked)
{
    const std::string rose = Recorded("a/rose.wxs", "rose");
    // Asking is allowed here, but b has no rose.wxs yet, so the copy goes through without an
    // answer prepared.
    ASSERT_TRUE(CopyDesignFileToFolder(rose.c_str(), Win("b").c_str(), TRUE));
    EXPECT_EQ(ReadFileBytes(root + "/b/rose.wxs"), "rose");
    CFileDatabase database = LoadedDatabase();
    ASSERT_TRUE(Find(database, Win("b/rose.wxs")));
    EXPECT_STREQ(Find(database, Win("b/rose.wxs"))->m_strTitle, "a/rose.wxs");
    EXPECT_STREQ(Find(database, Win("b/rose.wxs"))->m_strUser[2], "user three");
    ASSERT_TRUE(Find(database, rose));

    // A file without a record is copied and the database left alone.
    WriteFileBytes(root + "/a/plain.wxs", "plain");
    // The loaded database is a snapshot; the count after the copy has to come from a new
    // LoadedDatabase().
    const int records = database.GetCount();
    ASSERT_TRUE(CopyDesignFile(Win("a/plain.wxs").c_str(), Win("b/plain.wxs").c_str(), TRUE));
    EXPECT_EQ(LoadedDatabase().GetCount(), records);

    // Onto an existing file: without ask at once FALSE, with ask one
    // question, and No keeps the file.
    WriteFileBytes(root + "/a/rose.wxs", "new rose");
    EXPECT_FALSE(CopyDesignFile(rose.c_str(), Win("b/rose.wxs").c_str(), FALSE));
    ModalRecorder no([](const ModalRequest& request) -> std::optional<INT_PTR> {
        return request.kind == ModalKind::MessageBox ? std::optional<INT_PTR>(IDNO) : std::nullopt;
    });
    // A move is refused here rather than a copy, so the checks below can also show that the source
    // file and its record survive a No.
    EXPECT_FALSE(MoveDesignFileToFolder(rose.c_str(), Win("b").c_str(), TRUE));
    ASSERT_EQ(no.Requests().size(), 1u);
    EXPECT_EQ(no.Requests()[0].caption, "Overwrite");
    // The source now holds "new rose", so the old text "rose" shows that neither refused call
    // wrote to the target.
    EXPECT_EQ(ReadFileBytes(root + "/b/rose.wxs"), "rose");
    EXPECT_TRUE(fs::exists(root + "/a/rose.wxs"));
    CFileDatabase after = LoadedDatabase();
    EXPECT_TRUE(Find(after, rose));
}

TEST_F(FileOperationsTest, AMovedFileLosesItsOldRecord)
{
    const std::string tulip = Recorded("a/tulip.wxs", "tulip");
    // The record changes its key with the file: afterwards the old path finds nothing and the new
    // path finds a record.
    ASSERT_TRUE(MoveDesignFileToFolder(tulip.c_str(), Win("b").c_str(), TRUE));
    EXPECT_FALSE(fs::exists(root + "/a/tulip.wxs"));
    EXPECT_EQ(ReadFileBytes(root + "/b/tulip.wxs"), "tulip");
    CFileDatabase database = LoadedDatabase();
    EXPECT_FALSE(Find(database, tulip));
    EXPECT_TRUE(Find(database, Win("b/tulip.wxs")));
}

TEST_F(FileOperationsTest, DeletedFilesGoToTheTrashAndOnlyTheirRecordsGo)
{
    const std::string one = Recorded("a/one.wxs", "one");
    const std::string two = Recorded("a/two.wxs", "two");
    const std::string three = Recorded("a/three.wxs", "three");
    // A record whose file is not there to delete keeps its record.
    const std::string gone = Recorded("a/gone.wxs");
    fs::remove(root + "/a/gone.wxs");
    // The list holds paths each ended by a null, with one more null closing it. The missing file
    // stands before three.wxs, so the test also shows that a failure does not stop the files after
    // it.
    std::string list = one + '\0' + two + '\0' + gone + '\0' + three + '\0' + '\0';

    std::vector<std::string> asked;
    ModalRecorder yes([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::MessageBox)
            return std::nullopt;
        asked.push_back(request.caption + ": " + request.text);
        // Every message box gets this answer, the one about the missing file included.
        return IDYES;
    });
    // The result is TRUE even though one of the four files could not be deleted.
    EXPECT_TRUE(DeleteDesignFiles(list.c_str(), TRUE));
    ASSERT_GE(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Delete Files: Do you wish to delete the selected files?");
    EXPECT_EQ(asked.size(), 2u); // the failure on the missing file
    for (const char* name : {"one.wxs", "two.wxs", "three.wxs"}) {
        EXPECT_FALSE(fs::exists(root + "/a/" + name)) << name;
        // The trash lies under the XDG_DATA_HOME folder that SetUp points into the test's own
        // tree.
        EXPECT_TRUE(fs::exists(root + "/data/Trash/files/" + name)) << name;
    }
    EXPECT_EQ(ReadFileBytes(root + "/data/Trash/files/two.wxs"), "two");
    CFileDatabase database = LoadedDatabase();
    EXPECT_FALSE(Find(database, one));
    EXPECT_FALSE(Find(database, two));
    EXPECT_FALSE(Find(database, three));
    EXPECT_TRUE(Find(database, gone));

    // No deletes nothing.
    const std::string four = Recorded("a/four.wxs");
    const std::string single = four + '\0' + '\0';
    // The recorder that says Yes is still in scope; the kept file below depends on this newer one
    // answering first.
    ModalRecorder no([](const ModalRequest& request) -> std::optional<INT_PTR> {
        return request.kind == ModalKind::MessageBox ? std::optional<INT_PTR>(IDNO) : std::nullopt;
    });
    EXPECT_FALSE(DeleteDesignFiles(single.c_str(), TRUE));
    EXPECT_TRUE(fs::exists(root + "/a/four.wxs"));
}

TEST_F(FileOperationsTest, RenameRefusesTakenNamesReportsFailuresAndMovesTheRecord)
{
    const std::string rose = Recorded("a/rose.wxs", "rose");
    WriteFileBytes(root + "/a/taken.wxs", "taken");
    std::vector<std::string> errors;
    // Both start as TRUE so that the checks for FALSE fail if the dialog never opens.
    BOOL okEnabledAtStart = TRUE, okEnabledAtSameName = TRUE;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        // The clicks below raise message boxes while this hook is still driving the dialog, so it
        // is entered again and must handle them before looking for the dialog.
        if (request.kind == ModalKind::MessageBox) {
            errors.push_back(request.text);
            return IDOK;
        }
        if (request.kind != ModalKind::Dialog || request.id != 402)
            return std::nullopt;
        HWND dialog = request.window;
        okEnabledAtStart = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        // The name shows as the system writes it.
        EXPECT_EQ(DialogItemText(dialog, 1736), root + "/a/rose.wxs");
        // A name that exists, then one in a folder that does not: both
        // leave the dialog open.
        SetDlgItemText(dialog, 1736, Win("a/taken.wxs").c_str());
        SimulateClick(GetDlgItem(dialog, IDOK));
        SetDlgItemText(dialog, 1736, Win("missing/rose.wxs").c_str());
        SimulateClick(GetDlgItem(dialog, IDOK));
        // The same name in either form offers no rename.
        SetDlgItemText(dialog, 1736, (root + "/a/rose.wxs").c_str());
        okEnabledAtSameName = IsWindowEnabled(GetDlgItem(dialog, IDOK));
        // Typed as the system writes it.
        SetDlgItemText(dialog, 1736, (root + "/a/climbing rose.wxs").c_str());
        // This rename succeeds and closes the dialog with IDOK, which is what DoModal returns
        // despite the IDCANCEL that follows.
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDCANCEL;
    });
    CRenameFileDlg dialog(rose.c_str(), nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(okEnabledAtStart);
    EXPECT_FALSE(okEnabledAtSameName);
    // One message for the taken name and one for the missing folder; the successful rename adds
    // none. The count must hold before the entries are read.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "The file " + Win("a/taken.wxs") + " already exists\nPlease enter a new filename");
    EXPECT_NE(errors[1].find("Failed to rename"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(root + "/a/climbing rose.wxs"), "rose");
    EXPECT_EQ(ReadFileBytes(root + "/a/taken.wxs"), "taken");
    CFileDatabase database = LoadedDatabase();
    EXPECT_FALSE(Find(database, rose));
    ASSERT_TRUE(Find(database, Win("a/climbing rose.wxs")));
    // The title still names the old file: a rename changes the record's path and leaves its title
    // alone.
    EXPECT_STREQ(Find(database, Win("a/climbing rose.wxs"))->m_strTitle, "a/rose.wxs");
}

} // namespace
