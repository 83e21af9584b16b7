// Page counts on an 8 x 10 inch page at 300 dots per inch.
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "lines/annotation_set.h"
#include "printsettings/eight_by_ten_page.h"
#include "printsettings/print_page_count.h"
#include "printsettings/print_page_metrics.h"
#include "printsettings/print_settings_session.h"
#include "support/bare_print_options.h"

#include <gtest/gtest.h>

namespace {

struct CountFixture {
    CTavelDoc doc;
    EightByTenPage page;
    explicit CountFixture(int width, int height, int type = 1)
    {
        SetActiveDocument(&doc, TRUE);
        doc.SetDesignType(type);
        SetActiveDesignSize(width, height);
    }
    ~CountFixture()
    {
        SetMetric(0);
        SetStitchCountsAreMetric(0);
        SetActiveDocument(nullptr, TRUE);
    }
};

// The design pages alone of the whole grid at ten squares an inch, counted
// into options.
void CountDesignPagesOfWholeGrid(CountFixture& fixture, CPrintOptions& options)
{
    options.SetOption(4, 1);
    fixture.doc.GetPrintOptions().SetOption(4, 1);
    options.SetOption(0, 0);
    options.SetPrintoutSize(10.0);
    options.CalcPageCount();
}

} // namespace

TEST(PageCountTest, WizardCountOfAHundredSquareDesign)
{
    CountFixture fixture(100, 100);
    // The wizard's working copy: default options but the whole grid at ten
    // squares an inch. 80 across; the page loses 0.75 inch to the page
    // order guide and numbers, 92 down: 2 x 2 pages.
    const struct {
        int what;
        int total;
        BOOL spans;
    } cases[] = {{0, 4, FALSE}, {1, 5, TRUE}, {2, 1, FALSE}};
    for (const auto& c : cases) {
        CPrintOptions options;
        options.SetOption(4, 1);
        fixture.doc.GetPrintOptions().SetOption(4, 1);
        options.SetOption(0, c.what);
        options.SetPrintoutSize(10.0);
        EXPECT_EQ(options.CalcPageCount(), c.spans) << c.what;
        EXPECT_EQ(options.GetOption(9), c.total) << c.what;
        EXPECT_EQ(options.GetOption(18), 4) << c.what;
        EXPECT_TRUE(options.GetPageMetrics().valid);
        EXPECT_DOUBLE_EQ(options.GetPageMetrics().pageWidth, 8.0);
    }
    // Fit to one page with the key on its own pages; not one square fits.
    CPrintOptions fit;
    fit.SetOption(0, 1);
    fit.SetInfoItem(2, 1);
    EXPECT_FALSE(fit.CalcPageCount());
    EXPECT_EQ(fit.GetOption(9), 2);
    CPrintOptions huge;
    huge.SetPrintoutSize(0.05);
    huge.CalcPageCount();
    EXPECT_EQ(huge.GetOption(9), 999);
}

// The wizard's working copy counts with its own Blank Border answer, not
// the one the document still holds: the whole 100 x 100 grid at ten squares
// an inch takes 2 x 2 pages (as above), the empty design's used area with
// its border of 2 squares (4 x 4 squares) one.
TEST(PageCountTest, DesignPagesOfAnExactMultipleOfAPagesRows)
{
    // The whole grid at ten squares an inch: 80 columns and 92 rows a page
    // (10 inches less 0.75 for the page order guide and numbers). Rows of
    // pages are ceil(h / 92), columns ceil(w / 80): 184 rows are exactly
    // 2 rows of pages, 185 need a third.
    const struct {
        int width, height, pages;
    } cases[] = {{100, 184, 4}, {100, 185, 6}, {80, 92, 1}, {81, 93, 4}, {160, 92, 2}};
    for (const auto& c : cases) {
        CountFixture fixture(c.width, c.height);
        CPrintOptions options;
        CountDesignPagesOfWholeGrid(fixture, options);
        EXPECT_EQ(options.GetOption(18), c.pages) << c.width << " x " << c.height;
        EXPECT_EQ(options.GetOption(9), c.pages) << c.width << " x " << c.height;
    }
}

