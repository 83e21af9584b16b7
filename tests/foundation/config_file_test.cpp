/*
 * Checks how the configuration store is written to a text file of key=value lines and read back,
 * and how print borders are checked against a page. The store, the recent lists, the new design
 * defaults and the active document are shared by the whole process, so the fixture puts them back
 * to known values before a test body runs. Most tests push text through Load, which writes the
 * file and reads it into the store, then look at the getters or at the text that Saved writes out
 * again. The later tests cover the line reader, the message boxes and failing writes.
 */
#include "foundation/config_file.h"

#include "document/active_document.h"

#include "document/tavel_doc.h"
#include "platform/base/files.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/message_box.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include "shell/new_design_defaults.h"
#include "shell/recent_files.h"

namespace {

class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetConfigStore();
        SetActiveDocument(nullptr);
        std::error_code ignored;
        // The error_code form is used because the file is often absent, and a missing file must
        // not throw here.
        std::filesystem::remove(ConfigPath(), ignored);
        ClearRecentLists();
        // These three values appear in the saved text as new_width, new_height and new_angle, so
        // they are set by hand to make that text predictable whatever ran before.
        SetNewDesignWidth(100);
        SetNewDesignHeight(70);
        SetNewDesignAngle(45);
    }

    void TearDown() override
    {
        ResetConfigStore();
        // A test may have made a local document the active one, so the pointer is cleared before
        // the next test can follow it.
        SetActiveDocument(nullptr);
    }

    static std::string ConfigPath() { return TestProgramFolder() + "/tavel.cnf"; }

    // Binary mode keeps the carriage returns that the tests compare. A file that cannot be opened
    // gives an empty string, so a test that depends on the content has to check for that itself.
    static std::string ReadWholeFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void WriteWholeFile(const std::string& path, const std::string& text)
    {
        // Binary mode writes the line ends exactly as given, and truncation drops what an earlier
        // Load or save left, so a shorter text has no old tail.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // The store is not reset here, so values from an earlier Load in the same test stay unless the
    // new text names their keys. A failed ASSERT leaves this helper but not the calling test,
    // which then runs on.
    static void Load(const std::string& text)
    {
        WriteWholeFile(ConfigPath(), text);
        ASSERT_EQ(LoadConfigFile(), 0);
    }

    static std::string Saved()
    {
        SaveConfigFile();
        return ReadWholeFile(ConfigPath());
    }

    // The line ends on both sides make this a whole-line match: undo_mem=64 is not found in
    // undo_mem=640. The one put in front of the text lets the first line match too.
    static bool HasLine(const std::string& text, const std::string& line)
    {
        return ("\r\n" + text).find("\r\n" + line + "\r\n") != std::string::npos;
    }
};

TEST_F(ConfigFileTest, WithoutAFileTheStoreHoldsItsInitialValuesAndSavesInFixedOrder)
{
    // A missing file is reported by a negative result, and the initial values remain usable.
    EXPECT_LT(LoadConfigFile(), 0);
    EXPECT_EQ(GetBstitchLines(), 15);
    EXPECT_EQ(GetGrid10Lines(), 3);
    EXPECT_EQ(GetCentreLines(), -1);
    EXPECT_EQ(GetUndoMemory(), 4096);

    // The text is compared byte for byte, so a new key, a changed order or another number of
    // decimals in the writer has to be repeated here.
    std::string expected =
        "print_border_left=0.000\r\nprint_border_right=0.000\r\n"
        "print_border_top=0.000\r\nprint_border_bottom=0.000\r\n"
        "new_width=100\r\nnew_height=70\r\nnew_angle=45\r\nundo=on\r\n"
        "bstitch_lines=15\r\nscreen_bstitch_lines=8\r\n"
        "bstitch_lines_percent=100\r\nscreen_bstitch_lines_percent=100\r\n"
        "grid10_lines=3\r\ngrid5_lines=2\r\ngrid1_lines=1\r\n"
        "grid10_weight=2\r\ngrid5_weight=2\r\ngrid1_weight=2\r\n"
        "bs_grid10_weight=1\r\nbs_grid5_weight=1\r\nbs_grid1_weight=1\r\n"
        "centre_lines=-1\r\ncentre_colour=0\r\nverify_bs_edits=on2\r\n"
        "palette=\r\nini_file=\r\nwork_dir=\r\nundo_mem=4096\r\n"
        "display_stroke=0\r\ngamma_correct=1.000\r\n";
    // Six lists of five entries add thirty lines. The numbers in the file start at 1 while the
    // entry index starts at 0, so file1 is entry 0 of list 0.
    for (const char* list : {"file", "text", "palette", "motif", "background", "convert"})
        for (int i = 1; i <= 5; ++i)
            expected += std::string(list) + std::to_string(i) + "=\r\n";
    EXPECT_EQ(Saved(), expected);
}

