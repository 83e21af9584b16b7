/*
 * Draws small charts through CChart::DrawPreview into a white bitmap in memory, then checks single
 * pixels and the cell size and origin that the GetLastPreview functions report. Those functions
 * take no chart, so they have to be read before another preview is drawn. Expected pixels are
 * worked out by hand as s x + ox and s y + oy, where s is the cell size in pixels and (ox, oy) the
 * origin.
 */
#include "chart/chart.h"

#include "lines/line_segment.h"
#include "platform/gdi/cdc.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "support/sample_stitches.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kPureWhite = RGB(255, 255, 255);
constexpr COLORREF kPureRed = RGB(255, 0, 0);
constexpr COLORREF kPureBlue = RGB(0, 0, 255);

// A white memory context of the given size.
class PreviewCanvas {
public:
    PreviewCanvas(int width, int height)
    {
        // A fresh memory context holds only a 1 x 1 monochrome bitmap, so it needs this 32-bit one
        // before colours can be read back.
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(width, height, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, kPureWhite);
    }
    // GDI does not delete a bitmap while it is selected into a context, and the members are
    // destroyed after this body runs, so the first bitmap has to go back in here.
    ~PreviewCanvas() { dc.SelectObject(old); }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

// Colour 1 red, 2 blue, the rest black.
struct Colours {
    COLORREF table[256] = {};
    Colours()
    {
        table[1] = kPureRed;
        table[2] = kPureBlue;
    }
};

} // namespace

TEST(ChartPreviewTest, CellSizeAndOriginCentreTheChart)
{
    // The fitting size is the smaller of rectSize / width and rectSize / height, rounded down but
    // at least 1, and the space left over is split evenly. For 10 x 5 in 100: min(10, 20) = 10 and
    // top = (100 - 50) / 2 = 25. For 300 wide, 100 / 300 gives 0, raised to 1, so left = (100 -
    // 300) / 2 = -100 and the chart overhangs on both sides.
    struct Row {
        int width, height, rectSize, preferred;
        int size, left, top;
    };
    const Row rows[] = {
        {10, 5, 100, -1, 10, 0, 25}, // the fitting size, centred down
        {10, 5, 100, 4, 4, 30, 40},  // a smaller preferred size wins
        {10, 5, 100, 20, 10, 0, 25}, // a larger one does not
        {300, 50, 100, 3, 1, -100, 25}, // too large: one pixel per cell
    };
    for (const Row& r : rows) {
        CChart chart;
        chart.AllocateGrid(r.width, r.height);
        chart.SetPreviewCellSize(r.preferred);
        PreviewCanvas canvas(r.rectSize, r.rectSize);
        Colours colours;
        chart.DrawPreview(&canvas.dc, 0, 0, r.rectSize, r.rectSize, colours.table, FALSE, TRUE, FALSE);
        EXPECT_EQ(GetLastPreviewCellSize(), r.size) << r.width << " preferred " << r.preferred;
        EXPECT_EQ(GetLastPreviewLeft(), r.left) << r.width << " preferred " << r.preferred;
        EXPECT_EQ(GetLastPreviewTop(), r.top) << r.width << " preferred " << r.preferred;
    }
}

TEST(ChartPreviewTest, FullCellsFillTheirSquares)
{
    CChart chart;
    chart.AllocateGrid(10, 5);
    chart.SetCellAt(2, 1, CCell(1));
    PreviewCanvas canvas(100, 100);
    Colours colours;
    chart.DrawPreview(&canvas.dc, 0, 0, 100, 100, colours.table, FALSE, FALSE, FALSE);
    // Column 2, row 1 at s = 10 below the origin (0, 25).
    EXPECT_EQ(canvas.At(20, 35), kPureRed);
    // The last pixel of the square, which spans x 20 to 29 and y 35 to 44. The next three checks
    // lie one pixel beyond its right, bottom and left edges.
    EXPECT_EQ(canvas.At(29, 44), kPureRed);
    EXPECT_EQ(canvas.At(30, 44), kPureWhite);
    EXPECT_EQ(canvas.At(20, 45), kPureWhite);
    EXPECT_EQ(canvas.At(19, 35), kPureWhite);
}

