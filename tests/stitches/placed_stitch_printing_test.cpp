/*
 * Checks how placed stitches come out on paper and on screen by drawing them on a small canvas and
 * reading single pixels back. The printing fixture puts one stitch in a document and prints a page
 * of it through a layout, while the screen fixture places a fresh stitch for each case and draws
 * it under a chosen backstitch display. Two further tests look at the geometry behind this: the
 * outline built round a stitch and the choice of a free symbol. The active document and the symbol
 * set are shared state, so tests that change them put them back.
 */
#include "chart/chart.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "lines/line_stitch_drawing.h"
#include "palette/palette_colour.h"
#include "palette/symbol_set.h"
#include "platform/base/folders.h"
#include "printing/output_device.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"

#include "support/bare_print_options.h"
#include "view/view_fixture.h"

#include <memory>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// A one-cell definition with one line across the middle of the cell.
std::unique_ptr<CStitchDefinition> Bar()
{
    CChart chart;
    chart.AllocateGrid(1, 1);
    CLineSegment line;
    line.SetStart(CDoublePoint(0, 0.5));
    line.SetEnd(CDoublePoint(1, 0.5));
    line.SetColour(1);
    line.SetWidth(GetNormalLineWidth());
    chart.AddLine(line);
    CStitchGeometry geometry;
    geometry.FromChart(chart);
    return std::make_unique<CStitchDefinition>(CString("bar"), geometry);
}

// A stitch at cell (3, 2), printed on a page whose first cell it is, at 20
// device units a cell: a line of width 256 x 4 / 512 = 2 at y 10.
class PlacedStitchPrintingTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Each test then turns on just the option it is about.
        SwitchOffPrintOptions(doc->GetPrintOptions());
        definition = Bar();
        doc->AppendSpecialtyStitch(CPlacedStitch(3, 2, 1, definition.get()), FALSE);
        layout.cellWidth = layout.cellHeight = 20;
        layout.lineUnit = 4;
        layout.coloured = FALSE;
    }
    void Print()
    {
        COutputDevice device(&canvas.dc);
        // Column 3 and row 2 begin the page, so cell corner (c, r) prints at device ((c - 3) x 20,
        // (r - 2) x 20).
        PrintLines(&device, layout, 3, 10, 2, 8);
    }
    CPaletteColour& Entry(int colour) { return doc->GetColourRef(doc->GetChartName(), colour); }

    std::unique_ptr<CStitchDefinition> definition;
    CPageLayoutValues layout;
    Canvas canvas{100, 100};
};

} // namespace

TEST_F(PlacedStitchPrintingTest, StitchPrintsAtThePageOrigin)
{
    Print();
    // The bar covers x 0 to 20 around y 10: two points on it, one below its width of 2 and one
    // past its right end.
    EXPECT_EQ(canvas.At(0, 10), kRed);
    EXPECT_EQ(canvas.At(18, 10), kRed);
    EXPECT_EQ(canvas.At(10, 13), kWhite);
    EXPECT_EQ(canvas.At(25, 10), kWhite);

    // Black/white symbols print a stitch without a symbol as black lines.
    canvas.Clear(kWhite);
    doc->GetPrintOptions().SetOption(3, 4);
    Print();
    EXPECT_EQ(canvas.At(10, 10), RGB(0, 0, 0));
}

TEST_F(PlacedStitchPrintingTest, BackstitchPrintShadesFadeOrHideTheStitch)
{
    // Entry 1 is the colour the stitch was placed with, so its shade governs the whole bar.
    Entry(1).SetBackstitchPrintShade(1);
    Print();
    // The values fit a mean with white, rounded down: a component of 0 gives (0 + 255) / 2 = 127,
    // and 200 gives 227.
    EXPECT_EQ(canvas.At(10, 10), RGB(227, 127, 127));

    canvas.Clear(kWhite);
    Entry(1).SetBackstitchPrintShade(2);
    Print();
    EXPECT_EQ(canvas.Inked(), 0);
}

