#include "chart/chart_test_helpers.h"
#include "chart/design.h"

#include "lines/line_segment.h"
#include "palette/palette_colour.h"
#include "platform/gdi/cdc.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "support/sample_stitches.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kFill = 0xEE;

// A buffer of width x height pixels with the colour of a pixel in buffer
// rows (bottom-up) as an RGB value.
struct Thumbnail {
    int width;
    int height;
    std::vector<BYTE> bytes;
    Thumbnail(int w, int h) : width(w), height(h), bytes((size_t)w * h * 3, 0x55) {}
    COLORREF At(int x, int row) const
    {
        const BYTE* p = &bytes[3 * ((size_t)row * width + x)];
        return RGB(p[2], p[1], p[0]);
    }
};

constexpr COLORREF kFillRgb = RGB(kFill, kFill, kFill);

CLineSegment ThumbnailLine(double x1, double y1, double x2, double y2, int colour, BOOL thick)
{
    CLineSegment line;
    line.SetStart(CDoublePoint(x1, y1));
    line.SetEnd(CDoublePoint(x2, y2));
    line.SetColour(colour);
    line.SetThick(thick);
    return line;
}

} // namespace

TEST(DesignThumbnailTest, PictureIsCentredBottomUp)
{
    CDesign design;
    design.AllocateGrid(10, 5);
    SetChartRgb(design, 1, RGB(200, 0, 0));
    SetChartRgb(design, 2, RGB(0, 0, 200));
    design.SetCellAt(0, 0, CCell(1));
    design.SetCellAt(9, 4, CCell(2));
    Thumbnail t(102, 102);
    design.RenderThumbnail(t.bytes.data(), t.width, t.height, kFill, FALSE);
    // s = 10: 100 x 50 pixels at (1, 26); the picture's top row is buffer
    // row 75.
    EXPECT_EQ(t.At(1, 75), RGB(200, 0, 0));
    EXPECT_EQ(t.At(10, 66), RGB(200, 0, 0));
    EXPECT_EQ(t.At(11, 75), kFillRgb);
    EXPECT_EQ(t.At(0, 75), kFillRgb);
    EXPECT_EQ(t.At(1, 76), kFillRgb);
    EXPECT_EQ(t.At(100, 26), RGB(0, 0, 200));
    EXPECT_EQ(t.At(91, 35), RGB(0, 0, 200));
    EXPECT_EQ(t.At(100, 25), kFillRgb);
    EXPECT_EQ(t.At(101, 26), kFillRgb);
}

TEST(DesignThumbnailTest, FabricShowsInEmptyQuartersAndColourZeroLinesAreBlack)
{
    CDesign design;
    design.AllocateGrid(4, 4);
    design.SetSpecialColourRGB(-6, 10, 20, 30);
    design.AddLine(ThumbnailLine(0, 2, 4, 2, 0, FALSE));
    Thumbnail t(46, 46);
    design.RenderThumbnail(t.bytes.data(), t.width, t.height, kFill, TRUE);
    // s = 10, picture 40 x 40 at (3, 3); the margin keeps the fill.
    EXPECT_EQ(t.At(5, 40), RGB(10, 20, 30));
    EXPECT_EQ(t.At(1, 40), kFillRgb);
    // The line's y = 40 + 3 - 20 - 1 = 22.
    EXPECT_EQ(t.At(20, 22), RGB(0, 0, 0));
    EXPECT_EQ(t.At(20, 24), RGB(10, 20, 30));
}

TEST(DesignThumbnailTest, StitchRecordReplacesTheCell)
{
    CDesign design;
    design.AllocateGrid(1, 1);
    SetChartRgb(design, 1, RGB(200, 0, 0));
    SetChartRgb(design, 2, RGB(0, 200, 0));
    design.SetCellAt(0, 0, CCell(1));
    CStitchCell record;
    record.SetPart(CStitchCell::PART_BOTTOM, CCell(2));
    design.SetStitchCellAt(0, 0, record);
    Thumbnail t(12, 12);
    design.RenderThumbnail(t.bytes.data(), t.width, t.height, kFill, FALSE);
    // s = 10 at (1, 1): the bottom half green, the top half empty.
    EXPECT_EQ(t.At(3, 3), RGB(0, 200, 0));
    EXPECT_EQ(t.At(3, 8), kFillRgb);
}

