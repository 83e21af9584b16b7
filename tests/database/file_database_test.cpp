// The file database "filedb.dat": its bytes, the case-insensitive path
// merge, the searches by match flags, damaged files, and the records the
// program writes when designs are opened and when the database is reset.
#include "database_fixture.h"

#include "database/whole_file_save.h"
#include "foundation/streams.h"
#include "support/dialog_driving.h"
#include "support/file_size_limit.h"

#include <chrono>
#include <ctime>
#include <sys/stat.h>
#include <cstdint>

namespace {

const std::string kEmptyDatabase("\x20\x07\x00\x00\x04\x00\x00\x00\x00\x00\x00\x00\xFF\xFF\xFF\xFF", 16);

std::string Bytes(const CFileDatabase& database)
{
    CStream* stream = OpenStream(nullptr, 0x41, FALSE);
    database.Write(stream);
    std::string bytes((size_t)GetStreamLength(stream), '\0');
    RewindStream(stream);
    ReadBytes(stream, bytes.data(), (int)bytes.size());
    CloseStream(stream);
    return bytes;
}

CFileDatabase FromBytes(const std::string& bytes)
{
    CStream* stream = OpenStream(nullptr, 0x41, FALSE);
    WriteBytes(stream, bytes.data(), (int)bytes.size());
    RewindStream(stream);
    CFileDatabase database;
    database.Read(stream);
    CloseStream(stream);
    return database;
}

CFileDbRecord Record(const char* path, const char* title = "", int active = 0)
{
    CFileDbRecord record;
    record.m_strPath = path;
    record.m_strTitle = title;
    record.m_nActive = active;
    return record;
}

// The database's files are saved whole through the replacing file: over a
// symbolic link the file it leads to is written and the link kept, with
// the file's permissions (0640); a disk that fills after 512 bytes of the
// 3,000 written leaves the old file byte for byte and nothing beside it.
// The save used to put a file of its own making in the link's place.
TEST(WholeFileSave, WritesThroughALinkKeepsThePermissionsAndOnAFullDiskTheOldFile)
{
    namespace fs = std::filesystem;
    const std::string folder = TestRootFolder() + "/whole-file-save";
    fs::remove_all(folder);
    fs::create_directories(folder + "/real");
    const std::string real = folder + "/real/filedb.dat", link = folder + "/filedb.dat";
    WriteFileBytes(real, "old");
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(real, mode);
    fs::create_symlink(real, link);
    const std::string path = WindowsPathFromNative(link);
    auto writing = [](const std::string& text) {
        return [text](CStream* stream) { return WriteBytes(stream, text.data(), (int)text.size()) == (int)text.size(); };
    };
    ASSERT_TRUE(SaveWholeFile(path.c_str(), writing("new content")));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(real), "new content");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, mode);

    {
        FileSizeLimit full(512);
        EXPECT_FALSE(SaveWholeFile(path.c_str(), writing(std::string(3000, 'x'))));
    }
    EXPECT_EQ(ReadFileBytes(real), "new content");
    EXPECT_EQ(CountFolderEntries(folder + "/real"), 1);
    EXPECT_EQ(CountFolderEntries(folder), 2);
    // A writer that fails leaves the file alone.
    EXPECT_FALSE(SaveWholeFile(path.c_str(), [](CStream*) { return FALSE; }));
    EXPECT_EQ(ReadFileBytes(real), "new content");
}

TEST(FileDatabase, AnEmptyDatabaseIsSixteenBytes)
{
    EXPECT_EQ(Bytes(CFileDatabase()), kEmptyDatabase);
    EXPECT_EQ(FromBytes(kEmptyDatabase).GetCount(), 0);
}

// A record is a chunk list of its own inside chunk 1824; its times are the
// local time held, as 100-ns units since 1601 (15 March 2005 10:20:30 is
// 12755355630 seconds after the start of 1601).
TEST(FileDatabase, ARecordIsWrittenFieldByFieldInItsOwnChunk)
{
    const COleDateTime when(2005, 3, 15, 10, 20, 30);
    CFileDatabase database;
    database.AddOrUpdate(CFileDbRecord("C:\\a.wxs", "Rose", when, when, when, "Red", 1, "Ann", "(c)", "N", 513, "u1",
                                       "", "", "u4"));
    const std::string time = Le64(127553556300000000ull);
    const std::string body = Counted("C:\\a.wxs") + Counted("Rose") + time + time + time + Counted("Red") + Le32(1) +
                             Counted("Ann") + Counted("(c)") + Counted("N") + Le32(513) + Counted("u1") + Counted("") +
                             Counted("") + Counted("u4");
    const std::string record = Le32(7329) + Le32((uint32_t)body.size()) + body + Le32(0xFFFFFFFF);
    const std::string expected = Le32(1824) + Le32((uint32_t)(4 + record.size())) + Le32(1) + record + Le32(0xFFFFFFFF);
    EXPECT_EQ(Bytes(database), expected);

    CFileDatabase read = FromBytes(expected);
    ASSERT_EQ(read.GetCount(), 1);
    const CFileDbRecord& back = *read.GetRecord(0);
    EXPECT_EQ(back.m_timeModified, when);
    EXPECT_STREQ(back.m_strUser[3], "u4");
    EXPECT_EQ(back.m_nFileSize, 513);
    EXPECT_FALSE(back.m_bMatch);
}

