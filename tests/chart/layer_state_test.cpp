#include "chart/chart_test_helpers.h"
#include "chart/layer_state.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "palette/palette_access.h"
#include "palette/palette_operations.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ActiveDocumentScope {
public:
    explicit ActiveDocumentScope(CTavelDoc* document) { SetActiveDocument(document); }
    ~ActiveDocumentScope() { SetActiveDocument(nullptr); }
};

} // namespace

TEST(LayerStateTest, Defaults)
{
    CLayerState s;
    for (int layer = 0; layer < 32; layer++) {
        EXPECT_TRUE(s.IsLayerVisible(layer));
        EXPECT_FALSE(s.IsLayerFaint(layer));
        EXPECT_FALSE(s.IsLayerFixed(layer));
        EXPECT_TRUE(s.IsLayerMarked(layer));
        EXPECT_EQ(s.GetLayerColour(layer), 0);
        EXPECT_EQ(s.GetLayerDisplay(layer), 0);
    }
    EXPECT_EQ(s.GetCurrentLayer(), 0);
}

TEST(LayerStateTest, MasksUseTheLayerModulo32)
{
    CLayerState s;
    s.SetLayerFixed(33, TRUE);
    EXPECT_TRUE(s.IsLayerFixed(1));
    s.SetLayerVisible(4, FALSE);
    EXPECT_FALSE(s.IsLayerVisible(36));
    s.SetLayerMarked(2, FALSE);
    EXPECT_FALSE(s.IsLayerMarked(2));
    EXPECT_TRUE(s.IsLayerMarked(3));
    s.SetLayerColour(15, 0x123456);
    EXPECT_EQ(s.GetLayerColour(15), 0x123456);
    s.SetLayerColour(32, 7); // outside the table: ignored
    EXPECT_EQ(s.GetLayerColour(32), 0);
    EXPECT_EQ(s.GetLayerColour(-1), 0);
}

TEST(LayerStateTest, DisplayStates)
{
    CLayerState s;
    s.SetLayerVisible(2, FALSE);
    EXPECT_EQ(s.GetLayerDisplay(2), 2);
    s.SetLayerDisplay(2, 1); // hidden -> visible and faint
    EXPECT_TRUE(s.IsLayerVisible(2));
    EXPECT_TRUE(s.IsLayerFaint(2));
    EXPECT_EQ(s.GetLayerDisplay(2), 1);
    s.SetLayerDisplay(2, 2); // faint -> both bits clear
    EXPECT_FALSE(s.IsLayerVisible(2));
    EXPECT_FALSE(s.IsLayerFaint(2));
    s.SetLayerDisplay(2, 0);
    EXPECT_EQ(s.GetLayerDisplay(2), 0);
    s.SetLayerDisplay(2, 5); // no such state
    EXPECT_EQ(s.GetLayerDisplay(2), 0);
}

TEST(LayerStateTest, SingleLayerModeShowsOnlyTheCurrentLayer)
{
    CLayerState s;
    s.ShowLayer(3, FALSE);
    s.SetLayerFaint(3, TRUE);
    s.SetLayerFaint(4, TRUE);
    s.SetLayerVisible(3, FALSE);
    s.SetSingleLayerMode(TRUE);
    for (int layer = 0; layer < 16; layer++) {
        EXPECT_EQ(s.GetLayerDisplay(layer), layer == 3 ? 0 : 2) << layer;
        EXPECT_EQ(s.IsLayerVisible(layer) != 0, layer == 3) << layer;
        EXPECT_FALSE(s.IsLayerFaint(layer)) << layer;
    }
}

TEST(LayerStateTest, ShowLayerReappliesOnlyForAHiddenLayer)
{
    // Lines on layers 6 and 7, both parked as their hidden layers left
    // them. Layer 6 is then marked shown without the design being told, so
    // that a re-application is seen: it brings that line back.
    CTavelDoc document(1, TRUE);
    ActiveDocumentScope scope(&document);
    document.AddParkedLine(ChartLine(0, 0, 4, 0, 1, 6));
    document.AddParkedLine(ChartLine(0, 2, 4, 2, 1, 7));
    CLayerState& s = document.GetLayerState();
    s.SetLayerVisible(7, FALSE);
    ASSERT_TRUE(s.IsLayerVisible(6));

    s.ShowLayer(5, TRUE); // shown already: only made current
    EXPECT_EQ(s.GetCurrentLayer(), 5);
    EXPECT_EQ(document.GetLineCount(), 0);
    EXPECT_EQ(document.GetParkedLineCount(), 2);

    s.ShowLayer(7, FALSE); // hidden, but no re-application asked
    EXPECT_TRUE(s.IsLayerVisible(7));
    EXPECT_EQ(document.GetLineCount(), 0);

    s.SetLayerVisible(7, FALSE);
    s.ShowLayer(7, TRUE);
    EXPECT_TRUE(s.IsLayerVisible(7));
    EXPECT_EQ(s.GetCurrentLayer(), 7);
    // Re-applied: both lines are visible again, in the order they were
    // parked.
    ASSERT_EQ(document.GetLineCount(), 2);
    EXPECT_EQ(document.GetParkedLineCount(), 0);
    CLineSegment line;
    EXPECT_EQ(document.GetLine(&line, 0)->GetLayer(), 6);
    EXPECT_EQ(document.GetLine(&line, 1)->GetLayer(), 7);
}

