// Chart colours made into palette colours: appending to a nearly full
// palette, reusing a colour of the same RGB, and folding several chosen
// colours into one blend.
#include "palette/chart_colour_choice.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "support/modal_expectations.h"
#include "threads/chart_column.h"
#include "threads/chart_entry.h"
#include "palette_fixture.h"

namespace {

// Sets just the names and the RGB; the remaining fields keep what a new CChartEntry gives them.
CChartEntry Entry(const char* chart, const char* number, const char* name, int r, int g, int b)
{
    CChartEntry entry;
    entry.SetChartName(chart);
    entry.SetNumber(number);
    entry.SetName(name);
    entry.SetRed(r);
    entry.SetGreen(g);
    entry.SetBlue(b);
    return entry;
}

} // namespace

TEST_F(PaletteTest, AddingToANearlyFullPaletteFillsItThenRefuses)
{
    // Index 255 is the last one a palette can have, so starting at 254 leaves room for exactly one
    // more colour.
    Doc().SetLastColourIndex(254);
    EXPECT_EQ(AddPaletteColour(Entry("DMC", "310", "Black", 0, 0, 0), FALSE), 255);
    EXPECT_EQ(Doc().GetLastColourIndex(), 255);
    CString number;
    EXPECT_EQ(std::string(*GetPaletteColourThreadNumber(&number, 255, "DMC")), "310");
    {
        ExpectMessageBox box("Too many colours\nFailed to add colour number 321\nName Red", IDOK);
        // A refused colour also returns 255, the same value as the successful add above, so the
        // message box and the unchanged last index are what show the refusal.
        EXPECT_EQ(AddPaletteColour(Entry("DMC", "321", "Red", 200, 0, 0), FALSE), 255);
    }
    EXPECT_EQ(Doc().GetLastColourIndex(), 255);
}

TEST_F(PaletteTest, ReuseFindsAColourOfTheSameRgbInsteadOfAddingOne)
{
    Doc().SetLastColourIndex(10);
    SetPaletteColourRgb(7, 12, 34, 56);
    EXPECT_EQ(AddPaletteColour(Entry("DMC", "1", "x", 12, 34, 56), TRUE), 7);
    EXPECT_EQ(Doc().GetLastColourIndex(), 10);
    // Blue differs by one from colour 7, which is enough to miss it: reuse needs an exact RGB
    // match, so a new colour is appended at 11.
    EXPECT_EQ(AddPaletteColour(Entry("DMC", "1", "x", 12, 34, 57), TRUE), 11);
    // Beads are made while the flag is set.
    const BOOL before = SetAddAsBeads(TRUE);
    EXPECT_EQ(AddPaletteColour(Entry("Mill Hill", "2", "y", 1, 1, 1), FALSE), 12);
    EXPECT_TRUE(Colour(12).GetIsBead());
    // The flag is held outside the fixture, so the earlier value is put back for later tests.
    SetAddAsBeads(before);
}

TEST_F(PaletteTest, ABlendJoinsNamesAndAveragesTheColours)
{
    struct Case {
        const char* secondChart;
        const char* chart;
    };
    // Parts from one chart give its name once; parts from different charts give both names joined
    // with " + ".
    for (const Case& c : {Case{"DMC", "DMC"}, Case{"Anchor", "DMC + Anchor"}}) {
        CChartColumn chosen;
        chosen.AddCopy(Entry("DMC", "310", "Black", 0, 0, 0));
        chosen.AddCopy(Entry(c.secondChart, "321", "Red", 199, 10, 31));
        const CChartEntry blend = MakeBlendEntry(chosen);
        EXPECT_EQ(std::string(blend.GetChartName()), c.chart);
        EXPECT_EQ(std::string(blend.GetNumber()), "310 + 321");
        EXPECT_EQ(std::string(blend.GetName()), "Black + Red");
        EXPECT_EQ(blend.GetBlendCount(), 2);
        // Each channel is the mean rounded down: (0 + 199) / 2 = 99, (0 + 10) / 2 = 5 and (0 + 31)
        // / 2 = 15.
        EXPECT_EQ(blend.GetRgb(), RGB(99, 5, 15));
        // The blend also keeps its parts' own colours, in the order they were chosen, so index 1
        // is the red one.
        EXPECT_EQ(blend.GetBlendColour(1), RGB(199, 10, 31));
    }
    // Added, the blend colour has as many strands as parts.
    CChartColumn chosen;
    chosen.AddCopy(Entry("DMC", "310", "Black", 0, 0, 0));
    chosen.AddCopy(Entry("DMC", "321", "Red", 199, 10, 31));
    Doc().SetLastColourIndex(3);
    EXPECT_EQ(AddPaletteColour(MakeBlendEntry(chosen), FALSE), 4);
    EXPECT_EQ(Colour(4).GetBlendCount(), 2);
    EXPECT_EQ(Colour(4).GetStrands(), 2);
}
