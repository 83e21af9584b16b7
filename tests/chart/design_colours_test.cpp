/*
 * Checks how a design looks up, matches, adds, renumbers and refreshes the colours of its
 * palettes. The fixture makes a fresh document active before each test, and AdoptActivePalette and
 * MergeColoursIntoActiveDocument work against that document, so its palette has to be filled
 * before they are called. Palette entries are built by Colour(), mostly with RGB values chosen so
 * that an entry can still be recognised after its index has changed. Tests that need a real thread
 * chart call RegisterReds first and read the expected colours back through RedsRgb.
 */
#include "chart/design.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/import_settings.h"
#include "foundation/settings_file.h"
#include "palette/design_palette.h"
#include "palette/palette_colour.h"
#include "support/test_environment.h"
#include "threads/thread_chart.h"

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

class ColoursTestDocument : public CTavelDoc {};

// Builds an entry whose default colour, kept under the empty chart name, is rgb. With an empty
// chart the entry gets no thread number and number is ignored.
CPaletteColour Colour(COLORREF rgb, const char* chart = "", const char* number = "", BOOL bead = FALSE)
{
    CPaletteColour colour;
    colour.SetChartRgb(CString(), rgb);
    if (*chart)
        colour.SetThreadNumber(chart, number);
    if (bead)
        colour.SetIsBead(TRUE);
    return colour;
}

// Every test has an active 10 x 10 document and an empty settings file; a
// registered chart "Reds" lists red 321, green 700 and blue 800.
class DesignColoursTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps settings left by an earlier test out of this one.
        GetSettingsCache().Clear();
        m_document = std::make_unique<ColoursTestDocument>();
        m_document->AllocateGrid(10, 10);
        SetActiveDocument(m_document.get());
    }
    // Runs before the fixture's members are destroyed, so the active document is cleared while
    // m_document still holds the object it points to.
    void TearDown() override { SetActiveDocument(nullptr); }

    // Each row holds three colour values, the thread number and the name. The values are not red,
    // green and blue (the red row reads 0 240 240), so tests compare with RedsRgb instead of
    // writing the colours out.
    static void RegisterReds()
    {
        // Binary mode writes the \r\n line ends as they stand; text mode on Windows would turn
        // each into \r\r\n.
        std::ofstream out(TestProgramFolder() + "/REDS.LST", std::ios::binary | std::ios::trunc);
        out << "0 240 240 321 Red\r\n80 240 240 700 Green\r\n160 240 240 800 Blue\r\n";
        // Closing flushes the rows to disk before the chart is registered under this file name.
        out.close();
        WriteChartMenuEntry(0, "Reds", 1.0, 1.0, "REDS.LST");
    }
    // Loads the chart by its registered name on each call, so RegisterReds must have run in the
    // same test.
    static COLORREF RedsRgb(const char* number)
    {
        CThreadChart chart;
        chart.LoadByName("Reds");
        return chart.GetRgbByNumber(number);
    }

    ColoursTestDocument& Doc() { return *m_document; }
    // Owns the document that SetActiveDocument receives as a plain pointer.
    std::unique_ptr<ColoursTestDocument> m_document;
};

} // namespace

TEST_F(DesignColoursTest, SchemesAreChosenByTitle)
{
    CDesign design;
    design.SetColour(CString(), 1, Colour(RGB(1, 1, 1)));
    design.DuplicatePalette(0);
    design.SetPaletteChartName(1, "Second");
    design.SetColour("Second", 1, Colour(RGB(2, 2, 2)));
    design.SetColour("Second", 0, Colour(RGB(3, 3, 3)));
    // No palette is called "Nowhere", so the first palette answers.
    EXPECT_EQ(design.GetColour("Nowhere", 1).GetDefaultRgb(), RGB(1, 1, 1));
    EXPECT_EQ(design.GetColour("Second", 1).GetDefaultRgb(), RGB(2, 2, 2));
    // Index 300 lies beyond the palette and reads as entry 0, which was given a colour of its own
    // to make this visible.
    EXPECT_EQ(design.GetColour("Second", 300).GetDefaultRgb(), RGB(3, 3, 3));
    // The name is matched with its case, so "second" is not found, and a miss gives 0, the first
    // palette.
    EXPECT_EQ(design.FindPalette("second"), 0);
    EXPECT_TRUE(design.GetPaletteChartName(5).IsEmpty());

    // The selected palette is removed while the design uses it. Looking up by the design's chart
    // name must then reach the remaining palette's (1, 1, 1) and not the removed (2, 2, 2).
    design.SetChartName("Second", FALSE);
    design.RemovePalette(1);
    EXPECT_EQ(design.GetColour(design.GetChartName(), 1).GetDefaultRgb(), RGB(1, 1, 1));

    CDesignPalette copy;
    design.CopyDefaultPaletteTo(&copy);
    EXPECT_EQ(copy.GetEntry(1).GetDefaultRgb(), RGB(1, 1, 1));
}

