/*
 * Checks the rectangle that encloses a design's contents. Extending widens a current and a pending
 * rectangle together; resetting the pending one, extending again and committing lets the bounds
 * shrink, which widening alone cannot do. Only the current rectangle is saved and loaded.
 */
#include "chart/design_extents.h"

#include "foundation/streams.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "stitches/placed_stitch.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<int> Current(const CDesignExtents& e)
{
    return {e.GetLeft(), e.GetTop(), e.GetRight(), e.GetBottom()};
}

std::vector<int> Pending(const CDesignExtents& e)
{
    int l, t, r, b;
    e.GetPending(&l, &t, &r, &b);
    return {l, t, r, b};
}

} // namespace

TEST(DesignExtentsTest, Widening)
{
    CDesignExtents extents;
    // Right below left marks the empty state. The first point replaces these values; widening from
    // them would leave -1 as the left edge.
    EXPECT_EQ(Current(extents), (std::vector<int>{-1, -1, -2, -2}));
    EXPECT_TRUE(extents.IsEmpty());
    extents.ExtendToPoint(7, 8);
    EXPECT_EQ(Current(extents), (std::vector<int>{7, 8, 7, 8}));

    CDesignExtents cell;
    cell.ExtendByCell(3, 4);
    // A cell reaches to its far edges, so cell (3, 4) ends at 4 and 5.
    EXPECT_EQ(Current(cell), (std::vector<int>{3, 4, 4, 5}));
    EXPECT_EQ(Pending(cell), (std::vector<int>{3, 4, 4, 5}));

    CDesignExtents line;
    CLineSegment segment;
    segment.SetStartCell(CShortPoint(0, 2));
    segment.SetEndCell(CShortPoint(5, 2));
    line.ExtendByLine(segment);
    EXPECT_EQ(Current(line), (std::vector<int>{0, 2, 5, 2}));
    // A flat line has no height but still counts as content.
    EXPECT_FALSE(line.IsEmpty());

    CDesignExtents object;
    object.ExtendByLineObject(CLineObject(4, 4, 1, 2));
    EXPECT_EQ(Current(object), (std::vector<int>{4, 3, 4, 4}));

    // A stitch without a definition has no size.
    CDesignExtents stitch;
    CPlacedStitch placed;
    placed.SetX(2);
    placed.SetY(6);
    stitch.ExtendBySpecialtyStitch(placed);
    EXPECT_EQ(Current(stitch), (std::vector<int>{2, 6, 2, 6}));
}

TEST(DesignExtentsTest, PendingReplacesCurrentOnCommit)
{
    CDesignExtents extents;
    extents.ExtendByCell(0, 0);
    extents.ExtendByCell(9, 9);
    extents.ResetPending();
    extents.ExtendByCell(2, 2);
    // Cell (2, 2) lies inside the current bounds, so they stay until the commit.
    EXPECT_EQ(Current(extents), (std::vector<int>{0, 0, 10, 10}));
    extents.Commit();
    EXPECT_EQ(Current(extents), (std::vector<int>{2, 2, 3, 3}));
}

TEST(DesignExtentsTest, SaveAndLoad)
{
    CDesignExtents empty;
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    empty.Save(stream);
    // Tag, length, four integers and the end marker, which is the final -1 below.
    ASSERT_EQ(GetStreamLength(stream), 4 + 4 + 16 + 4);
    int values[7];
    RewindStream(stream);
    ReadBytes(stream, values, sizeof values);
    EXPECT_EQ(std::vector<int>(values, values + 7), (std::vector<int>{DESIGN_EXTENTS_TAG, 16, -1, -1, -2, -2, -1}));

    // Widened first, to show that loading replaces old current bounds.
    CDesignExtents loaded;
    loaded.ExtendByCell(1, 1);
    RewindStream(stream);
    loaded.Load(stream);
    EXPECT_TRUE(loaded.IsEmpty());
    // Only the current rectangle is loaded.
    EXPECT_EQ(Pending(loaded), (std::vector<int>{1, 1, 2, 2}));
    CloseStream(stream);
}
