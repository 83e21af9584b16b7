// The shaping calculator against outlines worked out by hand from the
// shaping rules, for three wearers and styles; the measures it starts
// from; and the inputs it must not divide by.
#include "foundation/program_settings.h"
#include "knitting/knit_garment.h"
#include "knitting/pieces/garment_outline_piece.h"
#include "knitting/pieces/garment_piece_set.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kTolerance = 1e-9;

struct Expected {
    int code;
    int flags;
    double ax, ay, bx, by;
};

void ExpectSegments(CKnitGarment& garment, const std::vector<Expected>& expected)
{
    for (const Expected& e : expected) {
        CGarmentSegment segment;
        garment.GetPieceSet()->GetOutlineSegment(&segment, e.code, e.flags);
        EXPECT_NEAR(segment.a.x, e.ax, kTolerance) << "element " << e.code << " flags " << e.flags;
        EXPECT_NEAR(segment.a.y, e.ay, kTolerance) << "element " << e.code << " flags " << e.flags;
        EXPECT_NEAR(segment.b.x, e.bx, kTolerance) << "element " << e.code << " flags " << e.flags;
        EXPECT_NEAR(segment.b.y, e.by, kTolerance) << "element " << e.code << " flags " << e.flags;
    }
}

bool HasSegment(CKnitGarment& garment, int code, int flags)
{
    CGarmentSegment segment;
    garment.GetPieceSet()->GetOutlineSegment(&segment, code, flags);
    return !IsSegmentEmpty(segment);
}

CGarmentOutlinePiece& Piece(CKnitGarment& garment, int index)
{
    return static_cast<CGarmentOutlinePiece&>(*garment.GetPiece(index));
}

// A fresh garment: the built-in profile and style, every piece knitted at
// 5.75 stitches and 7.5 rows per inch (no tension file, no settings).
struct FreshGarment {
    FreshGarment()
    {
        SetMetric(0);
        garment.Create(nullptr);
    }
    CKnitGarment garment;
};

} // namespace

// Woman 34/26/36, straight Below waist jumper, Classic fit, Crew neck with
// a ribbed collar, Drop sleeves, full and tapered, ribbed hems.
//   ease = 1 + (11.5 + 0.235 x 4) / 100 = 1.1244 (medium yarn)
//   34 x 1.1244 / 2 x 5.75 + 0.5 -> 110 stitches: width 110 / 5.75, even
//   full length 2 x 7 + 16.5 -> 229 rows; hip line 176 rows; high hip 20.0
//   hem: min(1.0, 20 - 8.433) -> 8 rows; lower edge 142 rows = 18.9333
//   below the waist: 16.5 + 7 / 7.5 -> 131 rows; above: 117 rows = 15.6
//   underarm 1 + 7.5 x 1.1244 -> 71 rows, 71 rows from the edge: 72 = 9.6
//   shoulder 1.0 -> 8 rows; neck 6.7574 in -> 39 stitches, made even: 40
//   front neck 3 in -> 23 rows, odd from the edge: 24; straight to 12 rows
TEST(GarmentShaping, AStraightCrewNeckJumperWithDropSleeves)
{
    FreshGarment fresh;
    CKnitGarment& g = fresh.garment;
    g.GetStyle()->SetSleeveStyleByName("Drop");
    g.CalculateShapes();
    ASSERT_TRUE(g.GetShapingProblem().IsEmpty());

    const double half = 110 / 5.75 / 2;
    const double rib = 55 / 5.75;
    const double lower = 142 / 7.5;
    std::vector<Expected> expected = {
        {23, kToFront, rib, 20.0, 0, 20.0},
        {24, kToFront, rib, 20.0, rib, lower},
        {0, kToFront, half, lower, 0, lower},
        {0, kToBack, half, lower, 0, lower},
        {10, kToBoth, half, lower, half, 131 / 7.5},
        {3, kToFront, half, 131 / 7.5, half, 15.6},
        {4, kToBack, half, 15.6, half, 9.6},
        {5, kToFront, half, 9.6, half, 8 / 7.5},
        {2, kToFront, half, 8 / 7.5, 4.0, 0.0},
        {11, kToFront, 20 / 5.75, 0.0, 20 / 5.75, 1.6},
        {12, kToFront, 20 / 5.75, 1.6, 20 / 5.75 - 9 / 5.75, 23 / 7.5},
        {13, kToFront, 11 / 5.75, 3.2, 0, 3.2},
        // Back neck: 40 / 3 = 13 stitches, made even 14; 8 rows kept.
        {12, kToBack, 20 / 5.75, 0.0, 7 / 5.75, 7 / 7.5},
        {13, kToBack, 7 / 5.75, 8 / 7.5, 0, 8 / 7.5},
        // Sleeve: cap 2 x 8.433 -> 97 stitches; length 8.5 + 17 - 9.5652;
        // cuff 2.0769 -> 16 rows; cuff top 15.9348 - 2.1333 -> 104 rows.
        {25, 0, 0, 120 / 7.5, 29 / 5.75, 120 / 7.5},
        {6, 0, 0, 104 / 7.5, 29 / 5.75, 104 / 7.5},
        {7, 0, 29 / 5.75, 104 / 7.5, 49 / 5.75, 0.0},
        {8, 0, 49 / 5.75, 0.0, 0, 0},
    };
    ExpectSegments(g, expected);
    EXPECT_FALSE(HasSegment(g, 19, kToFront));
    EXPECT_FALSE(HasSegment(g, 9, kToFront));
    // The ribbed collar picks up the 113 neck stitches: 19 + 22 along the
    // front neck's sides, 22 across its bottom, 14 + 36 round the back.
    const auto& inner = Piece(g, kPieceCollar).GetPoints(kPointsCollarInner);
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_NEAR(inner[1].x, 113 / 5.75, kTolerance);
    for (int index : {kPieceFront, kPieceBack, kPieceSleeve, kPieceCollar})
        EXPECT_TRUE(g.GetPiece(index)->IsInGarment()) << index;
    for (int index : {kPieceFrontBand, kPieceHipPocket, kPieceBreastPocket, kPieceDolman})
        EXPECT_FALSE(g.GetPiece(index)->IsInGarment()) << index;
    EXPECT_EQ(g.GetPiece(kPieceFront)->GetWidthInStitches(), 110);
}
