// What the view paints through WM_PAINT, pixel by pixel, for each display
// style and design type: a 20 x 20 design at 10 pixels a cell from cell
// (0, 0), so cell (c, r) covers pixels 10c..10c+9, 10r..10r+9 with its grid
// lines at 10c and 10r.
#include "view_frame_fixture.h"

#include "chart/cell.h"
#include "lines/line_segment.h"
#include "foundation/program_settings.h"
#include "palette/palette_colour.h"
#include "text/stitch_font.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/window_dc.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/view_draw_scope.h"

namespace {

constexpr COLORREF kGrid1 = RGB(192, 192, 192);
constexpr COLORREF kGrid2 = RGB(128, 128, 128);

int CountIn(const WindowImage& image, int x1, int y1, int x2, int y2, COLORREF colour)
{
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            n += image.At(x, y) == colour;
    return n;
}

} // namespace

using ViewPaintTest = ViewFrameTest;

TEST_F(ViewPaintTest, FirstPaintZoomsToFitAndDrawsNothingElse)
{
    ASSERT_FALSE(view->IsInitialised());
    view->SetCellWidth(1);
    Paint();
    EXPECT_TRUE(view->IsInitialised());
    CSize client = Client();
    // Rows needed 20 + 2; the width that fits both ways.
    int fit = std::min(client.cy / 22, client.cx / 22);
    EXPECT_EQ(view->GetCellWidth(), std::clamp(fit, 1, 200));
    EXPECT_EQ(view->GetFirstColumn() <= -1, true);
}

TEST_F(ViewPaintTest, BlocksShowCellsGridWeightsAndBorder)
{
    doc->SetCellAt(2, 3, CCell(1));
    doc->SetCellAt(7, 3, CCell(2, 0, 0, 0));
    Show(10, 0, 0);
    WindowImage image = Paint();
    // The cell's interior, and an empty one.
    EXPECT_EQ(image.At(25, 35), kRed);
    EXPECT_EQ(CountIn(image, 21, 31, 30, 40, kRed), 81);
    EXPECT_EQ(image.At(25, 15), kWhite);
    // Light lines at every cell, medium every 5 and heavy every 10 cells,
    // across and down.
    EXPECT_EQ(image.At(20, 35), kGrid1);
    EXPECT_EQ(image.At(50, 35), kGrid2);
    EXPECT_EQ(image.At(100, 35), kBlack);
    EXPECT_EQ(image.At(25, 30), kGrid1);
    EXPECT_EQ(image.At(25, 50), kGrid2);
    EXPECT_EQ(image.At(25, 100), kBlack);
    // A single quarter in blocks is a thick line from its corner to the
    // centre: blue at the top-left, nothing at the bottom-right.
    EXPECT_EQ(image.At(72, 32), kBlue);
    EXPECT_EQ(image.At(78, 38), kWhite);
    // The border two pixels outside the right and bottom edges (the top
    // and left edges lie at the window's edge).
    EXPECT_EQ(image.At(201, 50), kBlack);
    EXPECT_EQ(image.At(202, 50), kBlack);
    EXPECT_EQ(image.At(50, 202), kBlack);
    EXPECT_NE(image.At(205, 50), kBlack);
}

TEST_F(ViewPaintTest, HalfStitchesListedOnTheirOwnShowAsWholeCells)
{
    // A half stitch (top-left and bottom-right red, the other diagonal
    // empty) in blocks: on its own it is two thick lines from those corners
    // to the centre, leaving the top-right and bottom-left corners white.
    // Listed separately in the key it stands for a colour of its own, so
    // the chart fills the whole cell: every one of the 81 inner pixels red.
    doc->SetCellAt(2, 3, CCell(1, 0, 0, 1));
    Show(10, 0, 0);
    WindowImage halves = Paint();
    EXPECT_EQ(halves.At(28, 32), kWhite);
    EXPECT_EQ(halves.At(22, 38), kWhite);
    doc->GetPrintOptions().SetListHalfStitchesSeparately(TRUE);
    WindowImage whole = Paint();
    EXPECT_EQ(CountIn(whole, 21, 31, 30, 40, kRed), 81);
    // Crosses still show the half as one leg: the empty corners stay white.
    view->SetDisplayType(0);
    WindowImage crosses = Paint();
    EXPECT_EQ(crosses.At(28, 32), kWhite);
}

TEST_F(ViewPaintTest, ScrollingKeepsTheGridFixedToTheDesign)
{
    Show(10, 1, 0);
    WindowImage image = Paint();
    // Column 5's medium line is now at x = 40, column 10's heavy at 90.
    EXPECT_EQ(image.At(40, 35), kGrid2);
    EXPECT_EQ(image.At(90, 35), kBlack);
    EXPECT_EQ(image.At(50, 35), kGrid1);
}

