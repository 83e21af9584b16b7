#include "chart/cell.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "lines/annotation_set.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "lines/outside_text_annotation.h"
#include "motifs/picture_frame.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_page_renderer.h"
#include "printing/print_page_state.h"
#include "printing/printed_cells.h"
#include "printing/printed_grid.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "support/bare_print_options.h"
#include "view/fabric_types.h"
#include "view/framing_settings.h"
#include "stitches/torchon_pin_set.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kPureRed = RGB(255, 0, 0);
constexpr COLORREF kPureBlue = RGB(0, 0, 255);

// A small design printed on a white image device with ten-pixel squares
// and one-pixel grid lines.
struct PrintedPageFixture {
    CTavelDoc doc;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CPrintPageInfo info;

    explicit PrintedPageFixture(int width = 80, int height = 60)
    {
        SetActiveDocument(&doc);
        SwitchOffPrintOptions(doc.GetPrintOptions());
        SetActiveDesignSize(4, 3);
        SetPaletteColourRgb(1, 255, 0, 0);
        SetPaletteColourRgb(2, 0, 0, 255);
        ResetConfigStore();
        SetGrid1Weight(2);
        SetGrid5Weight(2);
        SetGrid10Weight(1);
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(width, height, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, kWhite);
        info.squareWidth = info.squareHeight = 10;
        info.symbolWidth = info.symbolHeight = 8;
        info.printableWidth = info.designAreaWidth = width;
        info.printableHeight = info.designAreaHeight = height;
        info.gridLineWidth = info.grid5Width = info.grid10Width = 1;
        info.centreLineWidth = 0;
        info.resolutionX = info.resolutionY = 100;
        // The whole 4 x 3 grid in blocks, design only, no title, arrows or
        // centring.
        CPrintOptions& options = doc.GetPrintOptions();
        options.SetCentreAcross(FALSE);
        options.SetCentreKey(FALSE);
        SetPrintOption(0, 0);
        SetPrintOption(1, 1);
        SetPrintOption(3, 1);
        SetPrintOption(4, 1);
    }
    ~PrintedPageFixture()
    {
        dc.SelectObject(old);
        SetCurrentPrintPageItem(nullptr);
        SetCurrentPrintPageInfo(nullptr);
        SetActiveDocument(nullptr);
        ResetConfigStore();
    }
    void Render()
    {
        COutputDevice device(&dc);
        RenderPrintPage(&device, &info, 1, 0, 1.0);
    }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
};

} // namespace

TEST(PrintedPageTest, BlocksAndGridOfASmallDesign)
{
    PrintedPageFixture page;
    CCell red(1);
    WriteActiveDesignCell(1, 1, &red);
    // A three-quarter cell: red top-left, top-right and bottom-left, blue
    // bottom-right.
    CCell threeQuarter(1, 1, 1, 2);
    WriteActiveDesignCell(2, 1, &threeQuarter);
    page.Render();

    const COLORREF faint = RGB(128, 128, 128);
    const struct {
        int x, y;
        COLORREF colour;
    } pixels[] = {
        {0, 15, faint},    // column line 0: a heavy line, faint
        {10, 15, kBlack},  // column line 1, ordinary
        {40, 5, kBlack},   // the last column line
        {41, 5, kWhite},   // nothing right of the grid
        {5, 30, kBlack},   // the last row line
        {5, 31, kWhite},
        {5, 0, faint},     // row line 0, heavy
        {5, 5, kWhite},    // an empty cell stays paper
        {11, 11, kPureRed},    // the block fills inside its grid lines
        {19, 19, kPureRed},
        {20, 15, kBlack},
        {23, 13, kPureRed},    // the three-quarter cell's top-left half
        {28, 18, kPureBlue},   // and its bottom-right half
        {25, 15, kBlack},  // the dividing diagonal through the centre
    };
    for (const auto& p : pixels)
        EXPECT_EQ(page.At(p.x, p.y), p.colour) << p.x << "," << p.y;
}