TEST(LayerStateTest, ShowLayerWithoutDocument)
{
    CLayerState s;
    s.SetLayerVisible(7, FALSE);
    s.ShowLayer(7, TRUE);
    EXPECT_TRUE(s.IsLayerVisible(7));
    EXPECT_EQ(s.GetCurrentLayer(), 7);
}

TEST(LayerStateTest, SavedForm)
{
    CLayerState s;
    s.SetLayerVisible(1, FALSE);
    s.ShowLayer(2, FALSE);
    s.SetSingleLayerMode(TRUE);
    s.SetLayerFaint(3, TRUE);
    s.SetLayerFixed(4, TRUE);
    s.SetLayerMarked(5, FALSE);
    s.SetLayerColour(6, 0x00ff00);

    std::vector<BYTE> expected;
    PutLittleEndianInt(expected, 5238);
    PutLittleEndianInt(expected, 12);
    PutLittleEndianInt(expected, (int)0xfffffffd);
    PutLittleEndianInt(expected, 2);
    PutLittleEndianInt(expected, 1);
    PutLittleEndianInt(expected, 5239);
    PutLittleEndianInt(expected, 4);
    PutLittleEndianInt(expected, 8);
    PutLittleEndianInt(expected, 5240);
    PutLittleEndianInt(expected, 136);
    PutLittleEndianInt(expected, 16);
    PutLittleEndianInt(expected, (int)0xffffffdf);
    for (int i = 0; i < 32; i++)
        PutLittleEndianInt(expected, i == 6 ? 0x00ff00 : 0);
    PutLittleEndianInt(expected, -1);

    CStream* stream = OpenStream(nullptr, 65, FALSE);
    EXPECT_TRUE(s.Save(stream));
    EXPECT_EQ(StreamBytes(stream), expected);

    CLayerState back;
    EXPECT_TRUE(back.Load(stream));
    for (int layer = 0; layer < 32; layer++) {
        EXPECT_EQ(back.GetLayerDisplay(layer), s.GetLayerDisplay(layer));
        EXPECT_EQ(back.IsLayerFixed(layer), s.IsLayerFixed(layer));
        EXPECT_EQ(back.IsLayerMarked(layer), s.IsLayerMarked(layer));
        EXPECT_EQ(back.GetLayerColour(layer), s.GetLayerColour(layer));
    }
    EXPECT_EQ(back.GetCurrentLayer(), 2);
    EXPECT_TRUE(back.IsSingleLayerMode());
    CloseStream(stream);
}

TEST(LayerStateTest, LoadKeepsMembersWhoseChunkIsMissing)
{
    CLayerState s;
    s.SetLayerFaint(1, TRUE);
    s.SetLayerFixed(2, TRUE);
    s.SetLayerMarked(3, FALSE);
    s.SetLayerColour(4, 99);

    std::vector<BYTE> bytes;
    PutLittleEndianInt(bytes, 5238);
    PutLittleEndianInt(bytes, 12);
    PutLittleEndianInt(bytes, 0x0f);
    PutLittleEndianInt(bytes, 9);
    PutLittleEndianInt(bytes, 0);
    PutLittleEndianInt(bytes, 777); // unknown chunk, skipped
    PutLittleEndianInt(bytes, 2);
    bytes.push_back(1);
    bytes.push_back(2);
    PutLittleEndianInt(bytes, 5240); // cut short after the fixed mask
    PutLittleEndianInt(bytes, 4);
    PutLittleEndianInt(bytes, 0x40);
    PutLittleEndianInt(bytes, -1);
    CStream* stream = StreamHolding(bytes);
    EXPECT_TRUE(s.Load(stream));
    CloseStream(stream);

    EXPECT_FALSE(s.IsLayerFaint(1)); // the faint mask is cleared first
    EXPECT_TRUE(s.IsLayerVisible(3));
    EXPECT_FALSE(s.IsLayerVisible(4));
    EXPECT_EQ(s.GetCurrentLayer(), 9);
    EXPECT_TRUE(s.IsLayerFixed(6));
    EXPECT_FALSE(s.IsLayerFixed(2));
    EXPECT_FALSE(s.IsLayerMarked(3)); // own-colours mask and colours kept
    EXPECT_EQ(s.GetLayerColour(4), 99);
}

