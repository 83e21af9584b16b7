// The masks of the piece charts: every cell outside a piece's outline is
// taken out, row by row as the shaping is knitted.
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/knit_style.h"
#include "knitting/panels/garment_panel_mask.h"
#include "knitting/panels/garment_pattern_text.h"

#include <algorithm>
#include <cstdlib>

namespace {


// One edge of a body or dolman outline, masked outward to the chart's
// sides (outer) or inward to its centre column (inner). The dolman keeps
// the upper left corner of its steep steps.
struct EdgeMasker {
    CGarmentPanelMask& mask;
    double sx, ry, minX;
    bool dolman;
    // The sum of a body's left and right knitted columns on every row
    // (negative: the right side is counted on its own). The right side
    // mirrors the left about the cast-on row: counted on its own, an
    // edge under a stitch wide rounded apart at the two sides, and the
    // right side of a widening took its steps a stitch short of the left.
    int mirrorSum = -1;
    // The half width the columns are measured from, when not the chart's.
    double centreHalf = -1;
    // A steep edge closed on its last row (a dolman's back neck, cast on
    // across there): when its last step falls on the row before, that
    // step's side is open for its own row only.
    bool closedAfterLastStep = false;
    // The half width the columns are counted from, when not `half`
    // (BodyColumnsHalf).
    double columnsHalf = -1;
    // The column an inner edge on the centre line stops at, when not
    // counted from the half (DolmanCentreColumn).
    int centreColumn = -1;
    // A level edge the work widens across (a dolman's sleeves cast on at
    // the beginnings of two rows): the first row gains one side, the next
    // row the other, and the rows after keep both.
    bool widensAcross = false;