TEST_F(ConfigFileTest, SavedFileLoadsBackToTheSameValues)
{
    // Borders are written with three decimals, so the values are chosen to survive that: 0.5
    // becomes 0.500 and 1.25 becomes 1.250.
    SetPrintBorderLeft(0.5);
    SetPrintBorderBottom(1.25);
    SetGrid5Lines(4);
    SetCentreColour(0x00FF8040);
    SetWorkDir("C:\\Designs");
    SetRecentEntry(0, 0, "C:\\Designs\\rose.wxs");
    SetRecentEntry(3, 4, "C:\\Palettes\\warm.tvp");
    SetUndoEnabled(FALSE);
    std::string text = Saved();

    // Without both resets the values set above would still be in memory and the checks would pass
    // even if the load did nothing.
    ResetConfigStore();
    ClearRecentLists();
    Load(text);
    EXPECT_DOUBLE_EQ(GetPrintBorderLeft(), 0.5);
    EXPECT_DOUBLE_EQ(GetPrintBorderBottom(), 1.25);
    EXPECT_EQ(GetGrid5Lines(), 4);
    EXPECT_EQ(GetCentreColour(), 0x00FF8040);
    EXPECT_STREQ(GetWorkDir(), "C:\\Designs");
    EXPECT_STREQ(GetRecentEntry(0, 0), "C:\\Designs\\rose.wxs");
    EXPECT_STREQ(GetRecentEntry(3, 4), "C:\\Palettes\\warm.tvp");
    EXPECT_FALSE(GetUndoEnabled());
    // The undo manager has a flag of its own, which must agree with the stored one after loading.
    EXPECT_FALSE(IsUndoManagerEnabled());
    EXPECT_EQ(Saved(), text);
}

TEST_F(ConfigFileTest, ReadingIgnoresCaseOfKeysAndWords)
{
    // The key undo comes twice in different case; the later line wins, so undo ends up on.
    Load("UNDO=off\r\nundo=ON\r\nverify_bs_edits=ON2\r\n");
    EXPECT_TRUE(GetUndoEnabled());
    EXPECT_EQ(GetVerifyBsEdits(), 2);

    // The word on2 has a meaning for verify_bs_edits but does not count as on for undo, which
    // therefore turns off.
    Load("undo=On2\r\nverify_bs_edits=on\r\n");
    EXPECT_FALSE(GetUndoEnabled());
    EXPECT_EQ(GetVerifyBsEdits(), 1);

    // Loading off does not give mode 0 or 2: the getter still returns 1, as after the load before
    // it.
    Load("verify_bs_edits=off\r\n");
    EXPECT_EQ(GetVerifyBsEdits(), 1);
}

TEST_F(ConfigFileTest, LoadedValuesAreClampedWhereTheStoreKeepsALimit)
{
    // Limits shown here are 64 to 16384 for undo_mem, 1 to 2048 for new_width and 5 to 85 for
    // new_angle. An angle of 0 is treated apart from the clamp: it ends as 45, whereas 4 is raised
    // to 5.
    struct Case {
        const char* line;
        const char* savedLine;
    } cases[] = {
        {"undo_mem=10", "undo_mem=64"},
        {"undo_mem=50000", "undo_mem=16384"},
        {"new_angle=0", "new_angle=45"},
        {"new_width=5000", "new_width=2048"},
        {"new_width=0", "new_width=1"},
        {"new_height=-3", "new_height=1"},
        {"new_angle=90", "new_angle=85"},
        {"new_angle=4", "new_angle=5"},
    };
    for (const Case& c : cases) {
        Load(std::string(c.line) + "\r\n");
        EXPECT_TRUE(HasLine(Saved(), c.savedLine)) << c.line;
    }
}

TEST_F(ConfigFileTest, VerifyModeZeroIsSavedOffButReadsAsTwo)
{
    SetVerifyBsEdits(0);
    EXPECT_TRUE(HasLine(Saved(), "verify_bs_edits=off"));
    // Mode 0 does not last. After the first save and this read it counts as 2, and the next save
    // writes on2, so the off line is checked first.
    EXPECT_EQ(GetVerifyBsEdits(), 2);
    EXPECT_TRUE(HasLine(Saved(), "verify_bs_edits=on2"));
}

