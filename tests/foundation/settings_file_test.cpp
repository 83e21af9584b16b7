/*
 * Exercises the general settings functions: typed reads and writes, the cache in front of the INI
 * file, multi-line texts and the choice of file. WriteDirect changes the file behind the cache,
 * FlushSettings brings cached writes to the file, and GetSettingsCache().Clear() makes the next
 * read go to the file again. The order of these three calls decides whether a check looks at the
 * cache or at the file. The last test hands the flushed file to Python's configparser to confirm
 * that other programs read the same values.
 */
#include "settings_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

using SettingsFileTest = SettingsTest;

TEST_F(SettingsFileTest, MissingFileGivesDefaultsAndFirstWriteCreatesIt)
{
    EXPECT_EQ(GetSettingInt("Program Settings", "GridSpacing", 5), 5);
    // Reading a default must not count as a change: the flush after it leaves no file behind.
    FlushSettings();
    EXPECT_FALSE(std::filesystem::exists(IniPath()));

    WriteSettingInt("Program Settings", "GridSpacing", 7);
    FlushSettings();
    std::string text = ReadWholeFile(IniPath());
    EXPECT_NE(text.find("[Program Settings]"), std::string::npos) << text;
    EXPECT_NE(text.find("GridSpacing=7"), std::string::npos) << text;
    EXPECT_EQ(GetSettingInt("Program Settings", "GridSpacing", 5), 7);
}

TEST_F(SettingsFileTest, IntegerTextFollowsAtoiRules)
{
    // Each text is read with 55 as the default, which no row expects, so a present but unreadable
    // value must give 0 and not the default. Leading blanks and a sign are accepted, reading stops
    // at the first other character ("12abc" gives 12), and a number too large is held to
    // 2147483647.
    struct Case {
        const char* stored;
        int expected;
    } cases[] = {
        {"12abc", 12}, {"abc", 0}, {"", 0}, {" -7", -7}, {"+3", 3}, {"99999999999", 2147483647},
    };
    for (const Case& c : cases) {
        WriteDirect("Numbers", "Value", c.stored);
        // The loop reuses one key, so without this the second row would be answered with the first
        // row's cached value.
        GetSettingsCache().Clear();
        EXPECT_EQ(GetSettingInt("Numbers", "Value", 55), c.expected) << c.stored;
    }
}

TEST_F(SettingsFileTest, DoublesAreStoredWithThreeDecimals)
{
    WriteSettingDouble("Numbers", "A", 0.3456);
    WriteSettingDouble("Numbers", "B", -1);
    WriteDirect("Numbers", "C", "2.5");
    EXPECT_EQ(GetSettingString("Numbers", "A", ""), "0.346");
    EXPECT_EQ(GetSettingString("Numbers", "B", ""), "-1.000");
    EXPECT_DOUBLE_EQ(GetSettingDouble("Numbers", "C", 0.0), 2.5);
    // The default passes through the same text form.
    EXPECT_DOUBLE_EQ(GetSettingDouble("Numbers", "Absent", 0.12345), 0.123);

    // The checks above could be answered from the cache. From here the value comes from the file,
    // where 0.3456 was rounded to 0.346.
    GetSettingsCache().Clear();
    EXPECT_DOUBLE_EQ(GetSettingDouble("Numbers", "A", 0.0), 0.346);

    // The same digits as "%.3f", halves and large values included.
    for (double value : {0.0625, 2.0005, -0.0004, 1e20, 123456.7895, -2147483648.0}) {
        CString expected;
        expected.Format("%.3f", value);
        WriteSettingDouble("Numbers", "D", value);
        EXPECT_EQ(GetSettingString("Numbers", "D", ""), expected) << value;
    }
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not be
    // an int expression.
    WriteSettingInt("Numbers", "I", -2147483647 - 1);
    EXPECT_EQ(GetSettingString("Numbers", "I", ""), "-2147483648");
}

