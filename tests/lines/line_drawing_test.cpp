#include "view/view_fixture.h"

#include "chart/cell.h"
#include "document/design_types.h"
#include "foundation/program_settings.h"
#include "lines/line_list.h"
#include "lines/line_stitch_drawing.h"
#include "palette/palette_colour.h"
#include "palette/symbol_cell_drawing.h"
#include "palette/symbol_set.h"
#include "platform/base/folders.h"
#include "printing/output_device.h"
#include "stitches/knot_bead_glyphs.h"
#include "view/colour_codes.h"

#include <cmath>
#include <vector>
#include <utility>

namespace {

constexpr COLORREF kDrawingWhite = RGB(255, 255, 255);
constexpr COLORREF kDarkRed = RGB(100, 0, 0);

CLineSegment DrawnLine(double x1, double y1, double x2, double y2, int colour = 1)
{
    CLineSegment line;
    line.SetStart(CDoublePoint(x1, y1));
    line.SetEnd(CDoublePoint(x2, y2));
    line.SetColour(colour);
    line.SetWidth(GetNormalLineWidth());
    return line;
}

// Pixels where two canvases of one size differ.
int DifferingPixels(Canvas& a, Canvas& b)
{
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            differing += a.At(x, y) != b.At(x, y);
    return differing;
}

class LineDrawingTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Plain lines, not shaded threads.
        SetUseOldStitchLines(1);
    }
};

} // namespace

TEST(PullPointTowardTest, PullsByHalfTheWidthUnlessTheLineIsTooShort)
{
    CDoublePoint from(0, 0);
    // 0.7 cell: never pulled, and the flag is left as it was.
    CDoublePoint p = PullPointToward(CDoublePoint(0.8, 0), from, 0.6);
    EXPECT_TRUE(WasLastPullLimited());
    p = PullPointToward(CDoublePoint(0.7, 0), from, 0.1);
    EXPECT_EQ(p, from);
    EXPECT_TRUE(WasLastPullLimited());

    struct Case {
        double width;
        double pull;
        BOOL limited;
    } cases[] = {{0.6, 0.35, TRUE}, {0.1, 0.15, FALSE}};
    for (const Case& c : cases) {
        p = PullPointToward(CDoublePoint(0.8, 0), from, c.width);
        EXPECT_NEAR(p.x, c.pull, 1e-9) << c.width;
        EXPECT_EQ(p.y, 0.0);
        EXPECT_EQ(WasLastPullLimited(), c.limited) << c.width;
    }

    CLineSegment line = DrawnLine(1, 1, 1, 3);
    EXPECT_NEAR(line.GetPulledStart(0.4).y, 1.3, 1e-9);
    EXPECT_NEAR(line.GetPulledEnd(0.4).y, 2.7, 1e-9);
}

TEST_F(LineDrawingTest, PixelWidthFollowsZoomAndWidthWord)
{
    struct Case {
        int cell;
        int width;
        int pixels;
    } cases[] = {{9, 256, 1}, {9, 512, 2}, {9, 1024, 3}, {36, 256, 4}, {36, 512, 8}, {36, 1024, 12}};
    for (const Case& c : cases) {
        Place(c.cell, 0, 0);
        EXPECT_EQ(GetLinePixelWidth(1, c.width), c.pixels) << c.cell << " " << c.width;
    }
    // Needlepoint triples, a shown fabric quadruples, templates double.
    Place(9, 0, 0);
    doc->SetDesignType(16);
    EXPECT_EQ(GetLinePixelWidth(1, 256), 3);
    doc->SetDesignType(1);
    view->SetFabricType(2);
    EXPECT_EQ(GetLinePixelWidth(1, 256), 4);
    doc->SetTemplate(TRUE);
    EXPECT_EQ(GetLinePixelWidth(1, 256), 8);
}

