#include "chart/cell.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "printing/print_page_renderer.h"
#include "printing/print_page_state.h"
#include "printing/view_page_printing.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "support/bare_print_options.h"
#include "printsettings/print_settings_session.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PagesFixture {
    CTavelDoc doc;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    PagesFixture(int width, int height)
    {
        SetActiveDocument(&doc);
        SwitchOffPrintOptions(doc.GetPrintOptions());
        SetActiveDesignSize(width, height);
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(64, 64, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
    }
    ~PagesFixture()
    {
        dc.SelectObject(old);
        SetActiveDocument(nullptr);
    }
};

CRect CellsOf(const CPrintCellRect& r) { return CRect(r.left, r.top, r.right, r.bottom); }

} // namespace

TEST(PrintPagesTest, TiledDesignPagesRunDownTheColumnsWithOverlapAndCentring)
{
    // 95 x 30 squares, whole grid, tiled at ten squares an inch on a 600
    // dpi page whose design area holds 42 x 24 squares: 40 x 22 per page
    // beside the overlap of 2, so 3 page columns (ceil(93 / 40)) of 2 pages.
    PagesFixture fixture(95, 30);
    SetPrintOption(4, 1);
    SetPrintOption(5, 1);
    SetPrintOption(6, 2);
    SetPrintOption(7, 1);
    SetPrintOption(0, 1);
    COutputDevice device(&fixture.dc);
    CPrintPageInfo info;
    info.resolutionX = info.resolutionY = 600;
    info.designAreaWidth = 2520;
    info.designAreaHeight = 1440;
    info.squareWidth = info.squareHeight = 60;
    // Centred across: the spare (3 x 40 + 2 - 95) / 2 = 13 columns move the
    // first column right and the others left; the last page column still
    // ends at the design's column 95, 13 columns short of its page.
    const struct {
        int page;
        CRect cells;
        CRect own;
        int offsetX;
        SHORT hasKey;
    } pages[] = {
        {1, CRect(0, 0, 29, 24), CRect(0, 0, 29, 24), 13 * 60, 0},
        {2, CRect(0, 22, 29, 30), CRect(0, 24, 29, 30), 13 * 60, 0},
        {4, CRect(27, 22, 69, 30), CRect(29, 24, 69, 30), 0, 0},
        {5, CRect(67, 0, 95, 24), CRect(69, 0, 95, 24), 0, 0},
        {6, CRect(67, 22, 95, 30), CRect(69, 24, 95, 30), 0, 1},
    };
    for (const auto& c : pages) {
        CPrintPageItem item;
        ASSERT_TRUE(BuildPrintPageItem(&device, &info, c.page, &item)) << c.page;
        EXPECT_EQ(item.isDesignPage, 1);
        EXPECT_EQ(CellsOf(item.cells), c.cells) << c.page;
        EXPECT_EQ(CellsOf(item.ownArea), c.own) << c.page;
        EXPECT_EQ(CellsOf(item.printArea), CRect(0, 0, 95, 30));
        EXPECT_EQ(info.pageOffsetX, c.offsetX) << c.page;
        EXPECT_EQ(item.hasKey, c.hasKey) << c.page;
        EXPECT_EQ(item.overlapShade, RGB(0xD4, 0xD4, 0xD4));
    }
    // After the six chart pages the key pages.
    CPrintPageItem key;
    ASSERT_TRUE(BuildPrintPageItem(&device, &info, 7, &key));
    EXPECT_EQ(key.isDesignPage, 0);
    EXPECT_EQ(key.firstKeyPage, 7);
    // Printing the design only, there is no seventh page.
    SetPrintOption(0, 0);
    EXPECT_FALSE(BuildPrintPageItem(&device, &info, 7, &key));
}

TEST(PrintPagesTest, OneDesignPageIsCentredAndFollowedByKeyPages)
{
    PagesFixture fixture(20, 10);
    SetPrintOption(4, 1);
    SetPrintOption(0, 1);
    COutputDevice device(&fixture.dc);
    CPrintPageInfo info;
    info.printableWidth = 1000;
    info.printableHeight = 1500;
    info.squareWidth = info.squareHeight = 30;
    CPrintPageItem item;
    ASSERT_TRUE(BuildPrintPageItem(&device, &info, 1, &item));
    EXPECT_EQ(item.isDesignPage, 1);
    EXPECT_EQ(CellsOf(item.cells), CRect(0, 0, 20, 10));
    EXPECT_EQ(item.hasKey, 1);
    // (1000 - 20 x 30) / 2 across; the key is centred the same way.
    EXPECT_EQ(info.pageOffsetX, 200);
    EXPECT_EQ(info.keyOffsetX, 200);
    EXPECT_EQ(info.pageOffsetY, 0);

    // Key and information on separate pages: page 2 is key page 1.
    SetPrintInfoItem(2, 1);
    ASSERT_TRUE(BuildPrintPageItem(&device, &info, 2, &item));
    EXPECT_EQ(item.isDesignPage, 0);
    EXPECT_EQ(item.pageNumber - item.firstKeyPage + 1, 1);
    // A print area wider than the page is cut at the printable width.
    SetActiveDesignSize(50, 10);
    ASSERT_TRUE(BuildPrintPageItem(&device, &info, 1, &item));
    EXPECT_EQ(CellsOf(item.cells), CRect(0, 0, 33, 10));
}

