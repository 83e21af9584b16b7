// The second half of the shaping calculation: the sleeve cap and outline,
// the collar's edges, the front band with its buttons, the pockets and,
// for a dolman garment, the one-piece Dolman made from body and sleeve.
#include "knitting/knit_garment.h"

#include "knitting/garment_shaping_state.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_set.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

double SnapTo(double gauge, double v)
{
    return CKnitGarment::RoundToStitches(gauge, v) / gauge;
}

bool IsCapStyle(int sleeveStyle)
{
    return sleeveStyle == kSetIn || sleeveStyle == kShallowCap || sleeveStyle == kRaglan;
}

} // namespace

void CKnitGarment::CalcSetInCapShape(double armholeDepth, double indent, double* cap) const
{
    Made();
    const double a = Gauge(kPieceSleeve, 0), b = Gauge(kPieceSleeve, 1);
    const double theta = std::atan(a / b);
    const double A = armholeDepth, I = indent;
    cap[0] = std::tan(theta) * I * 0.5;
    const double d = (I * 0.5) / std::cos(theta);
    const double m = 2 * (I * 0.5 + d + A - cap[0]);
    const double o = m / 4;
    const double r = (m + 1 - I - 2 * d - o) / 2;
    cap[1] = 2 * A / 3 - cap[0];
    cap[2] = std::cos(std::asin(cap[1] / r)) * r;
    cap[3] = 2 * cap[2] + 2 * I + o;
}

void CKnitGarment::CalcShallowCapShape(double armholeDepth, double indent, double* cap) const
{
    Made();
    const double a = Gauge(kPieceSleeve, 0), b = Gauge(kPieceSleeve, 1);
    const double theta = std::atan(a / b);
    const double A = armholeDepth, I = indent;
    cap[0] = std::tan(theta) * I * 0.5;
    const double e = (2 * (I * 0.5 + (I * 0.5) / std::cos(theta) + A - cap[0]) + 1 - I) / 3;
    cap[1] = A / 3;
    cap[2] = std::sqrt(e * e - cap[1] * cap[1]);
    cap[3] = 2 * cap[2] + I + e;
}

void CKnitGarment::CalcSleeveCap(double armholeDepth, double indent, double sleeveEdgeDepth, double neckWidth,
                                 double saddleWidth, double saddleOffset, double frontWidth, double* cap) const
{
    Made();
    const CKnitStyle& style = *m_style;
    const int sleeveStyle = style.GetSleeveStyle();
    double a = Gauge(kPieceSleeve, 0), b = Gauge(kPieceSleeve, 1);
    if (sleeveStyle == kDolman)
        std::swap(a, b);
    cap[0] = cap[1] = cap[2] = cap[3] = 0.0;
    switch (sleeveStyle) {
    case kShapedIndented:
        cap[1] = (a / b) * indent;
        cap[3] = 2 * armholeDepth;
        break;
    case kSetIn: CalcSetInCapShape(armholeDepth, indent, cap); break;
    case kShallowCap: CalcShallowCapShape(armholeDepth, indent, cap); break;
    case kRaglan:
        if (!style.GetSaddleShoulder()) {
            const double s = frontWidth / 2 - neckWidth / 2;
            const double t = armholeDepth - (style.GetSleeveLength() == kSleeveless ? sleeveEdgeDepth : 1.0);
            cap[3] = 2 * s + 2.0;
            cap[1] = t;
        } else {
            const double s = frontWidth / 2 - indent - neckWidth / 2 - saddleOffset;
            const double t = armholeDepth - saddleWidth / 2;
            const double phi = std::atan(s / t);
            const double h = s / std::sin(phi);
            const double beta = 1.3089969389583334;
            cap[3] = 2 * (saddleWidth / 2 + std::sin(beta - phi) * h + indent);
            cap[1] = std::cos(beta - phi) * h;
        }
        break;
    default: cap[3] = 2 * armholeDepth; break;
    }
    // Heights to whole rows, widths to whole stitches, keeping their sums.
    const double cap0 = SnapTo(b, cap[0]);
    const double cap1 = SnapTo(b, cap[0] + cap[1]) - cap0;
    const double cap3 = SnapTo(a, cap[3]);
    const double cap2 = SnapTo(a, cap[2] + cap[3]) - cap3;
    cap[0] = cap0, cap[1] = cap1, cap[2] = cap2, cap[3] = cap3;
}