TEST_F(PlacedStitchPrintingTest, LacePinsOnlyLeaveStitchesAndLinesOut)
{
    doc->SetDesignType(8192);
    layout.coloured = TRUE;
    CLineSegment pin;
    pin.SetStart(CDoublePoint(4, 4));
    // A pin is a line whose two ends are the same point.
    pin.SetEnd(CDoublePoint(4, 4));
    pin.SetColour(2);
    pin.SetWidth(GetNormalLineWidth());
    CLineSegment line = pin;
    line.SetEnd(CDoublePoint(7, 4));
    line.SetStart(CDoublePoint(4, 3));
    doc->GetLines()->Add(pin);
    doc->GetLines()->Add(line);
    // Printed first without the option, to show that all three items reach the page: the stitch at
    // (10, 10), the middle of the line from (20, 20) to (80, 40), and the pin.
    Print();
    EXPECT_EQ(canvas.At(10, 10), kRed);
    EXPECT_EQ(canvas.At(50, 30), kBlue);
    EXPECT_EQ(canvas.At(20, 40), kBlue);

    canvas.Clear(kWhite);
    doc->GetPrintOptions().SetPrintPinsOnly(TRUE);
    Print();
    EXPECT_EQ(canvas.Count(kRed), 0);
    // Only the pin at device (20, 40) remains.
    EXPECT_EQ(canvas.At(20, 40), kBlue);
    EXPECT_EQ(canvas.At(50, 30), kWhite);
}

TEST(StitchOutlineTest, OutlineWalksAroundTheEndPoints)
{
    CChart chart;
    chart.AllocateGrid(2, 2);
    CLineSegment line;
    line.SetStart(CDoublePoint(0, 0));
    line.SetEnd(CDoublePoint(2, 0));
    line.SetColour(1);
    chart.AddLine(line);
    // The two lines share the corner (2, 0), leaving three distinct end points. The side from (0,
    // 0) to (0, 2) is in neither line; the outline adds it to close the triangle.
    line.SetStart(CDoublePoint(2, 0));
    line.SetEnd(CDoublePoint(0, 2));
    chart.AddLine(line);
    CStitchGeometry geometry;
    geometry.FromChart(chart);

    // The caller owns the outline returned, even when it has no segments, as for the empty
    // geometry below. Fixed coordinates count 256 to a cell, so 2 cells read 512.
    std::unique_ptr<CStitchGeometry> outline(geometry.BuildOutline());
    EXPECT_EQ(outline->GetGridWidth(), geometry.GetGridWidth());
    // From the leftmost point down first, then round the triangle.
    const CIntPoint expected[][2] = {{{0, 0}, {0, 512}}, {{0, 512}, {512, 0}}, {{512, 0}, {0, 0}}};
    ASSERT_EQ(outline->GetSegmentCount(), 3);
    for (int i = 0; i < 3; ++i) {
        CLineSegment segment;
        outline->GetSegment(&segment, i);
        EXPECT_EQ(segment.GetStartFixed(), expected[i][0]) << i;
        EXPECT_EQ(segment.GetEndFixed(), expected[i][1]) << i;
        EXPECT_EQ(segment.GetWidth(), GetThickLineWidth());
    }

    CStitchGeometry empty;
    std::unique_ptr<CStitchGeometry> none(empty.BuildOutline());
    EXPECT_EQ(none->GetSegmentCount(), 0);
}