TEST(ChartPreviewTest, OnePixelPerCellShowsTheTopLeftQuarter)
{
    CChart chart;
    chart.AllocateGrid(200, 20);
    chart.SetCellAt(60, 4, CCell(1, 0, 0, 2));
    chart.SetCellAt(62, 4, CCell(0, 2, 2, 0));
    chart.SetPreviewGrid(TRUE);
    PreviewCanvas canvas(100, 100);
    Colours colours;
    chart.DrawPreview(&canvas.dc, 0, 0, 100, 100, colours.table, FALSE, FALSE, FALSE);
    // 200 columns in 100 pixels give s = 1 and an origin of (-50, 40), so column 60 is drawn at x
    // = 10 and column 62 at x = 12, both inside the canvas.
    const int ox = GetLastPreviewLeft();
    const int oy = GetLastPreviewTop();
    EXPECT_EQ(GetLastPreviewCellSize(), 1);
    EXPECT_EQ(canvas.At(ox + 60, oy + 4), kPureRed);
    // An empty top-left quarter shows nothing, and there is no grid at s = 1.
    EXPECT_EQ(canvas.At(ox + 62, oy + 4), kPureWhite);
    EXPECT_EQ(canvas.At(50, 50), kPureWhite);
}

TEST(ChartPreviewTest, ThreeQuarterCellLeavesItsEmptyCornerUnpainted)
{
    CChart chart;
    chart.AllocateGrid(1, 1);
    chart.SetCellAt(0, 0, CCell(1, 1, 1, 0));
    PreviewCanvas canvas(10, 10);
    Colours colours;
    chart.DrawPreview(&canvas.dc, 0, 0, 10, 10, colours.table, FALSE, FALSE, FALSE);
    // The upper-left triangle from (0, 0), (9, 0), (0, 9).
    EXPECT_EQ(canvas.At(0, 0), kPureRed);
    EXPECT_EQ(canvas.At(8, 0), kPureRed);
    EXPECT_EQ(canvas.At(0, 8), kPureRed);
    // Inside the triangle x + y is at most 9: (2, 2) gives 4 and is painted, while (7, 7) gives 14
    // and keeps the canvas colour.
    EXPECT_EQ(canvas.At(2, 2), kPureRed);
    EXPECT_EQ(canvas.At(9, 9), kPureWhite);
    EXPECT_EQ(canvas.At(7, 7), kPureWhite);
}

TEST(ChartPreviewTest, PartCellsFillTheirQuartersAndRecordsOverrideCells)
{
    CChart chart;
    chart.AllocateGrid(2, 1);
    chart.SetCellAt(0, 0, CCell(1, 1, 0, 0));
    // The second cell is empty but its record holds a bottom half.
    chart.SetCellAt(1, 0, CCell(1));
    CStitchCell record;
    record.SetPart(CStitchCell::PART_BOTTOM, CCell(2));
    chart.SetStitchCellAt(1, 0, record);
    PreviewCanvas canvas(20, 10);
    Colours colours;
    chart.DrawPreview(&canvas.dc, 0, 0, 20, 10, colours.table, FALSE, FALSE, FALSE);
    EXPECT_EQ(GetLastPreviewCellSize(), 10);
    EXPECT_EQ(canvas.At(0, 0), kPureRed);
    EXPECT_EQ(canvas.At(9, 4), kPureRed);
    EXPECT_EQ(canvas.At(0, 5), kPureWhite);
    // The record written over the cell: red on top, blue below.
    EXPECT_EQ(canvas.At(12, 2), kPureRed);
    // Column 1 starts at x = 10. The record's part covers only rows 5 to 9, so the cell's own red
    // stays visible at y = 2.
    EXPECT_EQ(canvas.At(12, 7), kPureBlue);
}

TEST(ChartPreviewTest, FrameBevelsAndInsetsThePreview)
{
    CChart chart;
    chart.AllocateGrid(1, 1);
    chart.SetCellAt(0, 0, CCell(1));
    PreviewCanvas canvas(12, 12);
    Colours colours;
    chart.DrawPreview(&canvas.dc, 0, 0, 12, 12, colours.table, TRUE, FALSE, FALSE);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(0, 10), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(10, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(11, 11), kPureWhite);
    EXPECT_EQ(canvas.At(11, 1), kPureWhite);
    // The bevel takes one pixel on each side: 12 - 2 = 10 pixels remain, so the single cell gets s
    // = 10 and fills 1 to 10 in both directions.
    EXPECT_EQ(GetLastPreviewCellSize(), 10);
    EXPECT_EQ(GetLastPreviewLeft(), 1);
    EXPECT_EQ(canvas.At(1, 1), kPureRed);
    EXPECT_EQ(canvas.At(10, 10), kPureRed);
}