double CKnitGarment::CalcSleeveLength(double frontWidth, double indent, double saddleOffset, double capHeight) const
{
    Made();
    const int sleeveStyle = m_style->GetSleeveStyle();
    double length = m_profile->GetBust() / 4 + m_profile->GetUnderArmLength() - frontWidth / 2;
    if (sleeveStyle == kIndented || sleeveStyle == kShapedIndented)
        length += indent;
    if (IsCapStyle(sleeveStyle))
        length += capHeight;
    if (m_style->GetSaddleShoulder() && sleeveStyle != kRaglan)
        length += saddleOffset;
    return length;
}

double CKnitGarment::CalcCuffTop(double capHeight, double saddleOffset, double sleeveLength, double sleeveEdgeDepth,
                                 double sr) const
{
    Made();
    const CKnitStyle& style = *m_style;
    const int length = style.GetSleeveLength();
    const int sleeveStyle = style.GetSleeveStyle();
    const double e = style.GetSleeveHemStyle() == kFoldedHem ? sleeveEdgeDepth / 2 : sleeveEdgeDepth;
    const double underArm = m_profile->GetUnderArmLength();
    const bool band = length == kSleeveless || (length == kCapSleeve && (sleeveStyle == kDrop || sleeveStyle == kIndented));
    double top = 0.0;
    if (band)
        top = saddleOffset;
    else if (length == kCapSleeve)
        top = capHeight + saddleOffset + 0.5 + e;
    else if (length == kShortSleeve)
        top = sleeveLength - 0.75 * underArm;
    else if (length == kThreeQuarter)
        top = sleeveLength - 0.25 * underArm;
    else
        top = sleeveLength;
    if (style.GetSleeveHemStyle() != kNoHem && !band)
        top -= e;
    return SnapTo(sr, top);
}

void CKnitGarment::SendSleeve(int code, const CDoublePoint& a, const CDoublePoint& b)
{
    m_pieceSet->SetOutlineSegment(&a, &b, code, 0);
}

