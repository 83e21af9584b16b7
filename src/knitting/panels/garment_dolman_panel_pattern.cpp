// The written pattern of a dolman garment, knitted in one from the front's
// lower edge over the shoulders and down the back, and its cuffs and
// finished dimensions.
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "knitting/knit_style.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_pattern_text.h"

#include <algorithm>
#include <cmath>

namespace {

class DolmanPatternWriter : public OutlinePatternWriter {
public:
    DolmanPatternWriter(CGarmentDolmanPiece& piece, CStream* stream)
        : OutlinePatternWriter(piece, stream), m_piece(piece), sy(ry)
    {
        cardigan = Has(51);
        style = piece.GetStyle();
    }

    void Write();

private:
    // The rows are those the chart has between the two heights.
    void Until(double y) { WriteUntilMeasuresBetween(m_stream, startY, y, fromMain, sy); }
    // The back is worked downward: its neck widens by casting on. The side
    // a sleeve joins is worked only up to the sleeve's start, as the chart
    // takes it: worked whole, a sloped side (a fitted bust) ran a row into
    // the sleeve's shaping and the pattern's rows and widest row were one
    // row and two stitches more than the chart's.
    int Phrase(int code, bool neck, bool oneSide)
    {
        CGarmentSegment edge = Seg(code);
        for (int sleeveCode : {73, 69}) {
            const DolmanSleeveJoin join = JoinDolmanSleeveToBody(m_outlinePiece, sleeveCode);
            if (join.bodyCode == code)
                edge = join.body;
        }
        EdgePhrase how = Counted();
        how.neck = neck;
        how.oneSide = oneSide;
        // A jumper's neck is shaped on both sides at once, each step two
        // rows, the second side's a row after the first's: a row worked
        // after a lone step put the next group's steps a row after the
        // chart's.
        how.bothNeckEdges = neck && !oneSide;
        how.neckCastsOnWhenNarrowing = true;
        return WriteEdgeShapingPhrase(m_stream, edge, sx, ry, how);
    }
    int SleevePhrase(const CGarmentSegment& edge, bool oneSide)
    {
        EdgePhrase how = Counted();
        how.oneSide = oneSide;
        return WriteEdgeShapingPhrase(m_stream, edge, sx, ry, how);
    }
    // The row (of the piece's y) an edge's phrase has worked up to.
    int RowReached(const CGarmentSegment& edge, int rowsWorked) const
    {
        return CGarmentPiece::ToCount(std::max(edge.a.y, edge.b.y), ry) - rowsWorked;
    }
    // Stitches counted in the chart's columns, as its edges are masked.
    // A cardigan's front edges on the centre line stop at the body's
    // centre column (DolmanCentreColumn).
    EdgePhrase Counted()
    {
        EdgePhrase how;
        how.chartHalf = m_piece.GetWidthInStitches() / 2.0;
        if (cardigan)
            how.centreColumn = DolmanCentreColumn(BodyMirrorSum(m_piece.GetWidthInStitches(), Seg(41), sx, 0.0));
        return how;
    }
    // The stitches of a centre opening whose half width is x, in the
    // chart's columns: its inner edges mirror about the lower edge. Twice
    // the half width counted once disagreed with the chart (1.04 in at 5
    // stitches an inch on a chart 64 wide: 10, where the chart opens 12).
    int Across(double x)
    {
        return StitchesAcross(BodyMirrorSum(m_piece.GetWidthInStitches(), Seg(41), sx, 0.0), x, sx, Counted());
    }
    // A shaped last side stretch whose phrase leaves rows unworked below
    // the sleeve ("5th row, 2 times" over 15 rows works 10) is worked
    // straight up to the sleeve. Without it the sleeve's shaping followed
    // at once, rows before the chart's.
    void WorkUpToSleeve(int code, int rowsWorked)
    {
        const DolmanSleeveJoin join = JoinDolmanSleeveToBody(m_outlinePiece, 73);
        if (join.bodyCode != code || !IsSloped(join.body))
            return;
        if (RowReached(join.body, rowsWorked) > CGarmentPiece::ToCount(join.sleeve.b.y, ry))
            StartStraight(join.sleeve.b.y);
    }
    void TellPending(double y)
    {
        if (pendingY != 0) {
            Until(y);
            pendingY = 0;
        }
    }
    void StartStraight(double y)
    {
        pendingY = y;
        Fragment("Work straight in main stitch ");
    }
    // Side stretches and the back's stretches; the rows a shaped one's
    // phrase works.
    int Stretch(int code, bool oneSide)
    {
        const CGarmentSegment s = Seg(code);
        if (IsSegmentEmpty(s))
            return 0;
        if (IsSloped(s)) {
            TellPending(s.a.y);
            return Phrase(code, false, oneSide);
        }
        if (pendingY == 0)
            StartStraight(s.a.y);
        return 0;
    }
    bool PocketMade(int placement, int pocketStyle) const
    {
        return placement != 0 && pocketStyle == 1 && !(cardigan && placement == kRightPocket);
    }
    int HipStyle() const { return style ? style->GetHipPocketStyle() : 0; }
    int BreastStyle() const { return style ? style->GetBreastPocketStyle() : 0; }
    // The opening; its last sentence ends the paragraph when asked.
    void PocketOpening(int code, int placement, double edgeX, bool ends);
    int OnCardigansRow(int knitFirst, const CGarmentSegment& pocket);
    void NeckShapingHeading();
    // A neck shaped from below the sleeves: a jumper's V from its point.
    int VNeckPhrase();
    // The rows of an edge its phrase, `worked` rows, leaves over, worked
    // straight; their count.
    int WorkRowsLeftOver(int code, int worked)
    {
        const CGarmentSegment s = Seg(code);
        const int left = CGarmentPiece::ToCount(std::max(s.a.y, s.b.y), sy) - worked -
                         CGarmentPiece::ToCount(std::min(s.a.y, s.b.y), sy);
        if (left <= 0)
            return 0;
        Fragment(PatternText("Work %d rows in main stitch.  ", left));
        return left;
    }
    void FrontOpening();
    void RightFront();
    void Back();

