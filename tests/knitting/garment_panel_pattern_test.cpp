// The written pattern of the garment pieces against texts worked out by
// hand from the shaping rules: counts, the even split, the shaping phrases,
// and the wording of small fixed pieces of each kind.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "knitting/knit_profile.h"
#include "knitting/knit_defaults.h"
#include "knitting/knit_garment.h"
#include "knitting/garment_pattern_reader.h"
#include "knitting/knit_style.h"
#include "knitting/panels/garment_outline_panel.h"
#include "knitting/panels/garment_panel_mask.h"
#include "knitting/panels/garment_panel_set.h"
#include "knitting/panels/garment_pattern_text.h"
#include "support/memory_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The paragraphs written; the last entry is the paragraph left open.
std::vector<std::string> Paragraphs(const std::function<void(CStream*)>& write)
{
    MemoryStream memory;
    write(memory.stream);
    const std::vector<BYTE> bytes = memory.Bytes();
    std::vector<std::string> paragraphs(1);
    for (BYTE b : bytes) {
        if (b == 0)
            paragraphs.emplace_back();
        else
            paragraphs.back().push_back((char)b);
    }
    return paragraphs;
}

std::string Text(const std::function<void(CStream*)>& write)
{
    std::string all;
    for (const std::string& p : Paragraphs(write))
        all += p;
    return all;
}

// The piece's knitting instructions of the pass, as paragraphs and as
// one text.
std::vector<std::string> Instructions(CGarmentPiece& piece, int pass = 0)
{
    return Paragraphs([&](CStream* s) { piece.WriteInstructions(s, pass); });
}

std::string InstructionsText(CGarmentPiece& piece)
{
    return Text([&](CStream* s) { piece.WriteInstructions(s, 0); });
}

void Gauge(CGarmentPiece& piece, double sx, double ry, double sx2, double ry2)
{
    CKnitDefaults* d = piece.GetKnitDefaults();
    d->SetStitchesPerInch1(sx);
    d->SetRowsPerInch1(ry);
    d->SetStitchesPerInch2(sx2);
    d->SetRowsPerInch2(ry2);
    d->SetNeedle1(3.0);
    d->SetNeedle2(3.0);
}

void Segment(CGarmentPiece& piece, int code, double ax, double ay, double bx, double by)
{
    const CDoublePoint a{ax, ay}, b{bx, by};
    piece.SetOutlineSegment(&a, &b, code);
}

// A hand-made outline: each edge's code and its ends in inches.
struct OutlineEdge {
    int code;
    double ax, ay, bx, by;
};
// At 5 stitches and 5 rows an inch, in inches.
void Outline(CGarmentPiece& piece, std::initializer_list<OutlineEdge> edges)
{
    SetMetric(0);
    Gauge(piece, 5, 5, 5, 5);
    for (const OutlineEdge& e : edges)
        Segment(piece, e.code, e.ax, e.ay, e.bx, e.by);
}

// The piece's chart mask as it draws it.
CGarmentPanelMask ChartOf(CGarmentPiece& piece)
{
    CGarmentPanelMask mask(piece.GetWidthInStitches(), piece.GetHeightInRows());
    piece.DrawShapeIntoChart(mask);
    return mask;
}

struct StyledGarment {
    StyledGarment()
    {
        SetMetric(0);
        garment.Create(nullptr);
    }
    CKnitStyle& Style() { return *garment.GetStyle(); }
    CGarmentPiece& Piece(int index) { return *garment.GetPiece(index); }
    CKnitGarment garment;
};

int ChartRowCells(CGarmentPiece& piece, int row)
{
    CGarmentPanelMask mask(piece.GetWidthInStitches(), piece.GetHeightInRows());
    piece.DrawShapeIntoChart(mask);
    int cells = 0;
    for (int x = 0; x < mask.GetWidth(); ++x)
        cells += mask.IsNormal(x, row) ? 1 : 0;
    return cells;
}

// The stitches on each listed chart row: {row, stitches}.
void ExpectChartRows(CGarmentPiece& piece, const std::vector<std::pair<int, int>>& rows)
{
    for (const auto& [row, cells] : rows)
        EXPECT_EQ(ChartRowCells(piece, row), cells) << "row " << row;
}

} // namespace

TEST(GarmentPanelCounts, ToCountNudgesAndDistributeEvenlySplits)
{
    EXPECT_EQ(CGarmentPiece::ToCount(2.0, 7.0), 14);
    EXPECT_EQ(CGarmentPiece::ToCount(4.35, 100.0), 435);
    EXPECT_EQ(CGarmentPiece::ToCount(2.9998, 10.0), 29);
    EXPECT_EQ(CGarmentPiece::ToCount(2 * 3.4999, 5.0), 34);
    EXPECT_EQ(CGarmentPiece::ToCount(2 * 3.5, 5.0), 35);
    // A hostile gauge from a file: counts stay within +-10^8, a gauge that
    // is not a number counts nothing.
    EXPECT_EQ(CGarmentPiece::ToCount(10.0, 1e12), 100000000);
    EXPECT_EQ(CGarmentPiece::ToCount(10.0, -1e12), -100000000);
    EXPECT_EQ(CGarmentPiece::ToCount(10.0, std::nan("")), 0);
    struct Case {
        int total, steps, size, sizePlusOne, countOfSize, countOfSizePlusOne;
    };
    for (const Case& c : {Case{10, 3, 2, 3, 2, 2}, Case{5, -4, 5, 6, 1, 0}, Case{22, 4, 4, 5, 3, 2}}) {
        int s, s1, n, m;
        CGarmentPiece::DistributeEvenly(c.total, c.steps, &s, &s1, &n, &m);
        EXPECT_EQ(s, c.size) << c.total << " over " << c.steps;
        EXPECT_EQ(s1, c.sizePlusOne);
        EXPECT_EQ(n, c.countOfSize);
        EXPECT_EQ(m, c.countOfSizePlusOne);
    }
}

