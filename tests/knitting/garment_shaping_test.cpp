// The shaping calculator against outlines worked out by hand from the
// shaping rules, for three wearers and styles; the measures it starts
// from; and the inputs it must not divide by.
#include "foundation/program_settings.h"
#include "knitting/garment_shaping_state.h"
#include "knitting/knit_garment.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "support/memory_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

void SetGauges(CKnitGarment& garment, double s1, double r1, double s2, double r2)
{
    for (int index = 0; index < kPieceCount; ++index) {
        CKnitDefaults* defaults = garment.GetPiece(index)->GetKnitDefaults();
        defaults->SetStitchesPerInch1(s1);
        defaults->SetRowsPerInch1(r1);
        defaults->SetStitchesPerInch2(s2);
        defaults->SetRowsPerInch2(r2);
    }
}

double Measure(CKnitGarment& garment, int piece, int code)
{
    return Piece(garment, piece).GetMeasureValue(code);
}

} // namespace

// Man 40/34/40, fitted Hip-length cardigan, Close fit, V-neck with an
// overlapped vertical-rib band, Set-in sleeves; 6.5 x 8.5 main stitch,
// 7 x 9 rib.
//   ease = 1 + (2.6 + 0.289 x 10) / 100 = 1.0549 (fine yarn)
//   band 1.1632 in, edge offset 1.1632 - min(1.0, 20) = 0.1632
//   widths (stitches, kept odd like the first): bust 137, hip 137, high
//   hip 131, waist 117 (even, so one more); hip line 217 rows; hem
//   min(2.0, 25.53 - 21.53) -> 18 rows; lower edge 200 rows = 23.5294
//   Front hem rib: 68 (of 137 / 7 / 2 x 7) - 1 (0.1632 x 6.5) = 67 at 7
//   bust line 11 -> 94 rows; underarm 1 + 8.5 x 1.0549 -> 85 rows, 115
//   rows from the edge: 86
//   indent 137 / 6.5 / 2 - 8.5 = 2.0385; set-in cap 0.8235 / 5.1765 /
//   3.2308 / 15.5385
TEST(GarmentShaping, AFittedVNeckCardiganWithSetInSleeves)
{
    FreshGarment fresh;
    CKnitGarment& g = fresh.garment;
    CKnitProfile& p = *g.GetProfile();
    p.SetWearer(CKnitProfile::kMan);
    p.SetBust(40), p.SetWaist(34), p.SetHip(40), p.SetHighHip(38), p.SetBackWaistLength(18);
    p.SetWaistToHip(7.5), p.SetUnderArmLength(19), p.SetHeadCircumference(23);
    p.SetWidthAcrossShoulders(17), p.SetArmholeDepth(8.5), p.SetShoulderToBust(11);
    CKnitStyle& s = *g.GetStyle();
    s.SetGarmentType(kCardigan);
    s.SetBodyShapeByName("Fitted");
    s.SetBodyLength(kHipLength);
    s.SetFitByName("Close");
    s.SetNecklineByName("V-neck");
    s.SetHemWidth(2.0);
    SetGauges(g, 6.5, 8.5, 7.0, 9.0);
    g.CalculateShapes();
    ASSERT_TRUE(g.GetShapingProblem().IsEmpty());

    const double lower = 200 / 8.5, bottom = 217 / 8.5, eo = 1.1631578947368422 - 1.0;
    std::vector<Expected> expected = {
        {23, kToFront, 67 / 7.0 + eo, bottom, eo, bottom},
        {24, kToFront, 67 / 7.0 + eo, bottom, 67 / 7.0 + eo, lower},
        {23, kToBack, 137 / 7.0 / 2, bottom, 0, bottom},
        {0, kToFront, 137 / 6.5 / 2, lower, eo, lower},
        {9, kToFront, 137 / 6.5 / 2, lower, 131 / 6.5 / 2, 183 / 8.5},
        {10, kToBack, 131 / 6.5 / 2, 183 / 8.5, 117 / 6.5 / 2, 161 / 8.5},
        {3, kToFront, 9.0, 161 / 8.5, 9.0, 145 / 8.5},
        {14, kToFront, 9.0, 145 / 8.5, 137 / 6.5 / 2, 94 / 8.5},
        {4, kToBack, 137 / 6.5 / 2, 94 / 8.5, 137 / 6.5 / 2, 86 / 8.5},
        {15, kToFront, 137 / 6.5 / 2, 86 / 8.5, 123 / 6.5 / 2, 86 / 8.5},
        {19, kToFront, 123 / 6.5 / 2, 84 / 8.5, 111 / 6.5 / 2, 79 / 8.5},
        {5, kToFront, 111 / 6.5 / 2, 79 / 8.5, 111 / 6.5 / 2, 9 / 8.5},
        {2, kToFront, 111 / 6.5 / 2, 9 / 8.5, 49 / 6.5 / 2, 0.0},
        // The V runs from the neck (43 stitches) to the edge offset, its
        // end where the line to the band's middle crosses it: 88 rows.
        {12, kToFront, 43 / 6.5 / 2, 0.0, eo, 88 / 8.5},
        {20, kToFront, eo, 88 / 8.5, eo, bottom},
        {12, kToBack, 43 / 6.5 / 2, 0.0, 15 / 6.5 / 2, 9 / 8.5},
        // Sleeve: length 10 + 19 - 10.5385 + 6.0 = 24.4615; cuff 20 rows;
        // cuff top 189 rows; 30 stitches at the cuff top, cap 101 stitches.
        {6, 0, 0, 189 / 8.5, 30 / 6.5, 189 / 8.5},
        {7, 0, 30 / 6.5, 189 / 8.5, 51 / 6.5, 6.0},
        {16, 0, 51 / 6.5, 6.0, 44 / 6.5, 6.0},
        {17, 0, 44 / 6.5, 49 / 8.5, 38 / 6.5, 44 / 8.5},
        {18, 0, 38 / 6.5, 44 / 8.5, 17 / 6.5, 1 / 8.5},
        {8, 0, 17 / 6.5, 1 / 8.5, 0, 0},
    };
    ExpectSegments(g, expected);
    EXPECT_FALSE(HasSegment(g, 11, kToFront));
    EXPECT_FALSE(HasSegment(g, 13, kToFront));
    // Front edge 129 rows = 15.1765 in: (14.1765 / 3) gives 4 gaps and
    // 2.1765 over, more than half the spacing: 5 gaps, 6 buttons.
    EXPECT_EQ(Measure(g, kPieceFrontBand, 78), 6.0);
    EXPECT_NEAR(Measure(g, kPieceFrontBand, 79), (129 / 8.5 - 1) / 5, kTolerance);
    // The band goes on round the neck's 187 stitches: 81 from the V, 16
    // across the back neck and 90 along its curves.
    EXPECT_NEAR(Measure(g, kPieceFrontBand, 27), 8 / 7.0, kTolerance);
    EXPECT_NEAR(Measure(g, kPieceFrontBand, 28), 129 / 8.5 + 187 * 0.5 / 9.0, kTolerance);
    EXPECT_TRUE(g.GetPiece(kPieceFrontBand)->IsInGarment());
    EXPECT_FALSE(g.GetPiece(kPieceCollar)->IsInGarment());
    // Odd like every width of the body: 137 stitches at the bust.
    EXPECT_EQ(g.GetPiece(kPieceBack)->GetWidthInStitches() % 2, 1);
}