TEST_F(LineDrawingTest, ThickLineIsAHalvedOutlineUnderTheBody)
{
    // Long stitch: lines are never shaded threads. Cell 20, width 256:
    // p = 8 x 20 x 1.5 / 36 = 6.67 -> 7; outer 8, inner 5.
    doc->SetDesignType(0x40000);
    Place(20, 0, 0);
    Canvas canvas(200, 200);
    Section section(canvas);
    CLineList run;
    run.Add(DrawnLine(1, 2, 6, 2));
    run.DrawRun();
    EXPECT_EQ(canvas.At(60, 40), kRed);
    EXPECT_EQ(canvas.At(60, 38), kRed);
    EXPECT_EQ(canvas.At(60, 43), kDarkRed);
    EXPECT_EQ(canvas.At(60, 46), kDrawingWhite);
    // The ends are pulled in by 7 / 20 / 2 + 0.1 cell = 5.5 pixels, less
    // than the outline pen's half width.
    EXPECT_EQ(canvas.At(20, 40), kDrawingWhite);
    EXPECT_EQ(canvas.At(120, 40), kDrawingWhite);
    EXPECT_NE(canvas.At(26, 40), kDrawingWhite);
}

// A long stitch shown as a symbol box (display type 2): a band of half a
// cell each side of the line, outlined in the grid colour -3 with a pen of
// a tenth of a cell. Cell 20, worked by hand: vertical ox = 10, horizontal
// oy = 10; the falling diagonal ox = (20 + 2) / 4 = 5, oy = -22 / 4 = -5.
TEST_F(LineDrawingTest, ALongStitchInSymbolDisplayIsABandRoundTheLine)
{
    doc->SetDesignType(0x40000);
    doc->SetSpecialColourRGB(-3, 0, 0, 0);
    view->SetBackstitchDisplayType(2);
    Place(20, 0, 0);
    const COLORREF black = RGB(0, 0, 0), white = kDrawingWhite;
    const struct {
        double x1, y1, x2, y2;
        std::vector<std::pair<POINT, COLORREF>> pixels;
    } cases[] = {
        // (40,20)-(40,100): band x 30..50.
        {2, 1, 2, 5, {{{30, 60}, black}, {{50, 60}, black}, {{40, 20}, black}, {{40, 100}, black},
                      {{26, 60}, white}, {{54, 60}, white}, {{34, 30}, white}}},
        // (20,40)-(120,40): band y 30..50.
        {1, 2, 6, 2, {{{70, 30}, black}, {{70, 50}, black}, {{20, 40}, black}, {{70, 26}, white},
                      {{70, 54}, white}, {{30, 34}, white}}},
        // (20,20)-(80,80): corners (15,25), (75,85), (85,75), (25,15).
        {1, 1, 4, 4, {{{45, 55}, black}, {{55, 45}, black}, {{35, 65}, white}, {{65, 35}, white}}},
    };
    for (const auto& c : cases) {
        Canvas canvas(200, 200);
        {
            Section section(canvas);
            DrawLine(DrawnLine(c.x1, c.y1, c.x2, c.y2));
        }
        for (const auto& [at, colour] : c.pixels)
            EXPECT_EQ(canvas.At(at.x, at.y), colour) << c.x1 << "," << c.y1 << " at " << at.x << "," << at.y;
    }
}

