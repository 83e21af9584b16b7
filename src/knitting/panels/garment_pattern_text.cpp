#include "knitting/panels/garment_pattern_text.h"

#include "foundation/streams.h"
#include "foundation/string_helpers.h"
#include "knitting/knit_defaults.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>

void WriteFragment(CStream* stream, const CString& text)
{
    if (stream && text.GetLength() > 0)
        WriteBytes(stream, (const char*)text, text.GetLength());
}

void WriteParagraph(CStream* stream, const CString& text)
{
    if (stream)
        WriteBytes(stream, (const char*)text, text.GetLength() + 1);
}

CString PatternText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    return text;
}

void WriteUntilMeasuresRows(CStream* stream, double length, BOOL fromMainStitch, int rows)
{
    WriteFragment(stream, "until work measures ");
    WriteFragment(stream, FormatLengthAndRows(length, rows));
    if (fromMainStitch)
        WriteFragment(stream, "from beginning of main stitch.");
}

void WriteUntilMeasuresBetween(CStream* stream, double from, double to, BOOL fromMainStitch, double rowsPerInch)
{
    WriteUntilMeasuresRows(stream, from - to, fromMainStitch,
                           CGarmentPiece::ToCount(from, rowsPerInch) - CGarmentPiece::ToCount(to, rowsPerInch));
}

void WriteUntilMeasuresEndingWithWSRow(CStream* stream, double from, double to, BOOL fromMainStitch,
                                       double rowsPerInch)
{
    WriteFragment(stream, "until work measures ");
    WriteFragment(stream, FormatLengthAndRows(from - to, CGarmentPiece::ToCount(from, rowsPerInch) -
                                                             CGarmentPiece::ToCount(to, rowsPerInch)));
    if (fromMainStitch)
        WriteFragment(stream, "from beginning of main stitch, ");
    WriteParagraph(stream, "ending with a WS row.  ");
}

EvenGroups SplitEvenly(int total, int steps)
{
    EvenGroups g;
    CGarmentPiece::DistributeEvenly(total, steps, &g.q, &g.q1, &g.nq, &g.nq1);
    return g;
}

void WriteRibCastOn(CStream* stream, const CKnitDefaults& defaults, double ribHalfWidth, int halves, double ribDepth,
                    int mainCount)
{
    // The halves of a rib match stitch for stitch: an odd main stitch has
    // its centre stitch increased after the rib. Without the increase the
    // words knitted the whole piece a stitch (or more) narrower than its
    // chart.
    const int rib = halves * CGarmentPiece::ToCount(ribHalfWidth, defaults.GetStitchesPerInch2());
    WriteFragment(stream, PatternText("Cast on %d sts using %.2fmm needles.  ", rib, defaults.GetNeedle2()));
    WriteParagraph(stream, PatternText("Work %s in rib.  ",
                                       (const char*)FormatRowsLength(ribDepth, defaults.GetRowsPerInch2())));
    if (rib < mainCount)
        WriteFragment(stream, mainCount - rib == 1
                                  ? PatternText("Increase 1 st evenly across next row ( %d sts ).  ", mainCount)
                                  : PatternText("Increase %d sts evenly across next row ( %d sts ).  ",
                                                mainCount - rib, mainCount));
    // A rib wider than the main stitch (a cardigan front whose edge lies
    // within a stitch of the centre line: 48 in rib, 47 charted) loses its
    // extra stitches the same way: left as they were, the whole front was
    // knitted a stitch wider than its chart.
    WriteRibDecrease(stream, rib, mainCount);
    WriteFragment(stream, PatternText("Change to %.2fmm needles.  ", defaults.GetNeedle1()));
}

void WriteRibDecrease(CStream* stream, int rib, int mainCount)
{
    if (rib > mainCount && mainCount > 0)
        WriteFragment(stream, rib - mainCount == 1
                                  ? PatternText("Decrease 1 st evenly across next row ( %d sts ).  ", mainCount)
                                  : PatternText("Decrease %d sts evenly across next row ( %d sts ).  ",
                                                rib - mainCount, mainCount));
}