void CKnitGarment::ShapeSleeve(GarmentShapingState& st)
{
    const CKnitProfile& p = *m_profile;
    const CKnitStyle& style = *m_style;
    const int sleeveStyle = style.GetSleeveStyle();
    const int length = style.GetSleeveLength();
    const int hem = style.GetSleeveHemStyle();
    const bool saddle = style.GetSaddleShoulder() != 0;
    // A dolman sleeve is worked sideways, in the Front's gauge.
    st.ss = sleeveStyle == kDolman ? st.front.r1 : Gauge(kPieceSleeve, 0);
    st.sr = sleeveStyle == kDolman ? st.front.s1 : Gauge(kPieceSleeve, 1);
    const double ss = st.ss, sr = st.sr;
    const double s2 = Gauge(kPieceSleeve, 2);
    const double* cap = st.cap;
    const double capHeight = sleeveStyle == kRaglan || sleeveStyle == kShallowCap ? cap[1] : cap[1] + cap[0];
    const double sleeveLength = CalcSleeveLength(st.frontWidth, st.indent, st.saddleOffset, capHeight);
    double top = CalcCuffTop(capHeight, st.saddleOffset, sleeveLength, st.sleeveEdgeDepth, sr);
    const double saddleTop = SnapTo(sr, st.saddleOffset);
    const bool band = length == kSleeveless || (length == kCapSleeve && (sleeveStyle == kDrop || sleeveStyle == kIndented));
    // The seam runs from the cuff to the seam top in an even number of
    // rows. A raglan cap without a saddle keeps the rows of the body's
    // raglan line it is sewn to: the cuff moves one row down instead of
    // the seam top, and the cap ends at the top as it is.
    const bool raglanCap = sleeveStyle == kRaglan && !saddle;
    double seamTop = saddleTop;
    if (sleeveStyle == kIndented)
        seamTop += st.indent;
    else if (sleeveStyle == kShapedIndented)
        seamTop += cap[1];
    else if (IsCapStyle(sleeveStyle))
        seamTop += capHeight;
    seamTop = SnapTo(sr, seamTop);
    // A short sleeve on a loose fit can end at its cap's base or above it:
    // it ends there, no higher.
    if (!band && RowsBetween(seamTop, top, sr) > 0)
        top = seamTop;
    if (!band && raglanCap && RowsBetween(top, seamTop, sr) % 2)
        top += 1 / sr;
    // A seam left without rows (a row, made even) has none to widen in:
    // the sleeve starts as wide as the cap's base. It started narrower, and
    // the pattern cast off the cap from a row a stitch narrower a side
    // than the cap's chart.
    const bool seamless = !band && RowsBetween(top, raglanCap ? seamTop : MakeRowsEven(seamTop, top, sr), sr) == 0;

    double cuffWidth = cap[3];
    if ((style.GetSleeveShape() == kTapered && length != kCapSleeve) || style.GetSleeveShape() == kBatwing)
        cuffWidth = p.GetWrist() * st.ease;
    else if (style.GetSleeveShape() == kFlared)
        cuffWidth = cap[3] * 1.1;

    CDoublePoint at(0, top);
    if (!band) {
        double half = 0.0;
        if (seamless) {
            half = cap[3] / 2;
        } else if (style.GetSleeveShape() == kBatwing && !IsCapStyle(sleeveStyle)) {
            // The upper arm is a whole round, like the wrist: both are halved.
            half = length == kFullSleeve ? cuffWidth / 2 : p.GetUpperArm() * st.ease / 2;
        } else {
            const double k = IsCapStyle(sleeveStyle) ? capHeight : st.indent;
            const double span = sleeveLength - saddleTop - k;
            const double share = span != 0.0 ? (top - saddleTop - k) / span : 1.0;
            half = (cap[3] - (cap[3] - cuffWidth) * share) / 2;
        }
        const int n = RoundToStitches(ss, half);
        int cuffStitches = sleeveStyle == kDolman ? RoundToStitches(sr, half) : n;
        if (hem != kNoHem) {
            if (hem == kFittedRib)
                cuffStitches = RoundToStitches(s2, (length == kFullSleeve ? p.GetWrist() : p.GetUpperArm()) / 2);
            const CDoublePoint cuffBottom(0, top + st.sleeveEdgeDepth), cuffCorner(cuffStitches / s2, top + st.sleeveEdgeDepth);
            SendSleeve(kElemCuffBottom, cuffBottom, cuffCorner);
            SendSleeve(kElemCuffSide, cuffCorner, CDoublePoint(cuffStitches / s2, top));
        }
        const CDoublePoint cuffTop(n / ss, top);
        SendSleeve(kElemSleeveTop, at, cuffTop);
        if (!raglanCap)
            seamTop = MakeRowsEven(seamTop, top, sr);
        at = CDoublePoint(RoundToStitches(ss, cap[3] / 2) / ss, seamTop);
        SendSleeve(kElemSleeveSeam, cuffTop, at);
        const double capTop = raglanCap ? saddleTop : MakeRowsEven(saddleTop, top, sr);
        auto send = [&](int code, const CDoublePoint& from, const CDoublePoint& to) {
            SendSleeve(code, from, to);
            at = to;
        };
        switch (sleeveStyle) {
        case kIndented: send(kElemCapFirst, at, CDoublePoint(at.x, capTop)); break;
        case kShapedIndented: {
            // A cap of two rows, started two rows above the seam, was left
            // level at the sleeve's top: its pattern cast it off over two
            // rows beyond the last its chart has. It starts at the seam's
            // top instead.
            CDoublePoint from(at.x, at.y - 2 / sr);
            if (RowsBetween(from.y, capTop, sr) < 2)
                from.y = at.y;
            send(kElemCapFirst, from, CDoublePoint(at.x - SnapTo(ss, st.indent), capTop));
            break;
        }
        case kSetIn:
        case kShallowCap: {
            const double seamX = at.x;
            send(kElemCapFirst, at, CDoublePoint(at.x - SnapTo(ss, st.indent / 2), seamTop));
            if (sleeveStyle == kSetIn) {
                // The second step starts two rows up, after the first's
                // cast-off. A first depth of two rows or less made it
                // level (written as nothing while its chart stepped) or
                // run back down: it takes a stitch a row instead, as the
                // armhole it is sewn into does.
                const CDoublePoint from(at.x, at.y - 2 / sr);
                CDoublePoint to(seamX - SnapTo(ss, st.indent), seamTop - SnapTo(sr, cap[0]));
                if (to.y >= from.y)
                    to.y = from.y - std::round((from.x - to.x) * ss) / sr;
                // A depth of three rows left the step a single row for
                // several stitches: cast off at the beginning of rows, they
                // need a row at each side, and the pattern worked three
                // rows where the chart had one. It takes the two rows the
                // armhole's step is worked in.
                else if (RowsBetween(from.y, to.y, sr) == 1 && std::round((from.x - to.x) * ss) > 1)
                    to.y = from.y - 2 / sr;
                send(kElemCapSecond, from, to);
            } else {
                // The shallow cap's decreases start two rows up too, after
                // the cast-off: from the cast-off's own row, the chart
                // shaped both on its two rows while the pattern worked one
                // after the other, two rows more than the cap has.
                at.y -= 2 / sr;
            }
            send(kElemCapThird, at, CDoublePoint(at.x - SnapTo(ss, cap[2]), capTop));
            break;
        }
        case kRaglan: {
            send(kElemCapFirst, at, CDoublePoint(at.x - SnapTo(ss, st.indent), seamTop));
            const double w = saddle ? st.saddleWidth / 2 : 1.0;
            send(kElemCapSecond, CDoublePoint(at.x, at.y - 2 / sr), CDoublePoint(SnapTo(ss, w), capTop));
            break;
        }
        default: break;
        }
    } else if (hem != kNoHem) {
        // The armhole band of a sleeveless garment.
        const double e = hem == kFoldedHem ? 2 * st.sleeveEdgeDepth : st.sleeveEdgeDepth;
        const CDoublePoint bottom(0, top + e), corner((st.armholeCount / 2) / s2, top + e);
        SendSleeve(kElemCuffBottom, bottom, corner);
        at = CDoublePoint(corner.x, top);
        SendSleeve(kElemCuffSide, corner, at);
    }
    if (saddle) {
        const CDoublePoint across(SnapTo(ss, st.saddleWidth / 2), at.y);
        SendSleeve(kElemSleeveClose, at, across);
        const CDoublePoint rise(across.x, 0);
        SendSleeve(kElemSaddleSide, CDoublePoint(across.x, across.y - 2 / sr), rise);
        SendSleeve(kElemSaddleTop, rise, CDoublePoint(0, 0));
    } else {
        SendSleeve(kElemSleeveClose, at, CDoublePoint(0, 0));
    }
}

