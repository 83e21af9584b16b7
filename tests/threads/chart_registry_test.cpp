/*
 * Tests the catalogue of thread, yarn, bead, rug and fabric charts and the chart lists built from
 * it in the settings. The open design's type and a few mode flags decide which catalogue rows are
 * current and which settings section is used, and the two can differ. Name lookups, user charts
 * and the building of lists all work on that choice, so tests set up the design and flags first
 * and the files in the program folder second. EnsureChartList then writes the charts whose files
 * exist, and the tests read the section back.
 */
#include "threads/chart_registry.h"
#include "threads_fixture.h"

#include "document/tavel_doc.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ChartRegistry : public ThreadsTest {
protected:
    void OpenDesign(int type)
    {
        // The type is set before the document becomes the active one, which is where the registry
        // finds it.
        m_document.SetDesignType(type);
        SetActiveDocument(&m_document);
    }

    static std::string Item(const char* section, const char* key, int i)
    {
        CString name;
        name.Format("%s%d", key, i);
        // The default text lets a test tell a missing key from one that is stored empty.
        return GetSettingString(section, name, "<absent>").GetString();
    }

    // Static because the prompt is passed as a plain function pointer and can carry no state. The
    // count outlives a test, so each test that uses it sets it to 0 first.
    static int PromptCount;
    static void CountPrompt() { ++PromptCount; }

    CTavelDoc m_document;
};

int ChartRegistry::PromptCount = 0;

CString RegistryText(CString* (*get)(CString*, const CString&), const char* chart)
{
    // Lookups write their text into the string passed in; this adapter lets a test compare them in
    // one expression.
    CString out;
    get(&out, chart);
    return out;
}

TEST_F(ChartRegistry, CurrentListsByMode)
{
    // A number from 1 to 6 picks a fixed list, whatever is open; 0 means the current one.
    EXPECT_EQ(GetChartCount(1), 71);
    EXPECT_EQ(GetChartCount(2), 158);
    EXPECT_EQ(GetChartCount(3), 111);
    EXPECT_EQ(GetChartCount(4), 17);
    EXPECT_EQ(GetChartCount(5), 1);
    EXPECT_EQ(GetChartCount(6), 5);

    // The thread list is 111 thread rows followed by the 17 bead rows, so row 111 is the first
    // bead chart. Without the beads that index gives null.
    EXPECT_EQ(GetChartCount(0), 128);
    EXPECT_STREQ(GetChartListSection(), "MachineCharts");
    EXPECT_STREQ(GetChartRecord(111, 0)->MenuName, "Miyuki Delica Beads Round");
    SetIncludeBeadCharts(FALSE);
    EXPECT_EQ(GetChartCount(0), 111);
    EXPECT_EQ(GetChartRecord(111, 0), nullptr);
    SetIncludeBeadCharts(TRUE);

    OpenDesign(2);
    EXPECT_EQ(GetChartCount(0), 158);
    EXPECT_STREQ(GetChartListSection(), "KnitCharts");
    // With this flag the open knitting design no longer counts and the thread list is current
    // again.
    SetIgnoreDesignTypeCharts(TRUE);
    EXPECT_EQ(GetChartCount(0), 128);
    EXPECT_STREQ(GetChartListSection(), "MachineCharts");
    SetIgnoreDesignTypeCharts(FALSE);
    // A garment lists the yarns its piece charts (knitting designs) look
    // their colours up in.
    OpenDesign(0x800000);
    EXPECT_EQ(GetChartCount(0), 158);
    EXPECT_STREQ(GetChartListSection(), "KnitCharts");

    OpenDesign(0x20000);
    EXPECT_EQ(GetChartCount(0), 1);
    EXPECT_STREQ(GetChartListSection(), "RugCharts");

    // A bead design keeps the thread list but its own section.
    OpenDesign(0x200000);
    EXPECT_EQ(GetChartCount(0), 128);
    EXPECT_STREQ(GetChartListSection(), "BeadCharts");
    SetBeadChartMode(TRUE);
    EXPECT_EQ(GetChartCount(0), 17);
    SetBeadChartMode(FALSE);

    // The fabric flag wins over the open bead design, for the rows as well as the section.
    SetFabricChartMode(TRUE);
    EXPECT_EQ(GetChartCount(0), 5);
    EXPECT_STREQ(GetChartListSection(), "FabricCharts");
    SetFabricChartMode(FALSE);

    OpenDesign(8192);
    // This design type has no rows, yet record 0 is still the first thread chart. A non-null
    // record therefore does not prove that the current list holds anything.
    EXPECT_EQ(GetChartCount(0), 0);
    EXPECT_STREQ(GetChartRecord(0, 0)->MenuName, "DMC");
}