TEST_F(ConfigFileTest, TemplateFlagIsWrittenOnlyWhenZero)
{
    Load("template_is_user=0\r\n");
    EXPECT_EQ(GetTemplateIsUser(), 0);
    EXPECT_TRUE(HasLine(Saved(), "template_is_user=0"));

    Load("template_is_user=1\r\n");
    EXPECT_EQ(GetTemplateIsUser(), 1);
    // With the value 1 the key is left out altogether, just as in the full text expected from a
    // fresh store.
    EXPECT_EQ(Saved().find("template_is_user"), std::string::npos);
}

TEST_F(ConfigFileTest, LinesWithoutAnExactKeyChangeNothing)
{
    // The space makes the first key differ from undo, so undo stays on. In the last line the first
    // equals sign ends the key, and the value 9=1 reads as the number 9.
    Load("undo = off\r\nno equals sign\r\nunknown=5\r\n=7\r\nbstitch_lines=9=1\r\n");
    EXPECT_TRUE(GetUndoEnabled());
    EXPECT_EQ(GetBstitchLines(), 9);
}

TEST_F(ConfigFileTest, LineFeedsAloneDoNotEndLines)
{
    // Only the key at the start of the piece is taken; its value runs on.
    Load("bstitch_lines=5\ngrid1_lines=7\r\ncentre_lines=3\r\n");
    // The value taken is 5, a line feed and grid1_lines=7. As a number that gives 5, and
    // grid1_lines keeps its initial 1.
    EXPECT_EQ(GetBstitchLines(), 5);
    EXPECT_EQ(GetGrid1Lines(), 1);
    EXPECT_EQ(GetCentreLines(), 3);
}

TEST_F(ConfigFileTest, LongTextsAreCutToTheStoreSize)
{
    // Both lengths exceed the 259 characters that a stored text can hold, so the cut shows in
    // every field tested.
    std::string longPath(600, 'p');
    Load("work_dir=" + longPath + "\r\npalette=" + std::string(300, 'q') + "\r\nfile1=" + longPath
         + "\r\nini_file=" + longPath + "\r\n");
    EXPECT_EQ(std::string(GetWorkDir()), longPath.substr(0, 259));
    EXPECT_EQ(std::string(GetIniFileSetting()), longPath.substr(0, 259));
    EXPECT_EQ(std::string(GetRecentEntry(0, 0)), longPath.substr(0, 259));
    EXPECT_EQ(std::string(GetDefaultPaletteFileName()).size(), 259u);

    // A line longer than the reader's buffer is taken in pieces; the rest of
    // the file still loads.
    Load("work_dir=" + std::string(2000, 'w') + "\r\nbstitch_lines=4\r\n");
    EXPECT_EQ(GetBstitchLines(), 4);
}

TEST_F(ConfigFileTest, DefaultPaletteFileNameAddsTheExtension)
{
    // An empty name stays empty and does not turn into a bare extension.
    EXPECT_STREQ(GetDefaultPaletteFileName(), "");
    Load("palette=Standard\r\n");
    EXPECT_STREQ(GetDefaultPaletteFileName(), "Standard.tvp");
}

TEST_F(ConfigFileTest, GridWeightsOfBlackworkDesignsAreKeptApart)
{
    CTavelDoc blackwork;
    blackwork.SetDesignType(4);
    SetActiveDocument(&blackwork);
    SetGrid5Weight(0);
    EXPECT_EQ(GetGrid5Weight(), 0);
    // With the blackwork document active the weight 0 went to the bs_ value. Clearing the pointer
    // brings back the ordinary weight, still 2, and also ends the use of the local document before
    // it is destroyed.
    SetActiveDocument(nullptr);
    EXPECT_EQ(GetGrid5Weight(), 2);
    std::string text = Saved();
    EXPECT_TRUE(HasLine(text, "grid5_weight=2"));
    EXPECT_TRUE(HasLine(text, "bs_grid5_weight=0"));
}

TEST_F(ConfigFileTest, ReadTextLineSplitsAtCarriageReturns)
{
    WriteWholeFile(ConfigPath(), "ab\r\n\r\ncdefgh\rij");
    int handle = crt_open(ConfigPath().c_str(), CRT_O_RDONLY | CRT_O_BINARY);
    ASSERT_GE(handle, 0);
    // Four bytes hold three characters and the terminator. Of cdefgh the first piece is cde, the f
    // is dropped, and gh runs up to the carriage return. The empty line still counts as a line,
    // and ij is returned although no line end follows it.
    char buffer[4];
    std::vector<std::string> lines;
    while (ReadTextLine(handle, buffer, sizeof buffer))
        lines.push_back(buffer);
    crt_close(handle);
    // "cdefgh" comes in pieces of three, the byte after each piece skipped.
    std::vector<std::string> expected = {"ab", "", "cde", "gh", "ij"};
    EXPECT_EQ(lines, expected);
}

