#include "chart/cell_mask.h"

#include "chart/design.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "support/memory_stream.h"
#include "tools/orientation_transform.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A design of a given size; the mask is one of its parts.
class MaskedDesign : public CDesign {
public:
    MaskedDesign(int width, int height) { AllocateGrid(width, height); }
};

class MaskedDocument : public CTavelDoc {
public:
    MaskedDocument(int width, int height) { AllocateGrid(width, height); }
    void SetChanged(int changed) override
    {
        CTavelDoc::SetChanged(changed);
        ++changes;
    }
    int changes = 0;
};

} // namespace

TEST(CellMaskTest, WithoutBufferEveryPointIsInside)
{
    MaskedDesign design(10, 10);
    CCellMask& mask = design;
    EXPECT_TRUE(mask.IsEmpty());
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {10, 10}, {-5, 3}, {100000, -100000}})
        EXPECT_TRUE(mask.IsNormal(x, y)) << x << "," << y;
}

TEST(CellMaskTest, PointsOutsideTheBufferFollowTheOutsideFlag)
{
    MaskedDesign design(4, 3);
    CCellMask& mask = design;
    // Setting a point beyond the buffer still allocates the full buffer.
    mask.Set(50, 50, FALSE);
    ASSERT_FALSE(mask.IsEmpty());
    EXPECT_EQ(mask.GetColumns(), 5);
    EXPECT_EQ(mask.GetRows(), 4);
    EXPECT_EQ(mask.GetValue(4, 3), 3);
    EXPECT_EQ(mask.GetValue(5, 0), 0);
    EXPECT_EQ(mask.GetValue(-1, 0), 0);
    mask.SetOutsideValue(TRUE);
    EXPECT_EQ(mask.GetValue(5, 0), 3);
    mask.Set(1, 2, FALSE);
    EXPECT_FALSE(mask.IsNormal(1, 2));
    EXPECT_TRUE(mask.IsNormal(2, 1));
}

TEST(CellMaskTest, ShiftMovesValuesAndFillsInside)
{
    MaskedDesign design(5, 2);
    CCellMask& mask = design;
    mask.Allocate();
    for (int x = 0; x < 6; ++x)
        mask.Set(x, 0, x % 2 == 0);
    mask.SetOutsideValue(TRUE);
    mask.Shift(2, 0);
    // Old row 0: 3 0 3 0 3 0; shifted right by two.
    std::vector<int> row;
    for (int x = 0; x < 6; ++x)
        row.push_back(mask.GetValue(x, 0));
    EXPECT_EQ(row, (std::vector<int>{3, 3, 3, 0, 3, 0}));
    EXPECT_EQ(mask.GetValue(6, 0), 0) << "the outside flag is clear after a shift";
}

TEST(CellMaskTest, FitToDesignKeepsTheCommonCorner)
{
    MaskedDocument document(10, 10);
    CCellMask& mask = document;
    mask.Allocate();
    for (int y = 0; y <= 10; ++y)
        for (int x = 0; x <= 10; ++x)
            if ((x + y) % 3 == 0)
                mask.Set(x, y, FALSE);
    document.changes = 0;
    document.AllocateGrid(12, 8);
    mask.FitToDesign(FALSE);
    EXPECT_EQ(document.changes, 1);
    EXPECT_EQ(mask.GetColumns(), 13);
    EXPECT_EQ(mask.GetRows(), 9);
    for (int y = 0; y <= 8; ++y)
        for (int x = 0; x <= 12; ++x)
            EXPECT_EQ(mask.IsNormal(x, y), x > 10 || (x + y) % 3 != 0) << x << "," << y;
    mask.FitToDesign(TRUE);
    EXPECT_TRUE(mask.IsNormal(0, 0));
    // Reset to a new size, every point is normal, the kept corner too.
    for (int y = 0; y <= 8; ++y)
        mask.Set(0, y, FALSE);
    document.AllocateGrid(9, 11);
    mask.FitToDesign(TRUE);
    EXPECT_EQ(mask.GetColumns(), 10);
    EXPECT_EQ(mask.GetRows(), 12);
    for (int y = 0; y <= 11; ++y)
        for (int x = 0; x <= 9; ++x)
            EXPECT_TRUE(mask.IsNormal(x, y)) << x << "," << y;
}