// Child 26, straight Cropped jumper, Tight fit, no hem, Crew neck with a
// ribbed pointed collar, short Raglan sleeves with flat hems; 4.5 x 6 in
// both stitches.
//   ease = 1 - 0.35 / 100 = 0.9965; 26 x 0.9965 / 2 x 4.5 -> 58 stitches
//   armhole (raglan) = half the width, 6.4444; shoulder drop 0.5 (child)
//   lower edge one inch of rows above the back waist: 10.0, no band
//   underarm 6.9444 -> 42 rows; indent 12 / 38 + 0.5 -> 4 stitches
//   neck: 17 / 2 - 2.25 x 1.4142 -> 24 stitches; front 2.25 -> 14 rows
//   raglan cap: 2 x (6.4444 - 2.6590) + 2 -> 43 stitches; as high as the
//   body's raglan line from the underarm to its top: 42 - 6 = 36 rows
TEST(GarmentShaping, AChildsCroppedRaglanJumperWithAPointedCollar)
{
    FreshGarment fresh;
    CKnitGarment& g = fresh.garment;
    CKnitProfile& p = *g.GetProfile();
    p.SetWearer(CKnitProfile::kChild);
    p.SetBust(26), p.SetWaist(22), p.SetHip(27), p.SetHighHip(25), p.SetBackWaistLength(11);
    p.SetWaistToHip(4), p.SetWaistToHighHip(2), p.SetUnderArmLength(11), p.SetHeadCircumference(20);
    p.SetWidthAcrossShoulders(10), p.SetArmholeDepth(5.5), p.SetShoulderToBust(6.5), p.SetWrist(6);
    CKnitStyle& s = *g.GetStyle();
    s.SetBodyLength(kCropped);
    s.SetFitByName("Tight");
    s.SetHemStyleByName("No hem");
    s.SetCollarStyleByName("Ribbed pointed collar");
    s.SetSleeveStyleByName("Raglan");
    s.SetSleeveLengthByName("Short");
    s.SetSleeveHemStyleByName("Flat hem");
    SetGauges(g, 4.5, 6.0, 4.5, 6.0);
    g.CalculateShapes();
    ASSERT_TRUE(g.GetShapingProblem().IsEmpty());

    const double half = 58 / 4.5 / 2;
    std::vector<Expected> expected = {
        {0, kToBoth, half, 10.0, 0, 10.0},
        {4, kToFront, half, 10.0, half, 7.0},
        {15, kToBack, half, 7.0, half - 4 / 4.5, 7.0},
        {5, kToFront, half - 4 / 4.5, 7.0 - 2 / 6.0, 12 / 4.5, 1.0},
        {11, kToFront, 12 / 4.5, 1.0, 12 / 4.5, 7 / 6.0},
        {12, kToFront, 12 / 4.5, 7 / 6.0, 7 / 4.5, 13 / 6.0},
        {13, kToFront, 7 / 4.5, 14 / 6.0, 0, 14 / 6.0},
        {13, kToBack, 12 / 4.5, 1.0, 0, 1.0},
        // Sleeve: length 6.5 + 11 - 6.4444 + 6.0 = 17.0556; cuff top
        // 17.0556 - 8.25 - 0.6667 -> 49 rows, 13 rows below the cap's 36:
        // odd, so the cuff moves a row down, to 50, and the cap keeps the
        // body's rows; 20 stitches there ((9.5556 - 3.5766 x 2.3333 /
        // 11.0556) / 2 = 4.4004 in). The raglan line rises the body's 34
        // rows, from 34 to the top.
        {25, 0, 0, 54 / 6.0, 20 / 4.5, 54 / 6.0},
        {7, 0, 20 / 4.5, 50 / 6.0, 22 / 4.5, 36 / 6.0},
        {16, 0, 22 / 4.5, 36 / 6.0, 18 / 4.5, 36 / 6.0},
        {17, 0, 18 / 4.5, 34 / 6.0, 5 / 4.5, 0.0},
        {8, 0, 5 / 4.5, 0.0, 0, 0},
    };
    ExpectSegments(g, expected);
    for (int code : {23, 24, 3, 14, 2, 19})
        EXPECT_FALSE(HasSegment(g, code, kToFront)) << code;
    // Neck stitches: 1 + 11 along the straight part and curve, 14 across,
    // 24 + 2 x 9 round the back and sleeve tops: 68, 81 for the pointed
    // collar; its points stand out by 2 stitches at each end.
    const auto& inner = Piece(g, kPieceCollar).GetPoints(kPointsCollarInner);
    const auto& outer = Piece(g, kPieceCollar).GetPoints(kPointsCollarOuter);
    ASSERT_EQ(inner.size(), 2u);
    ASSERT_EQ(outer.size(), 2u);
    EXPECT_NEAR(inner[0].x, 2 / 4.5, kTolerance);
    EXPECT_NEAR(inner[1].x, 2 / 4.5 + 81 / 4.5, kTolerance);
    EXPECT_NEAR(outer[0].y, 1.0, kTolerance);
    EXPECT_NEAR(outer[1].x, 4 / 4.5 + 81 / 4.5, kTolerance);
    EXPECT_EQ(outer[1].flag, 1);
}

TEST(GarmentMeasures, EaseByFitYarnWeightAndBust)
{
    struct Case {
        int fit, weight;
        double bust, ease;
    } cases[] = {
        {2, 0, 34, 1.0964}, {4, 2, 34, 1.27}, {4, 2, 60, 1.27}, {0, 0, 30, 0.967}, {0, 0, 24, 0.967}, {3, 1, 40, 1.1769},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GarmentEase(c.fit, c.weight, c.bust), c.ease, 1e-12) << c.fit << " " << c.weight << " " << c.bust;
}

// Set-in armholes are indented by half the width beyond the shoulders, at
// most 3 inches: across shoulders 17, so a front 20 wide gives 10 - 8.5 =
// 1.5, a front 30 wide 15 - 8.5 = 6.5, held at 3; a sleeveless one adds the
// sleeve edge depth (1.5 + 1 = 2.5). Raglan: (34 - 18) x 1.5 / 38 + 0.5.
TEST(GarmentMeasures, ArmholeIndentIsCappedAtThreeInches)
{
    struct Case {
        const char* sleeve;
        const char* length;
        double frontWidth, indent;
    } cases[] = {
        {"Set-in", "Full", 20.0, 1.5},
        {"Set-in", "Full", 30.0, 3.0},
        {"Set-in", "Sleeveless", 20.0, 2.5},
        {"Set-in", "Sleeveless", 24.0, 3.0},
        {"Drop", "Full", 30.0, 0.0},
        {"Raglan", "Full", 30.0, 16 * 1.5 / 38 + 0.5},
    };
    for (const Case& c : cases) {
        FreshGarment fresh;
        fresh.garment.GetProfile()->SetWidthAcrossShoulders(17);
        fresh.garment.GetProfile()->SetBust(34);
        fresh.garment.GetStyle()->SetSleeveStyleByName(c.sleeve);
        fresh.garment.GetStyle()->SetSleeveLengthByName(c.length);
        EXPECT_NEAR(fresh.garment.CalcArmholeIndent(1.0, c.frontWidth), c.indent, 1e-12)
            << c.sleeve << " " << c.length << " " << c.frontWidth;
    }
}

