// Print Thumbnails from the design browser window, to the "PDF File"
// printer and into a picture file, read back with poppler and ImageMagick;
// and the "Printing" window of the program's own printer jobs, whose
// Cancel abandons the job.
#include "../database/database_fixture.h"

#include "database/browser/browser_wnd.h"
#include "database/browser/thumbnail_item.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "platform/base/files.h"
#include "platform/framework/print_dialog.h"
#include "platform/gdi/printers.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/menu.h"
#include "printing/print_page_loop.h"
#include "printing/print_thumbnails_dlg.h"
#include "printing/printing_dialog.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_settings_session.h"
#include "shell/frame_commands.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"
#include "view/tavel_view.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Answers the print dialog with the PDF printer writing the file.
ModalHook PrintToPdfFile(const std::string& pdf, std::vector<std::string>* ranges = nullptr)
{
    return [pdf, ranges](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::PrintDialog)
            return std::nullopt;
        auto* answer = static_cast<PrintDialogRequest*>(request.data);
        if (ranges)
            ranges->push_back(std::to_string(answer->minPage) + "-" + std::to_string(answer->maxPage));
        answer->printer = PdfPrinterName;
        answer->outputFile = pdf;
        return IDOK;
    };
}

class ThumbnailPrintingTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        folder = TestProgramFolder() + "/thumbs";
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* side : {"MarginLeft", "MarginRight", "MarginTop", "MarginBottom"})
            WriteSettingString("Browser", side, "0");
    }
    void TearDown() override
    {
        DatabaseTest::TearDown();
        fs::remove_all(folder);
        fs::remove(TestProgramFolder() + "/filehdr.dat");
        fs::remove(TestProgramFolder() + "/filedat.dat");
    }

    CBrowserWnd* OpenBrowser()
    {
        OpenedBeforeFrom(0, folder);
        if (!Choose(4746) || !GetActiveView())
            return nullptr;
        return GetActiveView()->GetBrowserWindow();
    }

    // File > Print Thumbnails... of the browser window, the dialog driven
    // by act.
    static void PrintThumbnails(CBrowserWnd* browser, const std::function<void(HWND)>& act)
    {
        ScopedModalHook dialog(DriveDialog(324, act));
        ModalRecorder menu([](const ModalRequest& request) -> std::optional<INT_PTR> {
            return request.kind == ModalKind::PopupMenu ? std::optional<INT_PTR>(2194) : std::nullopt;
        });
        SimulateClick(GetDlgItem(browser->m_hWnd, 2818));
        Pump();
    }

    std::string folder;
};

TEST(ThumbnailPrintLabelTest, TheLabelIsTheFileNameWithOrWithoutItsExtension)
{
    EXPECT_EQ(std::string(ThumbnailPrintLabel("C:\\Designs\\rose.WXS", FALSE)), "rose.WXS");
    EXPECT_EQ(std::string(ThumbnailPrintLabel("C:\\Designs\\rose.WXS", TRUE)), "rose");
    EXPECT_EQ(std::string(ThumbnailPrintLabel("C:\\My.Designs\\rose", FALSE)), "rose");
    EXPECT_EQ(std::string(ThumbnailPrintLabel("C:\\My.Designs\\rose", TRUE)), "rose");
}

TEST(ThumbnailPrintLabelTest, ThePrintPaletteRunsThroughFiveLevelsThenWhiteAndBlue)
{
    EXPECT_EQ(ThumbnailPrintPaletteColour(0), RGB(0, 0, 0));
    EXPECT_EQ(ThumbnailPrintPaletteColour(7), RGB(0, 63, 127));
    EXPECT_EQ(ThumbnailPrintPaletteColour(25 * 3 + 5 * 4 + 1), RGB(191, 255, 63));
    EXPECT_EQ(ThumbnailPrintPaletteColour(124), RGB(255, 255, 255));
    EXPECT_EQ(ThumbnailPrintPaletteColour(125), RGB(255, 255, 255));
    EXPECT_EQ(ThumbnailPrintPaletteColour(126), RGB(0, 0, 255));
}

