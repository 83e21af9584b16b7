// The file written whole before it takes another's place: permissions and
// links of the file replaced, targets refused as opening them for writing
// refuses them, and a write that fails part-way leaving the old file.
#include "platform/base/paths.h"
#include "platform/base/replacing_file.h"

#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string FreshReplacingFolder(const std::string& name)
{
    const std::string folder = TestRootFolder() + "/replacing-" + name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

bool ReplaceWith(const std::string& native, const std::string& content)
{
    CReplacingFile file;
    return file.Open(WindowsPathFromNative(native).c_str()) && file.Write(content.data(), content.size()) &&
           file.Commit();
}

} // namespace

TEST(ReplacingFile, ReplacesKeepingThePermissionsAndWritesThroughALink)
{
    const std::string folder = FreshReplacingFolder("permissions");
    const std::string target = folder + "/chart.dst";
    WriteFileBytes(target, "old");
    chmod(target.c_str(), 0640);
    ASSERT_TRUE(ReplaceWith(target, "new content"));
    EXPECT_EQ(ReadFileBytes(target), "new content");
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(CountFolderEntries(folder), 1);

    // A new file gets what the user's mask gives a new file (0666 less it).
    const mode_t mask = umask(022);
    ASSERT_TRUE(ReplaceWith(folder + "/new.dst", "x"));
    umask(mask);
    ASSERT_EQ(stat((folder + "/new.dst").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);

    // Through a link: the file it leads to is replaced, the link stays.
    const std::string link = folder + "/link.dst";
    fs::create_symlink(target, link);
    ASSERT_TRUE(ReplaceWith(link, "through the link"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(target), "through the link");
}

TEST(ReplacingFile, RefusesWhatMayNotBeWrittenAndWritesADeviceInPlace)
{
    const std::string folder = FreshReplacingFolder("refused");
    CReplacingFile file;
    EXPECT_FALSE(file.Open(WindowsPathFromNative(folder).c_str()));
    EXPECT_FALSE(file.Open(WindowsPathFromNative(folder + "/missing/a.png").c_str()));
    EXPECT_FALSE(file.Open(nullptr));
    const std::string readOnly = folder + "/kept.png";
    WriteFileBytes(readOnly, "kept");
    chmod(readOnly.c_str(), 0444);
    if (access(readOnly.c_str(), W_OK) != 0) {
        EXPECT_FALSE(file.Open(WindowsPathFromNative(readOnly).c_str()));
        EXPECT_EQ(ReadFileBytes(readOnly), "kept");
    }
    EXPECT_EQ(CountFolderEntries(folder), 1);
    // A device has nothing to keep: written as it stands.
    ASSERT_TRUE(file.Open(WindowsPathFromNative("/dev/null").c_str()));
    EXPECT_TRUE(file.Write("abc", 3));
    EXPECT_TRUE(file.Commit());
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(ReplacingFile, AWriteFailingPartWayOrADiscardLeavesTheOldFile)
{
    const std::string folder = FreshReplacingFolder("partway");
    const std::string target = folder + "/page.pdf";
    const std::string old(3000, 'o');
    WriteFileBytes(target, old);
    {
        CReplacingFile file;
        ASSERT_TRUE(file.Open(WindowsPathFromNative(target).c_str()));
        FileSizeLimit full(1000);
        const std::string content(2000, 'n');
        EXPECT_FALSE(file.Write(content.data(), content.size()));
        EXPECT_TRUE(file.Failed());
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(ReadFileBytes(target), old);
    EXPECT_EQ(CountFolderEntries(folder), 1);
    // A file marked failed (a write made through its descriptor fell short)
    // is refused too; one dropped unfinished is removed.
    {
        CReplacingFile file;
        ASSERT_TRUE(file.Open(WindowsPathFromNative(target).c_str()));
        EXPECT_TRUE(file.Write("n", 1));
        file.MarkFailed();
        EXPECT_FALSE(file.Commit());
        ASSERT_TRUE(file.Open(WindowsPathFromNative(target).c_str()));
        EXPECT_TRUE(file.Write("n", 1));
        EXPECT_EQ(CountFolderEntries(folder), 2);
    }
    EXPECT_EQ(ReadFileBytes(target), old);
    EXPECT_EQ(CountFolderEntries(folder), 1);
}