TEST(GarmentPanelPhrases, EdgesOfTheBodyAtBothEndsOneSideAndTheNeck)
{
    SetMetric(0);
    struct Case {
        const char* what;
        CGarmentSegment segment;
        bool neck, oneSide;
        const char* expected;
        int rows; // the rows the words work
    };
    // One stitch and one row per inch, so the ends are the counts. The
    // rows worked, by hand: a steep step at both ends takes two rows; on
    // one side the words end on the last step's row (steps on rows 1, 3,
    // 5 work 5 rows; a lone step adds "Work one row.", 2); "every qth
    // row, n times" works n x q rows and leaves the last group's q.
    const Case cases[] = {
        {"20 rows, 4 decreases", {{10, 20}, {6, 0}}, false, false, "Decrease at both ends of 4th row, 4 times.  ", 16},
        {"22 rows, 4 decreases",
         {{10, 22}, {6, 0}},
         false,
         false,
         "Decrease at both ends of 4th row, 3 times.  Decrease at both ends of 5th row, 1 times.  Work 5 rows in main "
         "stitch.  ",
         22},
        // Steps come every two rows, as many as the rows hold (the chart
        // takes the same steps): 2 rows hold one step at each end.
        {"2 rows, 6 stitches", {{10, 2}, {4, 0}}, false, false, "Cast off 6 sts at beginning of next 2 rows.  ", 2},
        {"ends on one row", {{10, 2}, {4, 2}}, false, false, "", 0},
        // One row for one stitch: that row is shaped (the chart widens
        // it); the words were left out.
        {"1 row, 1 stitch", {{10, 1}, {11, 0}}, false, false, "Increase 1 st at both ends of next 1 rows.  ", 1},
        // Both ends on one stitch: nothing shaped (the chart keeps its
        // width); it read "Decrease one stitch at both ends of 20th row.".
        {"20 rows, no stitch", {{10, 20}, {10.5, 0}}, false, false, "Work 20 rows in main stitch.  ", 20},
        // On one side a step is made every other row: one row between
        // two groups puts the second group's first step on the same edge.
        {"one side, single steep group",
         {{10, 2}, {7, 0}},
         false,
         true,
         "Cast off 3 sts at beginning of next row.  Work one row.  ",
         2},
        {"one side, 7 stitches over 4 rows: 3 then 4",
         {{10, 4}, {3, 0}},
         false,
         true,
         "Cast off 3 sts at beginning of next row.  Work one row.  Cast off 4 sts at beginning of next row.  ",
         3},
        {"one side, 10 stitches over 8 rows: 2, 2, 3, 3 on rows 1, 3, 5, 7",
         {{10, 8}, {0, 0}},
         false,
         true,
         "Cast off 2 sts at beginning of next row and following 1 alt. rows.  Work one row.  Cast off 3 sts at "
         "beginning of next row and following 1 alt. rows.  ",
         7},
        {"one side, 6 stitches over 4 rows: 3, 3",
         {{10, 4}, {4, 0}},
         false,
         true,
         "Cast off 3 sts at beginning of next row and following 1 alt. rows.  ",
         3},
        {"neck, single steep group", {{10, 2}, {7, 0}}, true, false, "Cast off 3 sts at neck edge.  Work one row.  ", 2},
        {"widening, given top first",
         {{6, 0}, {10, 20}},
         false,
         true,
         "Decrease at side edge of 4th row, 4 times.  ",
         16},
        {"widening going up", {{6, 20}, {10, 0}}, false, true, "Increase at side edge of 4th row, 4 times.  ", 16},
    };
    for (const Case& c : cases) {
        EdgePhrase how;
        how.neck = c.neck;
        how.oneSide = c.oneSide;
        int rows = -1;
        EXPECT_EQ(Text([&](CStream* s) { rows = WriteEdgeShapingPhrase(s, c.segment, 1.0, 1.0, how); }), c.expected)
            << c.what;
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

// The last step of one side told with the other to match ends that side:
// the other side's rows begin at its edge a row later and take the row
// after it. Both neck edges shaped at once take two rows a step, the
// second edge's the row after the first's, so no row lies between two
// groups. One stitch and one row an inch; by hand: 9 stitches over 2 rows
// is one step of 9 on row 1; 19 over 10 rows is five steps, 3 + 4 x 4,
// two rows each.
TEST(GarmentPanelPhrases, ASideEndedByItsLastStepAndNeckEdgesShapedTogether)
{
    struct Case {
        const char* what;
        CGarmentSegment segment;
        bool neck, oneSide, otherSideFollows, bothNeckEdges;
        const char* expected;
        int rows;
    };
    const Case cases[] = {
        {"lone shoulder step, other side to match", {{10, 2}, {1, 0}}, false, true, true, false,
         "Cast off 9 sts at beginning of next row.  ", 1},
        {"lone shoulder step, one side alone", {{10, 2}, {1, 0}}, false, true, false, false,
         "Cast off 9 sts at beginning of next row.  Work one row.  ", 2},
        {"two groups, other side to match", {{10, 4}, {3, 0}}, false, true, true, false,
         "Cast off 3 sts at beginning of next row.  Work one row.  Cast off 4 sts at beginning of next row.  ", 3},
        {"neck, both edges", {{28, 10}, {9, 0}}, true, false, false, true,
         "Cast off 3 sts at neck edge.  Cast off 4 sts at neck edge and following 3 alt rows.  ", 10},
        {"neck, one edge", {{28, 10}, {9, 0}}, true, true, false, false,
         "Cast off 3 sts at neck edge.  Work one row.  Cast off 4 sts at neck edge and following 3 alt rows.  ", 10},
    };
    // A V-neck's first row is the row its centre stitch is held on: 19
    // stitches over 54 rows are 20 groups, 6 of 2 rows and 14 of 3 (12 +
    // 42), a decrease ending each but the last, whose rows are worked
    // straight; counted from the held row, the first decrease comes on
    // its 1st row after and the other 5 of the 2-row groups every 2nd.
    // The words work the rows after the held one: 1 + 10 + 39 + 3 = 53.
    {
        EdgePhrase how;
        how.neck = true;
        how.bothNeckEdges = true;
        how.firstRowWorked = true;
        int rows = -1;
        EXPECT_EQ(Text([&](CStream* s) { rows = WriteEdgeShapingPhrase(s, {{19, 54}, {0, 0}}, 1.0, 1.0, how); }),
                  "Decrease one stitch at neck edge of 1st row.  Decrease at neck edge of 2nd row, 5 times.  Decrease "
                  "at neck edge of 3rd row, 13 times.  Work 3 rows in main stitch.  ");
        EXPECT_EQ(rows, 53);
    }
    for (const Case& c : cases) {
        EdgePhrase how;
        how.neck = c.neck;
        how.oneSide = c.oneSide;
        how.otherSideFollows = c.otherSideFollows;
        how.bothNeckEdges = c.bothNeckEdges;
        int rows = -1;
        EXPECT_EQ(Text([&](CStream* s) { rows = WriteEdgeShapingPhrase(s, c.segment, 1.0, 1.0, how); }), c.expected)
            << c.what;
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

// A dolman's back is worked downward: its neck edge, narrowing going up
// (from x 10 on the lower row to 7 two rows up: 3 stitches over 2 rows),
// casts on; widening going up it casts off. Without the dolman's rule the
// narrowing neck casts off (the neck case above).
TEST(GarmentPanelPhrases, ADolmanBackNeckCastsOnWhereItNarrowsGoingUp)
{
    struct Case {
        CGarmentSegment segment;
        const char* expected;
    };
    const Case cases[] = {
        {{{10, 2}, {7, 0}}, "Cast on 3 sts at neck edge.  Work one row.  "},
        {{{7, 2}, {10, 0}}, "Cast off 3 sts at neck edge.  Work one row.  "},
        {{{7, 0}, {10, 2}}, "Cast on 3 sts at neck edge.  Work one row.  "},
    };
    EdgePhrase how;
    how.neck = true;
    how.neckCastsOnWhenNarrowing = true;
    for (const Case& c : cases)
        EXPECT_EQ(Text([&](CStream* s) { WriteEdgeShapingPhrase(s, c.segment, 1.0, 1.0, how); }), c.expected)
            << c.segment.a.x << " to " << c.segment.b.x;
}

// A rib of two halves of 5 in at 5 sts an inch casts on 2 x 25 = 50
// stitches: a main stitch of 50 needs no increase, one of 51 one stitch,
// one of 53 three; one of 49 loses one, one of 47 three.
TEST(GarmentPanelPhrases, TheRibIncreasesOnlyWhatTheMainStitchLacks)
{
    CKnitDefaults defaults;
    defaults.SetStitchesPerInch2(5.0);
    defaults.SetRowsPerInch2(5.0);
    defaults.SetNeedle1(4.0);
    defaults.SetNeedle2(3.0);
    struct Case {
        int mainCount;
        const char* increase;
    };
    const Case cases[] = {
        {50, nullptr},
        {51, "Increase 1 st evenly across next row ( 51 sts ).  "},
        {53, "Increase 3 sts evenly across next row ( 53 sts ).  "},
        {49, "Decrease 1 st evenly across next row ( 49 sts ).  "},
        {47, "Decrease 3 sts evenly across next row ( 47 sts ).  "},
    };
    for (const Case& c : cases) {
        const std::string text = Text([&](CStream* s) { WriteRibCastOn(s, defaults, 5.0, 2, 1.0, c.mainCount); });
        EXPECT_EQ(text.rfind("Cast on 50 sts using 3.00mm needles.  ", 0), 0u) << text;
        EXPECT_NE(text.find("Change to 4.00mm needles.  "), std::string::npos) << text;
        if (c.increase)
            EXPECT_NE(text.find(c.increase), std::string::npos) << text;
        else
            EXPECT_EQ(text.find("crease"), std::string::npos) << text;
    }
}

TEST(GarmentPanelPhrases, SleeveAndCollarShapingAtBothEnds)
{
    struct Case {
        const char* what;
        CGarmentSegment segment;
        const char* expected;
    };
    const Case cases[] = {
        // 20 rows in five groups of 4: shaped on rows 4, 8, 12 and 16, the
        // last 4 rows plain (told as 5, the edge took 21 rows).
        {"20 rows, 4 at each side",
         {{10, 0}, {6, 20}},
         "Decrease at both ends of 4th row, 4 times.  Work 4 rows in main stitch.  "},
        {"steep over 3 rows", {{10, 3}, {4, 0}}, "Cast off 6 sts at beginning of next 2 rows.  Work one row.  "},
        {"steep over 4 rows", {{10, 4}, {4, 0}}, "Cast off 3 sts at beginning of next 4 rows.  "},
        {"as many rows as stitches", {{10, 5}, {5, 0}}, "Decrease 1 st at both ends of next 5 rows.  "},
        // One row more than stitches: six groups of one row, the first five
        // shaped, the sixth plain (told as 6 shaped rows and 2 plain, the
        // edge took 8 rows and shaped 6).
        {"a row more than stitches", {{10, 6}, {5, 0}},
         "Decrease 1 st at both ends of next 5 rows.  Work 1 rows in main stitch.  "},
        // One stitch a side over one row: that row is shaped (the chart
        // steps there); the words were left out.
        {"1 row, 1 stitch", {{10, 1}, {11, 0}}, "Increase 1 st at both ends of next 1 rows.  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text([&](CStream* s) { WriteSleeveShapingPhrase(s, c.segment, {1.0, 1.0}); }), c.expected) << c.what;
    // A pointed collar widens from the neck edge: small steps first.
    const CGarmentPoint neck{0, 0, 1}, outer{-5, 2, 1};
    EXPECT_EQ(Text([&](CStream* s) { WriteCollarShapingPhrase(s, neck, outer, {1.0, 1.0}); }),
              "Cast on 5 sts at beginning of next 2 rows.  ");
    const CGarmentPoint step{-1, 1, 1};
    EXPECT_EQ(Text([&](CStream* s) { WriteCollarShapingPhrase(s, neck, step, {1.0, 1.0}); }),
              "Increase 1 st at both ends of next 1 rows.  ");
}

// The chart follows the words: main-stitch row n is chart row 50 - n
// (10 in at 5 rows an inch); 30 rows straight at 50 stitches (chart row
// 20), the cast-offs of 5 on rows 31 and 32 (chart 19 and 18: 45, 40),
// then the decreases on the 3rd row after them and the 3rd after that,
// rows 35 and 38 (chart 15 and 12: 38, 36). The outline starts the
// armhole's slope on the cast-off row, and its chart decreased on row 17,
// two rows before the pattern. The neck, 1.5 in a side of the centre, is
// 7.5 stitches a side: the chart's neck starts at column trunc(25 - 7.5 +
// 0.001) = 17 and ends at its mirror about the hem (columns 0 and 49),
// 49 - 17 = 32: 16 stitches (2 x 7.5 = 15 counted apart, while the chart
// kept the right shoulder a stitch wider).
// Worked by hand at 5 rows an inch: the hem at 10 in is chart row 50, the
// neck at 0.5 in row trunc(2.5) = 2, so 48 rows are worked before the
// neck (9.5 in counted once, trunc(47.5) = 47, placed the neck on chart
// row 2, which the chart keeps whole).
TEST(GarmentBodyPattern, ABackWithArmholeAndNeckIsWordedRowByRow)
{
    SetMetric(0);
    CGarmentBodyPiece back(nullptr, CKnitDefaults(), 2);
    Gauge(back, 5, 5, 5, 5);
    Segment(back, 0, 0, 10, 5, 10);
    Segment(back, 1, 5, 10, 5, 4);
    Segment(back, 15, 5, 4, 4, 4);
    Segment(back, 19, 4, 4, 3.6, 2);
    Segment(back, 5, 3.6, 2, 3.6, 0.5);
    Segment(back, 2, 3.6, 0, 1.5, 0);
    Segment(back, 13, 1.5, 0.5, 0, 0.5);
    const std::vector<std::string> expected = {
        "\n<b>BACK",
        "Cast on 50 sts using 3.00mm needles.  Work pattern from picture knit chart working shaping as follows:",
        "Work straight in main stitch until work measures 6.0in ( 30 rows ) ending with a WS row.  ",
        "\nArmhole Shaping",
        "Cast off 5 sts at beginning of next 2 rows.  Decrease at both ends of 3rd row, 2 times.  Work 4 rows in main "
        "stitch.  Work straight in main stitch Continue straight at armhole side until work measures 9.5in ( 48 rows ) "
        "\nNeck Shaping",
        "Place centre 16 sts of next row on holder.  ",
        "Cast off remaining sts.  \n",
    };
    EXPECT_EQ(Instructions(back), expected);
    ExpectChartRows(back, {{20, 50}, {19, 45}, {18, 40}, {16, 40}, {15, 38}, {13, 38}, {12, 36}, {3, 36}});
    EXPECT_EQ(Paragraphs([&](CStream* s) { back.WriteDimensions(s); }),
              (std::vector<std::string>{"Actual width at chest 0.0 inches", "Length to shoulder 10.0 in",
                                        "Side seam 10.0 in", ""}));
}

TEST(GarmentBodyPattern, AJumperFrontCastsOnBothHalvesACardiganLeftFrontOne)
{
    SetMetric(0);
    for (bool cardigan : {false, true}) {
        CGarmentBodyPiece front(nullptr, CKnitDefaults(), 1);
        Gauge(front, 5, 5, 5, 5);
        Segment(front, 0, 0, 10, 10, 10);
        if (cardigan)
            Segment(front, 20, 0, 10, 0, 0);
        const std::vector<std::string> p = Instructions(front);
        ASSERT_GE(p.size(), 3u);
        EXPECT_EQ(p[0], cardigan ? "\n<b>LEFT FRONT" : "\n<b>FRONT");
        const std::string castOn =
            cardigan ? "Cast on 50 sts using 3.00mm needles.  " : "Cast on 100 sts using 3.00mm needles.  ";
        EXPECT_EQ(p[1].substr(0, castOn.size()), castOn);
        // Without pockets the right front's sentence closes with "." and
        // runs on.
        if (cardigan) {
            EXPECT_EQ(p.back(), "Work to match left front, reversing all shaping.\n");
        }
    }
}

TEST(GarmentBodyPattern, AChartOfHalfWidthFiveAtFiveAndTenInchesAtSevenIs50By70)
{
    CGarmentBodyPiece front(nullptr, CKnitDefaults(), 1);
    Gauge(front, 5, 7, 5, 7);
    Segment(front, 0, 0, 10, 5, 10);
    Segment(front, 1, 5, 10, 5, 0);
    Segment(front, 2, 5, 0, 0, 0);
    EXPECT_EQ(front.GetWidthInStitches(), 50);
    EXPECT_EQ(front.GetHeightInRows(), 70);
    // Every cell inside, the top row too: the pattern works all 70 rows.
    EXPECT_EQ(front.CountStitches(), 50 * 70);
    CGarmentBodyPiece empty(nullptr, CKnitDefaults(), 2);
    EXPECT_EQ(empty.GetWidthInStitches(), 0);
    EXPECT_EQ(empty.CountStitches(), 0);
}

// The built-in Woman 34 with the default style made a cardigan, every
// piece at 5.75 stitches and 7.5 rows per inch. Worked by hand:
//   ease 1.1244; 34 x 1.1244 / 2 x 5.75 + 0.5 = 110.4 -> 110 stitches
//   band (34 - 18) x 0.8 / 38 + 0.7 = 1.0368 in; half of it 0.5184 in
//   x 5.75 = 2.98 -> each front stops 3 stitches short of the centre
//   rib 55 stitches a half, less those 3: "Cast on 52 sts" for each front
//   lower edge 142 rows, so the first main-stitch row is chart row 141.
// The chart holds both fronts: 110 wide, 52 + 6 open + 52 on every row of
// the straight side.
TEST(GarmentBodyPattern, ACardiganFrontsChartIsAsWideAsItsCastOn)
{
    StyledGarment g;
    g.Style().SetGarmentType(kCardigan);
    for (int index = 0; index < kPieceCount; ++index)
        Gauge(g.Piece(index), 5.75, 7.5, 5.75, 7.5);
    g.garment.CalculateShapes();
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    CGarmentPiece& front = g.Piece(kPieceFront);
    ASSERT_EQ(front.GetWidthInStitches(), 110);
    EXPECT_EQ(front.GetHeightInRows(), 150);
    const std::vector<std::string> p = Instructions(front);
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[1].substr(0, 23), "Cast on 52 sts using 3.");

    CGarmentPanelMask mask(front.GetWidthInStitches(), front.GetHeightInRows());
    front.DrawShapeIntoChart(mask);
    for (int row : {141, 100}) {
        std::string cells;
        for (int x = 0; x < mask.GetWidth(); ++x)
            cells += mask.IsNormal(x, row) ? '#' : '.';
        EXPECT_EQ(cells, std::string(52, '#') + std::string(6, '.') + std::string(52, '#')) << "row " << row;
    }
    // The rib is below the chart: nothing knitted in rows 142 and after.
    for (int x = 0; x < mask.GetWidth(); ++x)
        EXPECT_FALSE(mask.IsNormal(x, 142)) << x;
}

namespace {


bool Says(const std::string& text, const std::string& sentence)
{
    return text.find(sentence) != std::string::npos;
}

// Bust 100, waist 82, hip 104 cm and 22 stitches and 28 rows a 10 cm
// square (5.588 and 7.112 an inch) for every piece: a Classic crew-neck
// garment of the type and sleeve style, shaped, with the Metric setting on.
void ShapeWorkedGarment(StyledGarment& g, int type, const char* sleeveStyle)
{
    SetMetric(1);
    CKnitProfile& p = *g.garment.GetProfile();
    p.SetBust(100), p.SetWaist(82), p.SetHip(104);
    for (int index = 0; index < kPieceCount; ++index)
        Gauge(g.Piece(index), 2.2 * 2.54, 2.8 * 2.54, 2.2 * 2.54, 2.8 * 2.54);
    g.Style().SetGarmentType(type);
    g.Style().SetFitByName("Classic");
    g.Style().SetNecklineByName("Crew");
    g.Style().SetSleeveStyleByName(sleeveStyle);
    g.garment.CalculateShapes();
}

} // namespace

// A Back 50 stitches wide (half width 5 in at 5 stitches an inch) whose
// shoulder slopes 2 in across (10 stitches a side) over 1 in (5 rows at 5
// rows an inch): the pattern casts off 5 at the beginning of the next 4
// rows, and the chart, read upwards from the last full row (row 20), holds
// 45, 40, 35 and 30 stitches; the slope's top row keeps the 30 left for
// the final cast-off, none of the stitches cast off come back.
TEST(GarmentBodyPattern, AShouldersChartStepsMatchItsCastOffs)
{
    CGarmentBodyPiece back(nullptr, CKnitDefaults(), 2);
    Gauge(back, 5, 5, 5, 5);
    Segment(back, 0, 0, 10, 5, 10);
    Segment(back, 1, 5, 10, 5, 4);
    Segment(back, 2, 5, 4, 3, 3);
    ASSERT_EQ(back.GetWidthInStitches(), 50);
    EXPECT_TRUE(Says(InstructionsText(back),
                     "Cast off 5 sts at beginning of next 4 rows."));
    const int expected[] = {50, 45, 40, 35, 30, 30};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ChartRowCells(back, 20 - i), expected[i]) << "row " << 20 - i;
}

// The chart's top row holds the stitches the pattern's last row casts off
// when the outline reaches the top (y 0), as when it starts lower down.
// Hand-made: the Back above with its shoulder raised to run from (5, 1) to
// (3, 0), the neck's bottom level at y 0: the same four casts-off of 5 over
// rows 4 to 1, and row 0 keeps the 30 left. The fresh garment (head 22 in)
// with a Boat neck and Drop sleeves: its pattern casts off 5, 5 and six
// times 6 from 110, leaving 64 for its last row; with a Crew neck and
// Set-in sleeves "Cast off remaining 3 sts at each side": 6 in the top row,
// the Back's neck (cast off before) leaving none of its stitches there.
TEST(GarmentBodyPattern, AnOutlineReachingTheTopKeepsTheRowItsLastCastOffWorks)
{
    CGarmentBodyPiece back(nullptr, CKnitDefaults(), 2);
    Gauge(back, 5, 5, 5, 5);
    Segment(back, 0, 0, 10, 5, 10);
    Segment(back, 1, 5, 10, 5, 1);
    Segment(back, 2, 5, 1, 3, 0);
    Segment(back, 13, 3, 0, 0, 0);
    ASSERT_EQ(back.GetWidthInStitches(), 50);
    EXPECT_TRUE(Says(InstructionsText(back), "Cast off 5 sts at beginning of next 4 rows."));
    const int expected[] = {50, 45, 40, 35, 30, 30};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ChartRowCells(back, 5 - i), expected[i]) << "row " << 5 - i;

    struct Case {
        const char* neckline;
        const char* sleeves;
        const char* lastRows;
        int topRow;
    };
    const Case cases[] = {
        {"Boat", "Drop", "Cast off 6 sts at beginning of next 6 rows.  Cast off remaining sts.  ", 64},
        {"Crew", "Set-in", "Cast off remaining 3 sts at each side.  ", 6},
    };
    for (const Case& c : cases) {
        StyledGarment g;
        g.Style().SetNecklineByName(c.neckline);
        g.Style().SetSleeveStyleByName(c.sleeves);
        g.garment.CalculateShapes();
        ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty()) << c.neckline;
        for (int index : {kPieceFront, kPieceBack}) {
            CGarmentPiece& piece = g.Piece(index);
            EXPECT_TRUE(Says(InstructionsText(piece), c.lastRows)) << c.neckline << " " << index;
            EXPECT_EQ(ChartRowCells(piece, 0), c.topRow) << c.neckline << " " << index;
        }
    }
}

// A shoulder of an odd count of rows works its last row above its last
// step before the rest is cast off, as the chart keeps it. Hand-made Back,
// 5 stitches and 5 rows an inch, 16 in wide and 10 in long (80 x 50): the
// shoulder from (8, 1.4) to (6, 0) is 7 rows and 10 stitches, three steps
// two rows apart (3, 3, 4) on rows 44, 46 and 48, the other side's a row
// later; 10 held at the centre on row 41 (2 in down), the neck's 19
// stitches a side in four steps from row 42 (1.8 in down) to the top.
// One side told ends on row 49 and the other, to match, on 50: the
// piece's 50 rows, its top row holding the 6 stitches a side between the
// shoulder's top (x 6) and the neck's (x 4.8).
TEST(GarmentBodyPattern, AShoulderOfOddRowsWorksItsLastRowBeforeTheCastOff)
{
    CGarmentBodyPiece back(nullptr, CKnitDefaults(), 2);
    Gauge(back, 5, 5, 5, 5);
    Segment(back, 0, 0, 10, 8, 10);
    Segment(back, 1, 8, 10, 8, 1.4);
    Segment(back, 2, 8, 1.4, 6, 0);
    Segment(back, 13, 1, 2, 0, 2);
    Segment(back, 12, 4.8, 0, 1, 1.8);
    ASSERT_EQ(back.GetHeightInRows(), 50);
    const std::string text = InstructionsText(back);
    EXPECT_TRUE(Says(text, "Cast off 3 sts at beginning of next row and following 1 alt. rows.  Work one row.  Cast "
                           "off 4 sts at beginning of next row.  Work one row.  Cast off remaining 6 sts.  Work other "
                           "side to match.  "))
        << text;
    const pattern_reader::KnittedPiece knitted = pattern_reader::Knit(text);
    ASSERT_EQ(knitted.rows.size(), 50u);
    EXPECT_EQ(knitted.rows.back(), 12);
    for (int row = 1; row <= 50; ++row)
        EXPECT_EQ(knitted.rows[row - 1], ChartRowCells(back, 50 - row)) << "row " << row;
}

// A neck whose steps reach the chart's top row takes it out on both sides
// of the centre, as the pattern goes on straight to the cast-off.
// Hand-made Back, 5 stitches and 5 rows an inch, 10 in long, level
// shoulders at the top: the neck 1 in deep (5 rows) from x 1 to 3 (10
// stitches a side in two steps of 5), 10 held at the centre: 50 - 10 -
// 2 x 10 = 20 stitches on the neck's last two rows.
TEST(GarmentBodyPattern, ANeckReachingTheTopRowTakesItOutOnBothSides)
{
    CGarmentBodyPiece back(nullptr, CKnitDefaults(), 2);
    Gauge(back, 5, 5, 5, 5);
    Segment(back, 0, 0, 10, 5, 10);
    Segment(back, 1, 5, 10, 5, 0);
    Segment(back, 2, 5, 0, 3, 0);
    Segment(back, 13, 1, 1, 0, 1);
    Segment(back, 12, 3, 0, 1, 1);
    ASSERT_EQ(back.GetWidthInStitches(), 50);
    EXPECT_EQ(ChartRowCells(back, 1), 20);
    EXPECT_EQ(ChartRowCells(back, 0), 20);
}


// Bust 100, waist 82, hip 104 cm; 22 stitches and 28 rows a 10 cm square
// (5.588 and 7.112 an inch) for every piece; a Classic crew-neck jumper
// with set-in sleeves. Worked by hand:
//   ease 1 + (11.5 + 0.235 x (39.37 - 30)) / 100 = 1.1370; half width
//   39.37 x 1.1370 / 2 = 22.382 in x 5.588 + 0.5 -> 125 stitches
//   rib: the 1 in hem x 7.112 -> 7 rows (2.5 cm); the rib's halves are
//   counted in whole stitches, 62 + 62 on the Back as on the Front, and
//   one is increased to the 125
//   armholes: 8 cast off, then 9 in three steps of 3 a side over 6 rows:
//   125 - 2 x (8 + 9) = 91 stitches above them
//   Back top: 13 centre + 2 x (4 + 4 + 5 neck + 7 + 8 + 8 shoulder + 3 the
//   shoulder line leaves beyond the neck) = 91
//   Front top: 23 centre + 2 x (8 neck + 7 + 8 + 8 + 3) = 91
//   the side seam ends at the underarm, chart row 69 of 142: 73 rows,
//   10.264 in = 26.1 cm (the full length is 50.7 cm)
// The chart holds the same counts: 125 cells below the armhole, 91 above,
// 2 x 26 at the Front's shoulders when they start.
TEST(GarmentBodyPattern, AWorkedJumpersPatternChartAndTotalsAgree)
{
    SetMetric(1);
    StyledGarment g;
    ShapeWorkedGarment(g, kJumper, "Set-in");
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    CGarmentPiece& back = g.Piece(kPieceBack);
    CGarmentPiece& front = g.Piece(kPieceFront);
    const std::string b = InstructionsText(back);
    const std::string f = InstructionsText(front);
    SetMetric(0);

    for (const std::string* text : {&b, &f})
        EXPECT_TRUE(Says(*text, "Cast on 124 sts using 3.00mm needles.  Work 2.5cm ( 7 rows )  in rib.  "
                                "Increase 1 st evenly across next row ( 125 sts ).  Change to"))
            << *text;
    for (const std::string* text : {&b, &f})
        EXPECT_TRUE(Says(*text, "Cast off 8 sts at beginning of next 2 rows.  Cast off 3 sts at beginning of next 6 "
                                "rows.  "))
            << *text;
    // The back neck and the shoulders start on one row, 128 (7 rows below
    // the top, an even 128 from the lower edge): both shoulders shape at
    // once while the neck is shaped on each side. The shoulders' 7 rows
    // are three steps of two rows and a last row, worked before the rest
    // is cast off: 128 + 7 = 135 rows of main stitch, the 142 of the
    // piece less the rib's 7.
    EXPECT_TRUE(Says(b, "Neck and Shoulder ShapingCast off 7 sts at beginning of next 2 rows.  Cast off 8 sts at "
                        "beginning of next 4 rows.  Work one row.  \n<b>at the same time"))
        << b;
    EXPECT_TRUE(Says(b, "Place centre 13 sts of next row on holder.  Working both sides at once Cast off 4 sts at neck "
                        "edge and following 1 alt rows.  Cast off 5 sts at neck edge.  Cast off remaining 3 sts at "
                        "each side.  "))
        << b;
    EXPECT_TRUE(Says(f, "Place centre 23 sts of next row on holder.  Working both sides at once Decrease 1 st at neck "
                        "edge of next 8 rows.  "))
        << f;
    // Both shoulders at once: a step at each armhole edge, and the
    // shoulders' last row as on the Back.
    EXPECT_TRUE(Says(f, "Cast off 7 sts at beginning of next 2 rows.  Cast off 8 sts at beginning of next 4 rows.  "
                        "Work one row.  Cast off remaining 3 sts at each side.  "))
        << f;

    SetMetric(1);
    for (CGarmentPiece* piece : {&back, &front}) {
        EXPECT_EQ(piece->GetWidthInStitches(), 125);
        EXPECT_EQ(ChartRowCells(*piece, 69), 125);
        EXPECT_EQ(ChartRowCells(*piece, 61), 91);
        EXPECT_EQ(Paragraphs([&](CStream* s) { piece->WriteDimensions(s); }),
                  (std::vector<std::string>{"Actual width at chest 113.6 cm", "Length to shoulder 50.7 cm",
                                            "Side seam 26.1 cm", ""}));
    }
    EXPECT_EQ(ChartRowCells(front, 7), 2 * 26);
    SetMetric(0);
}

// The same wearer and gauge in a Classic crew-neck cardigan with raglan
// sleeves. Worked by hand, rows counted from the main stitch's first row
// (the lower edge, 142 rows below the top, less 7 rows of rib):
//   125 stitches across as above; the front band (39.37 - 18) x 0.8 / 38
//   + 0.7 = 1.1499 in, half of it x 5.588 = 3.2 -> each front ends 3
//   stitches from the centre and casts on 62 - 3 = 59
//   underarm: armhole depth half the width, 11.185 in, + 1 in shoulder
//   drop -> 87 rows below the top: 48 rows straight (even, so it stays)
//   indent (39.37 - 18) x 1.5 / 38 + 0.5 = 1.344 in -> 8 stitches cast off
//   neck 11 - 3 x sqrt(2) = 6.757 in -> 38, made odd like 125: 39, so the
//   raglan line runs from 62.5 - 8 = 54.5 to 19.5 stitches from the centre
//   (35 decreases) over the 78 rows from row 50 to row 128 (1 in below
//   the top): every 2nd row 30 times (52 to 110), every 3rd row 5 times
//   (113 to 125), 3 rows to the top
//   Back: 125 - 2 x 8 - 2 x 35 = 39 stitches left on row 128
//   left front: its one cast-off row (49) is followed by a plain row, so
//   its raglan decreases fall on the back's rows, 52 to 125
//   front neck 3 in deep: 21 rows below the top, row 114 (even from the
//   lower edge); row 115 puts 11.5 - 3 = 8 stitches on a holder; the
//   curve stops a stitch inside the raglan line's top (19.5 - 1 = 18.5)
//   and takes 18.5 - 11.5 = 7 over its 10 rows (116 to 125): next 6 rows,
//   the 2nd row once (123), 2 plain rows
//   left front: 59 - 8 (row 49) - 31 (raglan to row 114) = 20; 12 after
//   the holder; rows 116 to 123 take the neck's 7 and the raglan's 116,
//   119 and 122: 2 stitches, of which the raglan's last decrease (row 125)
//   leaves 1 for the seam up to the line's top, row 128, after which it
//   is cast off: 8 + 35 + 8 + 7 + 1 = 59, and the front's raglan edge is as long
//   as the back's and the sleeve's. (The neck ran to the line's top and
//   took that stitch: the front ran out on row 125, 3 rows short.)
// The sleeve is sewn to that raglan line, so its cap has the body's rows
// from the underarm to the line's top, 87 - 7 = 80:
//   the cap's top width 2 x (22.369 / 2 - 6.757 / 2) + 2 = 17.612 in ->
//   98 stitches, 49 a side; the indent's 8 cast off, then 49 - 8 - 6 = 35
//   decreases a side (the top keeps 1 in, 6 stitches a side) over the
//   same 78 rows as the body's raglan: the same sentences; 98 - 16 - 70 =
//   12 stitches left
//   length: 39.37 / 4 + 17 - 22.369 / 2 + 11.249 (the cap) = 26.906 in;
//   the cuff (full, ribbed, not small: 9.37 x 0.5 / 26 + 2 = 2.180 ->
//   16 rows) ends at 26.906 - 2.250 = 24.657 -> 175 rows below the top;
//   175 - 80 = 95 is odd, so the cuff moves a row down, not the cap: 176
//   width there: (17.538 - (17.538 - 8 x 1.1370) x 13.498 / 15.658) / 2 =
//   5.130 in -> 29 stitches a side, 58 cast on in rib; 20 increases a
//   side over 96 rows: every 4th row 9 times, every 5th 11 times, 5 rows
TEST(GarmentBodyPattern, ARaglanCardigansPatternChartAndTotalsAgree)
{
    SetMetric(1);
    StyledGarment g;
    ShapeWorkedGarment(g, kCardigan, "Raglan");
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    CGarmentPiece& back = g.Piece(kPieceBack);
    CGarmentPiece& front = g.Piece(kPieceFront);
    const std::string b = InstructionsText(back);
    const std::string f = InstructionsText(front);

    for (const std::string* text : {&b, &f})
        EXPECT_TRUE(Says(*text, "Work straight in main stitch until work measures 17.1cm ( 48 rows ) from beginning of "
                                "main stitch, ending with a WS row.  "))
            << *text;
    EXPECT_TRUE(Says(b, "Cast off 8 sts at beginning of next 2 rows.  Decrease at both ends of 2nd row, 30 times.  "
                        "Decrease at both ends of 3rd row, 5 times.  Work 3 rows in main stitch.  Place remaining sts "
                        "on holder.  "))
        << b;
    EXPECT_TRUE(Says(f, "Cast on 59 sts using 3.00mm needles.")) << f;
    EXPECT_TRUE(Says(f, "Cast off 8 sts at beginning of next row.  Work one row.  Decrease at side edge of 2nd row, "
                        "30 times.  Decrease at side edge of 3rd row, 5 times.  Work 3 rows in main stitch.  "))
        << f;
    EXPECT_TRUE(Says(f, "Continue until work measures 40.7cm ( 114 rows ) from beginning of main stitch.\nNeck "
                        "ShapingPlace 8 sts on holder at neck edge.  Decrease 1 st at neck edge of next 6 rows.  "
                        "Decrease at neck edge of 2nd row, 1 times.  Work 2 rows in main stitch.  Continue straight at "
                        "neck edge until work measures 45.7cm ( 128 rows ) from beginning of main stitch.Cast off "
                        "remaining sts.  "))
        << f;
    for (const std::string* text : {&b, &f})
        EXPECT_FALSE(Says(*text, "( 135 rows )")) << *text;
    CGarmentPiece& sleeve = g.Piece(kPieceSleeve);
    const std::string v = InstructionsText(sleeve);
    EXPECT_TRUE(Says(v, "Cast on 58 sts using 3.00mm needles.  ")) << v;
    EXPECT_TRUE(Says(v, "Increase at both ends of 4th row, 9 times.  Increase at both ends of 5th row, 11 times.  "
                        "Work 5 rows in main stitch.  \nCap ShapingCast off 8 sts at beginning of next 2 rows.  "
                        "Decrease at both ends of 2nd row, 30 times.  Decrease at both ends of 3rd row, 5 times.  "
                        "Work 3 rows in main stitch.  Place remaining sts on holder.  "))
        << v;
    // The two seams sewn together: 78 rows each.
    auto edgeRows = [](CGarmentPiece& piece, int code) {
        CGarmentSegment s;
        piece.GetOutlineSegment(&s, code);
        const double r = piece.GetKnitDefaults()->GetRowsPerInch1();
        return CGarmentPiece::ToCount(s.a.y, r) - CGarmentPiece::ToCount(s.b.y, r);
    };
    EXPECT_EQ(edgeRows(back, 5), 78);
    EXPECT_EQ(edgeRows(front, 5), 78);
    EXPECT_EQ(edgeRows(sleeve, 17), 78);
    // The cap's top row, the last its pattern works before the 12 go on a
    // holder: 98 - 16 - 70 = 12 (it was left empty, a row short of the
    // 80 the raglan line has above the underarm).
    EXPECT_EQ(ChartRowCells(sleeve, 0), 12);

    // The charts: main stitch row r is chart row 135 - r.
    // The left front, worn on the left, is the chart's right half, seen
    // from its right side: its armhole begins the odd (RS) rows.
    auto leftFront = [](CGarmentPiece& piece, int row) {
        CGarmentPanelMask mask(piece.GetWidthInStitches(), piece.GetHeightInRows());
        piece.DrawShapeIntoChart(mask);
        int cells = 0;
        for (int x = mask.GetWidth() - mask.GetWidth() / 2; x < mask.GetWidth(); ++x)
            cells += mask.IsNormal(x, row) ? 1 : 0;
        return cells;
    };
    const struct {
        int row, back, leftFront;
    } rows[] = {{48, 125, 59}, {49, 117, 51}, {50, 109, 51}, {51, 109, 51}, {52, 107, 50}, {114, 47, 20},
                {115, 47, 12}, {123, 41, 2},  {124, 41, 2},  {125, 39, 1},  {128, 39, 1},   {129, 0, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(ChartRowCells(back, 135 - r.row), r.back) << "row " << r.row;
        EXPECT_EQ(leftFront(front, 135 - r.row), r.leftFront) << "row " << r.row;
    }
    SetMetric(0);
}

// The same wearer and gauge in a Classic crew-neck dolman cardigan. Each
// front casts on 59 in rib and increases 1 (60); the sleeve casts on 6 at
// the beginning of 9 alternate rows and 7 of 3 (75): 135 a side at the
// widest. The neck holds the 9 stitches between the neck's bottom and the
// front edge and decreases 8: 118 a side. The back neck casts on 4, 4 and 5
// a side and 13 across: 2 x 131 + 13 = 275, less the sleeves' 2 x 75
// cast off: 125, the back's width in the chart and in the header's 113.6
// cm (2 x 125 / 5.588 x 2.54). Held to the centre line, the neck took the
// 3 stitches of the front opening as well (12), which the front never
// had: the pattern's back came out 119.
TEST(GarmentDolmanPattern, ADolmanCardigansBackIsAsWideAsItsChart)
{
    SetMetric(1);
    StyledGarment g;
    ShapeWorkedGarment(g, kCardigan, "Dolman");
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    CGarmentPiece& dolman = g.Piece(kPieceDolman);
    const std::string text = InstructionsText(dolman);
    for (const char* sentence :
         {"Cast on 6 sts at beginning of next row and following 8 alt. rows.  Work one row.  Cast on 7 sts at beginning "
          "of next row and following 2 alt. rows.  ",
          "Place 9 sts on holder at neck edge.  Decrease 1 st at neck edge of next 8 rows.  ",
          "Cast on 4 sts at neck edge and following 1 alt rows.  Cast on 5 sts at neck edge.  ",
          "Cast on 13 sts at neck edge.  ",
          "Cast off 6 sts at beginning of next 18 rows.  Cast off 7 sts at beginning of next 6 rows.  "})
        EXPECT_TRUE(Says(text, sentence)) << sentence << "\n" << text;
    // The back, from its lower edge up: 125 stitches.
    EXPECT_EQ(ChartRowCells(dolman, 8), 125);
    EXPECT_EQ(ChartRowCells(dolman, 120), 275);
    EXPECT_EQ(Paragraphs([&](CStream* s) { dolman.WriteDimensions(s); }).front(), "Actual width at chest 113.6 cm");
    SetMetric(0);
}

// The New Garment dialog's garment (Woman, 23 stitches and 30 rows on 10
// cm) with a V-neck: 112 - 2 x (7 + 3 + 4) = 84 stitches above the
// armhole, an even count, so the V's point opens the two stitches either
// side of the centre line, 41 and 41 a side, and each side's neck edge is
// shaped from the stitch beside it. One centre stitch held left 41 and 42
// where the chart keeps 41 and 41.
TEST(GarmentBodyPattern, AVNeckOnAnEvenCountHoldsTheTwoCentreStitchesItsChartOpens)
{
    StyledGarment g;
    const double perInchX = 23 / (10 / 2.54), perInchY = 30 / (10 / 2.54);
    for (int index = 0; index < kPieceCount; ++index)
        Gauge(g.Piece(index), perInchX, perInchY, perInchX, perInchY);
    g.Style().SetNecklineByName("V-neck");
    g.garment.CalculateShapes();
    CGarmentPiece& front = g.Piece(kPieceFront);
    const std::string f = InstructionsText(front);
    EXPECT_TRUE(Says(f, "Cast off 7 sts at beginning of next 2 rows.  Cast off 3 sts at beginning of next 2 rows.  "
                        "Cast off 4 sts at beginning of next 2 rows.  "))
        << f;
    EXPECT_TRUE(Says(f, "Place centre 2 sts of next row on holder.  Working both sides at once ")) << f;
    // The chart: main-stitch row 80 (chart row 64) has 84, the split row
    // 81 (chart 63) 41 a side.
    CGarmentPanelMask mask = ChartOf(front);
    int left = 0, right = 0;
    for (int x = 0; x < mask.GetWidth(); ++x)
        (x < mask.GetWidth() / 2 ? left : right) += mask.IsNormal(x, 63) ? 1 : 0;
    EXPECT_EQ(ChartRowCells(front, 64), 84);
    EXPECT_EQ(left, 41);
    EXPECT_EQ(right, 41);
}

// Two set-in hip pockets on the built-in Woman 34 jumper (110 stitches at
// 5.75 x 7.5, a half width of 9.5652 in). Worked by hand:
//   pocket width 34 x 3 / 38 + 3 = 5.6842 in; centred in the half front:
//   from (9.5652 - 5.6842) / 2 = 1.9405 to 7.6247 in
//   its top 5.6842 above the rib's bottom (20 in) is 14.3158, above the
//   back waist length 16.5, so it sits at 16.5: 2.4333 in above the main
//   stitch's first row (18.9333): 18.25 -> 18 rows
//   knit 5.75 x (9.5652 - 7.6247) = 11.16 -> 11, hold 5.6842 x 5.75 ->
//   32, knit 110 - 2 x 11 - 2 x 32 = 24, hold 32, 11 to the end: 110
// The rib's top at 18.9333 in, 7.5 rows an inch, is row trunc(142.0) =
// 142 and the pocket line at 16.5 in row trunc(123.75) = 123: 19 rows of
// main stitch below the opening (2.43 in counted once, trunc(18.25), was
// a row short of the chart's).
TEST(GarmentBodyPattern, SetInHipPocketsAreCentredInEachHalfAndTheirRowAddsUp)
{
    StyledGarment g;
    g.Style().SetHipPocketsByName("Two pockets");
    g.Style().SetHipPocketStyleByName("Set-in");
    g.garment.CalculateShapes();
    CGarmentSegment line;
    g.Piece(kPieceFront).GetOutlineSegment(&line, 37);
    EXPECT_NEAR(line.a.x, (110 / 5.75 / 2 - (34 * 3.0 / 38 + 3)) / 2, 1e-9);
    EXPECT_NEAR(line.b.x, (110 / 5.75 / 2 + (34 * 3.0 / 38 + 3)) / 2, 1e-9);
    EXPECT_EQ(line.a.y, 16.5);
    EXPECT_EQ(line.b.y, 16.5);
    const std::string text = InstructionsText(g.Piece(kPieceFront));
    EXPECT_NE(text.find("Work straight in main stitch until work measures 2.4in ( 19 rows ) from beginning of main "
                        "stitch.With RS facing K 11, place 32 sts on holder.  K 24, place 32 sts on holder.  K to end "
                        "of row.  Work WS row, working across pocket lining sts in place of sts on holder.  Continue "
                        "until work measures 9.3in"),
              std::string::npos)
        << text;
}

// A Fitted body with drop sleeves has a bust slope but no armhole indent:
// the built-in Woman 34 at 5.75 x 7.5 is 26 x 1.1244 / 2 x 5.75 = 84.05
// -> 84 stitches at the waist (even, like the 110 at the bust), so 13
// stitches a side are increased over the 41 rows between the waist line
// (117 rows from the top, 15.6 in) and the bust line (10 in below the
// shoulder: 75.5 -> 76 rows, 10.13 in): on the 2nd row, then on every 3rd
// row 12 times (38 rows), and 3 plain rows.
TEST(GarmentBodyPattern, AFittedBodyIncreasesFromTheWaistToTheBustWithoutAnArmholeIndent)
{
    StyledGarment g;
    g.Style().SetBodyShapeByName("Fitted");
    g.Style().SetSleeveStyleByName("Drop");
    g.garment.CalculateShapes();
    CGarmentSegment bust;
    g.Piece(kPieceBack).GetOutlineSegment(&bust, 14);
    EXPECT_NEAR(bust.a.x, 84 / 5.75 / 2, 1e-9);
    EXPECT_NEAR(bust.b.x, 110 / 5.75 / 2, 1e-9);
    EXPECT_NEAR(bust.a.y - bust.b.y, 41 / 7.5, 1e-9);
    const std::string text = InstructionsText(g.Piece(kPieceBack));
    EXPECT_NE(text.find("Increase one stitch at both ends of 2nd row.  Increase at both ends of 3rd row, 12 times.  "
                        "Work 3 rows in main stitch."),
              std::string::npos)
        << text;
}

// Hip pockets on a Hip length body: the pocket line lies 2 in below the
// back waist (16.5 + 2 = 18.5 in) and the lower edge on the hip line
// (16.5 + 7 = 23.5 in -> 176 rows, 23.47 in), which leaves 4.97 in, less
// than the pocket's width (34 x 3 / 38 + 3 = 5.68 in): the pocket is 4.97
// in deep, 37.25 -> 37 rows at 7.5 rows an inch.
TEST(GarmentPocketPattern, AHipPocketIsNoDeeperThanTheRoomBelowItsLine)
{
    StyledGarment g;
    g.Style().SetBodyLength(kHipLength);
    g.Style().SetHipPocketsByName("Two pockets");
    g.Style().SetHipPocketStyleByName("Patch");
    g.garment.CalculateShapes();
    CGarmentSegment line;
    g.Piece(kPieceFront).GetOutlineSegment(&line, 37);
    EXPECT_EQ(line.a.y, 18.5);
    const std::string text = InstructionsText(g.Piece(kPieceHipPocket));
    EXPECT_NE(text.find("Work straight in main stitch until work measures 4.9in ( 37 rows )"), std::string::npos)
        << text;
}

// A cropped body (as a style read from a file may hold it with hip
// pockets) ends at the rib's bottom 15.6 in down (117 rows at 7.5 above
// the waist), above the hip pocket's line at the back waist length + 2 =
// 18.5 in: there is no room for a pocket, and none is made.
TEST(GarmentPocketPattern, ACroppedBodyGetsNoHipPocket)
{
    StyledGarment g;
    g.Style().SetBodyLength(kCropped);
    g.Style().SetHipPocketsByName("Two pockets");
    g.Style().SetHipPocketStyleByName("Set-in");
    g.garment.CalculateShapes();
    CGarmentSegment hem;
    g.Piece(kPieceFront).GetOutlineSegment(&hem, kElemHemBottom);
    ASSERT_NEAR(hem.a.y, 15.6, 1e-9);
    EXPECT_EQ(g.Piece(kPieceFront).GetOption(kOptionHipPockets), 0);
    EXPECT_FALSE(g.Piece(kPieceHipPocket).IsInGarment());
    const std::string text = InstructionsText(g.Piece(kPieceFront));
    EXPECT_EQ(text.find("pocket"), std::string::npos) << text;
}

// A dolman's pocket openings. The Front is 110 stitches (half width
// 9.5652 in) and a hip pocket 5.6842 in wide (32.68 -> 32 stitches),
// centred in its half: it starts (9.5652 - 5.6842) / 2 = 1.9405 in from
// the side, so a right pocket is reached after (9.5652 + 1.9405) x 5.75
// = 66.16 -> 66 stitches.
// A straight-bodied dolman coat: the back's straight stretches run on into
// one sentence, opened once.
TEST(GarmentDolmanPattern, AStraightCoatsBackOpensItsStraightSentenceOnce)
{
    for (int type : {kJumper, kCardigan}) {
        StyledGarment g;
        g.Style().SetGarmentType(type);
        g.Style().SetSleeveStyleByName("Dolman");
        g.Style().SetBodyShapeByName("Straight");
        g.Style().SetBodyLength(kCoat);
        g.garment.CalculateShapes();
        const std::string text = InstructionsText(g.Piece(kPieceDolman));
        EXPECT_NE(text.find("Work straight in main stitch until work measures"), std::string::npos) << text;
        EXPECT_EQ(text.find("Work straight in main stitch Work straight"), std::string::npos) << text;
    }
}

TEST(GarmentDolmanPattern, ARightHipPocketIsPlacedOnTheRightHalf)
{
    StyledGarment g;
    g.Style().SetSleeveStyleByName("Dolman");
    g.Style().SetShoulderShaping(0);
    g.Style().SetHipPocketsByName("Right pocket");
    g.Style().SetHipPocketStyleByName("Set-in");
    g.garment.CalculateShapes();
    const std::string text = InstructionsText(g.Piece(kPieceDolman));
    EXPECT_NE(text.find("With RS facing K 66, place 32 sts on holder.  K to end of row.  Work WS row, working across "
                        "pocket lining sts in place of sts on holder."),
              std::string::npos)
        << text;
}

// A dolman's breast pocket opens at the front's edge at its height. Here
// the sleeve's seam runs from the cuff end (20, 25) to the underarm
// (10, 30) and the pocket, 3 in wide from x 3 to 6, lies at 31, below the
// underarm, where the edge is the body's side at x 10: the opening is
// reached after (10 - 6) x 5.75 = 23 stitches and holds 3 x 5.75 = 17.25
// -> 17. Carried on along the seam's line, the edge would be at x 8 and
// the count 11.
TEST(GarmentDolmanPattern, ABreastPocketBelowTheUnderarmOpensFromTheBodysSide)
{
    StyledGarment g;
    g.Style().SetSleeveStyleByName("Dolman");
    g.Style().SetShoulderShaping(0);
    g.Style().SetBreastPocketsByName("Left pocket");
    g.Style().SetBreastPocketStyleByName("Set-in");
    g.garment.CalculateShapes();
    CGarmentPiece& dolman = g.Piece(kPieceDolman);
    Segment(dolman, 44, 10, 40, 10, 30);
    Segment(dolman, 73, 20, 25, 10, 30);
    Segment(dolman, 55, 3, 31, 6, 31);
    const std::string text = InstructionsText(dolman);
    EXPECT_NE(text.find("With RS facing K 23, place 17 sts on holder.  K to end of row."), std::string::npos) << text;
}

// A breast pocket beside the sleeve is measured on the sleeve's edge as
// it is knitted: from the body's side (x 10 at the underarm, y 30), not
// from where the calculator starts the edge (x 10.5). Half way up the
// sleeve's first 5 in, at y 27.5, the knitted edge is at 15 in: the
// pocket from x 3 to 6 is reached after (15 - 6) x 5.75 = 51.75 -> 51
// stitches (on the edge as drawn, at 15.25 in, 53).
TEST(GarmentDolmanPattern, ABreastPocketBesideTheSleeveIsMeasuredOnTheKnittedEdge)
{
    StyledGarment g;
    g.Style().SetSleeveStyleByName("Dolman");
    g.Style().SetShoulderShaping(0);
    g.Style().SetBreastPocketsByName("Left pocket");
    g.Style().SetBreastPocketStyleByName("Set-in");
    g.garment.CalculateShapes();
    CGarmentPiece& dolman = g.Piece(kPieceDolman);
    Segment(dolman, 44, 10, 40, 10, 30);
    Segment(dolman, 73, 20, 25, 10.5, 30);
    Segment(dolman, 55, 3, 27.5, 6, 27.5);
    const std::string text = InstructionsText(dolman);
    EXPECT_NE(text.find("With RS facing K 51, place 17 sts on holder.  K to end of row."), std::string::npos) << text;
}

// A sleeveless jumper whose sleeve hem style is No hem has no armhole
// bands: the making up sews the side seams and picks up nothing.
TEST(GarmentSleevePattern, ASleevelessGarmentWithoutAHemHasNoArmholeBands)
{
    StyledGarment g;
    g.Style().SetSleeveStyleByName("Set-in");
    g.Style().SetSleeveLengthByName("Sleeveless");
    g.Style().SetSleeveHemStyleByName("No hem");
    g.garment.CalculateShapes();
    EXPECT_EQ(Instructions(g.Piece(kPieceSleeve), 1), (std::vector<std::string>{"Sew side seams.  "}));
}

// A V-neck cardigan with saddle shoulders and no shoulder shaping: its
// back ends level at the saddle, and its front band goes round the back
// neck, so the back is cast off without rows of a collar it has not got.
TEST(GarmentBodyPattern, AVNeckCardigansBackIsCastOffWithoutCollarRows)
{
    StyledGarment g;
    g.Style().SetGarmentType(kCardigan);
    g.Style().SetNecklineByName("V-neck");
    g.Style().SetSleeveStyleByName("Set-in");
    g.Style().SetSaddleShoulder(1);
    g.Style().SetShoulderShaping(0);
    g.Style().SetFrontBandStyleByName("Vertical rib");
    g.Style().SetCollarStyleByName("Ribbed");
    g.garment.CalculateShapes();
    ASSERT_EQ(g.Piece(kPieceCollar).GetHeightInRows(), 0);
    const std::string text = InstructionsText(g.Piece(kPieceBack));
    EXPECT_EQ(text.find("edging stitch"), std::string::npos) << text;
    EXPECT_NE(text.find("Cast off all sts.  "), std::string::npos) << text;
}

// The fresh garment (Woman, head 22 in; 110 stitches across at 5.75 an
// inch, 7.5 rows) with a Boat neckline and Drop sleeves, shoulders shaped.
// Worked by hand:
//   neck 22 / 2 = 11 in x 5.75 + 0.5 -> 63 stitches, made even like the
//   110: 64, so the neck point is 32 stitches from the centre
//   shoulder drop 1 in -> 8 rows; no neck depth (shaped shoulders)
//   the shoulder line runs from 55 stitches at row 8 to 32 at row 0
//   (23 a side);
//   the neck's bottom runs level at row 0 from 32 stitches to the centre
// The shoulders' 23 a side go in the four steps the 8 rows hold (one
// every two rows at each end): 5 and 6, 6, 6; the 64 left are cast off.
// The chart takes the same steps, one side a row, from row 8 up: 110, 105,
// 100, 94, 88, 82, 76, 70 across, the middle knitted throughout (no neck
// edge slanting down from the armhole to cut it away).
TEST(GarmentBodyPattern, ABoatNecksBottomRunsLevelFromTheNeckPointToTheCentre)
{
    StyledGarment g;
    g.Style().SetNecklineByName("Boat");
    g.Style().SetSleeveStyleByName("Drop");
    g.garment.CalculateShapes();
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    for (int index : {kPieceFront, kPieceBack}) {
        CGarmentPiece& piece = g.Piece(index);
        CGarmentSegment shoulder, neck;
        piece.GetOutlineSegment(&shoulder, 2);
        piece.GetOutlineSegment(&neck, 13);
        EXPECT_NEAR(shoulder.a.x, 55 / 5.75, 1e-9) << index;
        EXPECT_NEAR(shoulder.a.y, 8 / 7.5, 1e-9) << index;
        EXPECT_NEAR(shoulder.b.x, 32 / 5.75, 1e-9) << index;
        EXPECT_NEAR(shoulder.b.y, 0.0, 1e-9) << index;
        EXPECT_NEAR(neck.a.x, 32 / 5.75, 1e-9) << index;
        EXPECT_NEAR(neck.a.y, 0.0, 1e-9) << index;
        EXPECT_NEAR(neck.b.x, 0.0, 1e-9) << index;
        EXPECT_NEAR(neck.b.y, 0.0, 1e-9) << index;
        const int cells[] = {110, 105, 100, 94, 88, 82, 76, 70};
        for (int row = 8; row >= 1; --row)
            EXPECT_EQ(ChartRowCells(piece, row), cells[8 - row]) << index << " row " << row;
        const std::string text = InstructionsText(piece);
        EXPECT_TRUE(Says(text, "Shoulder ShapingCast off 5 sts at beginning of next 2 rows.  Cast off 6 sts at "
                               "beginning of next 6 rows.  Cast off remaining sts.  "))
            << index << text;
    }
}

// Indented armholes of cap sleeves without a hem: the indent is the cuff's
// depth, here 0, so the underarm step casts nothing off and the body is
// worked straight from the underarm on, without an armhole heading.
TEST(GarmentBodyPattern, AnIndentOfNothingWritesNoArmholeShaping)
{
    StyledGarment g;
    g.Style().SetSleeveStyleByName("Indented");
    g.Style().SetSleeveLengthByName("Cap");
    g.Style().SetSleeveHemStyleByName("No hem");
    g.garment.CalculateShapes();
    for (int index : {kPieceFront, kPieceBack}) {
        const std::string text = InstructionsText(g.Piece(index));
        EXPECT_EQ(text.find("Cast off 0 sts"), std::string::npos) << text;
        EXPECT_EQ(text.find("Armhole Shaping"), std::string::npos) << text;
    }
}

// A sleeveless raglan's neckband picks up three stitches for every two
// rows of each armhole band's depth: (34 - 18) x 0.5 / 38 + 0.5 = 0.71 in,
// which is 5 rows at the sleeve's 7.5 rows an inch (5 x 1.5 = 7.5 -> 7 a
// side) and 7 rows at 10 (10.5 -> 10 a side): 2 x 3 = 6 stitches more.
TEST(GarmentCollarPattern, ASleevelessRaglansNeckbandCountsTheArmholeBandsRows)
{
    auto neckband = [](double sleeveRows) {
        StyledGarment g;
        g.Style().SetSleeveStyleByName("Raglan");
        g.Style().SetSleeveLengthByName("Sleeveless");
        g.Piece(kPieceSleeve).GetKnitDefaults()->SetRowsPerInch2(sleeveRows);
        g.garment.CalculateShapes();
        const std::string text = InstructionsText(g.Piece(kPieceCollar));
        const size_t at = text.find("pick up and k ");
        return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 14);
    };
    const int at75 = neckband(7.5);
    ASSERT_GT(at75, 0);
    EXPECT_EQ(neckband(10.0), at75 + 6);
}

// Without a hem the main stitch is cast on: the built-in Woman 34 jumper
// at 5.75 stitches per inch is 110 across (34 x 1.1244 / 2 x 5.75 + 0.5),
// the hem line drawn from the side to the centre notwithstanding.
TEST(GarmentBodyPattern, WithoutAHemTheFullWidthIsCastOn)
{
    StyledGarment g;
    g.Style().SetHemStyleByName("No hem");
    g.garment.CalculateShapes();
    for (int index : {kPieceBack, kPieceFront}) {
        const std::vector<std::string> p = Instructions(g.Piece(index));
        ASSERT_GE(p.size(), 2u);
        EXPECT_EQ(p[1].substr(0, 40), "Cast on 110 sts using 3.00mm needles.  W") << index;
    }
}

// Above a rib the stretch to the armhole is measured from the main
// stitch's first row, and the WS row ends that sentence: the rib's top at
// 10 in and the underarm at 4 in are 6 in, 30 rows at 5 rows an inch. The
// clause's full stop ran into the condition ("main stitch.ending").
TEST(GarmentBodyPattern, AboveARibTheStretchToTheArmholeEndsWithAWSRowInOneSentence)
{
    SetMetric(0);
    CGarmentBodyPiece back(nullptr, CKnitDefaults(), 2);
    Gauge(back, 5, 5, 5, 5);
    Segment(back, 0, 5, 10, 0, 10);
    Segment(back, 23, 5, 12, 0, 12);
    Segment(back, 24, 5, 12, 5, 10);
    Segment(back, 1, 5, 10, 5, 4);
    Segment(back, 15, 5, 4, 4, 4);
    const std::vector<std::string> p = Instructions(back);
    ASSERT_GE(p.size(), 4u);
    EXPECT_EQ(p[2], "Change to 3.00mm needles.  Work pattern from picture knit chart working shaping as follows:");
    EXPECT_EQ(p[3], "Work straight in main stitch until work measures 6.0in ( 30 rows ) from beginning of main "
                    "stitch, ending with a WS row.  ");
}

// The rib is cast on at its own gauge: a half rib of 5 inches at 6
// stitches per inch (the main stitch is 4) is 30 a half, 60 across.
TEST(GarmentBodyPattern, TheRibIsCastOnAtTheRibsGauge)
{
    SetMetric(0);
    CGarmentBodyPiece back(nullptr, CKnitDefaults(), 2);
    Gauge(back, 4, 5, 6, 7);
    Segment(back, 0, 5, 10, 0, 10);
    Segment(back, 23, 5, 12, 0, 12);
    Segment(back, 24, 5, 12, 5, 10);
    const std::vector<std::string> p = Instructions(back);
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[1], "Cast on 60 sts using 3.00mm needles.  Work 2.0in ( 14 rows )  in rib.  ");

    // A rib of fewer stitches than the main stitch (2 x 5 in at 4 and at 5
    // an inch: 40 and 50) widens in a sentence of its own.
    CGarmentBodyPiece wider(nullptr, CKnitDefaults(), 2);
    Gauge(wider, 5, 5, 4, 5);
    Segment(wider, 0, 5, 10, 0, 10);
    Segment(wider, 23, 5, 12, 0, 12);
    Segment(wider, 24, 5, 12, 5, 10);
    const std::vector<std::string> q = Instructions(wider);
    ASSERT_GE(q.size(), 3u);
    EXPECT_EQ(q[1], "Cast on 40 sts using 3.00mm needles.  Work 2.0in ( 10 rows )  in rib.  ");
    EXPECT_EQ(q[2].rfind("Increase 10 sts evenly across next row ( 50 sts ).  Change to 3.00mm needles.  ", 0), 0u)
        << q[2];
}

// Yarn for a piece with no wool chosen: 50 x 70 = 3500 stitches at 5 per
// inch, 4.5 times their width of yarn: 3150 inches, 80.01 metres. Without
// a chart the second figure is in metres and says so; the empty length of
// a package leaves its blank, so two come before "m".
TEST(GarmentBodyPattern, YarnUsageWithoutAWoolIsGivenInMetres)
{
    SetMetric(0);
    CGarmentBodyPiece front(nullptr, CKnitDefaults(), 1);
    Gauge(front, 5, 7, 5, 7);
    Segment(front, 0, 0, 10, 5, 10);
    Segment(front, 1, 5, 10, 5, 0);
    Segment(front, 2, 5, 0, 0, 0);
    double length = 0, units = 0;
    CString lengthUnit, unitLengthText, unitName;
    ASSERT_TRUE(front.ComputeYarnUsage(&length, &lengthUnit, &units, &unitLengthText, &unitName));
    EXPECT_NEAR(length, 3150.0, 1e-6);
    EXPECT_NEAR(units, 80.01, 1e-6);
    EXPECT_EQ(std::string(CGarmentPiece::FormatYarnUsage("Yarn usage", length, lengthUnit, units, unitLengthText,
                                                         unitName)
                              .GetString()),
              "Yarn usage 3150.0 in, which is 80.0  m");
    EXPECT_EQ(std::string(CGarmentPiece::FormatYarnUsage("Total yarn usage", 100, "yds", 2.04, "50g", "Balls")
                              .GetString()),
              "Total yarn usage 100.0 yds, which is 2.0 50g Balls");
    // A garment with no piece in it: every text empty, each still after
    // its blank.
    EXPECT_EQ(std::string(CGarmentPiece::FormatYarnUsage("Total yarn usage", 0, "", 0, "", "").GetString()),
              "Total yarn usage 0.0 , which is 0.0  ");
}

// A saddle shoulder's top step whose ends differ by a rounding error, not
// a stitch: nothing is cast off before the saddle insert. One 0.4 in wide
// at 5 stitches an inch casts off 2.
TEST(GarmentSleevePattern, ASaddleStepOfLessThanAStitchCastsNothingOff)
{
    SetMetric(0);
    for (const auto& [x, expected] : std::vector<std::pair<double, const char*>>{
             {3 + 1e-12, "Cast off 0 sts"}, {3.4, "Cast off 2 sts at beginning of next 2 rows.  "}}) {
        CGarmentSleevePiece sleeve(nullptr, CKnitDefaults());
        Gauge(sleeve, 5, 5, 5, 5);
        Segment(sleeve, 6, 4, 18, 4, 18);
        Segment(sleeve, 7, 4, 18, 4, 6);
        Segment(sleeve, 8, x, 3, 3, 3);
        Segment(sleeve, 21, 3, 3, 3, 0);
        const std::string text = InstructionsText(sleeve);
        if (x < 3.1)
            EXPECT_EQ(text.find(expected), std::string::npos) << text;
        else
            EXPECT_NE(text.find(expected), std::string::npos) << text;
    }
}

// A drop sleeve at 5 stitches and 5 rows an inch: lower edge 3 in a half
// at y 10 (row 50), the seam widening to 4 in at y 0.2 (row 1), the top
// edge sloping from there to the centre at y 0. The pattern works the
// seam's 49 rows, 5 increases a side (every 8th row 5 times and 9 plain
// rows) and casts off: the chart's last row is row 1, 2 x 4 x 5 = 40
// stitches, and row 0, the top edge, is not knitted (charted, it held the
// 20 stitches about the centre that no row of the pattern works).
TEST(GarmentSleevePattern, ADropSleevesChartEndsWithTheSeamItsPatternWorks)
{
    SetMetric(0);
    CGarmentSleevePiece sleeve(nullptr, CKnitDefaults());
    Gauge(sleeve, 5, 5, 5, 5);
    Segment(sleeve, 6, 0, 10, 3, 10);
    Segment(sleeve, 7, 3, 10, 4, 0.2);
    Segment(sleeve, 8, 4, 0.2, 0, 0);
    EXPECT_TRUE(Says(InstructionsText(sleeve), "Increase at both ends of 8th row, 5 times.  Work 9 rows in main "
                                               "stitch.  Cast off remaining sts.  "))
        << InstructionsText(sleeve);
    EXPECT_EQ(ChartRowCells(sleeve, 49), 30);
    EXPECT_EQ(ChartRowCells(sleeve, 1), 40);
    EXPECT_EQ(ChartRowCells(sleeve, 0), 0);
}

TEST(GarmentSleevePattern, ASleeveWithCuffSeamAndCap)
{
    SetMetric(0);
    CGarmentSleevePiece sleeve(nullptr, CKnitDefaults());
    Gauge(sleeve, 5, 5, 5, 5);
    Segment(sleeve, 25, 0, 20, 3, 20);
    Segment(sleeve, 26, 3, 20, 3, 18);
    Segment(sleeve, 6, 3.5, 18, 3.5, 18);
    Segment(sleeve, 7, 3.5, 18, 4.5, 6);
    Segment(sleeve, 16, 4.5, 6, 3.5, 6);
    Segment(sleeve, 17, 3.5, 6, 1, 0);
    const std::vector<std::string> knitting = {
        "\n<b>SLEEVE",
        "Cast on 30 sts using 3.00mm needles.  Work 2.0in ( 10 rows )  in rib.  ",
        "Increase 5 sts evenly across next row ( 35sts )Change to 3.00mm needles.  Work pattern from picture knit "
        "chart working shaping as follows:",
        "Increase at both ends of 10th row, 5 times.  Work 10 rows in main stitch.  \nCap Shaping",
        "Cast off 5 sts at beginning of next 2 rows.  Decrease at both ends of 2nd row, 9 times.  Decrease at both ends "
        "of 3rd row, 3 times.  Work 3 rows in main stitch.  Cast off remaining sts.  ",
        "",
    };
    EXPECT_EQ(Instructions(sleeve), knitting);
    EXPECT_EQ(Instructions(sleeve, 1),
              (std::vector<std::string>{"Sew sleeves into armholes.  Sew side and sleeve seams.  ", ""}));
    EXPECT_EQ(Paragraphs([&](CStream* s) { sleeve.WriteDimensions(s); }),
              (std::vector<std::string>{"Sleeve_seam 14.0 in", ""}));

    // The chart knits what the pattern says, counted from its first main
    // row (89, the cuff's top): 35 stitches; 2 more on the 10th, 20th ...
    // 50th rows (rows 80, 70, 60, 50, 40), 45 up to row 30 (10 plain rows
    // after the last increase: the seam's 60 rows); 5 cast off at
    // each side (35 on row 29), then 2 fewer every second row 9 times and
    // every third row 3 times: 35 - 18 - 6 = 11 on the last rows, up to
    // the cap's top, row 0, which the pattern works before casting off.
    CGarmentPanelMask mask(sleeve.GetWidthInStitches(), sleeve.GetHeightInRows());
    sleeve.DrawShapeIntoChart(mask);
    const struct {
        int row, cells;
    } widths[] = {{89, 35}, {81, 35}, {80, 37}, {71, 37}, {70, 39}, {41, 43}, {40, 45}, {30, 45},
                  {29, 35}, {27, 33}, {4, 13}, {3, 11}, {1, 11}, {0, 11}, {90, 0}};
    for (const auto& w : widths) {
        int cells = 0;
        for (int x = 0; x < mask.GetWidth(); ++x)
            cells += mask.IsNormal(x, w.row) ? 1 : 0;
        EXPECT_EQ(cells, w.cells) << "row " << w.row;
    }
}

TEST(GarmentCollarPattern, NeckbandsAndCollarsByStyle)
{
    struct Case {
        const char* neckline;
        const char* collar;
        double width;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Crew",
         "Rolled edge",
         10,
         {"\n<b>NECKBAND", "Using 3.00mm needles pick up and k 50 sts along neck edge including sts on holder.  ",
          "Work 5 rows in rib.  Work 8 rows in reverse stocking stitch.  Cast off all sts.  ", ""}},
        {"V-neck",
         "Ribbed",
         18,
         {"\n<b>NECKBAND", "Using 3.00mm needles pick up and k 91 sts along neck edge including sts on holder.  ",
          "Pick up an even number of sts either side of neck central st.  Work 7 rows in edging stitch.  as follows: ",
          "Odd rows: Work in pattern, working 1p at centre st.  Even rows: Work in pattern, working double dec over 3st "
          "at centre of v.  ",
          "Cast off all sts.  ", ""}},
        {"Boat", "Ribbed", 10, {""}},
        // The short rows' stitches left unworked and the rows they are
        // spread over: 12 stitches over 8 rows. The collar's centre rises
        // the 8 rows over its 7: 15 rows, less 4 of rib and 4 + 1 pairs
        // of short rows leave 1 row of rib.
        {"V-neck",
         "Shawl collar",
         10,
         {"\n<b>COLLAR", "Using 3.00mm needles pick up and k 50 sts along neck edge including sts on holder.  ",
          "Work in rib until work measures 0.7in ( 4 rows ) Next 2 rows: Rib to last 12 sts, turn.  Continue, working 4 "
          "more sts before turning on next 2 rows, 0 times. Continue, working 3 more sts before turning on next 2 rows, "
          "4 times. Work 1 rows in rib.  Cast off loosely in rib.  ",
          ""}},
    };
    for (const Case& c : cases) {
        StyledGarment g;
        g.Style().SetSleeveStyleByName("Set-in");
        g.Style().SetNecklineByName(c.neckline);
        g.Style().SetCollarStyleByName(c.collar);
        g.garment.GetStyle()->SetGarmentType(kJumper);
        CGarmentPiece& collar = g.Piece(kPieceCollar);
        Gauge(collar, 5, 7, 5, 7);
        for (const CGarmentPoint& p : {CGarmentPoint{0, 0, 1}, CGarmentPoint{c.width, 0, 1}})
            collar.AddOutlinePoint(&p, kPointsCollarInner);
        std::vector<CGarmentPoint> outer = {{0, 1, 1}};
        if (std::string(c.collar) == "Shawl collar")
            outer.insert(outer.end(), {{c.width / 2 - 1, 1 + 8 / 7.0, 0}, {c.width / 2 + 1, 1 + 8 / 7.0, 0}});
        outer.push_back({c.width, 1, 1});
        for (const CGarmentPoint& p : outer)
            collar.AddOutlinePoint(&p, kPointsCollarOuter);
        collar.SetOption(12, kOptionShawlStitches);
        collar.SetOption(8, kOptionShawlRows);
        EXPECT_EQ(Instructions(collar), c.expected) << c.neckline;
    }
}