    // rowsLater: the rows the edge's shaping starts after its own lower
    // row.
    void Mask(const CGarmentSegment& s, bool inner, int rowsLater = 0) const
    {
        if (IsSegmentEmpty(s))
            return;
        const int W = mask.GetWidth();
        const double half = centreHalf >= 0 ? centreHalf : W / 2.0;
        const double counted = columnsHalf >= 0 ? columnsHalf : half;
        auto column = [&](double x) {
            return centreColumn >= 0 && sx * (x - minX) < 0.001 ? centreColumn
                                                                 : CGarmentPiece::Truncate(counted - sx * (x - minX) + 0.001);
        };
        int c2 = column(s.b.x);
        int c1 = column(s.a.x);
        int du = c2 - c1;
        int r1 = CGarmentPiece::Truncate(counted + sx * (s.a.x - minX) + 0.001) - (inner ? 1 : 0);
        if (!inner) {
            --c1;
            --c2;
        }
        // The neck's right side too: counted on its own, a neck widening
        // from 1.0 to 1.52 in on a piece 63 wide stood a column off
        // centre, one stitch narrower at its right.
        if (mirrorSum >= 0)
            r1 = mirrorSum - c1;
        int a = CGarmentPiece::ToCount(s.a.y, ry) - 1 - rowsLater, d = CGarmentPiece::ToCount(s.b.y, ry) - 1 - rowsLater;
        int L, R;
        if (a < d) {
            du = -du;
            R = r1 + du;
            L = c2;
            std::swap(a, d);
        } else {
            L = c1;
            R = r1;
        }
        // An inner edge opens the columns from L to R about the mirror's
        // centre (its column, or the two beside its line), not the chart's:
        // a cardigan whose front edges lie a whole stitch either side of the
        // centre of an odd body opened the column right of the chart's
        // centre as well, its right front a stitch narrower than its left
        // (14 and 15 where the words cast on 15 for each).
        const int leftLimit = !inner ? -1 : mirrorSum >= 0 ? mirrorSum / 2 : (int)half;
        const int rightLimit = !inner ? W : mirrorSum >= 0 ? (mirrorSum + 1) / 2 : (int)half;
        // An inner edge opens the columns from L to R: none when they have
        // crossed. Masked to the centre regardless, a cardigan front
        // reaching to the chart's centre line (its front edge at the
        // outline's leftmost x) lost a column a side there: 24 stitches
        // charted where the pattern casts on 25.
        const auto opens = [&] { return !inner || L <= R; };
        auto left = [&](int rowA, int rowB) {
            if (opens())
                mask.ClearRect(L, rowA, leftLimit, rowB);
        };
        auto right = [&](int rowA, int rowB) {
            if (opens())
                mask.ClearRect(R, rowA, rightLimit, rowB);
        };
        auto moveLeft = [&](int n) { L += du <= 0 ? -n : n; };
        auto moveRight = [&](int n) { R += du <= 0 ? n : -n; };
        auto move = [&](int n) {
            moveLeft(n);
            moveRight(n);
        };
        if (a == d && !inner && widensAcross) {
            // Masked as a narrowing (the back's sleeves cast off), the row
            // after the first cast-on lost its left side again: a sleeve
            // cast on 6 and 6 charted 57, 51, 63 where the words knit 57,
            // 63, 63.
            mask.ClearRect(L, a, leftLimit, a);
            mask.ClearRect(R - du, a, rightLimit, a);
            return;
        }
        if (a == d && !inner) {
            mask.ClearRect(L, a, leftLimit, a);
            mask.ClearRect(L + du, a - 1, leftLimit, a - 1);
            mask.ClearRect(R - du, a - 1, rightLimit, a);
            return;
        }
        if (a != d && a - d < std::abs(du)) {
            // A step every two rows, as many as the edge's rows hold: the
            // written pattern takes the same steps. (One step more would
            // fall on the row after the edge and make the pattern count
            // two rows more than the edge has.)
            const int k = std::abs((d - a) / 2);
            const EvenGroups g = SplitEvenly(std::abs(du), k - 1);
            if (g.q > 0) {
                for (int i = 0; i < g.nq; ++i) {
                    if (i == 0)
                        left(a, a);
                    moveLeft(g.q);
                    left(i == g.nq - 1 && g.nq1 == 0 ? a - 1 : a - 2, a - 1);
                    moveRight(g.q);
                    right(a - 1, a);
                    // Both sides: an inner edge's left side left unmasked
                    // there kept a neck reaching the chart's top row open
                    // on its right only, its top row 12 stitches wider
                    // than the row below, which the pattern knits straight.
                    if (g.nq1 == 0 && a - 1 == d + 2) {
                        right(a - 2, a - 2);
                        // A dolman's sleeve edge too: left open, its
                        // last row kept the cuff's columns beyond the
                        // sleeve's end on one side (136 where the words
                        // work 131).
                        // And the back neck's: its last plain row, before
                        // the back is cast on across, is worked on both
                        // sides; its left side masked closed there, the
                        // chart closed half the neck a row before the
                        // words (162 where they knit 158).
                        if (!dolman || !inner || closedAfterLastStep)
                            left(a - 2, a - 2);
                    }
                    a -= 2;
                }
            }
            // The right boundary's steps cover the row below the edge's
            // top end as well, inner edges too: a neck edge reaching the
            // chart's top row else left the neck's cast-off stitches in it.
            if (g.q1 > 0) {
                for (int i = 0; i < g.nq1; ++i) {
                    if (dolman && i == 0 && g.q == 0)
                        left(a, a);
                    moveLeft(g.q1);
                    left(closedAfterLastStep && i == g.nq1 - 1 && a - 2 == d ? a - 1 : a - 2, a - 1);
                    moveRight(g.q1);
                    right(a - 1, a);
                    if (a - 1 == d + 2)
                        right(a - 2, a - 2);
                    a -= 2;
                }
            }
            return;
        }
        if (a != d) {
            const EvenGroups g = SplitEvenly(a - d, std::abs(du));
            if (g.q > 0) {
                // The rows before the first shaping keep the edge's first
                // width; shaped on every row, there are none. Masking two
                // rows at that width anyway hid a widening edge's first
                // two shapings (a fitted back's waist widened by 3 on its
                // third row where the pattern increases 1 a row).
                if (g.q > 1) {
                    left(a + 2 - g.q, a);
                    right(a + 2 - g.q, a);
                }
                a = a - g.q + 1;
                for (int i = 0; i < g.nq - 1; ++i) {
                    move(1);
                    left(a - g.q + 1, a);
                    right(a - g.q + 1, a);
                    a -= g.q;
                }
            }
            for (int i = 0; i < g.nq1; ++i) {
                move(1);
                left(a - g.q, a);
                right(a - g.q, a);
                a -= g.q1;
            }
            // Shaped on every row (no groups of q rows), the steps have
            // taken all the edge's rows and a stands on the row after it,
            // the next edge's first: masked at this edge's width, it hid a
            // sleeve's first increase where the side meets it.
            if (g.q == 0)
                ++a;
            d = a;
        }
        left(d, a);
        right(d, a);
    }