TEST(GarmentMeasures, NeckWidthsOfACrewNeckByWearer)
{
    struct Case {
        int wearer;
        double width, depth;
    } cases[] = {
        {CKnitProfile::kMan, 11 - 3.5 * std::sqrt(2.0), 3.5},
        {CKnitProfile::kWoman, 11 - 3 * std::sqrt(2.0), 3.0},
        {CKnitProfile::kChild, 9.35 - 2.25 * std::sqrt(2.0), 2.25},
        {CKnitProfile::kBaby, 9.35 - 1.5 * std::sqrt(2.0), 1.5},
    };
    for (const Case& c : cases) {
        FreshGarment fresh;
        fresh.garment.GetProfile()->SetWearer(c.wearer);
        GarmentShapingState neck;
        fresh.garment.GetNeckOpening(neck);
        fresh.garment.AdjustNeckForCollar(neck, 8.0);
        EXPECT_NEAR(neck.neckWidth, c.width, 1e-12) << c.wearer;
        EXPECT_NEAR(neck.frontNeckDepth, c.depth, 1e-12) << c.wearer;
        EXPECT_EQ(neck.backNeckDepth, 1.0);
    }
    // A V-neck is as deep as the armhole, deeper only for a wider collar.
    FreshGarment fresh;
    fresh.garment.GetStyle()->SetNecklineByName("V-neck");
    GarmentShapingState neck;
    fresh.garment.GetNeckOpening(neck);
    fresh.garment.AdjustNeckForCollar(neck, 8.0);
    EXPECT_EQ(neck.frontNeckDepth, 8.0);
    fresh.garment.GetStyle()->SetCollarWidth(2.0);
    fresh.garment.GetNeckOpening(neck);
    fresh.garment.AdjustNeckForCollar(neck, 8.0);
    const double half = (11 - 3 * std::sqrt(2.0)) / 2;
    EXPECT_NEAR(neck.frontNeckDepth, 8.0 + 1.0 / std::sin(std::atan(half / 8.0)), 1e-12);
}

TEST(GarmentFrontBand, ButtonsAlongTheFrontEdge)
{
    struct Case {
        double edge, spacing, buttons, gap;
        bool noted;
    } cases[] = {
        {10.0, 3.0, 4, 3.0, false},
        {12.0, 3.0, 5, 2.75, false}, // 11 / 3 leaves 2 over: one gap more
        // Shorter than 1 inch and half the spacing: one button, no spacing.
        {2.4, 3.0, 1, 0.0, true},
        {0.5, 3.0, 1, 0.0, true},
        {10.0, 0.0, 1, 0.0, true},
    };
    for (const Case& c : cases) {
        FreshGarment fresh;
        CKnitGarment& g = fresh.garment;
        g.GetStyle()->SetGarmentType(kCardigan);
        g.GetStyle()->SetButtonSpacing(c.spacing);
        const CDoublePoint top(0.5, 2.0), bottom(0.5, 2.0 + c.edge);
        g.GetPieceSet()->SetOutlineSegment(&top, &bottom, kElemFrontEdge, kToFront);
        int neckCount = 100;
        g.SetFrontBandShape(1.0, neckCount);
        EXPECT_EQ(Measure(g, kPieceFrontBand, 78), c.buttons) << c.edge << " " << c.spacing;
        EXPECT_EQ(Measure(g, kPieceFrontBand, 79), c.gap) << c.edge << " " << c.spacing;
        EXPECT_EQ(g.GetShapingProblem().IsEmpty(), !c.noted);
        // A vertical rib band joins the neck once on each side: 6 stitches.
        EXPECT_EQ(neckCount, 112);
    }
}

TEST(GarmentShaping, AFrontPlacketBandJoinsTheNeckCountOnce)
{
    FreshGarment fresh;
    CKnitGarment& g = fresh.garment;
    g.GetStyle()->SetSleeveStyleByName("Drop");
    g.GetStyle()->SetNecklineByName("Front placket");
    g.CalculateShapes();
    // The crew neck of the straight jumper above (113 stitches) with its
    // bottom line ending at the edge offset 3 / 5.75: 8 stitches a side
    // instead of 11; then the band's 6 stitches on each side, once.
    const auto& inner = Piece(g, kPieceCollar).GetPoints(kPointsCollarInner);
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_NEAR(inner[1].x, (113 - 6 + 12) / 5.75, kTolerance);
    EXPECT_TRUE(g.GetPiece(kPieceFrontBand)->IsInGarment());
    std::vector<Expected> expected = {
        {13, kToFront, 11 / 5.75, 3.2, 3 / 5.75, 3.2},
        {76, kToFront, 3 / 5.75, 3.2, 3 / 5.75, 63 / 7.5},
        {77, kToFront, 3 / 5.75, 63 / 7.5, 0, 63 / 7.5},
    };
    ExpectSegments(g, expected);
}

TEST(GarmentShaping, ABatwingSleeveThatIsNotFullIsHalfTheUpperArmWideAtTheCuff)
{
    FreshGarment fresh;
    CKnitGarment& g = fresh.garment;
    g.GetStyle()->SetSleeveStyleByName("Drop");
    g.GetStyle()->SetSleeveShapeByName("Batwing");
    g.GetStyle()->SetSleeveLengthByName("Three quarter");
    g.CalculateShapes();
    // 11 x 1.1244 / 2 = 6.1842 -> 36 stitches at 5.75.
    CGarmentSegment top;
    g.GetPieceSet()->GetOutlineSegment(&top, kElemSleeveTop, 0);
    EXPECT_NEAR(top.b.x, 36 / 5.75, kTolerance);
}

TEST(GarmentShaping, AGaugeOfZeroLeavesTheGarmentUnshapedWithAReason)
{
    for (int piece : {kPieceFront, kPieceSleeve, kPieceCollar}) {
        FreshGarment fresh;
        CKnitGarment& g = fresh.garment;
        g.GetPiece(piece)->GetKnitDefaults()->SetRowsPerInch2(0.0);
        g.CalculateShapes();
        EXPECT_FALSE(g.GetShapingProblem().IsEmpty());
        for (int index = 0; index < kPieceCount; ++index)
            EXPECT_FALSE(g.GetPiece(index)->IsInGarment()) << piece << " " << index;
        // Shaped again once the tension is set.
        g.GetPiece(piece)->GetKnitDefaults()->SetRowsPerInch2(7.5);
        g.CalculateShapes();
        EXPECT_TRUE(g.GetShapingProblem().IsEmpty());
        EXPECT_TRUE(g.GetPiece(kPieceFront)->IsInGarment());
    }
    FreshGarment fresh;
    fresh.garment.GetProfile()->SetMeasureInches(3, std::nan(""));
    fresh.garment.CalculateShapes();
    EXPECT_FALSE(fresh.garment.GetShapingProblem().IsEmpty());
}

TEST(GarmentShaping, ADolmanIsOnePieceOfBackFrontAndSleeve)
{
    FreshGarment fresh;
    CKnitGarment& g = fresh.garment;
    g.GetStyle()->SetSleeveStyleByName("Dolman");
    g.GetStyle()->SetShoulderShaping(0);
    g.CalculateShapes();
    for (int index : {kPieceFront, kPieceBack, kPieceSleeve})
        EXPECT_FALSE(g.GetPiece(index)->IsInGarment()) << index;
    EXPECT_TRUE(g.GetPiece(kPieceDolman)->IsInGarment());
    CGarmentSegment front, back, backHem, dolmanFront, dolmanBack, bust, underarm, sleeve, dolmanSleeve;
    CGarmentPieceSet& set = *g.GetPieceSet();
    set.GetOutlineSegment(&backHem, kElemHemBottom, kToBack);
    set.GetOutlineSegment(&front, kElemLowerEdge, kToFront);
    set.GetOutlineSegment(&back, kElemLowerEdge, kToBack);
    set.GetOutlineSegment(&sleeve, kElemSleeveTop, 0);
    g.GetPiece(kPieceDolman)->GetOutlineSegment(&dolmanFront, 41);
    g.GetPiece(kPieceDolman)->GetOutlineSegment(&dolmanBack, 66);
    g.GetPiece(kPieceDolman)->GetOutlineSegment(&bust, 50);
    g.GetPiece(kPieceDolman)->GetOutlineSegment(&underarm, 44);
    g.GetPiece(kPieceDolman)->GetOutlineSegment(&dolmanSleeve, 68);
    const double length = set.GetPieceLength(kPieceBack);
    EXPECT_EQ(length, 20.0); // the hem band's bottom is the Back's lowest line
    EXPECT_EQ(length, backHem.a.y);
    EXPECT_EQ(dolmanFront.a.y, length + front.a.y);
    EXPECT_EQ(dolmanBack.a.y, length - back.a.y);
    EXPECT_EQ(dolmanBack.b.x, 0.0);
    // A straight body has no bust line: the sleeve starts at the side of
    // the body, 110 / 5.75 / 2 = 9.5652 in out, where the side rises to the
    // underarm.
    EXPECT_TRUE(IsSegmentEmpty(bust));
    EXPECT_NEAR(underarm.b.x, 110 / 5.75 / 2, 1e-9);
    EXPECT_NEAR(dolmanSleeve.b.x, 110 / 5.75 / 2 + sleeve.b.y, 1e-9);
    EXPECT_EQ(dolmanSleeve.b.y, length - sleeve.b.x);
}