bool IsSloped(const CGarmentSegment& segment)
{
    return segment.a.x != segment.b.x;
}

bool HasNoLength(const CGarmentSegment& segment)
{
    return IsSegmentEmpty(segment) || (segment.a.x == segment.b.x && segment.a.y == segment.b.y);
}

double SegmentXAt(const CGarmentSegment& segment, double y)
{
    if (segment.a.y == segment.b.y)
        return segment.b.x;
    // Beyond its ends the edge does not go on along the line: the height is
    // held to the nearer end.
    y = std::clamp(y, std::min(segment.a.y, segment.b.y), std::max(segment.a.y, segment.b.y));
    return segment.a.x + (segment.b.x - segment.a.x) * (y - segment.a.y) / (segment.b.y - segment.a.y);
}

void WritePocketOpening(CStream* stream, int knitFirst, const CGarmentSegment& pocket, double stitchesPerInch)
{
    WriteFragment(stream, PatternText("K %d, ", knitFirst));
    WriteFragment(stream, PatternText("place %d sts on holder.  ",
                                      CGarmentPiece::ToCount(pocket.b.x - pocket.a.x, stitchesPerInch)));
}

int PocketStartOnRow(int knitFirst, const CGarmentSegment& pocket, double stitchesPerInch, int rowStitches)
{
    const int held = CGarmentPiece::ToCount(pocket.b.x - pocket.a.x, stitchesPerInch);
    if (rowStitches >= 0 && held <= rowStitches && knitFirst + held > rowStitches)
        return rowStitches - held;
    return knitFirst;
}

int ChartRowStitches(CGarmentPiece& piece, double y, double rowsPerInch, int from, int to)
{
    CGarmentPanelMask mask(piece.GetWidthInStitches(), piece.GetHeightInRows());
    piece.DrawShapeIntoChart(mask);
    const int row = CGarmentPiece::ToCount(y, rowsPerInch) - 1;
    if (row < 0 || row >= mask.GetHeight())
        return -1;
    int stitches = 0;
    for (int x = std::max(from, 0); x < std::min(to, mask.GetWidth()); ++x)
        stitches += mask.IsNormal(x, row) ? 1 : 0;
    return stitches;
}

namespace {


// The gradual form shared by sleeves and collars: one stitch at both ends
// at intervals of q rows, then the larger intervals.
void WriteBothEndsGradual(CStream* stream, const char* verb, int rows, int stitches)
{
    const EvenGroups g = SplitEvenly(rows, stitches);
    if (g.q > 0) {
        WriteFragment(stream, verb);
        if (g.nq == 1)
            WriteFragment(stream, PatternText("one stitch at both ends of %d%s row.  ", g.q,
                                              (const char*)GetOrdinalSuffix(g.q)));
        else if (g.q == 1)
            // Without longer groups the last group is the rows left
            // straight: counted as a shaping row, the words shaped one
            // row more than the edge and the chart make.
            WriteFragment(stream, PatternText("1 st at both ends of next %d rows.  ", g.nq1 == 0 ? g.nq - 1 : g.nq));
        else
            WriteFragment(stream, PatternText("at both ends of %d%s row, %d times.  ", g.q,
                                              (const char*)GetOrdinalSuffix(g.q), g.nq1 == 0 ? g.nq - 1 : g.nq));
    }
    // One row for one stitch (as many rows as stitches: no groups of q
    // rows) shapes its one row, as the chart does; written only for
    // several such rows, the pattern said nothing there.
    if (g.nq1 > 1 || (g.nq1 == 1 && g.q == 0)) {
        WriteFragment(stream, verb);
        if (g.q1 == 1)
            WriteFragment(stream, PatternText("1 st at both ends of next %d rows.  ", g.nq1));
        else
            WriteFragment(stream, PatternText("at both ends of %d%s row, %d times.  ", g.q1,
                                              (const char*)GetOrdinalSuffix(g.q1), g.nq1 - 1));
    }
    // The last group's rows are worked plain: a group of q rows when all
    // are (no groups of q + 1). Told as q + 1 rows there, the edge came
    // out a row longer than its chart (every 10th row 5 times and 11 rows
    // over a seam of 60).
    const int plain = g.nq1 == 0 ? g.q : g.q1 != 1 ? g.q1 : 0;
    if (plain > 0)
        WriteFragment(stream, PatternText("Work %d rows in main stitch.  ", plain));
}

void WriteRowStarts(CStream* stream, const char* verb, int size, int count)
{
    WriteFragment(stream, verb);
    if (count == 1)
        WriteFragment(stream, PatternText("%d sts at beginning of next 2 rows.  ", size));
    else
        WriteFragment(stream, PatternText("%d sts at beginning of next %d rows.  ", size, 2 * count));
}

} // namespace