TEST(FileDatabase, PathsMergeWithoutRegardToCaseButNotThroughOtherSpellings)
{
    CFileDatabase database;
    database.AddOrUpdate(Record("C:\\Designs\\Rose.wxs", "first"));
    database.AddOrUpdate(Record("c:\\designs\\ROSE.WXS", "second"));
    ASSERT_EQ(database.GetCount(), 1);
    EXPECT_STREQ(database.GetRecord(0)->m_strTitle, "second");
    EXPECT_STREQ(database.GetRecord(0)->m_strPath, "c:\\designs\\ROSE.WXS");
    database.AddOrUpdate(Record("C:\\Designs\\..\\Designs\\Rose.wxs"));
    EXPECT_EQ(database.GetCount(), 2);
    // Removal finds the record however its path is written, and later
    // records move up.
    database.Remove(Record("C:\\DESIGNS\\rose.wxs"));
    ASSERT_EQ(database.GetCount(), 1);
    EXPECT_EQ(database.FindIndex("C:\\Designs\\..\\Designs\\Rose.wxs"), 0);
    EXPECT_EQ(database.FindIndex("C:\\Designs\\Rose.wxs"), -1);
}

TEST(FileDatabase, FiltersOnlyClearMatchFlags)
{
    CFileDatabase database;
    database.AddOrUpdate(Record("C:\\Designs\\Wild ROSES.wxs", "Spring", 1));
    database.AddOrUpdate(Record("C:\\Rosemary\\tulip.wxs", "Summer", 0));
    database.AddOrUpdate(Record("C:\\Other\\daisy.wxs", "Spring", 1));
    database.GetRecord(2)->m_timeModified = COleDateTime(2004, 5, 1, 12, 0, 0);
    struct Case {
        const char* name;
        std::function<void(CFileDatabase&)> filter;
        std::vector<int> matches;
    };
    const std::vector<Case> cases = {
        {"no criterion", [](CFileDatabase&) {}, {0, 1, 2}},
        {"path", [](CFileDatabase& d) { d.FilterByPath("*rose*"); }, {0, 1}},
        {"title alternatives", [](CFileDatabase& d) { d.FilterByTitle("summer;sp?ing"); }, {0, 1, 2}},
        {"active", [](CFileDatabase& d) { d.FilterByActiveFlag(1); }, {0, 2}},
        {"conjunction", [](CFileDatabase& d) { d.FilterByPath("*rose*"); d.FilterByActiveFlag(1); }, {0}},
        {"instant range", [](CFileDatabase& d) {
             const COleDateTime at(2004, 5, 1, 12, 0, 0);
             d.FilterByModifiedDate(at, at);
         }, {2}},
    };
    for (const Case& c : cases) {
        database.ResetMatches();
        c.filter(database);
        std::vector<int> found;
        for (int i = database.NextMatch(-1); i >= 0; i = database.NextMatch(i))
            found.push_back(i);
        EXPECT_EQ(found, c.matches) << c.name;
        EXPECT_EQ(database.CountMatches(), (int)c.matches.size()) << c.name;
    }
    // Removing the only match leaves none.
    database.ResetMatches();
    database.FilterByActiveFlag(0);
    database.Remove(*database.GetRecord(database.NextMatch(-1)));
    EXPECT_EQ(database.NextMatch(-1), -1);
    EXPECT_EQ(database.CountMatches(), 0);
}