TEST_F(LineDrawingTest, JoinedRunIsOneOutlineWithRoundCaps)
{
    doc->SetDesignType(0x40000);
    view->SetBackstitchDisplayType(0);
    Place(20, 0, 0);
    Canvas canvas(200, 200);
    Section section(canvas);
    CLineList list;
    // Three half-cell lines end to start, running right to left: the
    // first continues the starting direction, so all three join.
    list.Add(DrawnLine(2.5, 2, 2, 2));
    list.Add(DrawnLine(2, 2, 1.5, 2));
    list.Add(DrawnLine(1.5, 2, 1, 2));
    std::vector<POINT> outline = list.BuildRunOutline(DrawnLine(2.5, 2, 2, 2), 8, 7);
    // 2n + 2c + 2 points with c = 8 / 2 + 1 caps steps.
    EXPECT_EQ(outline.size(), 2u * 3 + 2 * 5 + 2);
    EXPECT_EQ(outline.front().x, outline.back().x);
    EXPECT_EQ(outline.front().y, outline.back().y);

    list.Draw(FALSE);
    // One body from x 20 to 50, joined without gaps.
    for (int x = 20; x <= 50; x += 5)
        EXPECT_EQ(canvas.At(x, 40), kRed) << x;
    // The cap is round: beyond the end on the axis, but not at the corner.
    EXPECT_EQ(canvas.At(52, 40), kDarkRed);
    EXPECT_EQ(canvas.At(52, 36), kDrawingWhite);
    EXPECT_EQ(canvas.At(53, 40), kDrawingWhite);
    EXPECT_EQ(canvas.At(16, 40), kDarkRed);
    EXPECT_EQ(canvas.At(16, 36), kDrawingWhite);
    EXPECT_EQ(canvas.At(16, 43), kDrawingWhite);
}

TEST_F(LineDrawingTest, ALineTooShortForTheCapsIsADot)
{
    Place(20, 0, 0);
    CLineList list;
    list.Add(DrawnLine(1, 1, 1.01, 1));
    std::vector<POINT> dot = list.BuildRunOutline(DrawnLine(1, 1, 1.01, 1), 6, 6);
    // A circle of 2c points around the point, closed: c = 6 / 2 + 1.
    ASSERT_EQ(dot.size(), 2u * 4 + 1);
    EXPECT_EQ(dot[0].x, 20 + 3);
    EXPECT_EQ(dot[0].y, 20);
}

TEST_F(LineDrawingTest, HiddenBackstitchShadeDrawsNoRun)
{
    doc->SetDesignType(0x40000);
    view->SetBackstitchDisplayType(0);
    Place(20, 0, 0);
    GetActivePaletteColour(1)->SetBackstitchShade(SHADE_INVISIBLE);
    Canvas canvas(200, 200);
    Section section(canvas);
    CLineList list;
    list.Add(DrawnLine(1, 2, 1.5, 2));
    list.Add(DrawnLine(1.5, 2, 2, 2));
    list.Draw(FALSE);
    list.DrawRun();
    EXPECT_EQ(canvas.Inked(), 0);
}

TEST_F(LineDrawingTest, InvertCodeLineDrawnTwiceLeavesNoTrace)
{
    Place(20, 0, 0);
    Canvas canvas(200, 200);
    canvas.Clear(RGB(30, 60, 90));
    Section section(canvas);
    CLineSegment line = DrawnLine(1, 1, 5, 4);
    DrawLineSegment(line, COLOUR_INVERT, -1);
    EXPECT_LT(canvas.Count(RGB(30, 60, 90)), 200 * 200);
    DrawLineSegment(line, COLOUR_INVERT, -1);
    EXPECT_EQ(canvas.Count(RGB(30, 60, 90)), 200 * 200);
}

TEST_F(LineDrawingTest, ErasingABeadFillsACircleOfTheCellInTheBackground)
{
    Place(20, 0, 0);
    Canvas canvas(100, 100);
    canvas.Clear(RGB(0, 0, 0));
    Section section(canvas);
    CLineSegment bead = DrawnLine(2, 2, 2, 2);
    bead.SetBeadFlag(TRUE);
    ASSERT_TRUE(bead.IsBead());
    EraseLine(bead);
    // Diameter 19 around (40, 40).
    EXPECT_EQ(canvas.At(40, 40), kDrawingWhite);
    EXPECT_EQ(canvas.At(31, 40), kDrawingWhite);
    EXPECT_EQ(canvas.At(49, 40), kDrawingWhite);
    EXPECT_EQ(canvas.At(51, 40), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(32, 32), RGB(0, 0, 0));
}

