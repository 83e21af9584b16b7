/*
 * Checks the reading and writing of INI files through the Windows profile calls, down to the exact
 * bytes left on disk. Tests put a file into the test configuration folder or let the calls create
 * it, then compare what the calls return with what the file holds. Several change the file behind
 * the calls' back, since each call must work from the file as it stands. Names of sections, keys
 * and files are matched without regard to case.
 */
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/base/profile.h"

#include "support/file_bytes.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace {

// Gives the native path of the file that the profile calls reach by the bare name, so a test can
// look at the same file from both sides.
std::string ConfigFile(const std::string& name)
{
    return TestConfigFolder() + "/" + name;
}

bool Exists(const std::string& path)
{
    return std::ifstream(path).good();
}

// Fills the buffer with 'x' first, so a missing terminator makes strlen disagree with the returned
// count. It suits single values only: a list of names has nulls inside and would fail that check.
std::string ProfileString(const char* section, const char* key, const char* def, const char* file, DWORD size = 256)
{
    std::string buffer(size, 'x');
    DWORD n = GetPrivateProfileString(section, key, def, buffer.data(), size, file);
    EXPECT_EQ(n, strlen(buffer.c_str()));
    return buffer.substr(0, n);
}

} // namespace

TEST(ProfileTest, ReadsValuesAsWindowsDoes)
{
    // Line ends are mixed on purpose and the last line has none, so the reader must accept CR LF,
    // a bare LF and the end of the file.
    WriteFileBytes(ConfigFile("read.ini"),
             "; comment\r\n"
             "[Program Settings]\r\n"
             "GridSpacing=5\n"
             "  Spaced  =   hello world   \r\n"
             "Quoted=\"  quoted value  \"\r\n"
             "Single='x'\r\n"
             "Empty=\r\n"
             "Unbalanced=\"abc\r\n"
             "garbage line without equals\r\n"
             "[ Other ]\r\n"
             "Key=other\r\n"
             "[program settings]\r\n"
             "GridSpacing=99\r\n"
             "Late=late");
    // A key that is present but empty gives "", not the default. One matching pair of quotes is
    // taken off and keeps the blanks inside it, a lone quote stays, and a default loses its
    // trailing blanks.
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        const char* expected;
    } cases[] = {
        {"Program Settings", "GridSpacing", "d", "5"},
        {"PROGRAM SETTINGS", "gridspacing", "d", "5"}, // the first of two keys counts
        {"Program Settings", "Spaced", "d", "hello world"},
        {"Program Settings", "Quoted", "d", "  quoted value  "},
        {"Program Settings", "Single", "d", "x"},
        {"Program Settings", "Empty", "d", ""},
        {"Program Settings", "Unbalanced", "d", "\"abc"},
        {"Program Settings", "garbage line without equals", "d", "d"},
        {"Program Settings", "Missing", "def  ", "def"},
        {"Program Settings", "Missing", nullptr, ""},
        {"Other", "key", "d", "other"},
        {"Nowhere", "Key", "d", "d"},
        {"program settings", "Late", "d", "late"}, // a section given twice
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileString(c.section, c.key, c.def, "read.ini"), c.expected) << c.section << "/" << c.key;
}

TEST(ProfileTest, ValuesAreCutToTheBuffer)
{
    std::string longValue(300, 'v');
    ASSERT_TRUE(WritePrivateProfileString("S", "Long", longValue.c_str(), "cut.ini"));
    // One place goes to the terminator: 256 leaves 255 characters, and a buffer of 1 holds only
    // the null.
    EXPECT_EQ(ProfileString("S", "Long", "", "cut.ini", 256), std::string(255, 'v'));
    EXPECT_EQ(ProfileString("S", "Long", "", "cut.ini", 1), "");
    // The default is cut by the same rule, to three characters in a buffer of four.
    EXPECT_EQ(ProfileString("S", "Missing", "default", "cut.ini", 4), "def");
    char untouched = 'u';
    // With size 0 there is no room even for a terminator, so the buffer must not be written at
    // all.
    EXPECT_EQ(GetPrivateProfileString("S", "Long", "", &untouched, 0, "cut.ini"), 0u);
    EXPECT_EQ(untouched, 'u');
}

