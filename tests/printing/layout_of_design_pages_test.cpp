// Layout of Design Pages: the printout size typed, stepped and cancelled,
// and the pages it lays the chart out on, as the Print Settings dialog's
// button opens it.
#include "../shell/shell_fixture.h"

#include "document/active_design.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "platform/windows/window_capture.h"
#include "printing/layout_of_design_pages_dlg.h"
#include "printing/print_pagination.h"
#include "printing/printer_dc.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "support/dialog_driving.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::string TypeSize(HWND window, const char* text)
{
    SetDlgItemText(window, 2284, text);
    SendMessage(window, WM_COMMAND, MAKEWPARAM(2284, EN_CHANGE), (LPARAM)GetDlgItem(window, 2284));
    return DialogItemText(window, 2284);
}

void StepSpin(HWND window, int position, int delta)
{
    NMUPDOWN step{};
    step.hdr.hwndFrom = GetDlgItem(window, 2285);
    step.hdr.idFrom = 2285;
    step.hdr.code = UDN_DELTAPOS;
    step.iPos = position;
    step.iDelta = delta;
    SendMessage(window, WM_NOTIFY, 2285, (LPARAM)&step);
}

// A design area of 42 x 24 squares at ten squares an inch: 2520 x 1440
// dots at 600 an inch, squares of 60 dots.
CPrintPageInfo PageOf42By24Squares()
{
    CPrintPageInfo info;
    info.resolutionX = info.resolutionY = 600;
    info.designAreaWidth = 2520;
    info.designAreaHeight = 1440;
    info.squareWidth = info.squareHeight = 60;
    return info;
}

// The first page as the dialog lays it out on the printer.
CDesignPageLayout FirstPageOnThePrinter()
{
    CPrintPageInfo info;
    HDC printer = CreatePrinterDC();
    int l = 0, t = 0, r = 0, b = 0;
    GetPrintArea(&l, &t, &r, &b);
    CalcPrintPageInfo(printer, &info, r - l, b - t);
    DeletePrinterDC(printer);
    return LayoutDesignPage(&info, 1);
}

} // namespace

class LayoutOfDesignPagesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(Choose(4093));
        SetStitchCountsAreMetric(0);
    }
    CPrintOptions& Options() { return GetActiveDocument()->GetPrintOptions(); }
    // Several pages at ten squares an inch, without overlap or centring.
    void TileAtTenSquaresAnInch()
    {
        SetPrintOption(4, 1);
        SetPrintOption(5, 1);
        SetPrintOption(6, 0);
        Options().SetCentreAcross(FALSE);
        Options().SetCentreDown(FALSE);
        Options().SetPrintoutSize(10.0);
    }
};

TEST_F(LayoutOfDesignPagesTest, TypedSizesAreLimitedAndSpinStepsATenth)
{
    std::vector<std::string> shown;
    ScopedModalHook drive(DriveDialog(444, [&](HWND window) {
        shown.push_back(TypeSize(window, "150"));
        shown.push_back(TypeSize(window, "-3"));
        shown.push_back(TypeSize(window, "abc"));
        // Below one square an inch is a size too (half a square an inch).
        shown.push_back(TypeSize(window, "0.5"));
        TypeSize(window, "14");
        StepSpin(window, 140, 1);
        shown.push_back(DialogItemText(window, 2284));
    }));
    CLayoutOfDesignPagesDlg dialog(frame);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"99.9", "0", "0", "0.5", "14.1"}));
    EXPECT_DOUBLE_EQ(Options().GetPrintoutSize(), 14.1);
}

TEST_F(LayoutOfDesignPagesTest, MetricSizesAreStoredPerInchAndCancelPutsTheOldSizeBack)
{
    SetStitchCountsAreMetric(1);
    Options().SetPrintoutSize(5.0);
    std::string units;
    ScopedModalHook drive(DriveDialog(444, [&](HWND window) {
        units = DialogItemText(window, 1906);
        TypeSize(window, "40");
    }));
    CLayoutOfDesignPagesDlg dialog(frame);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(units, "Squares per 10cm");
    EXPECT_NEAR(Options().GetPrintoutSize(), 10.16, 1e-9);

    double whileOpen = 0;
    ScopedModalHook cancel([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 444)
            return std::nullopt;
        TypeSize(request.window, "20");
        whileOpen = Options().GetPrintoutSize();
        SimulateClick(GetDlgItem(request.window, IDCANCEL));
        return IDCANCEL;
    });
    CLayoutOfDesignPagesDlg again(frame);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_NEAR(whileOpen, 20 / 3.937007874015748, 1e-9);
    EXPECT_NEAR(Options().GetPrintoutSize(), 10.16, 1e-9);
}