void WriteSleeveShapingPhrase(CStream* stream, const CGarmentSegment& segment, SymmetricPhraseGauge gauge)
{
    const int s = CGarmentPiece::ToCount(segment.b.x, gauge.stitchesPerInch) -
                  CGarmentPiece::ToCount(segment.a.x, gauge.stitchesPerInch);
    const int rows1 = CGarmentPiece::ToCount(segment.a.y, gauge.rowsPerInch);
    const int rows2 = CGarmentPiece::ToCount(segment.b.y, gauge.rowsPerInch);
    if (rows1 == rows2)
        return;
    const int R = std::abs(rows2 - rows1), S = std::abs(s);
    const bool widens = s > 0;
    if (R < S) {
        const EvenGroups g = SplitEvenly(S, std::abs((rows2 - rows1) / 2) - 1);
        const char* verb = widens ? "Cast on " : "Cast off ";
        if (g.q1 > 0 && g.nq1 > 0)
            WriteRowStarts(stream, verb, g.q1, g.nq1);
        if (g.q > 0 && g.nq > 0)
            WriteRowStarts(stream, verb, g.q, g.nq);
        if (R % 2 == 1)
            WriteFragment(stream, "Work one row.  ");
        return;
    }
    WriteBothEndsGradual(stream, widens ? "Increase " : "Decrease ", R, S);
}