TEST_F(ConfigFileTest, BordersLargerThanThePageAreReset)
{
    SetPrintBorderLeft(4.0);
    SetPrintBorderRight(3.9);
    CheckPrintBordersForPage(8.0, 10.0);
    EXPECT_DOUBLE_EQ(GetPrintBorderLeft(), 4.0);

    // Set up after the first check, which must show no message: 4.0 + 3.9 = 7.9 fits in 8.0.
    // Below, 4.5 + 3.5 = 8.0 equals the width and already counts as too large. The top border
    // would fit but is reset with the others.
    ExpectMessageBox box("The print borders are larger than the page size\nThey are being reset to zero", IDOK);
    SetPrintBorderLeft(4.5);
    SetPrintBorderRight(3.5);
    SetPrintBorderTop(1.0);
    CheckPrintBordersForPage(8.0, 10.0);
    EXPECT_DOUBLE_EQ(GetPrintBorderLeft(), 0.0);
    EXPECT_DOUBLE_EQ(GetPrintBorderRight(), 0.0);
    EXPECT_DOUBLE_EQ(GetPrintBorderTop(), 0.0);
}

TEST_F(ConfigFileTest, WithoutAGivenContextTheBordersAreCheckedAgainstThePrintersPage)
{
    // The application's printer is the desktop's default, else the "PDF
    // File" printer: a page at least 10 inches and at most 14 inches high.
    SetPrintBorderTop(5.0);
    // The sum 9.9 fits even the lowest page allowed for, 10 inches.
    SetPrintBorderBottom(4.9);
    CheckPrintBorders(nullptr);
    EXPECT_DOUBLE_EQ(GetPrintBorderTop(), 5.0);

    ExpectMessageBox box("The print borders are larger than the page size\nThey are being reset to zero", IDOK);
    // Now 5.0 + 9.0 = 14.0 reaches the highest page allowed for, and an equal sum is already too
    // large.
    SetPrintBorderBottom(9.0);
    CheckPrintBorders(nullptr);
    EXPECT_DOUBLE_EQ(GetPrintBorderTop(), 0.0);
}

TEST_F(ConfigFileTest, APrinterContextGivesThePageSize)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSX) < 1 ? 300 : GetDeviceCaps(dc, LOGPIXELSX);
    double width = (double)GetDeviceCaps(dc, HORZRES) / dpi;
    // Together the borders are 0.02 inches narrower than the page, so they pass. Raising the right
    // one by 0.02 below brings the sum up to the page width.
    SetPrintBorderLeft(width / 2 - 0.01);
    SetPrintBorderRight(width / 2 - 0.01);
    CheckPrintBorders(dc);
    EXPECT_GT(GetPrintBorderLeft(), 0.0);

    ExpectMessageBox box("The print borders are larger than the page size\nThey are being reset to zero", IDOK);
    SetPrintBorderRight(width / 2 + 0.01);
    CheckPrintBorders(dc);
    EXPECT_DOUBLE_EQ(GetPrintBorderLeft(), 0.0);
    DeleteDC(dc);
}

TEST_F(ConfigFileTest, AFileThatCannotBeCreatedIsReported)
{
    // A directory of the same name blocks the file even for a user whom file permissions would not
    // stop.
    std::filesystem::create_directory(ConfigPath());
    ExpectMessageBox box("Failed to open the configuration file", IDOK);
    SaveConfigFile();
    std::filesystem::remove(ConfigPath());
}

TEST_F(ConfigFileTest, AFailedWriteKeepsTheOldFile)
{
    SaveConfigFile();
    std::string old = ReadWholeFile(ConfigPath());
    ASSERT_FALSE(old.empty());

    // The file size limit stands in for a full disk.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // Only the soft limit is lowered, because an ordinary process could not raise a lowered hard
    // limit again. The saved text is far longer than 64 bytes, so the write must fail partway.
    small.rlim_cur = 64;
    // Going over the limit raises SIGXFSZ, which by default ends the process. It is ignored before
    // the limit takes effect, so the write fails with an error instead.
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    {
        ExpectMessageBox box("Failed to save file to disk.\nPlease check that there is sufficient space available", IDOK);
        // The changed value makes a completed save differ from the old text, so the comparison
        // below can tell the two apart.
        SetCentreLines(7);
        SaveConfigFile();
    }
    // The limit is lifted before the signal handler returns, so a later write cannot end the test
    // program.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(ReadWholeFile(ConfigPath()), old);
    EXPECT_FALSE(std::filesystem::exists(ConfigPath() + ".new"));
}

} // namespace
