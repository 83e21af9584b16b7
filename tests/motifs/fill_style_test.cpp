// Fill styles and repeat settings: tile sizes, names, the changed mark,
// the repeat lattice of each style, and chunks 812-815 and 937-939.
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "motifs/fill_style.h"
#include "motifs/repeat_settings.h"
#include "chunk_bytes.h"
#include "support/memory_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

CFillStyle StyleWithPattern(int width, int height)
{
    CDesign pattern;
    pattern.AllocateGrid(width, height);
    CFillStyle style;
    style.SetPattern(&pattern);
    return style;
}

TEST(FillStyleTest, TileSizesNamesAndTheChangedMark)
{
    CFillStyle narrow = StyleWithPattern(3, 3);
    narrow.GetSettings().scale = 0.1;
    EXPECT_EQ(narrow.TileWidth(), 1);
    CFillStyle turned = StyleWithPattern(10, 4);
    turned.GetSettings().rotation = 1;
    EXPECT_EQ(turned.TileWidth(), 4);
    EXPECT_EQ(turned.TileHeight(), 10);
    EXPECT_EQ(CFillStyle().TileWidth(), 1);

    CFillStyle named;
    named.SetGroup("Common");
    EXPECT_STREQ(named.GetDisplayName().GetString(), "Common");
    named.SetName("Bricks");
    EXPECT_STREQ(named.GetDisplayName().GetString(), "Common, Bricks");

    CFillStyle style = StyleWithPattern(2, 2);
    EXPECT_TRUE(style.TakeChanged());
    EXPECT_FALSE(style.TakeChanged());
    style.GetSettings().acrossSpacing = 1;
    EXPECT_TRUE(style.TakeChanged());
    EXPECT_FALSE(style.TakeChanged());
}

TEST(FillStyleTest, RepeatSettingsChunksAsStored)
{
    CRepeatSettings settings;
    MemoryStream stream;
    settings.Save(stream.stream);
    ChunkBytes expected;
    expected.Int(938).Int(80);
    for (int i = 0; i < 6; i++)
        expected.Double(0);
    for (int i = 0; i < 6; i++)
        expected.Int(0);
    expected.Double(1.0).Int(939).Int(8).Int(0).Int(0).Int(-1);
    EXPECT_EQ(stream.Bytes(), expected.data);

    // The older chunk 937 has no scale: it reads as 1.0.
    ChunkBytes old;
    old.Int(937).Int(72).Double(2).Double(3).Double(6).Double(3).Double(2).Double(7);
    old.Int(1).Int(0).Int(0).Int(0).Int(0).Int(5).Int(939).Int(8).Int(3).Int(1).Int(-1);
    MemoryStream oldStream(old.data);
    CRepeatSettings read;
    read.scale = 2.5;
    read.Load(oldStream.stream);
    EXPECT_EQ(read.scale, 1.0);
    EXPECT_EQ(read.style, 5);
    EXPECT_EQ(read.usePattern, 1);
    EXPECT_EQ(read.acrossPoint, CDoublePoint(6, 3));
    EXPECT_EQ(read.rotation, 3);
    EXPECT_EQ(read.flip, 1);
}

TEST(FillStyleTest, AStyleReadsBackWithItsPatternNamesAndSettings)
{
    CFillStyle style = StyleWithPattern(4, 3);
    style.SetGroup("Common");
    style.SetName("Bricks");
    style.SetLineWeight(LINE_WEIGHT_SWAP);
    style.GetSettings().style = REPEAT_ZIGZAG_DOWN;
    style.GetSettings().zigZagDown = 2;
    MemoryStream stream;
    style.Save(stream.stream);
    // The state chunk comes first: five ints, the two names, two ints.
    const std::vector<BYTE> bytes = stream.Bytes();
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes[0] + 256 * bytes[1], 812);
    EXPECT_EQ(bytes[4], 20 + 2 + 6 + 2 + 6 + 8);
    RewindStream(stream.stream);
    CFillStyle read;
    read.Load(stream.stream);
    ASSERT_TRUE(read.HasPattern());
    EXPECT_EQ(read.GetPattern()->GetWidth(), 4);
    EXPECT_STREQ(read.GetDisplayName().GetString(), "Common, Bricks");
    EXPECT_EQ(read.GetLineWeight(), LINE_WEIGHT_SWAP);
    EXPECT_EQ(read.GetSettings().zigZagDown, 2);
    EXPECT_EQ(read.GetSettings().style, REPEAT_ZIGZAG_DOWN);
}

class RepeatGridTest : public ::testing::Test {
protected:
    void SetUp() override { document.AllocateGrid(10, 10); }
    std::vector<int> OriginsX(int j, int from, int to)
    {
        std::vector<int> xs;
        for (int i = from; i <= to; i++) {
            int x = 0, y = 0;
            style.TileOrigin(i, j, x, y);
            xs.push_back(x);
        }
        return xs;
    }
    std::vector<int> OriginsY(int i, int from, int to)
    {
        std::vector<int> ys;
        for (int j = from; j <= to; j++) {
            int x = 0, y = 0;
            style.TileOrigin(i, j, x, y);
            ys.push_back(y);
        }
        return ys;
    }
    CTavelDoc document{1, TRUE};
    CActiveDocumentScope active{&document};
    CFillStyle style = StyleWithPattern(4, 3);
};