// A grid spacing of 5 counted from column 3: heavy lines (faint here) at
// 3, 13 and 23, middle lines (weight 0 here, not drawn) at 8 and 18, the
// others ordinary (black). Worked by hand from the spacing and origin.
TEST(PrintedPageTest, GridLinesAreCountedFromTheGridOrigin)
{
    PrintedPageFixture page(260, 40);
    SetActiveDesignSize(25, 3);
    SetGridSpacing(5);
    SetGrid5Weight(0);
    page.doc.SetGridOriginX(3);
    page.Render();
    const COLORREF faint = RGB(128, 128, 128);
    for (int i = 0; i <= 25; ++i) {
        const COLORREF expected = (i == 3 || i == 13 || i == 23) ? faint : (i == 8 || i == 18) ? kWhite : kBlack;
        EXPECT_EQ(page.At(i * 10, 15), expected) << i;
    }
}

// A cell 30 pixels wide and 20 high, (10, 10)-(40, 30): in blocks it is
// filled whole; with symbols on blocks it is made square first, the
// longer side losing 10 pixels, 5 at each end, so that it covers 15..34
// across (worked by hand).
TEST(PrintedPageTest, ASymbolStyleSquaresAnOblongCellAboutItsMiddle)
{
    for (const int style : {1, 5}) {
        PrintedPageFixture page;
        SetPrintOption(3, style);
        CPrintPageInfo info;
        info.squareWidth = 30;
        info.squareHeight = 20;
        info.symbolWidth = 26;
        info.symbolHeight = 17;
        COutputDevice device(&page.dc);
        CPrintCellArgs args;
        args.info = &info;
        args.device = &device;
        args.x1 = 10;
        args.y1 = 10;
        args.x2 = 40;
        args.y2 = 30;
        args.cell = CCell(1);
        DrawPrintCell(args);
        int outside = 0, inside = 0;
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 40; ++x)
                if (page.At(x, y) != kWhite)
                    ++(x < 15 || x >= 35 ? outside : inside);
        EXPECT_GT(inside, 0) << style;
        if (style == 1) {
            EXPECT_EQ(page.At(11, 20), kPureRed);
        } else {
            EXPECT_EQ(outside, 0);
        }
    }
}

TEST(PrintedPageTest, AShapedDesignPrintsItsGridLinesAcrossAndDown)
{
    // A design with a shape that holds every grid point prints its grid as
    // a design without one: row and column lines alike (pixels as in the
    // test above).
    for (bool shaped : {false, true}) {
        PrintedPageFixture page;
        if (shaped) {
            page.doc.CCellMask::Allocate();
            ASSERT_TRUE(page.doc.IsNormal(2, 2));
        }
        page.Render();
        const COLORREF faint = RGB(128, 128, 128);
        const struct {
            int x, y;
            COLORREF colour;
        } pixels[] = {{0, 15, faint}, {10, 15, kBlack}, {20, 25, kBlack}, {40, 5, kBlack}, {41, 5, kWhite},
                      {5, 0, faint},  {15, 10, kBlack}, {35, 20, kBlack}, {5, 30, kBlack}, {15, 15, kWhite}};
        for (const auto& p : pixels)
            EXPECT_EQ(page.At(p.x, p.y), p.colour) << shaped << " " << p.x << "," << p.y;
    }
}

TEST(PrintedPageTest, FilledCentreArrowsReachTwoThirdsOfASquareBackFromTheirTip)
{
    // A filled arrow (style 1) of 30-pixel squares with its tip at
    // (50, 50): its wings stand two thirds of a square (20 pixels) back
    // from the tip and a third (10 pixels) to each side, so the head is
    // inked just inside its base and paper just beyond it.
    const struct {
        int direction;
        POINT insideBase, beyondBase, beyondTip;
    } arrows[] = {{0, {31, 50}, {28, 50}, {52, 50}},   // pointing right
                  {1, {50, 31}, {50, 28}, {50, 52}},   // pointing down
                  {2, {69, 50}, {72, 50}, {48, 50}},   // pointing left
                  {3, {50, 69}, {50, 72}, {50, 48}}};  // pointing up
    for (const auto& a : arrows) {
        PrintedPageFixture page(100, 100);
        CPen pen(PS_SOLID, 1, kBlack);
        CBrush brush(kBlack);
        CPen* oldPen = page.dc.SelectObject(&pen);
        CBrush* oldBrush = page.dc.SelectObject(&brush);
        {
            COutputDevice device(&page.dc);
            DrawCentreArrow(&device, 1, 50, 50, 30, 30, a.direction);
        }
        page.dc.SelectObject(oldPen);
        page.dc.SelectObject(oldBrush);
        EXPECT_EQ(page.At(a.insideBase.x, a.insideBase.y), kBlack) << a.direction;
        EXPECT_EQ(page.At(a.beyondBase.x, a.beyondBase.y), kWhite) << a.direction;
        EXPECT_EQ(page.At(a.beyondTip.x, a.beyondTip.y), kWhite) << a.direction;
        EXPECT_EQ(page.At(50, 50), kBlack) << a.direction;
    }
}