TEST(ProfileTest, WritesKeepOrderAndDeleteKeysAndSections)
{
    std::string path = ConfigFile("write.ini");
    std::filesystem::remove(path); // left by an earlier round
    EXPECT_EQ(ProfileString("A", "k", "d", "write.ini"), "d");
    EXPECT_FALSE(Exists(path)) << "reading creates no file";

    ASSERT_TRUE(WritePrivateProfileString("A", "one", "1", "write.ini"));
    ASSERT_TRUE(Exists(path)) << "the first write creates the file";
    ASSERT_TRUE(WritePrivateProfileString("A", "two", "2", "write.ini"));
    ASSERT_TRUE(WritePrivateProfileString("B", "three", "3", "write.ini"));
    ASSERT_TRUE(WritePrivateProfileString("a", "ONE", "uno", "write.ini")); // same key, other case
    ASSERT_TRUE(WritePrivateProfileString("A", "four", "4", "write.ini"));
    // The rewritten key keeps its place and its first spelling, "one". "four" goes after the last
    // key of its section, ahead of the blank line that separates it from [B].
    EXPECT_EQ(ReadFileBytes(path), "[A]\r\none=uno\r\ntwo=2\r\nfour=4\r\n\r\n[B]\r\nthree=3\r\n");

    // A value written again as it stands leaves the file alone: settings
    // set on every paint cost no disk writes. Each save puts a new file in
    // place, so an unchanged file keeps its inode.
    struct stat before {}, after{};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    ASSERT_TRUE(WritePrivateProfileString("A", "ONE", "uno", "write.ini"));
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    ASSERT_TRUE(WritePrivateProfileString("A", "one", "eins", "write.ini"));
    EXPECT_EQ(ProfileString("A", "one", "", "write.ini"), "eins");
    // Puts the value back, since the byte comparisons below expect "uno".
    ASSERT_TRUE(WritePrivateProfileString("A", "one", "uno", "write.ini"));

    // A null value deletes the key; a null key, as in the call for "b" below, deletes the whole
    // section.
    ASSERT_TRUE(WritePrivateProfileString("A", "TWO", nullptr, "write.ini"));
    EXPECT_EQ(ProfileString("A", "two", "gone", "write.ini"), "gone");
    ASSERT_TRUE(WritePrivateProfileString("b", nullptr, nullptr, "write.ini"));
    EXPECT_EQ(ProfileString("B", "three", "gone", "write.ini"), "gone");
    // The blank line written ahead of [B] stays behind when that section goes, hence the two line
    // ends at the end.
    EXPECT_EQ(ReadFileBytes(path), "[A]\r\none=uno\r\nfour=4\r\n\r\n");

    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "write.ini")); // flush
    // Deleting what is not there counts as success and must leave the bytes as they were.
    EXPECT_TRUE(WritePrivateProfileString("A", "absent", nullptr, "write.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Absent", nullptr, nullptr, "write.ini"));
    EXPECT_EQ(ReadFileBytes(path), "[A]\r\none=uno\r\nfour=4\r\n\r\n");
}

// Another program may change the file between two calls, within the same
// clock tick and to the same size: every call sees its change, and a write
// keeps it.
TEST(ProfileTest, AChangeByAnotherWriterIsSeenByTheNextCall)
{
    std::string path = ConfigFile("shared.ini");
    ASSERT_TRUE(WritePrivateProfileString("S", "a", "1", "shared.ini"));
    ASSERT_TRUE(WritePrivateProfileString("S", "b", "2", "shared.ini"));
    ASSERT_EQ(ReadFileBytes(path), "[S]\r\na=1\r\nb=2\r\n");
    {
        // In place, as an editor saving over the file does.
        std::ofstream out(path, std::ios::binary | std::ios::in);
        // Both texts are 15 bytes long and the file is overwritten without being replaced, so size
        // and inode stay the same and only the content tells of the change. The block's end closes
        // the stream before the next read.
        out << "[S]\r\na=7\r\nb=8\r\n";
    }
    EXPECT_EQ(ProfileString("S", "a", "", "shared.ini"), "7");
    EXPECT_EQ(GetPrivateProfileInt("S", "b", 0, "shared.ini"), 8u);
    WriteFileBytes(path, "[S]\r\na=9\r\n");
    // The other writer dropped "b", so it must not come back: the write has to start from the file
    // as it is now, not from what was read earlier.
    ASSERT_TRUE(WritePrivateProfileString("S", "c", "3", "shared.ini"));
    EXPECT_EQ(ReadFileBytes(path), "[S]\r\na=9\r\nc=3\r\n");
    // Unchanged values written again leave a file changed by another alone.
    WriteFileBytes(path, "[S]\r\na=5\r\nc=3\r\n");
    ASSERT_TRUE(WritePrivateProfileString("S", "c", "3", "shared.ini"));
    EXPECT_EQ(ReadFileBytes(path), "[S]\r\na=5\r\nc=3\r\n");
    // 9 was the value seen earlier, but the file now says 5, so this write must not be skipped as
    // unchanged.
    ASSERT_TRUE(WritePrivateProfileString("S", "a", "9", "shared.ini"));
    EXPECT_EQ(ReadFileBytes(path), "[S]\r\na=9\r\nc=3\r\n");
    std::remove(path.c_str());
    // Once the file is gone the default comes back, not a remembered value.
    EXPECT_EQ(ProfileString("S", "a", "gone", "shared.ini"), "gone");

    // A file beyond 256 KB is parsed afresh at every call.
    const std::string comment = "; " + std::string(300000, 'x') + "\r\n";
    // The comment line alone has more than 300,000 bytes, past the 262,144 of 256 KB. It must also
    // survive the rewrite byte for byte.
    WriteFileBytes(path, comment + "[S]\r\na=1\r\n");
    ASSERT_TRUE(WritePrivateProfileString("S", "b", "2", "shared.ini"));
    EXPECT_EQ(ReadFileBytes(path), comment + "[S]\r\na=1\r\nb=2\r\n");
    WriteFileBytes(path, comment + "[S]\r\na=3\r\nb=2\r\n");
    EXPECT_EQ(ProfileString("S", "a", "", "shared.ini"), "3");
    std::remove(path.c_str());
}