// The calculator hands a shawl collar the V's width in front stitches as
// 86 (the rows the collar's centre rises by) and the V's depth in front
// rows as 87 (the stitches picked up along each V edge). A V 3 in wide
// and 8 in deep at 5 stitches and 7 rows an inch: 86 = 15, 87 = 56.
// 15 / 2 = 7 pairs of short rows: the first turns 56 stitches from the
// end, the other 6 + 1 = 7 groups share the 56, 8 each (none of 9).
TEST(GarmentCollarPattern, AShawlCollarsShortRowsTakeTheVsWidthAsRowsAndItsDepthAsStitches)
{
    StyledGarment g;
    g.Style().SetSleeveStyleByName("Set-in");
    g.Style().SetNecklineByName("V-neck");
    g.Style().SetCollarStyleByName("Shawl collar");
    g.garment.GetStyle()->SetGarmentType(kJumper);
    CGarmentPiece& collar = g.Piece(kPieceCollar);
    Gauge(collar, 5, 7, 5, 7);
    for (const CGarmentPoint& p : {CGarmentPoint{0, 0, 1}, CGarmentPoint{10, 0, 1}})
        collar.AddOutlinePoint(&p, kPointsCollarInner);
    for (const CGarmentPoint& p : {CGarmentPoint{0, 1, 1}, CGarmentPoint{10, 1, 1}})
        collar.AddOutlinePoint(&p, kPointsCollarOuter);
    collar.SetOption(15, 86);
    collar.SetOption(56, 87);
    const std::string text = InstructionsText(collar);
    EXPECT_NE(text.find("Next 2 rows: Rib to last 56 sts, turn.  Continue, working 9 more sts before turning on next 2 "
                        "rows, 0 times. Continue, working 8 more sts before turning on next 2 rows, 7 times. "),
              std::string::npos)
        << text;
}

