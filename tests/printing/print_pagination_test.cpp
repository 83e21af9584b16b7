#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "chart/cell.h"
#include "foundation/config_file.h"
#include "printing/print_page_state.h"
#include "printing/output_device.h"
#include "printing/print_pagination.h"
#include "printing/printed_key.h"
#include "printsettings/eight_by_ten_page.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "view/framing_settings.h"

#include <gtest/gtest.h>

namespace {

struct ActivePrintDocument {
    CTavelDoc doc;
    ActivePrintDocument() { SetActiveDocument(&doc); }
    ~ActivePrintDocument() { SetActiveDocument(nullptr); }
};

CPrintPageInfo PageOf(int width, int height, int resolution)
{
    CPrintPageInfo info;
    info.printableWidth = width;
    info.printableHeight = height;
    info.resolutionX = info.resolutionY = resolution;
    return info;
}

} // namespace

TEST(PrintPaginationTest, SquaresSymbolsAndLineWidthsFollowThePage)
{
    ActivePrintDocument active;
    // Squares that fit the design to the page.
    active.doc.GetPrintOptions().SetPrintoutSize(0.0);
    ResetConfigStore();
    SetGrid1Lines(2);
    SetGrid5Lines(4);
    SetGrid10Lines(6);
    SetCentreLines(3);
    SetBstitchLines(8);

    // 100 x 100 squares on a full page at 600 dpi: 4799 / 101 = 47 across,
    // 5999 / 102 = 58 down, then squared up to 47.
    SetFullPagePrinting(TRUE);
    CPrintPageInfo info = PageOf(4800, 6000, 600);
    CalcStitchesPerPage(&info, 101, 102);
    EXPECT_EQ(info.squareWidth, 47);
    EXPECT_EQ(info.squareHeight, 47);
    EXPECT_EQ(info.symbolWidth, 41);
    EXPECT_EQ(info.smallSymbolWidth, 31 * 7 / 8);
    // Symbol width 41: every width in proportion, s / 20.
    EXPECT_EQ(info.gridLineWidth, 2 * 41 / 20);
    EXPECT_EQ(info.grid10Width, 6 * 41 / 20);
    EXPECT_EQ(info.backstitchWidth, 8 * 41 / 20);
    EXPECT_DOUBLE_EQ(info.stretchX, 1.0);

    // A square at most a fifth of an inch on full pages.
    info = PageOf(4800, 6000, 600);
    CalcStitchesPerPage(&info, 5, 5);
    EXPECT_EQ(info.squareWidth, 120);

    // Worked by hand from g1 2, g5 4, g10 6, m 3, b 8 and the symbol width
    // s = square width x 7 / 8.
    struct WidthCase {
        int squareWidth;
        int symbolWidth;
        int grid5;
        int centre;
        int backstitch;
        int grid10;
        int grid;
    } widths[] = {
        {19, 16, 2, 2, 4, 4, 2},    // the row of 16: halves and two thirds
        {8, 7, 2, 1, 3, 2, 2},      // the row of 7
        {6, 5, 2, 1, 2, 2, 2},      // the row of 5: 8 x 2 / 8 = 2
        {29, 25, 4, 3, 6, 6, 2},    // the row of 25: b x 6 / 8
        {39, 34, 4, 3, 8, 6, 2},    // the row of 34: as configured
        {46, 40, 8, 6, 16, 12, 4},  // no row: s / 20
    };
    SetFullPagePrinting(FALSE);
    for (const WidthCase& c : widths) {
        info = PageOf(c.squareWidth * 10 + 1, c.squareWidth * 10 + 1, 600);
        CalcStitchesPerPage(&info, 10, 10);
        EXPECT_EQ(info.squareWidth, c.squareWidth);
        EXPECT_EQ(info.symbolWidth, c.symbolWidth);
        EXPECT_EQ(info.grid5Width, c.grid5) << c.symbolWidth;
        EXPECT_EQ(info.centreLineWidth, c.centre) << c.symbolWidth;
        EXPECT_EQ(info.backstitchWidth, c.backstitch) << c.symbolWidth;
        EXPECT_EQ(info.grid10Width, c.grid10) << c.symbolWidth;
        EXPECT_EQ(info.gridLineWidth, c.grid) << c.symbolWidth;
    }
    // The backstitch never falls below 2; a centre width of 0 stays 0.
    SetBstitchLines(1);
    SetCentreLines(0);
    info = PageOf(61, 61, 600);
    CalcStitchesPerPage(&info, 10, 10);
    EXPECT_EQ(info.backstitchWidth, 2);
    EXPECT_EQ(info.centreLineWidth, 0);

    // A fixed printout size of 14 squares per inch: 42 pixels stretched.
    active.doc.GetPrintOptions().SetPrintoutSize(14.0);
    info = PageOf(4800, 6000, 600);
    CalcStitchesPerPage(&info, 10, 10);
    EXPECT_EQ(info.squareWidth, 42);
    EXPECT_NEAR(info.stretchX, (600.0 / 14.0) / 42.0, 1e-12);
    // Several pages at fit to page: ten squares an inch.
    active.doc.GetPrintOptions().SetPrintoutSize(0.0);
    SetPrintOption(5, 1);
    info = PageOf(4800, 6000, 600);
    CalcStitchesPerPage(&info, 10, 10);
    EXPECT_EQ(info.squareWidth, 60);
    EXPECT_EQ(info.squareHeight, 60);
    SetFullPagePrinting(TRUE);
    ResetConfigStore();
}

