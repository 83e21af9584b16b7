#include "chart/chart.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "lines/line_stitch_drawing.h"
#include "palette/palette_colour.h"
#include "printing/output_device.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"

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
        definition = Bar();
        doc->AppendSpecialtyStitch(CPlacedStitch(3, 2, 1, definition.get()), FALSE);
        layout.cellWidth = layout.cellHeight = 20;
        layout.lineUnit = 4;
        layout.coloured = FALSE;
    }
    void Print()
    {
        COutputDevice device(&canvas.dc);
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
    Entry(1).SetBackstitchPrintShade(1);
    Print();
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
    pin.SetEnd(CDoublePoint(4, 4));
    pin.SetColour(2);
    pin.SetWidth(GetNormalLineWidth());
    CLineSegment line = pin;
    line.SetEnd(CDoublePoint(7, 4));
    line.SetStart(CDoublePoint(4, 3));
    doc->GetLines()->Add(pin);
    doc->GetLines()->Add(line);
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
