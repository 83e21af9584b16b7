#include "chart/chart_test_helpers.h"
#include "chart/layer_state.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A document that counts how often it is asked to re-apply its layers.
class CountingDocument : public CTavelDoc {
public:
    void ApplyLayerState() override { applied++; }
    int applied = 0;
};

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
    CountingDocument document;
    ActiveDocumentScope scope(&document);
    CLayerState s;
    s.ShowLayer(5, TRUE);
    EXPECT_EQ(s.GetCurrentLayer(), 5);
    EXPECT_EQ(document.applied, 0);

    s.SetLayerVisible(6, FALSE);
    s.ShowLayer(6, FALSE);
    EXPECT_TRUE(s.IsLayerVisible(6));
    EXPECT_EQ(document.applied, 0);

    s.SetLayerVisible(7, FALSE);
    s.ShowLayer(7, TRUE);
    EXPECT_TRUE(s.IsLayerVisible(7));
    EXPECT_EQ(s.GetCurrentLayer(), 7);
    EXPECT_EQ(document.applied, 1);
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
