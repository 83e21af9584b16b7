#include "view_fixture.h"

#include "printing/output_device.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/screen_palette.h"
#include "view/view_draw_scope.h"

using DrawingLayerTest = ViewFixture;

TEST_F(DrawingLayerTest, ColourCodesBecomeRgbOnTrueColourScreens)
{
    // The main frame makes the screen palette at start: the offscreen
    // screen has 32 bits a pixel, so the program keeps true colour.
    CreateScreenPalette();
    ASSERT_TRUE(IsTrueColourScreen());
    EXPECT_EQ(ColourIndexToColorRef(1), kRed);
    EXPECT_EQ(ColourIndexToColorRef(-6), RGB(255, 255, 255));
    // Faint: halfway to the fabric colour; hidden: 0.
    EXPECT_EQ(ColourIndexToColorRef(1 | COLOUR_FAINT_FLAG), RGB(227, 127, 127));
    EXPECT_EQ(ColourIndexToColorRef(1 | COLOUR_HIDDEN_FLAG), 0u);
    EXPECT_EQ(ColourIndexToColorRef(COLOUR_INVERT), RGB(128, 128, 128));
    EXPECT_EQ(ColourIndexToRgb(COLOUR_INVERT), 0x808080u);
    // The texture greys have no design colour: the screen table holds them.
    EXPECT_EQ(ColourIndexToRgb(-7), RGB(208, 208, 208));
    EXPECT_EQ(ColourIndexToRgb(-11), RGB(115, 115, 115));
}

TEST_F(DrawingLayerTest, PaletteScreensUsePaletteRelativeColoursBelowSlot220)
{
    SetTrueColourScreen(FALSE);
    EXPECT_EQ(ColourIndexToColorRef(219), 0x01000000u + 235);
    EXPECT_EQ(ColourIndexToColorRef(-6), 0x01000000u + 10);
    EXPECT_EQ(ColourIndexToColorRef(220), ColourIndexToRgb(220));
    EXPECT_EQ(ColourIndexToColorRef(COLOUR_INVERT), PALETTEINDEX(7));
    EXPECT_EQ(ColourIndexToRgb(COLOUR_INVERT), 0xFFFFFFu);
    // In the background, or for a view of another document, RGB values.
    SetPaletteInBackground(TRUE);
    EXPECT_EQ(ColourIndexToColorRef(1), kRed);
    SetPaletteInBackground(FALSE);
    BOOL previous = SetPaletteIndexMode(FALSE);
    EXPECT_TRUE(previous);
    EXPECT_EQ(ColourIndexToColorRef(1), kRed);
    SetPaletteIndexMode(TRUE);
    SetTrueColourScreen(TRUE);
}

TEST_F(DrawingLayerTest, ScreenPaletteKeepsTheColourAsSetAndCorrectsTheEntry)
{
    SetScreenPaletteEntry(300, 1, 2, 3);
    SetScreenPaletteEntry(-17, 1, 2, 3);
    int r = 9, g = 9, b = 9;
    GetScreenPaletteRgb(300, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(9, 9, 9));
    GetScreenPaletteRgb(-16, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(0, 0, 0));

    SetScreenPaletteEntry(5, 100, 50, 25);
    EXPECT_EQ(GetScreenPaletteEntryColour(5), RGB(100, 50, 25));
}

TEST_F(DrawingLayerTest, HiddenCodesDrawNothing)
{
    Canvas canvas(40, 40);
    Section section(canvas);
    int hidden = 1 | COLOUR_HIDDEN_FLAG;
    DrawColourLineXY(2, 2, 30, 30, hidden, 3);
    FillColourRect(0, 20, 20, 0, hidden);
    DrawColourCircleFilled(CShortPoint(20, 20), 10, hidden);
    POINT quad[4] = {{1, 1}, {30, 1}, {30, 30}, {1, 30}};
    DrawColourQuad(quad, hidden);
    DrawColourPixel(5, 5, hidden);
    FillColourRectOnCDC(&canvas.dc, 0, 20, 20, 0, hidden);
    EXPECT_EQ(canvas.Inked(), 0);
}