// A screen shade is added to the colour index as a flag bit: shade 1 turns 9 into 0x4009, shade 2
// turns it into 0x8009, and both 0 and the unknown shade 7 leave plain 9. For printing, shade 2
// hides the stitch while shade 1 still shows it.
TEST_F(DesignColoursTest, DisplayCodesFollowTheShades)
{
    CDesign design;
    CPaletteColour colour;
    colour.SetFullStitchShade(1);
    colour.SetPartStitchShade(2);
    colour.SetFrenchKnotShade(0);
    colour.SetBackstitchShade(7);
    colour.SetFullStitchPrintShade(2);
    colour.SetPartStitchPrintShade(1);
    colour.SetFrenchKnotPrintShade(2);
    colour.SetBackstitchPrintShade(2);
    design.SetColour(CString(), 9, colour);
    EXPECT_EQ(design.GetFullStitchColourCode(9), 9 | 0x4000);
    EXPECT_EQ(design.GetColourLineFlags(9), 9 | 0x8000);
    EXPECT_EQ(design.GetFrenchKnotColourCode(9), 9);
    EXPECT_EQ(design.GetBackstitchColourCode(9), 9);
    EXPECT_TRUE(design.IsFullStitchPrintHidden(9));
    EXPECT_FALSE(design.IsPartStitchPrintHidden(9));
    EXPECT_TRUE(design.IsFrenchKnotPrintHidden(9));
    EXPECT_TRUE(design.IsColourStyle2(9));
    EXPECT_FALSE(design.IsColourStyle2(8));
}

