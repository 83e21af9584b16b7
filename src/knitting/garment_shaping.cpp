// The garment shaping calculation: from profile, style and each piece's
// tension, the outline of the Front and Back, built from the lower edge
// upwards and from the side inwards; the sleeve, collar, band, pockets and
// dolman follow (garment_shaping_details.cpp).
#include "knitting/knit_garment.h"

#include "knitting/garment_shaping_state.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_set.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any body measurement or tension; also what keeps every count
// of the calculation inside the int range.
constexpr double kLargestLength = 1000.0;
constexpr double kLargestGauge = 1000.0;

} // namespace

BOOL CKnitGarment::CheckShapingInputs()
{
    for (int index = 0; index < kPieceCount; ++index) {
        CKnitDefaults* defaults = GetPiece(index)->GetKnitDefaults();
        for (double gauge : {defaults->GetStitchesPerInch1(), defaults->GetRowsPerInch1(),
                             defaults->GetStitchesPerInch2(), defaults->GetRowsPerInch2()}) {
            if (!(gauge > 0.0 && gauge <= kLargestGauge)) {
                CString name;
                m_shapingProblem.Format("The garment cannot be shaped: the %s has no usable tension.\n"
                                        "Set its stitches and rows per inch.",
                                        (const char*)*GetPiece(index)->GetName(&name));
                return FALSE;
            }
        }
    }
    bool sound = true;
    for (int i = 0; i < CKnitProfile::kMeasureCount; ++i)
        sound = sound && m_profile->GetMeasure(i) >= 0.0 && m_profile->GetMeasure(i) <= kLargestLength;
    for (double length : {m_style->GetHemWidth(), m_style->GetCollarWidth(), m_style->GetButtonSpacing(),
                          m_style->GetFrontOverlap()})
        sound = sound && length >= 0.0 && length <= kLargestLength;
    if (!sound) {
        m_shapingProblem = "The garment cannot be shaped: a measurement is out of range.";
        return FALSE;
    }
    return TRUE;
}

void CKnitGarment::CalculateShapes()
{
    Made();
    m_shapingProblem.Empty();
    m_shapingRefused = FALSE;
    if (!m_pieceSet || !m_profile || !m_style)
        return;
    m_shapingRefused = !CheckShapingInputs();
    if (!m_shapingRefused) {
        GarmentShapingState st;
        ShapeBody(st);
        ShapeNeckAndShoulders(st);
        ShapeSleeve(st);
        if (!(m_style->GetGarmentType() == kCardigan && m_style->GetNeckline() == kVNeck))
            SetCollarShape(st.neckCount, st.neckWidth);
        SetPocketShapes();
        if (m_style->GetSleeveStyle() == kDolman)
            TransferToDolman();
    }
    if (m_instructionsPiece)
        m_instructionsPiece->RequestRebuild();
}

void CKnitGarment::SendBody(GarmentBodyState& piece, int code, const CDoublePoint& a, const CDoublePoint& b)
{
    m_pieceSet->SetOutlineSegment(&a, &b, code, piece.flag);
    piece.x = b.x;
    piece.y = b.y;
}