TEST_F(ChartRegistry, LookUpsByName)
{
    // Finding an index ignores case, while IsRegisteredChart below needs the exact spelling.
    EXPECT_EQ(FindChartIndex("dmc"), 0);
    EXPECT_EQ(FindChartIndex("Madeira Metallic"), 38);
    // The whole menu name must match; a part of it is not enough.
    EXPECT_EQ(FindChartIndex("Soie D'Alger"), -1);
    EXPECT_EQ(FindChartIndex("Au Ver A Soie - Soie D'Alger"), 62);
    EXPECT_FALSE(IsRegisteredChart("dmc"));
    EXPECT_TRUE(IsRegisteredChart("DMC"));
    EXPECT_TRUE(IsRegisteredChart("Mill Hill Pebble Bead"));

    EXPECT_EQ(RegistryText(GetChartUnitName, "Madeira Metallic"), CString("Spirals"));
    EXPECT_DOUBLE_EQ(GetChartUnitLength("Madeira Metallic"), 5.0);
    // Lengths are in metres and the lookup ignores case: 9yd is 8.23 m.
    EXPECT_DOUBLE_EQ(GetChartUnitLength("coats"), 8.23);
    EXPECT_EQ(RegistryText(GetChartUnitLengthText, "Coats"), CString("9yd"));
    // An unknown chart gets usable defaults instead of an error: length 1.0, one strand and empty
    // texts.
    EXPECT_DOUBLE_EQ(GetChartUnitLength("Nothing"), 1.0);
    EXPECT_EQ(RegistryText(GetChartUnitName, "Nothing"), CString());
    EXPECT_EQ(GetChartStrands("DMC"), 6);
    EXPECT_EQ(GetChartStrands("DMC Pearl Cotton No 5 balls"), 1);
    EXPECT_EQ(GetChartStrands("Nothing"), 1);
    EXPECT_EQ(GetChartIsTapestry("Appletons Old English Tapestry Wool"), 1);
    EXPECT_EQ(RegistryText(GetChartShortName, "Anchor Pearl Cotton No 8 50g"), CString("Anc PC 8"));
    EXPECT_EQ(RegistryText(GetChartShortName, "Nothing"), CString());
    EXPECT_EQ(RegistryText(GetChartMenuNameFromShortName, "Mad Met"), CString("Madeira Metallic"));
    // Short names are matched with case, and a name that is not found comes back unchanged.
    EXPECT_EQ(RegistryText(GetChartMenuNameFromShortName, "mad met"), CString("mad met"));
    EXPECT_EQ(RegistryText(GetChartThreadType, "DMC"), CString("Stranded Cotton"));
    EXPECT_EQ(RegistryText(GetChartMaker, "Venus"), CString("Other"));
    EXPECT_EQ(RegistryText(GetChartNote, "Anchor"), CString("Column 16"));
    EXPECT_EQ(RegistryText(GetChartNotice, "Anchor"), CString());
    EXPECT_EQ(RegistryText(GetChartCredit, "Kreinik Cord"), CString());

    EXPECT_DOUBLE_EQ(GetChartThreadWidthFactor("DMC"), 0.8 / 66);
    EXPECT_DOUBLE_EQ(GetChartThreadWidthFactor("Goodwear"), 0.016);
    // An unknown chart falls back to 0.016 here, and to 2 mm for bead sizes below.
    EXPECT_DOUBLE_EQ(GetChartThreadWidthFactor("Nothing"), 0.016);
    EXPECT_DOUBLE_EQ(GetChartBeadDiameterMm("Mill Hill Pebble Bead"), 4.0);
    EXPECT_DOUBLE_EQ(GetChartBeadLengthMm("Mill Hill Medium Bugle Bead"), 9.0);
    EXPECT_DOUBLE_EQ(GetChartBeadDiameterMm("Nothing"), 2.0);
    EXPECT_DOUBLE_EQ(GetChartBeadLengthMm("Nothing"), 2.0);

    CString name;
    EXPECT_EQ(*GetChartMenuName(&name, 15, 0), CString("Anchor"));
    // The last argument picks the list, as in GetChartCount: 0 is the current one and 6 the
    // fabrics.
    EXPECT_EQ(*GetChartMenuName(&name, 0, 6), CString("Zweigart"));
}