namespace {

// A knitter's reading of a short-row shawl collar's words, knitted into
// the stitches each row works ([first, end) of the stitches picked up):
// the rows of rib the "until work measures" clause counts, then "Next 2
// rows: Rib to last S sts, turn" (the first row from the left end to S
// before the right end, the second back to S before the left end), then
// each pair of "working N more sts before turning on next 2 rows, K
// times" (each row turns N further out, right then left), then "Work B
// rows in rib" across all the stitches.
struct ShawlCollarWords {
    int stitches = 0;
    int groupsTotal = 0; // the stitches the groups work out past the first turn
    int firstTurn = 0;
    std::vector<std::pair<int, int>> rows;
};

int ShawlCountAfter(const std::string& text, const std::string& key, size_t* from)
{
    const size_t at = text.find(key, *from);
    if (at == std::string::npos)
        return -1;
    *from = at + key.size();
    return std::atoi(text.c_str() + *from);
}

ShawlCollarWords ReadShawlCollarWords(const std::string& text)
{
    ShawlCollarWords w;
    size_t at = 0;
    const int n = w.stitches = ShawlCountAfter(text, "pick up and k ", &at);
    const int ribBefore = ShawlCountAfter(text, "( ", &at);
    const int s = w.firstTurn = ShawlCountAfter(text, "Rib to last ", &at);
    for (int i = 0; i < ribBefore; ++i)
        w.rows.emplace_back(0, n);
    int left = s, right = s;
    w.rows.emplace_back(0, n - right);
    w.rows.emplace_back(left, n - right);
    for (;;) {
        size_t next = at;
        const int more = ShawlCountAfter(text, "working ", &next);
        if (more < 0)
            break;
        const int times = ShawlCountAfter(text, "next 2 rows, ", &next);
        at = next;
        w.groupsTotal += more * times;
        for (int i = 0; i < times; ++i) {
            right -= more;
            w.rows.emplace_back(left, n - right);
            left -= more;
            w.rows.emplace_back(left, n - right);
        }
    }
    const int ribAfter = ShawlCountAfter(text, "Work ", &at);
    for (int i = 0; i < ribAfter; ++i)
        w.rows.emplace_back(0, n);
    return w;
}

// The words against the chart of the same collar. The chart's short rows
// narrow upward a row at a time, one end then the other; the words widen
// by pairs. Held stitch by stitch, the rows each stitch is worked in must
// be the cells its chart column holds: from the bottom row up without a
// gap, the same number of rows in all, no empty row. The chart's right
// end turns a row and a stitch apart from its left (which turns a stitch
// further in, its turns a row earlier): the right half is held against the
// words, each of its short-row columns `rightBelow` rows under them (the
// pairs raise the centre by an even number of rows, an odd 86 a row more).
void ExpectShawlWordsMatchChart(CGarmentPiece& collar, int rows, int topCells, int rightBelow)
{
    const std::string text = InstructionsText(collar);
    const ShawlCollarWords words = ReadShawlCollarWords(text);
    const CGarmentPanelMask chart = ChartOf(collar);
    const int width = chart.GetWidth(), height = chart.GetHeight();
    ASSERT_EQ(words.stitches, width) << text;
    // The last pair works out to both ends.
    EXPECT_EQ(words.groupsTotal, words.firstTurn) << text;
    EXPECT_EQ((int)words.rows.size(), rows) << text;
    EXPECT_EQ(height, rows);
    for (int y = 0; y < height; ++y) {
        int cells = 0;
        for (int x = 0; x < width; ++x)
            cells += chart.IsNormal(x, y) ? 1 : 0;
        EXPECT_GT(cells, 0) << "chart row " << y << " is empty";
        if (y == 0)
            EXPECT_EQ(cells, topCells);
    }
    for (int x = 0; x < width; ++x) {
        int worked = 0;
        for (const auto& [first, end] : words.rows)
            worked += first <= x && x < end ? 1 : 0;
        int held = 0;
        while (held < height && chart.IsNormal(x, height - 1 - held))
            ++held;
        for (int y = height - 1 - held; y >= 0; --y)
            EXPECT_FALSE(chart.IsNormal(x, y)) << "column " << x << " has a gap under row " << y;
        if (x >= width / 2)
            EXPECT_EQ(held, worked - (width - x <= words.firstTurn ? rightBelow : 0)) << "column " << x;
    }
}

void ShawlCollarOutline(CGarmentPiece& collar, double width, double depth, int rise)
{
    Gauge(collar, 5, 8, 5, 8);
    for (const CGarmentPoint& p : {CGarmentPoint{0, 0, 1}, CGarmentPoint{width, 0, 1}})
        collar.AddOutlinePoint(&p, kPointsCollarInner);
    const double top = depth + rise / 8.0;
    for (const CGarmentPoint& p : {CGarmentPoint{0, depth, 1}, CGarmentPoint{width / 2 - 1, top, 0},
                                   CGarmentPoint{width / 2 + 1, top, 0}, CGarmentPoint{width, depth, 1}})
        collar.AddOutlinePoint(&p, kPointsCollarOuter);
}

} // namespace