TEST(PageCountTest, ThePagesOfAShortPageComeFromItsOwnHeight)
{
    // A printable page of 8 x 6 inches (2400 x 1800 at 300 dots per inch):
    // at ten squares an inch 80 columns and (6 - 0.75) x 10 = 52 rows a
    // page, so the whole 100 x 60 grid takes 2 x 2 pages.
    CountFixture fixture(100, 60);
    CPrintMetricsOverride saved;
    PushPrintMetricsOverride(&saved, fixture.page.dc.m_hDC, 0, 0, 2400, 1800);
    CPrintOptions options;
    CountDesignPagesOfWholeGrid(fixture, options);
    EXPECT_DOUBLE_EQ(options.GetPageMetrics().pageWidth, 8.0);
    EXPECT_DOUBLE_EQ(options.GetPageMetrics().pageHeight, 6.0);
    EXPECT_EQ(options.GetOption(9), 4);
    PopPrintMetricsOverride(&saved);
}

TEST(PageCountTest, FitToOnePageCountsOnThePagesOwnResolutions)
{
    // 2400 x 6000 dots at 300 x 600 dots per inch: 8 x 10 inches. 80 x 132
    // squares need 81 / 8 = 10.1 and 133 / 10 = 13.3 squares an inch, so
    // the count is 13 + 1 = 14; with a key of 1200 dots on the page 8
    // inches are left down, 133 / 8 = 16.6, so 16 + 1 = 17.
    CPrintPageMetrics page;
    page.printableWidth = 2400;
    page.printableHeight = 6000;
    page.resolutionX = 300;
    page.resolutionY = 600;
    page.keyHeight = 1200;
    EXPECT_EQ(CountFitToOnePage(page, FALSE, 80, 132, 1.0), 14);
    EXPECT_EQ(CountFitToOnePage(page, TRUE, 80, 132, 1.0), 17);
}

TEST(PageCountTest, WizardCountTakesItsOwnWholeGridAnswer)
{
    CountFixture fixture(100, 100);
    for (const int wholeGrid : {1, 0}) {
        fixture.doc.GetPrintOptions().SetOption(4, 1 - wholeGrid);
        CPrintOptions options;
        options.SetOption(0, 0);
        options.SetOption(4, wholeGrid);
        options.SetPrintoutSize(10.0);
        options.CalcPageCount();
        EXPECT_EQ(options.GetOption(18), wholeGrid ? 4 : 1) << wholeGrid;
    }
}

TEST(PageCountTest, DialogCountFitAndLaceWidthFromTheWorkingValues)
{
    CountFixture fixture(100, 100);
    LoadPrintSettingsWorkingValues();
    MeasurePrintPage();
    CPrintSettingsWorkingValues& w = GetPrintSettingsWorkingValues();
    w.blankBorder = 0;
    w.printoutSize = 10.0;
    w.overlap = 0;
    w.what = 1;
    w.separateKey = 0;
    const CPrintPageCount count = CalcPrintSettingsPageCount();
    EXPECT_EQ(count.designPages, 4);
    EXPECT_EQ(count.totalPages, 5);
    // With the key on separate pages the larger of 101 / 8 and 101 / 10,
    // truncated, plus one.
    w.separateKey = 1;
    EXPECT_EQ(CalcFitToOnePage(), 13);

    // Squares per 10 cm: 55.12 counts as 14 per inch (80 / 8 x 14 ...):
    // 112 across, 129 down: one page.
    SetStitchCountsAreMetric(1);
    w.printoutSize = 55.12;
    w.separateKey = 0;
    w.what = 0;
    EXPECT_EQ(CalcPrintSettingsPageCount().designPages, 1);
    w.printoutSize = 39.37;
    EXPECT_EQ(CalcPrintSettingsPageCount().designPages, 4);
}

TEST(PageCountTest, LacePinSpacingAndTotalPrintWidth)
{
    CountFixture fixture(200, 50, 8192);
    CPrintSettingsWorkingValues& w = GetPrintSettingsWorkingValues();
    w.blankBorder = 0;
    const struct {
        int metric;
        double spacing;
        double width;
    } cases[] = {{0, 20.0, 10.0}, {0, 40.0, 5.0}, {1, 78.74015748, 25.4}};
    for (const auto& c : cases) {
        SetMetric(c.metric);
        w.printoutSize = c.spacing;
        CalcLaceTotalPrintWidth();
        EXPECT_NEAR(w.totalPrintWidth, c.width, 1e-6) << c.spacing;
        w.printoutSize = 0;
        w.totalPrintWidth = c.width;
        CalcLacePinSpacing();
        EXPECT_NEAR(w.printoutSize, c.spacing, 1e-6) << c.width;
    }
}