void CKnitGarment::SetHemBand(GarmentShapingState& st)
{
    const CKnitStyle& style = *m_style;
    if (style.GetHemStyle() == kNoHem)
        return;
    const int length = style.GetBodyLength();
    double top = st.armholeDepth;
    if (style.GetBodyShape() == kFittedBody) {
        const CKnitProfile& p = *m_profile;
        const double rowsInInch = (int)st.front.r1 / st.front.r1;
        switch (length) {
        case kCoat: top = st.front.Snap(p.GetWaistToHip() + p.GetBackWaistLength()); break;
        case kHipLength: top = st.front.Snap(p.GetWaistToHighHip() + p.GetBackWaistLength()); break;
        case kBelowWaist: top = st.front.Snap(p.GetBackWaistLength() + rowsInInch); break;
        case kWaistLength: top = st.front.Snap(p.GetBackWaistLength() - rowsInInch); break;
        default: break;
        }
    }
    double frontBand = 0, backBand = 0;
    CalcHemDepth(frontBand, backBand, top, st.front.y);
    st.front.y = st.front.Snap(st.front.y - frontBand);
    st.back.y = length == kBelowWaist || length == kCropped ? st.back.Snap(st.front.y) : st.back.Snap(st.back.y - backBand);
    if (style.GetHemStyle() == kFoldedHem) {
        frontBand *= 2;
        backBand *= 2;
    }
    // The Front's band stops at the front edge of a cardigan.
    const bool placket = style.GetNeckline() == kFrontPlacket && length != kCoat;
    const double c = placket ? 0.0 : st.edgeOffset;
    const double s1 = st.back.s1, s2 = st.back.s2;
    const int ribCount = GarmentCount((st.front.rib / 2) * s2 + 0.0001) - GarmentCount(c * s1 + 0.0001);
    const double frontX = ribCount / s2 + c;
    const double fy = st.front.y, by = st.back.y;
    const double backX = st.back.rib / 2;
    const CDoublePoint frontBottom(frontX, fy + frontBand), frontEdge(c, fy + frontBand), frontTop(frontX, fy);
    const CDoublePoint backBottom(backX, by + backBand), backCentre(0, by + backBand), backTop(backX, by);
    m_pieceSet->SetOutlineSegment(&frontBottom, &frontEdge, kElemHemBottom, kToFront);
    m_pieceSet->SetOutlineSegment(&frontBottom, &frontTop, kElemHemSide, kToFront);
    m_pieceSet->SetOutlineSegment(&backBottom, &backCentre, kElemHemBottom, kToBack);
    m_pieceSet->SetOutlineSegment(&backBottom, &backTop, kElemHemSide, kToBack);
}

void CKnitGarment::SetHemLine(GarmentShapingState& st)
{
    SetHemBand(st);
    const CKnitStyle& style = *m_style;
    double x0 = 0.0;
    if (style.GetGarmentType() == kCardigan)
        x0 = style.GetNeckline() == kFrontPlacket && style.GetBodyLength() != kHipLength ? 0.0 : st.edgeOffset;
    for (GarmentBodyState* piece : {&st.front, &st.back}) {
        const double x = piece == &st.front ? x0 : 0.0;
        const double y = piece->y;
        SendBody(*piece, kElemLowerEdge, CDoublePoint(piece->width / 2, y), CDoublePoint(x, y));
        piece->lowerEdgeY = y;
        piece->x = piece->width / 2;
    }
}

