// The measures the garment outline is built from: ease, cuff depth,
// armhole depth and shoulder drop, neck opening, armhole indent, the
// widths of a fitted body and the hem depth.
#include "knitting/knit_garment.h"

#include "knitting/garment_shaping_state.h"
#include "knitting/panels/garment_panel.h"
#include "knitting/panels/garment_panel_set.h"

#include <algorithm>
#include <cmath>

namespace {

// {slope, base} by fit, three rows of yarn weight.
constexpr double kEaseTable[15][2] = {
    {0.408, -3.3}, {0.289, 2.6}, {0.235, 8.7},  {0.095, 15.0}, {0.0, 21.5},
    {0.36, -0.35}, {0.273, 6.5}, {0.235, 11.5}, {0.129, 16.4}, {0.0, 24.5},
    {0.278, 3.0},  {0.25, 9.5},  {0.093, 15.2}, {0.0, 21.5},   {0.0, 27.0},
};

// Far beyond any count of a garment, and far inside the int range.
constexpr double kCountBound = 1e8;

// An adult with a bust under 30 counts as small too, so the formulas for larger wearers, which
// build on bust less 30, never get a negative term.
bool IsSmallWearer(const CKnitProfile& profile)
{
    return profile.GetWearer() == CKnitProfile::kChild || profile.GetWearer() == CKnitProfile::kBaby ||
           profile.GetBust() < 30.0;
}

} // namespace

// Truncates towards zero and holds the result within 1e8 either way, because converting a double
// outside the int range is undefined behaviour.
int GarmentCount(double value)
{
    // The negated test also catches NaN, which fails every comparison and comes out as 0.
    if (!(value > -kCountBound))
        return value < 0 ? -(int)kCountBound : 0;
    return value < kCountBound ? (int)value : (int)kCountBound;
}

// Heights grow downwards, so y0 is the lower level and y the upper one. The 0.0001 keeps a product
// such as 11.99999 from being truncated to 11 rows.
int RowsBetween(double y0, double y, double gauge)
{
    return GarmentCount((y0 - y) * gauge + 0.0001);
}

// An odd count moves y one row down, towards a y0 below it. With gauge 8, y0 20 and y 10.125 there
// are 79 rows, so y becomes 10.25 and leaves 78.
double MakeRowsEven(double y, double y0, double gauge)
{
    return RowsBetween(y0, y, gauge) % 2 ? y + 1 / gauge : y;
}

// Moves a height to the nearest whole row, still in inches: at 7 rows per inch 1.3 becomes 9 / 7,
// about 1.286. The gauge must not be zero.
double GarmentBodyState::Snap(double v) const
{
    return CKnitGarment::RoundToStitches(r1, v) / r1;
}

double GarmentBodyState::SnapAcross(double v) const
{
    return CKnitGarment::RoundToStitches(s1, v) / s1;
}

// Adding a half before the truncation rounds to the nearest count for values from zero up.
int CKnitGarment::RoundToStitches(double g, double v)
{
    return GarmentCount(v * g + 0.5);
}

double GarmentEase(int fit, int yarnWeight, double bust)
{
    // Both indexes are clamped, so an unknown fit or yarn weight takes the nearest row of the
    // table. Fit 1 with weight 1 reads row 6: a bust of 40 gives 6.5 + 0.273 * 10 = 9.23 percent,
    // a factor of 1.0923.
    const int row = std::clamp(fit, 0, 4) + 5 * std::clamp(yarnWeight, 0, 2);
    return 1.0 + (kEaseTable[row][1] + kEaseTable[row][0] * std::max(bust - 30.0, 0.0)) / 100.0;
}

double CKnitGarment::Gauge(int piece, int which) const
{
    CKnitDefaults* defaults = GetPiece(piece)->GetKnitDefaults();
    // 0 and 1 are stitches and rows of the first tension, 2 and 3 those of the second, which the
    // rib widths, hems and cuffs are counted in.
    switch (which) {
    case 0: return defaults->GetStitchesPerInch1();
    case 1: return defaults->GetRowsPerInch1();
    case 2: return defaults->GetStitchesPerInch2();
    default: return defaults->GetRowsPerInch2();
    }
}

