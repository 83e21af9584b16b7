// Page layouts carry their own paper: their printer contexts, print jobs
// and Print Setup use it, and the application's printer keeps its own
// paper afterwards. Checked on the printer contexts' page sizes and with
// poppler's reading of the printed PDF.
#include "../shell/shell_fixture.h"

#include "document/tavel_doc.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/print_dialog.h"
#include "platform/gdi/printers.h"
#include "printing/layout/page_layout.h"
#include "printing/printer_dc.h"
#include "printsettings/printer_setup.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class PrinterPaperTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The application prints portrait A4 on the PDF printer.
        DEVMODE mode = DefaultDevMode(PdfPrinterName);
        mode.dmPaperSize = DMPAPER_A4;
        mode.dmOrientation = DMORIENT_PORTRAIT;
        mode.dmFields = (mode.dmFields | DM_ORIENTATION | DM_PAPERSIZE) & ~(DWORD)(DM_PAPERLENGTH | DM_PAPERWIDTH);
        app->SetPrinterDeviceDefaults(mode);
    }

    // A new page layout laid out for landscape A5.
    CTavelDoc* NewLandscapeA5Layout()
    {
        if (!Choose(4307))
            return nullptr;
        CTavelDoc* document = GetActiveDocument();
        document->GetPrinterSetup().orientation = 2;
        document->GetPrinterSetup().paperSize = DMPAPER_A5;
        return document;
    }

    // The page of a new printer context in millimetres, across and down.
    static std::pair<int, int> PrinterPageMm()
    {
        HDC printer = CreatePrinterDC();
        if (!printer)
            return {0, 0};
        const std::pair<int, int> size{GetDeviceCaps(printer, HORZSIZE), GetDeviceCaps(printer, VERTSIZE)};
        DeletePrinterDC(printer);
        return size;
    }

    void ExpectApplicationPaperIsPortraitA4()
    {
        DEVMODE mode{};
        ASSERT_TRUE(app->GetPrinterDeviceDefaults(&mode));
        EXPECT_EQ(mode.dmPaperSize, DMPAPER_A4);
        EXPECT_EQ(mode.dmOrientation, DMORIENT_PORTRAIT);
        EXPECT_STREQ(mode.dmDeviceName, PdfPrinterName);
    }
};

// Page box of the PDF's first page in points, from pdfinfo.
std::pair<double, double> PdfPagePoints(const std::string& pdf)
{
    const std::string size = PdfInfoField(CommandOutput("pdfinfo '" + pdf + "' 2>&1"), "Page size:");
    double width = 0, height = 0;
    std::sscanf(size.c_str(), "%lf x %lf", &width, &height);
    return {width, height};
}

} // namespace

TEST_F(PrinterPaperTest, PrinterContextsOfAPageLayoutHaveItsPaper)
{
    ASSERT_TRUE(Choose(4093));
    // A design prints on the application's paper: A4 portrait.
    EXPECT_EQ(PrinterPageMm(), (std::pair<int, int>{210, 297}));
    ASSERT_NE(NewLandscapeA5Layout(), nullptr);
    EXPECT_EQ(PrinterPageMm(), (std::pair<int, int>{210, 148}));
    ExpectApplicationPaperIsPortraitA4();
}

TEST_F(PrinterPaperTest, APageLayoutPrintsOnItsPaperAndTheApplicationKeepsItsOwn)
{
    ASSERT_NE(NewLandscapeA5Layout(), nullptr);
    const std::string pdf = TestRootFolder() + "/a5_layout.pdf";
    ASSERT_TRUE(ChoosePrintToPdfFile(pdf));
    // A5 landscape: 210 x 148 mm is 595.3 x 419.5 points.
    const auto [width, height] = PdfPagePoints(pdf);
    EXPECT_NEAR(width, 595.3, 1.0);
    EXPECT_NEAR(height, 419.5, 1.0);
    ExpectApplicationPaperIsPortraitA4();
    std::remove(pdf.c_str());
}

TEST_F(PrinterPaperTest, PrintSetupOfAPageLayoutShowsAndKeepsItsOwnPaper)
{
    CTavelDoc* document = NewLandscapeA5Layout();
    ASSERT_NE(document, nullptr);
    DEVMODE shown{};
    int pages = 0;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::PrintDialog)
            return std::nullopt;
        auto* print = static_cast<PrintDialogRequest*>(request.data);
        shown = print->mode;
        pages = print->maxPage;
        print->printer = PdfPrinterName;
        print->mode.dmPaperSize = DMPAPER_LETTER;
        print->mode.dmOrientation = DMORIENT_PORTRAIT;
        return IDOK;
    });
    ASSERT_TRUE(Choose(4006));
    EXPECT_EQ(shown.dmPaperSize, DMPAPER_A5);
    EXPECT_EQ(shown.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(pages, document->GetPageLayout().GetPageCount());
    EXPECT_EQ(document->GetPrinterSetup().paperSize, DMPAPER_LETTER);
    EXPECT_EQ(document->GetPrinterSetup().orientation, 1);
    EXPECT_TRUE(document->IsChanged());
    ExpectApplicationPaperIsPortraitA4();
    // Letter is 8.5 x 11 inches.
    EXPECT_EQ(PrinterPageMm(), (std::pair<int, int>{216, 279}));
}

TEST_F(PrinterPaperTest, APrinterChosenInPrintSetupOfAPageLayoutStaysTheApplications)
{
    // The application's printer has gone since it was chosen; Print Setup
    // of a page layout chooses the PDF printer instead. That printer stays
    // the application's, on the application's own paper again.
    DEVMODE mode = DefaultDevMode("Gone Printer");
    mode.dmPaperSize = DMPAPER_A4;
    mode.dmOrientation = DMORIENT_PORTRAIT;
    mode.dmFields = (mode.dmFields | DM_ORIENTATION | DM_PAPERSIZE) & ~(DWORD)(DM_PAPERLENGTH | DM_PAPERWIDTH);
    app->SetPrinterDeviceDefaults(mode);
    ASSERT_NE(NewLandscapeA5Layout(), nullptr);
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::PrintDialog)
            return std::nullopt;
        static_cast<PrintDialogRequest*>(request.data)->printer = PdfPrinterName;
        return IDOK;
    });
    ASSERT_TRUE(Choose(4006));
    ExpectApplicationPaperIsPortraitA4();
}