void CKnitGarment::SetCollarShape(int neckCount, double neckWidth)
{
    const CKnitStyle& style = *m_style;
    const int collar = style.GetCollarStyle();
    const bool cowl = collar == kCowlNeck;
    const double s = Gauge(kPieceCollar, cowl ? 0 : 2);
    const double r = Gauge(kPieceCollar, cowl ? 1 : 3);
    double depth = style.GetCollarWidth();
    if (collar == kFoldedCollar)
        depth *= 2;
    else if (collar == kShawlCollar && style.GetNeckline() == kSquare)
        depth = neckWidth;
    else if (collar == kRolledEdge)
        depth = 2.0;
    if (collar == kRibbedSplitCollar || collar == kRibbedPointedCollar)
        neckCount = GarmentCount(neckCount * 1.2);
    const double length = neckCount / s;
    const double half = RoundToStitches(s, depth / 2) / s;
    const bool pointed = collar == kRibbedPointedCollar || collar == kFlatPointedCollar;
    const double x0 = pointed ? half : 0.0;
    auto add = [&](int code, double x, double y, int flag) {
        const CGarmentPoint point{x, y, flag};
        m_pieceSet->AddOutlinePoint(&point, code);
    };
    add(kPointsCollarInner, x0, 0, 1);
    add(kPointsCollarInner, x0 + length, 0, 1);
    double y = SnapTo(r, depth);
    add(kPointsCollarOuter, 0, y, 1);
    if (collar == kShawlCollar && style.GetNeckline() == kVNeck) {
        CGarmentSegment vLine;
        m_pieceSet->GetOutlineSegment(&vLine, kElemNeckCurve, kToFront);
        const double fs = Gauge(kPieceFront, 0), fr = Gauge(kPieceFront, 1);
        const int c = GarmentCount(fs * (vLine.a.x - vLine.b.x));
        m_pieceSet->SetOption(c, kOptionShawlRows, 0);
        y += c / r;
        const double w = RoundToStitches(s, neckWidth) / s;
        add(kPointsCollarOuter, length / 2 - w / 2, y, 0);
        add(kPointsCollarOuter, length / 2 + w / 2, y, 0);
        y = depth;
        m_pieceSet->SetOption(GarmentCount(fr * (vLine.b.y - vLine.a.y)), kOptionShawlStitches, 0);
    }
    add(kPointsCollarOuter, pointed ? 2 * half + length : length, y, 1);
}