TEST_F(SettingsFileTest, AbsentKeyAnswersEachReadsOwnDefault)
{
    EXPECT_EQ(GetSettingInt("Program Settings", "Nothing", 5), 5);
    // What is remembered for a missing key is that it is missing, not the default of the first
    // read; otherwise this would answer 5.
    EXPECT_EQ(GetSettingInt("Program Settings", "Nothing", 9), 9);
    EXPECT_FALSE(HasSetting("Program Settings", "Nothing"));
    int value = 42;
    // The variable is overwritten with 0 even though the call reports failure, so callers cannot
    // keep a default in it.
    EXPECT_FALSE(GetSettingIntIfPresent("Program Settings", "Nothing", value));
    EXPECT_EQ(value, 0);
}

TEST_F(SettingsFileTest, DeletedKeyReadsAsDefaultAndLeavesTheFile)
{
    WriteSettingString("S", "Key", "value");
    DeleteSetting("S", "Key");
    EXPECT_EQ(GetSettingString("S", "Key", "dflt"), "dflt");
    FlushSettings();
    EXPECT_EQ(ReadWholeFile(IniPath()).find("Key="), std::string::npos);
    // Before this the cache knew of the delete; now the file itself must no longer hold the key.
    GetSettingsCache().Clear();
    EXPECT_EQ(GetSettingString("S", "Key", "dflt"), "dflt");
}

TEST_F(SettingsFileTest, EmptyValueIsPresentForReadsButAbsentForTests)
{
    WriteDirect("S", "Empty", "");
    // A key that is there with no text answers "" or 0 and hides the default, while HasSetting and
    // the IfPresent functions treat it as missing.
    EXPECT_EQ(GetSettingString("S", "Empty", "dflt"), "");
    EXPECT_EQ(GetSettingInt("S", "Empty", 5), 0);
    EXPECT_DOUBLE_EQ(GetSettingDouble("S", "Empty", 2.0), 0.0);
    EXPECT_FALSE(HasSetting("S", "Empty"));
    // Starts as "x" to show that the failed call still replaces the text with the empty one.
    CString text("x");
    EXPECT_FALSE(GetSettingStringIfPresent("S", "Empty", text));
    EXPECT_EQ(text, "");
    double number = 3.0;
    EXPECT_FALSE(GetSettingDoubleIfPresent("S", "Empty", number));
    EXPECT_DOUBLE_EQ(number, 0.0);

    WriteSettingString("S", "Full", "12");
    int value = 0;
    EXPECT_TRUE(GetSettingIntIfPresent("S", "Full", value));
    EXPECT_EQ(value, 12);
}

TEST_F(SettingsFileTest, LongValuesReadBackAsTheirFirst255Characters)
{
    std::string longText(300, 'x');
    // Index 254 is the last of the 255 characters kept, so finding 'y' there shows that the cut
    // falls right behind it.
    longText[254] = 'y';
    WriteDirect("S", "Long", longText.c_str());
    CString read = GetSettingString("S", "Long", "");
    EXPECT_EQ(read.GetLength(), 255);
    EXPECT_EQ(read[254], 'y');

    // What is written answers the same from the cache as from the file.
    WriteSettingString("S", "Written", longText.c_str());
    EXPECT_EQ(GetSettingString("S", "Written", "").GetLength(), 255);
}

TEST_F(SettingsFileTest, CachedKeysDoNotSeeLaterChangesToTheFile)
{
    WriteDirect("S", "Key", "first");
    EXPECT_EQ(GetSettingString("S", "Key", ""), "first");
    // Reads the missing key once so that its absence is cached too; the value written for it below
    // then stays unseen.
    EXPECT_EQ(GetSettingString("S", "Missing", "d"), "d");
    WriteDirect("S", "Key", "second");
    WriteDirect("S", "Missing", "now");
    EXPECT_EQ(GetSettingString("S", "Key", ""), "first");
    EXPECT_EQ(GetSettingString("S", "Missing", "d"), "d");
}