TEST(PrintPaginationTest, PrintAreaIsTheUsedAreaWithItsBorderUnlessAskedOtherwise)
{
    ActivePrintDocument active;
    SetActiveDesignSize(30, 20);
    CCell red(1);
    WriteActiveDesignCell(5, 6, &red);
    WriteActiveDesignCell(10, 12, &red);
    CPrintOptions& options = active.doc.GetPrintOptions();
    int l = 0, t = 0, r = 0, b = 0;
    GetPrintArea(&l, &t, &r, &b);
    // Used 5..10 x 6..12 with the default border of two squares.
    EXPECT_EQ(CRect(l, t, r, b), CRect(3, 4, 13, 15));
    options.SetBlankBorderWidth(0);
    GetPrintArea(&l, &t, &r, &b);
    EXPECT_EQ(CRect(l, t, r, b), CRect(5, 6, 11, 13));
    SetPrintOption(4, 1);
    GetPrintArea(&l, &t, &r, &b);
    EXPECT_EQ(CRect(l, t, r, b), CRect(0, 0, 30, 20));
    options.SetPrintAreaRect(RECT{2, 3, 9, 8});
    options.SetPrintSelectedAreaOnly(TRUE);
    GetPrintArea(&l, &t, &r, &b);
    EXPECT_EQ(CRect(l, t, r, b), CRect(2, 3, 9, 8));
}

// A punched card prints one square more on every side of its grid.
TEST(PrintPaginationTest, APunchedCardPrintsASquareBeyondEachSide)
{
    ActivePrintDocument active;
    active.doc.SetDesignType(256);
    SetActiveDesignSize(24, 30);
    SetPrintOption(4, 1);
    int l = 0, t = 0, r = 0, b = 0;
    GetPrintArea(&l, &t, &r, &b);
    EXPECT_EQ(CRect(l, t, r, b), CRect(-1, -1, 25, 31));
}

TEST(PrintPaginationTest, PrintAreaReachesToTheMountOnlyWhenItIsBothShownAndPrinted)
{
    // A 30 x 20 grid at one stitch an inch with a mount of 40 x 30 inches
    // centred on the grid's middle (15, 10): the mount runs from -5 to 35
    // across and from -5 to 25 down. A frame printed but not shown, or a
    // mount shown but not printed, leaves the grid as it is.
    const struct {
        BOOL printMount, showMount, printFrame, showFrame;
        CRect area;
    } cases[] = {
        {TRUE, TRUE, FALSE, FALSE, CRect(-5, -5, 35, 25)},
        {FALSE, TRUE, TRUE, FALSE, CRect(0, 0, 30, 20)},
        {TRUE, FALSE, FALSE, FALSE, CRect(0, 0, 30, 20)},
    };
    for (const auto& c : cases) {
        ActivePrintDocument active;
        SetActiveDesignSize(30, 20);
        SetPrintOption(4, 1);
        CPrintOptions& options = active.doc.GetPrintOptions();
        options.SetFabricCountAcross(1.0);
        options.SetFabricCountDown(1.0);
        options.SetPrintMount(c.printMount);
        options.SetPrintFrame(c.printFrame);
        CFramingSettings& framing = active.doc.GetFramingSettings();
        framing.SetMountWidth(40.0);
        framing.SetMountHeight(30.0);
        framing.SetCentring(1);
        framing.SetShowMount(c.showMount);
        framing.SetShowFrame(c.showFrame);
        int l = 0, t = 0, r = 0, b = 0;
        GetPrintArea(&l, &t, &r, &b);
        EXPECT_EQ(CRect(l, t, r, b), c.area) << c.printMount << c.showMount << c.printFrame << c.showFrame;
    }
}