// An overlap stored out of the tiling dialogs' 0..10 counts as its nearest
// end. 200 x 92 squares, the whole grid at ten squares an inch, 80 x 92 a
// page: with 10 repeated, 70 new columns a page cover the 190 after the
// first overlap in 3 pages (40 taken as read would give 40 a page, 4).
TEST(PageCountTest, StoredOverlapCountsWithinItsRange)
{
    const struct {
        int stored, pages;
    } cases[] = {{40, 3}, {10, 3}, {-3, 3}, {0, 3}};
    for (const auto& c : cases) {
        CountFixture fixture(200, 92);
        CPrintOptions options;
        options.SetOption(4, 1);
        options.SetOption(0, 0);
        options.SetOption(6, c.stored);
        options.SetPrintoutSize(10.0);
        options.CalcPageCount();
        EXPECT_EQ(options.GetOption(18), c.pages) << c.stored;
    }
}

// The Print Wizard's fit figure without a printer: a page of 8 x 11 inches
// at 300 dots per inch. 80 x 132 squares need 81 / 8 = 10.1 across and
// 133 / 11 = 12.1 down: 12, plus one, is 13 (an 8 x 10 page would give
// 133 / 10 = 13.3, so 14).
TEST(PageCountTest, WizardFitWithoutAPrinterIsOnAnEightByElevenPage)
{
    const CFitPage page = WizardFitPage(nullptr);
    EXPECT_EQ(page.width, 2400);
    EXPECT_EQ(page.height, 3300);
    EXPECT_EQ(page.resolutionX, 300);
    EXPECT_EQ(page.resolutionY, 300);
    EXPECT_EQ(CountFitToOnePage(page, 80, 132, 1.0), 13);
    // Per 10 cm: 12.09 x 3.937 = 47.6, so 48.
    EXPECT_EQ(CountFitToOnePage(page, 80, 132, 3.937007874015748), 48);
}

// The key shares the design's page only when it fits under the rows the
// page holds. Worked by hand for an 8 x 10 inch page at 300 dots per inch,
// ten squares an inch, an overlap of 5 and a key 4 inches (1200 dots)
// tall: the page holds 10 x 10 - 5 = 95 rows, the key takes 4 x 10 = 40 of
// them, leaving 55; 50 x 62 cells print 62 - 5 = 57 rows, two more than
// that, so the key goes on a page of its own (2 pages); 50 x 60 cells
// print 55 rows and keep it (1 page). The design takes one page across
// (45 of 75 columns) and down either way.
TEST(PageCountTest, TheKeyGoesOnAPageOfItsOwnWhenItDoesNotFitUnderTheRows)
{
    CPrintPageMetrics page;
    page.pageWidth = 8.0;
    page.pageHeight = 10.0;
    page.resolutionX = page.resolutionY = 300;
    page.keyHeight = 1200;
    page.keyPageCount = 1;
    const struct {
        int down;
        BOOL separate;
        int total;
    } cases[] = {{62, TRUE, 2}, {60, FALSE, 1}};
    for (const auto& c : cases) {
        CPrintPageCountInput input;
        input.squaresPerInch = 10.0;
        input.cellsAcross = 50;
        input.cellsDown = c.down;
        input.what = 1;
        input.overlap = 5;
        const CPrintPageCount count = CountPrintPages(page, input);
        EXPECT_EQ(count.designPages, 1) << c.down;
        EXPECT_EQ(count.separateKey, c.separate) << c.down;
        EXPECT_EQ(count.totalPages, c.total) << c.down;
    }
}

// The rows of outside text above and below the grid add to the rows a
// printout covers, not to its columns: a 4 x 3 grid printed whole with
// one outside text above it, whose band is 4 rows, covers 4 columns and
// 3 + 4 = 7 rows (worked by hand).
TEST(PageCountTest, OutsideTextsAddRowsToThePrintedCells)
{
    CountFixture fixture(4, 3);
    COutsideTextAnnotation above;
    above.SetRect(0, 0, 4, 0);
    above.SetPosition(2);
    above.SetText("Rose");
    fixture.doc.GetAnnotations().AddOutsideText(above);
    ASSERT_EQ(fixture.doc.GetAnnotations().GetOutsideTextSpace(), 4);
    CPrintedCellsChoice choice;
    choice.wholeGrid = TRUE;
    choice.printAnnotations = TRUE;
    int across = 0, down = 0;
    CountPrintedCells(&fixture.doc, choice, &across, &down);
    EXPECT_EQ(across, 4);
    EXPECT_EQ(down, 7);
}
