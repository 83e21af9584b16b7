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

#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using RegionHalfCells = std::set<std::pair<int, int>>;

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
            EXPECT_EQ(found, expected) << "round " << round << " from " << x << "," << y;
            EXPECT_FALSE(twice) << "round " << round;
        }
        GetActiveAreaSelection().Clear();
    }
}

} // namespace