    CGarmentDolmanPiece& m_piece;
    const CKnitStyle* style = nullptr;
    double sy = 0, startY = 0, pendingY = 0;
    BOOL fromMain = FALSE;
    bool cardigan = false, neckDone = false;
};

// A cardigan front's opening held to the stitches of its row, as the
// body's fronts hold theirs (both fronts side by side on the chart: the
// left front has half the row).
int DolmanPatternWriter::OnCardigansRow(int knitFirst, const CGarmentSegment& pocket)
{
    if (!cardigan)
        return knitFirst;
    const int row = ChartRowStitches(m_piece, pocket.a.y, ry, 0, m_piece.GetWidthInStitches());
    return PocketStartOnRow(knitFirst, pocket, sx, row < 0 ? -1 : row / 2);
}

void DolmanPatternWriter::PocketOpening(int code, int placement, double edgeX, bool ends)
{
    const CGarmentSegment p = Seg(code);
    const int holder = CGarmentPiece::ToCount(p.b.x - p.a.x, sx);
    Fragment("With RS facing ");
    if (placement == kLeftPocket || placement == kTwoPockets) {
        const int k = OnCardigansRow(CGarmentPiece::Truncate((edgeX - p.b.x) * sx), p);
        Fragment(PatternText("K %d, ", k));
        Fragment(PatternText("place %d sts on holder.  ", holder));
        if (placement == kTwoPockets && !cardigan) {
            const int m = CGarmentPiece::Truncate(2 * edgeX * sx) - 2 * k - 2 * CGarmentPiece::Truncate((p.b.x - p.a.x) * sx);
            Fragment(PatternText("K %d, ", m));
            Fragment(PatternText("place %d sts on holder.  ", holder));
        }
    } else if (placement == kRightPocket) {
        Fragment(PatternText("K %d, ", CGarmentPiece::Truncate((edgeX + p.a.x) * sx)));
        Fragment(PatternText("place %d sts on holder.  ", holder));
    }
    Fragment("K to end of row.  ");
    const char* last = "Work WS row, working across pocket lining sts in place of sts on holder.  ";
    if (ends)
        Paragraph(last);
    else
        Fragment(last);
}

void DolmanPatternWriter::NeckShapingHeading()
{
    Paragraph("\nNeck Shaping");
    if (!cardigan) {
        // The V's point opens the stitches about the body's centre: one on
        // a body of an odd count, the two beside its centre line on an
        // even one. One stitch held there left the halves a stitch apart
        // where the chart opens two.
        double half = -1;
        const CGarmentSegment v = DolmanVNeckFromItsPoint(m_piece, m_piece.GetWidthInStitches(), &half);
        EdgePhrase how;
        how.chartHalf = half;
        const int point = half < 0 ? 1
                                   : StitchesAcross(BodyMirrorSum(m_piece.GetWidthInStitches(), Seg(41), sx, 0.0),
                                                    v.a.y > v.b.y ? v.a.x : v.b.x, sx, how);
        Fragment(point == 1 ? CString("Place centre st of next row on holder.  ")
                            : PatternText("Place centre %d sts of next row on holder.  ", point));
        Paragraph("Working both sides at once ");
    }
}

int DolmanPatternWriter::VNeckPhrase()
{
    double half = -1;
    const CGarmentSegment v = DolmanVNeckFromItsPoint(m_piece, m_piece.GetWidthInStitches(), &half);
    if (half < 0) {
        // The rows its phrase leaves over ("4th row, 4 times" over 20) are
        // worked straight up to the back neck: left out, the back neck's
        // shaping began those rows before its chart's.
        const int worked = Phrase(48, true, cardigan);
        return worked + WorkRowsLeftOver(48, worked);
    }
    // Shaped from the point as the chart opens it, counted on from the
    // row its centre is held on: counted from the row after it, each
    // decrease came a row after the chart's.
    EdgePhrase how;
    how.chartHalf = half;
    how.neck = true;
    how.firstRowWorked = true;
    // The held row and the rows the words work; those left over ("4th
    // row, 3 times" after the 3rd over 20) are worked straight, as a
    // cardigan's are: left out, a jumper's back neck began 4 rows before
    // its chart's.
    const int worked = 1 + WriteEdgeShapingPhrase(m_stream, v, sx, ry, how);
    return worked + WorkRowsLeftOver(48, worked);
}

void DolmanPatternWriter::FrontOpening()
{
    Fragment(PatternText("Cast off %d sts in centre of next row.  ", Across(Seg(83).a.x)));
    if (!cardigan)
        Fragment("Working both sides at once ");
}

void DolmanPatternWriter::RightFront()
{
    const int hip = m_piece.GetOption(kOptionDolmanHipPockets), breast = m_piece.GetOption(kOptionDolmanBreastPockets);
    const bool hipSetIn = HipStyle() == 1, breastSetIn = BreastStyle() == 1;
    Paragraph("\n<b>RIGHT FRONT");
    Fragment("Work to match left front, reversing all shaping");
    if (hip == 0 && breast == 0) {
        Fragment(".");
        return;
    }
    if (hip == kLeftPocket && hipSetIn && breast == kLeftPocket && breastSetIn) {
        Fragment(", ");
        Paragraph(" omitting pockets.  ");
        return;
    }
    auto pocket = [&](int placement, int code, const char* omitting, const char* working, const char* lead) {
        Fragment(lead);
        if (placement == kLeftPocket) {
            Paragraph(omitting);
            return;
        }
        const CGarmentSegment p = Seg(code);
        Fragment(working);
        Until(p.a.y);
        Fragment("With RS facing ");
        Fragment(PatternText("K %d, ", OnCardigansRow(CGarmentPiece::ToCount(p.a.x, sx), p)));
        Fragment(PatternText("place %d sts on holder.  ", CGarmentPiece::ToCount(p.b.x - p.a.x, sx)));
        Fragment("K to end of row.  ");
        Paragraph("Work WS row, working across pocket lining sts in place of sts on holder.  ");
    };
    const bool hipWritten = hipSetIn && hip != 0;
    if (hipWritten)
        pocket(hip, 54, " omitting hip pocket.  ", " working hip pocket as follows: Work ", ", ");
    if (breastSetIn && breast != 0)
        pocket(breast, 55, " omitting breast pocket.  ", " working breast pocket as follows: Work ",
               hipWritten ? "Continue " : ", ");
}

void DolmanPatternWriter::Back()
{
    Paragraph("\n<b>BACK");
    Fragment("With RS facing ");
    Fragment("Work across left front ");
    Fragment("Cast on ");
    Fragment(PatternText("%d sts at neck edge.  ", Across(Seg(63).a.x)));
    Paragraph("Work across right front ");
    Fragment("Work straight in main stitch ");
    Until(Seg(68).b.y);
    const DolmanSleeveJoin join = JoinDolmanSleeveToBody(m_outlinePiece, 69);
    const CGarmentSegment sleeve = join.sleeve;
    // The row the cast-offs have reached (in rows of the piece's y; the
    // back is worked towards row 0), or -1 when no sleeve was shaped.
    int workedRow = -1;
    if (!IsSegmentEmpty(sleeve)) {
        Paragraph("\nSleeve shaping.  ");
        if (sleeve.a.y != sleeve.b.y) {
            workedRow = RowReached(sleeve, SleevePhrase(sleeve, false));
        } else {
            Fragment("Cast off ");
            Paragraph(PatternText("%d sts at beginning of next %d rows.  ", CGarmentPiece::ToCount(sleeve.a.x - sleeve.b.x, sx), 2));
        }
        pendingY = 0;
    }
    // An underarm stretch without length is worked in no rows: started
    // as a straight stretch, it had the back worked straight to the
    // bust's far end before the bust's shaping.
    // A sloped side is shaped from its upper end, the first of its rows
    // the back works. The rows between the sleeve's cast-offs and it are
    // worked straight first: the sleeve's odd row its steps leave over,
    // and the body going straight on from the side up to a sleeve that
    // starts above it. Left out, the side's shaping started a row or two
    // early ("3rd row" where the chart decreases on the 4th); and a
    // straight stretch before it was worked to the side's lower end.
    auto workDownTo = [&](int code) {
        const CGarmentSegment s = code == join.bodyCode ? join.body : Seg(code);
        const double top = std::max(s.a.y, s.b.y);
        if (pendingY == 0 && workedRow > CGarmentPiece::ToCount(top, ry))
            StartStraight(top);
        TellPending(top);
        workedRow = -1;
    };
    const CGarmentSegment s58 = Seg(58);
    // A cropped back's underarm stretch runs straight down to its lower
    // edge at y 0: begun there, its pendingY of 0 read as no stretch, and
    // the back was cast off with its length untold, 23 rows short of its
    // chart.
    bool straightFromUnderarm = false;
    if (!HasNoLength(s58)) {
        if (IsSloped(s58)) {
            workDownTo(58);
            Phrase(58, false, false);
        } else {
            StartStraight(s58.a.y);
            straightFromUnderarm = true;
        }
    }
    // A straight stretch is worked whose end is still to be told. Its end
    // may be the back's lower edge at y 0, which pendingY cannot tell
    // from none: a back without a rib, straight from its waist, was cast
    // off with its length untold ("Work straight in main stitch Cast off
    // all sts.").
    bool toTell = pendingY != 0 || straightFromUnderarm;
    // The last stretch shaped, when nothing was worked after it, and the
    // rows its phrase worked.
    CGarmentSegment lastShaped;
    int lastWorked = 0;
    auto backStretch = [&](int code) {
        const CGarmentSegment s = Seg(code);
        if (IsSegmentEmpty(s))
            return;
        lastShaped = CGarmentSegment();
        if (IsSloped(s)) {
            workDownTo(code);
            toTell = false;
            lastShaped = s;
            lastWorked = Phrase(code, false, false);
        } else {
            if (!toTell)
                Fragment("Work straight in main stitch ");
            pendingY = s.a.y;
            toTell = true;
        }
    };
    backStretch(64);
    // A fitted back widens from its waist along this stretch, as the
    // front narrows to it.
    if (Has(57) && IsSloped(Seg(57))) {
        backStretch(57);
    } else if (Has(57)) {
        lastShaped = CGarmentSegment();
        if (!toTell)
            Fragment("Work straight in main stitch ");
        pendingY = Seg(57).a.y;
        toTell = true;
    }
    backStretch(60);
    backStretch(59);
    const CGarmentSegment last = Seg(56);
    if (IsSegmentEmpty(last)) {
        if (toTell)
            Until(pendingY);
    } else if (IsSloped(last)) {
        TellPending(last.a.y);
        lastShaped = last;
        lastWorked = Phrase(56, false, false);
    } else {
        lastShaped = CGarmentSegment();
        // A straight stretch above already opened the sentence: written
        // again, a straight-bodied coat's back read "Work straight in main
        // stitch Work straight in main stitch until ...".
        if (!toTell)
            Fragment("Work straight in main stitch ");
        Until(last.a.y);
    }
    // The rows a shaped last stretch's phrase leaves over ("next 10 rows"
    // over 11) are worked before the rib: left out, the back was a row
    // shorter than its outline and its chart.
    const double hem = std::min(lastShaped.a.y, lastShaped.b.y);
    if (!IsSegmentEmpty(lastShaped) && RowReached(lastShaped, lastWorked) > CGarmentPiece::ToCount(hem, ry)) {
        Fragment("Work straight in main stitch ");
        Until(hem);
    }
    if (Has(67)) {
        CKnitDefaults* d = m_piece.GetKnitDefaults();
        const CGarmentSegment rib = Seg(65);
        Fragment(PatternText("Change to %.2fmm needles.  ", d->GetNeedle2()));
        Fragment(PatternText("Work %s in rib.  ", (const char*)FormatRowsLength(rib.b.y - rib.a.y, d->GetRowsPerInch2())));
    }
    Fragment("Cast off all sts.  ");
    m_piece.WriteYarnSummary(m_stream);
}

void DolmanPatternWriter::Write()
{
    CKnitDefaults* d = m_piece.GetKnitDefaults();
    if (cardigan) {
        Paragraph("\n<b>LEFT FRONT");
        Paragraph("Start knitting at lower edge of left front.  ");
    } else {
        Paragraph("\n<b>FRONT");
        Paragraph("Start knitting at lower front edge.  ");
    }
    const int halves = cardigan ? 1 : 2;
    // Counted with the piece's own stitch gauge, as every other count of
    // the piece is: with the design's count across (14 an inch, say) a
    // chart 50 stitches wide at 5 an inch would be cast on as 140. The lower edge runs from the side in to the centre (or
    // the front edge), so its width is the distance between its ends
    // whichever way it is drawn. Both halves are counted together, as the
    // body's front and back are: an odd front has its centre stitch.
    // The stitches are the chart's columns between the edge's ends (for a
    // jumper between the side and its mirror across the centre): counted
    // from the width alone, a half width of 4.05 in at 5 an inch cast on
    // 40 where the chart's lowest row has 41.
    const CGarmentSegment lower = Seg(41);
    const double outer = std::max(lower.a.x, lower.b.x), inner = std::min(lower.a.x, lower.b.x);
    const int main = EdgeStitch(outer, sx, Counted()) - EdgeStitch(halves == 2 ? 2 * inner - outer : inner, sx, Counted());
    if (!Has(52)) {
        Fragment(PatternText("Cast on %d sts using %.2fmm needles.  ", main, d->GetNeedle1()));
        startY = lower.a.y;
    } else {
        const CGarmentSegment rib = Seg(52), side = Seg(53);
        WriteRibCastOn(m_stream, *d, rib.a.x - rib.b.x, halves, side.a.y - side.b.y, main);
        startY = side.b.y;
        fromMain = TRUE;
    }
    if (m_piece.HasPictureChart())
        Paragraph("Work pattern from picture knit chart working shaping as follows:");
    if (Has(42))
        StartStraight(Seg(42).a.y);
    Stretch(45, cardigan);

    const int hip = m_piece.GetOption(kOptionDolmanHipPockets), breast = m_piece.GetOption(kOptionDolmanBreastPockets);
    const bool hipMade = PocketMade(hip, HipStyle()), breastMade = PocketMade(breast, BreastStyle());
    const CGarmentSegment hipPocket = Seg(54), breastPocket = Seg(55);
    bool hipDone = false;
    const CGarmentSegment s46 = Seg(46);
    Stretch(46, cardigan);
    if (!IsSegmentEmpty(s46) && hipMade && hipPocket.a.y > s46.b.y) {
        if (IsSloped(s46)) {
            AtTheSameTime();
            Fragment("Continue ");
            Until(hipPocket.a.y);
            PocketOpening(54, hip, SegmentXAt(s46, hipPocket.a.y), true);
        } else {
            Until(hipPocket.a.y);
            PocketOpening(54, hip, s46.a.x, false);
            Fragment("Continue ");
        }
        hipDone = true;
    }
    const CGarmentSegment s43 = Seg(43);
    if (!IsSegmentEmpty(s43)) {
        // A fitted body narrows to its waist along this stretch, as its
        // chart does: taken for straight, as a straight body's is, the
        // words kept the hip's width up to the waist (31 where the chart
        // decreases to 29 on the second row).
        // Its last group's rows are worked before a shaped bust above it
        // (without them the bust's increases came 2 rows early).
        if (IsSloped(s43)) {
            const int worked = Stretch(43, cardigan);
            if (IsSloped(Seg(50)))
                WorkRowsLeftOver(43, worked);
            else
                WorkUpToSleeve(43, worked);
        }
        else if (pendingY == 0)
            StartStraight(s43.a.y);
        if (hipMade && !hipDone && !(hipPocket.a.y > s43.a.y)) {
            Until(hipPocket.a.y);
            PocketOpening(54, hip, s43.a.x, true);
            Fragment("Continue ");
        }
    }
    WorkUpToSleeve(50, Stretch(50, cardigan));

    const bool neckEarly = !Has(49) && Has(48);
    const CGarmentSegment s44 = Seg(44), s48 = Seg(48), s83 = Seg(83), s73 = Seg(73);
    const bool placket = Has(82);
    // The V (or the placket) is opened before the sleeve when its point
    // lies no higher than the sleeve's first row. The sleeve starts where
    // it joins the body, which may lie below the side's end: measured
    // against the side's end, a neck opening a row above the sleeve was
    // opened first and the sleeve's cast-ons all came a row after the
    // chart's.
    const double sleeveStart = IsSegmentEmpty(s73) ? s44.b.y : s73.b.y;
    const bool neckFirst = neckEarly && s48.b.y >= sleeveStart;
    const bool placketFirst = placket && s83.a.y >= sleeveStart;
    if (!IsSegmentEmpty(s44)) {
        if (IsSloped(s44)) {
            TellPending(s44.a.y);
            if (neckFirst) {
                Until(s48.b.y);
                NeckShapingHeading();
                VNeckPhrase();
                AtTheSameTime();
                neckDone = true;
            } else if (placketFirst) {
                Until(s83.a.y);
                Paragraph("Front opening");
                Fragment(PatternText("Cast off %d sts in centre of next row.  ", Across(s83.a.x)));
                if (!cardigan)
                    Paragraph("Working both sides at once ");
                Fragment("Continue straight at neck edge ");
                neckDone = true;
            }
            WorkUpToSleeve(44, Phrase(44, false, cardigan || neckDone));
        } else {
            // An underarm without length where the sleeve starts is worked
            // in no rows ("until work measures" what is already worked);
            // below a later sleeve the body goes straight on up to it.
            if (pendingY == 0 && !(HasNoLength(s44) && s44.a.y == s73.b.y))
                StartStraight(s44.a.y);
            if (neckFirst) {
                Until(s48.b.y);
                neckDone = true;
                NeckShapingHeading();
                VNeckPhrase();
            } else if (placketFirst) {
                Until(s83.a.y);
                Fragment("Front opening");
                FrontOpening();
                Paragraph("Continue straight at neck edge ");
                neckDone = true;
            }
        }
    }
    if (!IsSegmentEmpty(s73)) {
        if (neckDone)
            AtTheSameTime();
        // Told already when the neck or the opening was made first on the
        // sleeve's row. Without an underarm stretch (a batwing's sleeve
        // starting below the waist) neither was: the sleeve's shaping
        // followed the lower edge at once, 12 rows before the chart's.
        const bool toldAtSleeve =
            neckDone && ((neckEarly && s48.b.y == sleeveStart) || (placket && s83.a.y == sleeveStart));
        if (pendingY != 0 && !toldAtSleeve) {
            Until(s73.b.y);
            pendingY = 0;
        }
        Paragraph("\nSleeve shaping.  ");
        const CGarmentSegment joined = JoinDolmanSleeveToBody(m_outlinePiece, 73).sleeve;
        if (joined.a.y != joined.b.y) {
            SleevePhrase(joined, cardigan || neckDone);
        } else if (cardigan) {
            // A front has one side edge: its sleeve is cast on there, at
            // the beginning of one row. Worded for both ends ("next 2
            // rows"), the left front cast sleeve stitches on at its centre
            // edge as well, and each front gained the sleeve twice (46
            // where the chart has 38).
            Fragment("Cast on ");
            Fragment(PatternText("%d sts at beginning of next row.  ", CGarmentPiece::ToCount(joined.a.x - joined.b.x, sx)));
            Fragment("Work one row.  ");
        } else {
            Fragment("Cast on ");
            Fragment(PatternText("%d sts at beginning of next %d rows.  ", CGarmentPiece::ToCount(joined.a.x - joined.b.x, sx), 2));
        }
        Fragment("Continue straight at sleeve edge.  ");
        if (breastMade && !neckEarly && !placket) {
            AtTheSameTime();
            Fragment("Continue ");
            Until(breastPocket.a.y);
            PocketOpening(55, breast, SegmentXAt(joined, breastPocket.a.y), true);
        }
    }
    if (!neckDone)
        AtTheSameTime();
    if (neckEarly && !neckDone) {
        Fragment("Continue ");
        Until(s48.b.y);
        NeckShapingHeading();
        VNeckPhrase();
        neckDone = true;
    }
    if (placket && !neckDone) {
        // Opened at its own height, told as the neck's is: without it the
        // opening was cast off on the sleeve's first row, rows below its
        // chart's.
        Fragment("Continue ");
        Until(s83.a.y);
        Fragment("\n");
        Fragment("Front opening");
        FrontOpening();
        Fragment("Continue straight at neck edge ");
        neckDone = true;
    }
    // A cardigan's left front opens its own pocket only, the right front
    // its own with its words: both written here, the right one was counted
    // from the neck edge of a front it does not belong to.
    if ((neckEarly || placket) && breast != 0 && BreastStyle() == 1 && !(cardigan && breast == kRightPocket)) {
        AtTheSameTime();
        Fragment("Continue ");
        Until(breastPocket.a.y);
        Fragment("With RS facing ");
        // Measured on the sleeve edge as it is knitted, from the body's
        // side: the calculator's edge may start out from it.
        const double edgeX = SegmentXAt(JoinDolmanSleeveToBody(m_outlinePiece, 73).sleeve, breastPocket.a.y);
        const int holder = CGarmentPiece::ToCount(breastPocket.b.x - breastPocket.a.x, sx);
        if (breast != kRightPocket) {
            Paragraph("Position pocket on left front as follows.  ");
            Fragment(PatternText("K %d, ", OnCardigansRow(CGarmentPiece::Truncate((edgeX - breastPocket.b.x) * sx),
                                                         breastPocket)));
            Fragment(PatternText("place %d sts on holder.  ", holder));
        }
        if (breast != kLeftPocket && !cardigan) {
            const double e = neckEarly ? SegmentXAt(s48, breastPocket.a.y) : Seg(82).a.x;
            Fragment("Position pocket on right front as follows.  ");
            Fragment(PatternText("K %d, ", CGarmentPiece::Truncate((breastPocket.a.x - e) * sx)));
            Fragment(PatternText("place %d sts on holder.  ", holder));
        }
        Fragment("K to end of row.  ");
        Paragraph("Work WS row, working across pocket lining sts in place of sts on holder.  ");
    }
    if (!neckEarly) {
        const CGarmentSegment s49 = Seg(49);
        Fragment("Continue ");
        Until(s49.a.y);
        Paragraph("\nNeck Shaping");
        if (cardigan || placket) {
            // A cardigan's neck bottom ends at its front edge, a placket's
            // at the placket: the stitches between are those on the
            // needle. Counted to the centre line, a cardigan held the
            // front opening's stitches as well, which it never had, and
            // its back came out narrower than the chart's by the opening.
            const double edge = cardigan ? s49.b.x : Seg(82).a.x;
            const int n = EdgeStitch(s49.a.x, sx, Counted()) - EdgeStitch(edge, sx, Counted());
            if (n > 0)
                Fragment(PatternText("Place %d sts on holder at neck edge.  ", n));
        } else {
            Fragment("Working both sides at once ");
            const int n = Across(s49.a.x);
            if (n > 0)
                Fragment(PatternText("Place centre %d sts of next row on holder.  ", n));
        }
        neckDone = true;
        const CGarmentSegment s47 = Seg(47);
        if (!Has(48)) {
            Fragment("Continue straight at neck edge ");
            Until(s47.a.y);
        } else {
            // The rows the neck edge's phrase leaves over ("next 4 rows"
            // over 5) are worked with the straight neck: counted without
            // them the front was a row short and the back neck began a
            // row before its chart.
            const int worked = Phrase(48, true, cardigan);
            const CGarmentSegment s48 = Seg(48);
            const int rows = CGarmentPiece::ToCount(std::max(s48.a.y, s48.b.y), sy) - worked -
                             CGarmentPiece::ToCount(std::min(s47.a.y, s47.b.y), sy);
            Fragment(PatternText("Work %d rows in main stitch.  ", rows));
        }
    }
    if (Has(62)) {
        Paragraph("\nBack neck shaping.  ");
        // The rows its phrase leaves over ("next 5 rows" over 6) come
        // before the back is joined across the neck: without them the
        // back's cast-on came a row before its chart's.
        WorkRowsLeftOver(62, Phrase(62, true, cardigan));
    }
    if (cardigan)
        RightFront();
    Back();
}

} // namespace

