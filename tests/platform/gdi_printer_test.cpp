#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/gdi/block_batches.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/printer_dc.h"
#include "support/pdf_pages.h"
#include "support/test_environment.h"

namespace {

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
        // Pictures reach the page through block transfers and DIBs.
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap picture;
        picture.CreateBitmap(4, 4, 1, 32, nullptr);
        CBitmap* old = mem.SelectObject(&picture);
        mem.SetPixel(1, 1, RGB(0, 0, 255));
        dc.StretchBlt(2000, 600, 400, 400, &mem, 0, 0, 4, 4, SRCCOPY);
        mem.SelectObject(old);
        BITMAPINFO info{};
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        unsigned char pixel[4] = {0, 255, 0, 0};
        EXPECT_EQ(::StretchDIBits(dc, 2600, 600, 300, 300, 0, 0, 1, 1, pixel, &info, DIB_RGB_COLORS, SRCCOPY), 1);
        // Runs along rows reach the page as the rectangles they stand for:
        // red from one inch to three, green over its second half.
        const COLORREF runColours[] = {RGB(255, 0, 0), RGB(0, 255, 0)};
        const ROW_BAND band{5000, 5600, 2};
        const ROW_RUN runs[] = {{600, 1800, 0}, {1200, 1800, 1}};
        EXPECT_TRUE(::FillRowRuns(dc, &band, 1, runs, 2, runColours, 2));
        ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();
    std::string info = CommandOutput("pdfinfo '" + path + "' 2>&1");
    EXPECT_EQ(PdfInfoField(info, "Pages:"), "2") << info;
    EXPECT_EQ(PdfInfoField(info, "Page size:"), "595 x 842 pts (A4)") << info;

    // What was drawn is on the page: render it at 20 pixels per inch and
    // look at the red square (one to two inches across, five to six down)
    // and the green picture.
    std::string image = TestRootFolder() + "/printed";
    CommandOutput("pdftoppm -r 20 -f 1 -l 1 '" + path + "' '" + image + "'");
    std::string ppm = CommandOutput("cat '" + image + "-1.ppm'");
    int width = 0, height = 0, depth = 0, consumed = 0;
    ASSERT_EQ(std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width, &height, &depth, &consumed), 3) << ppm.size();
    size_t data = (size_t)consumed + 1;
    // Whether the pixel is near a colour (the renderer may round a little).
    auto near = [&](int x, int y, int r, int g, int b) {
        size_t at = data + ((size_t)y * width + x) * 3;
        if (at + 2 >= ppm.size()) return false;
        auto close = [](unsigned char v, int want) { return std::abs((int)v - want) <= 8; };
        return close(ppm[at], r) && close(ppm[at + 1], g) && close(ppm[at + 2], b);
    };
    EXPECT_TRUE(near(30, 110, 255, 0, 0));
    EXPECT_TRUE(near(95, 30, 0, 255, 0));
    EXPECT_TRUE(near(5, 5, 255, 255, 255));
    EXPECT_TRUE(near(30, 177, 255, 0, 0));
    EXPECT_TRUE(near(50, 177, 0, 255, 0));
    EXPECT_TRUE(near(70, 177, 255, 255, 255));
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
    std::string info = CommandOutput("pdfinfo '" + path + "' 2>&1");
    EXPECT_EQ(PdfInfoField(info, "Page size:"), "792 x 612 pts (letter)") << info;
}

}  // namespace
