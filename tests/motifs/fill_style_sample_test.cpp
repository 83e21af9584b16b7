// The fill style sample, the pattern line preview and the repeat style
// diagrams, read back pixel by pixel from a memory bitmap.
#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "motifs/fill_style.h"
#include "motifs/fill_style_sample.h"
#include "motifs/pattern_line.h"
#include "palette/palette_colour.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/window_dc.h"

#include <gtest/gtest.h>

namespace {

class SampleCanvas {
public:
    SampleCanvas()
    {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, 40, 40);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
        Fill(RGB(0, 128, 0));
    }
    ~SampleCanvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    void Fill(COLORREF colour)
    {
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all{0, 0, 40, 40};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
    HDC dc;

private:
    HBITMAP bitmap;
    HGDIOBJ old;
};

// Two cells across of colour 1, red.
void MakeRedTwoByOne(CDesign& pattern)
{
    pattern.AllocateGrid(2, 1);
    pattern.SetCellAt(0, 0, CCell(1));
    pattern.SetCellAt(1, 0, CCell(1));
    CPaletteColour red;
    red.SetChartRgb(CString(), RGB(255, 0, 0));
    pattern.SetColour(CString(), 1, red);
}

TEST(FillStyleSampleTest, NineTilesInAFrame)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    SampleCanvas canvas;
    CFillStyleSample sample;
    sample.dc = CDC::FromHandle(canvas.dc);
    sample.right = sample.bottom = 40;
    sample.background = RGB(255, 255, 255);
    // Without a pattern the rectangle is left as it was.
    CFillStyle none;
    none.DrawSample(sample);
    EXPECT_EQ(canvas.At(20, 20), RGB(0, 128, 0));

    // A 2 x 1 red tile: three tiles span 6 x 3 cells; 6 pixels a cell
    // fit the 40 pixels, so they cover x = 2..37 and y = 11..28 of the
    // rectangle inside the frame.
    CDesign pattern;
    MakeRedTwoByOne(pattern);
    CFillStyle style;
    style.SetPattern(&pattern);
    style.DrawSample(sample);
    EXPECT_EQ(canvas.At(6, 15), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(32, 25), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(20, 8), RGB(255, 255, 255));
    // On white the whole frame is black.
    EXPECT_EQ(canvas.At(39, 20), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(20, 39), RGB(0, 0, 0));
    // On another background the frame is white below and right.
    canvas.Fill(RGB(0, 128, 0));
    sample.background = RGB(192, 192, 192);
    style.DrawSample(sample);
    EXPECT_EQ(canvas.At(0, 20), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(39, 20), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(20, 39), RGB(255, 255, 255));

}

TEST(FillStyleSampleTest, PatternLinePreviewRepeatsAlongTheLineOnAGrid)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    SampleCanvas canvas;
    // A 2 x 1 red tile on a horizontal line without spacing: repeats at
    // cells 0, 2 and 4 span 6 x 1 cells. Inside the frame 38 x 38 pixels
    // are left (1..38); 6 pixels a cell is the most that fits 6 cells
    // (36), centring them at x = 1 + (38 - 36) / 2 = 2 and
    // y = 1 + (38 - 6) / 2 = 17: red over x = 2..37, y = 17..22. The grey
    // grid lines fall every 6 pixels from there (x = 2, 8, .. 38;
    // y = 5, 11, .. 35) on light grey.
    CDesign pattern;
    MakeRedTwoByOne(pattern);
    CPatternLineStyle line;
    line.params.horizontal = 1;
    line.params.spacing = 0;
    line.SetPattern(&pattern);
    line.DrawPreview(CDC::FromHandle(canvas.dc), RECT{0, 0, 40, 40});
    struct Probe {
        int x, y;
        COLORREF colour;
    };
    const Probe probes[] = {
        {2, 17, RGB(255, 0, 0)},     {37, 22, RGB(255, 0, 0)},    {20, 20, RGB(255, 0, 0)},
        {1, 20, RGB(192, 192, 192)}, {38, 20, RGB(128, 128, 128)}, {20, 23, RGB(128, 128, 128)},
        {21, 16, RGB(192, 192, 192)}, {20, 10, RGB(128, 128, 128)}, {21, 11, RGB(128, 128, 128)},
        {21, 10, RGB(192, 192, 192)},
        // The frame: black above and left, white below and right.
        {0, 20, RGB(0, 0, 0)},       {20, 0, RGB(0, 0, 0)},       {39, 20, RGB(255, 255, 255)},
        {20, 39, RGB(255, 255, 255)},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(canvas.At(p.x, p.y), p.colour) << p.x << ", " << p.y;
}

TEST(FillStyleSampleTest, RepeatStyleDiagrams)
{
    // A 31-pixel button: squares of 10 pixels. Style 1, Standard Repeat:
    // squares at (0, 0), (0, 10), (10, 0), (10, 10).
    SampleCanvas canvas;
    canvas.Fill(RGB(255, 255, 255));
    CRepeatStyleButton::DrawDiagram(canvas.dc, 1, 31);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(20, 5), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(25, 5), RGB(255, 255, 255));
    // Style 2, Offset Across: the top row starts at x = 5.
    canvas.Fill(RGB(255, 255, 255));
    CRepeatStyleButton::DrawDiagram(canvas.dc, 2, 31);
    EXPECT_EQ(canvas.At(5, 5), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(0, 5), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(0, 15), RGB(0, 0, 0));
    // Styles 0 and 7 draw nothing.
    for (int style : {0, 7}) {
        canvas.Fill(RGB(255, 255, 255));
        CRepeatStyleButton::DrawDiagram(canvas.dc, style, 31);
        EXPECT_EQ(canvas.At(0, 0), RGB(255, 255, 255)) << style;
        EXPECT_EQ(canvas.At(10, 10), RGB(255, 255, 255)) << style;
    }
}

} // namespace