TEST_F(ChartRegistry, BeadTestLeavesTheFlagAsItWas)
{
    OpenDesign(0x200000);
    // The open bead design alone makes this true, although the flag itself is off and the rows are
    // still the thread list.
    EXPECT_TRUE(IsBeadChartMode());
    EXPECT_TRUE(IsRegisteredChart("DMC"));
    EXPECT_TRUE(IsRegisteredChart("Miyuki Delica Beads Cut"));
    EXPECT_FALSE(IsRegisteredChart("Nothing"));
    // The rows stay the thread list: the flag was not left on.
    EXPECT_EQ(GetChartCount(0), 128);

    // The same check with the flag on: looking up a thread chart must not switch it off either.
    SetBeadChartMode(TRUE);
    EXPECT_TRUE(IsRegisteredChart("DMC"));
    EXPECT_EQ(GetChartCount(0), 17);
}

TEST_F(ChartRegistry, UserCharts)
{
    // TRUE says that a chart was added. It comes after the 128 catalogue rows and so has index
    // 128.
    EXPECT_TRUE(SaveUserChart("MINE.LST", "My Silk", "Silk", "Silk", "5m", "Skeins", 5.0, 2, 0));
    EXPECT_EQ(GetUserChartCount(), 1);
    EXPECT_EQ(GetChartCount(0), 129);
    EXPECT_EQ(FindChartIndex("my silk"), 128);
    const ChartRecord* r = GetChartRecord(128, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->Maker, "User");
    EXPECT_STREQ(r->ShortName, "Silk");
    EXPECT_STREQ(r->UnitName, "Skeins");
    EXPECT_STREQ(r->LengthText, "5m");
    EXPECT_EQ(r->Strands, 2);
    EXPECT_DOUBLE_EQ(r->Length, 5.0);
    // SaveUserChart takes no thickness, so the record gets 1.0.
    EXPECT_DOUBLE_EQ(r->Thickness, 1.0);
    EXPECT_TRUE(IsUserChart("My Silk"));
    EXPECT_FALSE(IsUserChart("DMC"));
    EXPECT_EQ(GetSettingString("ExtraCharts0", "FileName", ""), CString("MINE.LST"));
    // The length is stored as text with three decimals.
    EXPECT_EQ(GetSettingString("ExtraCharts0", "Length", ""), CString("5.000"));

    // Saving the same name again rewrites its section.
    EXPECT_FALSE(SaveUserChart("MINE2.LST", "My Silk", "Silk 2", "Silk", "6m", "Skeins", 6.0, 2, 0));
    EXPECT_EQ(GetUserChartCount(), 1);
    EXPECT_EQ(GetSettingString("ExtraCharts0", "ShortName", ""), CString("Silk 2"));

    // A catalogue chart is refused and nothing is written.
    EXPECT_FALSE(SaveUserChart("X.LST", "DMC", "X", "X", "1m", "Skeins", 1.0, 1, 0));
    EXPECT_EQ(GetUserChartCount(), 1);
    EXPECT_EQ(GetSettingString("ExtraCharts1", "MenuName", "<absent>"), CString("<absent>"));

    SetIncludeBeadCharts(FALSE);
    // User charts follow the catalogue rows in use, so the index moves from 128 to 111 when the
    // beads are left out. An index is thus valid only under the flags it was found with.
    EXPECT_EQ(FindChartIndex("My Silk"), 111);
    SetIncludeBeadCharts(TRUE);

    // Defaults of a user chart with missing keys.
    WriteSettingInt("ExtraCharts", "Count", 2);
    const ChartRecord* bare = ReadUserChart(1);
    EXPECT_STREQ(bare->MenuName, "");
    EXPECT_EQ(bare->Strands, 6);
    EXPECT_DOUBLE_EQ(bare->Length, 8.0);
    EXPECT_EQ(bare->IsTapestry, 0);
}

