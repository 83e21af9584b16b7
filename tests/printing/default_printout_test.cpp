// The printout a new design gets without any print setting changed, read
// back from the PDF file with poppler: the pages it takes, the numbered
// grid lines, the room kept at the paper's edges and the key's columns.
#include "../shell/shell_fixture.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/printers.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string OutputPath(const std::string& name)
{
    const std::string native = TestRootFolder() + "/" + name;
    std::remove(native.c_str());
    return native;
}

// The numbers poppler reads on one page.
std::set<int> NumbersOnPage(const std::string& pdf, int page)
{
    const std::string p = std::to_string(page);
    std::istringstream words(CommandOutput("pdftotext -f " + p + " -l " + p + " '" + pdf + "' - 2>/dev/null"));
    std::set<int> numbers;
    std::string word;
    while (words >> word)
        if (word.find_first_not_of("0123456789") == std::string::npos)
            numbers.insert(std::stoi(word));
    return numbers;
}

// One page rendered at 72 pixels an inch.
PdfGrayPage RenderPage(const std::string& pdf, int page)
{
    return RenderPdfGrayPage(pdf, page, 72);
}

} // namespace

class DefaultPrintoutTest : public ShellTest {
protected:
    // A 100 x 66 chart in three colours, as a new design gets it.
    void NewFixtureChart()
    {
        ASSERT_TRUE(Choose(4093));
        CTavelDoc* doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        SetActiveDesignSize(100, 66);
        for (int y = 0; y < 66; ++y)
            for (int x = 0; x < 100; ++x)
                doc->SetCellAt(x, y, CCell(x < 50 ? 1 : y < 33 ? 2 : 3));
    }
    // File > Print to File (PDF) on A4, the print settings as they are.
    std::string PrintToPdfFile(const std::string& name)
    {
        const std::string native = OutputPath(name);
        FileDialogAnswers output;
        output.answers = {{WindowsPathFromNative(native)}};
        ModalRecorder files(output.Hook());
        ScopedModalHook settings(DriveDialog(152, [](HWND) {}));
        ScopedModalHook dialog(DriveDialog(4781, [&](HWND window) {
            SendMessage(GetDlgItem(window, 2862), CB_SELECTSTRING, (WPARAM)-1, (LPARAM) "A4");
            SendMessage(window, WM_COMMAND, MAKEWPARAM(2862, CBN_SELCHANGE), (LPARAM)GetDlgItem(window, 2862));
        }));
        EXPECT_TRUE(Choose(4780));
        return native;
    }
    // File > Print to the "PDF File" printer, on its own paper.
    std::string PrintOnPdfPrinter(const std::string& name)
    {
        const std::string native = OutputPath(name);
        FileDialogAnswers output;
        output.answers = {{WindowsPathFromNative(native)}};
        ModalRecorder files(output.Hook());
        ScopedModalHook settings(DriveDialog(152, [](HWND) {}));
        ScopedModalHook dialog(DriveDialog(1538, [&](HWND window) {
            SendMessage(GetDlgItem(window, 1139), CB_SELECTSTRING, (WPARAM)-1, (LPARAM)PdfPrinterName);
        }));
        EXPECT_TRUE(Choose(ID_FILE_PRINT));
        return native;
    }
};

TEST_F(DefaultPrintoutTest, ALargeChartPrintsReadablyOnNumberedPagesInsideThePaper)
{
    // Worked by hand for A4 (8.27 x 11.69 inches) and print borders of 0:
    // a quarter inch kept from each edge of the sheet plus a quarter inch
    // for the grid numbers leaves 7.27 inches across; at ten squares an
    // inch that is 72 squares, 70 beside the overlap of 2, so the 100
    // columns take ceil((100 - 2) / 70) = 2 pages across; the 66 rows fit
    // the page's 10.69 inches less the page-number strip. Two chart pages
    // and the key page.
    ASSERT_NO_FATAL_FAILURE(NewFixtureChart());
    const struct {
        const char* how;
        bool file;
    } routes[] = {{"Print to File (PDF)", true}, {"PDF printer", false}};
    for (const auto& route : routes) {
        SCOPED_TRACE(route.how);
        const std::string pdf = route.file ? PrintToPdfFile("chart.pdf") : PrintOnPdfPrinter("chart.pdf");
        if (route.file) {
            EXPECT_EQ(PdfPageCount(pdf), 3);
        }
        ASSERT_GE(PdfPageCount(pdf), 3);
        // The key gives the design's size in stitches (100 x 66, the
        // fixture's) and a length to buy for each of the three colours.
        if (route.file) {
            const std::string key = CommandOutput("pdftotext -f 3 -l 3 -layout '" + pdf + "' - 2>/dev/null");
            const size_t count = key.find("Stitch Count");
            ASSERT_NE(count, std::string::npos) << key;
            EXPECT_EQ(key.find("100 x 66", count), key.find_first_not_of(' ', count + 12)) << key;
            std::istringstream lines(key);
            int lengths = 0;
            for (std::string line; std::getline(lines, line);)
                lengths += line.find(" cm ") != std::string::npos && line.find("Skeins") != std::string::npos;
            EXPECT_EQ(lengths, 3) << key;
        }
        // Every tenth grid line numbered: rows 0 to 60 on both chart pages,
        // columns 0 to 50 on the first and 50 to 100 on the second.
        std::set<int> columns;
        for (int page = 1; page <= 2; ++page) {
            const std::set<int> numbers = NumbersOnPage(pdf, page);
            for (int row = 0; row <= 60; row += 10)
                EXPECT_TRUE(numbers.count(row)) << "row " << row << " on page " << page;
            columns.insert(numbers.begin(), numbers.end());
        }
        for (int column = 0; column <= 100; column += 10)
            EXPECT_TRUE(columns.count(column)) << "column " << column;
        // Nothing printed nearer the paper's edge than a quarter inch (18
        // pixels at 72 an inch); the grid's top line half an inch down
        // (36 pixels), below the column numbers.
        for (int page = 1; page <= 3; ++page) {
            const PdfGrayPage image = RenderPage(pdf, page);
            ASSERT_GT(image.width, 500);
            int left = image.width, top = image.height, right = -1, bottom = -1;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    if (image.Dark(x, y)) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            ASSERT_GE(right, 0) << "page " << page;
            EXPECT_GE(left, 18) << "page " << page;
            EXPECT_GE(top, 18) << "page " << page;
            EXPECT_LE(right, image.width - 18) << "page " << page;
            EXPECT_LE(bottom, image.height - 18) << "page " << page;
            if (page == 1) {
                int gridTop = -1;
                for (int y = 0; y < image.height && gridTop < 0; ++y) {
                    int run = 0;
                    for (int x = 0; x < image.width && run < 144; ++x)
                        run = image.Dark(x, y) ? run + 1 : 0;
                    if (run >= 144)
                        gridTop = y;
                }
                EXPECT_GE(gridTop, 35);
            }
        }
    }
}