TEST(PrintedPageTest, WithoutGridCellsFillTheirWholeSquare)
{
    PrintedPageFixture page;
    SetPrintOption(1, 0);
    CCell red(1);
    WriteActiveDesignCell(1, 1, &red);
    WriteActiveDesignCell(2, 1, &red);
    page.Render();
    EXPECT_EQ(page.At(10, 10), kPureRed);
    EXPECT_EQ(page.At(20, 15), kPureRed);
    EXPECT_EQ(page.At(29, 19), kPureRed);
    EXPECT_EQ(page.At(30, 15), kWhite);
    EXPECT_EQ(page.At(9, 15), kWhite);
}

TEST(PrintedPageTest, HiddenAndFaintColoursAndCentreArrows)
{
    PrintedPageFixture page;
    SetActiveDesignSize(6, 6);
    CCell red(1), blue(2);
    WriteActiveDesignCell(0, 0, &red);
    WriteActiveDesignCell(1, 0, &blue);
    GetActivePaletteColour(1)->SetFullStitchPrintShade(1);
    GetActivePaletteColour(2)->SetFullStitchPrintShade(2);
    // Filled arrow heads (style 1) at the middle of each side: the centre
    // of a 6 x 6 area is line 3.
    SetPrintOption(10, 1);
    page.Render();
    EXPECT_EQ(page.At(5, 5), RGB(255, 127, 127));  // halfway to white
    EXPECT_EQ(page.At(15, 5), kWhite);              // hidden: not printed
    // The left arrow points right with its tip one square in, at y 30;
    // the top arrow points down at x 30.
    EXPECT_EQ(page.At(9, 30), kBlack);
    EXPECT_EQ(page.At(30, 9), kBlack);
    EXPECT_EQ(page.At(45, 45), kWhite);
}

TEST(PrintedPageTest, TheCardsWindowPrintsAsOutlineOrAsCardAroundIt)
{
    // A window from (10, 10) to (30, 20) in 1/100 inch on a card of 10
    // cells per inch: one tenth of an inch is one 10-pixel square, so the
    // window runs from pixel (10, 10) to (30, 20) of the 40 x 30 design.
    const COLORREF kCard = RGB(0, 160, 0);
    const struct {
        BOOL guide;
        int showTemplate;
        COLORREF edge, window, card, beyond;
    } cases[] = {
        {TRUE, 1, kCard, kWhite, kWhite, kWhite},  // outline only
        {TRUE, 0, kCard, kWhite, kCard, kWhite},   // the card outside the window
        {FALSE, 0, kWhite, kWhite, kWhite, kWhite}, // no guide asked for
    };
    for (const auto& c : cases) {
        PrintedPageFixture page;
        SetPrintOption(1, 0);
        page.info.backstitchWidth = 3;
        page.doc.GetPrintOptions().SetPrintTemplateGuide(c.guide);
        page.doc.SetTemplateColour(kCard);
        page.doc.SetShowTemplate(c.showTemplate);
        auto* card = new CDesignTemplate;
        const double corners[5][2] = {{1, 1}, {3, 1}, {3, 2}, {1, 2}, {1, 1}};
        for (int i = 0; i < 4; ++i)
            card->AddApertureLine(CDoublePoint(corners[i][0], corners[i][1]),
                                  CDoublePoint(corners[i + 1][0], corners[i + 1][1]), 10.0, 10.0);
        page.doc.SetDesignTemplate(card);
        page.Render();
        SCOPED_TRACE(c.guide * 10 + c.showTemplate);
        EXPECT_EQ(page.At(20, 10), c.edge);
        EXPECT_EQ(page.At(20, 15), c.window);
        EXPECT_EQ(page.At(5, 5), c.card);
        EXPECT_EQ(page.At(35, 25), c.card);
        EXPECT_EQ(page.At(45, 5), c.beyond);
    }
}