TEST(PrintPaginationTest, OverlapShadesAndThePaperUnderAPoint)
{
    ActivePrintDocument active;
    active.doc.GetPrintOptions().SetCustomShadingColour(RGB(10, 20, 30));
    const struct {
        int level;
        COLORREF shade;
    } shades[] = {{0, RGB(255, 255, 255)}, {1, RGB(0xD4, 0xD4, 0xD4)}, {2, RGB(0xA9, 0xA9, 0xA9)},
                  {3, RGB(0x7E, 0x7E, 0x7E)}, {4, RGB(10, 20, 30)}};
    for (const auto& c : shades) {
        SetPrintOption(7, c.level);
        EXPECT_EQ(GetPrintOverlapShade(), c.shade) << c.level;
    }

    // A second page column of 10-pixel squares whose first two columns
    // repeat the first page.
    CPrintPageInfo info;
    info.squareWidth = info.squareHeight = 10;
    CPrintPageItem item;
    item.cells = MakePrintCellRect(38, 0, 78, 50);
    item.ownArea = MakePrintCellRect(40, 0, 78, 50);
    item.overlapShade = RGB(0xD4, 0xD4, 0xD4);
    SetCurrentPrintPageInfo(&info);
    SetCurrentPrintPageItem(&item);
    EXPECT_EQ(GetPageShadeAt(5, 5), RGB(0xD4, 0xD4, 0xD4));
    EXPECT_EQ(GetPageShadeAt(20, 5), RGB(0xD4, 0xD4, 0xD4));
    EXPECT_EQ(GetPageShadeAt(21, 5), RGB(255, 255, 255));
    // Right and bottom edges: the own area's pixels end before
    // (78 - 38) x 10 + 1 = 401 across and 50 x 10 + 1 = 501 down, so
    // those edges already carry the shade; the top row 0 is shaded too.
    EXPECT_EQ(GetPageShadeAt(400, 5), RGB(255, 255, 255));
    EXPECT_EQ(GetPageShadeAt(401, 5), RGB(0xD4, 0xD4, 0xD4));
    EXPECT_EQ(GetPageShadeAt(30, 500), RGB(255, 255, 255));
    EXPECT_EQ(GetPageShadeAt(30, 501), RGB(0xD4, 0xD4, 0xD4));
    EXPECT_EQ(GetPageShadeAt(30, 0), RGB(0xD4, 0xD4, 0xD4));
    SetCurrentPrintPageItem(nullptr);
    SetCurrentPrintPageInfo(nullptr);
    EXPECT_EQ(GetPageShadeAt(5, 5), RGB(255, 255, 255));
}

TEST(PrintPaginationTest, ResetOptionsAndTheAccessorsRules)
{
    ActivePrintDocument active;
    const int expected[PRINT_OPTIONS_COUNT] = {1, 1, 0, 4, 0, 0, 2, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    // A design starts with them (it once started with every option 0: no
    // grid and no numbers on its printout).
    for (int i = 0; i < PRINT_OPTIONS_COUNT; ++i)
        EXPECT_EQ(active.doc.GetPrintOptions().GetOption(i), expected[i]) << i;
    active.doc.GetPrintOptions().SetOption(3, 9);
    active.doc.GetPrintOptions().SetOption(4, 9);
    ResetPrintOptions();
    for (int i = 0; i < PRINT_OPTIONS_COUNT; ++i)
        EXPECT_EQ(active.doc.GetPrintOptions().GetOption(i), expected[i]) << i;
    // Copyright on chart reads 0 without a copyright text.
    EXPECT_EQ(GetPrintOption(11), 0);
    active.doc.GetCopyright() = "Ann";
    EXPECT_EQ(GetPrintOption(11), 1);
    // A blank title switches the title items off only when a title is
    // needed.
    active.doc.CDesignInfo::GetTitle() = "   ";
    EXPECT_EQ(GetPrintInfoItem(0, TRUE), 0);
    EXPECT_EQ(GetPrintInfoItem(0, FALSE), 1);
    active.doc.CDesignInfo::GetTitle() = "Rose";
    EXPECT_EQ(GetPrintInfoItem(0, TRUE), 1);
}

TEST(PrintPaginationTest, AKeyOnTheChartPageTakesItsHeightFromTheDesignArea)
{
    ActivePrintDocument active;
    SetActiveDesignSize(30, 20);
    for (int colour = 1; colour <= 3; colour++) {
        CCell cell(colour);
        WriteActiveDesignCell(colour, colour, &cell);
    }
    EightByTenPage page;
    SetPrintInfoItem(2, 0); // the key on the chart's page, not a page of its own
    SetPrintOption(5, 0);   // one page, not tiled
    auto designHeight = [&](int what) {
        SetPrintOption(0, what);
        CPrintPageInfo info;
        CalcPrintPageInfo(&page.dc, &info, 30, 20);
        return info.designAreaHeight;
    };
    const int withoutKey = designHeight(0);
    const int withKey = designHeight(1);
    COutputDevice device(&page.dc);
    const int keyHeight = DrawPrintKey(&device, 0, 3000, 0, 0, 0, FALSE);
    // Three colours take a few lines, far less than three quarters of the
    // 3000-pixel page, so the whole key comes off the design's height.
    ASSERT_GT(keyHeight, 0);
    ASSERT_LT(keyHeight, 3000 * 3 / 4);
    EXPECT_EQ(withoutKey - withKey, keyHeight);
}