void CKnitGarment::ShapeBody(GarmentShapingState& st)
{
    const CKnitProfile& p = *m_profile;
    const CKnitStyle& style = *m_style;
    GarmentBodyState& f = st.front;
    GarmentBodyState& b = st.back;
    f.flag = kToFront;
    b.flag = kToBack;
    f.s1 = Gauge(kPieceFront, 0), f.r1 = Gauge(kPieceFront, 1), f.s2 = Gauge(kPieceFront, 2), f.r2 = Gauge(kPieceFront, 3);
    b.s1 = Gauge(kPieceBack, 0), b.r1 = Gauge(kPieceBack, 1), b.s2 = Gauge(kPieceBack, 2), b.r2 = Gauge(kPieceBack, 3);
    const bool fitted = style.GetBodyShape() == kFittedBody;
    const int length = style.GetBodyLength();

    // 1-3: start width, front band and edge offset, ease.
    st.startWidth = length <= kWaistLength   ? p.GetBust()
                    : length == kBelowWaist ? std::max(p.GetBust(), p.GetHighHip())
                                            : std::max(p.GetBust(), p.GetHip());
    if (style.GetGarmentType() == kCardigan || style.GetNeckline() == kFrontPlacket) {
        st.bandWidth = style.GetFrontBandStyle() != kNoBand ? ((p.GetBust() - 18) * 0.8) / 38 + 0.7 : 0.0;
        if (style.GetNeckline() == kVNeck && style.GetFrontJoin() == kOverlappedEdge && style.GetSleeveStyle() != kDolman) {
            st.edgeOffset = st.bandWidth - std::min(style.GetFrontOverlap(), st.startWidth / 2);
        } else {
            st.edgeOffset = f.SnapAcross(st.bandWidth / 2);
            if (style.GetFrontJoin() == kButtedEdge)
                st.bandWidth /= 2;
        }
    }
    st.ease = GarmentEase(style.GetFit(), GetPiece(kPieceFront)->GetKnitDefaults()->GetYarnWeight(), p.GetBust());

    // 4: the width at the bust.
    if (fitted) {
        CalcEvenWidth(p.GetBust(), f.parity, f.rib, f.width, kPieceFront);
        CalcEvenWidth(p.GetBust(), b.parity, b.rib, b.width, kPieceBack);
    } else {
        const double width = st.startWidth * st.ease;
        for (GarmentBodyState* piece : {&f, &b}) {
            const int n = RoundToStitches(piece->s1, width / 2);
            piece->width = n / piece->s1;
            piece->parity = n % 2;
            piece->rib = n / piece->s2;
        }
    }
    st.frontWidth = f.width;

    // 5-6: cuff depth, armhole, neck.
    st.sleeveEdgeDepth = CalcSleeveEdgeDepth();
    st.armholeDepth = CalcArmholeDepth(st.sleeveEdgeDepth, st.frontWidth, st.shoulderDrop, style.GetHemWidth());
    GetNeckOpening(st);
    AdjustNeckForCollar(st, st.armholeDepth);
    f.neckRows = RoundToStitches(f.r1, st.frontNeckDepth);
    f.neckStitches = RoundToStitches(f.s1, st.neckWidth);
    b.neckStitches = RoundToStitches(b.s1, st.neckWidth);
    b.neckRows = RoundToStitches(b.r1, st.backNeckDepth);

    // 7-8: the full length, and a fitted body's width at the hip.
    f.y = f.Snap(2 * p.GetWaistToHip() + p.GetBackWaistLength());
    b.y = b.Snap(f.y);
    CalcEvenWidth(p.GetHip(), f.parity, f.rib, f.width, kPieceFront);
    CalcEvenWidth(p.GetHip(), b.parity, b.rib, b.width, kPieceBack);

    // 9-10: the lower edge at the body length's level, and the side up to
    // the point above the waist.
    auto moveUp = [&](double frontY, double backY, int code, bool send) {
        for (GarmentBodyState* piece : {&f, &b}) {
            const double y = piece == &f ? frontY : backY;
            if (send)
                SendBody(*piece, code, CDoublePoint(piece->x, piece->y), CDoublePoint(piece->width / 2, y));
            piece->x = piece->width / 2;
            piece->y = y;
        }
    };
    if (length == kCoat)
        SetHemLine(st);
    {
        const double hipY = f.Snap(p.GetWaistToHip() + p.GetBackWaistLength());
        if (hipY < f.y)
            moveUp(hipY, b.Snap(hipY), kElemCoatSide, length == kCoat);
    }
    if (length == kHipLength)
        SetHemLine(st);
    CalcEvenWidth(p.GetHighHip(), f.parity, f.rib, f.width, kPieceFront);
    CalcEvenWidth(p.GetHighHip(), b.parity, b.rib, b.width, kPieceBack);
    {
        const double highHipY = f.Snap(p.GetWaistToHighHip() + p.GetBackWaistLength());
        if (highHipY < f.y)
            moveUp(highHipY, b.Snap(highHipY), kElemHighHipSide, length >= kHipLength);
    }
    if (length == kBelowWaist)
        SetHemLine(st);
    CalcEvenWidth(p.GetWaist(), f.parity, f.rib, f.width, kPieceFront);
    CalcEvenWidth(p.GetWaist(), b.parity, b.rib, b.width, kPieceBack);
    {
        const double frontY = f.Snap(p.GetBackWaistLength() + (int)f.r1 / f.r1);
        const double backY = b.Snap(p.GetBackWaistLength() + (int)b.r1 / b.r1);
        if (frontY < f.y)
            moveUp(frontY, backY, kElemBelowWaistSide, length >= kBelowWaist);
    }
    if (length == kWaistLength)
        SetHemLine(st);
    {
        double frontY = f.Snap(p.GetBackWaistLength() - (int)f.r1 / f.r1);
        double backY = b.Snap(p.GetBackWaistLength() - (int)b.r1 / b.r1);
        if (frontY < f.y) {
            if (st.armholeDepth > frontY) {
                frontY = f.Snap(st.armholeDepth);
                backY = b.Snap(st.armholeDepth);
            }
            moveUp(frontY, backY, kElemWaistSide, length != kCropped);
        }
    }
    if (length == kCropped)
        SetHemLine(st);

    // 11: a fitted body widens to the bust.
    const double underarm = st.shoulderDrop + st.armholeDepth;
    if (fitted) {
        CalcEvenWidth(p.GetBust(), f.parity, f.rib, f.width, kPieceFront);
        CalcEvenWidth(p.GetBust(), b.parity, b.rib, b.width, kPieceBack);
        if (p.GetShoulderToBust() < f.y) {
            double y = f.Snap(p.GetShoulderToBust());
            const bool deepArmhole = (style.GetSleeveStyle() == kRaglan || style.GetSleeveShape() == kBatwing) &&
                                     st.armholeDepth > y;
            if (deepArmhole)
                y = f.Snap(st.armholeDepth);
            else if (y < underarm)
                y = f.Snap(underarm);
            // Made even, the bust line of a batwing or raglan armhole (at
            // the armhole's depth, where the side through the waist stops
            // too) fell a row below the waist's top: the side ran down a
            // row as it widened, which the chart widens all at once on one
            // row and the words took for a narrowing, casting off 6 a side
            // where the chart gains 6. It stays level with the waist's top
            // then, widening on the one row.
            const double frontY = std::min(MakeRowsEven(y, f.lowerEdgeY, f.r1), f.y);
            const double backY = std::min(MakeRowsEven(b.Snap(y), f.lowerEdgeY, b.r1), b.y);
            moveUp(frontY, backY, kElemBustSide, true);
        }
    }

    // 12: up to the underarm.
    if (underarm < f.y) {
        const double y = f.Snap(underarm);
        moveUp(MakeRowsEven(y, f.lowerEdgeY, f.r1), MakeRowsEven(b.Snap(y), f.lowerEdgeY, b.r1), kElemUnderarmSide, true);
    }
}