TEST(PrintedPageTest, BackstitchesLieOnTheirCellsBelowOutsideTexts)
{
    // A 4 x 3 grid with a text above it: one band of 4 rows, so the page's
    // first row is -4 and design row 0 starts 40 pixels down.
    PrintedPageFixture page(80, 100);
    SetPrintOption(1, 0);
    SetPrintOption(4, 1);
    page.info.backstitchWidth = 2;
    page.doc.GetPrintOptions().SetPrintAnnotations(TRUE);
    page.doc.GetPrintOptions().SetBackstitchStyle(0);
    COutsideTextAnnotation above;
    above.SetRect(0, 0, 1, 1);
    above.SetPosition(OUTSIDE_TEXT_ABOVE);
    above.SetText("A");
    page.doc.GetAnnotations().AddOutsideText(above);
    ASSERT_EQ(page.doc.GetAnnotations().GetTopOutsideTextSpace(), 4);
    // A backstitch along grid line 1 from column 2 to column 4: on the page
    // at y = (1 + 4) x 10 = 50, from x 20 to 40, in solid black.
    CLineSegment line;
    line.SetStart(CDoublePoint(2, 1));
    line.SetEnd(CDoublePoint(4, 1));
    line.SetColour(1);
    line.SetWidth(GetNormalLineWidth());
    page.doc.GetLines()->Add(line);
    page.Render();
    EXPECT_EQ(page.At(30, 50), kBlack);
    EXPECT_EQ(page.At(30, 56), kWhite);
    // Not 4 rows higher, among the outside texts.
    EXPECT_EQ(page.At(30, 10), kWhite);
}

TEST(PrintedPageTest, OutsideTextsStandAlongThePrintedArea)
{
    // A 4 x 10 grid stitched on rows 5 and 6 only, printed as its used area
    // without a blank border: the text above takes rows 1 to 4 of the page,
    // whose first row is 5 - 4 = 1. Its bracket runs up at the text's left
    // edge (column 1, x 10) from the design's top edge (y 40, less the pen
    // of (10 + 18) / 10 = 2) to the text's middle (y 20). Measured from the
    // grid's top instead, text and bracket would stand above the page.
    PrintedPageFixture page(80, 100);
    SetActiveDesignSize(4, 10);
    SetPrintOption(1, 0);
    SetPrintOption(4, 0);
    page.doc.GetPrintOptions().SetBlankBorderWidth(0);
    page.doc.GetPrintOptions().SetPrintAnnotations(TRUE);
    CCell red(1);
    WriteActiveDesignCell(0, 5, &red);
    WriteActiveDesignCell(3, 6, &red);
    COutsideTextAnnotation above;
    above.SetRect(1, 0, 3, 1);
    above.SetPosition(OUTSIDE_TEXT_ABOVE);
    above.SetText("A");
    page.doc.GetAnnotations().AddOutsideText(above);
    page.Render();
    EXPECT_EQ(page.At(5, 45), kPureRed);
    EXPECT_EQ(page.At(10, 30), kBlack);
    EXPECT_EQ(page.At(10, 25), kBlack);
    EXPECT_EQ(page.At(5, 30), kWhite);
}

TEST(PrintedPageTest, NeedlepointGridIsOffsetOnlyForCrossesOrWhenTheSettingSaysSo)
{
    // A needlepoint design with the offset setting off (its default): in
    // "Crosses" the stitches lie on the grid's crossings, so the grid runs
    // through the cell centres (x 5, 15, ...) and one row fewer is printed;
    // in "Blocks" the grid lies on the cell edges (x 10, 20, ...) and the
    // last row (row 2, y 21..29) is printed.
    const struct {
        int style;
        bool offsetGrid;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        PrintedPageFixture page;
        page.doc.SetDesignType(16);
        SetActiveDesignSize(4, 3);
        SetPrintOption(3, c.style);
        SetPrintOption(4, 1);
        CCell red(1);
        WriteActiveDesignCell(1, 2, &red);
        page.Render();
        SCOPED_TRACE(c.style);
        EXPECT_EQ(page.At(15, 8) != kWhite, c.offsetGrid);
        EXPECT_EQ(page.At(10, 8) != kWhite, !c.offsetGrid);
        if (!c.offsetGrid)
            EXPECT_EQ(page.At(15, 25), kPureRed);
        else
            EXPECT_NE(page.At(15, 25), kPureRed);
    }
}