// The dolman's chart and measures follow from where its sleeves lie. The
// built-in Woman 34 as a straight dolman jumper with cap sleeves, worked
// sideways at 7.5 stitches and 5.75 rows an inch:
//   ribbed cuff (34 - 30) x 0.5 / 26 + 1.5 = 1.577 -> 12 rows at 7.5 = 1.6
//   cuff top 0.5 + 1.6 - 1.6 = 0.5 -> 3 rows at 5.75 = 0.5217; the cuff's
//   lower edge 0.5217 + 1.6 = 2.1217; the seam's top 0 made even from the
//   cuff top (3 rows, odd) = 1 / 5.75 = 0.1739
// Each sleeve reaches out from the body's side, 110 / 5.75 / 2 = 9.5652 in:
// the chart is 2 x (9.5652 + 2.1217) x 5.75 = 134.4 -> 134 stitches wide,
// and the sleeve seam 2.1217 - 0.1739 = 1.9 in.
TEST(GarmentShaping, AStraightDolmansCapSleevesReachOutFromItsSides)
{
    FreshGarment fresh;
    CKnitGarment& g = fresh.garment;
    g.GetStyle()->SetSleeveStyleByName("Dolman");
    g.GetStyle()->SetSleeveLengthByName("Cap");
    g.GetStyle()->SetShoulderShaping(0);
    g.CalculateShapes();
    ASSERT_TRUE(g.GetShapingProblem().IsEmpty());
    CGarmentSegment cuff, seam;
    g.GetPieceSet()->GetOutlineSegment(&cuff, kElemCuffBottom, 0);
    g.GetPieceSet()->GetOutlineSegment(&seam, kElemSleeveSeam, 0);
    ASSERT_NEAR(cuff.a.y, 0.5217 + 1.6, 1e-4);
    ASSERT_NEAR(seam.b.y, 0.1739, 1e-4);
    CGarmentPiece& dolman = *g.GetPiece(kPieceDolman);
    EXPECT_EQ(dolman.GetWidthInStitches(), 134);
    MemoryStream memory;
    dolman.WriteDimensions(memory.stream);
    std::string text;
    for (BYTE b : memory.Bytes())
        text.push_back(b ? (char)b : '|');
    EXPECT_NE(text.find("|Sleeve_seam 1.9 in|"), std::string::npos) << text;
}

TEST(GarmentPieces, CastOnCountsTruncateAfterAddingATenThousandth)
{
    for (const auto& [halfWidth, stitches] : {std::pair{3.4999, 34}, std::pair{3.5, 35}}) {
        CGarmentSleevePiece sleeve(nullptr, CKnitDefaults());
        sleeve.GetKnitDefaults()->SetStitchesPerInch1(5.0);
        const CDoublePoint a(0, 1), b(halfWidth, 1);
        sleeve.SetOutlineSegment(&a, &b, kElemSleeveTop);
        EXPECT_EQ(sleeve.GetWidthInStitches(), stitches) << halfWidth;
    }
}

// The cuff (or armhole band) depth by sleeve length, wearer size and hem,
// snapped to the sleeve's 10 rows per inch. Worked by hand, b = 44 (not
// small) or a woman of bust 26 (small because below 30):
//   sleeveless: 26 x 0.5 / 38 + 0.5 = 0.842 -> 0.8; small 8 x 0.5 / 38 + 0.5 -> 0.6
//   cap, large: 7 / 26 + 1.5 = 1.769 -> 1.8, + 0.75 -> 1.0, + 1.0 -> 1.3
//   cap, small: 0.75 -> 0.8 (7.5 + 0.5 = 8 rows), 2 / 14 + 0.5 = 0.643 -> 0.6, 1.0
//   full, large: 7 / 26 + 2 = 2.269 -> 2.3, + 1 -> 1.3, 14 / 26 + 1.5 = 2.038 -> 2.0
//   full, small: 8 / 14 + 1 = 1.571 -> 1.6, 4 / 14 + 0.5 = 0.786 -> 0.8, 4 / 14 + 1 = 1.286 -> 1.3
TEST(GarmentMeasures, SleeveEdgeDepthByLengthWearerAndHem)
{
    struct Case {
        const char* length;
        const char* sleeve;
        const char* hem;
        double bust, depth;
    } cases[] = {
        {"Sleeveless", "Set-in", "Ribbed", 44, 0.8},
        {"Sleeveless", "Set-in", "Folded hem", 26, 0.6},
        {"Cap", "Drop", "Flat hem", 44, 0.8},
        {"Cap", "Indented", "Ribbed", 44, 0.8},
        {"Cap", "Set-in", "Ribbed", 44, 1.8},
        {"Short", "Set-in", "Flat hem", 44, 1.0},
        {"Short", "Drop", "Folded hem", 44, 1.3},
        {"Cap", "Set-in", "Fitted rib", 26, 0.8},
        {"Short", "Set-in", "Flat hem", 26, 0.6},
        {"Short", "Set-in", "Folded hem", 26, 1.0},
        {"Full", "Set-in", "Ribbed", 44, 2.3},
        {"Three quarter", "Drop", "Flat hem", 44, 1.3},
        {"Full", "Drop", "Folded hem", 44, 2.0},
        {"Full", "Set-in", "Ribbed", 26, 1.6},
        {"Three quarter", "Set-in", "Flat hem", 26, 0.8},
        {"Full", "Raglan", "Folded hem", 26, 1.3},
        {"Full", "Set-in", "No hem", 44, 0.0},
    };
    for (const Case& c : cases) {
        FreshGarment fresh;
        fresh.garment.GetProfile()->SetWearer(CKnitProfile::kWoman);
        fresh.garment.GetProfile()->SetBust(c.bust);
        fresh.garment.GetStyle()->SetSleeveLengthByName(c.length);
        fresh.garment.GetStyle()->SetSleeveStyleByName(c.sleeve);
        fresh.garment.GetStyle()->SetSleeveHemStyleByName(c.hem);
        fresh.garment.GetPiece(kPieceSleeve)->GetKnitDefaults()->SetRowsPerInch2(10.0);
        EXPECT_NEAR(fresh.garment.CalcSleeveEdgeDepth(), c.depth, kTolerance)
            << c.length << " " << c.sleeve << " " << c.hem << " " << c.bust;
    }
    // A child is small at any bust: 0.75 -> 0.8 rather than 1.8.
    FreshGarment child;
    child.garment.GetProfile()->SetWearer(CKnitProfile::kChild);
    child.garment.GetProfile()->SetBust(44);
    child.garment.GetStyle()->SetSleeveLengthByName("Short");
    child.garment.GetStyle()->SetSleeveStyleByName("Set-in");
    child.garment.GetStyle()->SetSleeveHemStyleByName("Ribbed");
    child.garment.GetPiece(kPieceSleeve)->GetKnitDefaults()->SetRowsPerInch2(10.0);
    EXPECT_NEAR(child.garment.CalcSleeveEdgeDepth(), 0.8, kTolerance);
}