TEST_F(DrawingLayerTest, InvertCodeDrawnTwiceLeavesNoTrace)
{
    Canvas canvas(40, 40);
    canvas.Clear(RGB(10, 200, 30));
    Section section(canvas);
    for (int pass = 0; pass < 2; ++pass) {
        DrawColourLineXY(3, 5, 35, 28, COLOUR_INVERT, 1);
        DrawColourCircleFilled(CShortPoint(20, 20), 9, COLOUR_INVERT);
        FillColourRect(2, 12, 12, 2, COLOUR_INVERT);
        DrawColourPixel(39, 39, COLOUR_INVERT);
        DrawColourLineOnDC(canvas.dc.GetSafeHdc(), 0, 39, 39, 0, COLOUR_INVERT, 1);
        if (pass == 0) {
            // Inside the rectangle and clear of the other shapes: inverted
            // once, each channel 255 less its value.
            EXPECT_EQ(canvas.At(4, 11), RGB(245, 55, 225));
            EXPECT_GT(canvas.Count(RGB(10, 200, 30)), 0);
            EXPECT_LT(canvas.Count(RGB(10, 200, 30)), 40 * 40);
        }
    }
    EXPECT_EQ(canvas.Count(RGB(10, 200, 30)), 40 * 40);
}

// Runs in a hidden or the invert colour cannot be batched: each run is
// filled, inverted or left out on its own, the first colour of the table
// as well as the others.
TEST_F(DrawingLayerTest, RowRunsWithAHiddenOrInvertColourGoRunByRun)
{
    CreateScreenPalette();
    Canvas canvas(20, 10);
    canvas.Clear(RGB(10, 200, 30));
    Section section(canvas);
    const ROW_BAND band{2, 6, 3};
    const ROW_RUN runs[3] = {{0, 5, 0}, {5, 10, 1}, {10, 15, 2}};
    const ColourIndex colours[3] = {1, 1 | COLOUR_HIDDEN_FLAG, COLOUR_INVERT};
    FillColourRowRuns(&band, 1, runs, 3, colours, 3);
    EXPECT_EQ(canvas.At(0, 2), kRed);
    EXPECT_EQ(canvas.At(4, 5), kRed);
    EXPECT_EQ(canvas.At(7, 3), RGB(10, 200, 30));
    EXPECT_EQ(canvas.At(12, 3), RGB(245, 55, 225));
    // Outside the band and past the last run nothing changes.
    EXPECT_EQ(canvas.At(2, 6), RGB(10, 200, 30));
    EXPECT_EQ(canvas.At(2, 1), RGB(10, 200, 30));
    EXPECT_EQ(canvas.At(16, 3), RGB(10, 200, 30));
    EXPECT_EQ(canvas.Count(RGB(10, 200, 30)), 20 * 10 - 2 * 5 * 4);
}

TEST_F(DrawingLayerTest, RectanglesTakeTheLowerLeftCornerFirst)
{
    Canvas canvas(20, 20);
    Section section(canvas);
    FillColourRect(2, 10, 8, 4, 1);
    EXPECT_EQ(canvas.At(2, 4), kRed);
    EXPECT_EQ(canvas.At(7, 9), kRed);
    EXPECT_EQ(canvas.At(8, 9), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(7, 10), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Count(kRed), 36);
}