void CKnitGarment::ShapeNeckAndShoulders(GarmentShapingState& st)
{
    const CKnitProfile& p = *m_profile;
    const CKnitStyle& style = *m_style;
    GarmentBodyState& f = st.front;
    GarmentBodyState& b = st.back;
    const int sleeveStyle = style.GetSleeveStyle();
    const bool saddle = style.GetSaddleShoulder() != 0;
    const bool sleeveless = style.GetSleeveLength() == kSleeveless;
    const bool cardigan = style.GetGarmentType() == kCardigan;
    const int neckline = style.GetNeckline();
    const bool shawl = style.GetCollarStyle() == kShawlCollar;

    // 13: the armhole indent, the saddle and the sleeve cap.
    st.indent = CalcArmholeIndent(st.sleeveEdgeDepth, st.frontWidth);
    if (saddle) {
        st.saddleWidth = ((p.GetBust() - 18) * 2) / 38 + 2;
        st.saddleOffset = sleeveStyle == kRaglan ? (p.GetWidthAcrossShoulders() - st.neckWidth) / 3
                                                 : st.frontWidth / 2 - st.neckWidth / 2 - st.indent;
    }
    CalcSleeveCap(st.armholeDepth, st.indent, st.sleeveEdgeDepth, st.neckWidth, st.saddleWidth, st.saddleOffset,
                  st.frontWidth, st.cap);
    // A raglan sleeve's cap is sewn to the body's raglan line, from the
    // underarm to the neck: it takes the rows that line has (the drop of
    // the shoulders included and each end rounded as the body rounds it).
    // The armhole depth less an inch, rounded as a whole, left the two
    // seams rows apart.
    const bool raglanWithoutSaddle = sleeveStyle == kRaglan && !saddle;
    const double raglanEndY = f.Snap(sleeveless ? st.sleeveEdgeDepth : 1.0);
    if (raglanWithoutSaddle) {
        const double rows = Gauge(kPieceSleeve, 1);
        st.cap[1] = RoundToStitches(rows, f.y - raglanEndY) / rows;
    }
    double raiseFirst = 0.0; // the armhole edge starts this many rows higher
    if (sleeveStyle == kIndented || sleeveStyle == kShapedIndented || sleeveStyle == kRaglan) {
        const double frontY = sleeveStyle == kShapedIndented ? f.Snap(f.y - st.cap[1]) : f.y;
        for (GarmentBodyState* piece : {&f, &b}) {
            const double y = piece == &f ? frontY : b.Snap(frontY);
            const CDoublePoint from(piece->x, piece->y), to(piece->x - piece->SnapAcross(st.indent), y);
            SendBody(*piece, sleeveStyle == kShapedIndented ? kElemArmholeDecrease : kElemUnderarmStep, from, to);
        }
    } else if (sleeveStyle == kSetIn || sleeveStyle == kShallowCap) {
        const double frontY = f.Snap(f.y - st.cap[0]);
        for (GarmentBodyState* piece : {&f, &b}) {
            const double underarmX = piece->x;
            const CDoublePoint from(piece->x, piece->y), to(piece->x - piece->SnapAcross(st.indent / 2), piece->y);
            SendBody(*piece, kElemUnderarmStep, from, to);
            const CDoublePoint start(piece->x, piece->y - 2 / piece->r1);
            // A cap whose first depth is under the two rows of the underarm
            // cast-off (a baby's tight fit at a coarse gauge) put the
            // decrease's end below its start: the armhole edge ran back
            // down and its pattern cast stitches on. At exactly two rows
            // the edge was level, which no row of the pattern shapes. Such
            // an edge takes a stitch a row from its start instead, as the
            // sleeve's cap does. The two are compared in whole rows: the
            // start, two rows below a row's height, can come out a hair
            // above the end snapped to the same row, and the level edge
            // was kept (a baby's Classic set-in back at 14 x 19 cast off 3
            // a side on a row its pattern never shaped).
            const double endX = underarmX - piece->SnapAcross(st.indent);
            double endY = piece == &f ? frontY : b.Snap(frontY);
            if (RoundToStitches(piece->r1, endY) >= RoundToStitches(piece->r1, start.y))
                endY = start.y - std::round((start.x - endX) * piece->s1) / piece->r1;
            const CDoublePoint end(endX, endY);
            SendBody(*piece, kElemArmholeDecrease, start, end);
        }
        st.armholeCount = GarmentCount(
            (RoundToStitches(f.r1, st.armholeDepth) * 0.75 + RoundToStitches(f.s1, st.indent / 2)) * 2);
    }
    if (sleeveStyle == kDrop || sleeveStyle == kIndented)
        st.armholeCount = GarmentCount(RoundToStitches(f.r1, 2 * st.armholeDepth) * 0.75);
    if (sleeveStyle == kIndented || sleeveStyle == kRaglan)
        raiseFirst = 2;

    // 14: the neck stitches take the piece's parity.
    for (GarmentBodyState* piece : {&f, &b}) {
        if (piece->neckStitches % 2 != piece->parity)
            ++piece->neckStitches;
    }

    // 15: the armhole edge.
    if (sleeveStyle == kRaglan) {
        const double frontEndY = saddle ? f.Snap(st.saddleWidth / 2 + st.shoulderDrop) : raglanEndY;
        double raglanHeight = 0.0;
        for (GarmentBodyState* piece : {&f, &b}) {
            const double endX = saddle ? piece->SnapAcross(st.neckWidth / 2 + st.saddleOffset)
                                       : piece->neckStitches / 2.0 / piece->s1;
            const CDoublePoint start(piece->x, piece->y - raiseFirst / piece->r1);
            const CDoublePoint end(endX, piece == &f ? frontEndY : b.Snap(frontEndY));
            if (piece == &f)
                raglanHeight = start.y - end.y;
            SendBody(*piece, kElemArmhole, start, end);
        }
        st.armholeCount = GarmentCount((RoundToStitches(f.r1, raglanHeight) * 0.75 + st.indent * f.s1) * 2) +
                          (saddle ? RoundToStitches(f.s1, st.saddleWidth) : 0);
    } else {
        const bool boatFlat = neckline == kBoat && !style.GetShoulderShaping();
        const bool collar = style.GetCollarStyle() != kNoCollar;
        const double frontTop = f.Snap(st.shoulderDrop + (saddle ? st.saddleWidth / 2 : 0.0));
        for (GarmentBodyState* piece : {&f, &b}) {
            double top = piece == &f ? frontTop : b.Snap(frontTop);
            if (boatFlat)
                top = collar ? piece->neckRows / piece->r1 : 0.0;
            const CDoublePoint start(piece->x, piece->y - raiseFirst / piece->r1), end(piece->x, top);
            SendBody(*piece, kElemArmhole, start, end);
        }
    }

    // 16: a boat neckline is straight across.
    if (neckline == kBoat) {
        st.neckCount = GarmentCount(f.s1 * 2 * f.x);
        const bool collar = style.GetCollarStyle() != kNoCollar;
        for (GarmentBodyState* piece : {&f, &b}) {
            const double y = collar ? piece->neckRows / piece->r1 : 0.0;
            const CDoublePoint neck(piece->neckStitches / 2.0 / piece->s1, y);
            SendBody(*piece, kElemShoulder, CDoublePoint(piece->x, piece->y), neck);
            // The neck's bottom runs level from the neck point to the centre.
            SendBody(*piece, kElemNeckBottom, neck, CDoublePoint(0, y));
        }
        return;
    }

    // 17.1: the shoulder line.
    if (!raglanWithoutSaddle) {
        for (GarmentBodyState* piece : {&f, &b}) {
            const double neckX = piece->neckStitches * 0.5 / piece->s1;
            const double neckY = saddle ? piece->Snap(st.saddleWidth / 2) : 0.0;
            SendBody(*piece, kElemShoulder, CDoublePoint(piece->x, piece->y),
                     CDoublePoint(neckX + RoundToStitches(piece->s1, 0.5) / piece->s1, neckY));
            piece->x = neckX;
            piece->y = neckY;
        }
    }

    // 17.2-17.4: the front neck.
    if (neckline == kVNeck) {
        const double x1 = f.x, y1 = f.y;
        const double bottomY = f.neckRows / f.r1;
        double endX = 0.0, endY = bottomY;
        if (cardigan) {
            endX = st.edgeOffset;
            if (style.GetFrontJoin() == kOverlappedEdge && st.bandWidth / 2 != x1) {
                endY = y1 + (st.edgeOffset - x1) * (bottomY - y1) / (st.bandWidth / 2 - x1);
                endY = f.Snap(std::min(endY, f.lowerEdgeY));
            }
        }
        SendBody(f, kElemNeckCurve, CDoublePoint(x1, y1), CDoublePoint(endX, endY));
        st.neckCount = GarmentCount((endY - y1) * f.r1);
        st.neckCount = GarmentCount(st.neckCount * (shawl ? 2.0 : 1.5));
    } else {
        if (RowsBetween(f.lowerEdgeY, f.neckRows / f.r1, f.r1) % 2)
            ++f.neckRows;
        const bool crewLike = neckline == kCrew || neckline == kFrontPlacket;
        const double straightEnd = crewLike ? (f.neckRows / 2) / f.r1 : f.neckRows / f.r1;
        if (straightEnd >= f.y) {
            const double length = straightEnd - f.y;
            SendBody(f, kElemNeckStraight, CDoublePoint(f.x, f.y), CDoublePoint(f.x, straightEnd));
            st.neckCount = GarmentCount(length * 1.6 * f.r1);
        }
        if (crewLike) {
            const CDoublePoint start(f.x, f.y);
            const CDoublePoint end(f.x - RoundToStitches(f.s1, st.frontNeckDepth / 2) / f.s1, (f.neckRows - 1) / f.r1);
            SendBody(f, kElemNeckCurve, start, end);
            st.neckCount += GarmentCount(2 * (end.y - start.y) * f.r1);
        }
        const double bottomY = f.neckRows / f.r1;
        const double x0 = (cardigan || neckline == kFrontPlacket) && style.GetFrontBandStyle() != kNoBand ? st.edgeOffset : 0.0;
        const double fromX = f.x;
        SendBody(f, kElemNeckBottom, CDoublePoint(fromX, bottomY), CDoublePoint(x0, bottomY));
        if (!shawl)
            st.neckCount += 2 * RoundToStitches(f.s1, fromX - x0);
    }

    // 17.5: the front edge of a cardigan, or the placket of a jumper.
    if (cardigan) {
        CGarmentSegment lower;
        m_pieceSet->GetOutlineSegment(&lower, kElemHemBottom, kToFront);
        if (IsSegmentEmpty(lower))
            m_pieceSet->GetOutlineSegment(&lower, kElemLowerEdge, kToFront);
        SendBody(f, kElemFrontEdge, CDoublePoint(f.x, f.y), CDoublePoint(f.x, lower.a.y));
    } else if (neckline == kFrontPlacket) {
        const double placketY = f.Snap(st.armholeDepth);
        SendBody(f, kElemPlacketEdge, CDoublePoint(f.x, f.y), CDoublePoint(f.x, placketY));
        SendBody(f, kElemPlacketBottom, CDoublePoint(f.x, placketY), CDoublePoint(0, placketY));
    }

    // 17.6-17.7: the back neck.
    if (raglanWithoutSaddle) {
        const double y = b.Snap(sleeveless ? st.sleeveEdgeDepth : 1.0);
        SendBody(b, kElemNeckBottom, CDoublePoint(b.neckStitches * 0.5 / b.s1, y), CDoublePoint(0, y));
        const int sleeveTop = sleeveless ? GarmentCount(RoundToStitches(Gauge(kPieceSleeve, 3), st.sleeveEdgeDepth) * 0.75 * 2)
                                         : RoundToStitches(Gauge(kPieceSleeve, 0), 2.0);
        st.neckCount += b.neckStitches + 2 * sleeveTop;
    } else if (saddle) {
        st.neckCount += b.neckStitches;
        const CDoublePoint end(b.neckStitches * 0.5 / b.s1, b.Snap(st.saddleWidth / 2));
        st.neckCount += 2 * RoundToStitches(b.s1, st.saddleWidth);
        SendBody(b, kElemNeckBottom, end, CDoublePoint(0, end.y));
    } else {
        const CDoublePoint start(b.neckStitches * 0.5 / b.s1, 0);
        int bottomStitches = b.neckStitches / 3;
        if (bottomStitches % 2 != b.parity)
            ++bottomStitches;
        st.neckCount += bottomStitches;
        if (RowsBetween(b.lowerEdgeY, b.neckRows / b.r1, b.r1) % 2)
            ++b.neckRows;
        const CDoublePoint end(bottomStitches * 0.5 / b.s1, (b.neckRows - 1) / b.r1);
        SendBody(b, kElemNeckCurve, start, end);
        st.neckCount = GarmentCount(2 * std::hypot(end.x - start.x, end.y - start.y) * b.r1) + st.neckCount;
        const double bottomY = b.neckRows / b.r1;
        SendBody(b, kElemNeckBottom, CDoublePoint(end.x, bottomY), CDoublePoint(0, bottomY));
    }

    // 17.8: the front band.
    if ((cardigan && style.GetFrontBandStyle() != kNoBand) || neckline == kFrontPlacket)
        SetFrontBandShape(st.bandWidth, st.neckCount);
}