TEST(ProfileTest, LineBreaksInAValueCannotAddKeys)
{
    ASSERT_TRUE(WritePrivateProfileString("S", "Text", "a\r\n[Other]\r\nKey=b", "breaks.ini"));
    EXPECT_EQ(ProfileString("Other", "Key", "none", "breaks.ini"), "none");
    // Each CR and each LF turns into one blank, so a line break leaves two. The text stays on one
    // line, and "[Other]" inside it starts no section.
    EXPECT_EQ(ProfileString("S", "Text", "", "breaks.ini"), "a  [Other]  Key=b");
}

TEST(ProfileTest, DamagedFileIsReadAsFarAsItIsSoundAndKeptOnRewrite)
{
    const char raw[] = "\x01\x02\0\xFF[[[=\r\r\n";
    // The text has a null inside, so its length comes from the array, less the terminator;
    // building the string from the pointer alone would stop at that null.
    std::string garbage(raw, sizeof raw - 1);
    garbage += std::string(5000, 'z') + "\n";
    // The count 9 covers "bad", the null, "line" and the line feed, so the null really gets into
    // the file between two sound keys.
    WriteFileBytes(ConfigFile("damaged.ini"), garbage + "[S]\nKey=value\n" + std::string("bad\0line\n", 9) + "Next=2");
    EXPECT_EQ(ProfileString("S", "Key", "d", "damaged.ini"), "value");
    EXPECT_EQ(ProfileString("S", "Next", "d", "damaged.ini"), "2");
    ASSERT_TRUE(WritePrivateProfileString("S", "Key", "new", "damaged.ini"));
    std::string after = ReadFileBytes(ConfigFile("damaged.ini"));
    EXPECT_NE(after.find(std::string(5000, 'z')), std::string::npos);
    // The rewritten line ends in CR LF although the file was written with bare LFs.
    EXPECT_NE(after.find("Key=new\r\n"), std::string::npos);
    EXPECT_EQ(ProfileString("S", "Next", "d", "damaged.ini"), "2");
}

TEST(ProfileTest, IntegersFollowTheWindowsRules)
{
    WriteFileBytes(ConfigFile("int.ini"), "[S]\nA=12abc\nB=abc\nC=-5\nD=\nE= 7 \n");
    EXPECT_EQ(GetPrivateProfileInt("S", "A", 9, "int.ini"), 12u);
    // The key exists but holds no digits, so the result is 0; the default 9 is for a missing key,
    // an empty value or a missing file.
    EXPECT_EQ(GetPrivateProfileInt("S", "B", 9, "int.ini"), 0u);
    // The function returns an unsigned number, so a negative value comes back wrapped and needs
    // the cast.
    EXPECT_EQ((int)GetPrivateProfileInt("S", "C", 9, "int.ini"), -5);
    EXPECT_EQ(GetPrivateProfileInt("S", "D", 9, "int.ini"), 9u);
    EXPECT_EQ(GetPrivateProfileInt("S", "E", 9, "int.ini"), 7u);
    EXPECT_EQ(GetPrivateProfileInt("S", "Missing", 9, "int.ini"), 9u);
    EXPECT_EQ(GetPrivateProfileInt("S", "A", 9, "missing.ini"), 9u);
}