void WriteCollarShapingPhrase(CStream* stream, const CGarmentPoint& a, const CGarmentPoint& b,
                              SymmetricPhraseGauge gauge)
{
    int x1 = CGarmentPiece::Truncate(a.x * gauge.stitchesPerInch), y1 = CGarmentPiece::Truncate(a.y * gauge.rowsPerInch);
    int x2 = CGarmentPiece::Truncate(b.x * gauge.stitchesPerInch), y2 = CGarmentPiece::Truncate(b.y * gauge.rowsPerInch);
    if (y1 == y2)
        return;
    if (y1 < y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int S = std::abs(x2 - x1), R = std::abs(y2 - y1);
    if (R < S) {
        const EvenGroups g = SplitEvenly(S, std::abs((y2 - y1) / 2) - 1);
        if (g.q > 0)
            WriteRowStarts(stream, "Cast on ", g.q, g.nq);
        if (g.nq1 > 0)
            WriteRowStarts(stream, "Cast on ", g.q1, g.nq1);
        return;
    }
    WriteBothEndsGradual(stream, "Increase ", R, S);
}

namespace {

const char* Where(EdgePhrase how)
{
    return how.neck ? "neck edge" : how.oneSide ? "side edge" : "both ends";
}

// One group of equal steps. On one side a step is made every other row:
// one row lies between a step and the next group's, so that both fall on
// the same edge. Two rows there (or none after a group of several steps)
// put the next group's first step at the beginning of a row on the other
// edge.
void WriteSteepGroup(CStream* stream, const char* verb, int size, int count, EdgePhrase how, bool first, bool more)
{
    WriteFragment(stream, verb);
    const bool sideOnly = how.oneSide && !how.neck;
    if (count == 1) {
        if (how.neck)
            WriteFragment(stream, PatternText("%d sts at neck edge.  ", size));
        else if (how.oneSide)
            WriteFragment(stream, PatternText("%d sts at beginning of next row.  ", size));
        else
            WriteFragment(stream, PatternText("%d sts at beginning of next 2 rows.  ", size));
        // A lone step that ends one side of two leaves its other row to
        // the other side, whose rows begin at its edge a row later: worked
        // here as well, the other side came out a row longer than the
        // chart (a shoulder of 2 rows, stepped on its first row, worked
        // 3).
        // Both neck edges at once take two rows a step, the second edge's
        // the row after the first's: each edge begins its next step's row
        // with no row between. A row worked there put the next group's
        // first step a row after the chart's (3 sts at neck edge, then 4,
        // 4, 4, 4 over a neck of 10 rows worked 11).
        // Worked once, not again as a sentence of its own: a second row
        // here put every later step a row after the chart's. The two
        // blanks after each sentence keep the sentences apart in the
        // running paragraph.
        if (first && (how.neck || how.oneSide) && !(how.otherSideFollows && !more) &&
            !(how.neck && how.bothNeckEdges))
            WriteFragment(stream, "Work one row.  ");
        return;
    }
    if (how.neck)
        WriteFragment(stream, PatternText("%d sts at neck edge and following %d alt rows.  ", size, count - 1));
    else if (how.oneSide)
        WriteFragment(stream,
                      PatternText("%d sts at beginning of next row and following %d alt. rows.  ", size, count - 1));
    else
        WriteFragment(stream, PatternText("%d sts at beginning of next %d rows.  ", size, 2 * count));
    if (first && sideOnly && more)
        WriteFragment(stream, "Work one row.  ");
}

void WriteNextRows(CStream* stream, int rows, EdgePhrase how)
{
    WriteFragment(stream, PatternText("1 st at %s of next %d rows.  ", Where(how), rows));
}

void WriteTimes(CStream* stream, int interval, int times, EdgePhrase how)
{
    WriteFragment(stream, PatternText("at %s of %d%s row, %d times.  ", Where(how), interval,
                                      (const char*)GetOrdinalSuffix(interval), times));
}

} // namespace

double BodyColumnsHalf(int width, double sx, double minX, double maxX)
{
    return minX < 0 ? sx * (maxX - minX) : width / 2.0;
}

int BodyMirrorSum(int width, const CGarmentSegment& hem, double sx, double minX, double columnsHalf)
{
    if (IsSegmentEmpty(hem))
        return width - 1;
    const double half = columnsHalf >= 0 ? columnsHalf : width / 2.0, stitches = sx * (std::max(hem.a.x, hem.b.x) - minX);
    return CGarmentPiece::Truncate(half - stitches + 0.001) - 1 + CGarmentPiece::Truncate(half + stitches + 0.001);
}

int DolmanCentreColumn(int mirrorSum)
{
    return (mirrorSum + 1) / 2;
}

int EdgeStitch(double x, double stitchesPerInch, const EdgePhrase& how)
{
    if (how.chartHalf < 0)
        return CGarmentPiece::ToCount(x, stitchesPerInch);
    if (how.centreColumn >= 0 && stitchesPerInch * (x - how.chartMinX) < 0.001)
        return -how.centreColumn;
    // The chart's left side column, negated so that a wider edge counts more.
    return -CGarmentPiece::Truncate(how.chartHalf - stitchesPerInch * (x - how.chartMinX) + 0.001);
}

int StitchesAcross(int mirrorSum, double x, double stitchesPerInch, const EdgePhrase& how)
{
    return mirrorSum + 2 * EdgeStitch(x, stitchesPerInch, how) + 1;
}

int WriteEdgeShapingPhrase(CStream* stream, const CGarmentSegment& segment, double stitchesPerInch,
                           double rowsPerInch, EdgePhrase how)
{
    int x1 = EdgeStitch(segment.a.x, stitchesPerInch, how), x2 = EdgeStitch(segment.b.x, stitchesPerInch, how);
    int y1 = CGarmentPiece::ToCount(segment.a.y, rowsPerInch), y2 = CGarmentPiece::ToCount(segment.b.y, rowsPerInch);
    if (y1 == y2)
        return 0;
    // From the lower end (the larger row) up.
    if (y1 < y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int dx = x2 - x1;
    const int rows = y1 - y2, sts = std::abs(dx);
    // An edge whose ends fall on one stitch shapes nothing on the chart:
    // split into groups it read "Decrease one stitch at both ends of 20th
    // row." for a side sloping less than a stitch. Its rows are worked
    // straight.
    if (sts == 0) {
        WriteFragment(stream, PatternText("Work %d rows in main stitch.  ", rows));
        return rows;
    }
    if (rows < sts) {
        const bool castOn = how.neck ? (how.neckCastsOnWhenNarrowing && dx < 0) : dx > 0;
        const char* verb = castOn ? "Cast on " : "Cast off ";
        // One neck edge over one row is one step on that row: the plain row
        // after a lone step (two rows a step) lies past the edge, and a
        // cardigan front's neck on its raglan line's last row ran a row
        // past its chart and the sleeve's raglan edge.
        if (rows == 1 && how.neck && !how.bothNeckEdges) {
            WriteFragment(stream, verb);
            WriteFragment(stream, PatternText("%d sts at neck edge.  ", sts));
            return 1;
        }
        // A step every two rows: as many steps as the rows hold, the same
        // steps the piece's chart takes. Half the rows as the step count
        // wrote one step more, two rows more than the edge has, and the
        // pattern's counts disagreed with the chart.
        const EvenGroups g = SplitEvenly(sts, std::abs((y2 - y1) / 2) - 1);
        const bool second = g.q1 > 0 && g.nq1 > 0;
        if (g.q > 0)
            WriteSteepGroup(stream, verb, g.q, g.nq, how, true, second);
        if (second)
            WriteSteepGroup(stream, verb, g.q1, g.nq1, how, false, false);
        const int steps = (g.q > 0 ? g.nq : 0) + (second ? g.nq1 : 0);
        // On one side the words step on the next row and every other row
        // after it, so they end on the last step's row: "next row and
        // following 1 alt. rows" works 3 rows, not 4. Counted as two rows
        // a step, the row the chart keeps after its last step was taken
        // as worked and the shaping after it began a row early. A lone
        // step is followed by "Work one row.".
        if (how.oneSide && !how.neck && !(steps == 1 && g.q > 0 && !how.otherSideFollows))
            return 2 * steps - 1;
        return 2 * steps;
    }
    // A neck that narrows as it is worked (a dolman's back neck, worked
    // down from the shoulders) gains its stitches: worded "Decrease" as
    // every other neck edge is, it took them off where the steep wording
    // casts them on and the chart widens.
    const bool gains = how.neck ? how.neckCastsOnWhenNarrowing && dx < 0 : dx > 0;
    const char* verb = gains ? "Increase " : "Decrease ";
    const EvenGroups g = SplitEvenly(rows, sts);
    const int firstTimes = g.nq == 1 ? 1 : g.nq1 == 0 ? g.nq - 1 : g.nq;
    const bool sooner = g.q > 1 && how.firstRowWorked && firstTimes > 0;
    if (sooner) {
        // The edge's first row is worked already: its first shaping comes
        // a row sooner, then every qth row as before. Counted from the
        // row after it, a V-neck held on its first row took each decrease
        // a row after its chart and ran a row past the top (every 2nd row
        // 3 times from the row after the hold: rows 91, 93 and 95 where
        // the chart decreases on 90, 92 and 94).
        WriteFragment(stream, verb);
        WriteFragment(stream, PatternText("one stitch at %s of %d%s row.  ", Where(how), g.q - 1,
                                          (const char*)GetOrdinalSuffix(g.q - 1)));
        if (firstTimes > 1) {
            WriteFragment(stream, verb);
            if (firstTimes == 2)
                WriteFragment(stream, PatternText("one stitch at %s of %d%s row.  ", Where(how), g.q,
                                                  (const char*)GetOrdinalSuffix(g.q)));
            else
                WriteTimes(stream, g.q, firstTimes - 1, how);
        }
    } else if (g.q > 0) {
        WriteFragment(stream, verb);
        if (g.nq == 1)
            WriteFragment(stream, PatternText("one stitch at %s of %d%s row.  ", Where(how), g.q,
                                              (const char*)GetOrdinalSuffix(g.q)));
        else if (g.q == 1)
            // Without longer groups the last group is the rows left
            // straight, as in "every 3rd row": counted as a shaping row,
            // 11 rows for 10 stitches wrote "next 11 rows", one shaping
            // more than the edge and the chart make.
            WriteNextRows(stream, g.nq1 == 0 ? g.nq - 1 : g.nq, how);
        else
            WriteTimes(stream, g.q, g.nq1 == 0 ? g.nq - 1 : g.nq, how);
    }
    if (g.q1 > 0 && g.nq1 > 0) {
        // One row for one stitch has no groups of q rows: its one row is
        // shaped, and the chart shapes it. Written only for several such
        // rows, the pattern said nothing there.
        if (g.nq1 > 1 || g.q == 0) {
            WriteFragment(stream, verb);
            if (g.q1 == 1)
                WriteNextRows(stream, g.nq1, how);
            else
                WriteTimes(stream, g.q1, g.nq1 - 1, how);
        }
        if (g.q1 != 1)
            WriteFragment(stream, PatternText("Work %d rows in main stitch.  ", g.q1));
    }
    // "every qth row, n - 1 times" leaves the last group's rows to the
    // instruction that follows. Its first shaping a row sooner, the words
    // count from the row after the edge's first, worked already.
    return (g.nq1 == 0 && g.nq > 1 ? (g.nq - 1) * g.q : rows) - (sooner ? 1 : 0);
}

OutlinePatternWriter::OutlinePatternWriter(CGarmentPiece& piece, CStream* stream)
    : m_outlinePiece(piece), m_stream(stream), sx(piece.GetKnitDefaults()->GetStitchesPerInch1()),
      ry(piece.GetKnitDefaults()->GetRowsPerInch1())
{
}

DolmanSleeveJoin JoinDolmanSleeveToBody(CGarmentPiece& dolman, int sleeveCode)
{
    DolmanSleeveJoin join;
    dolman.GetOutlineSegment(&join.sleeve, sleeveCode);
    // The last stretch of the side below the sleeve: front 44 (else 50),
    // back 58 (else 64).
    const bool front = sleeveCode == 73;
    CGarmentSegment side;
    // Below a sleeve that starts under the waist (a batwing's), the side's
    // last stretch is a lower one. Left unjoined there, the chart took the
    // stitches between the side and the sleeve's start in its first step
    // (80 where the words knit 78).
    static const int kSides[2][6] = {{58, 64, 57, 60, 59, 56}, {44, 50, 43, 46, 45, 42}};
    int sideCode = -1;
    for (int code : kSides[front ? 1 : 0]) {
        dolman.GetOutlineSegment(&side, code);
        sideCode = code;
        if (!IsSegmentEmpty(side))
            break;
    }
    if (IsSegmentEmpty(join.sleeve) || IsSegmentEmpty(side))
        return join;
    join.bodyCode = sideCode;
    join.body = side;
    const double startY = join.sleeve.b.y;
    // Past the sleeve's start when the side's end lies beyond it in the
    // direction the side runs. The side keeps its width and ends where
    // the sleeve starts: cut at the sleeve's start a sloped side (a fitted bust) ended
    // between two stitches, which the chart and the pattern round apart
    // (the chart widened the body by 13 a side, the pattern by 12 and then
    // the sleeve by one more than the chart).
    if ((side.b.y - startY) * (side.b.y - side.a.y) > 0) {
        join.body.b = CDoublePoint(side.b.x, startY);
    } else if (side.b.y != startY) {
        join.side.a = side.b;
        join.side.b = CDoublePoint(side.b.x, startY);
    }
    join.sleeve.b.x = join.body.b.x;
    return join;
}

CGarmentSegment DolmanVNeckFromItsPoint(CGarmentPiece& dolman, int width, double* centreHalf)
{
    CGarmentSegment neck, base, frontEdge, lower;
    dolman.GetOutlineSegment(&neck, 48);
    dolman.GetOutlineSegment(&base, 49);
    dolman.GetOutlineSegment(&frontEdge, 51);
    dolman.GetOutlineSegment(&lower, 41);
    *centreHalf = -1;
    const double sx = dolman.GetKnitDefaults()->GetStitchesPerInch1();
    if (IsSegmentEmpty(neck) || !IsSegmentEmpty(base) || !IsSegmentEmpty(frontEdge) || !(sx > 0))
        return neck;
    const int mirrorSum = BodyMirrorSum(width, lower, sx, 0.0);
    *centreHalf = (mirrorSum + 1) / 2.0;
    if (mirrorSum % 2 != 0) {
        CDoublePoint& point = neck.a.y > neck.b.y ? neck.a : neck.b;
        point.x = std::max(point.x, 1.0 / sx);
    }
    return neck;
}

CGarmentSegment JumperVNeckFromItsPoint(CGarmentBodyPiece& piece, CGarmentSegment neck, int width)
{
    CGarmentSegment bottom, frontEdge;
    piece.GetOutlineSegment(&bottom, 13);
    piece.GetOutlineSegment(&frontEdge, 20);
    const double sx = piece.GetKnitDefaults()->GetStitchesPerInch1();
    const bool jumperVNeck = piece.GetWhich() == 1 && IsSegmentEmpty(bottom) && IsSegmentEmpty(frontEdge) &&
                             !IsSegmentEmpty(neck);
    if (!jumperVNeck || width % 2 != 0 || !(sx > 0))
        return neck;
    CDoublePoint& point = neck.a.y > neck.b.y ? neck.a : neck.b;
    point.x = std::max(point.x, 1.0 / sx);
    return neck;
}

CGarmentSegment RaglanFrontNeckInsideItsLine(CGarmentBodyPiece& piece, CGarmentSegment neck)
{
    CGarmentSegment raglan, shoulder;
    piece.GetOutlineSegment(&raglan, 5);
    piece.GetOutlineSegment(&shoulder, 2);
    const double sx = piece.GetKnitDefaults()->GetStitchesPerInch1();
    if (piece.GetWhich() != 1 || IsSegmentEmpty(neck) || IsSegmentEmpty(raglan) || !IsSloped(raglan) ||
        !IsSegmentEmpty(shoulder) || !(sx > 0))
        return neck;
    const double top = raglan.a.y < raglan.b.y ? raglan.a.x : raglan.b.x;
    for (CDoublePoint* p : {&neck.a, &neck.b})
        if (std::abs(p->x - top) < 1e-9)
            p->x = top - 1.0 / sx;
    return neck;
}

bool NeckStepFallsPastTheTop(CGarmentBodyPiece& piece, const CGarmentSegment& neck)
{
    CGarmentSegment frontEdge;
    piece.GetOutlineSegment(&frontEdge, 20);
    if (IsSegmentEmpty(neck) || !IsSloped(neck) || !IsSegmentEmpty(frontEdge))
        return false;
    double minY = 100.0;
    for (const auto& [code, s] : piece.GetSegments())
        minY = std::min({minY, s.a.y, s.b.y});
    const double ry = piece.GetKnitDefaults()->GetRowsPerInch1();
    const int upper = CGarmentPiece::ToCount(std::min(neck.a.y, neck.b.y), ry);
    const int lower = CGarmentPiece::ToCount(std::max(neck.a.y, neck.b.y), ry);
    return lower - upper == 1 && upper == CGarmentPiece::ToCount(minY, ry);
}

CGarmentSegment OutlinePatternWriter::Seg(int code)
{
    CGarmentSegment s;
    m_outlinePiece.GetOutlineSegment(&s, code);
    return s;
}

void OutlinePatternWriter::Phrase(int code, bool neck, bool oneSide, bool neckCastsOnWhenNarrowing)
{
    EdgePhrase how;
    how.neck = neck;
    how.oneSide = oneSide;
    how.neckCastsOnWhenNarrowing = neckCastsOnWhenNarrowing;
    WriteEdgeShapingPhrase(m_stream, Seg(code), sx, ry, how);
}