// Armhole depth and shoulder drop. A woman of bust 34, armhole 7, back
// waist 16, Classic fit; the front knits a fine yarn (6 per inch), the
// sleeve a medium one (5.75) unless it says heavy (3.5). Worked by hand:
//   medium: 7 x (1 + (11.5 + 0.235 x 4) / 100) = 7 x 1.1244 = 7.8708
//   heavy:  7 x (1 + (15.2 + 0.093 x 4) / 100) = 7 x 1.15572 = 8.09004
//   raglan: front 20 x 0.5 = 10; batwing 16 - 1, 16 - 1 - 0.5 x 2, 16
//   sleeveless set-in or shallow cap adds the cuff depth 1.25
TEST(GarmentMeasures, ArmholeDepthAndShoulderDrop)
{
    struct Case {
        const char* sleeve;
        const char* shape;
        const char* length;
        int bodyLength;
        double sleevePerInch, depth;
    } cases[] = {
        {"Drop", "Tapered", "Full", kHipLength, 5.75, 7.8708},
        {"Drop", "Tapered", "Full", kHipLength, 3.5, 8.09004},
        {"Raglan", "Tapered", "Full", kHipLength, 5.75, 10.0},
        {"Drop", "Batwing", "Full", kWaistLength, 5.75, 15.0},
        {"Drop", "Batwing", "Full", kCropped, 5.75, 14.0},
        {"Drop", "Batwing", "Full", kBelowWaist, 5.75, 16.0},
        {"Set-in", "Tapered", "Sleeveless", kHipLength, 5.75, 9.1208},
        {"Shallow cap", "Tapered", "Sleeveless", kHipLength, 5.75, 9.1208},
        {"Drop", "Tapered", "Sleeveless", kHipLength, 5.75, 7.8708},
    };
    for (const Case& c : cases) {
        FreshGarment fresh;
        CKnitProfile& profile = *fresh.garment.GetProfile();
        profile.SetWearer(CKnitProfile::kWoman);
        profile.SetBust(34);
        profile.SetArmholeDepth(7);
        profile.SetBackWaistLength(16);
        CKnitStyle& style = *fresh.garment.GetStyle();
        style.SetFitByName("Classic");
        style.SetSleeveStyleByName(c.sleeve);
        style.SetSleeveShapeByName(c.shape);
        style.SetSleeveLengthByName(c.length);
        style.SetBodyLength(c.bodyLength);
        style.SetShoulderShaping(0);
        fresh.garment.GetPiece(kPieceFront)->GetKnitDefaults()->SetStitchesPerInch1(6.0);
        fresh.garment.GetPiece(kPieceSleeve)->GetKnitDefaults()->SetStitchesPerInch1(c.sleevePerInch);
        double drop = -1;
        EXPECT_NEAR(fresh.garment.CalcArmholeDepth(1.25, 20.0, drop, 2.0), c.depth, kTolerance)
            << c.sleeve << " " << c.shape << " " << c.length << " " << c.bodyLength << " " << c.sleevePerInch;
        EXPECT_EQ(drop, 0.0);
    }
    // With shoulder shaping: 1 inch for a grown wearer, half for a child or
    // a bust below 30.
    struct Drop {
        int wearer;
        double bust, drop;
    } drops[] = {{CKnitProfile::kWoman, 34, 1.0}, {CKnitProfile::kMan, 30, 1.0}, {CKnitProfile::kChild, 34, 0.5},
                 {CKnitProfile::kBaby, 34, 0.5}, {CKnitProfile::kWoman, 29.5, 0.5}};
    for (const Drop& d : drops) {
        FreshGarment fresh;
        fresh.garment.GetProfile()->SetWearer(d.wearer);
        fresh.garment.GetProfile()->SetBust(d.bust);
        fresh.garment.GetStyle()->SetShoulderShaping(1);
        double drop = -1;
        fresh.garment.CalcArmholeDepth(1.0, 20.0, drop, 2.0);
        EXPECT_EQ(drop, d.drop) << d.wearer << " " << d.bust;
    }
}

// A fitted body's widths keep the parity of the first. Woman of bust 34,
// Classic fit, the front in medium yarn (ease 1.1244). Worked by hand:
//   hip 36 on the front: 36 x 1.1244 / 2 x 5.75 = 116.38 -> 116, even
//   waist 30 then: 30 x 1.1244 / 2 x 5.75 = 96.98 -> 97, odd -> 98
//   the back at 6 per inch still takes the front's ease:
//   36 x 1.1244 / 2 x 6 = 121.4 -> 121 (the back's own fine-yarn ease,
//   1.0964, would give 118)
TEST(GarmentMeasures, AFittedBodyKeepsOneStitchParity)
{
    FreshGarment fresh;
    fresh.garment.GetProfile()->SetWearer(CKnitProfile::kWoman);
    fresh.garment.GetProfile()->SetBust(34);
    CKnitStyle& style = *fresh.garment.GetStyle();
    style.SetFitByName("Classic");
    style.SetBodyShapeByName("Fitted");
    fresh.garment.GetPiece(kPieceFront)->GetKnitDefaults()->SetStitchesPerInch2(6.5);
    fresh.garment.GetPiece(kPieceBack)->GetKnitDefaults()->SetStitchesPerInch1(6.0);

    int parity = -1;
    double rib = 0, width = 0;
    fresh.garment.CalcEvenWidth(36, parity, rib, width, kPieceFront);
    EXPECT_EQ(parity, 0);
    EXPECT_NEAR(width, 116 / 5.75, kTolerance);
    EXPECT_NEAR(rib, 116 / 6.5, kTolerance);
    fresh.garment.CalcEvenWidth(30, parity, rib, width, kPieceFront);
    EXPECT_NEAR(width, 98 / 5.75, kTolerance);
    parity = 1;
    fresh.garment.CalcEvenWidth(30, parity, rib, width, kPieceFront);
    EXPECT_NEAR(width, 97 / 5.75, kTolerance);

    parity = -1;
    fresh.garment.CalcEvenWidth(36, parity, rib, width, kPieceBack);
    EXPECT_EQ(parity, 1);
    EXPECT_NEAR(width, 121 / 6.0, kTolerance);

    // A straight body leaves every output as it was.
    style.SetBodyShapeByName("Straight");
    parity = -1;
    rib = width = 2.5;
    fresh.garment.CalcEvenWidth(36, parity, rib, width, kPieceFront);
    EXPECT_EQ(parity, -1);
    EXPECT_EQ(width, 2.5);
    EXPECT_EQ(rib, 2.5);
}