    // A vertical outer edge, masked over the rows after its lower end up
    // to its upper: the rows a long edge's steps take. Masked by steps, an
    // edge of one row took the row below it too, and one whose ends fell
    // in one row two rows: the first step of a sleeve starting there.
    void MaskStraight(const CGarmentSegment& s) const
    {
        if (IsSegmentEmpty(s))
            return;
        const int W = mask.GetWidth();
        const double half = columnsHalf >= 0 ? columnsHalf : W / 2.0;
        const int L = CGarmentPiece::Truncate(half - sx * (s.a.x - minX) + 0.001) - 1;
        const int R = CGarmentPiece::Truncate(half + sx * (s.a.x - minX) + 0.001);
        const int y1 = CGarmentPiece::ToCount(s.a.y, ry) - 1, y2 = CGarmentPiece::ToCount(s.b.y, ry) - 1;
        const int lo = std::min(y1, y2), hi = std::max(y1, y2);
        if (lo == hi)
            return;
        mask.ClearRect(L, lo + 1, -1, hi);
        mask.ClearRect(R, lo + 1, W, hi);
    }
};

// The pattern casts off the armhole's stitches at the beginning of the
// next 2 rows and then words the armhole's shaping (or, without it, the
// raglan line's) from the row after: an outline that starts that shaping
// on the cast-off rows has it worked this many rows later. Masked from
// its own rows, the chart decreased on the cast-off rows' heels, two rows
// before the pattern.
int ArmholeRowsLater(CGarmentPiece& body, double half, double minX)
{
    CGarmentSegment castOff, next;
    body.GetOutlineSegment(&castOff, 15);
    body.GetOutlineSegment(&next, 19);
    if (IsSegmentEmpty(next))
        body.GetOutlineSegment(&next, 5);
    if (IsSegmentEmpty(castOff) || IsSegmentEmpty(next) || !IsSloped(next))
        return 0;
    const double sx = body.GetKnitDefaults()->GetStitchesPerInch1(), ry = body.GetKnitDefaults()->GetRowsPerInch1();
    auto column = [&](double x) { return CGarmentPiece::Truncate(half - sx * (x - minX) + 0.001); };
    if (column(castOff.a.x) == column(castOff.b.x))
        return 0;
    const int castOffRow = CGarmentPiece::ToCount(castOff.a.y, ry) - 1;
    const int firstRow = CGarmentPiece::ToCount(std::max(next.a.y, next.b.y), ry) - 1;
    return std::max(0, firstRow - (castOffRow - 2));
}

void MaskPanelRowsFrom(CGarmentPanelMask& mask, int firstRow)
{
    mask.ClearRect(-1, firstRow, mask.GetWidth(), mask.GetHeight());
}

} // namespace

void CGarmentBodyPiece::DrawShapeIntoChart(CGarmentPanelMask& mask)
{
    if (mask.IsEmpty())
        return;
    double minX = 0.0, maxX = 0.0, minY = 100.0;
    for (const auto& [code, s] : GetSegments())
        for (const CDoublePoint& p : {s.a, s.b}) {
            if (IsPocketLine(code))
                continue;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
        }
    const double sx = GetKnitDefaults()->GetStitchesPerInch1(), ry = GetKnitDefaults()->GetRowsPerInch1();
    CGarmentSegment s;
    GetOutlineSegment(&s, 0);
    const double half = BodyColumnsHalf(mask.GetWidth(), sx, minX, maxX);
    EdgeMasker edges{mask, sx, ry, minX, false, BodyMirrorSum(mask.GetWidth(), s, sx, minX, half)};
    edges.columnsHalf = half;
    const int armholeRowsLater = ArmholeRowsLater(*this, half, minX);
    for (int code : {14, 10, 1, 3, 4, 9, 15, 5, 19, 2}) {
        GetOutlineSegment(&s, code);
        const bool afterCastOff = code == 19 || (code == 5 && IsSloped(s));
        edges.Mask(s, false, afterCastOff ? armholeRowsLater : 0);
    }
    for (int code : {13, 12, 11, 20, 76}) {
        GetOutlineSegment(&s, code);
        if (code == 11 || code == 12 || code == 13)
            s = RaglanFrontNeckInsideItsLine(*this, s);
        if (code == 12)
            s = JumperVNeckFromItsPoint(*this, s, mask.GetWidth());
        if ((code == 11 || code == 12) && NeckStepFallsPastTheTop(*this, s)) {
            // Straight up from its lower end.
            const double x = s.a.y > s.b.y ? s.a.x : s.b.x;
            s.a.x = s.b.x = x;
        }
        edges.Mask(s, true);
    }
    GetOutlineSegment(&s, 0);
    MaskPanelRowsFrom(mask, ToCount(s.a.y, ry));
    // Rows above the outline's top are taken out. An outline reaching the
    // chart's top (a boat or crew neck's shoulders) leaves none: taking out
    // row 0 regardless dropped the last row the pattern works, the stitches
    // its final row casts off.
    const int top = ToCount(minY, ry);
    if (top > 0)
        mask.ClearRect(-1, 0, mask.GetWidth(), top - 1);
}