// Rows added or taken away at the bottom of the design, the width kept:
// the points of the rows kept stay as they were, added rows are normal.
TEST(CellMaskTest, FitToDesignOfMoreOrFewerRowsKeepsTheRowsAbove)
{
    MaskedDocument document(4, 3);
    CCellMask& mask = document;
    mask.Allocate();
    for (int y = 0; y <= 3; ++y)
        for (int x = 0; x <= 4; ++x)
            if ((x + 2 * y) % 3 == 0)
                mask.Set(x, y, FALSE);
    document.changes = 0;
    document.AllocateGrid(4, 6);
    mask.FitToDesign(FALSE);
    EXPECT_EQ(document.changes, 1);
    EXPECT_EQ(mask.GetColumns(), 5);
    EXPECT_EQ(mask.GetRows(), 7);
    for (int y = 0; y <= 6; ++y)
        for (int x = 0; x <= 4; ++x)
            EXPECT_EQ(mask.IsNormal(x, y), y > 3 || (x + 2 * y) % 3 != 0) << x << "," << y;
    document.AllocateGrid(4, 1);
    mask.FitToDesign(FALSE);
    EXPECT_EQ(mask.GetRows(), 2);
    // Row 1: points 1 and 4 are masked.
    for (int x = 0; x <= 4; ++x)
        EXPECT_EQ(mask.IsNormal(x, 1), x != 1 && x != 4) << x;
    mask.FitToDesign(TRUE);
    EXPECT_TRUE(mask.IsNormal(1, 1));
}

TEST(CellMaskTest, SetMarksTheDocumentChanged)
{
    MaskedDocument document(3, 3);
    CCellMask& mask = document;
    mask.Set(1, 1, FALSE);
    EXPECT_EQ(document.changes, 1);
    EXPECT_TRUE(document.IsChanged());
}