// A rectangle given by its left, top, right and bottom (as the palette
// buttons, swatches and the chart dialog's colour cells give it) fills the
// columns left..right - 1 and rows top..bottom - 1, worked by hand: 2..7
// across and 4..9 down, 36 pixels.
TEST_F(DrawingLayerTest, ARectangleOnAContextFillsFromItsTopRowToAboveItsBottom)
{
    Canvas canvas(20, 20);
    FillRectOnDC(canvas.dc.GetSafeHdc(), 2, 4, 8, 10, kRed);
    EXPECT_EQ(canvas.At(2, 4), kRed);
    EXPECT_EQ(canvas.At(7, 9), kRed);
    EXPECT_EQ(canvas.At(7, 3), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(7, 10), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Count(kRed), 36);
}

TEST_F(DrawingLayerTest, QuadWithThreeEqualPointsIsOnePixel)
{
    Canvas canvas(20, 20);
    Section section(canvas);
    POINT quad[4] = {{5, 6}, {5, 6}, {5, 6}, {15, 15}};
    DrawColourQuad(quad, 2);
    EXPECT_EQ(canvas.Count(kBlue), 1);
    EXPECT_EQ(canvas.At(5, 6), kBlue);
}

TEST_F(DrawingLayerTest, FilledCircleIsDrawnInScanLines)
{
    Canvas canvas(30, 30);
    Section section(canvas);
    DrawColourCircleFilled(CShortPoint(10, 10), 0, 1);
    EXPECT_EQ(canvas.Count(kRed), 1);
    EXPECT_EQ(canvas.At(10, 10), kRed);

    canvas.Clear(RGB(255, 255, 255));
    DrawColourCircleFilled(CShortPoint(15, 15), 10, 1);
    // Box 10..20 both ways, rows 10..20 inclusive; the middle row is full.
    for (int x = 10; x <= 20; ++x)
        EXPECT_EQ(canvas.At(x, 15), kRed) << x;
    EXPECT_EQ(canvas.At(9, 15), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(10, 10), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(15, 10), kRed);
    EXPECT_EQ(canvas.At(15, 21), RGB(255, 255, 255));
}

TEST_F(DrawingLayerTest, ThickLineShapes)
{
    Canvas canvas(40, 40);
    COutputDevice device(&canvas.dc);
    // Horizontal, width 3: g = (21 + 7) / 20 = 1, a band of rows 9..11.
    DrawThickLine(&device, 5, 10, 30, 10, kRed, 3);
    EXPECT_EQ(canvas.At(15, 9), kRed);
    EXPECT_EQ(canvas.At(15, 10), kRed);
    EXPECT_EQ(canvas.At(15, 11), kRed);
    EXPECT_EQ(canvas.At(15, 8), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(15, 12), RGB(255, 255, 255));

    // Diagonal, width 3: a hexagon reaching g = 2 off the ends along the
    // axes.
    canvas.Clear(RGB(255, 255, 255));
    DrawThickLine(&device, 5, 5, 25, 25, kBlue, 3);
    EXPECT_EQ(canvas.At(15, 15), kBlue);
    EXPECT_EQ(canvas.At(15, 16), kBlue);
    EXPECT_EQ(canvas.At(16, 15), kBlue);
    EXPECT_EQ(canvas.At(15, 19), RGB(255, 255, 255));

    // Width 1 is a pen line.
    canvas.Clear(RGB(255, 255, 255));
    DrawThickLine(&device, 0, 30, 10, 30, kRed, 0);
    EXPECT_EQ(canvas.Count(kRed), 10);
}

TEST_F(DrawingLayerTest, SectionKeepsOneContextAndNestedSectionsRestoreIt)
{
    Canvas outer(20, 20);
    Canvas inner(20, 20);
    EXPECT_EQ(GetDrawingDC(), nullptr);
    HDC before = BeginDrawing(outer.dc.GetSafeHdc());
    EXPECT_EQ(before, nullptr);
    EXPECT_EQ(GetDrawingDC(), outer.dc.GetSafeHdc());
    HDC previous = BeginDrawing(inner.dc.GetSafeHdc());
    EXPECT_EQ(previous, outer.dc.GetSafeHdc());
    DrawColourPixel(1, 1, 1);
    EndDrawing(previous, FALSE);
    // The outer section goes on drawing on its own context.
    EXPECT_EQ(GetDrawingDC(), outer.dc.GetSafeHdc());
    DrawColourPixel(2, 2, 2);
    EndDrawing(before, FALSE);
    EXPECT_EQ(GetDrawingDC(), nullptr);
    EXPECT_EQ(GetDrawingNesting(), 0);
    EXPECT_EQ(inner.At(1, 1), kRed);
    EXPECT_EQ(outer.At(2, 2), kBlue);
    EXPECT_EQ(outer.Inked(), 1);
}