TEST_F(LineDrawingTest, DiagonalMovesTowardTheOddQuarter)
{
    double o = (0.3666666666666667 - 0.1) / 2;
    struct Case {
        int tl, bl, tr, br;
        double dx, dy;
    } cases[] = {{3, 3, 3, 5, o, o}, {5, 3, 3, 3, -o, -o}, {3, 5, 3, 3, -o, o}, {3, 3, 5, 3, o, -o}};
    for (const Case& c : cases) {
        *doc->GetCellAt(4, 6) = CCell(c.tl, c.tr, c.bl, c.br);
        CLineSegment line = DrawnLine(4, 6, 5, 7);
        CLineList::NudgeDiagonalOverThreeQuarter(line, 0.1);
        EXPECT_NEAR(line.GetStart().x, 4 + c.dx, 1.0 / 256) << c.tl << c.bl << c.tr << c.br;
        EXPECT_NEAR(line.GetStart().y, 6 + c.dy, 1.0 / 256);
        EXPECT_NEAR(line.GetEnd().x, 5 + c.dx, 1.0 / 256);
    }
    // A full cell, a wide pen or a longer line stays.
    *doc->GetCellAt(4, 6) = CCell(3);
    CLineSegment line = DrawnLine(4, 6, 5, 7);
    CLineList::NudgeDiagonalOverThreeQuarter(line, 0.1);
    EXPECT_EQ(line.GetStart(), CDoublePoint(4, 6));
    *doc->GetCellAt(4, 6) = CCell(3, 3, 3, 5);
    CLineList::NudgeDiagonalOverThreeQuarter(line, 0.4);
    EXPECT_EQ(line.GetStart(), CDoublePoint(4, 6));
    line = DrawnLine(4, 6, 6, 8);
    CLineList::NudgeDiagonalOverThreeQuarter(line, 0.1);
    EXPECT_EQ(line.GetStart(), CDoublePoint(4, 6));
}

TEST_F(LineDrawingTest, OutputRunsBreakWhereALineDoesNotContinue)
{
    Canvas canvas(200, 100);
    COutputDevice device(&canvas.dc);
    CLineList list;
    // A, then B away from A's end, then C continuing B.
    list.Add(DrawnLine(1, 2, 1.5, 2));
    list.Add(DrawnLine(3, 2, 3.5, 2));
    list.Add(DrawnLine(3.5, 2, 4, 2));
    list.DrawOnOutput(&device, 0, 0, 20, 20);
    EXPECT_NE(canvas.At(25, 40), kDrawingWhite);
    EXPECT_EQ(canvas.At(45, 40), kDrawingWhite);
    EXPECT_NE(canvas.At(70, 40), kDrawingWhite);
    EXPECT_NE(canvas.At(75, 40), kDrawingWhite);

    // A knot after a sharply turning line is drawn as a knot.
    canvas.Clear(kDrawingWhite);
    CLineList knotted;
    knotted.Add(DrawnLine(1, 2, 1.5, 2));
    knotted.Add(DrawnLine(1.5, 2, 1.5, 2.5));
    knotted.Add(DrawnLine(7, 3, 7, 3));
    knotted.DrawOnOutputInColour(&device, 0, 0, 20, 20, 1, kBlue);
    EXPECT_GT(canvas.Count(kBlue), 0);
    EXPECT_NE(canvas.At(140, 60), kDrawingWhite);
}