namespace {

// A dolman's sleeve edge lying within one row: cast on or off whole.
bool SleeveEdgeIsLevel(const CGarmentSegment& sleeve, double ry)
{
    return !IsSegmentEmpty(sleeve) && CGarmentPiece::ToCount(sleeve.a.y, ry) == CGarmentPiece::ToCount(sleeve.b.y, ry);
}

} // namespace

void CGarmentDolmanPiece::DrawShapeIntoChart(CGarmentPanelMask& mask)
{
    if (mask.IsEmpty())
        return;
    const double sx = GetKnitDefaults()->GetStitchesPerInch1(), ry = GetKnitDefaults()->GetRowsPerInch1();
    const EdgeMasker edges{mask, sx, ry, 0.0, true};
    // The neck and front opening mirror their left side about the lower
    // edge, as the body's edges mirror about its hem: counted on its own,
    // the right side rounded apart from the left (a 1.04 in half width on
    // a chart 64 wide over a 4 in lower edge opened 6 columns left of the
    // centre and 5 right of it), and the written pattern's centre counts
    // could not match an opening lopsided by a stitch.
    CGarmentSegment lower;
    GetOutlineSegment(&lower, 41);
    EdgeMasker innerEdges{mask, sx, ry, 0.0, true, BodyMirrorSum(mask.GetWidth(), lower, sx, 0.0)};
    // A cardigan's fronts meeting at the centre line leave the body's
    // centre column out of both, as the words cast them on. Counted from
    // the chart's half, their edge fell a column right of it and opened
    // nothing: 47 stitches charted across two fronts of 23.5.
    CGarmentSegment frontEdge;
    GetOutlineSegment(&frontEdge, 51);
    if (!IsSegmentEmpty(frontEdge))
        innerEdges.centreColumn = DolmanCentreColumn(innerEdges.mirrorSum);
    // The back's neck is cast on across its edge's last row. When the
    // last step of its sides, which the words make at the neck edges a
    // row apart, falls on the row before, that side was masked on for one
    // more row as the other steps are: the chart closed half the neck a
    // row after the rest (253 of 261 stitches on a row the words knit
    // whole).
    EdgeMasker backNeck = innerEdges;
    backNeck.closedAfterLastStep = true;
    // A jumper's V about the body's centre, from its point.
    EdgeMasker vNeck = innerEdges;
    const CGarmentSegment vNeckEdge = DolmanVNeckFromItsPoint(*this, mask.GetWidth(), &vNeck.centreHalf);
    DolmanSleeveJoin joins[] = {JoinDolmanSleeveToBody(*this, 69), JoinDolmanSleeveToBody(*this, 73)};
    // A back's sleeve cast off level, at the beginnings of two rows, keeps
    // one side's stitches on its first row: the body's side below it ends
    // on the row after. Masked to the body there, the chart cast off both
    // sides at once (51 where the words knit 57 and then 51). A side
    // ending below the sleeve goes straight up to the row after as well.
    if (SleeveEdgeIsLevel(joins[0].sleeve, ry)) {
        CGarmentSegment& toSleeve = IsSegmentEmpty(joins[0].side) ? joins[0].body : joins[0].side;
        toSleeve.b.y -= 1 / ry;
    }
    // The front's sleeves are cast on, the back's cast off.
    EdgeMasker castOnSleeve = edges;
    castOnSleeve.widensAcross = true;
    CGarmentSegment s;
    auto run = [&](std::initializer_list<int> codes, bool inner) {
        for (int code : codes) {
            GetOutlineSegment(&s, code);
            // A stretch without length shapes nothing: masked as a level
            // edge it took two rows outside the body, the sleeve's first
            // two steps where the sleeve starts at the underarm.
            if (HasNoLength(s))
                continue;
            // The back neck's level edge is the row its stitches are cast
            // on across the neck: that row is knitted whole. Masked, it
            // opened the neck again on the row after it was closed.
            if (code == 63 && s.a.y == s.b.y)
                continue;
            // The side a sleeve joins stops where the sleeve starts.
            for (const DolmanSleeveJoin& join : joins)
                if (join.bodyCode == code)
                    s = join.body;
            if (code == 48 && vNeck.centreHalf >= 0) {
                vNeck.Mask(vNeckEdge, true);
                continue;
            }
            (code == 62 ? backNeck : inner ? innerEdges : edges).Mask(s, inner);
        }
    };
    run({50, 46, 42, 43, 44, 45}, false);
    run({48, 49, 47, 51, 82}, true);
    run({64, 60, 56, 57, 58, 59}, false);
    run({62, 63, 61}, true);
    // The sleeve edges are shaped from the body's side, as the pattern
    // writes them; the body's side goes straight on up to each sleeve.
    for (int code : {69, 68, 73, 72}) {
        if (code == 69 || code == 73) {
            const DolmanSleeveJoin& join = joins[code == 73 ? 1 : 0];
            edges.MaskStraight(join.side);
            (code == 73 ? castOnSleeve : edges).Mask(join.sleeve, false);
        } else {
            GetOutlineSegment(&s, code);
            edges.Mask(s, false);
        }
    }
    GetOutlineSegment(&s, 41);
    MaskPanelRowsFrom(mask, ToCount(s.a.y, ry));
    // The back's rib lies below its lower edge line: the rows up to it,
    // not the line's own row, which is the back's last main row. Taking
    // that row too left the chart a row shorter than the pattern, whose
    // back is worked to the line ("until work measures" its rows) before
    // the rib.
    GetOutlineSegment(&s, 66);
    const int backRib = ToCount(s.a.y, ry);
    if (backRib > 0)
        mask.ClearRect(-1, 0, mask.GetWidth(), backRib - 1);
}