TEST_F(ViewPaintTest, SymbolStylesDrawInkAndPaperInTheCell)
{
    doc->SetCellAt(2, 3, CCell(1));
    Show(20, 0, 0);
    struct Case {
        int style;
        COLORREF ink;
        COLORREF paper;
    };
    // Colour symbols: the colour on the fabric; blocks with symbols: grid
    // colour 3 on the colour; with B/W symbols a dark colour takes white.
    const Case cases[] = {{2, kRed, kWhite}, {5, kBlack, kRed}, {6, kWhite, kRed}};
    for (const Case& c : cases) {
        view->SetDisplayType(c.style);
        WindowImage image = Paint();
        int ink = CountIn(image, 41, 61, 60, 80, c.ink);
        int paper = CountIn(image, 41, 61, 60, 80, c.paper);
        EXPECT_GT(ink, 0) << c.style;
        EXPECT_GT(paper, 0) << c.style;
        EXPECT_EQ(ink + paper, 19 * 19) << c.style;
    }
}

// Blocks with B/W symbols: white ink on a colour whose red, green and blue
// add up to less than 384, grid colour 3 (black) from 384 on. Worked by
// hand: 128 + 128 + 127 = 383 -> white; 128 + 128 + 128 = 384 -> black.
TEST_F(ViewPaintTest, BlackAndWhiteSymbolsTurnBlackAtASumOf384)
{
    doc->SetCellAt(2, 3, CCell(3));
    Show(20, 0, 0);
    view->SetDisplayType(6);
    struct Case {
        int blue;
        COLORREF ink;
    } const cases[] = {{127, kWhite}, {128, kBlack}};
    for (const Case& c : cases) {
        SetPaletteColourRgb(3, 128, 128, c.blue);
        const COLORREF paper = RGB(128, 128, c.blue);
        WindowImage image = Paint();
        const int ink = CountIn(image, 41, 61, 60, 80, c.ink);
        EXPECT_GT(ink, 0) << c.blue;
        EXPECT_EQ(ink + CountIn(image, 41, 61, 60, 80, paper), 19 * 19) << c.blue;
    }
}

TEST_F(ViewPaintTest, CrossesAreTwoLegsInsetFromTheCorners)
{
    doc->SetCellAt(2, 3, CCell(1));
    view->SetDisplayType(0);
    Show(20, 0, 0);
    WindowImage image = Paint();
    EXPECT_EQ(image.At(50, 70), kRed);
    EXPECT_EQ(image.At(44, 64), kRed);
    EXPECT_EQ(image.At(56, 64), kRed);
    // Between the legs the fabric shows.
    EXPECT_EQ(image.At(50, 62), kWhite);
    EXPECT_EQ(image.At(42, 70), kWhite);
}

// Small crosses come from the paint's cache of cell images: each image is
// the fabric with the two legs over it, the fabric reaching the cell's top
// row too, with or without a mask and whatever the cell's size.
TEST_F(ViewPaintTest, SmallCrossesShowTheFabricBetweenTheirLegsUpToTheirTopRow)
{
    doc->SetCellAt(2, 3, CCell(1));
    view->SetDisplayType(0);
    for (bool masked : {false, true}) {
        if (masked) {
            doc->CCellMask::Allocate();
            doc->CCellMask::Set(0, 0, FALSE);
        }
        SCOPED_TRACE(masked ? "masked" : "no mask");
        // 4 pixels a cell: the cell's image is pixels 9..11 x 13..15, its
        // legs the two diagonals of that square.
        Show(4, 0, 0);
        WindowImage image = Paint();
        const COLORREF R = kRed, W = kWhite;
        const COLORREF cross[3][3] = {{R, W, R}, {W, R, W}, {R, W, R}};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(image.At(9 + x, 13 + y), cross[y][x]) << x << "," << y;
        // 9 pixels a cell: the image is 19..26 x 28..35; its top row shows
        // the legs at either end and the fabric in the middle.
        Show(9, 0, 0);
        image = Paint();
        EXPECT_EQ(image.At(19, 28), kRed);
        EXPECT_EQ(image.At(26, 28), kRed);
        for (int x = 22; x <= 23; ++x)
            EXPECT_EQ(image.At(x, 28), kWhite) << x;
    }
}

TEST_F(ViewPaintTest, TentStitchStylesDrawOneLeg)
{
    // (45, 65) lies on the falling leg of cell (2, 3), (55, 65) on the
    // rising one, each a good way off the other leg.
    doc->SetCellAt(2, 3, CCell(1));
    view->SetDisplayType(0);
    Show(20, 0, 0);
    struct Case {
        int style;
        bool falling, rising;
    };
    const Case cases[] = {{0, true, true}, {1, false, true}, {2, true, false}};
    for (const Case& c : cases) {
        doc->SetFullStitchStyle(c.style);
        WindowImage image = Paint();
        EXPECT_EQ(image.At(45, 65) == kRed, c.falling) << c.style;
        EXPECT_EQ(image.At(55, 65) == kRed, c.rising) << c.style;
    }
    doc->SetFullStitchStyle(0);
}