// A run of jobs to a file printer: the first writes the chosen file, the
// later ones files named after it, the number before the extension.
TEST(JobOutputFileTest, LaterJobsWriteNumberedFilesBesideTheChosenOne)
{
    struct Case {
        const char* output;
        int job;
        const char* file;
    };
    const Case cases[] = {
        {"C:\\Out\\roses.pdf", 1, "C:\\Out\\roses.pdf"},
        {"C:\\Out\\roses.pdf", 2, "C:\\Out\\roses-2.pdf"},
        {"C:\\Out\\roses.v2.pdf", 12, "C:\\Out\\roses.v2-12.pdf"},
        // Only a point of the file name starts an extension.
        {"C:\\My.Out\\roses", 3, "C:\\My.Out\\roses-3"},
        {"/tmp/my.out/roses", 2, "/tmp/my.out/roses-2"},
        {"", 2, ""},
    };
    for (const Case& test : cases)
        EXPECT_EQ(JobOutputFile(test.output, test.job), test.file) << test.output << " " << test.job;
}

// 13 of 50 files selected: one page of 4 x 6 for the selected ones, three
// for all; the selected ones print with their names, extensions hidden.
TEST_F(ThumbnailPrintingTest, SelectedThumbnailsPrintWithTheirNamesOnThePagesCounted)
{
    for (int i = 0; i < 50; ++i)
        WriteFileBytes(folder + "/f" + std::to_string(10 + i) + ".WXS", "not a design");
    CBrowserWnd* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    for (int i = 0; i < 13; ++i)
        browser->GetShownItems()[(size_t)i]->SetSelected(TRUE);
    const std::string pdf = TestRootFolder() + "/thumbnails.pdf";
    fs::remove(pdf);
    std::vector<std::string> shown;
    ModalRecorder printer(PrintToPdfFile(pdf, &shown));
    PrintThumbnails(browser, [&](HWND dialog) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1688), (UINT)BST_CHECKED);
        shown.push_back(DialogItemText(dialog, 1694));
        SimulateClick(GetDlgItem(dialog, 1689));
        shown.push_back(DialogItemText(dialog, 1694));
        CheckRadioButton(dialog, 1688, 1689, 1688);
        SimulateClick(GetDlgItem(dialog, 1688));
        CheckDlgButton(dialog, 1703, BST_CHECKED);
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"Total pages = 1", "Total pages = 3", "1-1"}));
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const std::string text = CommandOutput("pdftotext '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(text.find("f10"), std::string::npos) << text;
    EXPECT_NE(text.find("f22"), std::string::npos) << text;
    EXPECT_EQ(text.find("f23"), std::string::npos) << text;
    EXPECT_EQ(text.find(".WXS"), std::string::npos) << text;
    fs::remove(pdf);
}

// With "MirrorMargins" set and margins of 1 inch left and half an inch
// right, page 2 starts half an inch from the left edge and pages 1 and 3
// one inch from it: one label a page, centred in its cell, as poppler
// places it.
TEST_F(ThumbnailPrintingTest, EvenPagesSwapTheMarginsWhenMirrored)
{
    for (const char* name : {"a1.WXS", "a2.WXS", "a3.WXS"})
        WriteFileBytes(folder + "/" + name, "not a design");
    WriteSettingString("Browser", "MarginLeft", "1.0");
    WriteSettingString("Browser", "MarginRight", "0.5");
    WriteSettingString("Browser", "MirrorMargins", "1");
    CBrowserWnd* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    const std::string pdf = TestRootFolder() + "/mirrored.pdf";
    fs::remove(pdf);
    ModalRecorder printer(PrintToPdfFile(pdf));
    PrintThumbnails(browser, [&](HWND dialog) {
        SimulateClick(GetDlgItem(dialog, 1689));
        for (int edit : {1690, 1692}) {
            SetDlgItemText(dialog, edit, "1");
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(edit, EN_KILLFOCUS), 0);
        }
    });
    ASSERT_EQ(PdfPageCount(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        const std::string words = CommandOutput("pdftotext -bbox -f " + std::to_string(page) + " -l " +
                                                std::to_string(page) + " '" + pdf + "' - 2>/dev/null");
        double pageWidth = 0, pageHeight = 0, xMin = 0, yMin = 0, xMax = 0;
        const size_t at = words.find("<page width=\"");
        ASSERT_NE(at, std::string::npos) << words;
        ASSERT_EQ(std::sscanf(words.c_str() + at, "<page width=\"%lf\" height=\"%lf\"", &pageWidth, &pageHeight), 2);
        const size_t word = words.find("<word ");
        ASSERT_NE(word, std::string::npos) << words;
        ASSERT_EQ(std::sscanf(words.c_str() + word, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\"", &xMin, &yMin,
                              &xMax),
                  3);
        // The cell is the page less 1.5 inches (108 points) across.
        const double start = page == 2 ? 36 : 72;
        EXPECT_NEAR((xMin + xMax) / 2, start + (pageWidth - 108) / 2, 1.5) << "page " << page;
    }
    fs::remove(pdf);
}

