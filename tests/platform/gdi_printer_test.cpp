#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/cdc.h"
#include "platform/printer_dc.h"
#include "support/test_environment.h"

namespace {

std::string Output(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

// The value of one "Name:   value" line of pdfinfo's report.
std::string Field(const std::string& report, const std::string& name)
{
    size_t at = report.find(name);
    if (at == std::string::npos) return {};
    size_t start = report.find_first_not_of(' ', at + name.size());
    size_t end = report.find('\n', start);
    return report.substr(start, end - start);
}

TEST(GdiPrinter, PdfHasTheExpectedPageSize)
{
    std::string path = TestRootFolder() + "/printed.pdf";
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreatePdfPrinterDC(path.c_str())));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    // 210 x 297 mm at 600 pixels per inch (the page is 595 x 842 points).
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), 4961, 4);
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALHEIGHT), 7016, 4);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(PHYSICALWIDTH));  // no margins on a PDF
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);
    ASSERT_GT(dc.StartDoc("Chart"), 0);
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(dc.StartPage(), 0);
        dc.MoveTo(600, 600);
        dc.LineTo(3000, 3000);
        CRect r(600, 3000, 1200, 3600);
        dc.FillSolidRect(&r, RGB(255, 0, 0));
        dc.TextOut(600, 4000, "Page");
        ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();
    std::string info = Output("pdfinfo '" + path + "' 2>&1");
    EXPECT_EQ(Field(info, "Pages:"), "2") << info;
    EXPECT_EQ(Field(info, "Page size:"), "595 x 842 pts (A4)") << info;
}

TEST(GdiPrinter, LandscapeLetterAndPageOrder)
{
    std::string path = TestRootFolder() + "/letter.pdf";
    PrinterSetup setup;
    setup.paperWidthMm10 = 2159;
    setup.paperHeightMm10 = 2794;
    setup.landscape = true;
    setup.dpi = 300;
    HDC dc = CreatePdfPrinterDC(path.c_str(), setup);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(::GetDeviceCaps(dc, PHYSICALWIDTH), 3300);  // 11 inches across at 300 pixels per inch
    EXPECT_EQ(::StartPage(dc), SP_ERROR);  // no document yet
    DOCINFO doc{sizeof(DOCINFO), "Letter", nullptr, nullptr, 0};
    ASSERT_GT(::StartDoc(dc, &doc), 0);
    ASSERT_GT(::StartPage(dc), 0);
    ::Rectangle(dc, 100, 100, 400, 400);
    ::EndPage(dc);
    ::EndDoc(dc);
    ::DeleteDC(dc);
    std::string info = Output("pdfinfo '" + path + "' 2>&1");
    EXPECT_EQ(Field(info, "Page size:"), "792 x 612 pts (letter)") << info;
}

}  // namespace
