// The written pattern of a garment is a stream of texts: a text written
// with its zero byte ends a paragraph, one written without it (a fragment)
// runs on into the next. "\n" breaks a line; "<t>", "<b>" and "<i>" at the
// start of a line indent, embolden and italicise it.
#pragma once

#include "knitting/garment_segment.h"
#include "platform/base/cstring.h"

struct CStream;
class CGarmentPiece;

// A count spread over steps + 1 groups (CGarmentPiece::DistributeEvenly):
// q stitches or rows in nq groups, q1 = q + 1 in nq1 groups.
struct EvenGroups {
    int q = 0, q1 = 0, nq = 0, nq1 = 0;
};
EvenGroups SplitEvenly(int total, int steps);

// "until work measures ", the length and the rows of it worked, and from
// the main stitch's first row when asked; the paragraph goes on.
void WriteUntilMeasuresRows(CStream* stream, double length, BOOL fromMainStitch, int rows);
// The same from the height `from` up to the height `to` (inches, y growing
// down): the length as measured, and the rows the chart has between the
// two heights, each rounded to its own row. The length's rows rounded
// once can come out a row short of the chart's (3.07 in at 5 rows an inch
// "15 rows" where the chart works 16).
void WriteUntilMeasuresBetween(CStream* stream, double from, double to, BOOL fromMainStitch, double rowsPerInch);
// The same clause closed by "ending with a WS row.", which ends the
// paragraph. The clause's own full stop after "from beginning of main
// stitch" is left out there: written whole and followed by the condition,
// the sentence read "main stitch.ending with a WS row.".
void WriteUntilMeasuresEndingWithWSRow(CStream* stream, double from, double to, BOOL fromMainStitch,
                                       double rowsPerInch);