TEST_F(LayoutOfDesignPagesTest, TiledDesignIsLaidOutAsTheRendererPagesIt)
{
    // 95 x 30 squares tiled at ten squares an inch on a design area of 42 x
    // 24 squares with an overlap of 2: 40 x 22 a page, 3 pages across and 2
    // down; page 4 is the second column's second page, its own area
    // starting after the overlap.
    SetActiveDesignSize(95, 30);
    SetPrintOption(4, 1);
    SetPrintOption(5, 1);
    SetPrintOption(6, 2);
    Options().SetCentreAcross(FALSE);
    Options().SetCentreDown(FALSE);
    Options().SetPrintoutSize(10.0);
    CPrintPageInfo info = PageOf42By24Squares();
    const CDesignPageLayout layout = LayoutDesignPage(&info, 4);
    EXPECT_EQ(layout.pagesAcross, 3);
    EXPECT_EQ(layout.pagesDown, 2);
    EXPECT_EQ(layout.page.left, 40);
    EXPECT_EQ(layout.page.top, 22);
    EXPECT_EQ(layout.page.right, 82);
    EXPECT_EQ(layout.own.left, 42);
    EXPECT_EQ(layout.own.top, 24);
    EXPECT_EQ(layout.bounds.right, 95);
    // Fit to the page lays everything out on one page.
    SetPrintOption(5, 0);
    info.printableWidth = 6000;
    const CDesignPageLayout one = LayoutDesignPage(&info, 1);
    EXPECT_EQ(one.pagesAcross * one.pagesDown, 1);
    EXPECT_EQ(one.page.right, 95);
}

TEST_F(LayoutOfDesignPagesTest, PrintSettingsButtonOpensItAndTakesTheSize)
{
    double shownInSettings = 0;
    ScopedModalHook layout(DriveDialog(444, [&](HWND window) { TypeSize(window, "12.5"); }));
    ScopedModalHook settings(DriveDialog(152, [&](HWND window) {
        ASSERT_TRUE(IsWindowEnabled(GetDlgItem(window, 2283)));
        SimulateClick(GetDlgItem(window, 2283));
        shownInSettings = std::atof(DialogItemText(window, 114).c_str());
    }));
    ASSERT_TRUE(Choose(4141));
    EXPECT_DOUBLE_EQ(shownInSettings, 12.5);
    EXPECT_DOUBLE_EQ(Options().GetPrintoutSize(), 12.5);
}

// The layout pages the design as it will print: the Print Settings dialog's
// button counts the pages first, so a design stored as one page that the
// chosen size spreads over several is shown tiled. 100 squares at ten an
// inch are 10 inches, wider than any printer's page.
TEST_F(LayoutOfDesignPagesTest, PrintSettingsButtonCountsThePagesFirst)
{
    SetActiveDesignSize(100, 100);
    SetPrintOption(0, 0);
    SetPrintOption(4, 1);
    SetPrintOption(5, 0);
    Options().SetPrintoutSize(10.0);
    int tiled = -1, pagesShown = 0;
    ScopedModalHook layout(DriveDialog(444, [&](HWND) {
        tiled = GetPrintOption(5);
        const CDesignPageLayout laid = FirstPageOnThePrinter();
        pagesShown = laid.pagesAcross * laid.pagesDown;
    }));
    ScopedModalHook settings(DriveDialog(152, [&](HWND window) { SimulateClick(GetDlgItem(window, 2283)); }));
    ASSERT_TRUE(Choose(4141));
    EXPECT_EQ(tiled, 1);
    EXPECT_GT(pagesShown, 1);
}

// An overlap stored beyond the tiling dialogs' 0..10 tiles as its nearest
// end. 95 x 30 squares on pages of 42 x 24: with 10 repeated, 32 x 14 new
// squares a page (3 x 2 pages, page 4's columns from 32); with none, 42 x
// 24 (3 x 2, page 4 from 42). Taken as read, 40 would give tiles of 2
// columns, 28 pages across, and -3 tiles wider than the page.
TEST_F(LayoutOfDesignPagesTest, TilesKeepAStoredOverlapInRange)
{
    SetActiveDesignSize(95, 30);
    SetPrintOption(4, 1);
    SetPrintOption(5, 1);
    Options().SetCentreAcross(FALSE);
    Options().SetCentreDown(FALSE);
    Options().SetPrintoutSize(10.0);
    const struct {
        int stored, page4Left, page1Right;
    } cases[] = {{40, 32, 42}, {-3, 42, 42}};
    for (const auto& c : cases) {
        SetPrintOption(6, c.stored);
        CPrintPageInfo info = PageOf42By24Squares();
        const CDesignPageLayout page4 = LayoutDesignPage(&info, 4);
        EXPECT_EQ(page4.pagesAcross, 3) << c.stored;
        EXPECT_EQ(page4.pagesDown, 2) << c.stored;
        EXPECT_EQ(page4.page.left, c.page4Left) << c.stored;
        EXPECT_EQ(LayoutDesignPage(&info, 1).page.right, c.page1Right) << c.stored;
    }
}

