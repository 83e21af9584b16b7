// The region walk that takes whole cells a run at a time against the
// quarter-by-quarter walk the region tools use: the same half cells on
// designs of random colours with part stitches, stitch records, a
// selection, cells that stop the walk, and knitting's whole cells.
#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "tools/area_selection.h"
#include "tools/colour_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using RegionHalfCells = std::set<std::pair<int, int>>;

// The walk by runs takes the half cells of the quarter walk from (x, y),
// none twice.
void ExpectTheQuarterWalkRegionOnce(int x, int y, const QuarterRegionRules& rules)
{
    RegionHalfCells expected, found;
    WalkQuarterRegion(x, y, rules, [&](int hx, int hy) { expected.insert({hx, hy}); });
    bool twice = false;
    auto take = [&](int hx, int hy) { twice = !found.insert({hx, hy}).second || twice; };
    WalkQuarterRegionRuns(
        x, y, rules,
        [&](int row, int left, int right) {
            for (int c = left; c <= right; c++)
                for (int q = 0; q < 4; q++)
                    take(2 * c + kQuarterHalfColumn[q], 2 * row + kQuarterHalfRow[q]);
        },
        take);
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(twice);
}

TEST(RegionWalkRunsTest, TakesTheHalfCellsOfTheQuarterWalkEachOnce)
{
    std::mt19937 random(5);
    const int width = 23, height = 17;
    for (int round = 0; round < 40; round++) {
        CTavelDoc document(1, TRUE);
        document.AllocateGrid(width, height);
        CActiveDocumentScope active(&document);
        auto colour = [&] { return (int)(random() % 3); };
        std::vector<char> stops((size_t)width * height, 0);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                const int kind = (int)(random() % 20);
                if (kind < 4)
                    document.SetCellAt(x, y, CCell(colour(), colour(), colour(), colour()));
                else
                    document.SetCellAt(x, y, CCell(kind < 14 ? 0 : colour()));
                if (kind == 19) {
                    CStitchCell record;
                    record.SetPart((int)(random() % 4), CCell(1 + colour()));
                    document.SetStitchCellAt(x, y, record);
                }
                stops[(size_t)y * width + x] = round % 4 == 1 && random() % 9 == 0;
            }
        if (round % 4 == 2)
            GetActiveAreaSelection().SetRectangle(3, 2, 18, 12, round % 8 == 6);
        const int target = (int)(random() % 3);
        QuarterRegionRules rules;
        rules.matches = [target](int k) { return k == target; };
        if (round % 4 == 1)
            rules.spreads = [&stops, width](int x, int y) { return !stops[(size_t)y * width + x]; };
        rules.wholeCells = round % 4 == 3;
        for (int start = 0; start < 6; start++) {
            const int x = (int)(random() % width), y = (int)(random() % height);
            SCOPED_TRACE(testing::Message() << "round " << round << " from " << x << "," << y);
            ExpectTheQuarterWalkRegionOnce(x, y, rules);
        }
        GetActiveAreaSelection().Clear();
    }
}

// On a grid with no records, selection or stops, long runs of one colour
// (with a few part cells among them) are taken several cells at a time:
// the same half cells as the quarter walk, each once, whether the fill
// follows one colour or runs on across two.
TEST(RegionWalkRunsTest, LongRunsOfOneColourTakeTheHalfCellsOfTheQuarterWalk)
{
    const int width = 150, height = 14;
    CTavelDoc document(1, TRUE);
    document.AllocateGrid(width, height);
    CActiveDocumentScope active(&document);
    std::mt19937 random(9);
    for (int round = 0; round < 12; round++) {
        // Every cell painted afresh each round.
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width;) {
                const int length = 1 + (int)(random() % 70);
                const CCell cell((int)(random() % 3));
                for (int end = std::min(x + length, width); x < end; x++)
                    document.SetCellAt(x, y, random() % 40 == 0 ? CCell(1, 2, 0, 1) : cell);
            }
        ASSERT_FALSE(document.MayHoldStitchCells());
        QuarterRegionRules rules;
        const int target = (int)(random() % 3);
        if (round % 2)
            rules.matches = [target](int k) { return k == target; };
        else
            rules.matches = [target](int k) { return k != target; };
        for (int start = 0; start < 4; start++) {
            const int x = (int)(random() % width), y = (int)(random() % height);
            SCOPED_TRACE(testing::Message() << "round " << round << " from " << x << "," << y);
            ExpectTheQuarterWalkRegionOnce(x, y, rules);
        }
    }
}

// Row 0: 64 cells of colour 2 from the left edge, then a cell whose only
// quarter of colour 2 is its bottom-right, then colour 1; row 1: colour 2
// throughout. From (0, 0) row 0's run is taken first, so when row 1's run
// looks back up it passes the 64 taken cells at once and must still enter
// the cell after them, reachable only from below: its bottom-right quarter
// is half cell (129, 1).
TEST(RegionWalkRunsTest, TheCellAfterSixtyFourTakenCellsIsEnteredFromTheRunBelow)
{
    const int width = 130;
    CTavelDoc document(1, TRUE);
    document.AllocateGrid(width, 2);
    CActiveDocumentScope active(&document);
    for (int x = 0; x < width; x++) {
        document.SetCellAt(x, 0, x < 64 ? CCell(2) : x == 64 ? CCell(1, 1, 1, 2) : CCell(1));
        document.SetCellAt(x, 1, CCell(2));
    }
    RegionHalfCells expected = {{129, 1}};
    for (int hy = 0; hy < 4; hy++)
        for (int hx = 0; hx < (hy < 2 ? 128 : 2 * width); hx++)
            expected.insert({hx, hy});
    QuarterRegionRules rules;
    rules.matches = [](int k) { return k == 2; };
    RegionHalfCells found;
    WalkQuarterRegionRuns(
        0, 0, rules,
        [&](int row, int left, int right) {
            for (int c = left; c <= right; c++)
                for (int q = 0; q < 4; q++)
                    found.insert({2 * c + kQuarterHalfColumn[q], 2 * row + kQuarterHalfRow[q]});
        },
        [&](int hx, int hy) { found.insert({hx, hy}); });
    EXPECT_EQ(found, expected);
}

} // namespace
