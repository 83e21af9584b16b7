/*
 * Checks Windows-style file calls, C runtime style descriptor calls and folder queries against
 * real files on the native file system. The usual path is to make a fresh folder below the test
 * root, place files there by native path, act through Windows-form paths, and then look at the
 * outcome from the native side. Names are often written in another case on purpose, since lookups
 * have to ignore case while the disk keeps the name as created. The current folder and two
 * environment variables belong to the whole process, so the tests that change them read the old
 * values first and set them again at the end.
 */
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"

#include "support/file_bytes.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh folder below the test root, in native and Windows form.
struct Folder {
    // Must stay declared before windows: members are initialised in declaration order, and windows
    // is computed from native.
    std::string native;
    std::string windows;
    explicit Folder(const std::string& name)
        : native(TestRootFolder() + "/" + name), windows(WindowsPathFromNative(native))
    {
        // Wiping first keeps files left by an earlier run out of exact listings. It also means
        // that two Folder objects with one name would erase each other's files, so names must
        // differ between objects in use together.
        fs::remove_all(native);
        fs::create_directories(native);
    }
    // The name is appended as it stands, with no change of separators. A nested name must
    // therefore suit its side: "sub\\d.wxs" here, "charts/sub" for the native form.
    std::string W(const std::string& name) const { return windows + "\\" + name; }
    std::string N(const std::string& name) const { return native + "/" + name; }
};

// Keeps the names in the order the search yields them, so callers that compare the whole vector
// check the order as well as the matches.
std::vector<std::string> Find(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATA data;
    HANDLE search = FindFirstFile(pattern.c_str(), &data);
    // No match and a failed search both end here as an empty list, and there is no handle to
    // close.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // The first call has already filled data with a match, so it is stored before asking for the
    // next one. A plain while loop would lose the first name.
    do
        names.push_back(data.cFileName);
    while (FindNextFile(search, &data));
    EXPECT_TRUE(FindClose(search));
    return names;
}

} // namespace