// A matching thread number decides first, whatever the RGB; only then are colours compared.
// Without add the nearest colour is returned, with add a new entry is made unless an exact match
// exists.
TEST_F(DesignColoursTest, FindOrAddColour)
{
    Doc().SetLastColourIndex(4);
    Doc().SetColour(CString(), 1, Colour(RGB(255, 0, 0), "DMC", "321"));
    Doc().SetColour(CString(), 2, Colour(RGB(0, 0, 255), "", "", TRUE));
    Doc().SetColour(CString(), 3, Colour(RGB(0, 255, 0)));
    Doc().SetColour(CString(), 4, Colour(RGB(0, 249, 0)));

    struct Case {
        const char* what;
        CPaletteColour entry;
        int hint;
        BOOL add;
        int expected;
    };
    // Green 250 is 1 away from entry 4 (249) and 5 away from entry 3 (255), so 4 wins; green 252
    // is 3 away from both, so the lower index wins. The bead gets 2 although entry 3 has exactly
    // its green, because entry 2 is the only bead.
    const Case cases[] = {
        {"same thread at the hint", Colour(RGB(9, 9, 9), "DMC", "321"), 1, FALSE, 1},
        {"same thread found", Colour(RGB(9, 9, 9), "DMC", "321"), 3, TRUE, 1},
        {"nearest", Colour(RGB(0, 250, 0)), 0, FALSE, 4},
        {"tie goes to the lower index", Colour(RGB(0, 252, 0)), 0, FALSE, 3},
        {"beads only match beads", Colour(RGB(0, 255, 0), "", "", TRUE), 0, FALSE, 2},
        {"exact colour is not added", Colour(RGB(0, 255, 0)), 0, TRUE, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Doc().FindOrAddColour(c.entry, c.hint, c.add), c.expected) << c.what;
    // Two of the cases allowed adding, yet both found a match, so the palette has not grown.
    EXPECT_EQ(Doc().GetLastColourIndex(), 4);

    // An index means the same colour in each palette of the design, so an added colour must turn
    // up in "Other" too. The changed flag is cleared after this setup so that the later check sees
    // only the effect of the add.
    Doc().DuplicatePalette(0);
    Doc().SetPaletteChartName(1, "Other");
    Doc().SetChanged(FALSE);
    EXPECT_EQ(Doc().FindOrAddColour(Colour(RGB(100, 100, 100)), 0, TRUE), 5);
    EXPECT_EQ(Doc().GetLastColourIndex(), 5);
    EXPECT_EQ(Doc().GetColour(CString(), 5).GetDefaultRgb(), RGB(100, 100, 100));
    EXPECT_EQ(Doc().GetColour("Other", 5).GetDefaultRgb(), RGB(100, 100, 100));
    EXPECT_TRUE(Doc().IsChanged());

    // A full palette never grows.
    Doc().SetLastColourIndex(255);
    // Adding is allowed but there is no index after 255, so the nearest colour is returned
    // instead: the red at 1.
    EXPECT_EQ(Doc().FindOrAddColour(Colour(RGB(255, 10, 10)), 0, TRUE), 1);
    // Replaces the only bead with an ordinary blue. The bead looked up next has the same RGB but
    // no bead to match and no room to be added, which gives 0.
    Doc().SetColour(CString(), 2, Colour(RGB(0, 0, 255)));
    EXPECT_EQ(Doc().FindOrAddColour(Colour(RGB(0, 0, 255), "", "", TRUE), 0, TRUE), 0);
    EXPECT_EQ(Doc().GetLastColourIndex(), 255);
}

TEST_F(DesignColoursTest, CompactPaletteClosesUpTheUsedColours)
{
    CDesign design;
    design.AllocateGrid(4, 4);
    design.SetLastColourIndex(10);
    design.DuplicatePalette(0);
    design.SetPaletteChartName(1, "Other");
    // Each colour carries its old index, in the red channel for the first palette and in the green
    // one for "Other", so its origin can be read after the renumbering.
    for (int i = 1; i <= 10; ++i) {
        design.SetColour(CString(), i, Colour(RGB(i, 0, 0)));
        design.SetColour("Other", i, Colour(RGB(0, i, 0)));
    }
    design.SetCellAt(0, 0, CCell(2));
    design.SetCellAt(3, 3, CCell(7));
    // The used indices 2 and 7 close up in their order to 1 and 2. Cells and both palettes have to
    // move together, or a stitch would change its colour.
    design.CompactPalette();
    EXPECT_EQ(design.GetLastColourIndex(), 2);
    EXPECT_EQ(design.GetCellAt(0, 0)->GetTopLeft(), 1);
    EXPECT_EQ(design.GetCellAt(3, 3)->GetTopLeft(), 2);
    EXPECT_EQ(design.GetColour(CString(), 1).GetDefaultRgb(), RGB(2, 0, 0));
    EXPECT_EQ(design.GetColour(CString(), 2).GetDefaultRgb(), RGB(7, 0, 0));
    EXPECT_EQ(design.GetColour("Other", 2).GetDefaultRgb(), RGB(0, 7, 0));
    EXPECT_FALSE(design.IsSingleColour());

    // With no stitches at all, colour 1 is still kept, so the palette does not shrink to nothing.
    CDesign unused;
    unused.AllocateGrid(2, 2);
    unused.SetLastColourIndex(10);
    unused.SetColour(CString(), 1, Colour(RGB(1, 0, 0)));
    unused.CompactPalette();
    EXPECT_EQ(unused.GetLastColourIndex(), 1);
    EXPECT_EQ(unused.GetColour(CString(), 1).GetDefaultRgb(), RGB(1, 0, 0));
    EXPECT_TRUE(unused.IsSingleColour());
}

TEST_F(DesignColoursTest, AdoptActivePalette)
{
    Doc().SetLastColourIndex(2);
    Doc().SetColour(CString(), 1, Colour(RGB(255, 0, 0), "DMC", "321"));
    Doc().SetColour(CString(), 2, Colour(RGB(0, 0, 255)));

    // The same palette index for index: nothing changes, not even the
    // schemes.
    CDesign same;
    same.AllocateGrid(2, 2);
    same.SetLastColourIndex(2);
    same.SetColour(CString(), 1, Colour(RGB(255, 0, 0), "DMC", "321"));
    same.SetColour(CString(), 2, Colour(RGB(0, 0, 255)));
    // The second palette is the witness: taking over the active colour set would leave one
    // palette, as it does for the other design below.
    same.DuplicatePalette(0);
    same.SetCellAt(1, 1, CCell(2));
    same.AdoptActivePalette();
    EXPECT_EQ(same.GetPaletteCount(), 2);
    EXPECT_EQ(same.GetCellAt(1, 1)->GetTopLeft(), 2);

    // Otherwise every used colour is found or added and the design takes
    // the active colour set.
    CDesign other;
    other.AllocateGrid(3, 1);
    other.SetLastColourIndex(3);
    // Blue 1 equals the active 2, DMC 700 is missing there and is added as 3, and DMC 321 is the
    // active 1. So 1, 2, 3 become 2, 3, 1. Because old and new numbers overlap, each cell must be
    // translated once from its old index; replacing index by index would turn 1 into 2 and then
    // into 3.
    other.SetColour(CString(), 1, Colour(RGB(0, 0, 255)));
    other.SetColour(CString(), 2, Colour(RGB(0, 200, 0), "DMC", "700"));
    other.SetColour(CString(), 3, Colour(RGB(255, 0, 0), "DMC", "321"));
    other.SetCellAt(0, 0, CCell(1));
    other.SetCellAt(1, 0, CCell(2));
    other.SetCellAt(2, 0, CCell(3));
    // The background is a palette index as well and must follow colour 2 to its new place, 3.
    other.SetPatternBackgroundColour(2);
    other.AdoptActivePalette();
    EXPECT_EQ(other.GetCellAt(0, 0)->GetTopLeft(), 2);
    EXPECT_EQ(other.GetCellAt(1, 0)->GetTopLeft(), 3);
    EXPECT_EQ(other.GetCellAt(2, 0)->GetTopLeft(), 1);
    EXPECT_EQ(other.GetPatternBackgroundColour(), 3);
    // The missing colour is added to the active document itself, which grows from 2 to 3 colours.
    EXPECT_EQ(Doc().GetLastColourIndex(), 3);
    EXPECT_EQ(other.GetLastColourIndex(), 3);
    EXPECT_EQ(other.GetColour(CString(), 3).GetDefaultRgb(), RGB(0, 200, 0));
    EXPECT_EQ(other.GetPaletteCount(), 1);
}

// A design outside any document (a motif, a library entry) holds the lines
// of its hidden layers apart. Compacting or adopting the palette renumbers
// them with the rest, and a colour only they use is kept: worked by hand,
// cells 2 and 7 and a held line of 5 close up to 1, 3 and 2; adopting,
// the held line's DMC 321 (3 here) is the active palette's 1.
TEST_F(DesignColoursTest, HeldLinesOfHiddenLayersAreRenumberedWithThePalette)
{
    const CLineSegment held(CShortPoint(0, 0), CShortPoint(2, 2), 5, FALSE);
    CDesign design;
    design.AllocateGrid(4, 4);
    design.SetLastColourIndex(10);
    for (int i = 1; i <= 10; ++i)
        design.SetColour(CString(), i, Colour(RGB(i, 0, 0)));
    design.SetCellAt(0, 0, CCell(2));
    design.SetCellAt(3, 3, CCell(7));
    // Nothing else uses colour 5. If held lines were left out when the used colours are gathered,
    // 5 would be dropped and 7 would become 2 instead of 3.
    design.AddParkedLine(held);
    design.CompactPalette();
    EXPECT_EQ(design.GetLastColourIndex(), 3);
    EXPECT_EQ(design.GetCellAt(0, 0)->GetTopLeft(), 1);
    EXPECT_EQ(design.GetCellAt(3, 3)->GetTopLeft(), 3);
    CLineSegment line;
    ASSERT_EQ(design.GetParkedLineCount(), 1);
    EXPECT_EQ(design.GetParkedLine(&line, 0)->GetColour(), 2);
    EXPECT_EQ(design.GetColour(CString(), 2).GetDefaultRgb(), RGB(5, 0, 0));

    Doc().SetLastColourIndex(2);
    Doc().SetColour(CString(), 1, Colour(RGB(255, 0, 0), "DMC", "321"));
    Doc().SetColour(CString(), 2, Colour(RGB(0, 0, 255)));
    CDesign other;
    other.AllocateGrid(2, 1);
    other.SetLastColourIndex(3);
    other.SetColour(CString(), 1, Colour(RGB(0, 0, 255)));
    other.SetColour(CString(), 3, Colour(RGB(255, 0, 0), "DMC", "321"));
    other.SetCellAt(0, 0, CCell(1));
    other.AddParkedLine(CLineSegment(CShortPoint(0, 0), CShortPoint(2, 0), 3, FALSE));
    other.AdoptActivePalette();
    EXPECT_EQ(other.GetCellAt(0, 0)->GetTopLeft(), 2);
    ASSERT_EQ(other.GetParkedLineCount(), 1);
    EXPECT_EQ(other.GetParkedLine(&line, 0)->GetColour(), 1);
}

TEST_F(DesignColoursTest, DisplayChartAndRefreshColours)
{
    RegisterReds();
    CDesign design;
    design.SetLastColourIndex(3);
    // Three kinds of number: one the chart lists, one it does not, and a blend of two listed
    // threads.
    design.SetColour(CString(), 1, Colour(RGB(1, 1, 1), "Reds", "321"));
    design.SetColour(CString(), 2, Colour(RGB(2, 2, 2), "Reds", "999"));
    design.SetColour(CString(), 3, Colour(RGB(3, 3, 3), "Reds", "321 + 800"));

    // Fills in the colours kept under "Reds" and leaves the default colours alone.
    design.SetSecondChartName("Reds");
    EXPECT_EQ(design.GetColour(CString(), 1).GetChartRgb("Reds"), RedsRgb("321"));
    // A number the chart does not list shows black.
    EXPECT_EQ(design.GetColour(CString(), 2).GetChartRgb("Reds"), 0u);
    EXPECT_EQ(design.GetColour(CString(), 1).GetDefaultRgb(), RGB(1, 1, 1));

    // This call does overwrite the default colours, but an entry whose number is not listed keeps
    // its own: 2 stays (2, 2, 2) and does not turn black.
    design.ApplyChartColours("Reds");
    EXPECT_EQ(design.GetColour(CString(), 1).GetDefaultRgb(), RedsRgb("321"));
    EXPECT_EQ(design.GetColour(CString(), 2).GetDefaultRgb(), RGB(2, 2, 2));
    COLORREF red = RedsRgb("321"), blue = RedsRgb("800");
    // A blend is the average of its threads, channel by channel, with the fraction cut off by
    // integer division.
    EXPECT_EQ(design.GetColour(CString(), 3).GetDefaultRgb(),
              RGB((GetRValue(red) + GetRValue(blue)) / 2, (GetGValue(red) + GetGValue(blue)) / 2,
                  (GetBValue(red) + GetBValue(blue)) / 2));
}

TEST_F(DesignColoursTest, PaletteFromAWholeChart)
{
    RegisterReds();
    CDesign design;
    // All three rows become colours 1 to 3 in file order, and the result is the index of the
    // thread asked for: 700 stands in the second row.
    EXPECT_EQ(design.SetPaletteFromChart(Colour(0, "Reds", "700")), 2);
    EXPECT_EQ(design.GetLastColourIndex(), 3);
    const CPaletteColour& green = design.GetColour(CString(), 2);
    EXPECT_EQ(green.GetName(), CString("Green"));
    EXPECT_EQ(green.GetDefaultRgb(), RedsRgb("700"));
    CString number;
    EXPECT_EQ(*green.GetThreadNumber(&number, "Reds"), CString("700"));
    // The chart has no number 1, so the first colour is returned.
    EXPECT_EQ(design.SetPaletteFromChart(Colour(0, "Reds", "1")), 1);
}

TEST_F(DesignColoursTest, MergeColoursIntoTheActiveDocument)
{
    RegisterReds();
    Doc().SetLastColourIndex(1);
    Doc().SetColour(CString(), 1, Colour(RedsRgb("321"), "Reds", "321"));

    CDesign motif;
    motif.AllocateGrid(2, 1);
    motif.SetLastColourIndex(2);
    motif.SetColour(CString(), 1, Colour(RGB(0, 250, 10), "Reds", "700"));
    // The active document has no numbers from this chart, so the number must not travel along with
    // the colour.
    motif.GetColourRef(CString(), 1).SetThreadNumber("Elsewhere", "5");
    motif.SetColour(CString(), 2, Colour(RGB(10, 0, 250)));
    motif.SetCellAt(0, 0, CCell(1));
    motif.SetCellAt(1, 0, CCell(2));
    motif.MergeColoursIntoActiveDocument();

    // Neither motif colour is in the document, so they are added as 2 and 3, and the motif's cell
    // of colour 2 is renumbered to 3.
    ASSERT_EQ(Doc().GetLastColourIndex(), 3);
    CString number;
    const CPaletteColour& green = Doc().GetColour(CString(), 2);
    EXPECT_EQ(*green.GetThreadNumber(&number, "Reds"), CString("700"));
    EXPECT_FALSE(green.HasChart("Elsewhere"));
    // A new colour without a number in a shown chart gets the nearest.
    EXPECT_EQ(*Doc().GetColour(CString(), 3).GetThreadNumber(&number, "Reds"), CString("800"));
    EXPECT_EQ(motif.GetCellAt(1, 0)->GetTopLeft(), 3);

    // Without an active document nothing happens.
    SetActiveDocument(nullptr);
    // Nothing is compared afterwards; the call only has to return.
    motif.MergeColoursIntoActiveDocument();
}