TEST(PrintedPageTest, TheCanvasGridPrintsEachSquareAsAnOctagon)
{
    // With the canvas grid each 30-pixel square is outlined as an octagon
    // cut in by a tenth of a square (3 pixels): for the first square the
    // corners (6, 3), (24, 3), (27, 6), (27, 24), (24, 27), (6, 27),
    // (3, 24) and (3, 6); its straight sides run along x 3 and 27 and
    // y 3 and 27 between them, and its own corner stays white.
    PrintedPageFixture page(130, 100);
    const int alternate = GetAlternateGridSetting();
    SetAlternateGridSetting(1);
    page.info.squareWidth = page.info.squareHeight = 30;
    page.Render();
    SetAlternateGridSetting(alternate);
    const struct {
        int x, y;
        bool inked;
    } pixels[] = {{6, 3, true},   {24, 3, true},  {27, 6, true},  {27, 24, true}, {24, 27, true}, {6, 27, true},
                  {3, 24, true},  {3, 6, true},   {15, 3, true},  {27, 15, true}, {27, 23, true}, {15, 27, true},
                  {3, 15, true},  {0, 0, false},  {29, 29, false}, {27, 26, false}, {15, 15, false}};
    for (const auto& p : pixels)
        EXPECT_EQ(page.At(p.x, p.y) == kBlack, p.inked) << p.x << ", " << p.y;
}

namespace {

// A 24-bit BMP file of 2 x 2 pixels, red above and blue below: a frame
// picture whose top faces outward on every side.
CPictureFrame RedOverBlueFrame(double width)
{
    std::vector<BYTE> file = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0,
                              0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0,
                              0, 0, 0, 0, 0};
    const BYTE rows[16] = {200, 0, 0, 200, 0, 0, 0, 0, 0, 0, 200, 0, 0, 200, 0, 0};
    file.insert(file.end(), rows, rows + 16);
    CPictureFrame frame;
    frame.SetImage(file.data(), (int)file.size(), "bmp");
    frame.SetWidth(width);
    return frame;
}

} // namespace

TEST(PrintedPageTest, MountAndFramePrintRoundTheDesign)
{
    // A 12 x 10 grid of 10-pixel squares at one stitch an inch, so an inch
    // is 10 pixels. Centred on the grid (60, 50): a mount of 10 x 8 inches
    // from (10, 10) to (110, 90) with an aperture of 6 x 4 from (30, 30) to
    // (90, 70); the frame, 1 inch deep, over the mount's outer 10 pixels,
    // its outer half (10..14 on the left) red and inner half blue.
    const COLORREF kMount = RGB(0, 160, 0), kFrameRed = RGB(200, 0, 0), kFrameBlue = RGB(0, 0, 200);
    const struct {
        BOOL mount, frame;
        COLORREF board, aperture, frameOuter, frameInner;
    } cases[] = {
        {TRUE, FALSE, kMount, kWhite, kMount, kMount},
        {TRUE, TRUE, kMount, kWhite, kFrameRed, kFrameBlue},
        {FALSE, TRUE, kWhite, kWhite, kFrameRed, kFrameBlue},
        {FALSE, FALSE, kWhite, kWhite, kWhite, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mount * 10 + c.frame);
        PrintedPageFixture page(120, 100);
        SetActiveDesignSize(12, 10);
        SetPrintOption(1, 0);
        SetPrintOption(4, 1);
        CPrintOptions& options = page.doc.GetPrintOptions();
        options.SetFabricCountAcross(1.0);
        options.SetFabricCountDown(1.0);
        options.SetPrintMount(c.mount);
        options.SetPrintFrame(c.frame);
        CFramingSettings& framing = page.doc.GetFramingSettings();
        framing.SetMountWidth(10.0);
        framing.SetMountHeight(8.0);
        framing.SetApertureWidth(6.0);
        framing.SetApertureHeight(4.0);
        framing.SetCentring(1);
        framing.SetMountColour(kMount);
        framing.SetShowMount(TRUE);
        framing.SetFrame(RedOverBlueFrame(1.0));
        framing.SetShowFrame(TRUE);
        page.Render();
        EXPECT_EQ(page.At(25, 50), c.board);
        EXPECT_EQ(page.At(60, 20), c.board);
        EXPECT_EQ(page.At(60, 50), c.aperture);
        EXPECT_EQ(page.At(12, 50), c.frameOuter);
        EXPECT_EQ(page.At(17, 50), c.frameInner);
        EXPECT_EQ(page.At(5, 50), kWhite);
    }
}