TEST(KnotGlyphTest, ScalesTheBoxAroundTheCentre)
{
    POINT corners[2] = {{3, 1}, {109, 96}};
    POINT out[2];
    ASSERT_EQ(ScaleGlyphPolygon(corners, 2, out, 95), 2);
    EXPECT_EQ(out[0].x, -47);
    EXPECT_EQ(out[0].y, -47);
    EXPECT_EQ(out[1].x, 59);
    EXPECT_EQ(out[1].y, 48);
    // Repeated points are dropped from polygons, kept in strokes.
    POINT same[3] = {{3, 1}, {4, 1}, {50, 50}};
    EXPECT_EQ(ScaleGlyphPolygon(same, 3, out, 10), 2);
    KnotGlyph glyph;
    BuildKnotGlyph(&glyph, CShortPoint(100, 100), 1);
    EXPECT_EQ(glyph.strokeCount, KNOT_STROKE_POINTS);
    EXPECT_LT(glyph.outlineCount, KNOT_OUTLINE_POINTS);
}

TEST(KnotGlyphTest, BeadShadesFallOffFromTheLitCentre)
{
    COLORREF shades[16];
    MakeBeadShades(RGB(255, 255, 255), shades);
    EXPECT_EQ(shades[0], RGB(254, 254, 254));
    MakeBeadShades(RGB(0, 0, 0), shades);
    EXPECT_EQ(shades[0], RGB(42, 42, 42));
    for (int i = 1; i < 16; ++i)
        EXPECT_LE(GetRValue(shades[i]), GetRValue(shades[i - 1]));
}

TEST_F(LineDrawingTest, KnotGlyphAndKeyBarDrawOnADevice)
{
    Canvas canvas(100, 60);
    COutputDevice device(&canvas.dc);
    DrawFrenchKnotGlyph(&device, CShortPoint(30, 30), 40, kRed, kDarkRed);
    EXPECT_GT(canvas.Count(kRed), 200);
    EXPECT_GT(canvas.Count(kDarkRed), 50);
    EXPECT_EQ(canvas.At(2, 2), kDrawingWhite);

    canvas.Clear(kDrawingWhite);
    DrawKeyLineBar(&device, 10, 20, 90, 32, kBlue);
    EXPECT_EQ(canvas.At(50, 26), kBlue);
    EXPECT_EQ(canvas.At(11, 21), kDrawingWhite);
    EXPECT_EQ(canvas.At(50, 40), kDrawingWhite);
}

TEST_F(LineDrawingTest, KnotsAreDotsWithoutFabricAndGlyphsOnIt)
{
    Place(20, 0, 0);
    Canvas canvas(100, 100);
    Section section(canvas);
    CLineSegment knot = DrawnLine(2, 2, 2, 2);
    ASSERT_TRUE(knot.IsFrenchKnot());
    DrawLine(knot);
    // p = 2 x (20 / 5 + 1) = 10: a dot of diameter 10 at (40, 40).
    EXPECT_EQ(canvas.At(40, 40), kRed);
    EXPECT_EQ(canvas.At(45, 40), kRed);
    EXPECT_EQ(canvas.At(47, 40), kDrawingWhite);
    EXPECT_EQ(canvas.Count(kDarkRed), 0);

    canvas.Clear(kDrawingWhite);
    view->SetFabricType(2);
    DrawLine(knot);
    EXPECT_GT(canvas.Count(kDarkRed), 0);
    EXPECT_EQ(canvas.At(30, 30), kDrawingWhite);
}

TEST_F(LineDrawingTest, PrintedLinesBeyondTheDeviceLimitAreLeftOut)
{
    Canvas canvas(200, 100);
    COutputDevice device(&canvas.dc);
    CPageLayoutValues layout;
    layout.cellWidth = layout.cellHeight = 10;
    layout.lineUnit = 4;
    layout.coloured = FALSE;
    doc->GetLines()->Add(DrawnLine(1, 2, 2000, 2));
    PrintLines(&device, layout, 0, 19, 0, 9);
    EXPECT_EQ(canvas.Inked(), 0);

    // A line on the page: a band of the pen width (256 x 4 / 512 = 2) in the
    // symbol colour, black by default.
    doc->GetLines()->RemoveAll();
    doc->GetLines()->Add(DrawnLine(1, 2, 8, 2));
    PrintLines(&device, layout, 0, 19, 0, 9);
    EXPECT_EQ(canvas.At(40, 20), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(40, 24), kDrawingWhite);

    // Coloured printing draws the runs in the palette colours.
    canvas.Clear(kDrawingWhite);
    layout.coloured = TRUE;
    PrintLines(&device, layout, 0, 19, 0, 9);
    EXPECT_GT(canvas.Count(kRed), 0);
}