TEST(DesignThumbnailTest, LinesNearOrFarOutsideTheBufferPaintOnlyInside)
{
    CDesign design;
    design.AllocateGrid(10, 1);
    SetChartRgb(design, 3, RGB(0, 0, 250));
    // A thick knot on the bottom edge: s = 6, picture 60 x 6 at (70, 1);
    // its square reaches below the buffer.
    CLineSegment knot = ThumbnailLine(5, 1, 5, 1, 3, TRUE);
    design.AddLine(knot);
    design.AddLine(ThumbnailLine(5, 3, 5, 3, 3, TRUE));
    // A line of a damaged file reaching far beyond the grid both ways.
    design.AddLine(ThumbnailLine(-8000000, 0.5, 8000000, 0.5, 3, FALSE));
    Thumbnail t(200, 8);
    design.RenderThumbnail(t.bytes.data(), t.width, t.height, kFill, FALSE);
    EXPECT_EQ(t.At(100, 0), RGB(0, 0, 250));
    EXPECT_EQ(t.At(101, 1), RGB(0, 0, 250));
    EXPECT_EQ(t.At(103, 0), kFillRgb);
    // The long line crosses the whole buffer on row 1 + 6 - 3 - 1 = 3.
    EXPECT_EQ(t.At(0, 3), RGB(0, 0, 250));
    EXPECT_EQ(t.At(199, 3), RGB(0, 0, 250));
}

TEST(DesignThumbnailTest, LineWidthsAndSpecialtyStitchesFollowTheScale)
{
    // 10 x 1 cells in 122 x 22: s = min(120 / 10, 20 / 1) = 12, the picture
    // 120 x 12 at (1, 5), so a point (X, Y) in cells lands on pixel column
    // trunc(12 X) + 1 and buffer row 12 + 5 - trunc(12 Y) - 1.
    CDesign design;
    design.AllocateGrid(10, 1);
    SetChartRgb(design, 1, RGB(200, 0, 0));
    SetChartRgb(design, 2, RGB(0, 200, 0));
    SetChartRgb(design, 4, RGB(0, 0, 200));
    design.AddLine(ThumbnailLine(2, 0, 2, 1, 1, FALSE)); // column 25, rows 16 .. 4
    design.AddLine(ThumbnailLine(5, 0, 5, 1, 2, TRUE));  // column 61
    // A 1 x 1 diagonal at cell (3, 0): half cells (6, 0) - (8, 2), drawn
    // from (37, 16) to (49, 4) one pixel wide.
    auto diagonal = MakeDiagonalStitch("d");
    design.AppendSpecialtyStitch(CPlacedStitch(3, 0, 4, diagonal.get()), FALSE);
    Thumbnail t(122, 22);
    design.RenderThumbnail(t.bytes.data(), t.width, t.height, kFill, FALSE);

    struct Pixel {
        int x, row;
        COLORREF rgb;
    };
    const Pixel pixels[] = {
        // Thin: half width trunc((12 + 4) / 6) = 2, squares of 3 x 3 pixels.
        {23, 10, kFillRgb}, {24, 10, RGB(200, 0, 0)}, {26, 10, RGB(200, 0, 0)}, {27, 10, kFillRgb},
        {25, 17, RGB(200, 0, 0)}, {25, 18, kFillRgb}, {25, 3, RGB(200, 0, 0)}, {25, 2, kFillRgb},
        // Thick: half width trunc((12 + 2) / 3) = 4, squares of 7 x 7 pixels.
        {57, 10, kFillRgb}, {58, 10, RGB(0, 200, 0)}, {64, 10, RGB(0, 200, 0)}, {65, 10, kFillRgb},
        {61, 19, RGB(0, 200, 0)}, {61, 20, kFillRgb},
        // The stitch: every step (37 + k, 16 - k), nothing beside it.
        {37, 16, RGB(0, 0, 200)}, {43, 10, RGB(0, 0, 200)}, {49, 4, RGB(0, 0, 200)},
        {36, 16, kFillRgb}, {38, 16, kFillRgb}, {43, 11, kFillRgb}, {50, 4, kFillRgb},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(t.At(p.x, p.row), p.rgb) << p.x << "," << p.row;
}

TEST(DesignThumbnailTest, DrawPreviewUsesTheDefaultSchemeColours)
{
    CDesign design;
    design.AllocateGrid(2, 2);
    SetChartRgb(design, 1, RGB(200, 0, 0));
    design.SetCellAt(1, 1, CCell(1));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(22, 22, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 22, 22, RGB(255, 255, 255));
    RECT rect{0, 0, 22, 22};
    design.DrawPreview(&dc, rect, TRUE);
    // Framed: the cells start at (1, 1) with s = 10.
    EXPECT_EQ(GetLastPreviewCellSize(), 10);
    EXPECT_EQ(dc.GetPixel(15, 15), RGB(200, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 5), dc.GetPixel(2, 2));
    dc.SelectObject(old);
}