TEST(PrintPagesTest, PageCountOfAnEightByTenInchPage)
{
    // The printer stands in as an 8 x 10 inch page at 300 dots per inch.
    PagesFixture fixture(100, 100);
    CPrintMetricsOverride saved;
    PushPrintMetricsOverride(&saved, fixture.dc.m_hDC, 0, 0, 2400, 3000);
    SetPrintMetricsOverrideDpiX(300);
    SetPrintMetricsOverrideDpiY(300);
    CPrintOptions& options = fixture.doc.GetPrintOptions();
    SetPrintOption(4, 1);
    options.SetPrintoutSize(10.0);
    // 80 squares across; the page loses 0.75 inch for the page-order guide
    // and page numbers, leaving 92 down: 2 x 2 pages of the design only.
    EXPECT_TRUE(SetupPrintSettings(FALSE, FALSE, 0, 0));
    EXPECT_EQ(GetPrintOption(9), 4);
    EXPECT_EQ(GetPrintOption(18), 4);
    EXPECT_EQ(GetPrintOption(5), 1);

    // With the key: the four pages and one key page.
    SetPrintOption(0, 1);
    SetupPrintSettings(FALSE, FALSE, 0, 0);
    EXPECT_EQ(GetPrintOption(9), 5);
    // Fit to one page with the key on its own page: one design page, no
    // tiling.
    options.SetPrintoutSize(0.0);
    SetPrintInfoItem(2, 1);
    SetupPrintSettings(FALSE, FALSE, 0, 0);
    EXPECT_EQ(GetPrintOption(9), 2);
    EXPECT_EQ(GetPrintOption(5), 0);
    // Not one square fits: 999 pages.
    options.SetPrintoutSize(0.05);
    SetPrintOption(0, 0);
    SetupPrintSettings(FALSE, FALSE, 0, 0);
    EXPECT_EQ(GetPrintOption(9), 999);

    SetPrintMetricsOverrideDpiX(-1);
    SetPrintMetricsOverrideDpiY(-1);
    PopPrintMetricsOverride(&saved);
}

TEST(PrintPagesTest, PageOrderGuideIsAMiniatureOfTheWholeAreaWithThePageShaded)
{
    // 120 x 20 squares in all, this page holding columns 0 to 40, at 100
    // dots an inch: the guide may take 0.9 x 2 inches across and 0.9 x
    // half an inch down, so the scale is min(180 / 120, 45 / 20) = 1.5
    // pixels a square. Drawn from x 10 up from y 150: the miniature starts
    // at x0 = 12, y0 = 150 - (int)(19 x 1.5) - 7 + 2 = 117; its outline
    // runs from (10, 115) to (12 + (int)(119 x 1.5) + 2, 117 + 28 + 2) =
    // (192, 147), and the page's own part, x 12 to 72 and y 117 to 145, is
    // light grey.
    PagesFixture fixture(120, 20);
    CBitmap page;
    page.Attach(::CreateBitmap(300, 200, 1, 32, nullptr));
    fixture.dc.SelectObject(&page);
    fixture.dc.FillSolidRect(0, 0, 300, 200, RGB(255, 255, 255));
    CPrintMetricsOverride saved;
    PushPrintMetricsOverride(&saved, fixture.dc.m_hDC, 0, 0, 800, 1000);
    SetPrintMetricsOverrideDpiX(100);
    SetPrintMetricsOverrideDpiY(100);
    fixture.doc.GetPrintOptions().SetPrintColour(RGB(0, 0, 0));
    CPrintPageItem item;
    item.printArea = MakePrintCellRect(0, 0, 119, 19);
    item.ownArea = MakePrintCellRect(0, 0, 40, 19);
    {
        COutputDevice device(&fixture.dc);
        DrawPageOrderGuide(&device, &item, 10, 150);
    }
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), grey = RGB(0xC0, 0xC0, 0xC0);
    const struct {
        int x, y;
        COLORREF colour;
    } pixels[] = {{10, 115, black}, {192, 115, black}, {193, 115, white}, {192, 147, black}, {10, 147, black},
                  {10, 148, white}, {9, 130, white},   {100, 130, white}, {40, 130, grey},  {71, 144, grey},
                  {73, 130, white}, {72, 130, black}};
    for (const auto& p : pixels)
        EXPECT_EQ(fixture.dc.GetPixel(p.x, p.y), p.colour) << p.x << ", " << p.y;
    SetPrintMetricsOverrideDpiX(-1);
    SetPrintMetricsOverrideDpiY(-1);
    PopPrintMetricsOverride(&saved);
    fixture.dc.SelectObject(&fixture.bitmap);
}

TEST(PrintBandsTest, BandsHoldAboutTenMillionPixels)
{
    // A printer 4800 pixels wide: bands of 10000000 / 4800 = 2083 rows, so
    // a page 6600 rows high is rendered four times, at 0, 2083, 4166 and
    // 6249.
    EXPECT_EQ(GetPrintBandHeight(4800), 2083);
    std::vector<int> tops;
    for (int y = 0; y < 6600; y += GetPrintBandHeight(4800))
        tops.push_back(y);
    EXPECT_EQ(tops, (std::vector<int>{0, 2083, 4166, 6249}));
    EXPECT_EQ(GetPrintBandHeight(0), 10000000);
}