// The first miss in a section reads its key names once; later misses are
// answered from that list, and keys the file holds are still found in any
// case and however long the list.
TEST_F(SettingsFileTest, MissesAreAnsweredFromTheSectionsKeyNames)
{
    // Alpha is indented, and \xD6 and \xF6 are the capital and small O with umlaut in
    // Windows-1252, so the lookups below depend on trimmed names and on case folding beyond ASCII.
    std::string text = "[S]\r\n  Alpha = one\r\n\xD6l=two\r\n";
    // Makes the list of names nearly 10,000 characters long, and "Last" after it is lost if the
    // list is cut short.
    for (int i = 0; i < 1000; ++i)
        text += "Filler" + std::to_string(i) + "=x\r\n";
    text += "Last=end\r\n";
    WriteWholeFile(IniPath(), text);

    EXPECT_EQ(GetSettingString("S", "Missing", "d"), "d");
    // Written after the miss above has loaded the names, so the stale list answers and the read
    // gives "d".
    WriteDirect("S", "Late", "behind the cache");
    EXPECT_EQ(GetSettingString("S", "Late", "d"), "d");
    EXPECT_EQ(GetSettingString("S", "ALPHA", ""), "one");
    EXPECT_EQ(GetSettingString("S", "\xF6L", ""), "two");
    EXPECT_EQ(GetSettingString("S", "last", ""), "end");
    EXPECT_EQ(GetSettingString("S", "Filler999", ""), "x");

    // A key written after the list was read is found in another case too.
    WriteSettingString("S", "Written", "w");
    EXPECT_EQ(GetSettingString("S", "WRITTEN", ""), "w");
}

TEST_F(SettingsFileTest, MultiLineTextsUseOneKeyPerLineAndACount)
{
    // The text mixes line ends and has an empty line in the middle, which keeps its key. The final
    // newline ends the third line and does not start a fourth, so the count is 3.
    WriteSettingLines("Program Settings", "DefaultNotes", "first\r\n\r\nthird\n");
    EXPECT_EQ(GetSettingString("Program Settings", "DefaultNotes0", "?"), "first");
    EXPECT_EQ(GetSettingString("Program Settings", "DefaultNotes1", "?"), "");
    EXPECT_EQ(GetSettingString("Program Settings", "DefaultNotes2", "?"), "third");
    EXPECT_EQ(GetSettingInt("Program Settings", "DefaultNotesLines", -1), 3);
    EXPECT_EQ(GetSettingLines("Program Settings", "DefaultNotes", "dflt"), "first\r\n\r\nthird");

    // A shorter text leaves the old third line behind, and the count hides it.
    WriteSettingLines("Program Settings", "DefaultNotes", "a\rb");
    EXPECT_EQ(GetSettingLines("Program Settings", "DefaultNotes", "dflt"), "a\r\nb");
    EXPECT_EQ(GetSettingString("Program Settings", "DefaultNotes2", "?"), "third");

    WriteSettingLines("Program Settings", "DefaultNotes", "");
    EXPECT_EQ(GetSettingInt("Program Settings", "DefaultNotesLines", -1), 0);
    // A count of 0 reads as nothing stored, so an emptied text brings the default back.
    EXPECT_EQ(GetSettingLines("Program Settings", "DefaultNotes", "dflt"), "dflt");
}

TEST_F(SettingsFileTest, DamagedLineCountStopsAtTheLastStoredLine)
{
    // The count promises two billion lines but Notes1 is missing. Reading must end there and
    // return what it has, not run through the whole count.
    WriteDirect("S", "NotesLines", "2000000000");
    WriteDirect("S", "Notes0", "only");
    EXPECT_EQ(GetSettingLines("S", "Notes", "dflt"), "only");
}

