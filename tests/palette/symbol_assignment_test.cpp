#include "palette/symbol_assignment.h"
#include "palette/symbols_threads_dlg.h"

#include "lines/line_segment.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "palette/symbol_set.h"
#include "palette_fixture.h"
#include "platform/base/folders.h"
#include "printsettings/symbol_colours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

CStitchSymbol* WithCoverage(int id, int bits)
{
    auto* symbol = new CStitchSymbol;
    BYTE* b = symbol->GetBits64();
    for (int i = 0; i < bits; ++i)
        b[i / 8] |= (BYTE)(0x80 >> (i % 8));
    symbol->SetId(id);
    return symbol;
}

CLineSymbol* WithInk(int id, int bits)
{
    auto* symbol = new CLineSymbol;
    BYTE pattern[128] = {};
    for (int i = 0; i < bits; ++i)
        pattern[i / 8] |= (BYTE)(1 << (i % 8));
    symbol->SetPattern(pattern);
    symbol->SetId(id);
    return symbol;
}

class SymbolAssignmentTest : public PaletteTest {
protected:
    void SetUp() override
    {
        PaletteTest::SetUp();
        m_set = std::make_unique<CSymbolSet>(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
        while (m_set->GetCrossStitchCount())
            m_set->DeleteCrossStitchSymbol(0);
        while (m_set->GetBackstitchCount())
            m_set->DeleteBackstitchSymbol(0);
        SetSymbolSet(m_set.get());
        Doc().SetLastColourIndex(3);
    }
    void TearDown() override
    {
        SetSymbolSet(nullptr);
        ResetSymbolsAndThreadsState();
        PaletteTest::TearDown();
    }
    // Symbols whose square-root weights are the given values (ids 100, 101, ...).
    void CrossStitchWeights(std::initializer_list<double> weights)
    {
        int id = 100;
        for (double w : weights)
            m_set->AddCrossStitchSymbol(WithCoverage(id++, (int)std::lround(w * w * 4096)));
    }
    void Rgb(int colour, int r, int g, int b) { Colour(colour).SetChartRgb("", RGB(r, g, b)); }
    int Cross(int colour) { return Colour(colour).GetCrossStitchSymbol().GetId(); }
    int Back(int colour) { return Colour(colour).GetBackstitchSymbol().GetId(); }
    // A backstitch of the colour, length cells long, in row y.
    void Backstitch(int colour, double length, int y = 0)
    {
        CLineSegment line;
        line.SetStart(CDoublePoint(0, y));
        line.SetEnd(CDoublePoint(length, y));
        line.SetColour(colour);
        Doc().AddLine(line);
    }

    std::unique_ptr<CSymbolSet> m_set;
};

TEST_F(SymbolAssignmentTest, DarkColoursGetHeavySymbolsAndTheExtremesChooseFirst)
{
    CrossStitchWeights({0.0, 0.2, 0.5, 0.8, 1.0});
    Rgb(1, 0, 0, 0);
    Rgb(2, 255, 255, 255);
    Rgb(3, 128, 128, 128);
    EXPECT_EQ(GetCrossStitchSymbolId(2), 101);
    EXPECT_EQ(Cross(1), 104);
    EXPECT_EQ(Cross(3), 102);
    // Symbols given are kept with the design: it is changed.
    EXPECT_TRUE(Doc().IsChanged());
    Doc().SetChanged(FALSE);
    EXPECT_EQ(GetCrossStitchSymbolId(2), 101);
    EXPECT_FALSE(Doc().IsChanged()) << "nothing given, nothing changed";

    // Colour 0 is never given one; outside the palette nothing is asked.
    EXPECT_EQ(GetCrossStitchSymbolId(0), -1);
    EXPECT_EQ(GetCrossStitchSymbolId(300), 0);

    // Kept symbols stay taken: a new colour gets a free one.
    Doc().SetLastColourIndex(4);
    Rgb(4, 0, 0, 0);
    EXPECT_EQ(GetCrossStitchSymbolId(4), 103);
}

TEST_F(SymbolAssignmentTest, EqualWeightsAreDroppedWhileSymbolsOutnumberColours)
{
    CrossStitchWeights({0.5, 0.5, 0.9});
    Doc().SetLastColourIndex(2);
    Rgb(1, 128, 128, 128);
    Rgb(2, 120, 120, 120);
    AssignCrossStitchSymbols(FALSE);
    EXPECT_EQ(Cross(2), 100);
    EXPECT_EQ(Cross(1), 102);
}

TEST_F(SymbolAssignmentTest, RepeatedSymbolsInChosenColours)
{
    CrossStitchWeights({0.1, 0.4, 0.7, 1.0});
    Rgb(1, 0, 0, 0);
    Rgb(2, 255, 255, 255);
    Rgb(3, 100, 100, 100);
    Doc().GetPrintOptions().SetSymbolColours(1 | 2);
    Doc().GetPrintOptions().SetRepeatSymbolColours(TRUE);
    AssignCrossStitchSymbols(TRUE);
    EXPECT_EQ(Cross(2), Cross(1));
    EXPECT_EQ(Colour(1).GetCrossStitchSymbol().GetColour(), RGB(0, 0, 0));
    EXPECT_EQ(Colour(2).GetCrossStitchSymbol().GetColour(), RGB(255, 0, 0));
    EXPECT_NE(Cross(3), Cross(1));
    EXPECT_EQ(Colour(3).GetCrossStitchSymbol().GetColour(), RGB(0, 0, 0));
}

TEST_F(SymbolAssignmentTest, BackstitchPatternsGoLightestFirstWithinTheFrontOfTheList)
{
    // Patterns 0..6 grow in ink; 7..9 are the lightest of all.
    const int ink[] = {10, 20, 30, 40, 50, 60, 70, 3, 2, 1};
    for (int i = 0; i < 10; ++i)
        m_set->AddBackstitchSymbol(WithInk(i, ink[i]));
    Doc().SetLastColourIndex(7);
    for (int c = 1; c <= 7; ++c)
        Backstitch(c, 1, c);
    SetColourBackstitchSymbolId(1, 1);
    SetColourBackstitchSymbolId(2, 3);
    for (int c = 3; c <= 7; ++c)
        Rgb(c, 30 * c, 30 * c, 30 * c);
    AssignBackstitchSymbols(FALSE);
    // Five colours need patterns and two of the first are taken: positions
    // 0 to 6 are considered, the lightest colour taking the least ink.
    EXPECT_EQ(Back(7), 0);
    EXPECT_EQ(Back(6), 2);
    EXPECT_EQ(Back(5), 4);
    EXPECT_EQ(Back(4), 5);
    EXPECT_EQ(Back(3), 6);

    // Every pattern in use: a new colour gets the one at position 0.
    for (int c = 1; c <= 7; ++c)
        SetColourBackstitchSymbolId(c, c - 1);
    Doc().SetLastColourIndex(11);
    for (int c = 8; c <= 10; ++c)
        SetColourBackstitchSymbolId(c, c - 1);
    Backstitch(11, 1, 8);
    EXPECT_EQ(GetBackstitchSymbolId(11), 0);
}

TEST_F(SymbolAssignmentTest, BackstitchColoursAreThoseWithMoreThanATenthOfACell)
{
    for (int i = 0; i < 4; ++i)
        m_set->AddBackstitchSymbol(WithInk(i, 10 * (i + 1)));
    // Colour 1: 0.05 cell of single backstitch; colour 2: 0.06 single and
    // 0.06 double, 0.12 together; colour 3: one cell.
    Backstitch(1, 0.05, 1);
    Backstitch(2, 0.06, 2);
    CLineSegment thick;
    thick.SetStart(CDoublePoint(0, 3));
    thick.SetEnd(CDoublePoint(0.06, 3));
    thick.SetColour(2);
    thick.SetThick(TRUE);
    Doc().AddLine(thick);
    Backstitch(3, 1, 4);
    Doc().Recompute();
    ASSERT_TRUE(Doc().HasSingleBackstitch(1));
    AssignBackstitchSymbols(FALSE);
    EXPECT_EQ(Back(1), -1);
    EXPECT_NE(Back(2), -1);
    EXPECT_NE(Back(3), -1);
}

TEST_F(SymbolAssignmentTest, FrenchKnotsTakeTheFirstFreeSymbolThenWrap)
{
    ASSERT_GE(m_set->GetFrenchKnotCount(), 1);
    while (m_set->GetFrenchKnotCount() > 8)
        m_set->DeleteFrenchKnotSymbol(8);
    Doc().SetLastColourIndex(9);
    Doc().SetChanged(FALSE);
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(GetFrenchKnotSymbolId(c), m_set->GetFrenchKnotId(c - 1));
    EXPECT_TRUE(Doc().IsChanged()) << "a symbol given is a change to save";
    EXPECT_EQ(GetFrenchKnotSymbolId(9), m_set->GetFrenchKnotId(0));
    EXPECT_EQ(GetFrenchKnotSymbolId(300), 0);
}

TEST_F(SymbolAssignmentTest, EmptySymbolListsLeaveColoursWithout)
{
    while (m_set->GetFrenchKnotCount())
        m_set->DeleteFrenchKnotSymbol(0);
    EXPECT_EQ(GetFrenchKnotSymbolId(1), -1);
    EXPECT_EQ(GetCrossStitchSymbolId(1), -1);
    Backstitch(1, 1);
    EXPECT_EQ(GetBackstitchSymbolId(1), -1);

    SetActiveDocument(nullptr);
    EXPECT_EQ(GetCrossStitchSymbolId(1), 0);
    SetColourCrossStitchSymbolId(1, 5); // no document: nothing
}

// The two kinds ask about different colours: colour 0, the fabric, is asked
// for a cross stitch symbol (and given none) but is no backstitch colour,
// so asking for its backstitch symbol gives 0 as for a colour outside.
TEST_F(SymbolAssignmentTest, TheFabricIsAskedForACrossStitchSymbolOnly)
{
    EXPECT_EQ(GetCrossStitchSymbolId(0), -1);
    EXPECT_EQ(GetBackstitchSymbolId(0), 0);
    EXPECT_EQ(GetBackstitchSymbolId(256), 0);
}

TEST_F(SymbolAssignmentTest, SettersRefuseOutOfRangeValues)
{
    SetColourCrossStitchSymbolId(2, 7);
    SetColourCrossStitchSymbolId(2, -2);
    SetColourCrossStitchSymbolId(256, 1);
    EXPECT_EQ(Cross(2), 7);
    SetColourFrenchKnotSymbolId(2, -1);
    EXPECT_EQ(Colour(2).GetFrenchKnotSymbol().GetId(), -1);
}

TEST(SymbolColours, BitsToRgb)
{
    EXPECT_EQ(SymbolColourToRgb(2), RGB(255, 0, 0));
    EXPECT_EQ(SymbolColourToRgb(128), RGB(255, 255, 255));
    EXPECT_EQ(SymbolColourToRgb(3), RGB(0, 0, 0));
}

} // namespace
