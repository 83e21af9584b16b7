// The written pattern of the Front and the Back: cast on and rib, the side
// edge with hip pockets and a V-neck that starts low, the armhole, the
// placket, the raglan line with breast pockets, neck and shoulders, and the
// right front of a cardigan.
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "knitting/knit_garment.h"
#include "knitting/knit_style.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "knitting/panels/garment_pattern_text.h"

#include <algorithm>

namespace {

class BodyPatternWriter : public OutlinePatternWriter {
public:
    BodyPatternWriter(CGarmentBodyPiece& piece, CStream* stream) : OutlinePatternWriter(piece, stream), m_piece(piece)
    {
        front = piece.GetWhich() == 1;
        cardigan = front && Has(20);
        vneck = front && !Has(13) && Has(12);
        placket = Has(76);
        withRib = Has(23);
        base = withRib ? Seg(24).b.y : Seg(0).a.y;
        neckLow = Seg(12).b.y;
        m_style = piece.GetStyle();
    }

    void Write();

private:
    int StyleValue(int (CKnitStyle::*get)() const) const { return m_style ? (m_style->*get)() : 0; }

    void Heading(const char* text)
    {
        Fragment("\n");
        Paragraph(text);
    }
    // The rows the chart has between the hem (or the rib's top) and the
    // level: the length's own rows, rounded once, came out a row short of
    // the chart's (9.7 in from 20 to 10.3 at 5 rows an inch "48 rows"
    // where the chart keeps 49 full rows), and the shaping that followed
    // started a row early.
    void Until(double level) { WriteUntilMeasuresBetween(m_stream, base, level, withRib, ry); }
    // The main rows up to the level.
    int RowsUpTo(double level) const { return CGarmentPiece::ToCount(base, ry) - CGarmentPiece::ToCount(level, ry); }
    void StartStretch(const CGarmentSegment& s)
    {
        pending = s.a.y;
        Fragment("Work straight in main stitch ");
    }
    void FinishStretch(double level)
    {
        if (pending != 0) {
            Until(level);
            pending = 0;
        }
    }
    void StraightUpTo(const CGarmentSegment& next);
    void SideStage(int code);
    // Returns the rows its words work.
    int SidePhrase(int code, bool oneSide);
    void ShoulderPhrase(bool oneSide, bool otherSideFollows);
    EdgePhrase Counted();
    // The stitches between two x of the left half, in the chart's columns.
    int Stitches(double outer, double inner) { return EdgeStitch(outer, sx, Counted()) - EdgeStitch(inner, sx, Counted()); }
    // The stitches between x and its mirror across the centre: the chart's
    // right side mirrors its left about the hem.
    int Across(double x)
    {
        const EdgePhrase how = Counted();
        return StitchesAcross(BodyMirrorSum(m_piece.GetWidthInStitches(), Seg(0), sx, how.chartMinX, how.chartHalf),
                              x, sx, how);
    }
    // The neck edge, counted in the chart's columns as the sides are.
    // Returns the rows its words work; neckWordsEnd is the main row they
    // end on.
    int NeckPhrase(bool oneSide, bool firstRowWorked = false)
    {
        EdgePhrase how = Counted();
        how.firstRowWorked = firstRowWorked;
        how.neck = true;
        how.oneSide = oneSide;
        how.bothNeckEdges = !oneSide;
        const CGarmentSegment edge = NeckEdge();
        int worked = 1;
        if (NeckStepFallsPastTheTop(m_piece, edge))
            Fragment("Work one row.  ");
        else
            worked = WriteEdgeShapingPhrase(m_stream, edge, sx, ry, how);
        neckWordsEnd = CGarmentPiece::ToCount(base, ry) - CGarmentPiece::ToCount(std::max(edge.a.y, edge.b.y), ry) +
                       (firstRowWorked ? 1 : 0) + worked;
        return worked;
    }
    // The neck edge as the chart shapes it.
    CGarmentSegment NeckEdge()
    {
        return JumperVNeckFromItsPoint(m_piece, RaglanFrontNeckInsideItsLine(m_piece, Seg(12)),
                                       m_piece.GetWidthInStitches());
    }
    // The stitches the V's point opens on the chart.
    int VNeckPoint()
    {
        const CGarmentSegment v = NeckEdge();
        return Across(v.a.y > v.b.y ? v.a.x : v.b.x);
    }
    void NeckCheck(double stageUpper);
    void HipPocketCheck(const CGarmentSegment& stage, bool verticalCode10);
    void PocketOpenings(int code, int placement, double xs);
    double SideAtOpening(double level, double xs);
    int OnCardigansRow(int knitFirst, const CGarmentSegment& pocket);
    void SplitForVNeck(bool placeAsParagraph);
    void OpenPlacket(bool has15, bool has19);
    void CentreStitches(bool asParagraph);
    int FrontNeckCount();
    double FrontNeckLevel();
    // Returns whether a row was taken to place or cast off the stitches.
    bool FrontNeckStitches(bool centreCastOff);
    void CollarEdging();
    void CastOffShoulderRest(bool eachSide);
    bool RaglanReaches(double level);
    bool RaglanRunsAbove(double level);
    int TopRowWithStitches();
    void RaglanFrontEnd(int rowsWorked);
    void BackTop();
    void FrontTop();
    void RightFront();

    // A jumper front divided at its neck, both sides worked at once.
    bool TwoSidesAtOnce() const { return front && !cardigan && neckStarted && (vneck || placket); }

    bool CastOffBackNeck() const
    {
        return StyleValue(&CKnitStyle::GetNeckline) == kVNeck && StyleValue(&CKnitStyle::GetFrontBandStyle) == kVerticalRib &&
               StyleValue(&CKnitStyle::GetGarmentType) == kCardigan;
    }

