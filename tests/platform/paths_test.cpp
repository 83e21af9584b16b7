/*
 * Checks how Windows path text becomes a native path and back, how a path finds existing files
 * whatever its case, and how paths inside messages are shown. Most tests run a table of
 * hand-written pairs through one function. The file test builds a small folder tree under the test
 * root first, then reaches it through both the resolver and crt_open. Windows texts here hold one
 * byte for an accented letter where native ones hold UTF-8.
 */
#include "platform/base/files.h"
#include "platform/base/paths.h"

#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

TEST(PathsTest, MapsWindowsPathsToNativeOnes)
{
    struct Case {
        const char* windows;
        const char* native;
    } cases[] = {
        {"c:\\tmp\\x.ini", "/tmp/x.ini"},
        {"C:\\", "/"},
        {"C:", "."},
        {"C:rel\\a", "rel/a"},
        {"\\abs\\b", "/abs/b"},
        {"rel\\a/b", "rel/a/b"},
        {"caf\xE9.wxs", "caf\xC3\xA9.wxs"},
        {"D:\\Designs\\x.wxs", ""}, // no other drive
        {"z:", ""},
        {"", ""},
    };
    // An empty result stands for failure here, so the bare "C:" has to give "." to be told apart
    // from a refused drive such as "z:".
    for (const Case& c : cases)
        EXPECT_EQ(NativePathFromWindows(c.windows), c.native) << c.windows;
    EXPECT_EQ(NativePathFromWindows(nullptr), "");
    // MAX_PATH counts the terminating null, so MAX_PATH - 1 characters are the longest path
    // accepted and one more gives the empty failure result.
    EXPECT_EQ(NativePathFromWindows(std::string(MAX_PATH - 1, 'a').c_str()), std::string(MAX_PATH - 1, 'a'));
    EXPECT_EQ(NativePathFromWindows(std::string(MAX_PATH, 'a').c_str()), "");
}

TEST(PathsTest, MapsNativePathsBackToWindowsOnes)
{
    // The accented letter shrinks from the two bytes C3 A9 to the single byte E9, so the mapping
    // converts the encoding as well as the separators.
    EXPECT_EQ(WindowsPathFromNative("/home/ann/caf\xC3\xA9"), "C:\\home\\ann\\caf\xE9");
    EXPECT_EQ(WindowsPathFromNative("rel/a"), "rel\\a");
    EXPECT_EQ(WindowsPathFromNative("/"), "C:\\");
    EXPECT_EQ(NativePathFromWindows(WindowsPathFromNative("/tmp/a b").c_str()), "/tmp/a b");
}

TEST(PathsTest, FindsExistingFilesWhateverTheCase)
{
    std::string root = TestRootFolder() + "/case";
    std::filesystem::create_directories(root + "/Data/Charts");
    // The temporary stream closes at the end of this statement, so the byte is in the file before
    // crt_read asks for it below.
    std::ofstream(root + "/Data/Charts/dmc.lst") << "x";
    std::string windowsRoot = WindowsPathFromNative(root);

    struct Case {
        const char* given;
        const char* resolved;
    } cases[] = {
        {"\\Data\\Charts\\dmc.lst", "/Data/Charts/dmc.lst"},
        {"\\DATA\\charts\\DMC.LST", "/Data/Charts/dmc.lst"},
        {"\\data\\CHARTS\\New.txt", "/Data/Charts/New.txt"},  // a new name keeps its case
        {"\\data\\Missing\\X.txt", "/Data/Missing/X.txt"},
        {"\\data\\.\\charts\\..\\Charts", "/Data/./Charts/../Charts"},
    };
    // Each folder or file that exists takes its spelling from the disk; from the first missing
    // name on, the given spelling stays.
    for (const Case& c : cases)
        EXPECT_EQ(ResolveWindowsPath((windowsRoot + c.given).c_str()), root + c.resolved) << c.given;

    int fd = crt_open((windowsRoot + "\\DATA\\CHARTS\\DMC.LST").c_str(), CRT_O_RDONLY | CRT_O_BINARY);
    ASSERT_GE(fd, 0);
    char c = 0;
    EXPECT_EQ(crt_read(fd, &c, 1), 1);
    EXPECT_EQ(c, 'x');
    crt_close(fd);

    // A file created through a folder named in another case lands in the
    // existing folder.
    fd = crt_open((windowsRoot + "\\data\\charts\\Anchor.lst").c_str(), CRT_O_CREAT | CRT_O_RDWR | CRT_O_BINARY);
    ASSERT_GE(fd, 0);
    crt_close(fd);
    // This looks with the exact spelling and without the resolver, so a file put in a separate
    // lower-case folder would fail here.
    EXPECT_TRUE(std::filesystem::exists(root + "/Data/Charts/Anchor.lst"));
}

TEST(PathsTest, ComparesNamesWithoutRegardToCase)
{
    // C3 A9 and C3 89 are the small and capital form of one accented letter, so folding must reach
    // beyond ASCII.
    EXPECT_TRUE(FileNamesEqualIgnoringCase("Caf\xC3\xA9.WXS", "CAF\xC3\x89.wxs"));
    EXPECT_FALSE(FileNamesEqualIgnoringCase("a.wxs", "a.wxt"));
}

// Paths shown to a person read as the system writes them: drive C: is the
// root, backslashes are slashes up to the end of the path's line, and the
// rest of the text, other drives and colons that are no drive stay.
TEST(PathsTest, PathsAreShownInTheSystemsOwnForm)
{
    // A blank does not end a path: the backslash after "My Designs" is still turned. "ABC:" stays
    // because its C follows a letter, and "C:" stays because no backslash follows it.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"C:\\home\\ann\\designs\\rose.wxs", "/home/ann/designs/rose.wxs"},
        {"c:\\tmp\\j1.wxs", "/tmp/j1.wxs"},
        {"Save current changes in design C:\\home\\ann\\My Designs\\j1.wxs?",
         "Save current changes in design /home/ann/My Designs/j1.wxs?"},
        {"Tavelle - [C:\\a\\b.wxs - [Cross Stitch]]", "Tavelle - [/a/b.wxs - [Cross Stitch]]"},
        {"kept:\nC:\\tmp\\a.wxs\nC:\\tmp\\b.wxs", "kept:\n/tmp/a.wxs\n/tmp/b.wxs"},
        {"&1 C:\\x\\y.wxs", "&1 /x/y.wxs"},
        {"\"C:\\q\\r.wxs\" is open", "\"/q/r.wxs\" is open"},
        {"D:\\Designs\\x.wxs", "D:\\Designs\\x.wxs"},
        {"ABC:\\x", "ABC:\\x"},
        {"Note:\nC:", "Note:\nC:"},
        {"<untitled 1>", "<untitled 1>"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayFormOfPaths(c.text), c.shown) << c.text;
}