TEST(ProfileTest, ListsSectionsAndKeys)
{
    WriteFileBytes(ConfigFile("list.ini"), "[One]\na=1\nb=2\n[Two]\nc=3\n");
    char buffer[64];
    DWORD n = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "list.ini");
    // Each name ends in a null and one more null closes the list. The returned count leaves out
    // that last one: 4 + 4 = 8, so n + 1 takes in all 9 bytes.
    EXPECT_EQ(std::string(buffer, n + 1), std::string("One\0Two\0\0", 9));
    n = GetPrivateProfileString("one", nullptr, "", buffer, sizeof buffer, "list.ini");
    EXPECT_EQ(std::string(buffer, n + 1), std::string("a\0b\0\0", 5));
    n = GetPrivateProfileString(nullptr, nullptr, "", buffer, 5, "list.ini"); // cut
    // A list that does not fit returns the size less two, 5 - 2 = 3, and still ends in two nulls.
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(std::string(buffer, 5), std::string("One\0\0", 5));
}

TEST(ProfileTest, FullPathsAndFailures)
{
    std::filesystem::remove_all(TestRootFolder() + "/Sub"); // left by an earlier round
    std::string windowsPath = WindowsPathFromNative(TestRootFolder() + "/Sub/Full.ini");
    // A write creates the file but not its folder, so it succeeds only after CreateDirectory
    // below.
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", windowsPath.c_str())) << "missing folder";
    ASSERT_TRUE(CreateDirectory(WindowsPathFromNative(TestRootFolder() + "/Sub").c_str()));
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "v", windowsPath.c_str()));
    EXPECT_EQ(ProfileString("s", "k", "d", WindowsPathFromNative(TestRootFolder() + "/SUB/FULL.INI").c_str()), "v");

    // 400 characters are beyond MAX_PATH, so writing fails and reading falls back to the default.
    std::string tooLong(400, 'n');
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", tooLong.c_str()));
    EXPECT_EQ(ProfileString("S", "K", "d", tooLong.c_str()), "d");
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", nullptr));
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", ""));
    EXPECT_EQ(ProfileString("S", "K", "d", ""), "d");
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", "D:\\other drive.ini"));
}

TEST(ProfileTest, SectionGivenTwiceActsAsOne)
{
    WriteFileBytes(ConfigFile("twice.ini"), "[S]\r\na=1\r\n[T]\r\nx=0\r\n[s]\r\na=2\r\nb=3\r\n");
    ASSERT_TRUE(WritePrivateProfileString("S", "b", "4", "twice.ini"));
    ASSERT_TRUE(WritePrivateProfileString("S", "c", "5", "twice.ini"));
    ASSERT_TRUE(WritePrivateProfileString("S", "a", nullptr, "twice.ini"));
    // "b" is changed where it stands, in the second block, and the new key "c" goes into the
    // first. Deleting "a" removes it from both blocks; otherwise the 2 from the second would show
    // up once the 1 was gone.
    EXPECT_EQ(ReadFileBytes(ConfigFile("twice.ini")), "[S]\r\nc=5\r\n[T]\r\nx=0\r\n[s]\r\nb=4\r\n");
    EXPECT_EQ(ProfileString("S", "a", "gone", "twice.ini"), "gone");
}

TEST(ProfileTest, RegistryProfileIsAnIniFileInTheConfigurationFolder)
{
    std::string path = GetRegistryProfilePath("WRS", "Tavelle");
    EXPECT_EQ(NativePathFromWindows(path.c_str()), TestConfigFolder() + "/WRS/Tavelle.ini");
    ASSERT_TRUE(WritePrivateProfileString("Recent File List", "File1", "C:\\a.wxs", path.c_str()));
    EXPECT_EQ(ProfileString("recent file list", "file1", "", path.c_str()), "C:\\a.wxs");
    // ".." becomes "_." and the slash in "a/b" becomes "_", so neither name can climb out of the
    // configuration folder or add a folder level of its own.
    EXPECT_EQ(NativePathFromWindows(GetRegistryProfilePath("..", "a/b").c_str()), TestConfigFolder() + "/_./a_b.ini");
}