void CKnitGarment::SetFrontBandShape(double bandWidth, int& neckCount)
{
    Made();
    const CKnitStyle& style = *m_style;
    const double s = Gauge(kPieceFrontBand, 2), r = Gauge(kPieceFrontBand, 3);
    const bool placket = style.GetNeckline() == kFrontPlacket && style.GetGarmentType() != kCardigan;
    const bool vNeck = style.GetNeckline() == kVNeck;
    const bool shawl = style.GetCollarStyle() == kShawlCollar;
    CGarmentSegment edge;
    m_pieceSet->GetOutlineSegment(&edge, placket ? kElemPlacketEdge : kElemFrontEdge, kToFront);
    double length = std::hypot(edge.b.x - edge.a.x, edge.b.y - edge.a.y);

    // Buttons: one at each end and as many between as the spacing allows.
    const double spacing = style.GetButtonSpacing();
    int gaps = 0;
    if (spacing > 0.0) {
        gaps = GarmentCount((length - 1) / spacing);
        if ((length - 1) - gaps * spacing > spacing / 2)
            ++gaps;
    }
    if (gaps > 0) {
        m_pieceSet->SetMeasure(gaps + 1, kMeasureButtonCount);
        m_pieceSet->SetMeasure((length - 1) / gaps, kMeasureButtonSpacing);
    } else {
        // Too short a front edge for two buttons: one, and no spacing.
        m_pieceSet->SetMeasure(1, kMeasureButtonCount);
        m_pieceSet->SetMeasure(0.0, kMeasureButtonSpacing);
        m_shapingProblem = "The front edge is too short for more than one button.";
    }

    const int bandStitches = RoundToStitches(s, bandWidth);
    switch (style.GetFrontBandStyle()) {
    case kVerticalRib:
        if (vNeck)
            length += neckCount * 0.5 / r;
        m_pieceSet->SetMeasure(bandStitches / s, kMeasureBandWidth);
        m_pieceSet->SetMeasure(length, kMeasureBandLength);
        // The band's stitches join the neck once, on either side.
        if (!shawl)
            neckCount += 2 * bandStitches;
        break;
    case kHorizontalRib:
    case kFlatBand:
    case kFoldedBand: {
        double depth = 0.0;
        if (style.GetFrontBandStyle() == kFoldedBand) {
            const int rows = RoundToStitches(r, 2 * bandWidth);
            depth = rows / r;
            neckCount = GarmentCount(neckCount + rows / 2.0);
        } else {
            const int rows = RoundToStitches(r, bandWidth);
            depth = rows / r;
            if (!shawl)
                neckCount += rows;
        }
        double pickUp = RoundToStitches(Gauge(kPieceFront, 1), length) * 0.8 / s;
        if (vNeck)
            pickUp += neckCount * 0.5 / s;
        m_pieceSet->SetMeasure(pickUp, kMeasureBandWidth);
        m_pieceSet->SetMeasure(depth, kMeasureBandLength);
        break;
    }
    default: break;
    }
    // Round a V-neck the band itself is the neck edge.
    if (vNeck)
        GetPiece(kPieceCollar)->ResetShape();
}