// A count is believed only as far as the bytes behind it go: every record
// takes at least its end marker. A cut file keeps what was read whole.
TEST(FileDatabase, DamagedFilesAreReadAsFarAsTheyAreSound)
{
    const std::string hostile = Le32(1824) + Le32(8) + Le32(0x7FFFFFFF) + Le32(0xFFFFFFFF) + Le32(0xFFFFFFFF);
    EXPECT_EQ(FromBytes(hostile).GetCount(), 1);

    CFileDatabase two;
    two.AddOrUpdate(Record("C:\\a.wxs", "A"));
    two.AddOrUpdate(Record("C:\\b.wxs", "B"));
    const std::string whole = Bytes(two);
    // The outer chunk claims more than the file holds: nothing is read.
    EXPECT_EQ(FromBytes(whole.substr(0, whole.size() - 20)).GetCount(), 0);
    // A chunk of an unknown tag before it is skipped.
    EXPECT_EQ(FromBytes(Le32(99) + Le32(2) + "xx" + whole).GetCount(), 2);
}

TEST_F(DatabaseTest, CreateDatabaseAsksAndThenWritesAnEmptyDatabase)
{
    WriteFileBytes(DatabaseFile(), "old");
    {
        ExpectMessageBox box("This will reset the file database - do you wish to continue?", IDNO);
        ASSERT_TRUE(Choose(4329));
    }
    EXPECT_EQ(ReadFileBytes(DatabaseFile()), "old");
    {
        ExpectMessageBox box("This will reset the file database - do you wish to continue?", IDYES);
        ASSERT_TRUE(Choose(4329));
        EXPECT_EQ(box.Seen().at(0).caption, "Create Database");
    }
    EXPECT_EQ(ReadFileBytes(DatabaseFile()), kEmptyDatabase);
    EXPECT_EQ(LoadedDatabase().GetCount(), 0);
}

TEST_F(DatabaseTest, OpeningADesignRecordsItWithItsFactsAndTimes)
{
    const std::string native = TestProgramFolder() + "/designs/Rose.wxs";
    const std::string path = SaveDesign(native, "Spring Rose");
    EXPECT_FALSE(std::filesystem::exists(DatabaseFile()));
    FileDialogAnswers files;
    files.answers = {{path}, {path}};
    ModalRecorder recorder(files.Hook());
    ASSERT_TRUE(Choose(4001));
    CFileDatabase database = LoadedDatabase();
    ASSERT_EQ(database.GetCount(), 1);
    const CFileDbRecord& record = *database.GetRecord(0);
    EXPECT_EQ(std::string(record.m_strPath), path);
    EXPECT_STREQ(record.m_strTitle, "Spring Rose");
    EXPECT_EQ(record.m_nActive, 1);
    EXPECT_EQ(record.m_nFileSize, (int)std::filesystem::file_size(native));
    // The modification time is the file's, in local time, to the second.
    struct stat facts {};
    ASSERT_EQ(stat(native.c_str(), &facts), 0);
    const std::time_t written = facts.st_mtime;
    std::tm local{};
    localtime_r(&written, &local);
    EXPECT_EQ(record.m_timeModified, COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                                  local.tm_min, local.tm_sec));

    // Opening it again refreshes the same record.
    ASSERT_TRUE(Choose(4070));
    ASSERT_TRUE(Choose(4001));
    EXPECT_EQ(LoadedDatabase().GetCount(), 1);
}

// The Design Information dialog (from the save dialog's Database
// Information button) shows the dates the database holds for the file.
TEST_F(DatabaseTest, TheDesignInformationShowsTheRecordedDates)
{
    const std::string path = SaveDesign(TestProgramFolder() + "/info/Dated.wxs", "Dated");
    CFileDatabase database;
    CFileDbRecord record;
    record.m_strPath = path.c_str();
    record.m_timeCreated = COleDateTime(2001, 2, 3, 4, 5, 6);
    record.m_timeModified = COleDateTime(2004, 11, 12, 13, 14, 15);
    database.AddOrUpdate(record);
    ASSERT_TRUE(database.Save());
    FileDialogAnswers open;
    open.answers = {{path}};
    {
        ModalRecorder recorder(open.Hook());
        ASSERT_TRUE(Choose(4001));
    }
    // Opening refreshed the record from the file; its dates are now the
    // file's. Put the known ones back to see them shown.
    database.Load();
    *database.GetRecord(0) = record;
    ASSERT_TRUE(database.Save());
    std::string created, modified;
    ModalRecorder info([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 336) {
            created = DialogItemText(request.window, 1757);
            modified = DialogItemText(request.window, 1741);
            return IDCANCEL;
        }
        if (request.kind == ModalKind::FileDialog) {
            auto* file = static_cast<FileDialogRequest*>(request.data);
            if (file->extraControls)
                SimulateClick(GetDlgItem(file->extraControls, 4388));
            return IDCANCEL;
        }
        return std::nullopt;
    });
    Choose(4003);
    EXPECT_EQ(created, "3/2/2001");
    EXPECT_EQ(modified, "12/11/2004");
}

} // namespace