TEST(CellMaskTest, SavesRowsRunLengthCodedAndLoadsThemBack)
{
    MaskedDesign design(10, 10);
    CCellMask& mask = design;
    mask.Allocate();
    MemoryStream full;
    mask.Save(full.stream);
    std::vector<BYTE> bytes = full.Bytes();
    // Tag 4267, length 8 + 11 x 2, the size, then each row as 11, 3.
    ASSERT_GE(bytes.size(), 16u + 22u);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 4267);
    EXPECT_EQ(bytes[4], 30);
    for (int row = 0; row < 11; ++row) {
        EXPECT_EQ(bytes[16 + row * 2], 11);
        EXPECT_EQ(bytes[17 + row * 2], 3);
    }

    mask.Set(0, 0, FALSE);
    mask.Set(10, 10, FALSE);
    mask.SetGridOriginX(4);
    mask.SetGridOriginY(7);
    MemoryStream stream;
    mask.Save(stream.stream);
    RewindStream(stream.stream);
    MaskedDesign other(1, 1);
    CCellMask& loaded = other;
    loaded.Load(stream.stream);
    EXPECT_EQ(loaded.GetColumns(), 11);
    EXPECT_FALSE(loaded.IsNormal(0, 0));
    EXPECT_FALSE(loaded.IsNormal(10, 10));
    EXPECT_TRUE(loaded.IsNormal(5, 5));
    EXPECT_EQ(loaded.GetGridOriginX(), 4);
    EXPECT_EQ(loaded.GetGridOriginY(), 7);

    // Without a buffer only the origin is written (chunk 4268: x, then y);
    // loading drops a buffer.
    MaskedDesign plain(3, 3);
    static_cast<CCellMask&>(plain).SetGridOriginX(3);
    static_cast<CCellMask&>(plain).SetGridOriginY(9);
    MemoryStream empty;
    static_cast<CCellMask&>(plain).Save(empty.stream);
    EXPECT_EQ(empty.Bytes(),
              (std::vector<BYTE>{0xAC, 0x10, 0, 0, 8, 0, 0, 0, 3, 0, 0, 0, 9, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    RewindStream(empty.stream);
    loaded.Load(empty.stream);
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_EQ(loaded.GetGridOriginX(), 3);
    EXPECT_EQ(loaded.GetGridOriginY(), 9);
}

TEST(CellMaskTest, DamagedPointChunksAreBounded)
{
    struct Case {
        int columns, rows;
        std::vector<BYTE> rowBytes;
        bool buffer;
    };
    const std::vector<Case> cases = {
        {0x7FFFFFFF, 0x7FFFFFFF, {}, false},
        {-3, 4, {}, false},
        {16384, 16384, {254, 3}, false}, // far more rows than the body holds
        {3, 2, {3, 0}, false},           // the body cannot hold two rows
        {3, 2, {3, 0, 2, 0, 0, 0}, true}, // the second row stops short
    };
    for (const Case& c : cases) {
        MemoryStream stream;
        {
            CChunkWriter chunk(stream.stream, CELL_MASK_TAG_POINTS);
            WriteInt(stream.stream, c.columns);
            WriteInt(stream.stream, c.rows);
            WriteBytes(stream.stream, c.rowBytes.data(), (int)c.rowBytes.size());
        }
        WriteEndOfChunks(stream.stream);
        RewindStream(stream.stream);
        MaskedDesign design(2, 1);
        CCellMask& mask = design;
        mask.Load(stream.stream);
        EXPECT_EQ(!mask.IsEmpty(), c.buffer) << c.columns << "x" << c.rows;
        if (c.buffer) {
            EXPECT_FALSE(mask.IsNormal(2, 0));
            EXPECT_TRUE(mask.IsNormal(2, 1)) << "a point the body does not hold stays inside";
        }
    }
}

TEST(CellMaskTest, CopyToGivesAnIndependentCopy)
{
    MaskedDesign source(4, 4);
    MaskedDesign target(2, 2);
    CCellMask& from = source;
    CCellMask& to = target;
    to.Set(0, 0, FALSE);
    from.CopyTo(&to);
    EXPECT_TRUE(to.IsEmpty());
    from.Set(2, 3, FALSE);
    from.SetGridOriginX(3);
    from.SetOutsideValue(TRUE);
    from.CopyTo(&to);
    from.Set(2, 3, TRUE);
    EXPECT_FALSE(to.IsNormal(2, 3));
    EXPECT_EQ(to.GetColumns(), 5);
    EXPECT_EQ(to.GetGridOriginX(), 3);
    EXPECT_TRUE(to.IsNormal(40, 40));
}

TEST(CellMaskTest, ApplyStampsTurnedAndScaledPoints)
{
    MaskedDesign source(1, 1); // 2 x 2 points
    CCellMask& stamp = source;
    stamp.Set(1, 0, FALSE);
    MaskedDesign target(8, 8);
    CCellMask& into = target;

    // Unchanged at (2, 3), doubled: source point (1, 0) covers (2..3, 0..1).
    std::vector<std::pair<int, int>> redrawn;
    static std::vector<std::pair<int, int>>* sink;
    sink = &redrawn;
    stamp.ApplyTo(&into, COrientationTransform(2, 3, 0, 1), 2,
                  [](int x, int y) { sink->push_back({x, y}); });
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(into.IsNormal(2 + i, 3 + j), !(i >= 2 && j < 2)) << i << "," << j;
    EXPECT_EQ(redrawn.size(), 4u);

    // Both empty: nothing happens.
    MaskedDesign a(2, 2);
    MaskedDesign b(2, 2);
    static_cast<CCellMask&>(a).ApplyTo(&b, COrientationTransform(), 1);
    EXPECT_TRUE(static_cast<CCellMask&>(b).IsEmpty());
}

// Turned a quarter clockwise about (4, 1), point (x, y) lands on
// (4 - y, 1 + x); mirrored across at half size about (5, 0), every second
// point of the first row lands on (5 - x / 2, 0).
TEST(CellMaskTest, ApplyMovesEachPointWhereTheTurnOrReductionTakesIt)
{
    struct ApplyCase {
        int orientation, originX, originY, scale;
        std::vector<std::pair<int, int>> outside;
    };
    const ApplyCase cases[] = {
        {3, 4, 1, 1, {{4, 3}, {3, 1}}},
        {4, 5, 0, -2, {{4, 0}}},
    };
    // The target with points of its own already or only from the first
    // change on.
    for (int k = 0; k < 4; k++) {
        const ApplyCase& c = cases[k / 2];
        const bool targetHasPoints = k % 2 == 1;
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << ", target points " << targetHasPoints);
        MaskedDesign source(4, 2); // 5 x 3 points
        CCellMask& stamp = source;
        stamp.Set(2, 0, FALSE);
        stamp.Set(0, 1, FALSE);
        MaskedDesign target(6, 6);
        CCellMask& into = target;
        if (targetHasPoints)
            into.Allocate();
        stamp.ApplyTo(&into, COrientationTransform(c.originX, c.originY, c.orientation, 1), c.scale);
        for (int y = 0; y <= 6; ++y)
            for (int x = 0; x <= 6; ++x) {
                bool out = false;
                for (const auto& p : c.outside)
                    out = out || (p.first == x && p.second == y);
                EXPECT_EQ(into.IsNormal(x, y), !out) << x << "," << y;
            }
    }
}

// A window reaching past the source's points takes the source's outside
// value there: target point (x, y) is source point (x - 1, y + 2) of a
// 4 x 4 grid of points with (0, 3) outside.
TEST(CellMaskTest, CopiedWindowTakesTheOutsideValueBeyondTheSource)
{
    for (BOOL outsideSet : {FALSE, TRUE}) {
        SCOPED_TRACE(testing::Message() << "outside value " << outsideSet);
        MaskedDesign source(3, 3);
        CCellMask& from = source;
        from.Set(0, 3, FALSE);
        from.SetOutsideValue(outsideSet);
        MaskedDesign target(3, 3);
        CCellMask& to = target;
        to.CopyWindowFrom(from, -1, 2);
        for (int y = 0; y <= 3; ++y)
            for (int x = 0; x <= 3; ++x) {
                const bool onSource = x >= 1 && y <= 1;
                const bool inside = onSource ? !(x == 1 && y == 1) : outsideSet != FALSE;
                EXPECT_EQ(to.IsNormal(x, y), inside) << x << "," << y;
            }
    }
}

// A run of outside points across the 64th point of a row, and the last
// point of the source, stamped doubled unturned and turned a quarter
// either way, into targets short of the whole stamp: each scaled point
// (i, j) reads source point (i / 2, j / 2) and lands on (i, j) unturned,
// on (3 - j, i) turned clockwise about (3, 0), on (j, 140 - i) turned
// anticlockwise about (0, 140); those off the target are dropped.
TEST(CellMaskTest, EnlargedStampClipsAtTheTargetAcrossLongRuns)
{
    struct EnlargeCase {
        int orientation, originX, originY, targetWidth, targetHeight;
        // The target's outside points: x from..to at y from..to, as the
        // source's points (62..65, 0) and (69, 1) land.
        std::vector<std::array<int, 4>> outside;
    };
    const EnlargeCase cases[] = {
        // Unturned onto 139 x 4 points: (138..139, 2..3) loses column 139.
        {0, 0, 0, 138, 3, {{124, 131, 0, 1}, {138, 138, 2, 3}}},
        // Turned onto 5 x 139 points: (3 - j, i) for i 124..131, j 0..1,
        // and for i 138..139, j 2..3, i = 139 off the target.
        {3, 3, 0, 4, 138, {{2, 3, 124, 131}, {0, 1, 138, 138}}},
        // The other way onto the same: (j, 140 - i), i = 0..1 below the
        // target's last row.
        {1, 0, 140, 4, 138, {{0, 1, 9, 16}, {2, 3, 1, 2}}},
    };
    for (int k = 0; k < 6; k++) {
        const EnlargeCase& c = cases[k / 2];
        const bool targetHasPoints = k % 2 == 1;
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << ", target points " << targetHasPoints);
        MaskedDesign source(69, 1); // 70 x 2 points
        CCellMask& stamp = source;
        for (int x = 62; x <= 65; ++x)
            stamp.Set(x, 0, FALSE);
        stamp.Set(69, 1, FALSE);
        MaskedDesign target(c.targetWidth, c.targetHeight);
        CCellMask& into = target;
        if (targetHasPoints)
            into.Allocate();
        stamp.ApplyTo(&into, COrientationTransform(c.originX, c.originY, c.orientation, 1), 2);
        for (int y = 0; y <= c.targetHeight; ++y)
            for (int x = 0; x <= c.targetWidth; ++x) {
                bool out = false;
                for (const auto& r : c.outside)
                    out = out || (x >= r[0] && x <= r[1] && y >= r[2] && y <= r[3]);
                ASSERT_EQ(into.IsNormal(x, y), !out) << x << "," << y;
            }
    }
}