TEST(ChartPreviewTest, GridLinesOnlyAboveOnePixelPerCell)
{
    CChart chart;
    chart.AllocateGrid(4, 4);
    chart.SetPreviewGrid(TRUE);
    PreviewCanvas canvas(40, 40);
    Colours colours;
    chart.DrawPreview(&canvas.dc, 0, 0, 40, 40, colours.table, FALSE, FALSE, FALSE);
    EXPECT_EQ(canvas.At(10, 5), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(5, 20), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(5, 5), kPureWhite);
}

TEST(ChartPreviewTest, LinesAndKnotsSitOnePixelAboveAndLeftOfTheirCorners)
{
    CChart chart;
    chart.AllocateGrid(4, 4);
    CLineSegment line;
    // Line ends are in cell units and name grid corners: (1, 1) to (3, 1) scales to y = 10, and
    // the shift by one pixel puts it on row 9.
    line.SetStart(CDoublePoint(1, 1));
    line.SetEnd(CDoublePoint(3, 1));
    line.SetColour(1);
    chart.AddLine(line);
    PreviewCanvas canvas(40, 40);
    Colours colours;
    chart.DrawPreview(&canvas.dc, 0, 0, 40, 40, colours.table, FALSE, TRUE, FALSE);
    EXPECT_EQ(canvas.At(15, 9), kPureRed);
    EXPECT_EQ(canvas.At(15, 30), kPureWhite);

    // Without drawLines the line is left out.
    PreviewCanvas plain(40, 40);
    chart.DrawPreview(&plain.dc, 0, 0, 40, 40, colours.table, FALSE, FALSE, FALSE);
    EXPECT_EQ(plain.At(15, 9), kPureWhite);
}

// Specialty stitches are drawn with the lines, each segment in the
// stitch's colour: at s = 10 a diagonal at cell (1, 2) runs from (10, 20)
// to (20, 30), worked by hand from s x + ox and s y + oy.
TEST(ChartPreviewTest, SpecialtyStitchesAreDrawnWithTheLines)
{
    CChart chart;
    chart.AllocateGrid(4, 4);
    auto diagonal = MakeDiagonalStitch("d");
    chart.AppendSpecialtyStitch(CPlacedStitch(1, 2, 2, diagonal.get()), FALSE);
    PreviewCanvas canvas(40, 40);
    Colours colours;
    chart.DrawPreview(&canvas.dc, 0, 0, 40, 40, colours.table, FALSE, TRUE, FALSE);
    // The first two pixels lie on the diagonal and the next two beside it in the same cell. The
    // last one continues its slope into cell (0, 1), so it shows that the stitch does not run past
    // its start.
    const struct {
        int x, y;
        COLORREF colour;
    } pixels[] = {{15, 25, kPureBlue}, {12, 22, kPureBlue}, {15, 21, kPureWhite}, {15, 29, kPureWhite}, {5, 15, kPureWhite}};
    for (const auto& p : pixels)
        EXPECT_EQ(canvas.At(p.x, p.y), p.colour) << p.x << "," << p.y;

    // Without drawLines the stitch is left out.
    PreviewCanvas plain(40, 40);
    chart.DrawPreview(&plain.dc, 0, 0, 40, 40, colours.table, FALSE, FALSE, FALSE);
    EXPECT_EQ(plain.At(15, 25), kPureWhite);
}

TEST(ChartPreviewTest, ClipsToTheRectangleUnlessAsked)
{
    CChart chart;
    chart.AllocateGrid(2, 2);
    chart.SetCellAt(0, 0, CCell(1));
    CLineSegment line;
    line.SetStart(CDoublePoint(0, 0));
    line.SetEnd(CDoublePoint(2, 0));
    line.SetColour(2);
    chart.AddLine(line);
    // The line lies one pixel above the rectangle's top (row 9).
    PreviewCanvas canvas(40, 40);
    Colours colours;
    chart.DrawPreview(&canvas.dc, 10, 10, 30, 30, colours.table, FALSE, TRUE, FALSE);
    EXPECT_EQ(canvas.At(15, 9), kPureWhite);
    EXPECT_EQ(canvas.At(10, 15), kPureRed);

    chart.SetPreviewNoClip(TRUE);
    // The same canvas is drawn on again. The check above found (15, 9) still white, so blue there
    // can only come from this call.
    chart.DrawPreview(&canvas.dc, 10, 10, 30, 30, colours.table, FALSE, TRUE, FALSE);
    EXPECT_EQ(canvas.At(15, 9), kPureBlue);
}
