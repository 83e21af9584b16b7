// The case-insensitive path lookup with its names kept for a run (as a
// backup keeps them): the same answers as looking on disk every time, also
// after the run's own writes and deletions.
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "support/file_bytes.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::string ResolvedName(const std::string& folder, const char* name)
{
    const std::string resolved = ResolveWindowsPath((WindowsPathFromNative(folder) + "\\" + name).c_str());
    return std::filesystem::path(resolved).filename().string();
}

TEST(PathLookupCache, KeptNamesAnswerAsTheDiskDoesThroughTheRunsOwnChanges)
{
    const std::string folder = TestProgramFolder() + "/lookups";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const char* name : {"Rose.wxs", "b.wxs", "B.wxs", "x.txt"})
        WriteFileBytes(folder + "/" + name, name);
    const std::string source = WindowsPathFromNative(folder + "/x.txt");

    PathLookupCacheScope scope;
    // Listed once: a match in another case, the first in byte order of
    // two, a name that is not there.
    EXPECT_EQ(ResolvedName(folder, "ROSE.WXS"), "Rose.wxs");
    EXPECT_EQ(ResolvedName(folder, "b.WXS"), "B.wxs");
    EXPECT_EQ(ResolvedName(folder, "NEW.wxs"), "NEW.wxs");
    // The run writes the new file and then looks it up in another case.
    ASSERT_TRUE(CopyFile(source.c_str(), WindowsPathFromNative(folder + "/NEW.wxs").c_str(), FALSE));
    EXPECT_EQ(ResolvedName(folder, "new.WXS"), "NEW.wxs");
    // The run deletes a file that was listed and writes it in another case.
    ASSERT_TRUE(DeleteFile(WindowsPathFromNative(folder + "/Rose.wxs").c_str()));
    EXPECT_EQ(ResolvedName(folder, "rose.wxs"), "rose.wxs");
    ASSERT_TRUE(CopyFile(source.c_str(), WindowsPathFromNative(folder + "/ROSE.WXS").c_str(), FALSE));
    EXPECT_EQ(ResolvedName(folder, "Rose.wxs"), "ROSE.WXS");
    // A name handed out as new that was never written does not stand in
    // for the file written later in another case.
    EXPECT_EQ(ResolvedName(folder, "tulip.wxs"), "tulip.wxs");
    ASSERT_TRUE(CopyFile(source.c_str(), WindowsPathFromNative(folder + "/Tulip.WXS").c_str(), FALSE));
    EXPECT_EQ(ResolvedName(folder, "TULIP.wxs"), "Tulip.WXS");
    EXPECT_EQ(std::filesystem::exists(folder + "/tulip.wxs"), false);
    std::filesystem::remove_all(folder);
}

TEST(PathLookupCache, NamesAreKeptOnlyWhileTheScopeLives)
{
    const std::string folder = TestProgramFolder() + "/lookups-scope";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        PathLookupCacheScope scope;
        EXPECT_EQ(ResolvedName(folder, "daisy.wxs"), "daisy.wxs");
    }
    // Written by another program after the run: found.
    WriteFileBytes(folder + "/Daisy.wxs", "d");
    EXPECT_EQ(ResolvedName(folder, "daisy.wxs"), "Daisy.wxs");
    PathLookupCacheScope scope;
    EXPECT_EQ(ResolvedName(folder, "DAISY.wxs"), "Daisy.wxs");
    // A changed medium: the kept names go.
    WriteFileBytes(folder + "/Lily.wxs", "l");
    PathLookupCacheScope::Forget();
    EXPECT_EQ(ResolvedName(folder, "lily.wxs"), "Lily.wxs");
    std::filesystem::remove_all(folder);
}

} // namespace