namespace {

// The squares one tiled page holds across and down on the printer the
// dialog lays out for, without overlap: the first page of a design far
// larger than a page.
std::pair<int, int> SquaresOfAFullPage()
{
    SetActiveDesignSize(1000, 1000);
    const CDesignPageLayout page = FirstPageOnThePrinter();
    return {page.page.right - page.page.left, page.page.bottom - page.page.top};
}

// The preview button's picture, once the typed size has laid it out again.
WindowImage Preview(HWND window)
{
    TypeSize(window, "10");
    HWND preview = GetDlgItem(window, 2286);
    RedrawWindow(preview, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return CaptureWindow(preview);
}

// The pixels of the page box in column i and row j of a preview of the
// given pages: boxes of k pixels, k the largest with k x pages below the
// button's side, the grid centred.
std::vector<COLORREF> Box(const WindowImage& image, int across, int down, int i, int j)
{
    const int k = std::min((image.width - 1) / across, (image.height - 1) / down);
    const int x0 = (image.width - k * across) / 2 + i * k, y0 = (image.height - k * down) / 2 + j * k;
    std::vector<COLORREF> pixels;
    for (int y = y0; y < y0 + k; y++)
        for (int x = x0; x < x0 + k; x++)
            pixels.push_back(image.At(x, y));
    return pixels;
}

} // namespace

// A design of exactly 2 x 3 full pages, so that every page box looks the
// same but for its number. With "PrintPagesAcross" on the pages are
// numbered along the rows (1 2 / 3 4 / 5 6), with it off down the columns
// (1 4 / 2 5 / 3 6): the box that shows 2, 3, 4 or 5 in one order is the
// same picture as the box that shows it in the other, and 2 and 3 differ.
TEST_F(LayoutOfDesignPagesTest, PreviewNumbersThePagesAcrossOrDownAsTheSettingSays)
{
    TileAtTenSquaresAnInch();
    const auto [perAcross, perDown] = SquaresOfAFullPage();
    ASSERT_GT(perAcross, 0);
    ASSERT_GT(perDown, 0);
    SetActiveDesignSize(2 * perAcross, 3 * perDown);
    WindowImage across, down;
    for (const int setting : {1, 0}) {
        WriteSettingInt("Program Settings", "PrintPagesAcross", setting);
        ScopedModalHook drive(DriveDialog(444, [&](HWND window) { (setting ? across : down) = Preview(window); }));
        CLayoutOfDesignPagesDlg dialog(frame);
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    DeleteSetting("Program Settings", "PrintPagesAcross");
    ASSERT_GT(across.width, 8);
    // {column, row} of each number in the two orders.
    const struct {
        int number, acrossI, acrossJ, downI, downJ;
    } pages[] = {{1, 0, 0, 0, 0}, {2, 1, 0, 0, 1}, {3, 0, 1, 0, 2}, {4, 1, 1, 1, 0}, {5, 0, 2, 1, 1}, {6, 1, 2, 1, 2}};
    for (const auto& p : pages)
        EXPECT_TRUE(Box(across, 2, 3, p.acrossI, p.acrossJ) == Box(down, 2, 3, p.downI, p.downJ)) << p.number;
    EXPECT_FALSE(Box(across, 2, 3, 1, 0) == Box(across, 2, 3, 0, 1));
}

// Above 50 pages the preview counts them instead of drawing boxes: 8 x 7 =
// 56 pages leave no white page box but the count's text, 7 x 7 = 49
// draw them.
TEST_F(LayoutOfDesignPagesTest, PreviewCountsThePagesInsteadOfDrawingMoreThanFifty)
{
    TileAtTenSquaresAnInch();
    const auto [perAcross, perDown] = SquaresOfAFullPage();
    for (const int across : {8, 7}) {
        SetActiveDesignSize(across * perAcross, 7 * perDown);
        WindowImage image;
        ScopedModalHook drive(DriveDialog(444, [&](HWND window) { image = Preview(window); }));
        CLayoutOfDesignPagesDlg dialog(frame);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        const long white = std::count(image.pixels.begin(), image.pixels.end(), RGB(255, 255, 255));
        if (across == 8) {
            EXPECT_EQ(white, 0) << across;
            // The count's text is drawn.
            EXPECT_GT(std::count(image.pixels.begin(), image.pixels.end(), RGB(0, 0, 0)), 0) << across;
        } else
            EXPECT_GT(white, 7 * 7) << across;
    }
}