TEST(PrintedPageTest, TiledPagesPrintTheirPageOrderGuideOnlyWhenItIsChosen)
{
    // A 40 x 3 design tiled over pages 200 pixels wide, its chart taking
    // the top 100 of 150 rows: the band below holds the page order guide,
    // whose miniature shades this page's part light grey (0xC0), and the
    // page number at the right. The grey appears left of the number
    // exactly when the guide is chosen, whether or not the number prints.
    const COLORREF kGuideShade = RGB(0xC0, 0xC0, 0xC0);
    const struct {
        BOOL guide, numbers;
    } cases[] = {{TRUE, FALSE}, {FALSE, TRUE}, {TRUE, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guide * 10 + c.numbers);
        PrintedPageFixture page(200, 150);
        SetActiveDesignSize(40, 3);
        SetPrintOption(5, 1);
        page.info.designAreaHeight = 100;
        CPrintOptions& options = page.doc.GetPrintOptions();
        options.SetShowPageOrderGuide(c.guide);
        options.SetShowPageNumbers(c.numbers);
        page.Render();
        int shaded = 0;
        for (int y = 100; y < 150; ++y)
            for (int x = 0; x < 100; ++x)
                shaded += page.At(x, y) == kGuideShade ? 1 : 0;
        EXPECT_EQ(shaded > 0, c.guide == TRUE) << shaded;
    }
}

TEST(PrintedPageTest, APrintFabricLiesUnderTheChart)
{
    // Empty cells print as paper, or as the chosen fabric's weave under
    // the chart; the paper beyond the chart stays white.
    for (int fabric : {GetNoFabricType(), 1}) {
        SCOPED_TRACE(fabric);
        PrintedPageFixture page;
        SetPrintOption(1, 0);
        SetPrintOption(4, 1);
        page.doc.GetPrintOptions().SetPrintFabricType(fabric);
        page.Render();
        int woven = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                woven += page.At(x, y) != kWhite;
        if (fabric == GetNoFabricType())
            EXPECT_EQ(woven, 0);
        else
            EXPECT_GT(woven, 40 * 30 / 10);
        for (int x = 41; x < 80; ++x)
            EXPECT_EQ(page.At(x, 45), kWhite) << x;
    }
}

TEST(PrintedPageTest, PunchedCardsPrintTheHolesTheCoverageChosenMarks)
{
    // A 4 x 3 card printed with a square more all round: grid point (x, y)
    // at pixel ((x + 1) x 10, (y + 1) x 10), a hole 6 x 10 / 10 = 6 pixels
    // wide. One line from point (1, 1) to (3, 1): "Used Holes" prints only
    // its ends; "All Holes" every point of the card.
    const struct {
        int display;
        bool all;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        PrintedPageFixture page;
        page.doc.SetDesignType(256);
        SetActiveDesignSize(4, 3);
        page.doc.SetPerforationHoleSize(6);
        SetPrintOption(1, 1);
        SetPrintOption(4, 1);
        page.doc.GetPrintOptions().SetPunchCardHoleDisplay(c.display);
        CLineSegment line;
        line.SetStart(CDoublePoint(1, 1));
        line.SetEnd(CDoublePoint(3, 1));
        line.SetColour(1);
        line.SetWidth(GetNormalLineWidth());
        page.doc.GetLines()->Add(line);
        page.Render();
        EXPECT_EQ(page.At(20, 17), kBlack);  // point (1, 1), above the line
        EXPECT_EQ(page.At(40, 17), kBlack);  // point (3, 1)
        EXPECT_EQ(page.At(10, 10) == kBlack, c.all);  // point (0, 0)
        EXPECT_EQ(page.At(30, 30) == kBlack, c.all);  // point (2, 2)
        EXPECT_EQ(page.At(50, 40) == kBlack, c.all);  // point (4, 3)
        EXPECT_EQ(page.At(15, 25), kWhite);  // between points
    }
}