// At 5 stitches and 8 rows an inch, a collar 8 in long (40 stitches) and
// 1 in deep (8 rows) whose centre rises 6 rows (86) and whose short rows
// first turn 10 stitches from the ends (87):
//   chart: 8 + 6 = 14 rows; 6 / 2 = 3 steps share the 10: 3, 3, 4 at the
//     right end (masks 3, 6, 10 over rows 5-4, 3-2, 1-0), at the left a
//     stitch further in (1, 4, 7, 11 over rows 5, 4-3, 2-1, 0); the top
//     row holds 40 - 11 - 10 = 19.
//   words: 0.66 x 8 = 5.28 -> 5 rows of rib; 2 rows turning 10 from the
//     ends, then 4 more once and 3 more twice: 6, 3, 0 left at the ends,
//     8 rows; 14 - 5 - 8 = 1 row of rib to end on the chart's top row.
//     A stitch 1-3 from an end is worked in 5 + 1 + 1 + 1 = 8 rows, 4-6
//     in 10, 7-10 in 12, the centre in all 14, as the chart's right end.
// An odd rise of 7: 15 rows, the chart's top row the centre as the row
// under it (the last right step covers 3 rows); the words' pairs raise it
// 6 over the ends, their 15 - 5 - 8 = 2 rows of rib leave the ends a row
// over the chart's right end. Deeper, 10 in by 2 in (50 by 16) rising 10
// and turning 13: 5 steps of 2, 2, 3, 3, 3; 0.66 x 16 = 10.56 -> 10 rows,
// 10 short-row pairs' rows and 26 - 10 - 12 = 4 rows of rib: 26 rows, the
// top 50 - 14 - 13 = 23.
TEST(GarmentCollarPattern, AShawlCollarsWordsWorkTheRowsItsChartHolds)
{
    const struct {
        double width, depth;
        int rise, turn, rows, topCells, rightBelow;
    } cases[] = {{8, 1, 6, 10, 14, 19, 0}, {8, 1, 7, 10, 15, 19, 1}, {10, 2, 10, 13, 26, 23, 0}};
    for (const auto& c : cases) {
        StyledGarment g;
        g.Style().SetSleeveStyleByName("Set-in");
        g.Style().SetNecklineByName("V-neck");
        g.Style().SetCollarStyleByName("Shawl collar");
        g.garment.GetStyle()->SetGarmentType(kJumper);
        CGarmentPiece& collar = g.Piece(kPieceCollar);
        ShawlCollarOutline(collar, c.width, c.depth, c.rise);
        collar.SetOption(c.rise, kOptionShawlRows);
        collar.SetOption(c.turn, kOptionShawlStitches);
        SCOPED_TRACE(c.rise);
        ExpectShawlWordsMatchChart(collar, c.rows, c.topCells, c.rightBelow);
    }
}

// A jumper for a 100 cm bust at 22 x 28 (main) and 23 x 30 (rib) to 10 cm,
// set-in sleeves, V-neck and shawl collar, as the calculator shapes it:
// its collar is 8 rib rows deep at the ends and rises 86 rows more at the
// centre; the words work as many rows as the chart holds, the top row the
// centre less the turns (87 at the right end, a stitch more at the left).
TEST(GarmentCollarPattern, AShawlCollarShapedByTheCalculatorWorksTheRowsItsChartHolds)
{
    StyledGarment g;
    g.garment.GetProfile()->SetBust(100 / 2.54);
    g.Style().SetSleeveStyleByName("Set-in");
    g.Style().SetNecklineByName("V-neck");
    g.Style().SetCollarStyleByName("Shawl collar");
    g.Style().SetGarmentType(kJumper);
    for (int index = 0; index < kPieceCount; ++index)
        Gauge(*g.garment.GetPiece(index), 2.2 * 2.54, 2.8 * 2.54, 2.3 * 2.54, 3.0 * 2.54);
    g.garment.CalculateShapes();
    CGarmentPiece& collar = g.Piece(kPieceCollar);
    const int rise = collar.GetOption(kOptionShawlRows), turn = collar.GetOption(kOptionShawlStitches);
    ASSERT_GT(rise, 1);
    ExpectShawlWordsMatchChart(collar, 8 + rise, collar.GetWidthInStitches() - 2 * turn - 1, rise % 2);
}

TEST(GarmentFrontBandPattern, AnOverlappedFoldedBandMarksButtonsAndTwoSetsOfButtonholes)
{
    StyledGarment g;
    g.Style().SetGarmentType(kCardigan);
    g.Style().SetFrontJoinByName("Overlapped edge");
    g.Style().SetFrontBandStyleByName("Folded");
    g.Style().SetNecklineByName("Crew");
    g.Style().SetCollarStyleByName("Ribbed");
    g.Style().SetCollarWidth(1.0);
    CGarmentPiece& band = g.Piece(kPieceFrontBand);
    Gauge(band, 5, 7, 5, 7);
    band.SetMeasure(20, kMeasureBandWidth);
    band.SetMeasure(2, kMeasureBandLength);
    band.SetMeasure(6, kMeasureButtonCount);
    band.SetMeasure(2, kMeasureButtonSpacing);
    const std::vector<std::string> expected = {
        "\n<b>BUTTON BAND",
        "For women/girls work on left side.  For men/boys work on right side.  ",
        "Using 3.00mm needles pick up and k 100 sts along front edge.  Work 14 rows in edging stitch.  Cast off all "
        "sts.  ",
        "\n<b>BUTTONHOLE BAND",
        "Mark positions for 5 buttons along button band, beg 0.5in from bottom edge and 1.5 from top edge.  Work "
        "buttonhole band in same way as button band.  working buttonholes opposite markers on button band when band "
        "measures 0.5 in.  Work second set of buttonholes opposite markers when band measures 1.5.  inches",
    };
    EXPECT_EQ(Instructions(band), expected);
    EXPECT_EQ(Paragraphs([&](CStream* s) { band.WriteDimensions(s); }),
              (std::vector<std::string>{"Number of buttons = 6", ""}));

    g.Style().SetFrontJoinByName("Butted edge");
    const std::string butted = InstructionsText(band);
    EXPECT_NE(butted.find("Work both bands the same.  "), std::string::npos);
    EXPECT_EQ(butted.find("BUTTONHOLE"), std::string::npos);
}

TEST(GarmentPocketPattern, PatchAndSetInPockets)
{
    StyledGarment g;
    CGarmentPiece& pocket = g.Piece(kPieceHipPocket);
    Gauge(pocket, 5, 5, 5, 7);
    pocket.SetMeasure(4, kMeasureHipPocketWidth);
    pocket.SetMeasure(5, kMeasureHipPocketDepth);
    pocket.SetMeasure(1, kMeasureHipPocketEdging);
    pocket.SetOption(0, kOptionHipPocketStyle);
    EXPECT_EQ(Instructions(pocket),
              (std::vector<std::string>{"Cast on 20 sts using 3.00mm needles.  Work straight in main stitch until work "
                                        "measures 5.0in ( 25 rows ) Change to 3.00mm needles.  Work 1.0in ( 7 rows )  in "
                                        "rib.  ",
                                        "Cast off all sts.  ", ""}));
    EXPECT_EQ(Instructions(pocket, 1),
              (std::vector<std::string>{"Sew pocket onto front of garment.  ", ""}));
    pocket.SetOption(1, kOptionHipPocketStyle);
    EXPECT_EQ(Instructions(pocket, 1),
              (std::vector<std::string>{"Using 3.00mm needles ",
                                        "knit across sts on holder.  Work 1.0in ( 7 rows )  in rib.  Cast off all sts.  ",
                                        "Sew down sides of rib.  ", ""}));
}

TEST(GarmentDolmanPattern, CastOnWithoutRibCountsWithThePiecesOwnGauge)
{
    SetMetric(0);
    // The active design counts 14 across: the dolman's cast-on ignores it.
    CTavelDoc design(1, TRUE);
    CActiveDocumentScope active(&design);
    design.GetPrintSettings().SetFabricCountAcross(14.0);
    CGarmentDolmanPiece dolman(nullptr, CKnitDefaults());
    Gauge(dolman, 5, 5, 5, 5);
    Segment(dolman, 41, 0, 10, 5, 10);
    const std::vector<std::string> p = Instructions(dolman);
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(p[0], "\n<b>FRONT");
    EXPECT_EQ(p[1], "Start knitting at lower front edge.  ");
    EXPECT_EQ(p[2], "Cast on 50 sts using 3.00mm needles.  Work pattern from picture knit chart working shaping as "
                    "follows:");
}

// The calculator draws the lower edge from the side in to the centre: the
// half width is 5 in either way, 50 stitches at 5 per inch both halves
// together. A cardigan's left front from the side (5 in) to its front edge
// (1 in) casts on 4 x 5 = 20.
TEST(GarmentDolmanPattern, TheLowerEdgeCastsOnItsWidthWhicheverWayItRuns)
{
    SetMetric(0);
    CGarmentDolmanPiece jumper(nullptr, CKnitDefaults());
    Gauge(jumper, 5, 5, 5, 5);
    Segment(jumper, 41, 5, 10, 0, 10);
    EXPECT_TRUE(Says(InstructionsText(jumper), "Cast on 50 sts using 3.00mm needles.  "));
    CGarmentDolmanPiece cardigan(nullptr, CKnitDefaults());
    Gauge(cardigan, 5, 5, 5, 5);
    Segment(cardigan, 41, 5, 10, 1, 10);
    Segment(cardigan, 51, 1, 0, 1, 10);
    EXPECT_TRUE(Says(InstructionsText(cardigan), "Cast on 20 sts using 3.00mm needles.  "));
}

// The built-in Woman 34 as a dolman jumper without a hem: the front is 110
// stitches at the bust (34 x 1.1244 / 2 x 5.75 + 0.5 -> 55 a half), and a
// straight body casts them all on.
TEST(GarmentDolmanPattern, ADolmanWithoutAHemCastsOnTheFrontsStitches)
{
    StyledGarment g;
    g.Style().SetSleeveStyleByName("Dolman");
    g.Style().SetHemStyleByName("No hem");
    g.garment.CalculateShapes();
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    const std::string text = InstructionsText(g.Piece(kPieceDolman));
    EXPECT_TRUE(Says(text, "Cast on 110 sts using ")) << text;
}

// The worked jumper of AWorkedJumpersPatternChartAndTotalsAgree as a
// dolman: the same straight body, 125 stitches at the bust, its rib of
// 62 + 62 increased to them as the jumper's is. The header measures the
// side seam from the front's lower edge to the underarm, 73 rows, 10.264 in
// = 26.1 cm, and the length to the shoulder is the front's, 142 rows,
// 19.966 in = 50.7 cm: the dolman's length is front and back together.
TEST(GarmentDolmanPattern, AWorkedDolmanCastsOnAsTheJumperAndMeasuresItsSideSeamToTheUnderarm)
{
    StyledGarment g;
    ShapeWorkedGarment(g, kJumper, "Dolman");
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    CGarmentPiece& dolman = g.Piece(kPieceDolman);
    const std::string text = InstructionsText(dolman);
    EXPECT_TRUE(Says(text, "Cast on 124 sts using 3.00mm needles.  Work 2.5cm ( 7 rows )  in rib.  "
                           "Increase 1 st evenly across next row ( 125 sts ).  Change to"))
        << text;
    EXPECT_EQ(Paragraphs([&](CStream* s) { dolman.WriteDimensions(s); }).at(1), "Length to shoulder 50.7 cm");
    EXPECT_EQ(Paragraphs([&](CStream* s) { dolman.WriteDimensions(s); }).at(2), "Side seam 26.1 cm");
    SetMetric(0);
}

// A small dolman jumper worked by hand at 5 stitches and 5 rows an inch:
// the front's lower edge 4 in each side of the centre at y 20 (40
// stitches), its side straight up to the underarm at y 16, and the sleeve
// edge on the front from there out 2.4 in (12 stitches) and up 1.6 in (8
// rows) to the cuff; the back's sleeve edge the same above the shoulder
// line at y 10.
//   Pattern: 8 rows hold 4 steps at each end, 12 / 4 = 3 stitches each:
//   "Cast on 3 sts at beginning of next 8 rows" on the front, "Cast off"
//   on the back (worked downwards).
//   Chart (64 x 100): the side masks columns 0-11 and 52-63 up to row 80;
//   each of rows 79 to 72 gains 3 stitches at one end: 40, 43, 46, 49,
//   52, 55, 58, 61, 64 stitches on rows 80 to 72 - four steps a side, as
//   the pattern's four groups.
//   Header: chest 4 x 4 = 16.0 inches, length to the shoulder 20 / 2 =
//   10.0 in, side seam 20 - 16 = 4.0 in, sleeve seam 6.4 - 4 = 2.4 in.
TEST(GarmentDolmanPattern, ASmallDolmansPatternChartAndHeaderAgreeWorkedByHand)
{
    SetMetric(0);
    CGarmentDolmanPiece dolman(nullptr, CKnitDefaults());
    Gauge(dolman, 5, 5, 5, 5);
    Segment(dolman, 41, 4, 20, 0, 20);
    Segment(dolman, 44, 4, 20, 4, 16);
    Segment(dolman, 73, 6.4, 14.4, 4, 16);
    Segment(dolman, 69, 6.4, 5.6, 4, 4);
    const std::string text = InstructionsText(dolman);
    EXPECT_TRUE(Says(text, "Cast on 40 sts using 3.00mm needles.  ")) << text;
    EXPECT_TRUE(Says(text, "Work straight in main stitch until work measures 4.0in ( 20 rows ) \nSleeve shaping.  "
                           "Cast on 3 sts at beginning of next 8 rows.  Continue straight at sleeve edge.  "))
        << text;
    EXPECT_TRUE(Says(text, "\nSleeve shaping.  Cast off 3 sts at beginning of next 8 rows.  ")) << text;

    ASSERT_EQ(dolman.GetWidthInStitches(), 64);
    ASSERT_EQ(dolman.GetHeightInRows(), 100);
    const int widths[] = {40, 43, 46, 49, 52, 55, 58, 61, 64};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ChartRowCells(dolman, 80 - i), widths[i]) << "row " << 80 - i;

    EXPECT_EQ(Paragraphs([&](CStream* s) { dolman.WriteDimensions(s); }),
              (std::vector<std::string>{"Actual width at chest 16.0 inches", "Length to shoulder 10.0 in",
                                        "Side seam 4.0 in", "Sleeve_seam 2.4 in", ""}));
}

TEST(GarmentInstructionsPattern, AnEmptyJumperGarmentLeavesAShoulderOpenForTheNeckband)
{
    StyledGarment g;
    g.Style().SetGarmentType(kJumper);
    g.Style().SetNecklineByName("Crew");
    g.Style().SetSleeveStyleByName("Set-in");
    g.Style().SetSaddleShoulder(0);
    g.Style().SetCollarStyleByName("Ribbed");
    const std::vector<std::string> expected = {
        "\n<b>Finished garment dimensions",
        std::string(g.garment.GetProfile()->GetName()),
        "\n<b>TO COMPLETE",
        "Join left shoulder seam.  ",
        "Join remaining shoulder seam.  ",
        "",
    };
    EXPECT_EQ(Paragraphs([&](CStream* s) { g.garment.GetInstructionsPiece()->AssembleInstructions(s); }), expected);
}