TEST_F(LineDrawingTest, PatternedPrintingShowsKnotsAndBeadsAsTheirColoursKnotSymbol)
{
    CSymbolSet symbols(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
    SetSymbolSet(&symbols);
    const int symbolId = symbols.GetFrenchKnotId(3);
    ASSERT_GE(symbolId, 0);
    CPaletteColour& entry = doc->GetColourRef(doc->GetChartName(), 1);
    entry.SetFrenchKnotSymbolId(symbolId);
    entry.GetFrenchKnotSymbol().SetColour(kBlue);

    // The knot's symbol centred on its device point (1 x 40, 1 x 40) with the
    // radius of a quarter cell (40 / 4 = 10), in the symbol's own colour: the
    // picture the symbol dialogs draw of the same symbol at that radius. A
    // plain dot of radius 100 x 40 / 400 = 10, or a bead's shape, would fill
    // the whole circle.
    Canvas expected(100, 100);
    DrawKnotSymbolCell(expected.dc.GetSafeHdc(), 40, 40, 10, symbolId, kBlue);
    ASSERT_GT(expected.Count(kBlue), 0);

    CPageLayoutValues layout;
    layout.cellWidth = layout.cellHeight = 40;
    layout.coloured = FALSE;
    layout.patterned = TRUE;
    for (BOOL bead : {FALSE, TRUE}) {
        SCOPED_TRACE(bead ? "bead" : "knot");
        CLineSegment point = DrawnLine(1, 1, 1, 1);
        point.SetBeadFlag(bead);
        doc->GetLines()->RemoveAll();
        doc->GetLines()->Add(point);
        Canvas printed(100, 100);
        COutputDevice device(&printed.dc);
        PrintLines(&device, layout, 0, 1, 0, 1);
        EXPECT_EQ(DifferingPixels(printed, expected), 0);
    }
    SetSymbolSet(nullptr);
}

TEST_F(LineDrawingTest, PatternedPrintingShowsABeadOfABeadDesignAsItsCrossStitchSymbol)
{
    CSymbolSet symbols(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
    SetSymbolSet(&symbols);
    const int symbolId = symbols.GetCrossStitchId(5);
    ASSERT_GE(symbolId, 0);
    doc->SetDesignType(DESIGN_BEAD);
    CPaletteColour& entry = doc->GetColourRef(doc->GetChartName(), 1);
    entry.SetCrossStitchSymbolId(symbolId);

    CPageLayoutValues layout;
    layout.cellWidth = layout.cellHeight = 40;
    layout.coloured = FALSE;
    layout.patterned = TRUE;
    CLineSegment bead = DrawnLine(1, 1, 1, 1);
    bead.SetBeadFlag(TRUE);
    doc->GetLines()->Add(bead);
    Canvas printed(100, 100);
    COutputDevice device(&printed.dc);
    PrintLines(&device, layout, 0, 1, 0, 1);

    // The colour's cross stitch symbol in a square of 0.8 cell (32 pixels)
    // centred on the bead's device point (40, 40): 24 .. 56, in the default
    // symbol colour of a symbol without one (black), as the symbol set
    // draws that symbol into the same square.
    Canvas expected(100, 100);
    symbols.DrawCrossStitchSymbol(expected.dc.GetSafeHdc(), symbolId, 24, 24, 32, 32, RGB(255, 255, 255),
                                  RGB(0, 0, 0));
    ASSERT_GT(expected.Inked(), 0);
    EXPECT_EQ(DifferingPixels(printed, expected), 0);
    SetSymbolSet(nullptr);
}