TEST_F(ViewPaintTest, FabricTakesThePlaceOfTheGridAndCrossesBecomeThreads)
{
    doc->SetCellAt(2, 3, CCell(1));
    view->SetDisplayType(0);
    view->SetFabricType(1);
    Show(20, 0, 0);
    WindowImage image = Paint();
    EXPECT_TRUE(Reddish(image.At(50, 70)));
    // The weave: more than one shade in an empty cell, and no grid line.
    std::set<COLORREF> shades;
    for (int x = 100; x < 140; ++x)
        shades.insert(image.At(x, 105));
    EXPECT_GT(shades.size(), 2u);
    EXPECT_NE(image.At(100, 5), kGrid1);
}

// Aida's texture (44 x 44 pixels for two cells) at 16 pixels a cell is a
// tile of 32 x 32 pixels from the window's corner, the same tile again and
// again: a 21 x 21 design has ten whole tiles each way, and a column and a
// row of half tiles (16 pixels from 22 of the texture's) at its right and
// bottom, which show the first half of a whole tile.
TEST_F(ViewPaintTest, FabricRepeatsItsTileAcrossTheDesign)
{
    MakeDesign(21, 21);
    view->SetDisplayType(0);
    view->SetBackstitchDisplayType(0);
    view->SetFabricType(1);
    Show(16, 0, 0);
    ASSERT_GE(Client().cx, 336);
    ASSERT_GE(Client().cy, 336);
    WindowImage image = Paint();
    std::set<COLORREF> shades;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            shades.insert(image.At(x, y));
    EXPECT_GT(shades.size(), 2u);
    int differences = 0;
    for (int y = 0; y < 336; ++y)
        for (int x = 0; x < 336; ++x)
            if (image.At(x, y) != image.At(x % 32, y % 32))
                ++differences;
    EXPECT_EQ(differences, 0);
}

TEST_F(ViewPaintTest, KnittedStitchesBeadsAndPins)
{
    struct Case {
        int type;
        int x, y;
        bool red;
    };
    // A knitted stitch: the legs meet at the bottom centre, apart at the
    // top centre. A bead: an ellipse filling the cell, its corner empty.
    const Case cases[] = {{2, 48, 76, true}, {2, 50, 63, false}, {0x200000, 50, 70, true},
                          {0x200000, 42, 62, false}};
    for (const Case& c : cases) {
        MakeDesign(20, 20, c.type);
        doc->SetCellAt(2, 3, CCell(1));
        view->SetDisplayType(0);
        Show(20, 0, 0);
        WindowImage image = Paint();
        EXPECT_EQ(image.At(c.x, c.y) == kRed, c.red) << c.type << " " << c.x << "," << c.y;
    }
    // Torchon pins: a pin every cell on row 0, half a cell across on the
    // next row, half a cell down.
    MakeDesign(20, 20, 2048);
    doc->Refresh();
    Show(20, 0, 0);
    WindowImage image = Paint();
    EXPECT_EQ(image.At(40, 0), kBlack);
    EXPECT_EQ(image.At(50, 10), kBlack);
    EXPECT_NE(image.At(40, 10), kBlack);
}

// A Brick bead design whose reference bead is as long as it is wide: bead
// cells one design unit square, every other row shifted half a bead. At 20
// pixels a cell the bead at (2.5, 1.5) has its cell outlined from pixel
// (40, 20) to (60, 40); its neighbours in rows 0 and 2 meet at x = 50. A
// bead of colour 2, three times the reference length, stands upright
// 3 x 20 - 1 = 59 pixels high and 19 wide around (50, 30), over those
// lines: the lattice is drawn again over the beads. At one pixel a cell
// the lattice is not drawn at all.
TEST_F(ViewPaintTest, TheBeadLatticeShowsOverBeadsButNotAtOnePixelACell)
{
    MakeDesign(20, 20, 0x200000);
    doc->SetPattern(1);
    doc->SetReferenceBead(1.0, 1.0);
    doc->SetAspect(1.0);
    doc->SetArea(0, 0, 20, 20);
    CPaletteColour& longer = doc->GetColourRef(doc->GetChartName(), 2);
    longer.SetBeadLength(3.0);
    longer.SetBeadDiameter(1.0);
    CLineSegment bead(CShortPoint(5, 3), CShortPoint(5, 3), 2, FALSE);
    bead.SetBeadFlag(TRUE);
    doc->CChart::AddLine(bead);
    const BOOL oldLines = GetUseOldStitchLines();
    SetUseOldStitchLines(1);
    view->SetBackstitchDisplayType(1);
    SetGridShown(TRUE);

    Show(20, 0, 0);
    WindowImage image = Paint();
    EXPECT_EQ(image.At(50, 30), kBlue);
    // The bead reaches from row 0 to row 2; the lines of the cells it
    // covers show over it.
    EXPECT_EQ(image.At(45, 5), kBlue);
    EXPECT_EQ(image.At(45, 55), kBlue);
    for (const CPoint p : {CPoint(45, 20), CPoint(50, 20), CPoint(45, 40), CPoint(50, 40), CPoint(50, 10),
                           CPoint(50, 50)})
        EXPECT_EQ(image.At(p.x, p.y), kBlack) << p.x << "," << p.y;

    Show(1, 0, 0);
    image = Paint();
    EXPECT_EQ(CountIn(image, 0, 0, 20, 20, kBlack), 0);
    EXPECT_EQ(image.At(10, 10), kWhite);
    SetUseOldStitchLines(oldLines);
}