namespace {

// The stitches each row of a piece's chart gains at its left and right
// ends, read from the first knitted row at or past `fromRow` on in the
// direction `step` (-1 up, 1 down) while the rows widen; the first row's
// width is the body's.
struct ChartSteps {
    int body = 0, widest = 0;
    std::vector<int> left, right;
};

// The first and last knitted stitch of a chart row; false (first -1) for
// a row with none.
bool KnittedSpan(const CGarmentPanelMask& mask, int row, int* first, int* last)
{
    *first = -1;
    for (int x = 0; x < mask.GetWidth(); ++x)
        if (mask.IsNormal(x, row)) {
            if (*first < 0)
                *first = x;
            *last = x;
        }
    return *first >= 0;
}

ChartSteps StepsFrom(CGarmentPiece& piece, int fromRow, int step)
{
    CGarmentPanelMask mask(piece.GetWidthInStitches(), piece.GetHeightInRows());
    piece.DrawShapeIntoChart(mask);
    auto span = [&](int row, int* first, int* last) { return KnittedSpan(mask, row, first, last); };
    ChartSteps steps;
    int first = -1, last = -1, row = fromRow;
    const auto inside = [&](int r) { return r >= 0 && r < mask.GetHeight(); };
    while (inside(row) && !span(row, &first, &last))
        row += step;
    steps.body = steps.widest = last - first + 1;
    for (row += step; inside(row); row += step) {
        int f = -1, l = -1;
        if (!span(row, &f, &l) || l - f + 1 < last - first + 1)
            break;
        if (f < first)
            steps.left.push_back(first - f);
        if (l > last)
            steps.right.push_back(l - last);
        first = f, last = l;
        steps.widest = std::max(steps.widest, last - first + 1);
    }
    return steps;
}

// The New Garment dialog's square: 23 stitches and 30 rows on 10 cm.
void MakeDolmanOnTheNewGarmentDialogsSquare(StyledGarment& g)
{
    const double perInchX = 23 / (10 / 2.54), perInchY = 30 / (10 / 2.54);
    for (int index = 0; index < kPieceCount; ++index)
        Gauge(g.Piece(index), perInchX, perInchY, perInchX, perInchY);
    g.Style().SetSleeveStyleByName("Dolman");
}

} // namespace

// The garment File > New > Garment... makes with the dialog's defaults
// (Woman, Custom, 23 stitches and 30 rows on a 10 cm square: 23 / 3.937 =
// 5.842 stitches and 7.62 rows an inch) as a dolman jumper. Its outline
// has the body's side at 9.58576 in (56 stitches a half, cast on 112) up
// to y 29.396 (row 224), the sleeve starting at 9.75693 in and y 28.478
// (row 217) and reaching 23.45087 in (137 stitches) at y 24.934 (row
// 190). Knitted, the widest row is 2 x 137 = 274 stitches: 137 - 56 = 81
// a side over the sleeve's 217 - 191 = 26 rows, a step every two rows, 13
// steps: 81 = 13 x 6 + 3, ten steps of 6 and three of 7, cast on at the
// beginning of 20 and then 6 rows (112 + 2 x (60 + 21) = 274). The back
// casts them off the same way. The chart, read upward from the front's
// lower edge, keeps the 112 body stitches to row 217 and then widens by
// the pattern's steps on each side, 6 ten times and 7 three times. (The
// calculator starts the sleeve one stitch out from the body's side and 7
// rows above its underarm: the pattern counted the sleeve's 80 stitches
// from there, 272 at the widest, while the chart left those 7 rows open
// across its whole width and took the odd stitch in its first step.)
TEST(GarmentDolmanPattern, TheDefaultDolmansSleeveStepsAgreeInChartAndPattern)
{
    StyledGarment g;
    MakeDolmanOnTheNewGarmentDialogsSquare(g);
    g.garment.CalculateShapes();
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    CGarmentPiece& dolman = g.Piece(kPieceDolman);

    const std::string text = InstructionsText(dolman);
    EXPECT_TRUE(Says(text, "Cast on 112 sts using ")) << text;
    EXPECT_TRUE(Says(text, "Sleeve shaping.  Cast on 6 sts at beginning of next 20 rows.  "
                           "Cast on 7 sts at beginning of next 6 rows.  "))
        << text;
    EXPECT_TRUE(Says(text, "Sleeve shaping.  Cast off 6 sts at beginning of next 20 rows.  "
                           "Cast off 7 sts at beginning of next 6 rows.  "))
        << text;

    const ChartSteps front = StepsFrom(dolman, dolman.GetHeightInRows() - 1, -1);
    const std::vector<int> perSide = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7};
    EXPECT_EQ(front.body, 112);
    EXPECT_EQ(front.left, perSide);
    EXPECT_EQ(front.right, perSide);
    EXPECT_EQ(front.widest, 274);
    EXPECT_EQ(ChartRowCells(dolman, 217), 112);
    EXPECT_EQ(ChartRowCells(dolman, 216), 118);

    // The back, read down from its lower edge at the top of the chart:
    // the body's 112 stitches, then the 7s cast off last, then the 6s.
    const ChartSteps back = StepsFrom(dolman, 0, 1);
    const std::vector<int> backSide = {7, 7, 7, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    EXPECT_EQ(back.body, 112);
    EXPECT_EQ(back.left, backSide);
    EXPECT_EQ(back.right, backSide);
    EXPECT_EQ(back.widest, 274);
}

// The dolman the garment window makes from File > New > Garment... with
// the dialog's defaults (23 stitches and 30 rows on a 10 cm square) and
// Sleeve Style Dolman, which clears Shoulder shaping: its body's side ends
// a row past the sleeve's start. Worked by hand from its pattern: "Cast on
// 112 sts", rib, "Work straight in main stitch until work measures ...
// ( 79 rows )", then "Cast on 6 sts at beginning of next 20 rows.  Cast on
// 7 sts at beginning of next 6 rows.": one cast-on a row, at the beginning
// of the row, the first (a right side row, read from the chart's right)
// on the chart's right edge, then the left, and so on: 26 rows, 13 steps a
// side, 6 ten times then 7 three times, every other row. The back, after
// "... until work measures ... ( 182 rows )", casts off the same way. The
// chart is knitted from its bottom row up, so the shaping starts 79 (and
// 182) rows above the lowest main-stitch row and each shaping row is one
// row higher than the one before. (The side reaching past the sleeve's
// start took the front's first two shaping rows off the chart: a first
// right step of 12, a left step one row high, 24 rows shaped.)
TEST(GarmentDolmanPattern, TheGarmentWindowsDolmanChartTakesEachCastOnOfItsPatternAsOneStep)
{
    StyledGarment g;
    MakeDolmanOnTheNewGarmentDialogsSquare(g);
    g.Style().SetShoulderShaping(0);
    g.garment.CalculateShapes();
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    CGarmentPiece& dolman = g.Piece(kPieceDolman);
    const std::string text = InstructionsText(dolman);
    ASSERT_TRUE(Says(text, "Cast on 112 sts using ")) << text;
    ASSERT_TRUE(Says(text, "( 79 rows ) from beginning of main stitch.\nSleeve shaping.  "
                           "Cast on 6 sts at beginning of next 20 rows.  Cast on 7 sts at beginning of next 6 rows.  "))
        << text;
    ASSERT_TRUE(Says(text, "( 182 rows ) from beginning of main stitch.\nSleeve shaping.  "
                           "Cast off 6 sts at beginning of next 20 rows.  Cast off 7 sts at beginning of next 6 rows.  "))
        << text;

    CGarmentPanelMask mask(dolman.GetWidthInStitches(), dolman.GetHeightInRows());
    dolman.DrawShapeIntoChart(mask);
    auto edges = [&](int row, int* first, int* last) { KnittedSpan(mask, row, first, last); };
    // The lowest row knitted: the first main-stitch row.
    int bottom = mask.GetHeight() - 1, first = -1, last = -1;
    while (bottom > 0 && !KnittedSpan(mask, bottom, &first, &last))
        --bottom;
    ASSERT_EQ(last - first + 1, 112);
    const int steps[13] = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7};
    struct Sleeve {
        const char* piece;
        int rowsBefore; // main-stitch rows worked before the shaping
        int grows;      // +1 cast on, -1 cast off
    };
    for (const Sleeve& sleeve : {Sleeve{"front", 79, 1}, Sleeve{"back", 182, -1}}) {
        // The last row before the shaping holds the stitches it starts from.
        int row = bottom - sleeve.rowsBefore + 1, l0 = 0, r0 = 0;
        edges(row, &l0, &r0);
        EXPECT_EQ(r0 - l0 + 1, sleeve.grows > 0 ? 112 : 274) << sleeve.piece;
        for (int k = 0; k < 26; ++k) {
            int l = 0, r = 0;
            edges(--row, &l, &r);
            const int step = sleeve.grows * steps[k / 2];
            const bool rightEdge = k % 2 == 0;
            EXPECT_EQ(r - r0, rightEdge ? step : 0) << sleeve.piece << " shaping row " << k + 1 << ", chart row " << row;
            EXPECT_EQ(l0 - l, rightEdge ? 0 : step) << sleeve.piece << " shaping row " << k + 1 << ", chart row " << row;
            l0 = l, r0 = r;
        }
        edges(--row, &first, &last);
        EXPECT_EQ(first, l0) << sleeve.piece << ": the shaping ends after 26 rows";
        EXPECT_EQ(last, r0) << sleeve.piece << ": the shaping ends after 26 rows";
    }
}

namespace {

// The garment window's dolman without shoulder shaping, Body shape Fitted,
// with the profile's measures in inches (0 keeps the profile's own).
void ShapeFittedDolman(StyledGarment& g, double shoulderToBust, double armholeDepth, double bust)
{
    MakeDolmanOnTheNewGarmentDialogsSquare(g);
    g.Style().SetShoulderShaping(0);
    g.Style().SetBodyShapeByName("Fitted");
    CKnitProfile& p = *g.garment.GetProfile();
    p.SetShoulderToBust(shoulderToBust);
    if (armholeDepth != 0)
        p.SetArmholeDepth(armholeDepth);
    if (bust != 0)
        p.SetBust(bust);
    g.garment.CalculateShapes();
}

// The knitted span of main-stitch row n (from 1, counted up the chart
// from its lowest knitted row, over the front and on down the back).
struct MainStitchRows {
    CGarmentPanelMask mask;
    int bottom = 0;
    explicit MainStitchRows(CGarmentPiece& dolman) : mask(dolman.GetWidthInStitches(), dolman.GetHeightInRows())
    {
        dolman.DrawShapeIntoChart(mask);
        int first = -1, last = -1;
        bottom = mask.GetHeight() - 1;
        while (bottom > 0 && !KnittedSpan(mask, bottom, &first, &last))
            --bottom;
    }
    void operator()(int n, int* l, int* r) { KnittedSpan(mask, bottom - n + 1, l, r); }
};

// A fitted dolman's front read from its chart as its pattern works it:
// from main-stitch row `from` (the body `body` wide) one stitch more a
// side on each row of `increases`, up to row `sleeveRow` - 1; then from
// `sleeveRow` a cast-on a row, right edge first, each of `steps` on both
// sides, and no step on the row after. Main-stitch row n (from 1) is the
// chart's row bottom - n + 1, bottom the chart's lowest knitted row.
void ExpectFittedDolmanFront(CGarmentPiece& dolman, int from, int body, const std::vector<int>& increases,
                             int sleeveRow, const std::vector<int>& steps)
{
    MainStitchRows span(dolman);
    int first = -1, last = -1;
    int l0 = 0, r0 = 0;
    span(from, &l0, &r0);
    EXPECT_EQ(r0 - l0 + 1, body);
    for (int n = from + 1; n < sleeveRow; ++n) {
        const bool increase = std::find(increases.begin(), increases.end(), n) != increases.end();
        int l = 0, r = 0;
        span(n, &l, &r);
        EXPECT_EQ(l0 - l, increase ? 1 : 0) << "row " << n;
        EXPECT_EQ(r - r0, increase ? 1 : 0) << "row " << n;
        l0 = l, r0 = r;
    }
    EXPECT_EQ(r0 - l0 + 1, body + 2 * (int)increases.size()) << "the body before the sleeve";
    int widest = r0 - l0 + 1;
    for (size_t k = 0; k < 2 * steps.size(); ++k) {
        int l = 0, r = 0;
        span(sleeveRow + (int)k, &l, &r);
        const bool rightEdge = k % 2 == 0;
        EXPECT_EQ(r - r0, rightEdge ? steps[k / 2] : 0) << "sleeve row " << k + 1;
        EXPECT_EQ(l0 - l, rightEdge ? 0 : steps[k / 2]) << "sleeve row " << k + 1;
        l0 = l, r0 = r;
        widest += steps[k / 2];
    }
    span(sleeveRow + 2 * (int)steps.size(), &first, &last);
    EXPECT_EQ(last - first + 1, widest) << "the shaping ends after the sleeve's steps";
}

// A fitted dolman read from its chart as its pattern shapes its sides
// (the back worked down, or the front from its lower edge to the waist):
// from main-stitch row `from` (the body `body` wide) `change` stitches a
// side (1 an increase, -1 a decrease) on each row of `shaped` and none on
// any other row up to row `to`.
void ExpectFittedDolmanSides(CGarmentPiece& dolman, int from, int body, const std::vector<int>& shaped, int to,
                             int change)
{
    MainStitchRows span(dolman);
    int l0 = 0, r0 = 0;
    span(from, &l0, &r0);
    EXPECT_EQ(r0 - l0 + 1, body) << "row " << from;
    for (int n = from + 1; n <= to; ++n) {
        const bool shapes = std::find(shaped.begin(), shaped.end(), n) != shaped.end();
        int l = 0, r = 0;
        span(n, &l, &r);
        EXPECT_EQ(l0 - l, shapes ? change : 0) << "row " << n;
        EXPECT_EQ(r - r0, shapes ? change : 0) << "row " << n;
        l0 = l, r0 = r;
    }
}

void ExpectFittedDolmanNarrowing(CGarmentPiece& dolman, int from, int body, const std::vector<int>& decreases, int to)
{
    ExpectFittedDolmanSides(dolman, from, body, decreases, to, -1);
}

} // namespace

// The garment window's dolman (as above, Shoulder shaping cleared) with
// Body shape Fitted and the profile's Shoulder to bust 8 in, shorter than
// the armhole: the bust stretch widens the body's side up to the
// underarm, a row past the sleeve's start. Its outline, read from the
// calculator's numbers: the side from 7.36049 to 9.58576 in (43 to 56
// stitches a half at 5.842 an inch) between y 35.5643 and 28.34646 in
// (rows 271 and 216 at 7.62 an inch), the sleeve from 9.75693 in at y
// 28.47769 (row 217) to 23.45087 in (137 stitches) at y 24.93438 (row
// 190). Worked by hand: the side stops where the sleeve starts, 271 - 217
// = 54 rows for 13 increases a side, 54 = 3 + 3 + 11 x 4 + 4; then the
// sleeve's 137 - 56 = 81 stitches a side over 26 rows, ten steps of 6 and
// three of 7 (widest 274), as the default dolman's. The pattern worked the
// side whole, to row 80, and the sleeve from the side's cut at 9.5453 in
// (55 stitches): 82 a side (18 rows of 6, 8 of 7), 276 at the widest,
// where the chart widened by 13 and then 81 from row 80.
TEST(GarmentDolmanPattern, AFittedDolmansBustReachingPastTheSleevesStartStopsThere)
{
    StyledGarment g;
    ShapeFittedDolman(g, 8, 0, 0);
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    CGarmentPiece& dolman = g.Piece(kPieceDolman);
    const std::string text = InstructionsText(dolman);
    ASSERT_TRUE(Says(text, "( 25 rows ) from beginning of main stitch.Increase at both ends of 3rd row, 2 times.  "
                           "Increase at both ends of 4th row, 11 times.  Work 4 rows in main stitch.  \n"
                           "Sleeve shaping.  Cast on 6 sts at beginning of next 20 rows.  "
                           "Cast on 7 sts at beginning of next 6 rows.  "))
        << text;
    ASSERT_TRUE(Says(text, "( 182 rows ) from beginning of main stitch.\nSleeve shaping.  "
                           "Cast off 6 sts at beginning of next 20 rows.  Cast off 7 sts at beginning of next 6 rows.  "))
        << text;
    // Rows 28 and 31, then every 4th row to 75; the sleeve from row 80.
    std::vector<int> increases = {28, 31};
    for (int n = 35; n <= 75; n += 4)
        increases.push_back(n);
    ExpectFittedDolmanFront(dolman, 25, 86, increases, 80, {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7});
}

// The same with the profile's Armhole depth 6 in and Shoulder to bust 5
// in: the bust reaches the underarm at the row the sleeve starts, and the
// underarm stretch is sent without length (front 44 at 9.58576 in, y
// 26.77165; back 58 at y 13.12336). Worked by hand from the outline: the
// side from 43 to 56 stitches between rows 271 and 204 (35.5643 and
// 26.77165 in x 7.62), 67 rows = 4 x 3 + 5 x 10 + 5, 13 increases a side;
// the sleeve from row 204 to 188 (24.67192 in), 16 rows, eight steps a
// side for 137 - 56 = 81 stitches, seven of 10 and one of 11. Masked as a
// level edge, the stretch without length took the sleeve's first two
// rows out of the chart (a first right step of 20 two rows late), and the
// back, started straight from it, was worked straight to row 263 before
// its 67 rows of shaping.
TEST(GarmentDolmanPattern, AFittedDolmansUnderarmWithoutLengthLeavesTheSleevesStepsToIt)
{
    StyledGarment g;
    ShapeFittedDolman(g, 5, 6, 0);
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    CGarmentPiece& dolman = g.Piece(kPieceDolman);
    const std::string text = InstructionsText(dolman);
    ASSERT_TRUE(Says(text, "( 25 rows ) from beginning of main stitch.Increase at both ends of 4th row, 3 times.  "
                           "Increase at both ends of 5th row, 10 times.  Work 5 rows in main stitch.  \n"
                           "Sleeve shaping.  Cast on 10 sts at beginning of next 14 rows.  "
                           "Cast on 11 sts at beginning of next 2 rows.  "))
        << text;
    ASSERT_TRUE(Says(text, "Cast off 10 sts at beginning of next 14 rows.  Cast off 11 sts at beginning of next 2 rows.  "
                           "Decrease at both ends of 4th row, 3 times.  Decrease at both ends of 5th row, 10 times.  "))
        << text;
    // Rows 29, 33 and 37, then every 5th row to 87; the sleeve from row 93.
    std::vector<int> increases = {29, 33, 37};
    for (int n = 42; n <= 87; n += 5)
        increases.push_back(n);
    ExpectFittedDolmanFront(dolman, 25, 86, increases, 93, {10, 10, 10, 10, 10, 10, 10, 11});
}

// As above with Bust 30 in: the underarm stretch without length lies a
// row below the sleeve's start (y 26.77165 and 26.64042 in, rows 204 and
// 203 at 7.62 an inch, 296 - 204 = 92 and 296 - 203 = 93 rows from the
// lower edge's row 296): the body goes straight on for that row before
// the sleeve's cast-ons.
TEST(GarmentDolmanPattern, AFittedDolmansUnderarmBelowTheSleeveIsWorkedUpToIt)
{
    StyledGarment g;
    ShapeFittedDolman(g, 5, 6, 30);
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    const std::string text = InstructionsText(g.Piece(kPieceDolman));
    EXPECT_TRUE(Says(text, "Work 10 rows in main stitch.  Work straight in main stitch until work measures 12.2in "
                           "( 93 rows ) from beginning of main stitch.\nSleeve shaping.  Cast on 11 sts"))
        << text;
}

// The same dolman's chart: the body's 98 stitches (8.38754 in, 49 a half)
// go straight on for row 93, and the sleeve's steps start on row 94 as
// its pattern's "Cast on 11 sts at beginning of next 2 rows.  Cast on 12
// sts at beginning of next 12 rows.": 11 and then six 12s a side (22.595
// in, 132 stitches, less 49). The one row the body goes on was masked as
// an edge's steps and took the row above as well: no step on row 94, both
// 11s on row 95.
TEST(GarmentDolmanPattern, AFittedDolmansRowUpToTheSleeveLeavesTheSleevesFirstStep)
{
    StyledGarment g;
    ShapeFittedDolman(g, 5, 6, 30);
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    ExpectFittedDolmanFront(g.Piece(kPieceDolman), 92, 98, {}, 94, {11, 12, 12, 12, 12, 12, 12});
}