TEST_F(ChartRegistry, UserChartTextsKeepWhatTheSettingsHold)
{
    // Longer than a small fixed buffer would hold, to show that the name is neither cut in the
    // record nor in the lookup.
    std::string longName(200, 'n');
    SaveUserChart("LONG.LST", longName.c_str(), longName.c_str(), "t", "1m", "Skeins", 1.0, 1, 0);
    const ChartRecord* r = ReadUserChart(0);
    EXPECT_EQ(std::string(r->MenuName), longName);
    EXPECT_EQ(FindChartIndex(longName.c_str()), 128);
}

TEST_F(ChartRegistry, FirstRunRebuildsTheThreadList)
{
    // The files are empty because building the list depends on their presence and not on their
    // content.
    WriteProgramFile("DMC.LST", "");
    WriteProgramFile("MADMET.LST", "");
    WriteProgramFile("RASBPOLY.LST", "");
    WriteProgramFile("MIYDELRD.LST", ""); // a bead row: never in the thread list
    EnsureChartList();
    const char* s = "MachineCharts";
    EXPECT_EQ(GetSettingInt(s, "DefineLevel", 0), 809);
    EXPECT_EQ(Item(s, "MenuName", 0), "DMC");
    EXPECT_EQ(Item(s, "FileName", 0), "DMC.LST");
    EXPECT_EQ(Item(s, "Brightness", 0), "1.000");
    EXPECT_EQ(Item(s, "Saturation", 0), "1.000");
    EXPECT_EQ(Item(s, "MenuName", 1), "Madeira Metallic");
    EXPECT_EQ(Item(s, "FileName", 1), "MADMET.LST");
    EXPECT_EQ(Item(s, "MenuName", 2), "RA Polyester");
    // Three thread files were found, so the list closes at index 3.
    EXPECT_EQ(Item(s, "FileName", 3), "<absent>");
    EXPECT_EQ(CountChartMenuEntries(), 3);

    // Later checks neither rebuild nor ask.
    ChartRegistry::PromptCount = 0;
    SetChartPreferencePrompt(&ChartRegistry::CountPrompt);
    // Factors other than 1.000 would be overwritten by a rebuild, so 0.500 surviving shows that
    // none took place.
    WriteChartMenuEntry(0, "DMC", 0.5, 0.5, "DMC.LST");
    EnsureChartList();
    EXPECT_EQ(GetSettingInt(s, "DefineLevel", 0), 809);
    EXPECT_EQ(Item(s, "Brightness", 0), "0.500");
    EXPECT_EQ(ChartRegistry::PromptCount, 0);

    // The marker file forces a rebuild and is deleted.
    WriteProgramFile("resetcht.dat", "");
    EnsureChartList();
    EXPECT_FALSE(ProgramFileExists("resetcht.dat"));
    EXPECT_EQ(Item(s, "Brightness", 0), "1.000");
}