void CGarmentDolmanPiece::WriteInstructions(CStream* stream, int pass)
{
    if (pass == 0) {
        DolmanPatternWriter(*this, stream).Write();
        return;
    }
    CGarmentSegment edge, side;
    GetOutlineSegment(&edge, 70);
    GetOutlineSegment(&side, 71);
    if (IsSegmentEmpty(side))
        return;
    CKnitDefaults* d = GetKnitDefaults();
    WriteFragment(stream, "Sleeve cuffs.  ");
    WriteFragment(stream, PatternText("Using %.2fmm needles ", d->GetNeedle2()));
    WriteFragment(stream, PatternText("pick up and k %d sts along ", ToCount(2 * (edge.a.y - edge.b.y), d->GetStitchesPerInch2())));
    WriteFragment(stream, "lower edge of sleeve.  ");
    WriteFragment(stream, PatternText("Work %s in rib.  ", (const char*)FormatRowsLength(side.a.x - side.b.x, d->GetRowsPerInch2())));
    WriteParagraph(stream, "Cast off loosely in rib.  ");
    WriteParagraph(stream, "Sew side seams.  ");
}

void CGarmentDolmanPiece::WriteDimensions(CStream* stream)
{
    CGarmentSegment s44, s50, s43, s45, s69;
    GetOutlineSegment(&s44, 44);
    GetOutlineSegment(&s50, 50);
    GetOutlineSegment(&s43, 43);
    GetOutlineSegment(&s45, 45);
    GetOutlineSegment(&s69, 69);
    double minX, maxX, maxY;
    GetExtent(&minX, &maxX, &maxY);
    WriteFinishedWidth(stream, "chest", 4 * (IsSegmentEmpty(s44) ? s50.b.x : s44.a.x));
    if (IsSloped(s50))
        WriteFinishedWidth(stream, "waist", 4 * s43.a.x);
    if (IsSloped(s45))
        WriteFinishedWidth(stream, "hip", 4 * s45.a.x);
    WriteFinishedLength(stream, "Length to shoulder %.1f cm", "Length to shoulder %.1f in", maxY / 2);
    // Measured to the bust line, or, on a straight body that has none, to
    // the underarm where its side edge ends: a bust line that is absent
    // would measure the whole piece, front and back together.
    const double seamTop = !IsSegmentEmpty(s50) ? s50.b.y : !IsSegmentEmpty(s44) ? s44.b.y : maxY;
    WriteFinishedLength(stream, "Side seam %.1f cm", "Side seam %.1f in", maxY - seamTop);
    WriteFinishedLength(stream, "Sleeve seam %.1f cm", "Sleeve_seam %.1f in", maxX - s69.b.x);
}