    CGarmentBodyPiece& m_piece;
    const CKnitStyle* m_style = nullptr;
    double base = 0, neckLow = 0, pending = 0;
    bool front = false, cardigan = false, vneck = false, placket = false, withRib = false;
    bool neckStarted = false;
    // The raglan line's rows its words leave to what follows.
    int raglanRowsLeft = 0;
    int neckWordsEnd = 0;
    // The main row the last sloped side stage's words end on; and that
    // row until an edge above takes up from it.
    int sideWordsEnd = 0, sideRowsLeftFrom = 0;
};

// An edge right after a shaped side stage (a short fitted body narrowing
// to its waist and widening at once to its bust, or widening up to its
// armhole) begins where it does on the chart: the rows the stage's words
// leave straight ("every 2nd row, 3 times" over 8 rows leaves 2) are
// worked up to it first. Begun where the last words ended, the bust's
// increases or the armhole's cast-off came 2 rows before the chart's.
void BodyPatternWriter::StraightUpTo(const CGarmentSegment& next)
{
    if (pending == 0 && sideRowsLeftFrom > 0 && sideRowsLeftFrom < RowsUpTo(next.a.y))
        StartStretch(next);
    sideRowsLeftFrom = 0;
}

void BodyPatternWriter::SideStage(int code)
{
    const CGarmentSegment s = Seg(code);
    if (IsSloped(s)) {
        StraightUpTo(s);
        FinishStretch(s.a.y);
        sideWordsEnd = sideRowsLeftFrom = RowsUpTo(s.a.y) + SidePhrase(code, cardigan);
    } else if (pending == 0) {
        StartStretch(s);
    }
}

// The edges' stitches are counted in the chart's columns, as the chart
// masks its sides, so that the two agree: counted apart, a side sloping
// less than a stitch had both ends on one stitch and was worded as a
// decrease while its chart widened by one a side, and an armhole, raglan
// or shoulder edge starting between two stitches counted one stitch more
// or less than its chart. The chart measures its columns from the
// outline's leftmost point, left of the centre line on a cardigan front
// that reaches past it: counted from the centre line there, its edges
// were counted by ToCount and disagreed with the chart as above.
EdgePhrase BodyPatternWriter::Counted()
{
    EdgePhrase how;
    double maxX, maxY;
    m_piece.GetExtent(&how.chartMinX, &maxX, &maxY);
    how.chartHalf = BodyColumnsHalf(m_piece.GetWidthInStitches(), sx, how.chartMinX, maxX);
    return how;
}

int BodyPatternWriter::SidePhrase(int code, bool oneSide)
{
    // A side that changes its width on one row (a fitted body whose bust
    // line lies level with the top of its waist, as under a batwing
    // sleeve's armhole reaching down to the waist) steps there: the chart
    // takes the stitches a side on that row and the next, as it does an
    // armhole's cast-off. Worded as a slope over no rows it said nothing,
    // and the body was knitted up to its shoulders at its waist's width
    // (83 stitches where the chart has 107).
    const CGarmentSegment side = Seg(code);
    if (CGarmentPiece::ToCount(side.a.y, ry) == CGarmentPiece::ToCount(side.b.y, ry)) {
        const int gained = Stitches(side.b.x, side.a.x);
        if (gained == 0)
            return 0;
        Fragment(gained > 0 ? "Cast on " : "Cast off ");
        if (!oneSide) {
            Fragment(PatternText("%d sts at beginning of next 2 rows.  ", std::abs(gained)));
        } else {
            Fragment(PatternText("%d sts at beginning of next row.  ", std::abs(gained)));
            Fragment("Work one row.  ");
        }
        return 2;
    }
    EdgePhrase how = Counted();
    how.oneSide = oneSide;
    return WriteEdgeShapingPhrase(m_stream, Seg(code), sx, ry, how);
}

// The shoulder's words work every row of its edge before the rest is cast
// off: steps two rows apart leave the last row of an edge of an odd count
// of rows above the last step, and the chart knits it. Cast off straight
// after the steps, a shoulder of 7 rows (steps on rows 1 to 6) came out a
// row short of its chart and of the piece's length. One side told with
// the other to match ends a row before the other side, whose rows begin
// at its edge a row later.
void BodyPatternWriter::ShoulderPhrase(bool oneSide, bool otherSideFollows)
{
    EdgePhrase how = Counted();
    how.oneSide = oneSide;
    how.otherSideFollows = otherSideFollows;
    const int worked = WriteEdgeShapingPhrase(m_stream, Seg(2), sx, ry, how);
    const CGarmentSegment edge = Seg(2);
    const int rows = std::abs(CGarmentPiece::ToCount(edge.a.y, ry) - CGarmentPiece::ToCount(edge.b.y, ry));
    const int left = rows - worked - (otherSideFollows ? 1 : 0);
    if (worked > 0 && left == 1)
        Fragment("Work one row.  ");
    else if (worked > 0 && left > 1)
        Fragment(PatternText("Work %d rows in main stitch.  ", left));
}

void BodyPatternWriter::NeckCheck(double stageUpper)
{
    if (!vneck || neckStarted || !(neckLow > stageUpper))
        return;
    if (pending == 0) {
        AtTheSameTime();
        Fragment("Continue ");
    }
    Until(neckLow);
    Fragment("Work neck shaping as follows: ");
    NeckPhrase(cardigan);
    // The side goes on up to the armhole while the neck is shaped: told
    // without "at the same time", the armhole followed the neck's last
    // decrease, near the top of the piece (a cardigan's V-neck starting 3
    // rows below its armhole had its armhole shaped 59 rows late). So it
    // does after a shaped stage, with no straight stretch pending (a
    // fitted raglan cardigan widening to its bust close below its
    // armhole): the side is taken up again from the neck's first row and
    // worked on to what follows.
    AtTheSameTime();
    Fragment("Continue ");
    if (pending == 0)
        pending = neckLow;
    neckStarted = true;
}

// The side edge's x on a pocket's opening row, as the chart has it when
// its edge stands inside the outline's line there. A raglan line's
// decreases, taken every row at first, run ahead of the line: counted from
// the line, a baby's breast pocket opened "K 22, place 13" on a row the
// chart knits with 33 stitches. The side is measured by the columns the
// chart's row has lost at its right (the left front's side) since the
// first row, where it stands at the hem's side.
double BodyPatternWriter::SideAtOpening(double level, double xs)
{
    CGarmentPanelMask mask(m_piece.GetWidthInStitches(), m_piece.GetHeightInRows());
    m_piece.DrawShapeIntoChart(mask);
    const int first = CGarmentPiece::ToCount(Seg(0).a.y, ry) - 1, row = CGarmentPiece::ToCount(level, ry) - 1;
    if (row < 0 || first >= mask.GetHeight() || row >= first)
        return xs;
    auto rightmost = [&](int y) {
        for (int x = mask.GetWidth() - 1; x >= 0; --x)
            if (mask.IsNormal(x, y))
                return x;
        return -1;
    };
    const int atHem = rightmost(first), atRow = rightmost(row);
    if (atHem < 0 || atRow < 0)
        return xs;
    return std::min(xs, Seg(0).a.x - (atHem - atRow) / sx);
}

// A cardigan front's opening held to the stitches of its row (the left
// front is the chart's right half).
int BodyPatternWriter::OnCardigansRow(int knitFirst, const CGarmentSegment& pocket)
{
    if (!cardigan)
        return knitFirst;
    const int width = m_piece.GetWidthInStitches();
    return PocketStartOnRow(knitFirst, pocket, sx, ChartRowStitches(m_piece, pocket.a.y, ry, width - width / 2, width));
}

void BodyPatternWriter::PocketOpenings(int code, int placement, double xs)
{
    const CGarmentSegment pocket = Seg(code);
    xs = SideAtOpening(pocket.a.y, xs);
    if (placement == kLeftPocket || placement == kTwoPockets) {
        const int first = OnCardigansRow(CGarmentPiece::Truncate(sx * (xs - pocket.b.x)), pocket);
        WritePocketOpening(m_stream, first, pocket, sx);
        // A cardigan's left front holds the left pocket only; the right
        // front's is worked with it (RightFront). Written on the left front
        // too, the second opening counted across a centre the front does
        // not have: "K 18, place 31" on a row of 47 stitches.
        if (placement == kTwoPockets && !cardigan)
            WritePocketOpening(m_stream,
                               CGarmentPiece::Truncate(2 * xs * sx) - 2 * first - 2 * CGarmentPiece::Truncate(sx * (pocket.b.x - pocket.a.x)), pocket,
                               sx);
    } else if (placement == kRightPocket) {
        WritePocketOpening(m_stream, CGarmentPiece::Truncate((xs + pocket.a.x) * sx), pocket, sx);
    }
}

void BodyPatternWriter::HipPocketCheck(const CGarmentSegment& stage, bool verticalCode10)
{
    const int placement = m_piece.GetOption(kOptionHipPockets);
    if (!front || placement == 0 || (cardigan && placement == kRightPocket) ||
        StyleValue(&CKnitStyle::GetHipPocketStyle) != 1)
        return;
    const CGarmentSegment pocket = Seg(37);
    if (!(pocket.a.y > stage.b.y))
        return;
    // A V-neck beginning before the pocket's opening and WS rows are done
    // is told first, the pocket at the same time: told after them, its
    // "until" lay behind the rows already worked and the neck's count
    // began after the pocket's WS row, two rows after the chart's.
    const int neckRows = CGarmentPiece::ToCount(base, ry) - CGarmentPiece::ToCount(neckLow, ry);
    const int pocketRows = CGarmentPiece::ToCount(base, ry) - CGarmentPiece::ToCount(pocket.a.y, ry);
    if (neckRows < pocketRows + 2)
        NeckCheck(stage.b.y);
    const bool sloped = IsSloped(stage);
    if (sloped) {
        AtTheSameTime();
        Fragment("Continue ");
    }
    Until(pocket.a.y);
    Fragment(verticalCode10 ? "<t>With RS facing " : "With RS facing ");
    PocketOpenings(37, placement, sloped ? SegmentXAt(stage, pocket.a.y) : stage.a.x);
    Fragment("K to end of row.  ");
    Fragment("Work WS row, working across pocket lining sts in place of sts on holder.  ");
    if (!sloped)
        Fragment("Continue ");
}

void BodyPatternWriter::SplitForVNeck(bool placeAsParagraph)
{
    Fragment("Continue ");
    Until(neckLow);
    if (!cardigan) {
        // The V's point opens the chart's centre: one stitch on a piece of
        // an odd count, the two either side of the centre line on an even
        // one. One stitch held there left the halves a stitch apart (41
        // and 42 of 84) where the chart keeps 41 and 41.
        const int point = VNeckPoint();
        const CString place = point == 1 ? CString("Place centre st of next row on holder.  ")
                                         : PatternText("Place centre %d sts of next row on holder.  ", point);
        if (placeAsParagraph)
            Paragraph(place);
        else
            Fragment(place);
        Fragment("Working both sides at once ");
    }
    // The held stitch's row is the neck's first.
    NeckPhrase(cardigan, !cardigan);
    neckStarted = true;
}

void BodyPatternWriter::CentreStitches(bool asParagraph)
{
    const int c = Across(Seg(13).a.x);
    if (c <= 0)
        return;
    const CString text = PatternText(CastOffBackNeck() ? "Cast off %d sts in centre of next row.  "
                                                       : "Place centre %d sts of next row on holder.  ",
                                     c);
    if (asParagraph)
        Paragraph(text);
    else
        Fragment(text);
}

int BodyPatternWriter::FrontNeckCount()
{
    // Held as the chart opens the neck: a square neck's bottom reaching the
    // raglan line's top stops a stitch inside it, as its sides do.
    const CGarmentSegment neck = RaglanFrontNeckInsideItsLine(m_piece, Seg(13));
    if (cardigan || placket)
        return Stitches(neck.a.x, cardigan ? neck.b.x : Seg(76).a.x);
    return Across(neck.a.x);
}

// The neck's bottom line holds its stitches on the row above the level.
// Narrower than a stitch, it holds none, and its row is worked plain: the
// neck edge's first step is on the row above its own lower end, which
// the words are worked up to. Worked up to the bottom line instead, the
// neck's decreases began a row below the chart's (a baby's cardigan front
// at 14 x 19: "next 3 rows" from row 41 where the chart steps from 42).
// (A raglan front's neck ends with its raglan line, worded apart.)
double BodyPatternWriter::FrontNeckLevel()
{
    const double nk = Seg(13).b.y;
    if (FrontNeckCount() > 0 || !Has(12) || IsSloped(Seg(5)))
        return nk;
    const CGarmentSegment edge = NeckEdge();
    return std::max(edge.a.y, edge.b.y);
}

bool BodyPatternWriter::FrontNeckStitches(bool centreCastOff)
{
    const int n = FrontNeckCount();
    if (n <= 0)
        return false;
    if (cardigan || placket)
        Fragment(PatternText("Place %d sts on holder at neck edge.  ", n));
    else
        Fragment(PatternText(centreCastOff ? "Cast off %d sts in centre of next row.  "
                                           : "Place centre %d sts of next row on holder.  ",
                             n));
    return true;
}

void BodyPatternWriter::CollarEdging()
{
    // A collar without rows (a V-neck cardigan's, whose front band goes
    // round the neck instead) adds no edging.
    CGarmentPiece* collar = m_piece.GetGarment() ? m_piece.GetGarment()->GetPiece(kPieceCollar) : nullptr;
    const int rows = collar ? collar->GetHeightInRows() : 0;
    if (StyleValue(&CKnitStyle::GetCollarStyle) != kNoCollar && rows > 0) {
        Fragment(PatternText("Change to %.2fmm needles.  ", m_piece.GetKnitDefaults()->GetNeedle2()));
        Fragment(PatternText("Work %d rows in edging stitch.  ", rows));
    }
    Fragment("Cast off all sts.  ");
}

// The shoulder line ends beyond the neck's top edge: the stitches between
// are still on the needle once shoulder and neck are shaped.
void BodyPatternWriter::CastOffShoulderRest(bool eachSide)
{
    const int neckCode = Has(11) ? 11 : Has(12) ? 12 : 13;
    const int rest = Stitches(Seg(2).b.x, Seg(neckCode).a.x);
    if (rest > 0)
        Fragment(PatternText(eachSide ? "Cast off remaining %d sts at each side.  " : "Cast off remaining %d sts.  ",
                             rest));
}

bool BodyPatternWriter::RaglanReaches(double level)
{
    const CGarmentSegment edge = Seg(5);
    return Has(5) && IsSloped(edge) && CGarmentPiece::ToCount(edge.b.y, ry) <= CGarmentPiece::ToCount(level, ry);
}

// Whether a raglan line's top row lies above the row of `level`: its
// decreases are still being worked there.
bool BodyPatternWriter::RaglanRunsAbove(double level)
{
    const CGarmentSegment edge = Seg(5);
    return IsSloped(edge) &&
           CGarmentPiece::ToCount(std::min(edge.a.y, edge.b.y), ry) < CGarmentPiece::ToCount(level, ry);
}

int BodyPatternWriter::TopRowWithStitches()
{
    CGarmentPanelMask mask(m_piece.GetWidthInStitches(), m_piece.GetHeightInRows());
    m_piece.DrawShapeIntoChart(mask);
    // The left half: a cardigan's left front, one side of a jumper's.
    const int half = mask.GetWidth() / 2;
    for (int y = 0; y < mask.GetHeight(); ++y)
        for (int x = 0; x < half; ++x)
            if (mask.IsNormal(x, y))
                return y;
    return 0;
}

// A raglan line without a shoulder runs up to the top of the neck edge; the
// neck stops a stitch inside the line's top, and that stitch goes on up the
// raglan seam to the top row the chart keeps. The words work on to that
// row (rowsWorked: the main rows worked when the neck's words end) before
// the rest is cast off. Fastened off where the neck's words ended, a neck
// whose last row is plain (3 decreases over 4 rows) or a square neck ended
// below the raglan line's top, rows short of the back and the sleeve sewn
// to it.
void BodyPatternWriter::RaglanFrontEnd(int rowsWorked)
{
    const int lastRow = TopRowWithStitches();
    if (CGarmentPiece::ToCount(base, ry) - lastRow > rowsWorked) {
        Fragment("Continue straight at neck edge ");
        Until(lastRow / ry);
    }
    Fragment("Cast off remaining sts.  ");
}

void BodyPatternWriter::BackTop()
{
    const CGarmentSegment shoulder = Seg(2), neck = Seg(13);
    const double s1 = shoulder.a.y, s2 = shoulder.b.y, nk = neck.b.y;
    if (!Has(2)) {
        // A raglan line that ends at the neck has worked every row there
        // is, once the rows its words leave are worked: decreasing every
        // 2nd row over an even count of rows, the last 2 are plain (30
        // decreases over 62 rows), and held straight after the last
        // decrease the back came out 2 rows short of its chart and of the
        // sleeve's raglan edge.
        if (!RaglanReaches(neck.a.y)) {
            // With no straight stretch open the until clause would start
            // a sentence of its own with "until".
            if (pending == 0)
                Fragment("Continue ");
            Until(neck.a.y);
        } else if (raglanRowsLeft == 1) {
            Fragment("Work one row.  ");
        } else if (raglanRowsLeft > 1) {
            Fragment(PatternText("Work %d rows in main stitch.  ", raglanRowsLeft));
        }
        Fragment(CastOffBackNeck() ? "Cast off all sts.  " : "Place remaining sts on holder.  ");
    } else if (s1 != s2 && s2 != nk && s1 < nk) {
        Fragment("Work straight in main stitch ");
        Until(nk);
        Heading("Neck and Shoulder Shaping");
        CentreStitches(false);
        neckStarted = true;
        if (Has(12)) {
            NeckPhrase(cardigan);
            AtTheSameTime();
            Fragment("Continue ");
        }
        Until(s1);
        ShoulderPhrase(cardigan || neckStarted, true);
        CastOffShoulderRest(false);
        Paragraph("Work other side to match.  ");
    } else if (s1 != s2 && s2 != nk) {
        Until(s1);
        Heading("Neck and Shoulder Shaping");
        // The work divides at the neck only now, and both sides go on at
        // once: the shoulders shape together, a step at each armhole edge.
        ShoulderPhrase(false, false);
        AtTheSameTime();
        if (nk != s1)
            Until(nk);
        CentreStitches(false);
        neckStarted = true;
        if (!cardigan)
            Fragment("Working both sides at once ");
        NeckPhrase(cardigan);
        CastOffShoulderRest(!cardigan);
    } else if (s1 != s2) {
        Fragment("Continue ");
        Until(s1);
        Heading("Shoulder Shaping");
        ShoulderPhrase(cardigan || neckStarted, false);
        Fragment("Cast off remaining sts.  ");
    } else if (s2 != neck.a.y) {
        Until(neck.a.y);
        Heading("Neck Shaping");
        CentreStitches(true);
        neckStarted = true;
        if (Has(12)) {
            if (!cardigan)
                Fragment("Working both sides at once ");
            // The rows the neck's words leave up to the shoulders are
            // worked before the cast-off, as the front's are and the chart
            // knits them: cast off straight after the neck, the back came
            // out short of its chart and of the front it is sewn to (steps
            // of 4, 4 and 5 over a neck of 7 rows worked 6).
            const int worked = NeckPhrase(cardigan);
            const CGarmentSegment edge = Seg(12);
            if (CGarmentPiece::ToCount(std::max(edge.a.y, edge.b.y), ry) - CGarmentPiece::ToCount(s1, ry) > worked) {
                Fragment("Continue straight at neck edge ");
                Until(s1);
            }
        }
        Fragment("Cast off remaining sts.  ");
    } else {
        Until(s1);
        CollarEdging();
    }
}

void BodyPatternWriter::FrontTop()
{
    const CGarmentSegment shoulder = Seg(2), neck = Seg(13);
    const double s1 = shoulder.a.y, s2 = shoulder.b.y, nk = neck.b.y;
    const bool sloped = Has(2) && s1 != s2;
    if (sloped && s2 != nk && s1 < nk) {
        // A raglan line under a saddle runs on past the neck's first row
        // up to its shoulder: the neck is told at the same time as the
        // line's decreases. Told after them, it opened on the row after the
        // line's last decrease, its "until" passed (a woman's square neck
        // 2 rows above its chart's).
        if (RaglanRunsAbove(FrontNeckLevel())) {
            AtTheSameTime();
            Fragment("Continue ");
        }
        Until(FrontNeckLevel());
        Heading("Neck and Shoulder Shaping");
        FrontNeckStitches(false);
        neckStarted = true;
        if (!placket && !cardigan)
            Fragment("Working both sides at once ");
        if (!Has(12))
            Fragment("Continue straight at neck edge ");
        else
            NeckPhrase(cardigan);
        AtTheSameTime();
        Fragment("Continue straight at armhole side ");
        Until(s1);
        // Both shoulders at once: a step at each armhole edge, two rows a
        // step. A jumper's placket front is worked both sides at once as
        // well: worded for one side, its other shoulder was never shaped.
        const bool bothAtOnce = !cardigan;
        ShoulderPhrase(!bothAtOnce, false);
        CastOffShoulderRest(bothAtOnce);
    } else if (sloped && s2 != nk && !(vneck && neckStarted)) {
        // (A V-neck has no neck bottom: nk is 0. Under a saddle its
        // shoulder ends at the saddle's edge, not at 0, yet its neck's
        // decreases run on to that edge, through the shoulder's rows, as
        // without one: it is worded as the shoulder ending at the neck
        // below. Worded here, one side's shoulder followed the neck's last
        // row, its "until" passed: a woman's indented V-neck front came out
        // 7 rows taller than its chart.)
        Until(s1);
        // A cardigan's front is one side: no other side's cast-off
        // follows on the row after its last. Counted as if one did, the
        // shoulder's last row went unworked (a baby's square-necked
        // cardigan front a row shorter than its chart and its back).
        ShoulderPhrase(cardigan || neckStarted, !cardigan);
        if (!vneck) {
            AtTheSameTime();
            Until(FrontNeckLevel());
            FrontNeckStitches(true);
            neckStarted = true;
            NeckPhrase(cardigan);
        }
        CastOffShoulderRest(false);
        Paragraph("Work other side to match.  ");
    } else if (sloped) {
        // A V-neck's decreases run on to the top, through the shoulder's
        // rows: the shoulder is worked at the same time. Told after them
        // as rows that follow, the shoulder began after the neck's last
        // row, past the piece's top. A jumper's two sides are worked at
        // once, each shoulder stepping at its armhole edge: worded for one
        // side and cast off, the other shoulder was never shaped.
        if (vneck && neckStarted)
            AtTheSameTime();
        if (vneck)
            Fragment("Continue ");
        Until(s1);
        Heading("Shoulder Shaping");
        ShoulderPhrase(cardigan || (neckStarted && !TwoSidesAtOnce()), false);
        Fragment("Cast off remaining sts.  ");
    } else if (vneck) {
        // Worked up to the shoulder before the cast-off: the stretch begun
        // above the armhole was never ended, and a neck told at the same
        // time as the armhole left the rows after its last decrease
        // unsaid (a front cast off 4 rows short of its chart).
        if (!IsSloped(Seg(5))) {
            if (pending == 0)
                Fragment("Continue ");
            Until(s1);
            pending = 0;
            Fragment("Cast off remaining sts.  ");
        } else {
            // A raglan line's top: the V's words may end below it (every
            // 3rd row over 54 rows leaves 3), and cast off there the
            // front's raglan edge came out 3 rows shorter than the
            // sleeve's.
            RaglanFrontEnd(neckWordsEnd);
        }
    } else if (s2 != nk) {
        const double level = FrontNeckLevel();
        // Under a saddle the raglan line runs on past the neck's first row
        // to the saddle's edge, a level shoulder: its decreases go on
        // beside the neck, which is told at the same time as they are.
        // Told only where the piece has no shoulder, the neck followed the
        // line's last decrease, its "until" already passed (a woman's
        // crew neck front opened 7 rows above its chart's and came out 6
        // rows taller).
        if (!Has(2) || RaglanRunsAbove(level)) {
            AtTheSameTime();
            Fragment("Continue ");
        }
        Until(level);
        Heading("Neck Shaping");
        int rowsWorked = CGarmentPiece::ToCount(base, ry) - CGarmentPiece::ToCount(neck.a.y, ry);
        // The neck's first row is worked though it holds no stitches (a
        // cardigan front whose edge lies within a stitch of the neck's
        // bottom): left out, the curve's decreases came a row before the
        // chart's and the raglan seam a row short. (Where the words were
        // worked up to the edge's first step instead, that row is done.)
        bool firstRow = FrontNeckStitches(false);
        if (!firstRow && level == nk && Has(12) &&
            CGarmentPiece::ToCount(std::max(Seg(12).a.y, Seg(12).b.y), ry) < CGarmentPiece::ToCount(neck.a.y, ry)) {
            Fragment("Work one row.  ");
            firstRow = true;
        }
        rowsWorked += firstRow ? 1 : 0;
        neckStarted = true;
        if (placket)
            Paragraph("Working both sides at once ");
        if (Has(12))
            rowsWorked += NeckPhrase(cardigan);
        if (!Has(2) && IsSloped(Seg(5))) {
            RaglanFrontEnd(rowsWorked);
        } else {
            Fragment("Continue straight at neck edge ");
            Until(s1);
            Fragment("Cast off remaining sts.  ");
        }
    } else {
        Until(s1);
        CollarEdging();
    }
}

void BodyPatternWriter::RightFront()
{
    Paragraph("\n<b>RIGHT FRONT");
    Fragment("Work to match left front, reversing all shaping");
    const int hip = m_piece.GetOption(kOptionHipPockets), breast = m_piece.GetOption(kOptionBreastPockets);
    const bool hipSetIn = StyleValue(&CKnitStyle::GetHipPocketStyle) == 1;
    const bool breastSetIn = StyleValue(&CKnitStyle::GetBreastPocketStyle) == 1;
    if (hip == 0 && breast == 0) {
        Fragment(".");
        return;
    }
    if (hip == kLeftPocket && breast == kLeftPocket && hipSetIn && breastSetIn) {
        Fragment(", ");
        Paragraph(" omitting pockets.  ");
        return;
    }
    bool wroteHip = false;
    auto pocket = [&](int placement, int code, const char* omitting, const char* working, const char* lead) {
        Fragment(lead);
        if (placement == kLeftPocket) {
            Fragment(omitting);
            return;
        }
        const CGarmentSegment p = Seg(code);
        Fragment(working);
        Until(p.a.y);
        Fragment("With RS facing ");
        WritePocketOpening(m_stream, OnCardigansRow(CGarmentPiece::ToCount(p.a.x, sx), p), p, sx);
        Fragment("K to end of row.  ");
        Fragment("Work WS row, working across pocket lining sts in place of sts on holder.  ");
    };
    if (hipSetIn && hip != 0) {
        pocket(hip, 37, " omitting hip pocket.  ", " working hip pocket as follows: Work ", ", ");
        wroteHip = true;
    }
    if (breastSetIn && breast != 0)
        pocket(breast, 38, " omitting breast pocket.  ", " working breast pocket as follows: Work ",
               wroteHip ? "Continue " : ", ");
}

void BodyPatternWriter::OpenPlacket(bool has15, bool has19)
{
    // Above the start of an armhole (cast off or decreased) the placket
    // opens at its own level too, told after "at the same time": without
    // the until clause it opened on the row after the last straight row
    // below the armhole, 8 rows below its chart's opening. Beside a raglan
    // line it is told after the line's words, which run on from the
    // armhole's cast-off: told between the two, the line's decreases
    // followed the placket's row and began rows above the chart's, and a
    // placket kept at the armhole's row opened rows below its own.
    // So it is above a side that steps out on its placket's row (a fitted
    // body under a batwing sleeve, widening at the armhole's depth): told
    // after the step's two rows, it opened a row above its chart's.
    if (has15 || has19 || sideWordsEnd > RowsUpTo(Seg(77).a.y))
        AtTheSameTime();
    if (!has15 && !has19) {
        Until(Seg(77).a.y);
    } else if (CGarmentPiece::ToCount(Seg(77).a.y, ry) < CGarmentPiece::ToCount(Seg(has15 ? 15 : 19).a.y, ry)) {
        Fragment("Continue ");
        Until(Seg(77).a.y);
    }
    // Counted in the chart's columns as the neck's centre is: the chart
    // opens the placket between its edge and that edge's mirror, where
    // twice the half width counted once came out a stitch short (1.04 in
    // at 5 stitches an inch on a 63-wide front: 10 where the chart opens
    // 11).
    Fragment(PatternText("Cast off %d sts in centre of next row.  ", Across(Seg(77).a.x)));
    if (!cardigan)
        Fragment("Working both sides at once ");
    Fragment("Continue straight at neck edge ");
    neckStarted = true;
}

void BodyPatternWriter::Write()
{
    CKnitDefaults* d = m_piece.GetKnitDefaults();
    Paragraph(!front ? "\n<b>BACK" : cardigan ? "\n<b>LEFT FRONT" : "\n<b>FRONT");
    const bool doubled = !front || !cardigan;
    // Both halves counted together: a piece of an odd count has a half
    // stitch at its centre line. The hem line runs either way (the
    // calculator draws it from the side to the centre). The stitches are
    // those of the chart's lowest row, between the hem's outer end and its
    // mirror (or a cardigan's front edge): counted from the width alone, a
    // hem of 4.06 in at 5 an inch cast on 40 where the chart's lowest row
    // has 41.
    const int halves = doubled ? 2 : 1;
    const CGarmentSegment hem = Seg(0);
    const double outer = std::max(hem.a.x, hem.b.x);
    const int main = doubled ? Across(outer) : Stitches(outer, std::min(hem.a.x, hem.b.x));
    if (!withRib) {
        Fragment(PatternText("Cast on %d sts using %.2fmm needles.  ", main, d->GetNeedle1()));
    } else {
        const CGarmentSegment rib = Seg(23), depth = Seg(24);
        WriteRibCastOn(m_stream, *d, rib.a.x - rib.b.x, halves, depth.a.y - depth.b.y, main);
    }
    if (m_piece.HasPictureChart())
        Paragraph("Work pattern from picture knit chart working shaping as follows:");

    // The side edge, hem to underarm.
    if (Has(1))
        StartStretch(Seg(1));
    if (Has(9)) {
        SideStage(9);
        NeckCheck(Seg(9).b.y);
    }
    if (Has(10)) {
        SideStage(10);
        HipPocketCheck(Seg(10), !IsSloped(Seg(10)));
        NeckCheck(Seg(10).b.y);
    }
    if (Has(3)) {
        // Narrowing through the waist (a short body whose line below the
        // waist falls under its lower edge narrows from the hem straight
        // to the waist) it is shaped as the chart shapes it: taken as
        // straight, the words kept the hem's width where the chart takes
        // a stitch a side every few rows (a baby's fitted back kept 67
        // where its chart narrows to 55).
        const CGarmentSegment waist = Seg(3);
        if (IsSloped(waist))
            SideStage(3);
        else if (pending == 0)
            StartStretch(waist);
        if (Seg(37).a.y <= waist.a.y)
            HipPocketCheck(waist, false);
        NeckCheck(waist.b.y);
    }
    if (Has(14)) {
        const CGarmentSegment bust = Seg(14);
        if (IsSloped(bust)) {
            SideStage(14);
            NeckCheck(bust.b.y);
        } else if (pending == 0) {
            StartStretch(bust);
        }
    }
    if (Has(4)) {
        const CGarmentSegment under = Seg(4);
        if (IsSloped(under)) {
            StraightUpTo(under);
            FinishStretch(under.a.y);
            if (vneck && !neckStarted && neckLow > under.b.y) {
                Until(neckLow);
                NeckPhrase(cardigan);
                AtTheSameTime();
                neckStarted = true;
            }
            SidePhrase(4, cardigan || neckStarted);
        } else {
            if (pending == 0)
                StartStretch(under);
            NeckCheck(under.b.y);
        }
    }

    // The armhole.
    // An underarm step narrower than a stitch (no indent: an indented
    // armhole of a cap sleeve without a hem) casts nothing off and shapes
    // nothing.
    const int underarmStitches = Stitches(Seg(15).a.x, Seg(15).b.x);
    const bool has15 = Has(15) && underarmStitches > 0, has19 = Has(19);
    if (has15) {
        const CGarmentSegment step = Seg(15);
        StraightUpTo(step);
        if (pending != 0) {
            WriteUntilMeasuresEndingWithWSRow(m_stream, base, step.a.y, withRib, ry);
            pending = 0;
        }
        Paragraph("\nArmhole Shaping");
        Fragment("Cast off ");
        Fragment(cardigan ? PatternText("%d sts at beginning of next row.  ", underarmStitches)
                          : PatternText("%d sts at beginning of next 2 rows.  ", underarmStitches));
        // The chart shapes a front's armhole as the back's, after its two
        // cast-off rows: a cardigan front, casting off on one, works the
        // other plain. Shaped from the row after its cast-off, its raglan
        // decreases fell a row before the back's and the sleeve's.
        if (cardigan)
            Fragment("Work one row.  ");
    }
    if (has19) {
        StraightUpTo(Seg(19));
        FinishStretch(Seg(19).a.y);
        if (!has15)
            Paragraph("\nArmhole Shaping");
        SidePhrase(19, cardigan || neckStarted);
        if (neckStarted)
            Fragment("Continue straight at armhole side ");
    }
    // The neck's point lies within the armhole's shaping: the neck starts
    // at the same time. Told after the armhole's words as rows that
    // follow them, the centre was held a row after the armhole's last
    // decrease where the chart holds it among them.
    if (has19 && vneck && !neckStarted && neckLow <= Seg(19).a.y && neckLow >= Seg(19).b.y) {
        AtTheSameTime();
        SplitForVNeck(true);
    }

    // A front placket (beside a raglan line, after the line's words).
    const bool raglanLine = Has(5) && IsSloped(Seg(5));
    if (placket && !raglanLine)
        OpenPlacket(has15, has19);

    // The armhole edge above the shaping, with a breast pocket.
    const CGarmentSegment edge = Seg(5);
    const int breast = m_piece.GetOption(kOptionBreastPockets);
    const bool breastSetIn = StyleValue(&CKnitStyle::GetBreastPocketStyle) == 1;
    if (Has(5)) {
        const bool sloped = IsSloped(edge);
        if (sloped) {
            StraightUpTo(edge);
            FinishStretch(edge.a.y);
            if (StyleValue(&CKnitStyle::GetRaglanBeadEdging))
                Fragment(cardigan || neckStarted
                             ? "Work raglan shaping forming bead edging as follows: k2 at armhole side of RS rows, p2 at "
                               "armhole side of WS rows.  On dec rows work dec on 3rd and 4th sts from armhole side.  "
                             : "Work raglan shaping forming bead edging as follows: k2 at each end of RS rows, p2 at each "
                               "end of WS rows.  On dec rows work dec on 3rd and 4th sts from each end.  ");
            const CGarmentSegment line = Seg(5);
            raglanRowsLeft = std::abs(CGarmentPiece::ToCount(line.a.y, ry) - CGarmentPiece::ToCount(line.b.y, ry)) -
                             SidePhrase(5, cardigan || neckStarted);
        } else {
            if (pending == 0)
                StartStretch(edge);
            if ((has15 || has19) && !neckStarted)
                Fragment("Continue straight at armhole side ");
        }
        if (front && breast != 0 && !(cardigan && breast == kRightPocket) && breastSetIn && !vneck && !placket) {
            const CGarmentSegment pocket = Seg(38);
            if (sloped) {
                AtTheSameTime();
                Fragment("Continue ");
            }
            Until(pocket.a.y);
            Fragment("With RS facing ");
            PocketOpenings(38, breast, sloped ? SegmentXAt(edge, pocket.a.y) : edge.a.x);
            Fragment("K to end of row.  ");
            Fragment("Work WS row, working across pocket lining sts in place of sts on holder.  ");
            if (!sloped)
                Fragment("Continue ");
        }
    }
    if (placket && raglanLine)
        OpenPlacket(has15, has19);
    // A neck whose point lies between the armhole's cast-off and the
    // raglan or armhole edge above it (an indented armhole without
    // shaping) starts here too: left out, the front was never divided
    // and its pattern cast off all its stitches at the underarm.
    // So does a point on the row a side steps out on (a fitted body under
    // a batwing sleeve): told after the step's two rows, the centre was
    // held a row above the chart's.
    if (Has(5) && vneck && !neckStarted && neckLow > edge.b.y) {
        if (has15 || has19 || sideWordsEnd > RowsUpTo(neckLow))
            AtTheSameTime();
        SplitForVNeck(false);
    }
    // As with the hip pocket, a cardigan's left front opens its own pocket
    // only: both written there, the right one was counted from the neck's
    // edge of a front it does not belong to.
    if (front && breast != 0 && !(cardigan && breast == kRightPocket) && breastSetIn && (vneck || placket)) {
        const CGarmentSegment pocket = Seg(38);
        AtTheSameTime();
        Fragment("Continue ");
        Until(pocket.a.y);
        Fragment("With RS facing ");
        if (breast != kRightPocket) {
            Fragment("Position pocket on left front as follows.  ");
            const double xs = SideAtOpening(pocket.a.y, IsSloped(edge) ? SegmentXAt(edge, pocket.a.y) : edge.a.x);
            WritePocketOpening(m_stream, OnCardigansRow(CGarmentPiece::Truncate(sx * (xs - pocket.b.x)), pocket), pocket,
                               sx);
        }
        if (breast != kLeftPocket && !cardigan) {
            Fragment("Position pocket on right front as follows.  ");
            const int knit = vneck ? CGarmentPiece::Truncate(sx * (pocket.a.x - SegmentXAt(Seg(12), pocket.a.y)))
                                   : CGarmentPiece::Truncate((pocket.a.x - Seg(76).a.x) * sx);
            WritePocketOpening(m_stream, knit, pocket, sx);
        }
        Fragment("K to end of row.  ");
        Fragment("Work WS row, working across pocket lining sts in place of sts on holder.  ");
    }

    if (front)
        FrontTop();
    else
        BackTop();
    if (cardigan)
        RightFront();
    Fragment("\n");
    m_piece.WriteYarnSummary(m_stream);
}

} // namespace