TEST(PrintedPageTest, ACardsCentreArrowsPointInFromItsOutermostHoles)
{
    // A 6 x 6 card printed with a square more all round: grid point (x, y)
    // at pixel ((x + 1) x 10, (y + 1) x 10), its centre line 3 at pixel
    // 40. The filled arrows (style 1) have their tips on the second hole
    // in from each side, at 20 and 60, and reach two thirds of a square
    // (about 7 pixels) back out; nothing lies on the outermost holes' row
    // or column beyond.
    PrintedPageFixture page(100, 100);
    page.doc.SetDesignType(256);
    SetActiveDesignSize(6, 6);
    SetPrintOption(1, 0);
    SetPrintOption(4, 1);
    SetPrintOption(10, 1);
    page.doc.GetPrintOptions().SetPunchCardHoleDisplay(1);
    page.Render();
    const struct {
        int x, y;
        COLORREF colour;
    } pixels[] = {{16, 40, kBlack}, {64, 40, kBlack}, {40, 16, kBlack}, {40, 64, kBlack},
                  {6, 40, kWhite},  {74, 40, kWhite}, {40, 6, kWhite},  {40, 74, kWhite}};
    for (const auto& p : pixels)
        EXPECT_EQ(page.At(p.x, p.y), p.colour) << p.x << ", " << p.y;
}

TEST(PrintedLacePageTest, TorchonPinsPrintStrictlyInsideThePage)
{
    CTavelDoc doc;
    SetActiveDocument(&doc);
    SwitchOffPrintOptions(doc.GetPrintOptions());
    doc.SetDesignType(2048);
    SetActiveDesignSize(4, 4);
    CTorchonPinSet& pins = doc;
    pins.Refresh();
    ASSERT_GT(pins.GetPinCount(), 0);
    CDC dc;
    CBitmap bitmap;
    dc.CreateCompatibleDC(nullptr);
    bitmap.Attach(::CreateBitmap(200, 200, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 200, 200, RGB(255, 255, 255));
    // 30-pixel squares at 600 dpi: pins 30 x 4 x 600 / 18000 = 4 pixels
    // across.
    CPrintPageInfo info;
    info.squareWidth = info.squareHeight = 30;
    info.printableWidth = info.designAreaWidth = 200;
    info.printableHeight = info.designAreaHeight = 200;
    info.resolutionX = info.resolutionY = 600;
    doc.GetPrintOptions().SetCentreAcross(FALSE);
    SetPrintOption(1, 1);
    SetPrintOption(4, 1);
    COutputDevice device(&dc);
    RenderPrintPage(&device, &info, 1, 0, 1.0);
    int inside = 0, onEdge = 0;
    for (int i = 0; i < pins.GetPinCount(); ++i) {
        const CDoublePoint pin = pins.GetPin(i);
        const int x = (int)(pin.x * 30), y = (int)(pin.y * 30);
        if (pin.x > 0 && pin.x < 4 && pin.y > 0 && pin.y < 4) {
            EXPECT_EQ(dc.GetPixel(x, y), RGB(0, 0, 0)) << pin.x << "," << pin.y;
            ++inside;
        } else if ((pin.x == 0 || pin.y == 0) && x < 200 && y < 200) {
            // Pins on the page's left column or top row are not drawn.
            EXPECT_EQ(dc.GetPixel(x + 1, y + 1), RGB(255, 255, 255)) << pin.x << "," << pin.y;
            ++onEdge;
        }
    }
    EXPECT_GT(inside, 0);
    EXPECT_GT(onEdge, 0);
    dc.SelectObject(old);
    SetCurrentPrintPageItem(nullptr);
    SetCurrentPrintPageInfo(nullptr);
    SetActiveDocument(nullptr);
}

TEST(PrintedPageTest, CentreArrowStyleNoneDrawsNoArrows)
{
    // The same 6 x 6 page as above, where style 1 puts its arrow tips at
    // (9, 30) and (30, 9): style 0 leaves the paper there.
    for (int style : {1, 0}) {
        PrintedPageFixture page;
        SetActiveDesignSize(6, 6);
        SetPrintOption(1, 0);
        SetPrintOption(10, 1);
        page.doc.GetPrintOptions().SetCentreArrowStyle(style);
        page.Render();
        EXPECT_EQ(page.At(9, 30), style ? kBlack : kWhite) << style;
        EXPECT_EQ(page.At(30, 9), style ? kBlack : kWhite) << style;
    }
}