// The back of the Shoulder to bust 8 in dolman above, worked down from its
// pattern: straight to row 182, then the sleeve's 26 cast-off rows, 183 to
// 208 (112 stitches left). The sleeve runs from y 14.96063 to 11.41732 in
// on the back (rows 114 and 87 at 7.62 an inch): 27 rows, so a row is
// left over after the cast-offs, row 209, before the side's 54 rows (87 to
// 33). Counted from row 210: "3rd row, 2 times" decreases on rows 212 and
// 215, "4th row, 11 times" on 219 to 259, and "Work 4 rows" ends the side
// on row 263, 86 stitches; the waist from y 2.49344 in (row 19, main row
// 296 - 19 = 277) over the 11 rows down to the rib at row 8 widens by 10
// a side: "next 10 rows", the eleventh left straight. The
// pattern went from the cast-offs straight to the side's shaping (a row
// early, "3rd row" where the chart decreases on its 4th), and worked the
// back straight to row 288 before the waist's 11 rows.
TEST(GarmentDolmanPattern, AFittedDolmansBackWorksTheSleevesLeftoverRowBeforeItsSide)
{
    StyledGarment g;
    ShapeFittedDolman(g, 8, 0, 0);
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    CGarmentPiece& dolman = g.Piece(kPieceDolman);
    const std::string text = InstructionsText(dolman);
    EXPECT_TRUE(Says(text, "Cast off 7 sts at beginning of next 6 rows.  Work straight in main stitch until work "
                           "measures 27.4in ( 209 rows ) from beginning of main stitch.Decrease at both ends of 3rd "
                           "row, 2 times.  Decrease at both ends of 4th row, 11 times.  Work 4 rows in main stitch.  "
                           "Work straight in main stitch until work measures 36.4in ( 277 rows ) from beginning of "
                           "main stitch.Increase 1 st at both ends of next 10 rows.  "))
        << text;
    std::vector<int> decreases = {212, 215};
    for (int n = 219; n <= 259; n += 4)
        decreases.push_back(n);
    ExpectFittedDolmanNarrowing(dolman, 208, 112, decreases, 263);
}

// The back of the Bust 30 in dolman above: the sleeve's 14 cast-off rows
// after row 180 end on row 194 (98 stitches). The sleeve runs from y
// 15.22310 to 13.25459 in (rows 116 and 101): 15 rows, one left over; the
// body's side then goes straight on from the sleeve's start down to the
// bust's upper end at 13.12336 in (row 100), one row more. So rows 195 and
// 196 are worked straight, and counted from row 197 "9th row, 3 times"
// decreases on 205, 214 and 223, "10th row, 3 times" on 233, 243 and 253,
// and "Work 10 rows" ends the side on row 263, 86 stitches. The pattern
// left both rows out and decreased two rows early.
TEST(GarmentDolmanPattern, AFittedDolmansBackWorksItsStraightRowBeforeTheBust)
{
    StyledGarment g;
    ShapeFittedDolman(g, 5, 6, 30);
    ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
    CGarmentPiece& dolman = g.Piece(kPieceDolman);
    const std::string text = InstructionsText(dolman);
    EXPECT_TRUE(Says(text, "Cast off 12 sts at beginning of next 12 rows.  Work straight in main stitch until work "
                           "measures 25.7in ( 196 rows ) from beginning of main stitch.Decrease at both ends of 9th "
                           "row, 3 times.  Decrease at both ends of 10th row, 3 times.  Work 10 rows in main stitch.  "))
        << text;
    ExpectFittedDolmanNarrowing(dolman, 194, 98, {205, 214, 223, 233, 243, 253}, 263);
}

// The fitted dolman's waist, on the profiles with Shoulder to bust 8 in
// and 5 in (the profile's own bust): the front's hip-to-waist stretch runs
// from 9.07224 to 7.36049 in (53 to 43 stitches a half at 5.842 an inch)
// over y 1.04987 to 2.49344 in from the lower edge (rows 8 to 19 at 7.62
// an inch): 10 stitches a side over 11 rows. Worked by hand: 11 groups of
// one row, a decrease on each of the first ten and the last left
// straight, from the 106 cast on to 86 on row 10, then straight to row
// 25. The pattern decreased on "next 11 rows", to 84 stitches.
TEST(GarmentDolmanPattern, AFittedDolmansWaistDecreasesOnceAStitch)
{
    for (double shoulderToBust : {8.0, 5.0}) {
        StyledGarment g;
        ShapeFittedDolman(g, shoulderToBust, 0, 0);
        ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
        CGarmentPiece& dolman = g.Piece(kPieceDolman);
        const std::string text = InstructionsText(dolman);
        EXPECT_TRUE(Says(text, "Cast on 106 sts using ")) << text;
        EXPECT_TRUE(Says(text, "shaping as follows:Decrease 1 st at both ends of next 10 rows.  Work straight in "
                               "main stitch until work measures 3.3in ( 25 rows ) from beginning of main stitch."))
            << text;
        ExpectFittedDolmanNarrowing(dolman, 1, 104, {2, 3, 4, 5, 6, 7, 8, 9, 10}, 25);
    }
}

// The back's waist of the fitted dolmans above, with Shoulder to bust 8 in
// (the bust reaching the sleeve) and the profile's own 10 in (the body
// going straight from the underarm at 9.58576 in, y 11.54856 to 9.97375
// in on the back, rows 88 to 76, before the bust). Worked by hand from the
// outline: the bust narrows the back from 56 to 43 stitches a half; for
// 10 in over y 9.97375 to 4.33071 in (rows 76 to 33), 43 rows for 13
// decreases, 14 groups: thirteen of 3 rows ending in a decrease and one
// of 4 rows straight, after the straight rows up to row 296 - 76 = 220:
// decreases on rows 223 to 259, every third, then 4 rows straight. Then the back goes straight at 86 stitches from y
// 4.33071 to 2.49344 in (rows 33 to 19, main row 296 - 19 = 277) and
// widens from 7.36049 to 9.07224 in (43 to 53 a half) down to y 1.04987
// in (row 8, the rib): 11 rows for 10 increases a side, 11 groups of one
// row, so one stitch more a side on each of rows 278 to 287 (106
// stitches), the eleventh row, 288, worked straight (the row on the
// back's lower edge line, y 1.04987 in, row 8), and the rib from there.
// The chart kept 86 stitches on rows 278 and 279 and widened by 3 a side
// on row 280; later it took the row on the lower edge line as rib and the
// words left it unworked.
TEST(GarmentDolmanPattern, AFittedDolmansBackWidensToItsHemOnEachRowItsPatternIncreases)
{
    struct Case {
        double shoulderToBust;
        const char* side;
        std::vector<int> decreases;
    };
    std::vector<int> bustReachingTheSleeve = {212, 215}, underarmFirst;
    for (int n = 219; n <= 259; n += 4)
        bustReachingTheSleeve.push_back(n);
    for (int n = 223; n <= 259; n += 3)
        underarmFirst.push_back(n);
    const Case cases[] = {
        {8, "( 209 rows ) from beginning of main stitch.Decrease at both ends of 3rd row, 2 times.  Decrease at "
            "both ends of 4th row, 11 times.  Work 4 rows in main stitch.  ",
         bustReachingTheSleeve},
        {10, "( 220 rows ) from beginning of main stitch.Decrease at both ends of 3rd row, 13 times.  Work 4 rows "
             "in main stitch.  ",
         underarmFirst},
    };
    const std::vector<int> increases = {278, 279, 280, 281, 282, 283, 284, 285, 286, 287};
    for (const Case& c : cases) {
        StyledGarment g;
        ShapeFittedDolman(g, c.shoulderToBust, 0, 0);
        ASSERT_TRUE(g.garment.GetShapingProblem().IsEmpty());
        CGarmentPiece& dolman = g.Piece(kPieceDolman);
        const std::string text = InstructionsText(dolman);
        EXPECT_TRUE(Says(text, c.side)) << text;
        EXPECT_TRUE(Says(text, "Work straight in main stitch until work measures 36.4in ( 277 rows ) from beginning "
                               "of main stitch.Increase 1 st at both ends of next 10 rows.  Work straight in main "
                               "stitch until work measures 37.8in ( 288 rows ) from beginning of main "
                               "stitch.Change to 3.00mm needles.  Work 1.0in ( 8 rows )  in rib.  "))
            << text;
        SCOPED_TRACE(c.shoulderToBust);
        ExpectFittedDolmanSides(dolman, 208, 112, c.decreases, 277, -1);
        ExpectFittedDolmanSides(dolman, 277, 86, increases, 288, 1);
        MainStitchRows span(dolman);
        int first = 0, last = 0;
        span(288, &first, &last);
        EXPECT_EQ(last - first + 1, 106) << "the row after the last increase";
        span(289, &first, &last);
        EXPECT_EQ(first, -1) << "the rib follows the row after the last increase";
    }
}

namespace {

// A dolman jumper at 5 stitches and 5 rows an inch: lower edge 4 in each
// side of the centre at y 20, the front's last side stretch `side` up to
// the sleeve, the front's sleeve edge `sleeve` from the cuff to the
// side's upper end, and the back's sleeve out to 6.4 in: the chart is
// 2 x 6.4 x 5 = 64 stitches wide (half 32) and 20 x 5 = 100 rows high,
// its first main-stitch row 99. The side goes on the underarm stretch
// (or `sideCode`), straight from the lower edge up to it.
void ShapeProbeDolman(CGarmentDolmanPiece& dolman, double lowerHalf, const CGarmentSegment& side,
                      const CGarmentSegment& sleeve, int sideCode = 44)
{
    SetMetric(0);
    Gauge(dolman, 5, 5, 5, 5);
    Segment(dolman, 41, lowerHalf, 20, 0, 20);
    if (side.a.y != 20)
        Segment(dolman, 42, side.a.x, 20, side.a.x, side.a.y);
    Segment(dolman, sideCode, side.a.x, side.a.y, side.b.x, side.b.y);
    Segment(dolman, 73, sleeve.a.x, sleeve.a.y, sleeve.b.x, sleeve.b.y);
    Segment(dolman, 69, 6.4, 5.6, 4, 4);
}


// The pattern says `sentence` and the chart has the rows' stitches.
void ExpectPatternAndChart(CGarmentPiece& piece, const std::string& sentence,
                           const std::vector<std::pair<int, int>>& rows)
{
    const std::string text = InstructionsText(piece);
    EXPECT_TRUE(Says(text, sentence)) << text;
    ExpectChartRows(piece, rows);
}

CGarmentSegment Edge(double ax, double ay, double bx, double by)
{
    CGarmentSegment s;
    s.a = CDoublePoint{ax, ay};
    s.b = CDoublePoint{bx, by};
    return s;
}

} // namespace

// The side widening from 4 to 4.05 in over y 20 to 16 (rows 100 to 80):
// both ends round to stitch 20, but the chart's left side stands at
// column trunc(32 - 20 + 0.001) = 12 below and trunc(32 - 20.25 + 0.001)
// = 11 above: one stitch more a side over 20 rows, two groups of 10, the
// increase on the 10th row, chart row 99 - 9 = 90 (40 stitches on row
// 91, 42 on row 90 and up to row 80). The pattern counted 0 stitches and
// wrote "Decrease one stitch at both ends of 20th row.", 38 stitches
// where the chart has 42. The sleeve then widens from column 11 to 0, 11
// a side, over 8 rows: 4 steps, 2 once then 3 three times.
TEST(GarmentDolmanPattern, ASideWideningByLessThanAStitchIncreasesAsItsChartWidens)
{
    CGarmentDolmanPiece dolman(nullptr, CKnitDefaults());
    ShapeProbeDolman(dolman, 4, Edge(4, 20, 4.05, 16), Edge(6.4, 14.4, 4.05, 16));
    const std::string text = InstructionsText(dolman);
    EXPECT_TRUE(Says(text, "shaping as follows:Increase at both ends of 10th row, 1 times.  ")) << text;
    EXPECT_TRUE(Says(text, "Sleeve shaping.  Cast on 2 sts at beginning of next 2 rows.  "
                           "Cast on 3 sts at beginning of next 6 rows.  "))
        << text;
    ExpectChartRows(dolman, {{91, 40}, {90, 42}, {80, 42}, {72, 64}});
}

// The side straight from the lower edge to y 19 (5 rows, 36 stitches:
// columns 14 to 49 of the 64), then widening from 3.6 to 4 in (columns 14
// to 12, 2 a side) up to the sleeve at y 16 (row 80): 15 rows in three
// groups of 5, increases on the 5th and 10th (chart rows 90 and 85) and 5
// rows straight at 40 stitches (84 to 80); the sleeve's first cast-on (12
// a side in 8 rows, 3 at a time) on chart row 79, the front's 21st row.
// The pattern's phrase says "5th row, 2 times", 10 rows, and went on to
// the sleeve at once, five rows before the chart. The same whether the
// stretch is the underarm's or, without one, the bust's.
TEST(GarmentDolmanPattern, AFrontsShapedSideIsWorkedUpToTheSleeve)
{
    for (int sideCode : {44, 50}) {
        SCOPED_TRACE(sideCode);
        CGarmentDolmanPiece dolman(nullptr, CKnitDefaults());
        ShapeProbeDolman(dolman, 3.6, Edge(3.6, 19, 4, 16), Edge(6.4, 14.4, 4, 16), sideCode);
        EXPECT_TRUE(Says(InstructionsText(dolman), "Cast on 36 sts using ")) << InstructionsText(dolman);
        ExpectPatternAndChart(dolman,
                              "( 5 rows ) Increase at both ends of 5th row, 2 times.  Work straight in main stitch "
                              "until work measures 4.0in ( 20 rows ) \nSleeve shaping.  Cast on 3 sts at beginning "
                              "of next 8 rows.  ",
                              {{95, 36}, {91, 36}, {90, 38}, {86, 38}, {85, 40}, {80, 40}, {79, 43}, {72, 64}});
    }
}

// The side straight from y 20 up to the sleeve at y 16.93: the chart's
// rows 99 (ToCount(20 x 5) - 1) to 84 (ToCount(16.93 x 5) = 84) keep the
// 40 stitches, 16 rows, and the sleeve (3 stitches a side over y 16.93
// to 16.13, rows 84 to 80: one a row) widens row 83 first. The length is
// 3.07 in, "3.1in", and its own rows, 15.35, were written as 15.
TEST(GarmentDolmanPattern, TheFrontIsWorkedToTheSleeveOverTheRowsItsChartHas)
{
    CGarmentDolmanPiece dolman(nullptr, CKnitDefaults());
    ShapeProbeDolman(dolman, 4, Edge(4, 20, 4, 16.93), Edge(4.6, 16.13, 4, 16.93));
    ExpectPatternAndChart(dolman,
                          "shaping as follows:Work straight in main stitch until work measures 3.1in ( 16 rows ) \n"
                          "Sleeve shaping.  Increase 1 st at both ends of next 3 rows.  ",
                          {{99, 40}, {84, 40}, {83, 42}});
}

// A lower edge 4.05 in a side: the chart's lowest row (99) keeps columns
// trunc(32 - 20.25 + 0.001) = 11 to trunc(32 + 20.25 + 0.001) - 1 = 51,
// 41 stitches, where 2 x 4.05 x 5 = 40.5 cast on 40. A cardigan's left
// front from 4.05 in to its front edge at 1.1 in keeps columns 11 to
// trunc(32 - 5.5 + 0.001) - 1 = 25, 15 stitches (the right front mirrors
// it, 30 in the row), where 2.95 x 5 = 14.75 cast on 14.
TEST(GarmentDolmanPattern, TheCastOnIsTheStitchesOfTheChartsLowestRow)
{
    struct Case {
        double frontEdge; // 0: a jumper
        const char* castOn;
        int lowestRow;
    };
    for (const Case& c : {Case{0, "Cast on 41 sts using ", 41}, Case{1.1, "Cast on 15 sts using ", 30}}) {
        SCOPED_TRACE(c.castOn);
        CGarmentDolmanPiece dolman(nullptr, CKnitDefaults());
        ShapeProbeDolman(dolman, 4.05, Edge(4.05, 20, 4.05, 16), Edge(6.4, 14.4, 4.05, 16));
        if (c.frontEdge != 0) {
            Segment(dolman, 41, 4.05, 20, c.frontEdge, 20);
            Segment(dolman, 51, c.frontEdge, 0, c.frontEdge, 20);
        }
        ExpectPatternAndChart(dolman, c.castOn, {{99, c.lowestRow}, {80, c.lowestRow}});
    }
}

// The side straight for 15 rows at 30 stitches (columns 17 to 46), then
// widening from 3 to 4 in (5 a side) over y 17 to 16, 5 rows: an
// increase on each, chart rows 84 to 80 (32 to 40 stitches). The sleeve
// from 4 to 4.6 in (3 a side) over y 16 to 15.2, 4 rows: an increase on
// each of its first 3 rows, 79 to 77 (42, 44, 46), the fourth straight.
// The side's last mask took row 79 at its own 40 stitches, and the chart
// widened 40, 44, 46.
TEST(GarmentDolmanPattern, ASideShapedOnEveryRowLeavesTheSleevesFirstRowToIt)
{
    CGarmentDolmanPiece dolman(nullptr, CKnitDefaults());
    ShapeProbeDolman(dolman, 3, Edge(3, 17, 4, 16), Edge(4.6, 15.2, 4, 16));
    ExpectPatternAndChart(dolman,
                          "( 15 rows ) Increase 1 st at both ends of next 5 rows.  \nSleeve shaping.  "
                          "Increase 1 st at both ends of next 3 rows.  ",
                          {{85, 30}, {84, 32}, {83, 34}, {82, 36}, {81, 38}, {80, 40}, {79, 42}, {78, 44}, {77, 46},
                           {76, 46}});
}

// A Back at 5 stitches and 5 rows an inch: hem 4 in from the centre at
// y 20, its side widening from 4 to 4.05 in up to y 16 (rows 100 to 80),
// then the underarm out to 6.4 in at y 14.4 (row 72), straight up to the
// top: the chart is 2 x 6.4 x 5 = 64 stitches wide (half 32), 100 rows
// high, its first main-stitch row 99. Both ends of the side round to
// stitch 20, but the chart's left side stands at column
// trunc(32 - 20 + 0.001) = 12 below and trunc(32 - 20.25 + 0.001) = 11
// above: one stitch more a side over 20 rows, the increase on the 10th
// row, chart row 99 - 9 = 90 (40 stitches on row 91, 42 from row 90 up
// to row 80). The pattern counted 0 stitches and wrote "Decrease one
// stitch at both ends of 20th row.", 38 stitches where the chart has 42.
// The underarm then widens from column 11 to 0, 11 a side, over 8 rows:
// 4 steps, 2 once then 3 three times (counted apart, 12: 3 four times),
// a side on each row from chart row 79, the right side's first (the
// right side mirrors the left about the hem, columns 12 + 51 = 63): 42 +
// 2 = 44, 46, 49, 52, 55, 58, 61, 64 on rows 79 to 72. Counted on its
// own, the right side stood at column trunc(32 + 20.25 + 0.001) = 52,
// one short of the left's mirror: 43, 45, 48 and 63 at the widest.
TEST(GarmentBodyPattern, ASideWideningByLessThanAStitchIncreasesAsItsChartWidens)
{
    SetMetric(0);
    CGarmentBodyPiece back(nullptr, CKnitDefaults(), 2);
    Gauge(back, 5, 5, 5, 5);
    Segment(back, 0, 0, 20, 4, 20);
    Segment(back, 9, 4, 20, 4.05, 16);
    Segment(back, 4, 4.05, 16, 6.4, 14.4);
    Segment(back, 5, 6.4, 14.4, 6.4, 0);
    Segment(back, 2, 6.4, 0, 0, 0);
    ASSERT_EQ(back.GetWidthInStitches(), 64);
    const std::string text = InstructionsText(back);
    EXPECT_TRUE(Says(text, "Cast on 40 sts using 3.00mm needles.  Work pattern from picture knit chart working shaping "
                           "as follows:Increase at both ends of 10th row, 1 times.  "))
        << text;
    EXPECT_TRUE(Says(text, "Cast on 2 sts at beginning of next 2 rows.  Cast on 3 sts at beginning of next 6 rows.  "))
        << text;
    ExpectChartRows(back, {{99, 40}, {91, 40}, {90, 42}, {80, 42}, {79, 44}, {78, 46}, {77, 49}, {76, 52},
                           {75, 55}, {74, 58}, {73, 61}, {72, 64}});
}
// The fitted dolman's back neck (as above, Shoulder to bust 8 in), worked
// by hand from its pattern up the chart: 234 at row 152, then 4 cast on at
// a neck edge on each of rows 151 to 148 and 5 on rows 147 and 146 (260,
// the neck 14 wide). Even rows are right-side rows (the sleeve's first
// cast-on, at the right edge, falls on row 216), so row 145 is worked
// across both sides at 260 and the 14 are cast on with the right side
// facing on row 144: 274 from there on, never open again.
TEST(GarmentDolmanPattern, AFittedDolmansBackNeckStaysClosedAfterItsCastOn)
{
    StyledGarment g;
    ShapeFittedDolman(g, 8, 0, 0);
    CGarmentPiece& dolman = g.Piece(kPieceDolman);
    const int expected[] = {234, 238, 242, 246, 250, 255, 260, 260, 274, 274, 274, 274};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(ChartRowCells(dolman, 152 - i), expected[i]) << "row " << 152 - i;
}