namespace {

void MaskSleeveSegment(CGarmentPanelMask& mask, const CGarmentSegment& s, double sx, double sy)
{
    if (IsSegmentEmpty(s))
        return;
    const int W = mask.GetWidth();
    const int a = CGarmentPiece::ToCount(s.a.x, sx), b = CGarmentPiece::ToCount(s.b.x, sx), d = a - b;
    // The columns kept are the width the pattern counts across both halves
    // (ToCount of twice the half width), centred in the chart: L and Rt are
    // the first columns masked at either side.
    const int across = std::min(CGarmentPiece::ToCount(2 * s.a.x, sx), W);
    int L = (W - across) / 2 - 1, Rt = L + across + 1;
    int r = CGarmentPiece::ToCount(s.a.y, sy) - 1;
    const int rEnd = CGarmentPiece::ToCount(s.b.y, sy) - 1;
    auto left = [&](int col, int rowA, int rowB) { mask.ClearRect(col, rowA, -1, rowB); };
    auto right = [&](int col, int rowA, int rowB) { mask.ClearRect(col, rowA, W, rowB); };
    auto move = [&](int n) {
        L += d > 0 ? n : -n;
        Rt += d > 0 ? -n : n;
    };
    if (r == rEnd) {
        if (s.b.x == 0) {
            left(L + d, r, r - 1);
        } else {
            left(L, r, r);
            left(L + d, r - 1, r - 1);
        }
        right(Rt - d, r, r - 1);
        return;
    }
    const int R = std::abs(rEnd - r), S = std::abs(d);
    const int e = r <= rEnd ? 1 : -1;
    if (R >= S) {
        const EvenGroups g = SplitEvenly(R, S);
        if (g.q > 0) {
            // The edge's first q - 1 rows keep its starting width. An edge
            // shaped on every row (q 1) has none: cleared from r to r - e,
            // the row below the edge's first was narrowed to its starting
            // width too (a cap decreasing every row from 17 a side took a
            // row still 18 a side down to 17).
            if (g.q > 1) {
                const int B = r + e * (g.q - 2);
                left(L, r, B);
                right(Rt, r, B);
            }
            r += e * (g.q - 1);
            for (int i = 0; i < g.nq - 1; ++i) {
                move(1);
                left(L, r, r + e * (g.q - 1));
                right(Rt, r, r + e * (g.q - 1));
                r += e * g.q;
            }
        }
        for (int i = 0; i < g.nq1; ++i) {
            move(1);
            left(L, r, r + e * g.q);
            right(Rt, r, r + e * g.q);
            r += e * g.q1;
        }
        left(L, r, r);
        right(Rt, r, r);
        return;
    }
    const EvenGroups g = SplitEvenly(S, std::abs((rEnd - r) / 2) - 1);
    auto step = [&](int size, bool first, bool lastRowToo) {
        if (first)
            left(L, r, r);
        move(size);
        left(L, r - 1, r + e - 1);
        right(Rt, r, r + e);
        if (lastRowToo && r + e == rEnd + 2)
            right(Rt, r + e - 1, r + e - 1);
        r += 2 * e;
    };
    if (g.q1 > 0)
        for (int i = 0; i < g.nq1; ++i)
            step(g.q1, i == 0, g.nq == 0);
    if (g.q > 0)
        for (int i = 0; i < g.nq; ++i)
            step(g.q, i == 0 && g.nq1 == 0, true);
}

} // namespace