void CKnitGarment::SetPocketShapes()
{
    const CKnitProfile& p = *m_profile;
    const CKnitStyle& style = *m_style;
    const bool young = p.GetWearer() == CKnitProfile::kChild || p.GetWearer() == CKnitProfile::kBaby;
    const double edging = p.GetBust() >= 30 ? 1.0 : 0.5;
    auto sendMeasures = [&](int piece, int firstCode, double width, double depth) {
        m_pieceSet->SetMeasure(SnapTo(Gauge(piece, 0), width), firstCode);
        m_pieceSet->SetMeasure(SnapTo(Gauge(piece, 1), depth), firstCode + 1);
        m_pieceSet->SetMeasure(SnapTo(Gauge(piece, 3), edging), firstCode + 2);
    };
    const bool hipPockets = style.GetHipPockets() != kNoPockets;
    const double width = p.GetBust() * 3 / 38 + 3;
    double depth = width, left = 0.0, top = 0.0;
    if (hipPockets) {
        CGarmentSegment side;
        m_pieceSet->GetOutlineSegment(&side, kElemBelowWaistSide, kToFront);
        if (IsSegmentEmpty(side))
            m_pieceSet->GetOutlineSegment(&side, kElemWaistSide, kToFront);
        left = (side.b.x - width) / 2;
        CGarmentSegment lower;
        m_pieceSet->GetOutlineSegment(&lower, kElemHemBottom, kToFront);
        if (IsSegmentEmpty(lower))
            m_pieceSet->GetOutlineSegment(&lower, kElemLowerEdge, kToFront);
        const double bottom = lower.a.y;
        if (style.GetBodyLength() == kBelowWaist) {
            top = bottom - depth;
            if (top < p.GetBackWaistLength()) {
                top = p.GetBackWaistLength();
                depth = bottom - top;
            }
        } else {
            top = p.GetBackWaistLength() + (young ? 1.0 : 2.0);
            if (depth > bottom - top)
                depth = bottom - top;
        }
    }
    // A body that ends above the pocket's line (a cropped or waist length
    // read with hip pockets) has no room for one: it gets none rather than
    // a pocket of a depth below nothing.
    if (hipPockets && depth > 0.0) {
        const CDoublePoint from(left, top), to(left + width, top);
        m_pieceSet->SetOutlineSegment(&from, &to, kElemHipPocketLine, kToFront);
        sendMeasures(kPieceHipPocket, kMeasureHipPocketWidth, width, depth);
        m_pieceSet->SetOption(style.GetHipPockets(), kOptionHipPockets, kToFront);
        m_pieceSet->SetOption(style.GetHipPocketStyle(), kOptionHipPocketStyle, 0);
    }
    if (style.GetBreastPockets() != kNoPockets) {
        const double width = p.GetBust() / 38 + 2;
        CGarmentSegment armhole;
        m_pieceSet->GetOutlineSegment(&armhole, kElemArmhole, kToFront);
        const double top = std::min(p.GetShoulderToBust() - (young ? 1.0 : 2.0), armhole.a.y);
        const double fs = Gauge(kPieceFront, 0);
        const double left = (RoundToStitches(fs, p.GetWidthAcrossShoulders() / 2) / fs - width) / 2;
        const CDoublePoint from(left, top), to(left + width, top);
        m_pieceSet->SetOutlineSegment(&from, &to, kElemBreastPocketLine, kToFront);
        sendMeasures(kPieceBreastPocket, kMeasureBreastPocketWidth, width, width);
        m_pieceSet->SetOption(style.GetBreastPockets(), kOptionBreastPockets, kToFront);
        m_pieceSet->SetOption(style.GetBreastPocketStyle(), kOptionBreastPocketStyle, 0);
    }
}

CDoublePoint CKnitGarment::ToDolmanFront(const CDoublePoint& p, double length) const
{
    return CDoublePoint(p.x, length + p.y);
}

CDoublePoint CKnitGarment::ToDolmanBack(const CDoublePoint& p, double length) const
{
    return CDoublePoint(p.x, length - p.y);
}