// With nothing selected only "All Thumbnails" can be chosen; Print to File
// renders the page into a picture of 8 x 10 inches at 100 dpi, 808 x 1001
// pixels, each preview a square in its cell: a true-colour one as it is,
// a palette one through the print palette.
TEST_F(ThumbnailPrintingTest, PrintToFileDrawsThePreviewsIntoAPictureOfThePageSize)
{
    WriteFileBytes(folder + "/a.wxs", "not a design");
    WriteFileBytes(folder + "/b.wxs", "not a design");
    CBrowserWnd* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->GetShownItems().size(), 2u);
    std::vector<BYTE> red(PREVIEW_TRUE_COLOUR_BYTES, 0);
    for (size_t i = 2; i < red.size(); i += 3)
        red[i] = 255; // blue, green, red
    browser->GetShownItems()[0]->SetPreview(red.data(), TRUE);
    const std::vector<BYTE> indexed(PREVIEW_PIXELS, 7);
    browser->GetShownItems()[1]->SetPreview(indexed.data(), FALSE);
    SetMetric(0);
    const std::string png = TestRootFolder() + "/thumbnails.png";
    fs::remove(png);
    BOOL selectedEnabled = TRUE;
    FileDialogAnswers files;
    files.answers = {{WindowsPathFromNative(png)}};
    ModalRecorder chosen(files.Hook());
    ScopedModalHook file(DriveDialog(355, [&](HWND dialog) {
        HWND formats = GetDlgItem(dialog, 1853);
        SendMessage(formats, CB_SETCURSEL,
                    SendMessage(formats, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Portable Network Graphics"), 0);
        CheckRadioButton(dialog, 1854, 1857, 1857);
        SetDlgItemText(dialog, 116, "8");
        SetDlgItemText(dialog, 118, "10");
        SetDlgItemText(dialog, 1850, "100 dpi");
        SetDlgItemText(dialog, 1851, WindowsPathFromNative(TestRootFolder() + "/thumbnails").c_str());
        SendMessage(dialog, WM_COMMAND, 7000, 0);
    }));
    PrintThumbnails(browser, [&](HWND dialog) {
        selectedEnabled = IsWindowEnabled(GetDlgItem(dialog, 1688));
        EXPECT_EQ(IsDlgButtonChecked(dialog, 1689), (UINT)BST_CHECKED);
        CheckDlgButton(dialog, 2805, BST_CHECKED);
    });
    EXPECT_FALSE(selectedEnabled);
    ASSERT_TRUE(fs::exists(png));
    EXPECT_EQ(CommandOutput("identify -format '%wx%h' '" + png + "'"), "808x1001");
    // Cells of 202 x 166 less a twentieth each side: (10, 8) to (192, 158)
    // holds the first square, centred across at x 101; the second cell's
    // square is centred at x 303; the third cell is empty.
    auto pixel = [&](int x, int y) {
        return CommandOutput("convert '" + png + "' -format '%[fx:int(255*p{" + std::to_string(x) + "," +
                             std::to_string(y) + "}.r)],%[fx:int(255*p{" + std::to_string(x) + "," +
                             std::to_string(y) + "}.g)],%[fx:int(255*p{" + std::to_string(x) + "," +
                             std::to_string(y) + "}.b)]' info:");
    };
    EXPECT_EQ(pixel(101, 40), "255,0,0");
    EXPECT_EQ(pixel(303, 40), "0,63,127");
    EXPECT_EQ(pixel(505, 40), "255,255,255");
    fs::remove(png);
}

// The "Printing" window names the job, keeps the main window disabled
// while pages print and cannot be closed but by Cancel; a Cancel posted to it during the second of three
// pages is taken by the abort procedure and abandons the job.
TEST_F(ThumbnailPrintingTest, CancelInThePrintingWindowAbandonsTheJob)
{
    const std::string pdf = TestRootFolder() + "/cancelled.pdf";
    fs::remove(pdf);
    ModalRecorder printer(PrintToPdfFile(pdf));
    PRINTDLG pd{};
    ASSERT_TRUE(RunPagesPrintDialog(&pd, 3));
    ASSERT_NE(pd.hDC, nullptr);
    HWND mainWindow = GetMainWindowHandle();
    std::vector<std::string> seen;
    const BOOL printed = PrintPageLoop(&pd, 3, [&](CDC*, int page) {
        HWND dialog = GetPrintingDialog();
        seen.push_back(std::to_string(page) + " " + (dialog ? DialogItemText(dialog, 10) : "none") + " " +
                       (IsWindowEnabled(mainWindow) ? "enabled" : "disabled"));
        if (page == 1 && dialog) {
            // Its Close is greyed: neither the title bar nor the window
            // manager nor SC_CLOSE closes it.
            EXPECT_TRUE(GetMenuState(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
            EXPECT_FALSE(IsCloseButtonOffered(dialog));
            SimulateCloseRequest(dialog);
            SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            Pump();
            EXPECT_EQ(GetPrintingDialog(), dialog);
            EXPECT_FALSE(IsPrintJobCancelled());
        }
        if (page == 2)
            PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    }, "", nullptr);
    EXPECT_FALSE(printed);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 <untitled> disabled", "2 <untitled> disabled"}));
    EXPECT_EQ(GetPrintingDialog(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(mainWindow));
    EXPECT_FALSE(fs::exists(pdf));
    DeleteDC(pd.hDC);
    FreePrintDialogBlocks(&pd);

    // The same job left alone prints all three pages.
    ASSERT_TRUE(RunPagesPrintDialog(&pd, 3));
    seen.clear();
    EXPECT_TRUE(PrintPageLoop(&pd, 3, [&](CDC*, int page) { seen.push_back(std::to_string(page)); }, "Thumbnails",
                              nullptr));
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(PdfPageCount(pdf), 3);
    DeleteDC(pd.hDC);
    FreePrintDialogBlocks(&pd);
    fs::remove(pdf);
}

// Two copies of three pages: collated, the whole set prints twice;
// otherwise each page twice before the next. Six pages either way.
TEST_F(ThumbnailPrintingTest, CopiesPrintAsWholeSetsWhenCollatedElsePageByPage)
{
    const std::string pdf = TestRootFolder() + "/copies.pdf";
    const struct {
        bool collate;
        std::vector<std::string> pages;
    } cases[] = {{true, {"1", "2", "3", "1", "2", "3"}}, {false, {"1", "1", "2", "2", "3", "3"}}};
    for (const auto& c : cases) {
        fs::remove(pdf);
        ModalRecorder printer([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::PrintDialog)
                return std::nullopt;
            auto* answer = static_cast<PrintDialogRequest*>(request.data);
            answer->printer = PdfPrinterName;
            answer->outputFile = pdf;
            answer->copies = 2;
            answer->collate = c.collate;
            return IDOK;
        });
        PRINTDLG pd{};
        ASSERT_TRUE(RunPagesPrintDialog(&pd, 3));
        ASSERT_NE(pd.hDC, nullptr);
        std::vector<std::string> seen;
        EXPECT_TRUE(PrintPageLoop(&pd, 3, [&](CDC*, int page) { seen.push_back(std::to_string(page)); }, "Thumbnails",
                                  nullptr));
        EXPECT_EQ(seen, c.pages) << c.collate;
        EXPECT_EQ(PdfPageCount(pdf), 6) << c.collate;
        DeleteDC(pd.hDC);
        FreePrintDialogBlocks(&pd);
    }
    fs::remove(pdf);
}

// PrintPages prints the active design's pages without its view.
TEST_F(ThumbnailPrintingTest, PrintPagesPrintsTheActiveDesignsPages)
{
    ASSERT_TRUE(Choose(4093));
    SetupPrintSettings(FALSE, FALSE, 0, 0);
    const int pages = GetPrintOption(9);
    ASSERT_GE(pages, 1);
    const std::string pdf = TestRootFolder() + "/pages.pdf";
    fs::remove(pdf);
    ModalRecorder printer(PrintToPdfFile(pdf));
    PRINTDLG pd{};
    ASSERT_TRUE(RunPagesPrintDialog(&pd, pages));
    EXPECT_TRUE(PrintPages(&pd, "Rose"));
    EXPECT_EQ(PdfPageCount(pdf), pages);
    EXPECT_EQ(GetPrintingDialog(), nullptr);
    DeleteDC(pd.hDC);
    FreePrintDialogBlocks(&pd);
    fs::remove(pdf);
}

} // namespace