TEST_F(ChartRegistry, PreferenceIsAskedOnceAfterARebuild)
{
    WriteProgramFile("ANCHOR.LST", "");
    // With the preference still unset, the rebuild asks once, records that it did, and ends at
    // level 810 instead of 809.
    SetHasSetChartPreference(0);
    PromptCount = 0;
    SetChartPreferencePrompt(&ChartRegistry::CountPrompt);
    EnsureChartList();
    EXPECT_EQ(PromptCount, 1);
    EXPECT_EQ(GetSettingInt("MachineCharts", "DefineLevel", 0), 810);
    EXPECT_EQ(GetHasSetChartPreference(), 1);
    EXPECT_EQ(Item("MachineCharts", "MenuName", 0), "Anchor");
    EnsureChartList();
    EXPECT_EQ(PromptCount, 1);
}

TEST_F(ChartRegistry, FabricAndBeadLevels)
{
    WriteProgramFile("FFLAIR.LST", "");
    SetFabricChartMode(TRUE);
    // The preference is left unset on purpose: building a fabric list must not touch it, as the
    // check below shows.
    SetHasSetChartPreference(0);
    EnsureChartList();
    EXPECT_EQ(GetSettingInt("FabricCharts", "DefineLevel", 0), 811);
    EXPECT_EQ(Item("FabricCharts", "MenuName", 0), "Fabric Flair");
    EXPECT_EQ(GetHasSetChartPreference(), 0);
    SetFabricChartMode(FALSE);

    // Bead mode: rebuilt twice, to 811, each time with its closing item.
    WriteProgramFile("MHSEED.LST", "");
    WriteProgramFile("DMCBMET.LST", "");
    WriteSettingInt("BeadCharts", "DefineLevel", 810);
    // Five old items stand where two new ones will go, so the test can see that the rebuilt list
    // is closed at index 2 and does not run on into old entries.
    for (int i = 0; i < 5; ++i) {
        CString key;
        key.Format("FileName%d", i);
        WriteSettingString("BeadCharts", key, "OLD.LST");
        key.Format("MenuName%d", i);
        WriteSettingString("BeadCharts", key, "Old");
    }
    SetBeadChartMode(TRUE);
    EnsureChartList();
    EXPECT_EQ(GetSettingInt("BeadCharts", "DefineLevel", 0), 811);
    EXPECT_EQ(Item("BeadCharts", "MenuName", 0), "Mill Hill Seed Bead");
    EXPECT_EQ(Item("BeadCharts", "MenuName", 1), "DMC Metallic Bead");
    EXPECT_EQ(Item("BeadCharts", "FileName", 2), "<absent>");
    EXPECT_EQ(CountChartMenuEntries(), 2);
    SetBeadChartMode(FALSE);

    // The same end level must be reached with the flag off when a bead design is open. The stored
    // level is deleted first, so that 811 can only come from this call.
    SetActiveDocument(nullptr);
    DeleteSetting("BeadCharts", "DefineLevel");
    OpenDesign(0x200000);
    EnsureChartList();
    EXPECT_EQ(GetSettingInt("BeadCharts", "DefineLevel", 0), 811);
}