TEST(LayerStateTest, CopyFrom)
{
    CLayerState a, b;
    a.SetLayerFixed(9, TRUE);
    a.ShowLayer(4, FALSE);
    a.SetLayerColour(1, 5);
    b.CopyFrom(a);
    EXPECT_TRUE(b.IsLayerFixed(9));
    EXPECT_EQ(b.GetCurrentLayer(), 4);
    EXPECT_EQ(b.GetLayerColour(1), 5);
}

namespace {

// A 3 x 4 document, active, with a line on layer 0 and one on layer 1,
// layer 1 then hidden: its line is parked.
class HiddenLayerDesign : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.AllocateGrid(3, 4);
        SetActiveDocument(&document);
        document.AddLine(ChartLine(0, 0, 3, 0, 1, 0));
        document.AddLine(ChartLine(0, 1, 2, 1, 3, 1));
        document.SetLayerVisible(1, FALSE);
        document.ApplyLayerState();
        ASSERT_EQ(document.GetLineCount(), 1);
        ASSERT_EQ(document.GetParkedLineCount(), 1);
    }
    void TearDown() override { SetActiveDocument(nullptr); }
    // Layer 1 shown again; its line, or an empty one when it is gone.
    CLineSegment ShownAgain()
    {
        document.SetLayerVisible(1, TRUE);
        document.ApplyLayerState();
        CLineSegment line;
        for (int i = 0; i < document.GetLineCount(); i++)
            if (document.GetLine(&line, i)->GetLayer() == 1)
                return line;
        return CLineSegment();
    }
    CTavelDoc document{1, TRUE};
};

} // namespace

// A quarter turn (code 3) takes cell edge (x, y) of a 4-row design to
// (4 - y, x): the hidden line from (0, 1) to (2, 1) turns with the rest to
// (3, 0)-(3, 2), in 1/256 cells (768, 0)-(768, 512), and stays hidden.
TEST_F(HiddenLayerDesign, AHiddenLayerTurnsWithTheDesign)
{
    document.Transform(3, 1);
    ASSERT_EQ(document.GetWidth(), 4);
    EXPECT_EQ(document.GetLineCount(), 1);
    EXPECT_EQ(document.GetParkedLineCount(), 1);
    const CLineSegment line = ShownAgain();
    EXPECT_EQ(line.GetStartFixed(), CIntPoint(768, 0));
    EXPECT_EQ(line.GetEndFixed(), CIntPoint(768, 512));
    EXPECT_EQ(line.GetColour(), 3);
}

// A row inserted at 1 moves the hidden line on row edge 1 down with the
// later band, to row edge 2.
TEST_F(HiddenLayerDesign, AHiddenLayerMovesWithInsertedRows)
{
    document.InsertRows(1, 1);
    ASSERT_EQ(document.GetHeight(), 5);
    EXPECT_EQ(document.GetParkedLineCount(), 1);
    const CLineSegment line = ShownAgain();
    EXPECT_EQ(line.GetStartFixed(), CIntPoint(0, 512));
    EXPECT_EQ(line.GetEndFixed(), CIntPoint(512, 512));
}

// Colour 3 is used by the hidden line alone, colour 1 by the shown one,
// colour 2 by nothing: Remove Unused Colours keeps colour 3, numbered 2
// now, and the hidden line keeps its thread.
TEST_F(HiddenLayerDesign, AColourOfAHiddenLayerIsUsedAndRenumbered)
{
    document.SetLastColourIndex(3);
    SetPaletteColourRgb(1, 200, 0, 0);
    SetPaletteColourRgb(2, 0, 200, 0);
    SetPaletteColourRgb(3, 0, 0, 200);
    RemoveUnusedColours(FALSE);
    EXPECT_EQ(document.GetLastColourIndex(), 2);
    const CLineSegment line = ShownAgain();
    EXPECT_EQ(line.GetColour(), 2);
    int r = 0, g = 0, b = 0;
    GetPaletteColourRgb(2, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(0, 0, 200));
}