// The hem is the style's hem width, cut to the room between the lower edge
// and the next shaping line, snapped to each piece's second row gauge
// (front 7.5, back 9). Worked by hand:
//   room 1.0: front 7.5 + 0.5 -> 8 rows = 1.0667, back 9 + 0.5 -> 9 rows = 1.0
//   room 10, hem 1.5: front 11.25 + 0.5 -> 11 rows = 1.4667, back 13.5 + 0.5 -> 14 rows = 1.5556
TEST(GarmentMeasures, HemDepthIsCutToTheRoomBelowTheNextLine)
{
    struct Case {
        double top, bottom, front, back;
    } cases[] = {{10, 11, 8 / 7.5, 1.0}, {10, 20, 11 / 7.5, 14 / 9.0}};
    for (const Case& c : cases) {
        FreshGarment fresh;
        fresh.garment.GetStyle()->SetHemWidth(1.5);
        fresh.garment.GetPiece(kPieceBack)->GetKnitDefaults()->SetRowsPerInch2(9.0);
        double front = 0, back = 0;
        fresh.garment.CalcHemDepth(front, back, c.top, c.bottom);
        EXPECT_NEAR(front, c.front, kTolerance) << c.top << " " << c.bottom;
        EXPECT_NEAR(back, c.back, kTolerance) << c.top << " " << c.bottom;
    }
}

// A boat neckline's top, on the woman's straight jumper with drop sleeves
// of the first test (110 stitches across, lower edge at row 142). Worked
// by hand:
//   neck 22 / 2 = 11 in -> 63 stitches, made even like the 110: 64, so the
//   shoulder ends at 32 / 5.75
//   no shoulder shaping: underarm 7.5 x 1.1244 -> 63 rows, 79 from the
//   edge, odd, so 64 rows = 8.5333
//   a collar of width 1 on a boat without shoulder shaping drops the top
//   to 8 rows (1 x 7.5 + 0.5); without a band the top is flat at 0;
//   with shoulder shaping the neck stays at 0 below the 1-inch drop
TEST(GarmentShaping, ABoatNecklinesTopIsFlatWithoutABand)
{
    struct Case {
        const char* collar;
        int shoulderShaping;
        double armholeTop, neckY;
    } cases[] = {
        {"No band", 0, 0.0, 0.0},
        {"Ribbed", 0, 8 / 7.5, 8 / 7.5},
        {"Ribbed", 1, 8 / 7.5, 0.0},
    };
    const double half = 110 / 5.75 / 2;
    for (const Case& c : cases) {
        FreshGarment fresh;
        CKnitGarment& g = fresh.garment;
        g.GetProfile()->SetHeadCircumference(22);
        g.GetStyle()->SetSleeveStyleByName("Drop");
        g.GetStyle()->SetNecklineByName("Boat");
        g.GetStyle()->SetCollarStyleByName(c.collar);
        g.GetStyle()->SetCollarWidth(1.0);
        g.GetStyle()->SetShoulderShaping(c.shoulderShaping);
        g.CalculateShapes();
        ASSERT_TRUE(g.GetShapingProblem().IsEmpty());
        SCOPED_TRACE(std::string(c.collar) + (c.shoulderShaping ? " shaped" : " unshaped"));
        const double underarm = c.shoulderShaping ? 72 / 7.5 : 64 / 7.5;
        std::vector<Expected> expected;
        for (int to : {kToFront, kToBack}) {
            expected.push_back({5, to, half, underarm, half, c.armholeTop});
            expected.push_back({2, to, half, c.armholeTop, 32 / 5.75, c.neckY});
            expected.push_back({13, to, 32 / 5.75, c.neckY, 0, c.neckY});
        }
        ExpectSegments(g, expected);
        EXPECT_FALSE(HasSegment(g, 12, kToFront));
    }
}

// Which sleeve elements each sleeve sends: a sleeveless garment with a hem
// only its armhole band (25, 26) and the closing top (8); a full set-in
// sleeve its cuff, sides and three cap lines; a saddle shoulder the saddle
// side and top (21, 22) after element 8. No hip pockets send no pocket line.
TEST(GarmentShaping, EachSleeveSendsOnlyItsOwnElements)
{
    const int sleeveElements[] = {6, 7, 8, 16, 17, 18, 21, 22, 25, 26};
    struct Case {
        const char* length;
        const char* sleeve;
        int saddle;
        std::vector<int> sent;
    } cases[] = {
        {"Sleeveless", "Set-in", 0, {8, 25, 26}},
        {"Full", "Set-in", 0, {6, 7, 8, 16, 17, 18, 25, 26}},
        {"Full", "Set-in", 1, {6, 7, 8, 16, 17, 18, 21, 22, 25, 26}},
        {"Full", "Drop", 0, {6, 7, 8, 25, 26}},
    };
    for (const Case& c : cases) {
        FreshGarment fresh;
        CKnitGarment& g = fresh.garment;
        g.GetStyle()->SetSleeveLengthByName(c.length);
        g.GetStyle()->SetSleeveStyleByName(c.sleeve);
        g.GetStyle()->SetSaddleShoulder(c.saddle);
        g.GetStyle()->SetHipPocketsByName("No pockets");
        g.CalculateShapes();
        ASSERT_TRUE(g.GetShapingProblem().IsEmpty());
        for (int code : sleeveElements) {
            const bool expected = std::find(c.sent.begin(), c.sent.end(), code) != c.sent.end();
            EXPECT_EQ(HasSegment(g, code, 0), expected) << c.length << " " << c.sleeve << " " << c.saddle << " " << code;
        }
        EXPECT_FALSE(HasSegment(g, kElemHipPocketLine, kToFront));
        EXPECT_FALSE(g.GetPiece(kPieceHipPocket)->IsInGarment());
    }
}

// The sleeve cap numbers with the sleeve knitted at 3 stitches and 4 rows
// an inch (tan 0.75, cos 0.8), armhole 9, indent 2. Worked by hand:
//   set-in: cap0 = 0.75 x 2 x 0.5 = 0.75; d = 1 / 0.8 = 1.25;
//   m = 2 x (1 + 1.25 + 9 - 0.75) = 21; o = 5.25; r = (21 + 1 - 2 - 2.5 -
//   5.25) / 2 = 6.125; cap1 = 6 - 0.75 = 5.25; cap2 = sqrt(6.125^2 -
//   5.25^2); cap3 = 2 cap2 + 4 + 5.25
//   indent 0: cap0 = 0, d = 0, m = 18, o = 4.5, r = 7.25, cap1 = 6
//   shallow: e = (21 + 1 - 2) / 3 = 20 / 3; cap1 = 3; cap2 = sqrt(e^2 - 9);
//   cap3 = 2 cap2 + 2 + e
// Rounded, keeping the sums: set-in cap0 0.75 -> 3 rows = 0.75, cap0 + cap1
// = 6 -> 24 rows, so cap1 5.25; cap3 15.5597 x 3 -> 47 stitches, cap2 +
// cap3 = 18.7145 x 3 -> 56, so cap2 = 9 / 3 = 3. Drop: cap3 = 2 x 9 = 18.
// Raglan, front 20, neck 6: s = 7, cap3 = 16, cap1 = 9 - 1 = 8. Shaped
// indented: cap1 = 0.75 x 2 = 1.5, cap3 = 18.
TEST(GarmentMeasures, SleeveCapNumbers)
{
    FreshGarment fresh;
    CKnitGarment& g = fresh.garment;
    g.GetPiece(kPieceSleeve)->GetKnitDefaults()->SetStitchesPerInch1(3.0);
    g.GetPiece(kPieceSleeve)->GetKnitDefaults()->SetRowsPerInch1(4.0);
    const double setIn2 = std::sqrt(6.125 * 6.125 - 5.25 * 5.25);
    const double zero2 = std::sqrt(7.25 * 7.25 - 36.0);
    const double e = 20.0 / 3;
    const double shallow2 = std::sqrt(e * e - 9.0);
    struct Case {
        const char* what;
        double indent;
        double cap[4];
    } shapes[] = {
        {"set-in", 2.0, {0.75, 5.25, setIn2, 2 * setIn2 + 9.25}},
        {"set-in, no indent", 0.0, {0.0, 6.0, zero2, 2 * zero2 + 4.5}},
        {"shallow", 2.0, {0.75, 3.0, shallow2, 2 * shallow2 + 2 + e}},
    };
    for (const Case& c : shapes) {
        double cap[4] = {};
        if (std::string(c.what) == "shallow")
            g.CalcShallowCapShape(9.0, c.indent, cap);
        else
            g.CalcSetInCapShape(9.0, c.indent, cap);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(cap[i], c.cap[i], kTolerance) << c.what << " cap" << i;
    }
    struct Rounded {
        const char* sleeve;
        double cap[4];
    } rounded[] = {
        {"Set-in", {0.75, 5.25, 3.0, 47 / 3.0}},
        {"Drop", {0, 0, 0, 18.0}},
        {"Raglan", {0, 8.0, 0, 16.0}},
        {"Shaped indented", {0, 1.5, 0, 18.0}},
    };
    for (const Rounded& r : rounded) {
        g.GetStyle()->SetSleeveStyleByName(r.sleeve);
        g.GetStyle()->SetSleeveLengthByName("Full");
        g.GetStyle()->SetSaddleShoulder(0);
        double cap[4] = {};
        g.CalcSleeveCap(9.0, 2.0, 1.0, 6.0, 0.0, 0.0, 20.0, cap);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(cap[i], r.cap[i], kTolerance) << r.sleeve << " cap" << i;
    }
}