// Enlarged unturned from left of and above the target: stamp point (i, j)
// reads source point (i / scale, j / scale) and lands on (i + originX,
// j + originY), so the target's first column may take only the last part
// of a source point's block and its last column the first part of one.
// The source's points (1, 0) and (3, 0) are outside, and (2, 1).
TEST(CellMaskTest, EnlargedStampCutsTheBlocksAtTheTargetsEdges)
{
    struct CutCase {
        int scale, originX, originY;
        // The target's outside points, as x values on each of its rows.
        std::vector<std::vector<int>> outside;
    };
    const CutCase cases[] = {
        // Trebled from (-4, 0): x reads (x + 4) / 3, rows 0..2 source row 0.
        {3, -4, 0, {{0, 1, 5, 6}, {0, 1, 5, 6}, {0, 1, 5, 6}, {2, 3, 4}}},
        // Doubled from (-3, -1): x reads (x + 3) / 2, y reads (y + 1) / 2;
        // row 3 is below the stamp.
        {2, -3, -1, {{0, 3, 4}, {1, 2}, {1, 2}, {}}},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        MaskedDesign source(4, 1); // 5 x 2 points
        CCellMask& stamp = source;
        stamp.Set(1, 0, FALSE);
        stamp.Set(3, 0, FALSE);
        stamp.Set(2, 1, FALSE);
        MaskedDesign target(6, 3); // 7 x 4 points
        CCellMask& into = target;
        into.Allocate();
        stamp.ApplyTo(&into, COrientationTransform(c.originX, c.originY, 0, 1), c.scale);
        for (int y = 0; y <= 3; ++y)
            for (int x = 0; x <= 6; ++x) {
                const std::vector<int>& row = c.outside[(size_t)y];
                const bool out = std::find(row.begin(), row.end(), x) != row.end();
                EXPECT_EQ(into.GetValue(x, y), out ? 0 : 3) << x << "," << y;
            }
    }
}