void CGarmentSleevePiece::DrawShapeIntoChart(CGarmentPanelMask& mask)
{
    if (mask.IsEmpty())
        return;
    const double sx = GetKnitDefaults()->GetStitchesPerInch1(), sy = GetKnitDefaults()->GetRowsPerInch1();
    CGarmentSegment s;
    // The top edge is drawn with a saddle insert too: there it is the step
    // cast off below the insert, whose rows were charted the cap's full
    // width (28 stitches where the pattern has 8 and 6).
    for (int code : {7, 16, 17, 18, 8, 21}) {
        GetOutlineSegment(&s, code);
        MaskSleeveSegment(mask, s, sx, sy);
    }
    // A cap starting above the seam's top (a shaped indented cap, two rows
    // up) keeps the seam's top width on the rows between, as its pattern
    // works them straight. Left out, they showed the chart's full width: a
    // flared sleeve's cuff (46 where the pattern has 42).
    CGarmentSegment seam, cap;
    GetOutlineSegment(&seam, 7);
    GetOutlineSegment(&cap, 16);
    if (!IsSegmentEmpty(seam) && !IsSegmentEmpty(cap) && ToCount(cap.a.y, sy) < ToCount(seam.b.y, sy))
        MaskSleeveSegment(mask, CGarmentSegment{seam.b, CDoublePoint(seam.b.x, cap.a.y)}, sx, sy);
    GetOutlineSegment(&s, 6);
    MaskPanelRowsFrom(mask, ToCount(s.a.y, sy));
    // The cap reaches the sleeve's top (y 0): the chart's row 0 is the last
    // row its pattern works. Taken out regardless, the chart's cap was a row
    // shorter than the pattern's and than the armhole it is sewn into (a
    // raglan cap of 80 rows charted in 79 under an empty top row). The top
    // edge (8) is where the pattern casts off, not a shaping it works: a
    // drop or indented sleeve's top, sloping a row above its seam or cap,
    // charted a last row of half the stitches that no row of the pattern
    // knits.
    double minY = 100.0;
    for (const auto& [code, segment] : GetSegments())
        if (code != 8)
            for (const CDoublePoint& p : {segment.a, segment.b})
                minY = std::min(minY, p.y);
    const int top = ToCount(minY, sy);
    if (top > 0)
        mask.ClearRect(-1, 0, mask.GetWidth(), top - 1);
}