TEST_F(RepeatGridTest, StandardRepeatCoversTheDesign)
{
    ASSERT_TRUE(style.ComputeGrid(&document));
    int minI = 0, minJ = 0, maxI = 0, maxJ = 0;
    style.GetTileRange(minI, minJ, maxI, maxJ);
    EXPECT_EQ(std::vector<int>({minI, maxI, minJ, maxJ}), std::vector<int>({-1, 2, -1, 3}));
    EXPECT_EQ(OriginsX(0, -1, 2), std::vector<int>({-4, 0, 4, 8}));
    EXPECT_EQ(OriginsY(0, -1, 3), std::vector<int>({-3, 0, 3, 6, 9}));
}

TEST_F(RepeatGridTest, OffsetAndZigZagStyles)
{
    // Offset Across: row j starts 2 j cells further right.
    style.GetSettings().style = REPEAT_OFFSET_ACROSS;
    ASSERT_TRUE(style.ComputeGrid(&document));
    int x = 0, y = 0;
    for (int j : {-1, 1, 2}) {
        style.TileOrigin(0, j, x, y);
        EXPECT_EQ(x, 2 * j) << j;
        EXPECT_EQ(y, 3 * j) << j;
    }
    // Zig Zag Down by 2: odd columns, negative ones too, 2 cells lower.
    style.GetSettings().style = REPEAT_ZIGZAG_DOWN;
    style.GetSettings().zigZagDown = 2;
    ASSERT_TRUE(style.ComputeGrid(&document));
    EXPECT_EQ(OriginsY(1, 0, 1), std::vector<int>({2, 5}));
    EXPECT_EQ(OriginsY(-1, 0, 0), std::vector<int>({2}));
    EXPECT_EQ(OriginsY(2, 0, 0), std::vector<int>({0}));
    // Zig Zag Right by 3: odd rows of tiles, negative ones too, 3 cells
    // right; even rows stay on the 4-cell steps (worked by hand from the
    // 4 x 3 tile: x = 4 i, plus 3 on rows -1 and 1).
    style.GetSettings().style = REPEAT_ZIGZAG_RIGHT;
    style.GetSettings().zigZagRight = 3;
    ASSERT_TRUE(style.ComputeGrid(&document));
    EXPECT_EQ(OriginsX(0, -1, 2), std::vector<int>({-4, 0, 4, 8}));
    EXPECT_EQ(OriginsX(1, -1, 2), std::vector<int>({-1, 3, 7, 11}));
    EXPECT_EQ(OriginsX(-1, -1, 2), std::vector<int>({-1, 3, 7, 11}));
    EXPECT_EQ(OriginsY(1, -1, 1), std::vector<int>({-3, 0, 3}));
    // A manual grid whose across point is the origin makes no grid.
    style.GetSettings().style = REPEAT_MANUAL_GRID;
    style.GetSettings().origin = style.GetSettings().acrossPoint = CDoublePoint(2, 2);
    EXPECT_FALSE(style.ComputeGrid(&document));
    // Nor does one whose steps are far below a cell, as a file may hold.
    style.GetSettings().acrossPoint = CDoublePoint(2.002, 2);
    style.GetSettings().downPoint = CDoublePoint(2, 2.002);
    EXPECT_FALSE(style.ComputeGrid(&document));
}

TEST_F(RepeatGridTest, AnOriginFromBeyondAnyChartIsReadWithinReach)
{
    // Chunk 938 of a damaged file: the origin 3e10 cells across, where the
    // tile numbers of the lattice no longer fit an int. Read, it stops at
    // four charts' sides, 4 * 16383 = 65532; that is a multiple of the
    // 4-cell step, so tiles -16384 to -16381 (65532 - 4 * 16384 = -4)
    // still start at -4, 0, 4 and 8 over the 10-cell design.
    ChunkBytes bytes;
    bytes.Int(938).Int(80).Double(3e10);
    for (int i = 0; i < 5; i++)
        bytes.Double(0);
    bytes.Int(1).Int(0).Int(0).Int(0).Int(0).Int(REPEAT_STANDARD).Double(1.0).Int(-1);
    MemoryStream stream(bytes.data);
    style.GetSettings().Load(stream.stream);
    EXPECT_EQ(style.GetSettings().origin, CDoublePoint(65532, 0));
    ASSERT_TRUE(style.ComputeGrid(&document));
    int minI = 0, minJ = 0, maxI = 0, maxJ = 0;
    style.GetTileRange(minI, minJ, maxI, maxJ);
    EXPECT_EQ(minI, -16384);
    EXPECT_EQ(OriginsX(0, -16384, -16381), std::vector<int>({-4, 0, 4, 8}));
}

} // namespace