TEST_F(DrawingLayerTest, NoContextDrawsNothingOutsideASection)
{
    SetDrawingWindow(nullptr);
    DrawColourLineXY(0, 0, 10, 10, 1, 1);
    FillColourRect(0, 10, 10, 0, 1);
    EXPECT_EQ(GetDrawingDC(), nullptr);
}

TEST_F(DrawingLayerTest, ViewDrawScopeClipsToTheVisibleDesignAndRestores)
{
    // 20 x 20 cells of 10 pixels from (5, 5): the design shows from pixel
    // 0 (no left edge in view) to 150 + 3.
    Place(10, 5, 5);
    Canvas canvas(200, 200);
    Section section(canvas);
    EXPECT_FALSE(IsClipRectEnabled());
    {
        CViewDrawScope scope;
        EXPECT_TRUE(IsClipRectEnabled());
        {
            CViewDrawScope nested;
            EXPECT_TRUE(IsClipRectEnabled());
        }
        EXPECT_TRUE(IsClipRectEnabled());
        DrawColourLineXY(0, 100, 199, 100, 1, 1);
    }
    EXPECT_FALSE(IsClipRectEnabled());
    EXPECT_EQ(canvas.At(152, 100), kRed);
    EXPECT_EQ(canvas.At(153, 100), RGB(255, 255, 255));
    DrawColourLineXY(0, 120, 199, 120, 1, 1);
    EXPECT_EQ(canvas.At(190, 120), kRed);
}

TEST_F(DrawingLayerTest, BrushFillsLeaveTheBackgroundColour)
{
    Canvas canvas(20, 20);
    canvas.dc.SetBkColor(RGB(1, 2, 3));
    RECT rect{0, 0, 5, 5};
    FillRectWithColour(&canvas.dc, &rect, kRed);
    FillColourRectOnCDC(&canvas.dc, 5, 10, 10, 5, 2);
    EXPECT_EQ(canvas.dc.GetBkColor(), RGB(1, 2, 3));
    EXPECT_EQ(canvas.Count(kRed), 25);
    EXPECT_EQ(canvas.Count(kBlue), 25);
}

TEST_F(DrawingLayerTest, ShadedThreadLinesFrom4To499Pixels)
{
    struct Case {
        int width;
        BOOL expected;
    } cases[] = {{3, FALSE}, {4, TRUE}, {499, TRUE}, {500, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(UseShadedThreadLines(c.width), c.expected) << c.width;
}

TEST_F(DrawingLayerTest, CellTrianglesPointAtTheCellCentre)
{
    // The cell painter passes the lower-left corner and a negative height:
    // side 1 left, 2 bottom, 3 right, 4 top.
    struct Case {
        int side;
        int x, y;
    } cases[] = {{1, 11, 15}, {2, 15, 19}, {3, 19, 15}, {4, 15, 11}};
    for (const Case& c : cases) {
        Canvas canvas(40, 40);
        Section section(canvas);
        DrawColourCellTriangle(CShortPoint(10, 20), c.side, 10, -10, 1);
        EXPECT_EQ(canvas.At(c.x, c.y), kRed) << c.side;
        EXPECT_EQ(canvas.At(30 - c.x, 30 - c.y), RGB(255, 255, 255)) << c.side;
    }
}