TEST_F(SettingsFileTest, ConfigurationFileNamesTheSettingsFile)
{
    EXPECT_EQ(GetSettingsFileName(), "tavel.ini");
    // The settings file's name comes from the configuration, so it must be loaded before the first
    // write; a result of 0 means it was read.
    WriteWholeFile(TestProgramFolder() + "/tavel.cnf", "ini_file=other.ini\r\n");
    ASSERT_EQ(LoadConfigFile(), 0);
    EXPECT_EQ(GetSettingsFileName(), "other.ini");
    WriteSettingInt("Program Settings", "GridSpacing", 9);
    FlushSettings();
    EXPECT_NE(ReadWholeFile(IniPath("other.ini")).find("GridSpacing=9"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
    std::filesystem::remove(IniPath("other.ini"));
}

// Another INI reader sees what the accessors wrote.
TEST_F(SettingsFileTest, AnotherIniReaderReadsTheSameValues)
{
    // The shell command fails when Python is missing, and the test is then skipped, since nothing
    // about the settings would be at fault.
    if (std::system("python3 -c 'import configparser' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not available";

    // The values cover the forms stored: whole numbers, a percent sign, three decimals, an
    // apostrophe, several lines and keys built from a number or a name.
    SetGridSpacing(8);
    SetMetric(0);
    SetEnlargeTTSymbol("35%");
    SetBSRepeatLength(2.25);
    SetDefaultDesigner("Ann O'Neill");
    SetDefaultNotes("line one\r\nline two");
    SetDisplayTypeSetting(4);
    SetShowMessage(17, 0);
    SetToolbarItemVisible(4389, TRUE, 0);
    SetImportStitchMapping("Half /", "Half Cross");
    // The other process sees the file alone, so cached writes must reach it first.
    FlushSettings();

    std::map<std::string, std::string> expected = {
        {"Program Settings|GridSpacing", "8"},
        {"Program Settings|Metric", "0"},
        {"Program Settings|EnlargeTTSymbol", "35%"},
        {"Program Settings|BSRepeatLength", "2.250"},
        {"Program Settings|DefaultDesigner", "Ann O'Neill"},
        {"Program Settings|DefaultNotesLines", "2"},
        {"Program Settings|DefaultNotes0", "line one"},
        {"Program Settings|DefaultNotes1", "line two"},
        {"Program Settings|ImportHalfup", "Half Cross"},
        {"Display Settings|DisplayType", "4"},
        {"ShowMessages|Message17", "0"},
        {"Toolbars|Item4389G", "0"},
    };

    std::string script = TestRootFolder() + "/read_ini.py";
    // Turning interpolation off lets "35%" through, the optionxform line keeps the case of keys,
    // and strict mode makes a repeated section or key an error. Each setting is printed as
    // section, bar, key, tab and value.
    WriteWholeFile(script,
                   "import configparser, sys\n"
                   "p = configparser.ConfigParser(interpolation=None, strict=True)\n"
                   "p.optionxform = str\n"
                   "p.read(sys.argv[1], encoding='cp1252')\n"
                   "for s in p.sections():\n"
                   "    for k, v in p.items(s):\n"
                   "        print(s + '|' + k + '\\t' + v)\n");
    std::string command = "python3 '" + script + "' '" + IniPath() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::map<std::string, std::string> seen;
    char line[1024];
    while (fgets(line, sizeof line, pipe)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        // Splits at the first tab, so the part before it matches the "section|key" form of the
        // expected map.
        size_t tab = text.find('\t');
        if (tab != std::string::npos)
            seen[text.substr(0, tab)] = text.substr(tab + 1);
    }
    // The exit status is non-zero when the script fails, for example on a duplicate key, even if
    // some lines were printed before.
    EXPECT_EQ(pclose(pipe), 0);
    // Compares whole maps, so a key the setters wrote in addition to the twelve expected would
    // fail the test as well.
    EXPECT_EQ(seen, expected) << ReadWholeFile(IniPath());
}

} // namespace