// A bead design with the bead flag off (a restart into a bead design, Add
// Colours without the bead tool) has the thread list as its rows but the
// bead chart list as its section: only bead charts are written there. The
// names are the catalogue's for the README's bead list files MHSEED.LST and
// DMCBMET.LST; DMC.LST is a thread chart's.
TEST_F(ChartRegistry, ABeadDesignsChartListHoldsBeadChartsAloneAndTakesLaterOnes)
{
    // The folder holds two thread charts and one bead chart, and the bead list must take up just
    // the last.
    WriteProgramFile("DMC.LST", "");
    WriteProgramFile("MHSEED.LST", "");
    WriteProgramFile("venus.lst", "");
    OpenDesign(0x200000);
    ASSERT_STREQ(GetChartListSection(), "BeadCharts");
    EnsureChartList();
    const char* s = "BeadCharts";
    EXPECT_EQ(GetSettingInt(s, "DefineLevel", 0), 811);
    EXPECT_EQ(Item(s, "MenuName", 0), "Mill Hill Seed Bead");
    EXPECT_EQ(Item(s, "FileName", 0), "MHSEED.LST");
    EXPECT_EQ(Item(s, "FileName", 1), "<absent>");
    // The flag is off again: the rows stay the thread list.
    EXPECT_EQ(GetChartCount(0), 128);
    // The thread list's own section must not be touched by this.
    EXPECT_EQ(GetSettingInt("MachineCharts", "DefineLevel", 0), 0);

    // A bead chart put into the program folder later joins the list.
    WriteProgramFile("DMCBMET.LST", "");
    EnsureChartList();
    EXPECT_EQ(Item(s, "MenuName", 1), "DMC Metallic Bead");
    EXPECT_EQ(CountChartMenuEntries(), 2);
    // One the user takes out stays out.
    WriteChartMenuEntry(1, "", 0, 0, "");
    EnsureChartList();
    EXPECT_EQ(CountChartMenuEntries(), 1);

    // A bead list that holds thread charts (as a bead design with the flag
    // off once wrote it) is built again from the bead charts.
    WriteChartMenuEntry(0, "DMC", 1.0, 1.0, "DMC.LST");
    WriteChartMenuEntry(1, "Venus", 1.0, 1.0, "venus.lst");
    EnsureChartList();
    EXPECT_EQ(Item(s, "MenuName", 0), "Mill Hill Seed Bead");
    // The rebuild starts afresh, so this chart is back although it was taken out above.
    EXPECT_EQ(Item(s, "MenuName", 1), "DMC Metallic Bead");
    EXPECT_EQ(CountChartMenuEntries(), 2);
}

TEST_F(ChartRegistry, LaceDesignLeavesTheChartListAlone)
{
    WriteProgramFile("DMC.LST", "");
    OpenDesign(8192);
    EnsureChartList();
    EXPECT_EQ(GetSettingInt("MachineCharts", "DefineLevel", 0), 0);
    // With no design open the thread list is current, and the same call now builds it.
    SetActiveDocument(nullptr);
    EnsureChartList();
    EXPECT_EQ(GetSettingInt("MachineCharts", "DefineLevel", 0), 809);
    EXPECT_EQ(Item("MachineCharts", "MenuName", 0), "DMC");
}

TEST_F(ChartRegistry, LateChartsAreAddedOnceToOtherLists)
{
    WriteProgramFile("venus.lst", "");
    WriteProgramFile("KREIN4.LST", "");
    WriteProgramFile("kswow.lst", "");
    OpenDesign(2);
    EnsureChartList();
    const char* s = "KnitCharts";
    // WOW! comes first as a row of the knitting catalogue; Venus and the Kreinik braid are not
    // among its rows and are appended after it.
    EXPECT_EQ(Item(s, "MenuName", 0), "WOW!");
    EXPECT_EQ(Item(s, "MenuName", 1), "Venus");
    EXPECT_EQ(Item(s, "FileName", 1), "venus.lst");
    EXPECT_EQ(Item(s, "MenuName", 2), "Kreinik #4 Braid Very Fine");
    // This mark records that Venus was offered once, which keeps a later check from adding it
    // again.
    EXPECT_EQ(GetSettingInt(s, "Venus", 0), 1);

    // Once added, a chart the user removed is not added again.
    WriteChartMenuEntry(1, "", 0, 0, "");
    EnsureChartList();
    // Blanking item 1 closes the list there, so the braid at index 2 is no longer counted either.
    EXPECT_EQ(CountChartMenuEntries(), 1);

    // In the thread list the late charts are catalogue rows: nothing added.
    SetActiveDocument(nullptr);
    OpenDesign(1);
    EnsureChartList();
    EXPECT_EQ(GetSettingInt("MachineCharts", "Venus", 0), 0);
    // Venus and the braid are found as ordinary rows; the knitting chart is not part of this list.
    EXPECT_EQ(CountChartMenuEntries(), 2);
}

} // namespace