void CGarmentCollarPiece::DrawShapeIntoChart(CGarmentPanelMask& mask)
{
    if (mask.IsEmpty())
        return;
    const double sx = GetKnitDefaults()->GetStitchesPerInch2(), sy = GetKnitDefaults()->GetRowsPerInch2();
    const std::vector<CGarmentPoint> neck = GetPoints(kPointsCollarInner), outer = GetPoints(kPointsCollarOuter);
    const CGarmentPoint none;
    const CGarmentPoint neckFirst = neck.empty() ? none : neck.front(), neckLast = neck.empty() ? none : neck.back();
    const CGarmentPoint outerFirst = outer.empty() ? none : outer.front(), outerLast = outer.empty() ? none : outer.back();
    const CKnitStyle* style = GetStyle();
    if (style && style->GetNeckline() == kVNeck && style->GetCollarStyle() == kShawlCollar) {
        double maxY = 0;
        for (const auto* edge : {&neck, &outer})
            for (const CGarmentPoint& p : *edge)
                maxY = std::max(maxY, p.y);
        const EvenGroups g = SplitEvenly(std::abs(m_shortRowStitches), std::abs(m_shortRowRows / 2) - 1);
        const int start = ToCount(maxY - outerFirst.y, sy) - 1;
        int col = ToCount(outerFirst.x, sx), row = start;
        bool first = true;
        auto leftStep = [&](int size) {
            if (first && g.q > 0)
                mask.ClearRect(col, row, -1, row);
            first = false;
            col += size;
            mask.ClearRect(col, row - 1, -1, row - 2);
            row -= 2;
        };
        for (int i = 0; g.q > 0 && i < g.nq; ++i)
            leftStep(g.q);
        for (int i = 0; i < g.nq1; ++i)
            leftStep(g.q1);
        const int leftCol = col;
        col = ToCount(outerLast.x, sx);
        row = start;
        const int border = GetWidthInStitches();
        auto rightStep = [&](int size) {
            col -= size;
            mask.ClearRect(col, row, border, row - 1);
            row -= 2;
        };
        for (int i = 0; g.q > 0 && i < g.nq; ++i)
            rightStep(g.q);
        for (int i = 0; i < g.nq1; ++i)
            rightStep(g.q1);
        // The top row is the collar's centre, the last row its words work
        // before casting off. Masked across, the chart ended on an empty
        // row (26 rows holding 25). The steps reach it at both ends when the
        // centre rises an even number of rows; an odd rise leaves the right
        // end's steps a row under it, and the top row keeps that end's last
        // turn.
        if (!first) {
            mask.ClearRect(leftCol, 0, -1, 0);
            mask.ClearRect(col, 0, border, 0);
        }
        return;
    }
    auto endLine = [&](const CGarmentPoint& np, const CGarmentPoint& op, int border, bool leftEnd) {
        int col = ToCount(np.x, sx) - 1;
        const int dc = ToCount(op.x, sx) - ToCount(np.x, sx);
        int row = ToCount(np.y, sy) - 1;
        const int rowEnd = ToCount(op.y, sy) - 1;
        if (dc == 0)
            return;
        const int R = std::abs(rowEnd - row), S = std::abs(dc);
        auto move = [&](int n) { col += dc > 0 ? n : -n; };
        auto clear = [&](int rowA, int rowB) { mask.ClearRect(col, rowA, border, rowB); };
        if (R >= S) {
            const EvenGroups g = SplitEvenly(R, S);
            const int e = row > rowEnd ? -1 : 1;
            if (g.q > 0) {
                clear(row, row + e * (g.q - 2));
                row += e * (g.q - 1);
                for (int i = 0; i < g.nq - 1; ++i) {
                    move(1);
                    clear(row, row + e * (g.q - 1));
                    row += e * g.q;
                }
            }
            for (int i = 0; i < g.nq1; ++i) {
                move(1);
                clear(row, row + e * g.q);
                row += e * g.q1;
            }
            clear(row, row);
            return;
        }
        const EvenGroups g = SplitEvenly(S, std::abs((rowEnd - row) / 2) - 1);
        const int e = row <= rowEnd ? 1 : -1;
        auto step = [&](int size, bool first) {
            if (first && leftEnd)
                clear(row, row);
            move(size);
            clear(row - 1, row + e - 1);
            row += 2 * e;
        };
        for (int i = 0; g.q1 > 0 && i < g.nq1; ++i)
            step(g.q1, i == 0);
        for (int i = 0; g.q > 0 && i < g.nq; ++i)
            step(g.q, false);
    };
    endLine(neckFirst, outerFirst, -1, true);
    endLine(neckLast, outerLast, ToCount(outerLast.x, sx) - 1, false);
}