// The other sleeve styles' cap numbers, the sleeve at 3 stitches and 4
// rows an inch, armhole 9, indent 2, sleeve edge 1.5, neck 6, front 20,
// saddle 4 wide and 1 from the neck. Worked by hand:
//   shallow: cap0 0.75 (3 rows); cap0 + cap1 = 3.75 -> 15 rows, cap1 3;
//   cap2 = sqrt((20/3)^2 - 9) = 5.9535, cap3 = 2 cap2 + 2 + 20/3 =
//   20.5737 -> 61.72 + 0.5: 62 stitches; cap2 + cap3 = 26.5272 -> 80, so
//   cap2 = 18 / 3 = 6
//   raglan, sleeveless: t = 9 - 1.5 = 7.5 (30 rows); s = 10 - 3 = 7, cap3
//   = 16
//   raglan with a saddle: s = 10 - 2 - 3 - 1 = 4, t = 9 - 2 = 7; with h
//   cos phi = t and h sin phi = s, sin(75 - phi) h = 7 sin 75 - 4 cos 75
//   = 5.7262 and cos(75 - phi) h = 7 cos 75 + 4 sin 75 = 5.6754; cap3 =
//   2 (2 + 5.7262 + 2) = 19.4524 -> 58.36 + 0.5: 58 stitches (19 1/3);
//   cap1 -> 22.70 + 0.5: 23 rows (5.75)
//   indented: cap3 = 2 x 9 = 18; dolman: 2 x 9.1 = 18.2 rounded with the
//   gauges swapped, to 4 an inch across: 72.8 + 0.5 -> 73 (18.25; at 3
//   it would be 55 / 3)
TEST(GarmentMeasures, SleeveCapNumbersOfTheOtherStyles)
{
    FreshGarment fresh;
    CKnitGarment& g = fresh.garment;
    g.GetPiece(kPieceSleeve)->GetKnitDefaults()->SetStitchesPerInch1(3.0);
    g.GetPiece(kPieceSleeve)->GetKnitDefaults()->SetRowsPerInch1(4.0);
    struct Case {
        const char* sleeve;
        const char* length;
        int saddle;
        double armhole;
        double cap[4];
    } cases[] = {
        {"Shallow cap", "Full", 0, 9.0, {0.75, 3.0, 6.0, 62 / 3.0}},
        {"Raglan", "Sleeveless", 0, 9.0, {0, 7.5, 0, 16.0}},
        {"Raglan", "Full", 1, 9.0, {0, 5.75, 0, 58 / 3.0}},
        {"Indented", "Full", 0, 9.0, {0, 0, 0, 18.0}},
        {"Dolman", "Full", 0, 9.1, {0, 0, 0, 18.25}},
    };
    for (const Case& c : cases) {
        g.GetStyle()->SetSleeveStyleByName(c.sleeve);
        g.GetStyle()->SetSleeveLengthByName(c.length);
        g.GetStyle()->SetSaddleShoulder(c.saddle);
        double cap[4] = {};
        g.CalcSleeveCap(c.armhole, 2.0, 1.5, 6.0, 4.0, 1.0, 20.0, cap);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(cap[i], c.cap[i], kTolerance) << c.sleeve << " " << c.length << " cap" << i;
    }
}

// Sleeve length and cuff top, bust 34, under arm 17, front 20 wide, cap
// height 6, indent 2. Worked by hand:
//   length: 34 / 4 + 17 - 10 = 15.5 (Drop); + 2 (Indented); + 6 (Set-in,
//   Raglan); a saddle adds its offset 1.5 except on a raglan
//   cuff top of a 20-inch sleeve, cuff 1 deep, at 4 rows an inch: Full 20 -
//   1 = 19, a folded hem halves the cuff: 19.5; Three quarter 20 - 4.25 - 1
//   = 14.75; Short 20 - 12.75 - 1 = 6.25; Cap on a set-in sleeve 6 + 0.5
//   (+ 1 - 1), without a hem 7.5; Cap on Drop and Sleeveless: the saddle
//   offset alone
TEST(GarmentMeasures, SleeveLengthAndCuffTop)
{
    struct Length {
        const char* sleeve;
        int saddle;
        double length;
    } lengths[] = {{"Drop", 0, 15.5},   {"Indented", 0, 17.5}, {"Shaped indented", 0, 17.5},
                   {"Set-in", 0, 21.5}, {"Raglan", 0, 21.5},   {"Shallow cap", 1, 23.0},
                   {"Drop", 1, 17.0},   {"Raglan", 1, 21.5}};
    for (const Length& l : lengths) {
        FreshGarment fresh;
        fresh.garment.GetProfile()->SetBust(34);
        fresh.garment.GetProfile()->SetUnderArmLength(17);
        fresh.garment.GetStyle()->SetSleeveStyleByName(l.sleeve);
        fresh.garment.GetStyle()->SetSaddleShoulder(l.saddle);
        EXPECT_NEAR(fresh.garment.CalcSleeveLength(20.0, 2.0, 1.5, 6.0), l.length, kTolerance)
            << l.sleeve << " " << l.saddle;
    }
    struct Cuff {
        const char* length;
        const char* sleeve;
        const char* hem;
        double saddleOffset, top;
    } cuffs[] = {
        {"Full", "Set-in", "Ribbed", 0, 19.0},          {"Full", "Set-in", "Folded hem", 0, 19.5},
        {"Three quarter", "Drop", "Flat hem", 0, 14.75}, {"Short", "Drop", "Ribbed", 0, 6.25},
        {"Cap", "Set-in", "Ribbed", 0, 6.5},            {"Cap", "Set-in", "No hem", 0, 7.5},
        {"Cap", "Drop", "Ribbed", 1.5, 1.5},            {"Sleeveless", "Set-in", "Ribbed", 1.5, 1.5},
    };
    for (const Cuff& c : cuffs) {
        FreshGarment fresh;
        fresh.garment.GetProfile()->SetUnderArmLength(17);
        fresh.garment.GetStyle()->SetSleeveLengthByName(c.length);
        fresh.garment.GetStyle()->SetSleeveStyleByName(c.sleeve);
        fresh.garment.GetStyle()->SetSleeveHemStyleByName(c.hem);
        EXPECT_NEAR(fresh.garment.CalcCuffTop(6.0, c.saddleOffset, 20.0, 1.0, 4.0), c.top, kTolerance)
            << c.length << " " << c.sleeve << " " << c.hem;
    }
}

