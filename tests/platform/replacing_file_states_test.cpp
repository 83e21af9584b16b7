// What the replacing file tells of itself after its calls: an error number
// left over from an earlier call is not taken for a name already used, and
// a device written in place has no descriptor once committed.
#include "platform/base/paths.h"
#include "platform/base/replacing_file.h"

#include "support/file_bytes.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

// The new file is made under a fresh name; only a name that exists already
// (the making fails with EEXIST) is tried again. Here the making succeeds
// while errno still holds EEXIST from an earlier call (the target exists,
// so no call on the way sets it anew): the file opens, one new file stands
// beside the target, and Commit puts "new" (written by hand) in its place.
TEST(ReplacingFileStates, AnEarlierCallsErrorNumberIsNoNameInUse)
{
    const std::string folder = TestRootFolder() + "/replacing-errno";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string target = folder + "/rose.wxs";
    WriteFileBytes(target, "old");
    {
        CReplacingFile file;
        errno = EEXIST;
        ASSERT_TRUE(file.Open(WindowsPathFromNative(target).c_str()));
        int files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
            ++files;
        EXPECT_EQ(files, 2);
        ASSERT_TRUE(file.Write("new", 3));
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(ReadFileBytes(target), "new");
}

// A device is written in place; once committed it is closed, and its
// descriptor is the -1 of a file not open, as for a file never opened.
TEST(ReplacingFileStates, ADeviceCommittedHasNoDescriptor)
{
    CReplacingFile never;
    EXPECT_EQ(never.Descriptor(), -1);
    CReplacingFile file;
    ASSERT_TRUE(file.Open(WindowsPathFromNative("/dev/null").c_str()));
    EXPECT_GE(file.Descriptor(), 0);
    ASSERT_TRUE(file.Write("x", 1));
    ASSERT_TRUE(file.Commit());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Descriptor(), -1);
}