double CKnitGarment::CalcSleeveEdgeDepth() const
{
    Made();
    const CKnitStyle& style = *m_style;
    const int hem = style.GetSleeveHemStyle();
    // R: ribbed or fitted rib, F: flat hem, D: folded hem.
    const int kind = hem == kRibbedHem || hem == kFittedRib ? 0 : hem == kFlatHem ? 1 : hem == kFoldedHem ? 2 : -1;
    if (kind < 0)
        return 0.0;
    const double b = m_profile->GetBust();
    const bool small = IsSmallWearer(*m_profile);
    const int length = style.GetSleeveLength();
    const int sleeveStyle = style.GetSleeveStyle();
    double depth = 0.0;
    // These short edges have one depth whatever the hem kind: a bust of 37 gives 19 * 0.5 / 38 +
    // 0.5 = 0.75.
    if (length == kSleeveless || (length == kCapSleeve && (sleeveStyle == kDrop || sleeveStyle == kIndented))) {
        depth = ((b - 18) * 0.5) / 38 + 0.5;
    } else if (length == kCapSleeve || length == kShortSleeve) {
        const double smallRow[3] = {0.75, ((b - 18) * 0.25) / 14 + 0.5, 1.0};
        const double largeRow[3] = {((b - 30) * 0.5) / 26 + 1.5, ((b - 30) * 0.5) / 26 + 0.75, ((b - 30) * 0.5) / 26 + 1.0};
        depth = small ? smallRow[kind] : largeRow[kind];
    } else {
        const double smallRow[3] = {(b - 18) / 14 + 1.0, ((b - 18) * 0.5) / 14 + 0.5, ((b - 18) * 0.5) / 14 + 1.0};
        const double largeRow[3] = {((b - 30) * 0.5) / 26 + 2.0, ((b - 30) * 0.5) / 26 + 1.0, (b - 30) / 26 + 1.5};
        depth = small ? smallRow[kind] : largeRow[kind];
    }
    // The depth ends on a whole row of the sleeve's second tension: 0.75 at 6 rows per inch
    // becomes 5 rows, 0.833.
    const double rows = Gauge(kPieceSleeve, 3);
    return RoundToStitches(rows, depth) / rows;
}

double CKnitGarment::CalcArmholeDepth(double sleeveEdgeDepth, double frontWidth, double& shoulderDrop, double hemWidth) const
{
    Made();
    const CKnitStyle& style = *m_style;
    const CKnitProfile& profile = *m_profile;
    const int weight = GetPiece(kPieceSleeve)->GetKnitDefaults()->GetYarnWeight();
    // Later choices replace this depth, so their order matters: raglan overrides the measured
    // armhole, batwing overrides both, and the sleeveless edging is added last.
    double depth = profile.GetArmholeDepth() * GarmentEase(style.GetFit(), weight, profile.GetBust());
    if (style.GetSleeveStyle() == kRaglan)
        depth = frontWidth * 0.5;
    if (style.GetSleeveShape() == kBatwing) {
        if (style.GetBodyLength() == kWaistLength)
            depth = profile.GetBackWaistLength() - 1;
        else if (style.GetBodyLength() == kCropped)
            depth = profile.GetBackWaistLength() - 1 - 0.5 * hemWidth;
        else
            depth = profile.GetBackWaistLength();
    }
    if (style.GetSleeveLength() == kSleeveless && (style.GetSleeveStyle() == kSetIn || style.GetSleeveStyle() == kShallowCap))
        depth += sleeveEdgeDepth;
    shoulderDrop = !style.GetShoulderShaping() ? 0.0 : IsSmallWearer(profile) ? 0.5 : 1.0;
    return depth;
}

// Sets the plain opening that AdjustNeckForCollar then enlarges in place, so it has to run first.
void CKnitGarment::GetNeckOpening(GarmentShapingState& neck) const
{
    Made();
    const double head = m_profile->GetHeadCircumference();
    neck.backNeckDepth = 0.0;
    if (m_style->GetNeckline() == kBoat) {
        neck.neckWidth = head / 2;
        neck.frontNeckDepth = 0.0;
        return;
    }
    const int wearer = m_profile->GetWearer();
    const double d = wearer == CKnitProfile::kMan     ? 3.5
                     : wearer == CKnitProfile::kWoman ? 3.0
                     : wearer == CKnitProfile::kChild ? 2.25
                                                      : 1.5;
    const bool young = wearer == CKnitProfile::kChild || wearer == CKnitProfile::kBaby;
    const double h = young ? head * 0.85 : head;
    neck.frontNeckDepth = d;
    // 4 * d / sqrt(2) is the length of two diagonals of a square with side d; half of what remains
    // of the head measure is the width. With d 3 and a head of 22 that is (22 - 8.485) / 2, about
    // 6.76.
    neck.neckWidth = (h - 4 * d / std::sqrt(2.0)) / 2;
}