// A crew-neck cardigan's front band, bust 34, 5.75 stitches an inch:
// band (34 - 18) x 0.8 / 38 + 0.7 = 1.0368 in, the edge offset half of it
// snapped: 0.5184 x 5.75 + 0.5 -> 3 stitches. A butted edge halves the
// band: 0.5184 -> 3 stitches wide, an overlapped one keeps 1.0368 -> 6.
// Without a band there is no offset.
TEST(GarmentShaping, ACardigansBandWidthAndEdgeOffsetByFrontJoin)
{
    struct Case {
        const char* join;
        const char* band;
        double offset, bandWidth;
    } cases[] = {
        {"Butted edge", "Vertical rib", 3 / 5.75, 3 / 5.75},
        {"Overlapped edge", "Vertical rib", 3 / 5.75, 6 / 5.75},
        {"Overlapped edge", "No band", 0.0, 0.0},
    };
    for (const Case& c : cases) {
        FreshGarment fresh;
        CKnitGarment& g = fresh.garment;
        g.GetProfile()->SetBust(34);
        g.GetStyle()->SetGarmentType(kCardigan);
        g.GetStyle()->SetNecklineByName("Crew");
        g.GetStyle()->SetSleeveStyleByName("Drop");
        g.GetStyle()->SetFrontJoinByName(c.join);
        g.GetStyle()->SetFrontBandStyleByName(c.band);
        g.CalculateShapes();
        ASSERT_TRUE(g.GetShapingProblem().IsEmpty());
        CGarmentSegment lower;
        g.GetPieceSet()->GetOutlineSegment(&lower, kElemLowerEdge, kToFront);
        EXPECT_NEAR(lower.b.x, c.offset, kTolerance) << c.join << " " << c.band;
        if (c.bandWidth > 0)
            EXPECT_NEAR(Measure(g, kPieceFrontBand, kMeasureBandWidth), c.bandWidth, kTolerance) << c.join;
        else
            EXPECT_FALSE(g.GetPiece(kPieceFrontBand)->IsInGarment());
    }
}

// A cropped body ends one inch's whole rows above the back waist, never
// above the armhole. At 7.5 rows an inch (7 whole rows): back waist 16 ->
// 16 - 7 / 7.5 = 15.0667 (113 rows); back waist 8 -> 7.0667 would be above
// the armhole 7.5 x 1.1244 = 8.433, so the edge is the armhole snapped:
// 63 rows = 8.4.
TEST(GarmentShaping, ACroppedBodyEndsAboveTheWaistButNeverAboveTheArmhole)
{
    struct Case {
        double backWaist, lowerEdge;
    } cases[] = {{16.0, 113 / 7.5}, {8.0, 63 / 7.5}};
    for (const Case& c : cases) {
        FreshGarment fresh;
        CKnitGarment& g = fresh.garment;
        g.GetProfile()->SetBust(34);
        g.GetProfile()->SetArmholeDepth(7.5);
        g.GetProfile()->SetBackWaistLength(c.backWaist);
        g.GetStyle()->SetBodyLength(kCropped);
        g.GetStyle()->SetFitByName("Classic");
        g.GetStyle()->SetHemStyleByName("No hem");
        g.GetStyle()->SetSleeveStyleByName("Drop");
        g.CalculateShapes();
        ASSERT_TRUE(g.GetShapingProblem().IsEmpty());
        for (int to : {kToFront, kToBack}) {
            CGarmentSegment lower;
            g.GetPieceSet()->GetOutlineSegment(&lower, kElemLowerEdge, to);
            EXPECT_NEAR(lower.a.y, c.lowerEdge, kTolerance) << c.backWaist << " " << to;
        }
        EXPECT_FALSE(HasSegment(g, kElemHemBottom, kToFront));
        EXPECT_FALSE(HasSegment(g, kElemWaistSide, kToFront));
    }
}

// Pockets on the straight woman's jumper of the first test (half width
// 110 / 5.75 / 2 = 9.5652, hem bottom at 20, back waist 16.5), shoulders
// 15 across, shoulder to bust 10. Worked by hand:
//   hip: 34 x 3 / 38 + 3 = 5.6842 wide, from (9.5652 - 5.6842) / 2 =
//   1.9405; top 20 - 5.6842 = 14.3158 is above the waist, so the top is
//   16.5 and the depth 3.5; sent as 33 stitches, 26 rows, edging 8 rows
//   breast: 34 / 38 + 2 = 2.8947 wide; top 10 - 2 = 8 (below the armhole's
//   9.6 would be cut); shoulders 7.5 x 5.75 -> 43 stitches = 7.4783, so
//   from (7.4783 - 2.8947) / 2 = 2.2918; 17 stitches, 22 rows, 8 rows
TEST(GarmentShaping, HipAndBreastPocketsAreSizedByTheBust)
{
    FreshGarment fresh;
    CKnitGarment& g = fresh.garment;
    g.GetProfile()->SetBust(34);
    g.GetProfile()->SetBackWaistLength(16.5);
    g.GetProfile()->SetWidthAcrossShoulders(15);
    g.GetProfile()->SetShoulderToBust(10);
    g.GetStyle()->SetSleeveStyleByName("Drop");
    g.GetStyle()->SetHipPocketsByName("Two pockets");
    g.GetStyle()->SetBreastPocketsByName("Left pocket");
    g.CalculateShapes();
    ASSERT_TRUE(g.GetShapingProblem().IsEmpty());
    const double hipWidth = 34 * 3 / 38.0 + 3, hipLeft = (110 / 5.75 / 2 - hipWidth) / 2;
    const double breastWidth = 34 / 38.0 + 2, breastLeft = (43 / 5.75 - breastWidth) / 2;
    ExpectSegments(g, {{kElemHipPocketLine, kToFront, hipLeft, 16.5, hipLeft + hipWidth, 16.5},
                       {kElemBreastPocketLine, kToFront, breastLeft, 8.0, breastLeft + breastWidth, 8.0}});
    EXPECT_NEAR(Measure(g, kPieceHipPocket, kMeasureHipPocketWidth), 33 / 5.75, kTolerance);
    EXPECT_NEAR(Measure(g, kPieceHipPocket, kMeasureHipPocketDepth), 26 / 7.5, kTolerance);
    EXPECT_NEAR(Measure(g, kPieceHipPocket, kMeasureHipPocketEdging), 8 / 7.5, kTolerance);
    EXPECT_NEAR(Measure(g, kPieceBreastPocket, kMeasureBreastPocketWidth), 17 / 5.75, kTolerance);
    EXPECT_NEAR(Measure(g, kPieceBreastPocket, kMeasureBreastPocketDepth), 22 / 7.5, kTolerance);
    EXPECT_NEAR(Measure(g, kPieceBreastPocket, kMeasureBreastPocketEdging), 8 / 7.5, kTolerance);
    EXPECT_EQ(g.GetPieceSet()->GetOption(kOptionHipPockets, kToFront), 3);
    EXPECT_EQ(g.GetPieceSet()->GetOption(kOptionBreastPockets, kToFront), 1);

    // Shoulder to bust 13: 11 would lie below the armhole's start at 9.6,
    // so the breast pocket stands there.
    g.GetProfile()->SetShoulderToBust(13);
    g.CalculateShapes();
    ExpectSegments(g, {{kElemBreastPocketLine, kToFront, breastLeft, 9.6, breastLeft + breastWidth, 9.6}});
}