void WriteFragment(CStream* stream, const CString& text);
void WriteParagraph(CStream* stream, const CString& text);
// printf-style text for the pattern.
CString PatternText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The shaping of one edge with both sides alike (sleeves and the pointed
// collars): steps of several stitches at the beginning of rows, or one
// stitch at both ends at intervals. A collar always widens ("Cast on ",
// "Increase "), orders its steps small first and works no odd row; its
// counts are truncated without the nudge of ToCount.
struct SymmetricPhraseGauge {
    double stitchesPerInch;
    double rowsPerInch;
};
void WriteSleeveShapingPhrase(CStream* stream, const CGarmentSegment& segment, SymmetricPhraseGauge gauge);
void WriteCollarShapingPhrase(CStream* stream, const CGarmentPoint& a, const CGarmentPoint& b,
                              SymmetricPhraseGauge gauge);

// The shaping of one edge of a body or dolman: at the neck edge, at one
// side (a cardigan front, or work divided at the neck) or at both ends.
// With neckCastsOnWhenNarrowing (the dolman's back, worked downward) a
// neck edge that narrows going up casts on.
struct EdgePhrase {
    bool neck = false;
    bool oneSide = false;
    bool neckCastsOnWhenNarrowing = false;
    // One side told, the other to match: its last step ends the side.
    bool otherSideFollows = false;
    // The neck divided at the centre, its two edges shaped at once.
    bool bothNeckEdges = false;
    // The edge's first row is already worked (the row a V-neck's centre
    // stitch is held on): the words count on from it.
    bool firstRowWorked = false;
    // The chart's half width in stitches, when the stitches are counted
    // as the piece's chart keeps its columns (negative: counted by
    // ToCount). The chart's sides stand where half - x stitches falls:
    // counted apart, an edge under a stitch wide had both ends on one
    // stitch while its chart widened by one.
    double chartHalf = -1;
    // The x the chart's columns are measured from: the outline's leftmost
    // point (a cardigan front reaching past the centre line).
    double chartMinX = 0;
    // The column an edge on the centre line falls on, when counted from
    // the chart's half it would not (negative: from the half). See
    // DolmanCentreColumn.
    int centreColumn = -1;
};
// The sum of the columns a body chart's hem row starts and ends on: the
// hem's outer end and its mirror across the chart's centre (without a
// hem, the chart's own sides). Every row's right side mirrors its left
// about it.
int BodyMirrorSum(int width, const CGarmentSegment& hem, double sx, double minX, double half = -1);
// The half width a body chart's columns are counted from: the chart's own,
// or, on a cardigan front reaching past the centre line (its columns
// measured from the outline's leftmost x), the outline's own half width
// in stitches, so that its outer edge falls on a column's edge as a
// back's does. Counted from the chart's rounded half (16.5 for a front
// 16.64 stitches wide a side), every edge stood 0.14 of a stitch off and
// the front lost a column where the back kept it: its underarm cast off
// nothing where the back's casts off 1 (its side seam 2 rows longer),
// its neck opened a stitch wider and its shoulder had a stitch fewer.
double BodyColumnsHalf(int width, double sx, double minX, double maxX);
// The column a cardigan's front edge on the centre line (a dolman
// cardigan without a front band, its fronts meeting there) stops at: the
// centre column of the body's mirror (mirrorSum, BodyMirrorSum), left out
// of both fronts on an odd body, or the right front's first column on an
// even one. A dolman's chart is as wide as its sleeves, and an odd body in
// an even chart has its centre half a column left of the chart's half:
// counted from the half, the centre line fell on the column right of the
// body's centre, so the left front took the centre column as well and
// was cast on a stitch wider than its mirror (24 a front where the chart
// holds 47 across both).
int DolmanCentreColumn(int mirrorSum);
// The stitch an edge's x falls on, counted as WriteEdgeShapingPhrase
// counts it (only differences matter).
int EdgeStitch(double x, double stitchesPerInch, const EdgePhrase& how);
// The stitches between the chart's column at x on the left and its mirror
// on the right, for a chart whose rows' left and right columns sum to
// mirrorSum: the stitches a centre opening at half width x takes.
int StitchesAcross(int mirrorSum, double x, double stitchesPerInch, const EdgePhrase& how);
// Returns the rows the words work: a steep edge's steps take two rows
// each, so an odd number of rows leaves its last row over; a gradual edge
// in equal groups leaves its last group's rows over. With firstRowWorked
// the rows after the edge's first.
int WriteEdgeShapingPhrase(CStream* stream, const CGarmentSegment& segment, double stitchesPerInch,
                           double rowsPerInch, EdgePhrase how);

class CKnitDefaults;

// A body or dolman starting in rib: the rib's half width counted in whole
// stitches at the rib's gauge and taken once for each half (halves 2 for a
// back or a jumper front, 1 for a cardigan's front), its rows, then the
// stitches the main stitch starts with that the rib lacks, increased
// across the first row, and the change to the main needles.
void WriteRibCastOn(CStream* stream, const CKnitDefaults& defaults, double ribHalfWidth, int halves, double ribDepth,
                    int mainCount);
// The stitches a rib has beyond the main stitch's count, decreased across
// the row after it (nothing when the rib has no more).
void WriteRibDecrease(CStream* stream, int rib, int mainCount);

// "K %d, " and "place %d sts on holder.  " for a pocket opening.
void WritePocketOpening(CStream* stream, int knitFirst, const CGarmentSegment& pocket, double stitchesPerInch);
// The stitches knitted before a cardigan front's pocket opening, held to
// the row it opens on: `rowStitches` of the front at the pocket's top, as
// its chart has them. A pocket centred between the centre line and the
// side on a front whose edge stands off the centre line (a baby's, 0.37
// in) started left of the front's edge, and "K 2, place 35 sts on holder"
// ran a stitch past a row of 36: it keeps its width and moves in to end at
// the front's edge. A pocket wider than the row keeps its count: there is
// no place for it.
int PocketStartOnRow(int knitFirst, const CGarmentSegment& pocket, double stitchesPerInch, int rowStitches);
// The stitches of `piece`'s chart on the row at height y (inches, from the
// top), in its columns from..to (to excluded); -1 off the chart.
int ChartRowStitches(CGarmentPiece& piece, double y, double rowsPerInch, int from, int to);
// The x of a segment at the height y: linear between its ends, the nearer
// end's x beyond them, its end x when both ends lie at one height.
double SegmentXAt(const CGarmentSegment& segment, double y);
bool IsSloped(const CGarmentSegment& segment);
// Absent, or sent as a single point (a fitted bust that already reaches
// the underarm leaves the underarm stretch no length).
bool HasNoLength(const CGarmentSegment& segment);

// The finished garment dimensions: a length by the Metric setting (in
// centimetres with the first format, else inches with the second), and
// "Actual width at <what> %.1f " with "cm" or "inches".
void WriteFinishedLength(CStream* stream, const char* metricFormat, const char* inchFormat, double inches);
void WriteFinishedWidth(CStream* stream, const char* what, double inches);

class CGarmentBodyPiece;

// The V neck of a jumper's front (chart `width` stitches wide) shaped from
// its point: a front of an even count has its centre line between two
// stitches, and the V's point opens both (one stitch on an odd count), so
// its edge is shaped from the stitch beside the centre line. Shaped from
// the centre line, the chart's first step fell inside the point and the
// pattern, holding one centre stitch, left the halves a stitch apart.
// Any other neck edge is returned as it is.
CGarmentSegment JumperVNeckFromItsPoint(CGarmentBodyPiece& piece, CGarmentSegment neck, int width);
// A dolman jumper's V neck (segment 48 without a flat base), shaped from
// its point about the body's centre: the body (its lower edge, segment
// 41) may be narrower than the chart and centred half a column off the
// chart's centre line. centreHalf gets the half width the V's columns are
// measured from (-1 for any other neck, returned as it is); an even body
// opens two stitches at the point, as JumperVNeckFromItsPoint.
CGarmentSegment DolmanVNeckFromItsPoint(CGarmentPiece& dolman, int width, double* centreHalf);
// A raglan front's neck edge (11 or 12, or a square neck's bottom 13)
// ending where the raglan line ends (a front without a shoulder) stops a
// stitch inside it: that stitch goes up the raglan seam to the line's
// top, as the back's and the sleeve's edges do. Met at the line's top,
// the neck and the raglan took the
// front's last stitch rows below it (a cardigan front 59 - 8 - 35 - 8 - 8
// = 0 at row 125 of a raglan whose back and sleeve go on to row 128), and
// the front's seam came out shorter than the sleeve edge sewn to it.
// Any other neck edge is returned as it is.
CGarmentSegment RaglanFrontNeckInsideItsLine(CGarmentBodyPiece& piece, CGarmentSegment neck);
// A neck edge of a piece divided at the centre (both neck edges worked at
// once) that narrows over a single row, the piece's top row: the second
// edge's step falls on the row after the first's, past the top. Such an
// edge is left straight, its stitches cast off with the rest across the
// top. Stepped on one edge and worded for both, the chart narrowed one
// side only and the words worked a row more than the piece has (a baby's
// crew neck ending on its raglan line's last row).
bool NeckStepFallsPastTheTop(CGarmentBodyPiece& piece, const CGarmentSegment& neck);

// A dolman's sleeve edge (73 on the front, 69 on the back) and the body's
// side below it. The calculator may start the sleeve a little out from
// the body's side and above its underarm: knitted, the stitches on the
// needle are the body's, so the sleeve edge is shaped from the body's
// side x, and the body's side goes straight on up to the sleeve. Without
// this the pattern dropped the stitches between the two (a default
// garment's widest row came out 2 short of its measured width) while the
// chart took them in its first step.
// The side may also reach past the sleeve's start (without shoulder
// shaping it ends a row beyond it): the pattern works the sleeve's steps
// from its start, so the side stops there. Masked whole, it and a filler
// run backwards took the sleeve's first two rows off the chart.
struct DolmanSleeveJoin {
    CGarmentSegment sleeve;
    CGarmentSegment side; // empty when the body's side meets the sleeve
    int bodyCode = -1;    // the side stretch the sleeve joins; -1 for none
    CGarmentSegment body; // that stretch, ending where the sleeve starts
};
DolmanSleeveJoin JoinDolmanSleeveToBody(CGarmentPiece& dolman, int sleeveCode);

// What the writers of a body-like piece's pattern share: its segments by
// code, its main gauge, and the stream's fragments and paragraphs.
class OutlinePatternWriter {
public:
    OutlinePatternWriter(CGarmentPiece& piece, CStream* stream);

protected:
    CGarmentSegment Seg(int code);
    bool Has(int code) { return !IsSegmentEmpty(Seg(code)); }
    void Fragment(const CString& text) { WriteFragment(m_stream, text); }
    void Paragraph(const CString& text) { WriteParagraph(m_stream, text); }
    void AtTheSameTime() { Paragraph("\n<b>at the same time"); }
    // The edge of the code, worded at the neck, one side or both ends.
    void Phrase(int code, bool neck, bool oneSide, bool neckCastsOnWhenNarrowing = false);

    CGarmentPiece& m_outlinePiece;
    CStream* m_stream;
    // Stitches and rows per inch of the main stitch.
    double sx = 0, ry = 0;
};