TEST_F(ViewPaintTest, MaskCoversCellsOutsideInTheOutsideColour)
{
    doc->CCellMask::Allocate();
    doc->CCellMask::Set(5, 5, FALSE);
    doc->SetCellAt(6, 6, CCell(1));
    view->SetDisplayType(0);
    Show(10, 0, 0);
    WindowImage image = Paint();
    // Display type 0: outside is grid colour 3, whether or not a line
    // passes.
    EXPECT_EQ(CountIn(image, 51, 51, 60, 60, kBlack), 81);
    EXPECT_EQ(image.At(75, 72), kWhite);
    EXPECT_EQ(image.At(65, 65), kRed);
}

TEST_F(ViewPaintTest, MaskedGridShowsTheHeaviestWeightAndOutsideCellsCoverTheirLines)
{
    doc->CCellMask::Allocate();
    doc->CCellMask::Set(12, 12, FALSE);
    Show(10, 0, 0);
    WindowImage image = Paint();
    // Weights down and across, and where lines cross the heavier shows.
    const struct {
        int x, y;
        COLORREF colour;
    } pixels[] = {
        {20, 35, kGrid1}, {50, 35, kGrid2}, {100, 35, kBlack}, {35, 50, kGrid2}, {35, 100, kBlack},
        {50, 20, kGrid2}, {20, 50, kGrid2}, {100, 50, kBlack}, {50, 100, kBlack}, {50, 50, kGrid2},
        // The cell outside the mask is filled over its own left and top
        // lines; its neighbours keep theirs.
        {120, 125, kWhite}, {125, 120, kWhite}, {110, 125, kGrid1}, {130, 125, kGrid1}, {125, 130, kGrid1},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(image.At(p.x, p.y), p.colour) << p.x << "," << p.y;
}

// A row of one colour running in and out of the mask, in blocks: the cells
// inside keep the grid lines between them, the cells outside keep the
// outside colour (here the fabric's white) over their own lines.
TEST_F(ViewPaintTest, MaskedRowOfOneColourKeepsLinesInsideAndOutsideColourOutside)
{
    doc->CCellMask::Allocate();
    doc->CCellMask::Set(4, 8, FALSE);
    doc->CCellMask::Set(5, 8, FALSE);
    for (int column = 3; column <= 8; ++column)
        doc->SetCellAt(column, 8, CCell(1));
    view->SetDisplayType(1);
    Show(10, 0, 0);
    WindowImage image = Paint();
    const struct {
        int x, y;
        COLORREF colour;
    } pixels[] = {
        {35, 85, kRed},   {40, 85, kWhite}, {45, 85, kRed},   {50, 85, kWhite}, {55, 85, kRed},
        {60, 85, kGrid1}, {65, 85, kRed},   {70, 85, kGrid1}, {75, 85, kRed},   {80, 85, kGrid1},
        {45, 80, kWhite}, {55, 80, kWhite}, {65, 80, kGrid1}, {35, 80, kGrid1},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(image.At(p.x, p.y), p.colour) << p.x << "," << p.y;
}

// The mask is read a row of the window at a time: scrolled either way,
// even before the design's first column and row, the cell outside lands
// where it lies and its neighbours keep their own look.
TEST_F(ViewPaintTest, MaskedCellsLandWhereTheyLieWhenScrolled)
{
    doc->CCellMask::Allocate();
    doc->CCellMask::Set(5, 5, FALSE);
    doc->SetCellAt(6, 5, CCell(1));
    doc->SetCellAt(5, 6, CCell(1));
    view->SetDisplayType(0);
    const struct {
        int column, row;
    } origins[] = {{-2, -1}, {3, 2}, {0, 4}};
    for (const auto& origin : origins) {
        SCOPED_TRACE(testing::Message() << origin.column << "," << origin.row);
        Show(10, origin.column, origin.row);
        WindowImage image = Paint();
        const int x = (5 - origin.column) * 10, y = (5 - origin.row) * 10;
        EXPECT_EQ(CountIn(image, x + 1, y + 1, x + 10, y + 10, kBlack), 81);
        EXPECT_EQ(image.At(x + 15, y + 5), kRed);
        EXPECT_EQ(image.At(x + 5, y + 15), kRed);
        EXPECT_EQ(image.At(x - 5, y + 5), kWhite);
        EXPECT_EQ(image.At(x + 5, y - 5), kWhite);
    }
}

TEST_F(ViewPaintTest, PunchedCardHolesSitOnTheGridPoints)
{
    MakeDesign(20, 20, 256);
    doc->SetPerforationHoleSize(5);
    Show(10, 0, 0);
    WindowImage image = Paint();
    EXPECT_EQ(image.At(20, 20), kBlack);
    EXPECT_EQ(image.At(21, 21), kBlack);
    EXPECT_EQ(image.At(25, 25), kWhite);
    EXPECT_EQ(image.At(200, 200), kBlack);
}

// A stitch-font design's grid follows its font: boxes of 6 x 8 cells inside
// a border of 1, with a base line 2 rows up from each box's bottom. Worked
// by hand: box columns start at design columns 1, 7, 13 (x = 10, 70, 130),
// box rows at rows 1, 9, 17 (y = 10, 90, 170) and the base line row is the
// box's seventh row, rows 7 and 15 (y = 70, 150).
TEST_F(ViewPaintTest, StitchFontGridDrawsTheFontsBoxesAndBaseLines)
{
    MakeDesign(20, 20, 4096);
    CStitchFont& font = doc->GetStitchFont();
    font.SetBorder(1);
    font.SetCellSize(6, 8, 2);
    ASSERT_EQ((doc->GetHeight() - 2) % 8, 0);
    Show(10, 0, 0);
    WindowImage image = Paint();
    for (int x : {10, 70, 130})
        EXPECT_EQ(image.At(x, 35), kBlack) << x;
    for (int x : {20, 60, 80})
        EXPECT_EQ(image.At(x, 35), kGrid1) << x;
    for (int y : {90, 170})
        EXPECT_EQ(image.At(35, y), kBlack) << y;
    for (int y : {70, 150})
        EXPECT_EQ(image.At(35, y), kGrid2) << y;
    for (int y : {60, 80, 160})
        EXPECT_EQ(image.At(35, y), kGrid1) << y;
}

TEST_F(ViewPaintTest, AutoRepeatAxesAreDrawnOverTheCells)
{
    doc->SetCellAt(10, 3, CCell(1));
    doc->GetAutoRepeatSettings().SetReflectAcross(1);
    doc->GetAutoRepeatSettings().SetCentreX(20);
    doc->GetAutoRepeatSettings().SetCentreY(20);
    Show(10, 0, 0);
    WindowImage image = Paint();
    EXPECT_EQ(image.At(100, 35), RGB(255, 0, 0));
    EXPECT_EQ(image.At(100, 150), RGB(255, 0, 0));
    // Reflect Down is off: no horizontal axis.
    EXPECT_NE(image.At(150, 100), RGB(255, 0, 0));
}

TEST_F(ViewPaintTest, XorFeedbackDrawnTwiceLeavesNoTrace)
{
    doc->SetCellAt(2, 3, CCell(1));
    Show(10, 0, 0);
    WindowImage before = Paint();
    auto feedback = [] {
        CViewDrawScope scope;
        CDrawingSectionGuard section;
        DrawColourLineXY(5, 5, 150, 120, COLOUR_INVERT, 3);
        FillColourRect(20, 40, 60, 30, COLOUR_INVERT);
    };
    feedback();
    WindowImage during = CaptureWindow(view->m_hWnd);
    // The rectangle spans x 20..59 and y 30..39; away from the line its
    // pixels are the inverse of what was there.
    for (POINT p : {POINT{25, 38}, POINT{55, 32}})
        EXPECT_EQ(during.At(p.x, p.y), before.At(p.x, p.y) ^ 0xFFFFFF) << p.x << "," << p.y;
    EXPECT_EQ(during.At(100, 20), before.At(100, 20));
    feedback();
    WindowImage after = CaptureWindow(view->m_hWnd);
    EXPECT_EQ(after.pixels, before.pixels);
}

TEST_F(ViewPaintTest, HiddenGridLeavesBackgroundAndBorder)
{
    SetGridShown(FALSE);
    doc->SetCellAt(2, 3, CCell(1));
    Show(10, 0, 0);
    WindowImage image = Paint();
    SetGridShown(TRUE);
    EXPECT_EQ(image.At(20, 35), kRed);
    EXPECT_EQ(image.At(50, 15), kWhite);
    EXPECT_EQ(image.At(100, 15), kWhite);
    EXPECT_EQ(image.At(201, 50), kBlack);
}

TEST_F(ViewPaintTest, SmallestZoomPaintsEveryCellOfAFullWindow)
{
    // Over a quarter of a million cells in view, one pixel each: the glyph
    // cache's copies are made in many batches.
    MakeDesign(800, 600);
    doc->SetCellAt(2, 3, CCell(1));
    doc->SetCellAt(600, 400, CCell(2));
    doc->SetCellAt(601, 400, CCell(1, 0, 0, 0));
    Show(1, 0, 0);
    WindowImage image = Paint();
    ASSERT_GT(view->GetVisibleColumns() * view->GetVisibleRows(), 250000);
    EXPECT_EQ(image.At(2, 3), kRed);
    EXPECT_EQ(image.At(3, 3), kWhite);
    EXPECT_EQ(image.At(600, 400), kBlue);
    // A cell that is not one colour is drawn directly, after the copies.
    EXPECT_EQ(image.At(601, 400), kRed);
}

TEST_F(ViewPaintTest, LightGreySurroundsTheDesignsFabricRectangle)
{
    // Scrolled two columns and three rows before the design, the grid
    // hidden: the fabric fill's corners are (20, 30) and (221, 231), lower
    // left first, so it covers columns 20..220 and rows 31..231; the border
    // lies at 1 and 2 pixels outside the design (x 19 and 18, 221 and 222;
    // y 29 and 28, 231 and 232); all else is the stock light grey.
    SetGridShown(FALSE);
    Show(10, -2, -3);
    WindowImage image = Paint();
    SetGridShown(TRUE);
    ASSERT_EQ(view->GetVisibleColumns(), 22);
    ASSERT_EQ(view->GetVisibleRows(), 23);
    constexpr COLORREF kGrey = RGB(192, 192, 192);
    struct Case {
        int x, y;
        COLORREF expected;
    };
    const Case cases[] = {
        {5, 5, kGrey},       {17, 100, kGrey},   {18, 100, kBlack},  {19, 100, kBlack}, {20, 100, kWhite},
        {100, 27, kGrey},    {100, 28, kBlack},  {100, 29, kBlack},  {100, 30, kGrey},  {100, 31, kWhite},
        {220, 100, kWhite},  {221, 100, kBlack}, {222, 100, kBlack}, {223, 100, kGrey}, {100, 230, kWhite},
        {100, 231, kBlack},  {100, 232, kBlack}, {100, 233, kGrey},  {240, 240, kGrey}, {20, 231, kBlack},
        {220, 230, kWhite},  {300, 100, kGrey},  {100, 300, kGrey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.At(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(ViewPaintTest, CrossingGridLinesShowTheHeavierWeight)
{
    // The medium and heavy lines count from the grid origin, here column 2:
    // upright lines heavy at x 20 and 120, medium at 70, light elsewhere;
    // level lines medium at y 50, heavy at 100, light elsewhere.
    doc->SetGridOriginX(2);
    Show(10, 0, 0);
    WindowImage image = Paint();
    doc->SetGridOriginX(0);
    struct Case {
        int x, y;
        COLORREF expected;
    };
    const Case cases[] = {
        {20, 35, kBlack},  {70, 35, kGrid2},  {120, 35, kBlack}, {100, 35, kGrid1}, {50, 35, kGrid1},
        {25, 50, kGrid2},  {25, 100, kBlack}, {25, 30, kGrid1},  {20, 50, kBlack},  {70, 50, kGrid2},
        {70, 100, kBlack}, {50, 100, kBlack}, {50, 50, kGrid2},  {50, 30, kGrid1},  {20, 30, kBlack},
        {70, 30, kGrid2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.At(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(ViewPaintTest, RunsOfPlainCellsKeepTheGridLinesBetweenThem)
{
    // Cells 0..11 of row 3 in one colour at 4 pixels a cell: interiors at
    // x 4c+1..4c+3, y 13..15; the upright lines between them at x 4c stay
    // light, medium every 5 and heavy every 10 cells, whether the grid is
    // drawn over the cells (no mask) or under them (a mask elsewhere).
    for (int c = 0; c < 12; ++c)
        doc->SetCellAt(c, 3, CCell(1));
    doc->SetCellAt(13, 3, CCell(1));
    for (bool masked : {false, true}) {
        if (masked) {
            doc->CCellMask::Allocate();
            doc->CCellMask::Set(19, 19, FALSE);
        }
        Show(4, 0, 0);
        WindowImage image = Paint();
        const struct {
            int x;
            COLORREF colour;
        } row[] = {
            {0, kBlack}, {1, kRed},   {3, kRed},   {4, kGrid1},  {5, kRed},   {20, kGrid2},
            {21, kRed},  {40, kBlack}, {41, kRed}, {44, kGrid1}, {47, kRed},  {48, kGrid1},
            {49, kWhite}, {52, kGrid1}, {53, kRed}, {55, kRed},  {56, kGrid1},
        };
        for (const auto& p : row)
            for (int y = 13; y <= 15; ++y)
                EXPECT_EQ(image.At(p.x, y), p.colour) << p.x << "," << y << (masked ? " masked" : "");
        // The level lines above and below the run.
        EXPECT_EQ(image.At(21, 12), kGrid1);
        EXPECT_EQ(image.At(21, 16), kGrid1);
    }
}

// A masked design at 4 pixels a cell: runs of five cells in red, blue or
// nothing, and holes in the mask three cells long that move along the
// rows, so that runs of one colour cross the mask's edges and the holes
// meet the window's edges wherever it stands.
class MaskedRunsPaintTest : public ViewFrameTest {
protected:
    static constexpr int kWidth = 90, kHeight = 80, kCell = 4;

    void SetUp() override
    {
        ViewFrameTest::SetUp();
        MakeDesign(kWidth, kHeight);
        doc->CCellMask::Allocate();
        for (int r = 0; r < kHeight; ++r)
            for (int c = 0; c < kWidth; ++c) {
                if (Colour(c, r))
                    doc->SetCellAt(c, r, CCell(Colour(c, r)));
                if (Outside(c, r))
                    doc->CCellMask::Set(c, r, FALSE);
            }
        // Heavy and medium lines counted from (3, 2).
        doc->CCellMask::SetGridOriginX(3);
        doc->CCellMask::SetGridOriginY(2);
    }
    static int Colour(int c, int r) { return (c / 5 + r) % 3; }
    static bool Outside(int c, int r) { return (c + 2 * r) % 9 < 3; }
    // The fully visible cells of the design, as the window shows them
    // from (c0, r0): f(column, row, left pixel, top pixel).
    template <class F>
    void ForVisibleCells(int c0, int r0, F f, int cell = kCell) const
    {
        const CSize client = Client();
        for (int r = std::max(r0, 0); r < kHeight && (r - r0 + 1) * cell <= client.cy; ++r)
            for (int c = std::max(c0, 0); c < kWidth && (c - c0 + 1) * cell <= client.cx; ++c)
                f(c, r, (c - c0) * cell, (r - r0) * cell);
    }
    // The window's background and grid from (c0, r0) with its visible
    // cells drawn one by one over them, as a paint without the glyph cache
    // draws them, on a picture of the client area in memory: f(picture).
    template <class F>
    void WithCellsDrawnOneByOne(int c0, int r0, int cell, F f)
    {
        const CSize client = Client();
        CClientDC screen(view);
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, client.cx, client.cy));
        CBitmap* old = memory.SelectObject(&bitmap);
        HDC previous = BeginDrawing(memory.GetSafeHdc());
        view->DrawBackgroundAndGrid(&memory);
        ForVisibleCells(
            c0, r0,
            [&](int column, int row, int, int) {
                if (const CCell* stitch = doc->GetCellAt(column, row); stitch && !stitch->IsAll(0))
                    view->DrawCell(column, row, stitch, FALSE, FALSE);
            },
            cell);
        EndDrawing(previous, FALSE);
        f(memory);
        memory.SelectObject(old);
    }
};

// Worked out cell by cell: a cell inside shows its grid lines on its left
// and top edge, in the heaviest weight through each pixel (heavy every 10,
// medium every 5 lines from the grid origin), and its colour or the fabric
// within them; a cell outside shows the outside colour (here the fabric's
// white) over its whole block but for the colour of its stitch.
TEST_F(MaskedRunsPaintTest, BlocksGiveTheWorkedPixelsWhereverTheWindowStands)
{
    auto weight = [](int line) {
        return line % 10 == 0 ? kBlack : line % 5 == 0 ? kGrid2 : kGrid1;
    };
    const COLORREF colours[3] = {kWhite, kRed, kBlue};
    const struct {
        int column, row;
    } origins[] = {{-3, -2}, {0, 0}, {17, 11}, {41, 46}};
    for (const auto& origin : origins) {
        SCOPED_TRACE(testing::Message() << "from " << origin.column << "," << origin.row);
        Show(kCell, origin.column, origin.row);
        WindowImage image = Paint();
        int wrong = 0, cells = 0;
        ForVisibleCells(origin.column, origin.row, [&](int c, int r, int left, int top) {
            ++cells;
            for (int dy = 0; dy < kCell; ++dy)
                for (int dx = 0; dx < kCell; ++dx) {
                    COLORREF expected = colours[Colour(c, r)];
                    if (dx == 0 || dy == 0) {
                        if (Outside(c, r))
                            expected = kWhite;
                        else if (dx == 0 && dy == 0)
                            expected = (c - 3) % 10 == 0 || (r - 2) % 10 == 0 ? kBlack
                                       : (c - 3) % 5 == 0 || (r - 2) % 5 == 0  ? kGrid2
                                                                               : kGrid1;
                        else
                            expected = dx == 0 ? weight(c - 3) : weight(r - 2);
                    }
                    const COLORREF actual = image.At(left + dx, top + dy);
                    if (actual != expected && ++wrong <= 5)
                        ADD_FAILURE() << "cell " << c << "," << r << " pixel " << dx << "," << dy << ": "
                                      << std::hex << actual << " not " << expected;
                }
        });
        EXPECT_GT(cells, 1000);
        EXPECT_EQ(wrong, 0);
    }
}

// Other styles against the same cells drawn one by one over the whole grid,
// as a paint without the glyph cache draws them: symbols, and crosses at
// sizes whose images the cache takes.
TEST_F(MaskedRunsPaintTest, OtherStylesMatchTheCellsDrawnOneByOne)
{
    const struct {
        int style, cell;
    } cases[] = {{2, kCell}, {0, 2}, {0, 4}, {0, 9}};
    const struct {
        int column, row;
    } origins[] = {{-2, -3}, {23, 7}};
    for (const auto& c : cases) {
        view->SetDisplayType(c.style);
        for (const auto& origin : origins) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << " size " << c.cell << " from "
                                            << origin.column << "," << origin.row);
            Show(c.cell, origin.column, origin.row);
            WindowImage image = Paint();
            WithCellsDrawnOneByOne(origin.column, origin.row, c.cell, [&](CDC& memory) {
                int wrong = 0;
                ForVisibleCells(
                    origin.column, origin.row,
                    [&](int col, int r, int left, int top) {
                        for (int dy = 0; dy < c.cell; ++dy)
                            for (int dx = 0; dx < c.cell; ++dx) {
                                const COLORREF expected = memory.GetPixel(left + dx, top + dy);
                                const COLORREF actual = image.At(left + dx, top + dy);
                                if (actual != expected && ++wrong <= 5)
                                    ADD_FAILURE() << "cell " << col << "," << r << " pixel " << dx << "," << dy
                                                  << ": " << std::hex << actual << " not " << expected;
                            }
                    },
                    c.cell);
                EXPECT_EQ(wrong, 0);
            });
        }
    }
    view->SetDisplayType(1);
}

// Without a mask the paint fills the fabric only where the cells' copies
// and the grid lines leave it, a band of rows at a time: against the cells
// drawn one by one over the whole background and grid, over the whole
// window (the rows below the last cells and the column right of them
// too), with empty cells, cells of two colours drawn on their own, and
// windows beginning before the design and inside it.
TEST_F(MaskedRunsPaintTest, WithoutAMaskTheWholeWindowMatchesTheCellsDrawnOneByOne)
{
    struct WithoutPoints : CCellMask {
        CDesign* GetDesign() override { return nullptr; }
    };
    WithoutPoints().CopyTo(doc);
    ASSERT_TRUE(doc->CCellMask::IsEmpty());
    for (int r = 0; r < kHeight; r += 7)
        doc->SetCellAt((r * 3) % kWidth, r, CCell(1, 2, 0, 1));
    const struct {
        int style, cell;
    } cases[] = {{1, kCell}, {2, kCell}, {0, 4}, {1, 9}, {1, 40}};
    const struct {
        int column, row;
    } origins[] = {{-2, -3}, {23, 7}, {60, 50}};
    for (const auto& c : cases) {
        view->SetDisplayType(c.style);
        for (const auto& origin : origins) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << " size " << c.cell << " from "
                                            << origin.column << "," << origin.row);
            Show(c.cell, origin.column, origin.row);
            const CSize client = Client();
            {
                // A colour the paint never gives, so that no pixel it
                // leaves can pass for one it painted.
                CClientDC screen(view);
                CRect all(0, 0, client.cx, client.cy);
                screen.FillSolidRect(&all, RGB(0, 255, 0));
            }
            WindowImage image = Paint();
            WithCellsDrawnOneByOne(origin.column, origin.row, c.cell, [&](CDC& memory) {
                int wrong = 0;
                for (int y = 0; y < client.cy; ++y)
                    for (int x = 0; x < client.cx; ++x) {
                        const COLORREF expected = memory.GetPixel(x, y);
                        const COLORREF actual = image.At(x, y);
                        if (actual != expected && ++wrong <= 5)
                            ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << actual << " not "
                                          << expected;
                    }
                EXPECT_EQ(wrong, 0);
            });
        }
    }
    view->SetDisplayType(1);
}

TEST_F(ViewPaintTest, QuarterSymbolsKeepTheirInkInSmallCells)
{
    // At 9 pixels a cell, cell (2, 3) paints x 19..26 and y 28..35 inside
    // its grid lines; its top-left quarter is x 19..22, y 28..31. Shrunk
    // to that, every symbol of the set shows some ink there and none
    // beyond it.
    view->SetDisplayType(2);
    Show(9, 0, 0);
    doc->SetCellAt(2, 3, CCell(1, 0, 0, 0));
    CPaletteColour* colour = GetActivePaletteColour(1);
    ASSERT_NE(colour, nullptr);
    for (int i = 0, n = symbols->GetCrossStitchCount(); i < n; ++i) {
        const int id = symbols->GetCrossStitchId(i);
        colour->SetCrossStitchSymbolId(id);
        WindowImage image = Paint();
        int inQuarter = 0, elsewhere = 0;
        for (int y = 28; y < 36; ++y)
            for (int x = 19; x < 27; ++x)
                (x < 23 && y < 32 ? inQuarter : elsewhere) += Reddish(image.At(x, y));
        EXPECT_GT(inQuarter, 0) << "symbol " << id;
        EXPECT_EQ(elsewhere, 0) << "symbol " << id;
    }
    // The style is stored for the next view: leave the fixture's.
    view->SetDisplayType(1);
}
