// A test program that is killed leaves its temporary folder behind; the next
// run removes such folders, and nothing that a live run or anyone else owns.
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder laid out as the test support lays out its own, its contents last
// changed `ageSeconds` ago.
void MakeStaleFoldersLayout(const fs::path& folder, long ageSeconds, bool freshSettings = false)
{
    fs::create_directories(folder / "program");
    fs::create_directories(folder / "config" / "tavel");
    std::ofstream(folder / "config" / "tavel" / "tavel.ini") << "[Program Settings]\r\n";
    const auto then = fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds);
    for (const char* inside : {"config/tavel/tavel.ini", "config/tavel", "config", "program", ""})
        fs::last_write_time(folder / inside, then);
    if (freshSettings)
        fs::last_write_time(folder / "config" / "tavel" / "tavel.ini", fs::file_time_type::clock::now());
}

void MarkStaleFoldersOwned(const fs::path& folder)
{
    std::ofstream(folder / kTestFolderOwnerFile).flush();
}

TEST(StaleTestFolders, OnlyFoldersNoLiveRunOwnsAreRemoved)
{
    const fs::path parent = fs::path(TestRootFolder()) / "stale-parent";
    fs::create_directories(parent);
    const long old = kUnmarkedTestFolderAge + 600;

    // Marked, and its run is gone: the lock is free.
    MakeStaleFoldersLayout(parent / "tavel-test-aB3xY9", 0);
    MarkStaleFoldersOwned(parent / "tavel-test-aB3xY9");
    // Marked, and its run is alive: it holds the lock.
    MakeStaleFoldersLayout(parent / "tavel-test-Live00", old);
    MarkStaleFoldersOwned(parent / "tavel-test-Live00");
    const int held = open((parent / "tavel-test-Live00" / kTestFolderOwnerFile).c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    // From before owner locks: old, or still in use by an older run.
    MakeStaleFoldersLayout(parent / "tavel-test-old001", old);
    MakeStaleFoldersLayout(parent / "tavel-test-new001", 60);
    MakeStaleFoldersLayout(parent / "tavel-test-old002", old, true);
    // Not ours: something else inside, a name of another form, a file, a link.
    MakeStaleFoldersLayout(parent / "tavel-test-old003", old);
    std::ofstream(parent / "tavel-test-old003" / "notes.txt") << "keep";
    fs::last_write_time(parent / "tavel-test-old003", fs::file_time_type::clock::now() - std::chrono::seconds(old));
    MakeStaleFoldersLayout(parent / "tavel-test-abc", old);
    MakeStaleFoldersLayout(parent / "tavel-test-ab.def", old);
    std::ofstream(parent / "tavel-test-file01") << "keep";
    MakeStaleFoldersLayout(parent / "victim", old);
    fs::create_directory_symlink(parent / "victim", parent / "tavel-test-link01");

    EXPECT_EQ(RemoveStaleTestFolders(parent.string()), 2);

    struct Expected {
        const char* name;
        bool remains;
    } expected[] = {
        {"tavel-test-aB3xY9", false},
        {"tavel-test-Live00", true},
        {"tavel-test-old001", false},
        {"tavel-test-new001", true},
        {"tavel-test-old002", true},
        {"tavel-test-old003", true},
        {"tavel-test-abc", true},
        {"tavel-test-ab.def", true},
        {"tavel-test-file01", true},
        {"tavel-test-link01", true},
        {"victim/config/tavel/tavel.ini", true},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(fs::exists(fs::symlink_status(parent / e.name)), e.remains) << e.name;

    // Once its run ends, the live one goes too.
    close(held);
    EXPECT_EQ(RemoveStaleTestFolders(parent.string()), 1);
    EXPECT_FALSE(fs::exists(parent / "tavel-test-Live00"));
    fs::remove_all(parent);
}

TEST(StaleTestFolders, ThisRunsOwnFolderIsMarkedAndKept)
{
    const fs::path root = TestRootFolder();
    ASSERT_TRUE(fs::exists(root / kTestFolderOwnerFile));
    // Exactly what every starting test program does in the shared folder.
    RemoveStaleTestFolders(root.parent_path().string());
    EXPECT_TRUE(fs::exists(root / kTestFolderOwnerFile));
    EXPECT_TRUE(fs::exists(TestConfigFolder() + "/tavel.ini"));
}

} // namespace