namespace {

// A Back at 5 stitches and 5 rows an inch, 6.4 in a half (64 stitches,
// the chart's half 32), whose edges end between stitches. The chart's
// left side stands at column trunc(32 - 5x + 0.001) for an edge at x.
void ShapeBackBetweenStitches(CGarmentBodyPiece& back)
{
    Outline(back, {{0, 0, 20, 6.4, 20}, {9, 6.4, 20, 6.1, 15}, {3, 6.1, 15, 6.1, 10}, {15, 6.1, 10, 4.92, 10},
                   {19, 4.92, 9.6, 4, 8}, {5, 4, 8, 3.02, 1}, {2, 3.02, 1, 1.6, 0}, {12, 1.1, 0, 0.6, 0.4},
                   {13, 0.6, 0.4, 0, 0.4}});
}

} // namespace

// The Back above, worked by hand from its outline (c(x) = trunc(32 - 5x +
// 0.001), the chart's left column at x; rows ToCount(5y)):
//   armhole cast-off from 6.1 to 4.92 in: c = 1 to 7, 6 stitches (5 x
//   1.18 = 5.9 counted 5)
//   armhole from 4.92 to 4 in over y 9.6 to 8 (rows 48 to 40): c = 7 to
//   12, 5 stitches in 8 rows, 6 groups: 1 four times, 2 twice (counted
//   apart 24 - 20 = 4)
//   raglan from 4 to 3.02 in over y 8 to 1 (rows 40 to 5): c = 12 to 16,
//   4 stitches in 35 rows, every 7th row (counted apart 20 - 15 = 5)
//   shoulder from 3.02 to 1.6 in over y 1 to 0 (rows 5 to 0): c = 16 to
//   24, 8 stitches in two steps of 4 (counted apart 15 - 8 = 7: 3 and 4)
//   left beyond the neck at 1.1 in: c = 24 to trunc(32 - 5.5 + 0.001) =
//   26, 2 stitches (counted apart 8 - 5 = 3)
TEST(GarmentBodyPattern, EdgesStartingBetweenStitchesCountTheChartsColumns)
{
    CGarmentBodyPiece back(nullptr, CKnitDefaults(), 2);
    ShapeBackBetweenStitches(back);
    ASSERT_EQ(back.GetWidthInStitches(), 64);
    const std::string text = InstructionsText(back);
    struct Case {
        const char* edge;
        const char* sentence;
    };
    const Case cases[] = {
        {"armhole cast-off", "Armhole ShapingCast off 6 sts at beginning of next 2 rows.  "},
        {"armhole", "Decrease 1 st at both ends of next 4 rows.  Decrease at both ends of 2nd row, 1 times.  Work 2 "
                    "rows in main stitch.  "},
        {"raglan", "Decrease at both ends of 7th row, 4 times.  "},
        {"shoulder", "Neck and Shoulder ShapingCast off 4 sts at beginning of next 4 rows.  "},
        {"shoulder left beyond the neck", "Cast off remaining 2 sts at each side.  "},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Says(text, c.sentence)) << c.edge << "\n" << text;
}

// A cardigan's left front reaching 0.5 in past the centre line, at 5
// stitches and 5 rows an inch, its side as the Back's above: hem 4 in
// out at y 20, the side widening to 4.05 in at y 16, the underarm out
// to 6.4 in at y 14.4. The chart is (6.4 + 0.5) x 2 x 5 = 69 stitches
// wide, its columns measured from x = -0.5: an edge at x stands at
// column trunc(34.5 - 5 (x + 0.5) + 0.001), 12 at 4 in, 11 at 4.05 and 0
// at 6.4. So the side widens by one over its 20 rows (chart rows 99 to
// 80), on the 10th (row 90), and the underarm by 11 over 8 rows, a step
// every other row: 2, then 3 three times, on rows 78, 76, 74 and 72
// (main rows 22 to 28; the left front, the chart's right half, a row
// sooner), the side's 10 rows left after its increase worked straight up
// to the underarm's first, main row 21 (chart row 79).
// Counted from the centre line (by ToCount), the side's ends both fell
// on stitch 20, "Decrease one stitch at side edge of 20th row.", and
// the underarm took 12.
TEST(GarmentBodyPattern, ACardiganFrontReachingPastTheCentreCountsTheChartsColumns)
{
    CGarmentBodyPiece front(nullptr, CKnitDefaults(), 1);
    Outline(front, {{0, 4, 20, -0.5, 20}, {20, -0.5, 20, -0.5, 0}, {9, 4, 20, 4.05, 16},
                    {4, 4.05, 16, 6.4, 14.4}, {5, 6.4, 14.4, 6.4, 0}, {2, 6.4, 0, -0.5, 0}});
    ASSERT_EQ(front.GetWidthInStitches(), 69);
    const std::string text = InstructionsText(front);
    EXPECT_TRUE(Says(text, "shaping as follows:Increase at side edge of 10th row, 1 times.  Work straight in main "
                           "stitch until work measures 4.0in ( 20 rows ) Cast on 2 sts at beginning of next row.  "
                           "Work one row.  Cast on 3 sts at beginning of next row and following 2 alt. rows.  "))
        << text;
    const CGarmentPanelMask mask = ChartOf(front);
    const std::pair<int, int> leftColumns[] = {{99, 12}, {91, 12}, {90, 11}, {79, 11}, {78, 9},
                                               {76, 6},  {74, 3},  {72, 0}};
    for (const auto& [row, column] : leftColumns) {
        int first = -1, last = -1;
        KnittedSpan(mask, row, &first, &last);
        EXPECT_EQ(first, column) << "row " << row;
    }
}
// A jumper Front at 5 stitches and 5 rows an inch, 6.3 in a half: the
// chart is trunc(2 x 6.3 x 5) = 63 wide (half 31.5), its hem on columns 0
// and 62, so a row's right side mirrors its left about 62. Worked by
// hand: the neck's base at 1.0 in and y 1.8 (chart row 8) stands at
// column trunc(31.5 - 5 + 0.001) = 26, its mirror 62 - 26 = 36: 11
// stitches placed on the holder (2 x 1.0 x 5 = 10 counted apart). The
// neck widens to 1.52 in, column trunc(31.5 - 7.6 + 0.001) = 23, 3 a
// side (7 - 5 = 2 counted apart), over y 1.6 to 0.4 (rows 8 to 2): 6 rows
// in 4 groups, 1, 1, 2, 2: the next 2 rows, the 2nd row after, 2 rows
// straight. Main-stitch row n is chart row 100 - n: 91 rows at 63, row
// 92 (chart 8) 52, then 50, 48, 48, 46 up to the top. The chart's right
// side of the neck stood at trunc(31.5 + 5 + 0.001) - 1 = 35, a column
// short of the mirror.
TEST(GarmentBodyPattern, TheNeckCountsTheChartsColumnsAndItsRightSideMirrorsItsLeft)
{
    CGarmentBodyPiece front(nullptr, CKnitDefaults(), 1);
    Outline(front, {{0, 0, 20, 6.3, 20}, {1, 6.3, 20, 6.3, 0}, {2, 6.3, 0, 1.52, 0}, {11, 1.52, 0, 1.52, 0.4},
                    {12, 1.52, 0.4, 1.0, 1.6}, {13, 1.0, 1.8, 0, 1.8}});
    ASSERT_EQ(front.GetWidthInStitches(), 63);
    ExpectPatternAndChart(front,
                          "( 91 rows ) \nNeck ShapingPlace centre 11 sts of next row on holder.  Decrease 1 st at "
                          "neck edge of next 2 rows.  Decrease at neck edge of 2nd row, 1 times.  Work 2 rows in main "
                          "stitch.  ",
                          {{9, 63}, {8, 52}, {7, 50}, {6, 48}, {5, 48}, {4, 46}, {0, 46}});
    const CGarmentPanelMask mask = ChartOf(front);
    for (int x = 0; x < 63; ++x)
        EXPECT_EQ(mask.IsNormal(x, 8), x < 26 || x > 36) << "column " << x;
}

// A Back 6.4 in a half at 5 stitches an inch (64 wide, half 32) whose hem
// reaches 4.06 in: the chart's lowest row (99) keeps columns trunc(32 -
// 20.3 + 0.001) = 11 to its mirror about the hem, trunc(32 + 20.3 +
// 0.001) - 1 = 51: 41 stitches, where 2 x 4.06 x 5 = 40.6 cast on 40. A
// cardigan's left front from 4.06 in to its front edge at 1.1 in keeps
// columns 11 to trunc(32 - 5.5 + 0.001) - 1 = 25, 15 stitches (the right
// front mirrors it, 30 in the row), where 2.96 x 5 = 14.8 cast on 14.
TEST(GarmentBodyPattern, TheCastOnIsTheStitchesOfTheChartsLowestRow)
{
    struct Case {
        int which;
        double frontEdge; // 0: a jumper's or a back's hem to the centre
        const char* castOn;
        int lowestRow;
    };
    for (const Case& c : {Case{2, 0, "Cast on 41 sts using ", 41}, Case{1, 1.1, "Cast on 15 sts using ", 30}}) {
        SCOPED_TRACE(c.castOn);
        CGarmentBodyPiece piece(nullptr, CKnitDefaults(), c.which);
        Outline(piece, {{0, 4.06, 20, c.frontEdge, 20}, {1, 4.06, 20, 4.06, 16}, {4, 4.06, 16, 6.4, 14.4},
                        {5, 6.4, 14.4, 6.4, 0}, {2, 6.4, 0, c.frontEdge, 0}});
        if (c.frontEdge != 0)
            Segment(piece, 20, c.frontEdge, 20, c.frontEdge, 0);
        ASSERT_EQ(piece.GetWidthInStitches(), 64);
        ExpectPatternAndChart(piece, c.castOn, {{99, c.lowestRow}, {80, c.lowestRow}});
    }
}

namespace {

// Every row of a piece's chart, read up from its lowest row: each {row,
// stitches} holds from that row up to the next listed row, the last up to
// the chart's top row (0).
void ExpectEveryChartRow(CGarmentPiece& piece, const std::vector<std::pair<int, int>>& runs)
{
    std::vector<std::pair<int, int>> rows;
    for (size_t i = 0; i < runs.size(); ++i) {
        const int upTo = i + 1 < runs.size() ? runs[i + 1].first + 1 : 0;
        for (int row = runs[i].first; row >= upTo; --row)
            rows.emplace_back(row, runs[i].second);
    }
    ASSERT_EQ((int)rows.size(), piece.GetHeightInRows());
    ExpectChartRows(piece, rows);
}

} // namespace

// Whole pieces, their charts read row by row against their patterns. At 5
// stitches and 5 rows an inch, 6.3 in a half (63 wide, the hem on columns
// 0 and 62), 20 in long: main-stitch row n is chart row 100 - n. The
// counts follow the pattern's words, worked by hand:
//   Front: 91 rows at 63; row 92 places the centre 11 on a holder (52),
//   rows 93 and 94 decrease at each neck edge (50, 48), row 96 once more
//   (46), then straight to row 100.
//   Back, with the same neck: 50 rows at 63; 6 cast off on rows 51 and 52
//   (57, 51); a decrease at both ends on rows 53 to 56 (49 to 43) and 58
//   (41); straight at 41 to row 91; the neck as the Front's, 41 - 11 = 30,
//   28, 26 and 24, and straight to row 100 as the Front (cast off after
//   row 98, the back was two rows short of its chart and of the Front).
TEST(GarmentBodyPattern, AWholeBackAndFrontAreChartedRowByRowAsTheirPatternsWorkThem)
{
    const std::initializer_list<OutlineEdge> neck = {{11, 1.52, 0, 1.52, 0.4}, {12, 1.52, 0.4, 1.0, 1.6},
                                                     {13, 1.0, 1.8, 0, 1.8}};
    CGarmentBodyPiece front(nullptr, CKnitDefaults(), 1);
    Outline(front, {{0, 0, 20, 6.3, 20}, {1, 6.3, 20, 6.3, 0}, {2, 6.3, 0, 1.52, 0}});
    Outline(front, neck);
    EXPECT_TRUE(Says(InstructionsText(front), "until work measures 18.2in ( 91 rows ) \nNeck ShapingPlace centre 11 "
                                              "sts of next row on holder.  Decrease 1 st at neck edge of next 2 rows.  "
                                              "Decrease at neck edge of 2nd row, 1 times.  Work 2 rows in main "
                                              "stitch.  Continue straight at neck edge until work measures 20.0in ( "
                                              "100 rows ) Cast off remaining sts.  "))
        << InstructionsText(front);
    ExpectEveryChartRow(front, {{99, 63}, {8, 52}, {7, 50}, {6, 48}, {4, 46}});

    CGarmentBodyPiece back(nullptr, CKnitDefaults(), 2);
    Outline(back, {{0, 0, 20, 6.3, 20}, {1, 6.3, 20, 6.3, 10}, {15, 6.3, 10, 5.02, 10}, {19, 5.02, 9.6, 4, 8},
                   {5, 4, 8, 4, 0}, {2, 4, 0, 1.52, 0}});
    Outline(back, neck);
    EXPECT_TRUE(Says(InstructionsText(back),
                     "until work measures 10.0in ( 50 rows ) ending with a WS row.  \nArmhole ShapingCast off 6 sts at "
                     "beginning of next 2 rows.  Decrease 1 st at both ends of next 4 rows.  Decrease at both ends of "
                     "2nd row, 1 times.  Work 2 rows in main stitch.  Work straight in main stitch Continue straight "
                     "at armhole side until work measures 18.2in ( 91 rows ) \nNeck ShapingPlace centre 11 sts of next "
                     "row on holder.  Working both sides at once Decrease 1 st at neck edge of next 2 rows.  Decrease "
                     "at neck edge of 2nd row, 1 times.  Work 2 rows in main stitch.  Continue straight at neck edge "
                     "until work measures 20.0in ( 100 rows ) Cast off remaining sts.  "))
        << InstructionsText(back);
    ExpectEveryChartRow(back, {{99, 63}, {49, 57}, {48, 51}, {47, 49}, {46, 47}, {45, 45}, {44, 43}, {42, 41},
                               {8, 30}, {7, 28}, {6, 26}, {4, 24}});
}

// A Back at 5 stitches and 5 rows an inch, 6.3 in a half (63 wide, half
// 31.5), its hem at y 20 and its underarm step at y 10.3, 6.3 in to 5.02
// in. Worked by hand: the chart's rows are trunc(5y): the hem row 100,
// the step's row trunc(51.5) = 51, so main-stitch rows 1 to 49 (chart 99
// to 51) keep all 63 and the cast-off, trunc(31.5 - 25.1 + 0.001) = 6 a
// side, starts on row 50 (chart 50). The length 9.7 in counted once,
// trunc(48.5) = 48 rows, cast off on row 49, where the chart is whole.
TEST(GarmentBodyPattern, TheSideIsWorkedUpToTheUnderarmOverTheRowsItsChartHas)
{
    CGarmentBodyPiece back(nullptr, CKnitDefaults(), 2);
    Outline(back, {{0, 0, 20, 6.3, 20}, {1, 6.3, 20, 6.3, 10.3}, {15, 6.3, 10.3, 5.02, 10.3},
                   {5, 5.02, 10.3, 5.02, 0}, {2, 5.02, 0, 0, 0}});
    ASSERT_EQ(back.GetWidthInStitches(), 63);
    EXPECT_TRUE(Says(InstructionsText(back), "until work measures 9.7in ( 49 rows ) ending with a WS row.  \nArmhole "
                                             "ShapingCast off 6 sts at beginning of next 2 rows.  "))
        << InstructionsText(back);
    ExpectChartRows(back, {{99, 63}, {51, 63}});
    EXPECT_LT(ChartRowCells(back, 50), 63);
}

// A jumper Front with a placket, at 5 stitches and 5 rows an inch, 6.3 in
// a half (63 wide, half 31.5, the hem on columns 0 and 62): the placket's
// edge at 1.04 in stands at column trunc(31.5 - 5.2 + 0.001) = 26, its
// mirror 62 - 26 = 36, so the chart opens columns 26 to 36, 11 stitches
// (2 x 1.04 x 5 = 10.4 counted once, 10). Its base at y 8 is row 40: 60
// rows whole, the opening from chart row 39 up.
TEST(GarmentBodyPattern, ThePlacketCastsOffTheStitchesItsChartOpens)
{
    CGarmentBodyPiece front(nullptr, CKnitDefaults(), 1);
    Outline(front, {{0, 0, 20, 6.3, 20}, {1, 6.3, 20, 6.3, 0}, {2, 6.3, 0, 1.04, 0}, {76, 1.04, 0, 1.04, 8},
                    {77, 1.04, 8, 0, 8}});
    ASSERT_EQ(front.GetWidthInStitches(), 63);
    EXPECT_TRUE(Says(InstructionsText(front), "until work measures 12.0in ( 60 rows ) Cast off 11 sts in centre of "
                                              "next row.  "))
        << InstructionsText(front);
    const CGarmentPanelMask mask = ChartOf(front);
    for (int x = 0; x < 63; ++x) {
        EXPECT_TRUE(mask.IsNormal(x, 40)) << "column " << x;
        EXPECT_EQ(mask.IsNormal(x, 39), x < 26 || x > 36) << "column " << x;
    }
}

// A dolman 6.4 in a half at 5 stitches an inch (64 wide, half 32) over a
// lower edge of 4 in, whose neck or front opening has a half width of
// 1.04 in. Worked by hand: the lower edge keeps columns trunc(32 - 20 +
// 0.001) = 12 to trunc(32 + 20 + 0.001) - 1 = 51 (their sum 63 the
// mirror); the opening's left side stands at column trunc(32 - 5.2 +
// 0.001) = 26, its mirror 63 - 26 = 37: 12 stitches (2 x 1.04 x 5 = 10.4
// counted once, 10; the chart's right side counted on its own, trunc(32 +
// 5.2 + 0.001) - 1 = 36, opened 11). The neck's base at y 2 is row 10,
// the opening from chart row 9 up; the front opening's at y 6 row 30,
// from chart row 29 up.
TEST(GarmentDolmanPattern, ANeckOrFrontOpeningTakesTheCentreStitchesItsChartOpens)
{
    struct Case {
        int base, side; // the opening's level edge and its side
        double y;
        const char* sentence;
        int row;
    };
    for (const Case& c : {Case{49, 47, 2, "Place centre 12 sts of next row on holder.  ", 9},
                          Case{83, 82, 6, "Front openingCast off 12 sts in centre of next row.  ", 29}}) {
        SCOPED_TRACE(c.sentence);
        CGarmentDolmanPiece dolman(nullptr, CKnitDefaults());
        ShapeProbeDolman(dolman, 4, Edge(4, 20, 4, 16), Edge(6.4, 14.4, 4, 16));
        Segment(dolman, c.base, 1.04, c.y, 0, c.y);
        Segment(dolman, c.side, 1.04, 0, 1.04, c.y);
        ASSERT_EQ(dolman.GetWidthInStitches(), 64);
        EXPECT_TRUE(Says(InstructionsText(dolman), c.sentence)) << InstructionsText(dolman);
        const CGarmentPanelMask mask = ChartOf(dolman);
        for (int x = 12; x < 52; ++x) {
            EXPECT_TRUE(mask.IsNormal(x, c.row + 1)) << "column " << x;
            EXPECT_EQ(mask.IsNormal(x, c.row), x < 26 || x > 37) << "column " << x;
        }
    }
}
