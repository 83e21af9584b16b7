// The fill style sample, the pattern line preview and the repeat style
// diagrams, read back pixel by pixel from a memory bitmap.
#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "motifs/fill_style.h"
#include "motifs/fill_style_sample.h"
#include "motifs/pattern_line.h"
#include "motifs/repeat_settings.h"
#include "palette/palette_colour.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/window_dc.h"

#include "chunk_bytes.h"
#include "support/memory_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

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

struct PixelProbe {
    int x, y;
    COLORREF colour;
};

void ExpectPixels(const SampleCanvas& canvas, std::initializer_list<PixelProbe> probes)
{
    for (const PixelProbe& p : probes)
        EXPECT_EQ(canvas.At(p.x, p.y), p.colour) << p.x << ", " << p.y;
}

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

TEST(FillStyleSampleTest, DamagedRepeatSettingsShowTheMiddleTileAtTheCentre)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    // Chunk 938 of a damaged pattern library: the origin not a number,
    // spacings of a quarter and an eighth of a billion cells. Read, the
    // origin is (0, 0) and each spacing a chart's side, 16383.
    ChunkBytes bytes;
    bytes.Int(938).Int(80).Double(std::nan("")).Double(0);
    for (int i = 0; i < 4; i++)
        bytes.Double(0);
    bytes.Int(1).Int(268435458).Int(134217728).Int(0).Int(0).Int(REPEAT_STANDARD).Double(1.0).Int(-1);
    MemoryStream stream(bytes.data);
    CDesign pattern;
    MakeRedTwoByOne(pattern);
    CFillStyle style;
    style.SetPattern(&pattern);
    style.GetSettings().Load(stream.stream);
    EXPECT_EQ(style.GetSettings().origin, CDoublePoint(0, 0));
    EXPECT_EQ(style.GetSettings().acrossSpacing, 16383);
    EXPECT_EQ(style.GetSettings().downSpacing, 16383);

    // The sample's nine tiles of the 2 x 1 tile step 2 + 16383 = 16385
    // across and 1 + 16383 = 16384 down: they span 2 * 16385 + 2 = 32772
    // by 2 * 16384 + 1 = 32769 cells, too many for even 4 pixels a cell,
    // so 3. Centred on the 40 pixels, the middle tile's left is
    // 16385 * 3 + (40 - 32772 * 3) / 2 = 17 and its top
    // 16384 * 3 + (40 - 32769 * 3) / 2 = 19 (halves rounded toward 0):
    // red over x = 17..22, y = 19..21, white around it.
    SampleCanvas canvas;
    CFillStyleSample sample;
    sample.dc = CDC::FromHandle(canvas.dc);
    sample.right = sample.bottom = 40;
    sample.background = RGB(255, 255, 255);
    style.DrawSample(sample);
    ExpectPixels(canvas, {{17, 19, RGB(255, 0, 0)},
                          {22, 21, RGB(255, 0, 0)},
                          {16, 20, RGB(255, 255, 255)},
                          {23, 20, RGB(255, 255, 255)},
                          {20, 18, RGB(255, 255, 255)},
                          {20, 22, RGB(255, 255, 255)}});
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
    ExpectPixels(canvas, {
        {2, 17, RGB(255, 0, 0)},     {37, 22, RGB(255, 0, 0)},    {20, 20, RGB(255, 0, 0)},
        {1, 20, RGB(192, 192, 192)}, {38, 20, RGB(128, 128, 128)}, {20, 23, RGB(128, 128, 128)},
        {21, 16, RGB(192, 192, 192)}, {20, 10, RGB(128, 128, 128)}, {21, 11, RGB(128, 128, 128)},
        {21, 10, RGB(192, 192, 192)},
        // The frame: black above and left, white below and right.
        {0, 20, RGB(0, 0, 0)},       {20, 0, RGB(0, 0, 0)},       {39, 20, RGB(255, 255, 255)},
        {20, 39, RGB(255, 255, 255)},
    });
}

TEST(FillStyleSampleTest, ALineFromADamagedLibraryPreviewsItsMiddleRepeatAtTheCentre)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    SampleCanvas canvas;
    // Chunk 1245 of a damaged pattern-line library, as the Pattern Line
    // dialog previews an entry chosen from it: spacing 0x7FFFFFF0 and a
    // count of two billion repeats. Read, both stop at a chart's side.
    CPatternLineStyle line;
    MemoryStream stream(
        ChunkBytes().Int(1245).Int(20).Int(1).Int(1).Int(0x7FFFFFF0).Int(2000000000).Int(1).Int(-1).data);
    line.params.Read(stream.stream);
    EXPECT_EQ(line.params.spacing, 16383);
    EXPECT_EQ(line.params.repeatCount, 16383);
    // The 2 x 1 red tile's repeats step 2 + 16383 = 16385 cells: the three
    // span 2 * 16385 + 2 = 32772 cells, too many for 4 pixels a cell in
    // the 38 pixels inside the frame, so 3. The middle one's left is
    // 16385 * 3 + (38 - 32772 * 3) / 2 + 1 = 17, its top
    // (38 - 3) / 2 + 1 = 18: red over x = 17..22, y = 18..20. The grid
    // lines fall every 3 pixels from x = -49138 - 39 and y = 18 - 39, so
    // on x = 2 (mod 3) and y = 0 (mod 3), dark grey on light grey.
    CDesign pattern;
    MakeRedTwoByOne(pattern);
    line.SetPattern(&pattern);
    line.DrawPreview(CDC::FromHandle(canvas.dc), RECT{0, 0, 40, 40});
    ExpectPixels(canvas, {{17, 18, RGB(255, 0, 0)},
                          {22, 20, RGB(255, 0, 0)},
                          {16, 19, RGB(192, 192, 192)},
                          {23, 19, RGB(128, 128, 128)},
                          {20, 21, RGB(128, 128, 128)},
                          {19, 22, RGB(192, 192, 192)}});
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
