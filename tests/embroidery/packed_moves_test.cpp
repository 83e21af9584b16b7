// The packed moves a PES file is written from give back every point as it
// was kept, whatever form its step takes. The points are chosen by hand at
// each edge of the forms: a step of 63 or -64 units (the short form's
// reach), one beyond it, steps at the 16-bit edges 32767 and -32768 and
// beyond them, points at the ends of the int range, and travel moves,
// which never take the short form.
#include "embroidery/packed_moves.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

struct KeptPoint {
    int x, y, kind;
};

void ExpectSamePoints(const CPackedMoves& moves, const std::vector<KeptPoint>& kept)
{
    ASSERT_EQ(moves.GetCount(), kept.size());
    CPackedMoves::Reader reader(moves);
    for (size_t i = 0; i < kept.size(); ++i) {
        int x = -1, y = -1, kind = -1;
        ASSERT_TRUE(reader.Next(&x, &y, &kind)) << "point " << i;
        ASSERT_EQ(x, kept[i].x) << "point " << i;
        ASSERT_EQ(y, kept[i].y) << "point " << i;
        ASSERT_EQ(kind, kept[i].kind) << "point " << i;
    }
    int x = 0, y = 0, kind = 0;
    EXPECT_FALSE(reader.Next(&x, &y, &kind));
}

} // namespace

TEST(PackedMoves, EveryStepComesBackAsKept)
{
    const std::vector<KeptPoint> points = {
        {0, 0, 0},           {63, -64, 0},         {0, 0, 2},           {64, 0, 0},         {64, -1, 2},
        {-1, -1, 1},         {0, 0, 1},            {32767, -32768, 0},  {0, 0, 0},          {32768, 0, 0},
        {32768, -32769, 2},  {INT_MAX, INT_MIN, 0}, {INT_MIN, INT_MAX, 1}, {INT_MIN + 63, INT_MAX - 64, 0},
        {-100000, 250000, 0}, {-100063, 250063, 0},  {-100064, 250064, 0}, {-100064, 250064, 1}};
    CPackedMoves moves;
    for (const KeptPoint& p : points)
        ASSERT_TRUE(moves.Append(p.x, p.y, p.kind));
    ExpectSamePoints(moves, points);
}

// Blocks hold 1,048,576 two-byte units: a short step takes one, a longer
// one three and a far one five, so records started one and two units
// before a block's end run on into the next block.
TEST(PackedMoves, RecordsRunOnAcrossBlocks)
{
    constexpr int kUnitsPerBlock = 1 << 20;
    std::vector<KeptPoint> points;
    CPackedMoves moves;
    auto add = [&](int x, int y, int kind) {
        points.push_back({x, y, kind});
        ASSERT_TRUE(moves.Append(x, y, kind));
    };
    int x = 0;
    for (int i = 0; i < kUnitsPerBlock - 1; ++i)
        add(++x, i % 2 ? -5 : 5, 0);
    x += 1000;
    add(x, 7, 0); // three units from the block's last
    for (int i = 0; i < kUnitsPerBlock - 4; ++i)
        add(++x, 0, 0);
    add(5000000, -5000000, 1); // five units from the second block's second last
    add(5000001, -5000000, 0);
    ExpectSamePoints(moves, points);
}
