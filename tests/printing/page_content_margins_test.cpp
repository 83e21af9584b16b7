// Every printed page keeps its margins: on the "PDF File" printer, which
// prints the whole sheet, the machine worksheet and a garment's written
// pattern keep their words a quarter inch (18 points) from each edge of
// the sheet, as poppler's pdftotext reads their boxes back.
#include "printing_test_jobs.h"

#include "document/active_document.h"
#include "foundation/config_file.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printer_dc.h"
#include "printing/printer_dc.h"
#include "support/pdf_pages.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The extremes of the word boxes pdftotext -bbox reads, in points, and the
// first page's size.
struct PrintedWordBounds {
    int words = 0;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    double pageWidth = 0, pageHeight = 0;
};

double AttributeOf(const std::string& tag, const char* name)
{
    const std::string key = std::string(name) + "=\"";
    const size_t at = tag.find(key);
    return at == std::string::npos ? 0.0 : std::stod(tag.substr(at + key.size()));
}

PrintedWordBounds ReadWordBounds(const std::string& pdf)
{
    PrintedWordBounds bounds;
    const std::string html = CommandOutput("pdftotext -bbox '" + pdf + "' - 2>&1");
    const size_t page = html.find("<page ");
    if (page != std::string::npos) {
        const std::string tag = html.substr(page, html.find('>', page) - page);
        bounds.pageWidth = AttributeOf(tag, "width");
        bounds.pageHeight = AttributeOf(tag, "height");
    }
    for (size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        const std::string tag = html.substr(at, html.find('>', at) - at);
        ++bounds.words;
        bounds.left = std::min(bounds.left, AttributeOf(tag, "xMin"));
        bounds.top = std::min(bounds.top, AttributeOf(tag, "yMin"));
        bounds.right = std::max(bounds.right, AttributeOf(tag, "xMax"));
        bounds.bottom = std::max(bounds.bottom, AttributeOf(tag, "yMax"));
    }
    return bounds;
}

// A quarter inch is 18 points; half a point for the reader's rounding.
void ExpectInsideMargins(const PrintedWordBounds& b)
{
    ASSERT_GT(b.words, 0);
    ASSERT_GT(b.pageWidth, 0);
    EXPECT_GE(b.left, 17.5);
    EXPECT_GE(b.top, 17.5);
    EXPECT_LE(b.right, b.pageWidth - 17.5);
    EXPECT_LE(b.bottom, b.pageHeight - 17.5);
}

// The "PDF File" printer's context for an A4 sheet (210 x 297 mm) at 300
// dots an inch, printing into pdf.
HDC A4PdfPrinterAt300(const std::string& pdf)
{
    PrinterSetup setup;
    setup.dpi = 300;
    setup.paperWidthMm10 = 2100;
    setup.paperHeightMm10 = 2970;
    return CreatePdfPrinterDC(WindowsPathFromNative(pdf).c_str(), setup);
}

} // namespace

TEST_F(ShellTest, PageContentRectKeepsAQuarterInchFromTheSheetsEdges)
{
    // An A4 sheet (210 x 297 mm) at 300 dots an inch printed whole: the
    // quarter inch is 75 dots on every side.
    const std::string pdf = TestRootFolder() + "/content rect.pdf";
    HDC dc = A4PdfPrinterAt300(pdf);
    ASSERT_NE(dc, nullptr);
    // 210 mm is 2480 dots, 297 mm 3507.
    EXPECT_NEAR(GetDeviceCaps(dc, HORZRES), 2480, 1);
    EXPECT_NEAR(GetDeviceCaps(dc, VERTRES), 3508, 1);
    const RECT content = GetPageContentRect(dc);
    EXPECT_EQ(content.left, 75);
    EXPECT_EQ(content.top, 75);
    EXPECT_EQ(content.right, GetDeviceCaps(dc, HORZRES) - 75);
    EXPECT_EQ(content.bottom, GetDeviceCaps(dc, VERTRES) - 75);
    DeleteDC(dc);
    std::remove(pdf.c_str());
}

TEST_F(ShellTest, PrintableWidthAndHeightTakeTheirOwnTwoBordersOff)
{
    // At 300 dots an inch, borders of 0.5 and 0.25 inch left and right
    // take 225 dots off the width; 1 and 0.5 inch top and bottom take 450
    // off the height. No design is open, so no line numbers widen them.
    ASSERT_EQ(GetActiveDocument(), nullptr);
    const double kept[] = {GetPrintBorderLeft(), GetPrintBorderRight(), GetPrintBorderTop(), GetPrintBorderBottom()};
    SetPrintBorderLeft(0.5);
    SetPrintBorderRight(0.25);
    SetPrintBorderTop(1.0);
    SetPrintBorderBottom(0.5);
    const std::string pdf = TestRootFolder() + "/printable extent.pdf";
    HDC dc = A4PdfPrinterAt300(pdf);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetPrintableWidth(dc), GetDeviceCaps(dc, HORZRES) - 225);
    EXPECT_EQ(GetPrintableHeight(dc), GetDeviceCaps(dc, VERTRES) - 450);
    DeleteDC(dc);
    std::remove(pdf.c_str());
    SetPrintBorderLeft(kept[0]);
    SetPrintBorderRight(kept[1]);
    SetPrintBorderTop(kept[2]);
    SetPrintBorderBottom(kept[3]);
}

TEST_F(ShellTest, MachineWorksheetKeepsThePageMargins)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* design = GetActiveDocument();
    ASSERT_NE(design, nullptr);
    for (int x = 0; x < 40; ++x)
        design->SetCellAt(x, 3, CCell(1));
    const std::string pdf = TestRootFolder() + "/worksheet margins.pdf";
    ASSERT_TRUE(ChoosePrintToPdfFile(pdf, 4771, 473));
    ExpectInsideMargins(ReadWordBounds(pdf));
}

TEST_F(ShellTest, GarmentPatternKeepsThePageMargins)
{
    ASSERT_NE(NewGarmentLaidOut(), nullptr);
    const std::string pdf = TestRootFolder() + "/pattern margins.pdf";
    ASSERT_TRUE(ChoosePrintToPdfFile(pdf, ID_FILE_PRINT));
    ExpectInsideMargins(ReadWordBounds(pdf));
}