// The steps build on one another: each seek, read and resize depends on the position and length
// left by the one before.
TEST(FilesTest, DescriptorIoReadsWritesSeeksAndResizes)
{
    Folder folder("io");
    std::string path = folder.W("Data.bin");
    int fd = crt_open(path.c_str(), CRT_O_CREAT | CRT_O_TRUNC | CRT_O_RDWR | CRT_O_BINARY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(crt_write(fd, "hello world", 11), 11);
    // The write left the position at 11. Offset 6 is the "w" of "hello world", so 11 - 6 = 5 bytes
    // remain, and the read that asks for 16 gets 5.
    EXPECT_EQ(crt_lseek(fd, 6, CRT_SEEK_SET), 6);
    // The zero fill supplies the terminator that the string comparison needs, as the read stores
    // just the five bytes of "world".
    char buffer[16] = {};
    EXPECT_EQ(crt_read(fd, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "world");
    // At the end of the file a read gives 0, which callers must be able to tell from the -1 of a
    // failure.
    EXPECT_EQ(crt_read(fd, buffer, sizeof buffer), 0);
    EXPECT_EQ(crt_lseek(fd, -1, CRT_SEEK_SET), -1);
    EXPECT_EQ(crt_lseek(fd, 0, CRT_SEEK_CUR), 11) << "a refused seek keeps the position";
    EXPECT_EQ(crt_lseek(fd, 0, CRT_SEEK_END), 11);
    // Cutting to 5 leaves "hello", and growing to 8 adds three zero bytes. Shrinking first shows
    // that the old bytes " wo" do not come back.
    EXPECT_EQ(crt_chsize(fd, 5), 0);
    EXPECT_EQ(crt_chsize(fd, 8), 0);
    EXPECT_EQ(crt_close(fd), 0);
    // The explicit length of 8 is needed, because a string built from the literal alone would stop
    // at the first zero byte.
    EXPECT_EQ(ReadFileBytes(folder.N("Data.bin")), std::string("hello\0\0\0", 8));
    // Tried before the next open, which could hand out the same number again and make this close
    // succeed.
    EXPECT_EQ(crt_close(fd), -1);

    fd = crt_open(path.c_str(), CRT_O_RDONLY | CRT_O_BINARY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(crt_write(fd, "x", 1), -1) << "read-only descriptor";
    crt_close(fd);

    // The file still holds eight bytes at this point, so an empty result afterwards proves the
    // truncation.
    fd = crt_open(path.c_str(), CRT_O_CREAT | CRT_O_TRUNC | CRT_O_RDWR | CRT_O_BINARY);
    ASSERT_GE(fd, 0);
    crt_close(fd);
    EXPECT_EQ(ReadFileBytes(folder.N("Data.bin")), "") << "create truncates";

    EXPECT_EQ(crt_open(folder.W("Missing.bin").c_str(), CRT_O_RDWR | CRT_O_BINARY), -1);
    EXPECT_EQ(crt_open(folder.windows.c_str(), CRT_O_RDONLY | CRT_O_BINARY), -1) << "a folder is no file";
    // Mode 6 asks for both reading and writing, mode 0 just whether the path exists.
    EXPECT_EQ(crt_access(path.c_str(), 6), 0);
    EXPECT_EQ(crt_access(folder.W("Missing.bin").c_str(), 0), -1);
}

// Runs the same set of unusable paths through the calls that take a path, and expects each call to
// report failure by its own convention: -1, FALSE, an invalid handle, invalid attributes or 0.
TEST(FilesTest, BadPathsFailWithoutHarm)
{
    // 3 + 300 = 303 characters, more than the 260 of MAX_PATH.
    std::string longPath = "C:\\" + std::string(300, 'a');
    // Several parent levels are missing, so creating a file or a single folder at this path has to
    // fail too, not just opening one.
    std::string missingFolder = WindowsPathFromNative(TestRootFolder() + "/no/such/folder/file.txt");
    const char* paths[] = {nullptr, "", longPath.c_str(), missingFolder.c_str(), "Q:\\file.txt"};
    for (const char* path : paths) {
        SCOPED_TRACE(path ? path : "(null)");
        EXPECT_EQ(crt_open(path, CRT_O_CREAT | CRT_O_RDWR | CRT_O_BINARY), -1);
        EXPECT_EQ(crt_access(path, 0), -1);
        EXPECT_EQ(GetFileAttributes(path), INVALID_FILE_ATTRIBUTES);
        WIN32_FILE_ATTRIBUTE_DATA info;
        EXPECT_FALSE(GetFileAttributesEx(path, GetFileExInfoStandard, &info));
        WIN32_FIND_DATA data;
        EXPECT_EQ(FindFirstFile(path, &data), INVALID_HANDLE_VALUE);
        EXPECT_FALSE(CreateDirectory(path));
        EXPECT_FALSE(RemoveDirectory(path));
        EXPECT_FALSE(DeleteFile(path));
        EXPECT_FALSE(CopyFile(path, path, FALSE));
        EXPECT_FALSE(MoveFile(path, path));
        EXPECT_FALSE(SetCurrentDirectory(path));
        EXPECT_FALSE(SetFileAttributes(path, FILE_ATTRIBUTE_READONLY));
        char name[MAX_PATH];
        EXPECT_EQ(GetTempFileName(path, "tv", 0, name), 0u);
    }
    // Handles that never came from a search must be refused without being followed as pointers.
    EXPECT_FALSE(FindNextFile(nullptr, nullptr));
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

TEST(FilesTest, FindFirstFileMatchesWildcardsWithoutRegardToCase)
{
    Folder folder("find");
    // The names mix cases to test both matching and sorting. "xbkp1.bkp" is there to show that
    // "bkp*.bkp" must match from the start of the name, not somewhere inside it.
    for (const char* name : {"Alpha.txt", "beta.TXT", "gamma", "delta.wxs", "bkp12.bkp", "BKP3.BKP", "xbkp1.bkp"})
        WriteFileBytes(folder.N(name), "12345");
    fs::create_directory(folder.N("Sub"));

    using Names = std::vector<std::string>;
    struct Case {
        const char* pattern;
        Names expected;
    } cases[] = {
        {"*.txt", {"Alpha.txt", "beta.TXT"}},
        {"bkp*.bkp", {"bkp12.bkp", "BKP3.BKP"}},
        {"?????", {"gamma"}},
        {"*a.*", {"Alpha.txt", "beta.TXT", "delta.wxs", "gamma"}},
        {"*.*", {".", "..", "Alpha.txt", "beta.TXT", "bkp12.bkp", "BKP3.BKP", "delta.wxs", "gamma", "Sub", "xbkp1.bkp"}},
        {"*", {".", "..", "Alpha.txt", "beta.TXT", "bkp12.bkp", "BKP3.BKP", "delta.wxs", "gamma", "Sub", "xbkp1.bkp"}},
        {"DELTA.WXS", {"delta.wxs"}},
        {"sub", {"Sub"}},
        {"*.pdf", {}},
        {"nothing", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(folder.W(c.pattern)), c.expected) << c.pattern;

    WIN32_FIND_DATA data;
    // A pattern without wildcards serves to look up one entry and its attributes.
    HANDLE search = FindFirstFile(folder.W("SUB").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
    FindClose(search);
    search = FindFirstFile(folder.W("gamma").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // The whole value is compared, so a plain file must carry the archive bit and nothing else.
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
    // The size is split into two 32-bit halves: the five bytes of "12345" give 5 in the low half
    // and 0 in the high half.
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
    FindClose(search);
    // The variable still holds the old handle value, so the call must recognise it as closed.
    EXPECT_FALSE(FindNextFile(search, &data)) << "a closed search is refused";

    // Relative to the current folder.
    char saved[MAX_PATH];
    // Read before the change below, because the current folder also decides how relative paths
    // resolve in later tests.
    ASSERT_GT(GetCurrentDirectory(MAX_PATH, saved), 0u);
    ASSERT_TRUE(SetCurrentDirectory(folder.windows.c_str()));
    EXPECT_EQ(Find("*.wxs"), Names{"delta.wxs"});
    EXPECT_TRUE(SetCurrentDirectory(saved));
}

// A listing of kinds finds what the search finds, in its order, and tells
// folders from files as the search's attributes do: a link by its target,
// a link to nothing left out.
TEST(FilesTest, ListFolderEntriesFindsWhatTheSearchFinds)
{
    Folder folder("kinds");
    WriteFileBytes(folder.N("b.wxs"), "x");
    WriteFileBytes(folder.N("A.wxs"), "x");
    fs::create_directory(folder.N("Sub"));
    // Links are followed: this one must be listed as a folder, the next one as a file.
    fs::create_directory_symlink(folder.N("Sub"), folder.N("to-sub"));
    fs::create_symlink(folder.N("b.wxs"), folder.N("to-b.wxs"));
    fs::create_symlink(folder.N("gone.wxs"), folder.N("dangling.wxs"));
    using Entries = std::vector<std::pair<std::string, bool>>;
    // Turns the entries into pairs, which can be compared as a whole and are printed by the test
    // library on a mismatch.
    auto list = [](const std::string& pattern) {
        Entries entries;
        for (const FolderEntry& entry : ListFolderEntries(pattern.c_str()))
            entries.emplace_back(entry.name, entry.folder);
        return entries;
    };
    // Sorted without regard to case, so "A.wxs" precedes "b.wxs" and "Sub" falls before the two
    // links. "dangling.wxs" is absent.
    const Entries all = {{".", true},         {"..", true},        {"A.wxs", false}, {"b.wxs", false},
                         {"Sub", true}, {"to-b.wxs", false}, {"to-sub", true}};
    EXPECT_EQ(list(folder.W("*.*")), all);
    EXPECT_EQ(list(folder.W("*.WXS")), (Entries{{"A.wxs", false}, {"b.wxs", false}, {"to-b.wxs", false}}));
    EXPECT_EQ(list(folder.W("SUB")), (Entries{{"Sub", true}}));
    // A folder that does not exist gives an empty list.
    EXPECT_EQ(list(folder.W("none\\*.*")), Entries{});
    // Naming the dead link exactly does not bring it back either.
    EXPECT_EQ(list(folder.W("dangling.wxs")), Entries{});

    // The same as the search, attribute for attribute.
    Entries searched;
    WIN32_FIND_DATA data;
    HANDLE search = FindFirstFile(folder.W("*.*").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do
        searched.emplace_back(data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    while (FindNextFile(search, &data));
    FindClose(search);
    // The search is held to the same expected list as the listing above, so the two cannot drift
    // apart unnoticed.
    EXPECT_EQ(searched, all);
}

// The existence of many paths at once answers as crt_access does for each:
// the folder listing may only confirm a name as written, never a link or a
// name in another case on its own.
TEST(FilesTest, FilesExistAnswersAsTheAccessTestDoes)
{
    Folder folder("exist");
    WriteFileBytes(folder.N("Rose.wxs"), "x");
    fs::create_directories(folder.N("sub"));
    fs::create_symlink(folder.N("Rose.wxs"), folder.N("link.wxs"));
    fs::create_symlink(folder.N("gone.wxs"), folder.N("dangling.wxs"));
    // A second folder with different contents: "b.wxs" exists just here and "Rose.wxs" just in the
    // first, so an answer taken from the wrong folder's listing shows up.
    Folder other("exist-other");
    WriteFileBytes(other.N("b.wxs"), "x");
    const std::string longPath = "C:\\" + std::string(300, 'a');
    // Row order matters, since all paths go into a single call. The rows move from the first
    // folder to the second and later back again, which tests whatever is remembered between paths.
    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {folder.W("Rose.wxs"), true},
        {folder.W("ROSE.WXS"), true},
        {folder.W("gone.wxs"), false},
        {folder.W("sub"), true},
        {folder.windows + "\\", true},
        {folder.W("link.wxs"), true},
        {folder.W("dangling.wxs"), false},
        {folder.W("sub\\..\\Rose.wxs"), true},
        {folder.W("Rose.wxs\\x"), false},
        {folder.W("."), true},
        {other.W("b.wxs"), true},
        {other.W("Rose.wxs"), false},
        {other.windows + "/b.wxs", true},
        {WindowsPathFromNative(TestRootFolder() + "/no-such-folder/b.wxs"), false},
        {"Q:\\b.wxs", false},
        {"", false},
        {longPath, false},
        // Back in a folder already listed, after another holding a name
        // this one lacks.
        {other.W("b.wxs"), true},
        {folder.W("b.wxs"), false},
        {folder.W("Rose.wxs"), true},
        {folder.windows + "/sub", true},
    };
    // The leading null shifts the results by one, so exist[i] belongs to cases[i - 1]. The
    // pointers refer to strings inside cases, which must stay alive and unchanged until the last
    // check.
    std::vector<const char*> paths = {nullptr};
    for (const auto& c : cases)
        paths.push_back(c.path.c_str());
    const std::vector<bool> exist = FilesExist(paths);
    ASSERT_EQ(exist.size(), paths.size());
    EXPECT_FALSE(exist[0]) << "a null path";
    for (size_t i = 1; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        // Checked against the written expectation and then against crt_access, so that a mistake
        // common to both functions is still caught.
        EXPECT_EQ(exist[i], cases[i - 1].exists);
        EXPECT_EQ(exist[i], crt_access(paths[i], 0) == 0);
    }
}

// Listings kept from one call to the next answer as a fresh listing once
// the folder has changed: a name added or removed is seen, even where the
// file system's clock has not moved on (the folder's time is set here, as
// a change in another time step would set it).
TEST(FilesTest, FilesExistWithKeptListingsSeesAFolderThatChanged)
{
    Folder folder("exist-kept");
    WriteFileBytes(folder.N("a.wxs"), "x");
    // These strings own the text that paths points to, so they must outlive it.
    const std::string a = folder.W("a.wxs"), b = folder.W("b.wxs");
    const std::vector<const char*> paths = {a.c_str(), b.c_str()};
    // The first time is the access time and the second the modification time. Call it after adding
    // or removing names, because such changes set the folder's modification time themselves and
    // would overwrite the stamp.
    auto stampFolder = [&](long seconds) {
        const timespec times[2] = {{seconds, 0}, {seconds, 5}};
        ASSERT_EQ(utimensat(AT_FDCWD, folder.native.c_str(), times, 0), 0);
    };
    KeptFolderListings kept;
    stampFolder(1000000000);
    EXPECT_EQ(FilesExist(paths, &kept), (std::vector<bool>{true, false}));
    // Both paths lie in one folder, so a single listing is kept for the two.
    EXPECT_EQ(kept.folders.size(), 1u);

    WriteFileBytes(folder.N("b.wxs"), "x");
    fs::remove(folder.N("a.wxs"));
    // One second later than the first stamp, so the folder's time differs from the one in force
    // when the listing was kept. The answers must then swap from true, false to false, true.
    stampFolder(1000000001);
    EXPECT_EQ(FilesExist(paths, &kept), (std::vector<bool>{false, true}));
    // Without kept listings the folder is listed afresh each time.
    EXPECT_EQ(FilesExist(paths), (std::vector<bool>{false, true}));
}

TEST(FilesTest, CopyMoveDeleteAndFolders)
{
    Folder folder("copy");
    WriteFileBytes(folder.N("a.wxs"), "design");
    // Dated two days back, so that a copy that keeps the source's time can be told from one
    // stamped with the present.
    fs::last_write_time(folder.N("a.wxs"), fs::file_time_type::clock::now() - std::chrono::hours(48));

    // The last argument TRUE means fail if the destination exists. It is absent here, so the copy
    // succeeds, and the same request is refused below once "b.wxs" is there.
    EXPECT_TRUE(CopyFile(folder.W("A.WXS").c_str(), folder.W("b.wxs").c_str(), TRUE));
    EXPECT_EQ(ReadFileBytes(folder.N("b.wxs")), "design");
    EXPECT_EQ(fs::last_write_time(folder.N("b.wxs")), fs::last_write_time(folder.N("a.wxs")));
    EXPECT_FALSE(CopyFile(folder.W("a.wxs").c_str(), folder.W("b.wxs").c_str(), TRUE));
    // Different content makes the overwrite visible, as both files held "design" before.
    WriteFileBytes(folder.N("b.wxs"), "other");
    // The destination is spelled "B.wxs" but must land in the existing "b.wxs", not in a second
    // file beside it.
    EXPECT_TRUE(CopyFile(folder.W("a.wxs").c_str(), folder.W("B.wxs").c_str(), FALSE));
    EXPECT_EQ(ReadFileBytes(folder.N("b.wxs")), "design");
    // Both spellings name one file. Emptying the destination before reading the source would
    // destroy the content.
    EXPECT_FALSE(CopyFile(folder.W("a.wxs").c_str(), folder.W("A.wxs").c_str(), FALSE));
    EXPECT_EQ(ReadFileBytes(folder.N("a.wxs")), "design") << "copying onto itself keeps the file";

    EXPECT_FALSE(MoveFile(folder.W("a.wxs").c_str(), folder.W("b.wxs").c_str())) << "destination exists";
    WriteFileBytes(folder.N("new.wxs"), "newer");
    EXPECT_TRUE(MoveFileEx(folder.W("new.wxs").c_str(), folder.W("B.WXS").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadFileBytes(folder.N("b.wxs")), "newer") << "replaced under its own name";
    EXPECT_FALSE(fs::exists(folder.N("new.wxs")));
    // Puts back six bytes, which the size check near the end of this test relies on.
    WriteFileBytes(folder.N("b.wxs"), "design");
    EXPECT_TRUE(MoveFile(folder.W("a.wxs").c_str(), folder.W("c.wxs").c_str()));
    // The destination is found to exist only because it is the source itself, so this must not be
    // refused as the move onto "b.wxs" was.
    EXPECT_TRUE(MoveFile(folder.W("c.wxs").c_str(), folder.W("C.WXS").c_str())) << "a change of case";
    EXPECT_TRUE(fs::exists(folder.N("C.WXS")));
    EXPECT_FALSE(fs::exists(folder.N("c.wxs")));

    EXPECT_TRUE(CreateDirectory(folder.W("Sub").c_str()));
    EXPECT_FALSE(CreateDirectory(folder.W("SUB").c_str())) << "exists";
    EXPECT_EQ(GetFileAttributes(folder.W("sub").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(MoveFile(folder.W("C.WXS").c_str(), folder.W("sub\\d.wxs").c_str()));
    // The folder still holds the file moved in just above. It can be removed only after that file
    // is deleted, hence the order of the calls that follow.
    EXPECT_FALSE(RemoveDirectory(folder.W("Sub").c_str())) << "not empty";
    EXPECT_FALSE(DeleteFile(folder.W("Sub").c_str())) << "a folder";
    EXPECT_TRUE(DeleteFile(folder.W("SUB\\D.WXS").c_str()));
    EXPECT_TRUE(RemoveDirectory(folder.W("Sub").c_str()));

    WIN32_FILE_ATTRIBUTE_DATA info;
    ASSERT_TRUE(GetFileAttributesEx(folder.W("b.wxs").c_str(), GetFileExInfoStandard, &info));
    EXPECT_EQ(info.nFileSizeLow, 6u);
    EXPECT_EQ(info.dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(DeleteFile(folder.W("b.wxs").c_str()));
    WriteFileBytes(folder.N(".hidden"), "");
    // The leading dot of the name is what adds the hidden bit, as nothing else was set on the
    // file.
    EXPECT_EQ(GetFileAttributes(folder.W(".hidden").c_str()), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
}

// The times and size of a file that opens, read from the open file: the
// times set on the file, as 100-nanosecond steps since 1601 (worked by
// hand), whatever case the path is written in; nothing for a folder or a
// missing file.
TEST(FilesTest, GetOpenedFileTimesGivesTheOpenedFilesTimesAndSize)
{
    Folder folder("opened");
    WriteFileBytes(folder.N("times.wxs"), "12345");
    // Accessed 2001-09-09 01:46:40, written 2001-02-03 04:05:06 (UTC).
    const timespec times[2] = {{1000000000, 0}, {981173106, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.N("times.wxs").c_str(), times, 0), 0);
    // The high half is widened to 64 bits before the shift; shifting the 32-bit value by 32 would
    // not give the upper part.
    auto ticks = [](const FILETIME& time) { return ((unsigned long long)time.dwHighDateTime << 32) | time.dwLowDateTime; };
    WIN32_FILE_ATTRIBUTE_DATA opened = {}, looked = {};
    ASSERT_TRUE(GetOpenedFileTimes(folder.W("TIMES.WXS").c_str(), &opened));
    // 1601 to 1970 is 11644473600 seconds. Adding 1000000000 gives 12644473600, and times 10000000
    // steps per second that is 126444736000000000.
    EXPECT_EQ(ticks(opened.ftLastAccessTime), 126444736000000000ULL);
    // Likewise 981173106 + 11644473600 = 12625646706 seconds, times 10000000. Distinct access and
    // write times reveal the two being swapped.
    EXPECT_EQ(ticks(opened.ftLastWriteTime), 126256467060000000ULL);
    EXPECT_EQ(opened.nFileSizeLow, 5u);
    EXPECT_EQ(opened.nFileSizeHigh, 0u);
    // Attributes stay zero in this result, unlike the archive bit that GetFileAttributesEx reports
    // for a plain file, so callers cannot read them from here.
    EXPECT_EQ(opened.dwFileAttributes, 0u);
    ASSERT_TRUE(GetFileAttributesEx(folder.W("times.wxs").c_str(), GetFileExInfoStandard, &looked));
    // The test cannot set a creation time, so the two ways of asking are compared with each other.
    EXPECT_EQ(ticks(opened.ftCreationTime), ticks(looked.ftCreationTime));

    fs::create_directory(folder.N("sub"));
    EXPECT_FALSE(GetOpenedFileTimes(folder.W("sub").c_str(), &opened));
    EXPECT_FALSE(GetOpenedFileTimes(folder.W("gone.wxs").c_str(), &opened));
}

TEST(FilesTest, AReadOnlyFileIsNotDeleted)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may write and delete any file";
    Folder folder("readonly");
    WriteFileBytes(folder.N("b.wxs"), "bytes!");
    EXPECT_TRUE(SetFileAttributes(folder.W("b.wxs").c_str(), FILE_ATTRIBUTE_READONLY));
    // The read-only bit joins the archive bit instead of replacing it.
    EXPECT_EQ(GetFileAttributes(folder.W("b.wxs").c_str()), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(DeleteFile(folder.W("b.wxs").c_str()));
    // Setting the normal attribute clears read-only, after which the same delete succeeds.
    EXPECT_TRUE(SetFileAttributes(folder.W("b.wxs").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFile(folder.W("b.wxs").c_str()));
}

TEST(FilesTest, FolderQueriesAnswerInWindowsForm)
{
    char buffer[MAX_PATH];
    DWORD length = GetCurrentDirectory(MAX_PATH, buffer);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(strlen(buffer), length);
    EXPECT_EQ(std::string(buffer, 3), "C:\\");
    char tiny[2] = {'x', 'x'};
    // The length returned on success leaves out the terminator, but the size needed includes it: a
    // path of 7 characters gives 7 when it fits and 8 when it does not.
    EXPECT_EQ(GetCurrentDirectory(2, tiny), length + 1) << "too small: the size needed";

    length = GetTempPath(MAX_PATH, buffer);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(buffer[length - 1], '\\');
    // Copied because buffer is reused by the calls below, while this value is compared once more
    // further down.
    std::string temp = buffer;

    Folder folder("temp");
    // Number 0 asks for a free number to be picked. The prefix has four characters, of which the
    // next check expects the first three, "~tv".
    UINT number = GetTempFileName(folder.windows.c_str(), "~tvx", 0, buffer);
    ASSERT_NE(number, 0u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with".
    EXPECT_EQ(std::string(buffer).rfind(folder.windows + "\\~tv", 0), 0u);
    EXPECT_EQ(GetFileAttributes(buffer), FILE_ATTRIBUTE_ARCHIVE) << "the file is created";
    // A number other than 0 is used as given and returned unchanged, written into the name in
    // hexadecimal: 0x1A2 becomes "tv1A2.TMP".
    EXPECT_EQ(GetTempFileName(folder.windows.c_str(), "tv", 0x1A2, buffer), 0x1A2u);
    EXPECT_EQ(std::string(buffer), folder.windows + "\\tv1A2.TMP");

    char* name = crt_tempnam("c:\\tmp", "TMP");
    ASSERT_NE(name, nullptr);
    // The name is expected in the folder GetTempPath reports, not in the "c:\\tmp" that was
    // passed.
    EXPECT_EQ(std::string(name).rfind(temp + "TMP", 0), 0u);
    EXPECT_EQ(crt_access(name, 0), -1) << "the name is new";
    // The caller owns the returned name and releases it with free.
    free(name);

    length = GetModuleFileName(nullptr, buffer, MAX_PATH);
    std::string module = buffer;
    EXPECT_EQ(module.rfind(WindowsPathFromNative(GetProgramFolder()) + "\\", 0), 0u);
    char cut[5];
    // A buffer of five takes four characters and a terminator. The return value equals the buffer
    // size, which is how a caller learns that the path was cut.
    EXPECT_EQ(GetModuleFileName(nullptr, cut, sizeof cut), 5u);
    EXPECT_EQ(std::string(cut), module.substr(0, 4));

    length = GetWindowsDirectory(buffer, MAX_PATH);
    EXPECT_EQ(length, strlen(buffer));
    EXPECT_EQ(NativePathFromWindows(buffer), TestConfigFolder());

    // One bit stands for each drive letter from A upwards, so 4, bit 2, means C alone.
    EXPECT_EQ(GetLogicalDrives(), 4u);
    EXPECT_EQ(GetDriveType("C:\\"), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType(nullptr), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType("A:\\"), DRIVE_NO_ROOT_DIR);
}

TEST(FilesTest, ProgramFolderIsFilledWithMissingShippedFiles)
{
    EXPECT_EQ(GetProgramFolder(), TestProgramFolder());
    EXPECT_TRUE(fs::is_directory(GetProgramFolder())) << "prepared at start";
    EXPECT_FALSE(GetShippedDataFolder().empty());

    Folder shipped("shipped");
    Folder program("program-copy");
    fs::create_directories(shipped.N("charts/sub"));
    WriteFileBytes(shipped.N("tavel.bsy"), "shipped");
    // Differs from the user's "mine.dat" in case alone, which must count as already present.
    WriteFileBytes(shipped.N("Mine.dat"), "shipped");
    WriteFileBytes(shipped.N("charts/sub/dmc.lst"), "shipped");
    WriteFileBytes(shipped.N(".keep"), "");
    WriteFileBytes(program.N("mine.dat"), "user");
    // An existing folder in another case must receive the files of "charts", so that no second
    // folder appears beside it.
    fs::create_directories(program.N("Charts"));

    EXPECT_TRUE(CopyMissingFiles(shipped.native, program.native));
    EXPECT_EQ(ReadFileBytes(program.N("tavel.bsy")), "shipped");
    EXPECT_EQ(ReadFileBytes(program.N("mine.dat")), "user") << "present in another case";
    EXPECT_FALSE(fs::exists(program.N("Mine.dat")));
    EXPECT_EQ(ReadFileBytes(program.N("Charts/sub/dmc.lst")), "shipped");
    // The shipped file whose name begins with a dot is not carried over.
    EXPECT_FALSE(fs::exists(program.N(".keep")));
}

TEST(FilesTest, TheDocumentsFolderIsTheOneTheDesktopNamesElseDocumentsElseHome)
{
    // A home of our own with a configuration folder beside it; the
    // variables are put back afterwards.
    const std::string root = TestRootFolder() + "/documents-case";
    const std::string home = root + "/home", config = root + "/config";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(config);
    // Copied into a string at once, since setenv may invalidate the pointer getenv returned. The
    // check for null is needed because a string cannot be built from a null pointer.
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const std::string oldConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // Opening the stream replaces the former content, and the temporary closes at the end of the
    // statement, so the line is on disk before the next query reads it.
    const auto names = [&](const std::string& line) { std::ofstream(config + "/user-dirs.dirs") << line << "\n"; };

    // Nothing named and no Documents: the home folder.
    EXPECT_EQ(GetDocumentsFolder(), home);
    // A Documents folder is taken.
    std::filesystem::create_directories(home + "/Documents");
    EXPECT_EQ(GetDocumentsFolder(), home + "/Documents");
    // The desktop's name wins, with $HOME spelled out...
    std::filesystem::create_directories(home + "/Dokumente");
    // $HOME goes into the file as literal text; replacing it is left to the function under test.
    names("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"");
    EXPECT_EQ(GetDocumentsFolder(), home + "/Dokumente");
    // ...unless its folder is missing or is the home folder itself.
    names("XDG_DOCUMENTS_DIR=\"$HOME/Missing\"");
    // "Documents" still exists from the earlier step, so it is the next choice ahead of the home
    // folder.
    EXPECT_EQ(GetDocumentsFolder(), home + "/Documents");
    // The trailing slash makes the text differ from the home path, yet it must still be recognised
    // as the same folder.
    names("XDG_DOCUMENTS_DIR=\"$HOME/\"");
    EXPECT_EQ(GetDocumentsFolder(), home + "/Documents");

    setenv("HOME", oldHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    std::filesystem::remove_all(root);
}
