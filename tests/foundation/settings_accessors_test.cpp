/*
 * Drives the settings getters and setters through the settings store and the INI file behind it.
 * Setters are checked by reading the raw section and key with GetSettingInt or GetSettingString,
 * or by searching the flushed file's text; getters are checked against values put in the file by
 * WriteDirect or WriteWholeFile. Values that were read once are cached, so a test that changes the
 * file and wants the change seen must call ResetAll or clear the cache first. Some accessors also
 * depend on the active design, which a test selects with ActivateDesign or drops with
 * SetActiveDocument(nullptr). Three tables near the end pair getters with their keys and defaults.
 */
#include "settings_fixture.h"

#include "document/tavel_doc.h"
#include "foundation/import_settings.h"

namespace {

// Adds one document to the settings fixture, for the accessors whose answer or section depends on
// the kind of design that is active.
class SettingsAccessorsTest : public SettingsTest {
protected:
    // Uses the same document for each call, so a second call changes the type of the design that
    // is already active. The type is a number such as 128 or 0x40000, handed to the document
    // unchanged.
    void ActivateDesign(int type)
    {
        m_document.SetDesignType(type);
        SetActiveDocument(&m_document);
    }

    // Belongs to the test object, so the pointer given to SetActiveDocument stays valid for the
    // whole test body.
    CTavelDoc m_document;
};

TEST_F(SettingsAccessorsTest, DefaultsApplyWithoutASettingsFile)
{
    // Nothing has been written at this point, so the answers are the getters' built-in defaults.
    // The sample mixes ints, doubles, texts and flags, because each kind is converted from the
    // stored text in its own way.
    EXPECT_EQ(GetGridSpacing(), 5);
    EXPECT_EQ(GetMetric(), 1);
    EXPECT_EQ(GetEnlargeTTSymbol(), "20%");
    EXPECT_EQ(GetMaxLayoutScreenSize(), 4000000);
    EXPECT_EQ(GetDefaultSymbolFile(), "TAVEL");
    EXPECT_DOUBLE_EQ(GetBSRepeatLength(), 1.0);
    EXPECT_EQ(GetFabricTypeSetting(), 0);
    EXPECT_EQ(GetTextEffectNumStripes(), 2);
    EXPECT_EQ(GetPrintBoxesAsLines(), 1);
    EXPECT_DOUBLE_EQ(GetSatinPitch(), 0.35);
    EXPECT_EQ(GetBackstitchSize(), 14);
    EXPECT_FALSE(GetKnotsOnHalfCells());
    EXPECT_TRUE(GetPrintFabricTrueColour());
}

TEST_F(SettingsAccessorsTest, AccessorsUseTheirOwnSectionAndKey)
{
    SetPaletteFile("warm.tvp");
    SetUseObjects(0);
    SetTextEffectDither(1);
    SetShowPatternToolbar(0);
    SetMachineOutputFileName("out.pes");
    SetSatinWidth(2.5);
    // The setters' values must be flushed before the file is read as plain text; until then they
    // may exist in the cache alone.
    FlushSettings();
    std::string text = ReadWholeFile(IniPath());
    // Looks for the fragments anywhere in the text, so the order of sections and keys is free. The
    // double shows its stored form: 2.5 is written with three decimals, as 2.500.
    for (const char* expected :
         {"Palette File=warm.tvp", "UseObjects=0", "[TextEffect]", "Dither=1", "[PatternToolbar]",
          "ShowToolbar=0", "[MachineOutput]", "FileName=out.pes", "[Machine Settings]",
          "SatinWidth=2.500"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(SettingsAccessorsTest, DesignTypeRulesAnswerForTheActiveDesign)
{
    ActivateDesign(2048); // torchon lace
    // Stores 0, yet the getter answers 1 for this type of design: the rule overrides the answer
    // and leaves the stored value alone.
    SetCopyBackStitch(0);
    EXPECT_EQ(GetCopyBackStitch(), 1);
    // The toggle inverts what the getter answers, not what is stored. Here the getter says 1 and
    // the file 0, so 0 is written again; inverting the stored 0 would have left 1.
    ToggleCopyBackStitch();
    EXPECT_EQ(GetSettingInt("Program Settings", "CopyBackStitch", -1), 0);

    ActivateDesign(0x40000); // long stitch
    // The same pattern with the opposite wish: 0 is stored and the long stitch design answers 1.
    // The last check of this test finds the stored 0 again once no design is active.
    SetAlternateGridSetting(0);
    EXPECT_EQ(GetAlternateGridSetting(), 1);

    // Both keys are stored as 1, so a 0 in the loop below can come from the design type and from
    // nothing else.
    WriteDirect("Program Settings", "UseObjects", "1");
    WriteDirect("Program Settings", "ShowObjectBorderOnlyWhenEditing", "1");
    for (int type : {512, 1024, 0x80000, 0x8000, 0x4000}) {
        ActivateDesign(type);
        EXPECT_EQ(GetUseObjects(), 0) << type;
        EXPECT_EQ(GetShowObjectBorderOnlyWhenEditing(), 0) << type;
    }
    // A type outside the list gets the stored 1 back, which shows that the earlier zeros were not
    // written to the settings.
    ActivateDesign(1);
    EXPECT_EQ(GetUseObjects(), 1);

    // Metric and StitchCountsAreMetric are given different values, so the 0 answered for types
    // 8192 and 2048 cannot be the stored StitchCountsAreMetric, which is 1.
    SetMetric(0);
    SetStitchCountsAreMetric(1);
    ActivateDesign(8192);
    EXPECT_EQ(GetStitchCountsAreMetric(), 0);
    ActivateDesign(2048);
    EXPECT_EQ(GetStitchCountsAreMetric(), 0);
    // Without an active design the type rules drop out and both getters fall back to the stored
    // values, 1 and 0.
    SetActiveDocument(nullptr);
    EXPECT_EQ(GetStitchCountsAreMetric(), 1);
    EXPECT_EQ(GetAlternateGridSetting(), 0);
}

TEST_F(SettingsAccessorsTest, ToggleStoresTheInverse)
{
    // Nothing is stored yet, so the first toggle starts from the default of 1 and has to write an
    // explicit 0.
    EXPECT_EQ(GetCopyCrossStitch(), 1);
    ToggleCopyCrossStitch();
    EXPECT_EQ(GetCopyCrossStitch(), 0);
    ToggleCopyCrossStitch();
    EXPECT_EQ(GetCopyCrossStitch(), 1);
}

TEST_F(SettingsAccessorsTest, ReadOnceValuesIgnoreLaterChangesToTheFile)
{
    // The file must hold these values before the first read, because that read fixes what the
    // getters answer later.
    WriteDirect("Program Settings", "FrenchKnotSize", "80");
    WriteDirect("Program Settings", "OffsetHardanger", "1");
    EXPECT_EQ(GetFrenchKnotSize(), 80);
    // The argument selects a kind of stitch: 128 reads OffsetHardanger, which is 1 here, while 16
    // does not follow that key and gives 0.
    EXPECT_EQ(GetStitchOffset(128), 1);
    EXPECT_EQ(GetStitchOffset(16), 0);

    // Emptying the cache rules it out as the source of the old values. The file now says 60, and
    // the getter still answers 80, so the number is remembered apart from the cache.
    GetSettingsCache().Clear();
    WriteDirect("Program Settings", "FrenchKnotSize", "60");
    WriteDirect("Program Settings", "OffsetHardanger", "0");
    EXPECT_EQ(GetFrenchKnotSize(), 80);
    EXPECT_EQ(GetStitchOffset(128), 1);

    // The setter replaces the remembered value as well; otherwise the getter would go on answering
    // 80 after 120 was stored.
    SetFrenchKnotSize(120);
    EXPECT_EQ(GetFrenchKnotSize(), 120);
    EXPECT_EQ(GetStitchOffset(64), 0);
}

TEST_F(SettingsAccessorsTest, ImportStitchMappingKeys)
{
    // Pairs a stitch name with the key it must produce. Spaces are dropped, a slash becomes "up"
    // and a backslash "down", behind the prefix "Import": "Half /" gives "ImportHalfup". An empty
    // name leaves the bare prefix.
    struct Case {
        const char* name;
        const char* key;
    } cases[] = {
        {"Half /", "ImportHalfup"},
        {"Back \\ Stitch", "ImportBackdownStitch"},
        {"Quarter/\\", "ImportQuarterupdown"},
        {"", "Import"},
    };
    for (const Case& c : cases) {
        // Reading back through the raw key fixes the spelling in the file, and reading through the
        // name shows that getter and setter build the same key. A change to the spelling would
        // orphan mappings already stored.
        SetImportStitchMapping(c.name, "mapped");
        EXPECT_EQ(GetSettingString("Program Settings", c.key, ""), "mapped") << c.name;
        EXPECT_EQ(GetImportStitchMapping(c.name), "mapped") << c.name;
    }
}

TEST_F(SettingsAccessorsTest, ToolbarItemsAreRememberedAfterTheirFirstRead)
{
    // The key is "Item" and the item's number, with a "G" added when the second argument is TRUE,
    // so one item has two independent values.
    WriteDirect("Toolbars", "Item4389", "5");
    WriteDirect("Toolbars", "Item4389G", "0");
    WriteDirect("Toolbars", "Item57600", "0");
    // The first read hands back the stored number as it is, 5 and not 1.
    EXPECT_EQ(GetToolbarItemVisible(4389, FALSE), 5);
    EXPECT_EQ(GetToolbarItemVisible(4389, TRUE), 0);
    EXPECT_EQ(GetToolbarItemVisible(57600, FALSE), 0);

    // With the cache empty, the answers show what is remembered elsewhere. Item 4389 was 5 and is
    // now 0 in the file, yet it answers 1: what was kept is that it is visible, not its number.
    // Item 57600 follows the file from 0 to 1, so it is not remembered this way.
    GetSettingsCache().Clear();
    WriteDirect("Toolbars", "Item4389", "0");
    WriteDirect("Toolbars", "Item57600", "1");
    EXPECT_EQ(GetToolbarItemVisible(4389, FALSE), 1);
    EXPECT_EQ(GetToolbarItemVisible(4389, TRUE), 0);
    EXPECT_EQ(GetToolbarItemVisible(57600, FALSE), 1);

    // Setting a value also updates the remembered one, so the 1 seen above gives way to 0.
    SetToolbarItemVisible(4389, FALSE, 0);
    EXPECT_EQ(GetToolbarItemVisible(4389, FALSE), 0);
    // An item number of -1 has no stored value here and counts as visible.
    EXPECT_EQ(GetToolbarItemVisible(-1, FALSE), 1);
}

TEST_F(SettingsAccessorsTest, ToolbarStitchesArePerKindOfDesign)
{
    // Slot 0 is written three times under different designs. Since the section is chosen from the
    // active design at the moment of the call, the three texts do not overwrite each other.
    ActivateDesign(128);
    SetToolbarStitch(0, "Kloster");
    ActivateDesign(64);
    SetToolbarStitch(0, "Chain");
    SetActiveDocument(nullptr);
    SetToolbarStitch(0, "Tent");
    EXPECT_EQ(GetSettingString("HardangerStitches", "Stitch0", ""), "Kloster");
    EXPECT_EQ(GetSettingString("CrochetStitches", "Stitch0", ""), "Chain");
    EXPECT_EQ(GetSettingString("NeedlepointToolbar", "Stitch0", ""), "Tent");
    // Reading picks its section by the same rule: with no active design it finds the text in
    // NeedlepointToolbar.
    EXPECT_EQ(GetToolbarStitch(0), "Tent");
}

TEST_F(SettingsAccessorsTest, GroupedKeysKeepTheCallersValuesAsDefaults)
{
    // The three variables are input and output at once: what they hold on entry is the default for
    // a missing key, so callers must initialise them.
    int reminder = 100, design = 200, completed = 80;
    GetToDoListColumnWidths(&reminder, &design, &completed);
    EXPECT_EQ(reminder, 100);
    EXPECT_EQ(design, 200);
    EXPECT_EQ(completed, 80);
    SetToDoListColumnWidths(1, 2, 3);
    GetToDoListColumnWidths(&reminder, &design, &completed);
    EXPECT_EQ(design, 2);

    // This getter works the other way and ignores what it is given. The -1 values must be replaced
    // by its own defaults 0, 1 and 0.
    int tile = -1, full = -1, rulers = -1;
    GetViewDesignsSettings(&tile, &full, &rulers);
    EXPECT_EQ(tile, 0);
    EXPECT_EQ(full, 1);
    EXPECT_EQ(rulers, 0);

    // A message is shown unless a 0 is stored for it. Its key is "Message" followed by the number,
    // and the -1 default below would expose a missing key.
    EXPECT_EQ(GetShowMessage(12), 1);
    SetShowMessage(12, 0);
    EXPECT_EQ(GetSettingInt("ShowMessages", "Message12", -1), 0);
}

TEST_F(SettingsAccessorsTest, ImportSectionsAreNumbered)
{
    // Zero is the plain section, a positive number is appended to "Import", and a negative one
    // selects "FixedImport" with its sign removed, so -2 gives FixedImport2.
    EXPECT_EQ(GetImportSectionName(0), "Import");
    EXPECT_EQ(GetImportSectionName(3), "Import3");
    EXPECT_EQ(GetImportSectionName(-2), "FixedImport2");
    // The last argument is the section number, run through the same naming. Reading "FixedImport2"
    // directly confirms that the setter uses it.
    SetImportInt("Colours", 12, -2);
    SetImportString("Method", "fine", 3);
    EXPECT_EQ(GetSettingInt("FixedImport2", "Colours", 0), 12);
    EXPECT_EQ(GetImportString("Method", "", 3), "fine");
    // After the delete the read must give its own default. "none" differs from both the stored
    // "fine" and the empty default used before, so neither can be mistaken for it.
    DeleteImportKey("Method", 3);
    EXPECT_EQ(GetImportString("Method", "none", 3), "none");
    // The page's name becomes part of the key, and with no section number given the value lands in
    // the plain "Import" section.
    SetImportColoursFor("Page1", 30);
    EXPECT_EQ(GetSettingInt("Import", "ColoursForPage1", 0), 30);
}

TEST_F(SettingsAccessorsTest, FabricCountsNotAboveZeroReadAsUnset)
{
    // The name and index are part of the key, as in AidaAcross0. The second count is 0, which
    // reads back as -1, the same answer as for a count that was not stored.
    SetFabricCounts("Aida", 0, 14.0, 0.0);
    double across = 0, down = 0;
    GetFabricCounts("Aida", 0, &across, &down);
    EXPECT_DOUBLE_EQ(across, 14.0);
    EXPECT_DOUBLE_EQ(down, -1.0);
    EXPECT_EQ(GetSettingString("FabricCounts", "AidaAcross0", ""), "14.000");
    // Index 5 has not been written. The getter must overwrite the 14.0 left in the variable with
    // -1 and not leave the previous fabric's count standing.
    GetFabricCounts("Aida", 5, &across, &down);
    EXPECT_DOUBLE_EQ(across, -1.0);
}

TEST_F(SettingsAccessorsTest, MarginsLiveInTheCallersSection)
{
    // The section is an argument, so each kind of printout keeps its own margins. PrintMotifs has
    // none stored and reads 0.0 although PrintThumbnails holds 0.75.
    SetMarginLeft("PrintThumbnails", 0.75);
    SetMirrorMargins("PrintThumbnails", 1);
    EXPECT_DOUBLE_EQ(GetMarginLeft("PrintThumbnails"), 0.75);
    EXPECT_DOUBLE_EQ(GetMarginLeft("PrintMotifs"), 0.0);
    EXPECT_EQ(GetMirrorMargins("PrintThumbnails"), 1);
}

TEST_F(SettingsAccessorsTest, HistoriesFillUpThenShift)
{
    // A search field has five slots, 0 to 4. Four entries fill 0 to 3, so "new" takes the free
    // slot 4 and "s0" stays where it is; the oldest entry has the lowest number.
    for (int i = 0; i < 4; ++i)
        AddMostRecentSearch("Filename", ("s" + std::to_string(i)).c_str());
    AddMostRecentSearch("Filename", "new");
    EXPECT_EQ(GetSettingString("MostRecentSearches", "Filename0", ""), "s0");
    EXPECT_EQ(GetSettingString("MostRecentSearches", "Filename4", ""), "new");

    // Ten slots, 0 to 9, are filled exactly. Adding b10 then pushes b0 out and moves the rest down
    // one, so slot i holds b(i+1).
    for (int i = 0; i < 10; ++i)
        AddMostRecentBookOut(("b" + std::to_string(i)).c_str());
    AddMostRecentBookOut("b10");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(GetSettingString("MostRecentBookOuts", std::to_string(i).c_str(), ""),
                  ("b" + std::to_string(i + 1)).c_str())
            << i;

    // A shift by itself drops b1 and frees the last slot. The freed slot is stored as an empty
    // text and not left missing: a missing key would have answered the default "x".
    ShiftMostRecentBookOuts();
    EXPECT_EQ(GetSettingString("MostRecentBookOuts", "0", ""), "b2");
    EXPECT_EQ(GetSettingString("MostRecentBookOuts", "9", "x"), "");

    // Searches shift field by field: s0 goes, "new" moves from slot 4 to 3.
    AddMostRecentSearch("Title", "t0");
    ShiftMostRecentSearches("Filename");
    EXPECT_EQ(GetSettingString("MostRecentSearches", "Filename0", ""), "s1");
    EXPECT_EQ(GetSettingString("MostRecentSearches", "Filename3", ""), "new");
    // As with the book-outs, the freed slot holds an empty text, so the default "x" does not
    // appear.
    EXPECT_EQ(GetSettingString("MostRecentSearches", "Filename4", "x"), "");
    EXPECT_EQ(GetSettingString("MostRecentSearches", "Title0", ""), "t0");
}

TEST_F(SettingsAccessorsTest, ChartMenuEntriesAreCountedWithoutGaps)
{
    for (int i = 0; i < 3; ++i)
        WriteChartMenuEntry(i, ("Chart" + std::to_string(i)).c_str(), 1.5, 0.25,
                            ("chart" + std::to_string(i) + ".tcl").c_str());
    // Leaves slots 3 and 4 empty. Counting stops at the first gap, so this entry is not counted
    // and the result is 3, not 4.
    WriteChartMenuEntry(5, "Far", 0, 0, "far.tcl");
    EXPECT_EQ(CountChartMenuEntries(), 3);

    // Writing an empty name takes entry 2 out, which ends the count at 2. HasSetting is false for
    // a missing key and for an empty value alike, so it does not tell which of the two is left.
    WriteChartMenuEntry(2, "", 0, 0, "");
    EXPECT_EQ(CountChartMenuEntries(), 2);
    EXPECT_FALSE(HasSetting("MachineCharts", "MenuName2"));

    // Preset to values that no entry holds, so a failed read that touched its outputs would show.
    CString menu("untouched"), file;
    double brightness = -5, saturation = -5;
    EXPECT_FALSE(ReadChartMenuEntry(2, &menu, &brightness, &saturation, &file));
    EXPECT_EQ(menu, "untouched");
    EXPECT_TRUE(ReadChartMenuEntry(1, &menu, &brightness, &saturation, &file));
    EXPECT_EQ(menu, "Chart1");
    EXPECT_EQ(file, "chart1.tcl");
    EXPECT_DOUBLE_EQ(brightness, 1.5);
    EXPECT_DOUBLE_EQ(saturation, 0.25);

    // A file name key with an empty value and no menu name is not enough to make an entry.
    WriteSettingString("MachineCharts", "FileName7", "");
    EXPECT_FALSE(ReadChartMenuEntry(7, &menu, &brightness, &saturation, &file));

    // With false the call just asks; with true it sets the flag, which is why the third call
    // answers 1 although it passes false again.
    EXPECT_EQ(TestChartFlag("Converted", false), 0);
    EXPECT_EQ(TestChartFlag("Converted", true), 1);
    EXPECT_EQ(TestChartFlag("Converted", false), 1);
}

TEST_F(SettingsAccessorsTest, ChartRegistryFollowsTheCurrentChartList)
{
    // The define level is written to the section of the active design's chart list, BeadCharts for
    // this type. Once no design is active the getter looks in another section, where nothing is
    // stored, and gives 0.
    ActivateDesign(0x200000);
    SetChartDefineLevel(3);
    SetActiveDocument(nullptr);
    EXPECT_EQ(GetSettingInt("BeadCharts", "DefineLevel", 0), 3);
    EXPECT_EQ(GetChartDefineLevel(), 0);
}

} // namespace

namespace {

// The lace, machine output and satin settings, each with its default and
// its own section and key.
struct FixedSetting {
    const char* section;
    const char* key;
    // The text put in the file after "key=", as a user's INI file would hold it.
    const char* stored;
    // The answers expected without a file and with the stored text in place.
    double byDefault, read;
    // Returns double for the whole table; int getters are cast in their row. The lambdas capture
    // nothing, which lets them convert to a plain function pointer.
    double (*get)();
};

// In each row the stored value differs from the default. A getter that reads a wrong section or
// key would fall back to its default and fail the second pass.
const FixedSetting kFixedSettings[] = {
    {"Lace Settings", "PinSpacing", "2.5", 1.0, 2.5, [] { return GetPinSpacing(); }},
    {"Lace Settings", "DoublePinSpacing", "1.75", 1.0, 1.75, [] { return GetDoublePinSpacing(); }},
    {"Lace Settings", "DoubleStyle", "2", 0, 2, [] { return (double)GetDoubleStyle(); }},
    {"MachineOutput", "BackstitchSize", "9", 14, 9, [] { return (double)GetBackstitchSize(); }},
    {"MachineOutput", "CrossTimes", "3", 1, 3, [] { return (double)GetCrossTimes(); }},
    {"MachineOutput", "SingleBackstitchTimes", "2", 0, 2, [] { return (double)GetSingleBackstitchTimes(); }},
    {"MachineOutput", "DoubleBackstitchTimes", "4", 1, 4, [] { return (double)GetDoubleBackstitchTimes(); }},
    {"Machine Settings", "SatinPitch", "0.5", 0.35, 0.5, [] { return GetSatinPitch(); }},
    {"Machine Settings", "SatinWidth", "4.25", 3.0, 4.25, [] { return GetSatinWidth(); }},
};

} // namespace

TEST_F(SettingsAccessorsTest, LaceMachineAndSatinSettingsHaveTheirDefaultsSectionsAndKeys)
{
    for (const FixedSetting& s : kFixedSettings)
        EXPECT_DOUBLE_EQ(s.get(), s.byDefault) << s.key;
    // A text setting does not fit the table of doubles, so it is checked beside it in both passes.
    EXPECT_EQ(GetBobbinGridType(), "");
    std::string text;
    // Groups the rows by section, so each header is written once with its keys below it.
    for (const char* section : {"Lace Settings", "MachineOutput", "Machine Settings"}) {
        text += std::string("[") + section + "]\r\n";
        for (const FixedSetting& s : kFixedSettings)
            if (std::string(s.section) == section)
                text += std::string(s.key) + "=" + s.stored + "\r\n";
        if (std::string(section) == "Lace Settings")
            text += "BobbinGridType=Torchon\r\n";
    }
    // The first pass has cached every key as missing. Without this reset the getters would go on
    // giving defaults and the new file would not be seen.
    ResetAll();
    WriteWholeFile(IniPath(), text);
    for (const FixedSetting& s : kFixedSettings)
        EXPECT_DOUBLE_EQ(s.get(), s.read) << s.key;
    EXPECT_EQ(GetBobbinGridType(), "Torchon");
}

namespace {

// The view, bar and text settings with fixed keys: default, section, key.
struct ViewSetting {
    const char* section;
    const char* key;
    int byDefault;
    int (*get)();
};

// A row's position decides the number written for it, so rows can be added or moved freely, but
// the file and the check must walk the table in the same order.
const ViewSetting kViewSettings[] = {
    {"Display Settings", "DisplayType", 1, GetDisplayTypeSetting},
    {"Display Settings", "BSDisplayType", 1, GetBSDisplayType},
    {"Display Settings", "FabricType", 0, GetFabricTypeSetting},
    {"Display Settings", "LastValidFabric", 0, GetLastValidFabric},
    {"Actions", "RefreshOLE", 1, GetRefreshOLE},
    {"DefaultDesign", "Type", 1, GetDefaultDesignType},
    {"PatternToolbar", "MaxPatterns", 15, GetMaxPatterns},
    {"PatternToolbar", "ShowToolbar", 1, GetShowPatternToolbar},
    {"MotifToolbar", "MaxMotifs", 15, GetMaxMotifs},
    {"MotifToolbar", "AutoAdd", 1, GetMotifToolbarAutoAdd},
    {"MotifToolbar", "ShowToolbar", 1, GetShowMotifToolbar},
    {"MotifBorder", "Distance", 1, GetMotifBorderDistance},
    {"MotifBorder", "AsObjects", 1, GetMotifBorderAsObjects},
    {"TextEffect", "Effect", 0, GetTextEffect},
    {"TextEffect", "NumStripes", 2, GetTextEffectNumStripes},
    {"TextEffect", "Dither", 0, GetTextEffectDither},
    {"TextEffect", "IndividualLines", 1, GetTextEffectIndividualLines},
    {"CrossStitchText", "ModifyColours", 1, GetCrossStitchTextModifyColours},
};

} // namespace

// Each reads its own key: a file holding 100 + the row's index under each
// key gives that number back.
TEST_F(SettingsAccessorsTest, ViewBarAndTextSettingsHaveTheirDefaultsSectionsAndKeys)
{
    for (const ViewSetting& s : kViewSettings)
        EXPECT_EQ(s.get(), s.byDefault) << s.section << " " << s.key;
    EXPECT_EQ(GetCrossStitchTextFont(), "");
    // Starts from 7, which is none of the defaults, so the getter has to write all three. The
    // column widths below start from the numbers expected back, since there the caller's values
    // are the defaults.
    int tile = 7, full = 7, rulers = 7;
    GetViewDesignsSettings(&tile, &full, &rulers);
    EXPECT_EQ(tile, 0);
    EXPECT_EQ(full, 1);
    EXPECT_EQ(rulers, 0);
    int reminder = 100, design = 200, completed = 80;
    GetToDoListColumnWidths(&reminder, &design, &completed);
    EXPECT_EQ(reminder, 100);
    EXPECT_EQ(design, 200);
    EXPECT_EQ(completed, 80);

    std::string text;
    const int count = (int)(sizeof kViewSettings / sizeof kViewSettings[0]);
    // Each row brings its own header, so a section such as Display Settings occurs four times in
    // the text. The second pass therefore also needs keys to be found in later blocks of the same
    // name.
    for (int i = 0; i < count; ++i)
        text += std::string("[") + kViewSettings[i].section + "]\r\n" + kViewSettings[i].key + "=" +
                std::to_string(100 + i) + "\r\n";
    text += "[ViewDesigns]\r\nTileDirection=2\r\nFullView=0\r\nShowRulers=1\r\n";
    text += "[ToDoList]\r\nRemWidth=11\r\nDesWidth=22\r\nCompWidth=33\r\n";
    text += "[CrossStitchText]\r\nFont=Block\r\n";
    // Drops the defaults cached by the first pass before the file that replaces them is written.
    ResetAll();
    WriteWholeFile(IniPath(), text);
    // Row 2, FabricType, must give 102 and row 7, ShowToolbar, 107: flags come back as the number
    // stored and are not reduced to 0 or 1. Distinct numbers also expose two getters that share a
    // key.
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(kViewSettings[i].get(), 100 + i) << kViewSettings[i].section << " " << kViewSettings[i].key;
    EXPECT_EQ(GetCrossStitchTextFont(), "Block");
    GetViewDesignsSettings(&tile, &full, &rulers);
    EXPECT_EQ(tile, 2);
    EXPECT_EQ(full, 0);
    EXPECT_EQ(rulers, 1);
    GetToDoListColumnWidths(&reminder, &design, &completed);
    EXPECT_EQ(reminder, 11);
    EXPECT_EQ(design, 22);
    EXPECT_EQ(completed, 33);
}

namespace {

// Every int setting of "Program Settings" that has a getter, with the
// default its row states.
struct ProgramSetting {
    const char* key;
    int byDefault;
    int (*get)();
};

// The keys are the exact spellings in the file and must not be tidied. Three of them begin with
// "Get", such as GetUseOldPrint, and a changed key would lose the value users have stored under
// it.
const ProgramSetting kProgramSettings[] = {
    {"AlternateGrid", 0, GetAlternateGridSetting},
    {"DisplayGrid", 1, GetDisplayGrid},
    {"DisplayJumps", 1, GetDisplayJumps},
    {"GridSpacing", 5, GetGridSpacing},
    {"SmoothScrolling", 1, GetSmoothScrolling},
    {"PaletteType", 1, GetPaletteType},
    {"PaletteWidth", 12, GetPaletteWidth},
    {"UseOldShowHideColour", 0, GetUseOldShowHideColour},
    {"ShowTrueThreadWidth", 1, GetShowTrueThreadWidth},
    {"UseOldStitchLines", 0, GetUseOldStitchLines},
    {"QuickRedrawMode", 0, GetQuickRedrawMode},
    {"BackgroundJumps", 1, GetBackgroundJumps},
    {"ShowCopyEcho", 1, GetShowCopyEcho},
    {"RulerMeasurements", 0, GetRulerMeasurements},
    {"RulerShowRuler", 1, GetRulerShowRuler},
    {"RulerShowCentre", 1, GetRulerShowCentre},
    {"RulerShowGuides", 1, GetRulerShowGuides},
    {"RulerSnap", 1, GetRulerSnap},
    {"FrenchKnotSize", 100, GetFrenchKnotSize},
    {"GimpSize", 100, GetGimpSize},
    {"FullSymbolSize", 100, GetFullSymbolSize},
    {"PartSymbolSize", 100, GetPartSymbolSize},
    {"FKSymbolSize", 100, GetFKSymbolSize},
    {"Metric", 1, GetMetric},
    {"StitchCountsAreMetric", 0, GetStitchCountsAreMetric},
    {"BrowserPreviewSize", 1, GetBrowserPreviewSize},
    {"ResetFileBrowser", 0, GetResetFileBrowser},
    {"UseNormalFonts", 1, GetUseNormalFonts},
    {"PrintPagesAcross", 0, GetPrintPagesAcross},
    {"PrintSeparateThreeQuarter", 0, GetPrintSeparateThreeQuarter},
    {"PrintBoxesAsLines", 1, GetPrintBoxesAsLines},
    {"UsePrintWizard", 0, GetUsePrintWizard},
    {"AlternatePrintingMethod", 0, GetAlternatePrintingMethod},
    {"GetUseOldPrint", 0, GetUseOldPrint},
    {"GetFineAdjustPrintScale", 0, GetFineAdjustPrintScale},
    {"GetMaxLayoutScreenSize", 4000000, GetMaxLayoutScreenSize},
    {"CopyCrossStitch", 1, GetCopyCrossStitch},
    {"CopyBackStitch", 1, GetCopyBackStitch},
    {"ReplaceBackStitch", 0, GetReplaceBackStitch},
    {"CopyAnnotations", 1, GetCopyAnnotations},
    {"UseObjects", 1, GetUseObjects},
    {"ShowObjectBorderOnlyWhenEditing", 1, GetShowObjectBorderOnlyWhenEditing},
    {"MaxObjects", 100, GetMaxObjects},
    {"SprayBrushSize", 1, GetSprayBrushSize},
    {"RandomiseBrushSize", 0, GetRandomiseBrushSize},
    {"MergeAreaBrushSize", 10, GetMergeAreaBrushSize},
    {"TallyWidth", 25, GetTallyWidth},
    {"TallyHeight", 50, GetTallyHeight},
    {"SpaceAlongArc", 0, GetSpaceAlongArc},
    {"MaxBSLength", 1, GetMaxBSLength},
    {"AutoSplitBackstitch", 0, GetAutoSplitBackstitch},
    {"NewPatternWidth", 4, GetNewPatternWidth},
    {"NewPatternHeight", 4, GetNewPatternHeight},
    {"CompressionLevel", 0, GetCompressionLevel},
    {"MotifFromLibrary", 0, GetMotifFromLibrary},
    {"BorderFromLibrary", 0, GetBorderFromLibrary},
    {"BrowseFiles", 1, GetBrowseFiles},
    {"BrowseMotifs", 1, GetBrowseMotifs},
    {"BrowseBorders", 1, GetBrowseBorders},
    {"UseImportWizard", 1, GetUseImportWizard},
    {"ScanningMethod", 0, GetScanningMethod},
    {"ImportStitchType", 0, GetImportStitchType},
    {"ImportAreaBrushSize", 10, GetImportAreaBrushSize},
    {"PartialBrushSize", 10, GetPartialBrushSize},
    {"ImportAreaPreviewMode", 0, GetImportAreaPreviewMode},
    {"DontDisplayControl1", 0, GetDontDisplayControl1},
    {"EnableAutoBackup", 1, GetEnableAutoBackup},
    {"RemindSaveOn", 1, GetRemindSaveOn},
    {"RemindSaveMinutes", 15, GetRemindSaveMinutes},
    {"ChartOrder", 0, GetChartOrder},
    {"HasSetChartPreference", 1, GetHasSetChartPreference},
    {"WarnEditKnitEmbeddedDoc", 1, GetWarnEditKnitEmbeddedDoc},
    {"DefaultMachineFormat", 1, GetDefaultMachineFormat},
};

} // namespace

// With no settings file each gives its default; a file holding 1000 + the
// row's index under each key of "Program Settings" gives that number back
// (read-once values included, read afresh after the reset).
TEST_F(SettingsAccessorsTest, ProgramSettingsHaveTheirDefaultsAndKeys)
{
    // Several of these getters, such as GetCopyBackStitch and GetUseObjects, bend to the active
    // design. This test activates none, so the plain defaults are expected.
    for (const ProgramSetting& s : kProgramSettings)
        EXPECT_EQ(s.get(), s.byDefault) << s.key;
    std::string text = "[Program Settings]\r\n";
    const int count = (int)(sizeof kProgramSettings / sizeof kProgramSettings[0]);
    for (int i = 0; i < count; ++i)
        text += std::string(kProgramSettings[i].key) + "=" + std::to_string(1000 + i) + "\r\n";
    // Clearing the cache would not be enough here: GetFrenchKnotSize keeps its first answer
    // outside it, and the loop above has just made that first read.
    ResetAll();
    WriteWholeFile(IniPath(), text);
    // Row 3, GridSpacing, must answer 1003. The getters pass such numbers through without limiting
    // them to a sensible range.
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(kProgramSettings[i].get(), 1000 + i) << kProgramSettings[i].key;
}