TEST_F(PlacedStitchPrintingTest, ResolvedSymbolIsOneNoColourUses)
{
    CStitchDefinition free;
    // A symbol needs both an active document and a symbol set; lacking either, the answer is -1.
    SetActiveDocument(nullptr);
    EXPECT_EQ(free.ResolveSymbol(1), -1);
    SetActiveDocument(doc.get());
    EXPECT_EQ(free.ResolveSymbol(1), -1); // no symbol set

    auto symbols = std::make_unique<CSymbolSet>(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
    SetSymbolSet(symbols.get());
    const int id = free.ResolveSymbol(1);
    EXPECT_GE(id, 0);
    for (int k = 1; k < doc->GetLastColourIndex(); ++k)
        EXPECT_NE(doc->GetColour(doc->GetChartName(), k).GetCrossStitchSymbol().GetId(), id) << k;
    // The set is owned by this test and dies with it, so the shared pointer must be cleared first.
    SetSymbolSet(nullptr);
}

namespace {

// A 2 x 2 stitch crossing its grid from corner to corner, placed at cell
// (3, 2) of a needlepoint design's view at 10 pixels a cell: one diagonal runs from pixel
// (30, 20) to (50, 40), the outline round the corners has its left side
// on pixel column 30; the symbol square is the one cell around the
// stitch's centre, from half cell 7 to 9 across (pixels 36..45) and 5 to
// 7 down (26..35).
class PlacedStitchScreenTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Needlepoint designs offer the Strokes display.
        doc->SetDesignType(16);
        symbols = std::make_unique<CSymbolSet>(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
        SetSymbolSet(symbols.get());
    }
    void TearDown() override
    {
        // Cleared while the fixture still owns the set, before the member is destroyed.
        SetSymbolSet(nullptr);
        ViewFixture::TearDown();
    }
    CStitchDefinition* Place(DWORD properties)
    {
        CChart chart;
        chart.AllocateGrid(2, 2);
        // A start at 0 gives the diagonal (0, 0) to (2, 2), a start at 2 the one from (0, 2) to
        // (2, 0).
        for (const double startY : {0.0, 2.0}) {
            CLineSegment line;
            line.SetStart(CDoublePoint(0, startY));
            line.SetEnd(CDoublePoint(2, 2 - startY));
            line.SetColour(1);
            line.SetWidth(GetNormalLineWidth());
            chart.AddLine(line);
        }
        CStitchGeometry geometry;
        geometry.FromChart(chart);
        CStitchDefinition definition(CString("cross"), geometry);
        definition.SetProperties(properties);
        // Removes the stitch of the previous case, so that index 0 is the one appended next.
        doc->DeleteSpecialtyStitchesInRect(0, 0, 20, 20);
        doc->AppendSpecialtyStitch(CPlacedStitch(3, 2, 1, &definition), FALSE);
        // The local definition ends with this call; callers get the one the document's stitch
        // refers to.
        return doc->GetSpecialtyStitchRef(0)->GetDefinition();
    }
    // Pixels of the colour inside and outside the symbol square.
    std::pair<int, int> CountInSquare(COLORREF colour)
    {
        int inside = 0, outside = 0;
        // 60 x 60 pixels take in the whole stitch, which spans 30 to 50 across and 20 to 40 down,
        // with room to catch stray ink.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (canvas.At(x, y) == colour)
                    (x >= 36 && x <= 45 && y >= 26 && y <= 35 ? inside : outside)++;
        return {inside, outside};
    }

    std::unique_ptr<CSymbolSet> symbols;
    Canvas canvas{100, 100};
};

} // namespace

TEST_F(PlacedStitchScreenTest, LinesOrSymbolByTheBackstitchDisplay)
{
    struct Case {
        const char* name;
        int display;
        DWORD properties;
        bool line;    // pixel (33, 23) on a diagonal
        bool outline; // pixel (30, 30) on the outline's left side
        bool symbol;
        COLORREF ink;
    };
    const Case cases[] = {
        {"strokes draw the lines", 3, STITCH_BLOCK, true, false, false, kRed},
        {"colour symbols draw the symbol only", 2, STITCH_BLOCK, false, false, true, kRed},
        {"Outline Symbol adds the outline", 2, STITCH_BLOCK | STITCH_OUTLINE_SYMBOL, false, true, true, kRed},
        {"Show Stitches keeps the lines", 2, STITCH_BLOCK | STITCH_SHOW_STITCHES, true, false, false, kRed},
        {"black/white symbols are black", 4, STITCH_BLOCK, false, false, true, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Clear(kWhite);
        view->SetBackstitchDisplayType(c.display);
        // Fails here if the view does not take the display for this design type, rather than later
        // on a puzzling pixel.
        ASSERT_EQ(view->GetBackstitchDisplayType(), c.display);
        const CStitchDefinition* definition = Place(c.properties);
        {
            Section section(canvas);
            doc->GetSpecialtyStitchRef(0)->Draw(FALSE);
        }
        // Comparing with the flag checks absence as well as presence. Pixel (30, 30) is midway
        // down the left side, well away from the diagonals, which cross at (40, 30).
        EXPECT_EQ(canvas.At(33, 23) == c.ink, c.line);
        EXPECT_EQ(canvas.At(30, 30) == c.ink, c.outline);
        const auto [inside, outside] = CountInSquare(c.ink);
        // Read after drawing: the definition holds a symbol just in the cases that draw one, and
        // stays negative where the lines are drawn instead.
        EXPECT_EQ(definition->GetSymbol() >= 0, c.symbol);
        if (c.symbol) {
            EXPECT_GT(inside, 0);
            // An outline or diagonal puts the same ink outside the square, so only a symbol drawn
            // alone can be held to it.
            if (!c.line && !c.outline) {
                EXPECT_EQ(outside, 0);
            }
        }
        // In the black case no red may be left anywhere, although the stitch's own colour is red.
        EXPECT_EQ(canvas.Count(kRed) > 0, c.ink == kRed);
    }
}
