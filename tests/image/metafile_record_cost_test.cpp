// What each kind of metafile drawing record costs, worked by hand on a
// window of 512 units across and 256 down drawn as 512 x 256 pixels (one
// unit a pixel; powers of two, so the scaling is exact). A record's box is
// widened by one unit right and down for its outline, clipped to the
// window, and costs its area plus one for the rounding, at least
// kMetafileRecordCost.
#include "platform/imaging/picture_file_parts.h"
#include "support/metafile_bytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr long long kWindowPixels = 512LL * 256;

} // namespace

TEST(MetafileRecordCost, EachDrawingRecordCostsTheBoxItsPointsSpan)
{
    const struct {
        const char* what;
        std::vector<MetafileRecord> records;
        long long cost;
    } cases[] = {
        // Move to x 100, y 20 (words y, x), then a line to x 300, y 200:
        // (100, 20)-(301, 201) = 201 x 181 = 36381.
        {"line", {{0x0214, 20, 100}, {0x0213, 200, 300}}, 201LL * 181 + 1},
        // A line with no move before it starts at (0, 0): 301 x 201.
        {"line from the origin", {{0x0213, 200, 300}}, 301LL * 201 + 1},
        // A polyline of three points (x, y): (10, 10), (200, 30), (50, 150);
        // the last point sets the bottom: (10, 10)-(201, 151) = 191 x 141.
        {"polyline", {{0x0325, 3, 10, 10, 200, 30, 50, 150}}, 191LL * 141 + 1},
        // A pattern fill: raster operation (two words), height 50, width
        // 100, y 30, x 40: (40, 30)-(141, 81) = 101 x 51.
        {"pattern fill", {{0x061D, 0, 0, 50, 100, 30, 40}}, 101LL * 51 + 1},
        // A font 20 high, then text of 4 characters at y 100, x 50: from
        // (50 - 20, 100 - 20) to (50 + 5 x 20, 100 + 2 x 20), that is
        // (30, 80)-(151, 141) = 121 x 61.
        {"text", {{0x02FB, 20}, {0x0A32, 100, 50, 4, 0, 0x6261, 0x6463}}, 121LL * 61 + 1},
        // The same text filling a box (options 2) of (20, 10)-(160, 150)
        // that reaches past it on every side: (20, 10)-(161, 151) = 141 x 141.
        {"opaque text", {{0x02FB, 20}, {0x0A32, 100, 50, 4, 2, 20, 10, 160, 150, 0x6261, 0x6463}}, 141LL * 141 + 1},
        // Across the whole window, 512 wide and 256 down (and no more):
        // every pixel once.
        {"rectangle over the window", {MetafileRectangle(0, 0, 600, 300)}, kWindowPixels},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MetafileDrawingCost(MetafileBytes(512, 256, c.records), kWindowPixels), c.cost) << c.what;
    // No bytes at all: nothing is drawn, which costs nothing.
    EXPECT_EQ(MetafileDrawingCost({}, kWindowPixels), 0);
}

// A record that claims more words than the file has left ends the walk:
// the rectangle before it, (0, 0)-(101, 101), is all that is counted.
// Without the claim the second rectangle, over the whole window, would
// add every pixel.
TEST(MetafileRecordCost, ARecordLongerThanTheRestOfTheFileEndsTheWalk)
{
    std::vector<BYTE> wmf =
        MetafileBytes(512, 256, {MetafileRectangle(0, 0, 100, 100), MetafileRectangle(0, 0, 512, 256)});
    EXPECT_EQ(MetafileDrawingCost(wmf, kWindowPixels), 101LL * 101 + 1 + kWindowPixels);
    // The second rectangle (7 words) stands before the end record (3
    // words); 10 words are left from its start, and it claims 11.
    const size_t second = wmf.size() - 2 * 3 - 2 * 7;
    ASSERT_EQ(wmf[second], 7);
    wmf[second] = 11;
    EXPECT_EQ(MetafileDrawingCost(wmf, kWindowPixels), 101LL * 101 + 1);
}