CDoublePoint CKnitGarment::ToDolmanSleeve(const CDoublePoint& p, double length, double across, int factor) const
{
    return CDoublePoint(across + p.y, length + factor * p.x);
}

void CKnitGarment::TransferToDolman()
{
    const double length = m_pieceSet->GetPieceLength(kPieceBack);
    enum Transform { kFront, kBack, kSleeveUp, kSleeveDown };
    double across = 0.0;
    auto transfer = [&](int target, int source, int flags, Transform how) {
        CGarmentSegment segment;
        m_pieceSet->GetOutlineSegment(&segment, source, flags);
        CDoublePoint a, b;
        if (!IsSegmentEmpty(segment)) {
            for (CDoublePoint* point : {&segment.a, &segment.b}) {
                CDoublePoint& out = point == &segment.a ? a : b;
                switch (how) {
                case kFront: out = ToDolmanFront(*point, length); break;
                case kBack: out = ToDolmanBack(*point, length); break;
                case kSleeveUp: out = ToDolmanSleeve(*point, length, across, -1); break;
                case kSleeveDown: out = ToDolmanSleeve(*point, length, across, 1); break;
                }
            }
        }
        m_pieceSet->SetOutlineSegment(&a, &b, target, 0);
    };
    transfer(41, kElemLowerEdge, kToFront, kFront);
    transfer(66, kElemLowerEdge, kToBack, kBack);
    const int bothWays[][3] = {{42, 56, kElemCoatSide},       {43, 57, kElemWaistSide},       {44, 58, kElemUnderarmSide},
                               {45, 59, kElemHighHipSide},    {46, 60, kElemBelowWaistSide},  {50, 64, kElemBustSide},
                               {53, 65, kElemHemSide}};
    for (const auto& row : bothWays) {
        transfer(row[0], row[2], kToFront, kFront);
        transfer(row[1], row[2], kToFront, kBack);
    }
    const int ownPieces[][3] = {{47, 61, kElemNeckStraight}, {48, 62, kElemNeckCurve}, {49, 63, kElemNeckBottom},
                                {52, 67, kElemHemBottom}};
    for (const auto& row : ownPieces) {
        transfer(row[0], row[2], kToFront, kFront);
        transfer(row[1], row[2], kToBack, kBack);
    }
    transfer(51, kElemFrontEdge, kToFront, kFront);
    transfer(82, kElemPlacketEdge, kToFront, kFront);
    transfer(83, kElemPlacketBottom, kToFront, kFront);
    transfer(54, kElemHipPocketLine, kToFront, kFront);
    transfer(55, kElemBreastPocketLine, kToFront, kFront);

    // The sleeve starts at the body's side where the bust line ends. A
    // straight body has no bust line: its side rises at one width to the
    // underarm, and the sleeve starts there instead of at the centre line.
    // A sleeve as deep as a batwing's may start below the underarm and
    // the waist: the side's last stretch is then a lower one. Without it
    // the sleeve started at the centre line, its seam reaching across the
    // body (charted from the centre where the words increase from the
    // side).
    CGarmentSegment side;
    m_pieceSet->GetOutlineSegment(&side, 50, 0);
    for (int below : {kElemUnderarmSide, kElemWaistSide, kElemBelowWaistSide, kElemHighHipSide, kElemCoatSide})
        if (IsSegmentEmpty(side))
            m_pieceSet->GetOutlineSegment(&side, below, kToFront);
    across = side.b.x;
    const int sleeve[][3] = {{68, 72, kElemSleeveTop}, {69, 73, kElemSleeveSeam}, {70, 74, kElemCuffBottom}, {71, 75, kElemCuffSide}};
    for (const auto& row : sleeve) {
        transfer(row[0], row[2], 0, kSleeveUp);
        transfer(row[1], row[2], 0, kSleeveDown);
    }
    m_pieceSet->SetOption(m_pieceSet->GetOption(kOptionBreastPockets, kToFront), kOptionDolmanBreastPockets, 0);
    m_pieceSet->SetOption(m_pieceSet->GetOption(kOptionHipPockets, kToFront), kOptionDolmanHipPockets, 0);
}