void CKnitGarment::AdjustNeckForCollar(GarmentShapingState& neck, double armholeDepth) const
{
    Made();
    const CKnitStyle& style = *m_style;
    const double cw = style.GetCollarWidth();
    const int cs = style.GetCollarStyle();
    const int neckline = style.GetNeckline();
    const bool crewLike = neckline == kCrew || neckline == kFrontPlacket;
    if (neckline == kBoat) {
        if (!style.GetShoulderShaping())
            neck.frontNeckDepth = neck.backNeckDepth = cw;
    } else if ((crewLike && cs < 5) || neckline == kSquare) {
        if (neckline == kSquare && cs == kShawlCollar)
            neck.frontNeckDepth *= 2;
        // Only the part of a collar beyond one inch enlarges the opening, on both sides and at the
        // bottom: a width of 3 adds 4 across and 2 down.
        if (cw > 1) {
            neck.neckWidth += 2 * (cw - 1);
            neck.frontNeckDepth += cw - 1;
        }
        neck.backNeckDepth = cw;
    } else if (neckline == kVNeck) {
        neck.frontNeckDepth = armholeDepth;
        if (cw > 1) {
            // Lowers the V's point so that its slanted edge shifts by cw - 1 measured square to
            // itself. It needs the neck width before the next line widens it. A width of 6 over a
            // depth of 4 has a sine of 0.6, so a collar of 2.2 adds 1.2 / 0.6 = 2.
            neck.frontNeckDepth += (cw - 1) / std::sin(std::atan((neck.neckWidth / 2) / armholeDepth));
            neck.neckWidth += 2 * (cw - 1);
        }
        neck.backNeckDepth = cw;
    } else if (crewLike && (cs == kRolledEdge || cs == kTurtleneck || cs == kCowlNeck)) {
        neck.backNeckDepth = 1.0;
    }
}

double CKnitGarment::CalcArmholeIndent(double sleeveEdgeDepth, double frontWidth) const
{
    Made();
    const CKnitStyle& style = *m_style;
    const int sleeveStyle = style.GetSleeveStyle();
    if (sleeveStyle == kRaglan)
        return ((m_profile->GetBust() - 18) * 1.5) / 38 + 0.5;
    if (sleeveStyle == kIndented && style.GetSleeveLength() == kCapSleeve)
        return sleeveEdgeDepth;
    if (sleeveStyle == kDrop || sleeveStyle == kDolman)
        return 0.0;
    double indent = frontWidth / 2 - m_profile->GetWidthAcrossShoulders() / 2;
    if (style.GetSleeveLength() == kSleeveless && (sleeveStyle == kSetIn || sleeveStyle == kShallowCap))
        indent += sleeveEdgeDepth;
    // The limit applies after the edging is added: a front of 20 and shoulders of 15 give 2.5, and
    // an edging of 0.75 makes 3.25, held to 3.
    return std::min(indent, 3.0);
}

// Leaves its outputs untouched unless the body is fitted. A parity of -1 is filled from the first
// width; later calls keep to it, so widths of one piece differ by an even number of stitches, half
// on each side.
void CKnitGarment::CalcEvenWidth(double measure, int& parity, double& ribWidth, double& width, int piece) const
{
    Made();
    if (m_style->GetBodyShape() != kFittedBody)
        return;
    const int weight = GetPiece(kPieceFront)->GetKnitDefaults()->GetYarnWeight();
    const double ease = GarmentEase(m_style->GetFit(), weight, m_profile->GetBust());
    const double s1 = Gauge(piece, 0);
    // The ease comes from the bust whatever the measure, so hip and waist grow by the same factor.
    // If the half width comes to 91 stitches and the parity is even, 92 are used.
    int n = RoundToStitches(s1, measure * ease / 2);
    if (parity == -1)
        parity = n % 2;
    else if (n % 2 != parity)
        ++n;
    width = n / s1;
    // The same stitches at the second tension, so the rib has its own width but no stitches are
    // gained or lost where it meets the body.
    ribWidth = n / Gauge(piece, 2);
}

void CKnitGarment::CalcHemDepth(double& frontDepth, double& backDepth, double top, double bottom) const
{
    Made();
    // A lower edge above the limit leaves no room for a band.
    const double depth = std::max(std::min(m_style->GetHemWidth(), bottom - top), 0.0);
    // Front and back round at their own row gauge, so their depths can differ slightly. Rounding
    // follows the limit and can pass it by up to half a row.
    const double fr2 = Gauge(kPieceFront, 3);
    const double br2 = Gauge(kPieceBack, 3);
    frontDepth = RoundToStitches(fr2, depth) / fr2;
    backDepth = RoundToStitches(br2, depth) / br2;
}