void WriteFinishedLength(CStream* stream, const char* metricFormat, const char* inchFormat, double inches)
{
    if (GetMetric())
        WriteParagraph(stream, PatternText(metricFormat, inches * 2.54));
    else
        WriteParagraph(stream, PatternText(inchFormat, inches));
}

void WriteFinishedWidth(CStream* stream, const char* what, double inches)
{
    const bool metric = GetMetric() != 0;
    WriteParagraph(stream, PatternText("Actual width at %s %.1f ", what, metric ? inches * 2.54 : inches) +
                               (metric ? "cm" : "inches"));
}

void CGarmentBodyPiece::WriteInstructions(CStream* stream, int)
{
    BodyPatternWriter(*this, stream).Write();
}

void CGarmentBodyPiece::WriteDimensions(CStream* stream)
{
    CGarmentSegment under, bust, waist, hip;
    GetOutlineSegment(&under, 4);
    GetOutlineSegment(&bust, 14);
    GetOutlineSegment(&waist, 3);
    GetOutlineSegment(&hip, 9);
    WriteFinishedWidth(stream, "chest", 4 * (IsSegmentEmpty(under) ? bust.b.x : under.a.x));
    if (IsSloped(bust))
        WriteFinishedWidth(stream, "waist", 4 * waist.a.x);
    if (IsSloped(hip))
        WriteFinishedWidth(stream, "hip", 4 * hip.a.x);
    const double length = GetLength();
    WriteFinishedLength(stream, "Length to shoulder %.1f cm", "Length to shoulder %.1f in", length);
    // Measured to the bust line, or, on a body without one, to the
    // underarm where the side edge ends.
    const double seamTop = !IsSegmentEmpty(bust) ? bust.b.y : !IsSegmentEmpty(under) ? under.b.y : 0.0;
    WriteFinishedLength(stream, "Side seam %.1f cm", "Side seam %.1f in", length - seamTop);
}