// Stamped onto new points not yet written, the points the stamp misses
// are inside, those it reaches take its values: the 3 x 2 points of a
// source with (1, 0) outside, unturned at (2, 1), land on (2..4, 1..2);
// turned a quarter clockwise about (4, 1), point (x, y) lands on
// (4 - y, 1 + x), within (3..4, 1..3).
TEST(CellMaskTest, UnwrittenPointsTheStampMissesAreInside)
{
    struct UnwrittenCase {
        int orientation;
        std::pair<int, int> outside;
    };
    for (const UnwrittenCase& c : {UnwrittenCase{0, {3, 1}}, UnwrittenCase{3, {4, 2}}}) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation);
        MaskedDesign source(2, 1);
        CCellMask& stamp = source;
        stamp.Set(1, 0, FALSE);
        MaskedDesign target(4, 3); // 5 x 4 points
        CCellMask& into = target;
        ASSERT_TRUE(into.AllocateUnwritten());
        stamp.ApplyTo(&into, COrientationTransform(c.orientation == 0 ? 2 : 4, 1, c.orientation, 1), 1, nullptr, true);
        for (int y = 0; y <= 3; ++y)
            for (int x = 0; x <= 4; ++x)
                EXPECT_EQ(into.GetValue(x, y), std::pair(x, y) == c.outside ? 0 : 3) << x << "," << y;
    }
}

// Rows 1..2 of a 3 x 4 design deleted: point row 1 is where both bands
// meet, and takes the lower band's row (old row 3) over the upper's own;
// columns inserted at 1 leave the new points inside and move the rest.
TEST(CellMaskTest, MovedBandsTakeTheirPointsAndTheLaterBandWinsWhereTheyMeet)
{
    MaskedDocument document(3, 4); // 4 x 5 points
    CCellMask& mask = document;
    mask.Set(0, 1, FALSE); // on the seam, upper band: overwritten
    mask.Set(2, 3, FALSE); // on the seam, lower band: kept at (2, 1)
    mask.Set(3, 4, FALSE); // the last point: at (3, 2)
    mask.Set(1, 2, FALSE); // in the rows deleted: gone
    document.AllocateGrid(3, 2);
    const int rows[2][6] = {{0, 0, 3, 1, 0, 0}, {0, 3, 3, 1, 0, 1}};
    document.changes = 0;
    mask.MoveBands(rows, 2);
    ASSERT_EQ(mask.GetColumns(), 4);
    ASSERT_EQ(mask.GetRows(), 3);
    EXPECT_GT(document.changes, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(mask.IsNormal(x, y), !((x == 2 && y == 1) || (x == 3 && y == 2))) << x << "," << y;

    // Two columns inserted at 1 of the 3 x 2 design: old point column 1
    // (the seam) is written by both bands, at 1 and at 3.
    mask.Set(1, 0, FALSE);
    mask.Set(0, 2, FALSE);
    document.AllocateGrid(5, 2);
    const int columns[2][6] = {{0, 0, 1, 2, 0, 0}, {1, 0, 2, 2, 3, 0}};
    mask.MoveBands(columns, 2);
    ASSERT_EQ(mask.GetColumns(), 6);
    const std::vector<std::pair<int, int>> outside = {{0, 2}, {1, 0}, {3, 0}, {4, 1}, {5, 2}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) {
            bool out = false;
            for (const auto& p : outside)
                out = out || (p.first == x && p.second == y);
            EXPECT_EQ(mask.IsNormal(x, y), !out) << x << "," << y;
        }
}
