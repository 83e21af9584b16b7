// PDF output: the PDF library's units, paper and layering read back with
// poppler and qpdf; the writer's clipping worked by hand; and File > Print
// to File (PDF) run from the program's menu.
#include "../shell/shell_fixture.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "tools/crop_extend.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/pdf_library.h"
#include "printing/output_device.h"
#include "printing/pdf_writer.h"
#include "printing/print_file_jobs.h"
#include "printing/print_to_file_dialogs.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::string PdfTestPath(const std::string& name)
{
    const std::string native = TestRootFolder() + "/" + name;
    std::remove(native.c_str());
    return native;
}

// The RGB of one pixel of a page rendered by pdftoppm at the resolution.
struct PdfRgb {
    int r, g, b;
    bool operator==(const PdfRgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::vector<unsigned char> RenderPdfPage(const std::string& pdf, int dpi, int* width, int* height)
{
    const std::string ppm = CommandOutput("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 '" + pdf + "' 2>/dev/null");
    int w = 0, h = 0, max = 0, used = 0;
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &w, &h, &max, &used) != 3)
        return {};
    *width = w;
    *height = h;
    return std::vector<unsigned char>(ppm.begin() + used + 1, ppm.end());
}

PdfRgb PixelOf(const std::vector<unsigned char>& pixels, int width, int x, int y)
{
    const size_t at = ((size_t)y * width + x) * 3;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

// Where pdftotext finds "Coral" to start and "Dark" to end on the page,
// in points.
bool CoralRedSpan(const std::string& pdf, double* left, double* right)
{
    const std::string words = CommandOutput("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
    *left = *right = -1;
    for (size_t at = words.find("<word "); at != std::string::npos; at = words.find("<word ", at + 1)) {
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        char text[32] = "";
        if (std::sscanf(words.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%31[^<]",
                        &xMin, &yMin, &xMax, &yMax, text) != 5)
            return false;
        if (std::string(text) == "Coral")
            *left = xMin;
        if (std::string(text) == "Dark")
            *right = xMax;
    }
    return *left >= 0 && *right >= 0;
}

} // namespace

TEST(PdfLibraryTest, PicturesLieBeneathLinesInTenthsOfAMillimetre)
{
    // No document is active: the page offset is 0 and device units reach
    // the page unchanged, a tenth of a millimetre each.
    const std::string pdf = PdfTestPath("layers.pdf");
    {
        CPdfWriter writer(WindowsPathFromNative(pdf).c_str(), 1016, 508);
        ASSERT_TRUE(writer.HasDocument());
        // The line is drawn before the picture, which still goes beneath it.
        writer.Line(CPoint(0, 254), CPoint(1016, 254), 20, RGB(0, 0, 0));
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.Attach(::CreateBitmap(100, 100, 1, 32, nullptr));
        CBitmap* old = dc.SelectObject(&bitmap);
        const RECT all{0, 0, 100, 100};
        dc.FillSolidRect(&all, RGB(255, 0, 0));
        dc.SelectObject(old);
        // 100 pixels stretched over 508 units: two inches.
        writer.StretchDraw((HBITMAP)bitmap.GetSafeHandle(), 508, 508);
        writer.TextOut(nullptr, 600, 100, "Rose", 42, "Arial", RGB(0, 0, 255));
        EXPECT_TRUE(writer.Close());
    }
    const std::string info = CommandOutput("pdfinfo '" + pdf + "' 2>&1");
    // 4 x 2 inches.
    EXPECT_EQ(PdfInfoField(info, "Page size:").substr(0, 13), "288 x 144 pts") << info;
    EXPECT_NE(CommandOutput("qpdf --check '" + pdf + "' 2>&1").find("No syntax or stream encoding errors"),
              std::string::npos);
    EXPECT_NE(CommandOutput("pdftotext '" + pdf + "' - 2>&1").find("Rose"), std::string::npos);
    int width = 0, height = 0;
    // At 254 dots an inch a pixel is one unit.
    const auto pixels = RenderPdfPage(pdf, 254, &width, &height);
    ASSERT_EQ(width, 1016);
    ASSERT_EQ(height, 508);
    EXPECT_EQ(PixelOf(pixels, width, 100, 254), (PdfRgb{0, 0, 0}));      // the line over the picture
    EXPECT_EQ(PixelOf(pixels, width, 100, 100), (PdfRgb{255, 0, 0}));    // the picture
    EXPECT_EQ(PixelOf(pixels, width, 700, 400), (PdfRgb{255, 255, 255})); // paper
    EXPECT_EQ(PixelOf(pixels, width, 800, 254), (PdfRgb{0, 0, 0}));      // the line beyond it
}

// Text in a PDF file takes the face, size and weight the program measured
// it in, so columns laid out by measuring keep their gaps: "Coral Red Very
// Dark" in Arial with an em of 3.5 mm spans the advance widths fontTools
// reads from LiberationSans-Regular.ttf and -Bold.ttf (18,893 and 19,806 of
// 2,048 units to the em) at 35 / 254 inch: 91.52 and 95.95 points.
TEST(PdfWriterTest, TextSpansTheWidthItWasMeasuredAt)
{
    const struct {
        int weight;
        double points;
    } cases[] = {{FW_NORMAL, 91.52}, {FW_BOLD, 95.95}};
    for (const auto& c : cases) {
        const std::string pdf = PdfTestPath("text_width.pdf");
        {
            CPdfWriter writer(WindowsPathFromNative(pdf).c_str(), 2100, 500);
            ASSERT_TRUE(writer.HasDocument());
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            CFont font;
            font.CreateFont(-35, 0, 0, 0, c.weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
            CFont* old = dc.SelectObject(&font);
            COutputDevice device(&dc, nullptr, &writer);
            device.TextOut(100, 100, "Coral Red Very Dark");
            dc.SelectObject(old);
            EXPECT_TRUE(writer.Close());
        }
        double left = -1, right = -1;
        ASSERT_TRUE(CoralRedSpan(pdf, &left, &right)) << pdf;
        // Ten units to the millimetre: the text starts 10 mm in.
        EXPECT_NEAR(left, 100 * 72 / 254.0, 0.5) << c.weight;
        EXPECT_NEAR(right - left, c.points, c.points * 0.01) << c.weight;
    }
}

// Text given without a context to measure it in takes its cell height in
// whole points, rounded: 42 units (4.2 mm) is 42 x 72 / 254 = 11.9, so 12
// points (truncated it would be 11). Worked by hand: 12 points are 42.3
// units, realised at a whole 42 units = 11.91 points; "Coral Red Very Dark"
// advances 18,893 / 2,048 em in LiberationSans-Regular.ttf (read with
// fontTools), 109.8 points (at 11 points it would be 102.0).
TEST(PdfWriterTest, TextWithoutAContextIsSetInItsHeightInWholePoints)
{
    const std::string pdf = PdfTestPath("text_points.pdf");
    {
        CPdfWriter writer(WindowsPathFromNative(pdf).c_str(), 2100, 500);
        ASSERT_TRUE(writer.HasDocument());
        writer.TextOut(nullptr, 100, 100, "Coral Red Very Dark", 42, "Arial", RGB(0, 0, 0));
        EXPECT_TRUE(writer.Close());
    }
    double left = -1, right = -1;
    ASSERT_TRUE(CoralRedSpan(pdf, &left, &right)) << pdf;
    EXPECT_NEAR(right - left, 109.8, 1.0);
}

TEST(PdfWriterTest, ClipLineMovesEndPointsOntoTheClipEdges)
{
    const std::string pdf = PdfTestPath("clip.pdf");
    CPdfWriter writer(WindowsPathFromNative(pdf).c_str());
    CRgn clip;
    clip.CreateRectRgn(0, 0, 100, 100);
    writer.SetClip(&clip);
    const struct {
        int in[4];
        bool kept;
        int out[4];
    } cases[] = {
        {{0, 10, 0, 50}, true, {0, 10, 0, 50}},    // on the left edge, inside
        {{0, -20, 0, 50}, false, {0, -20, 0, 50}}, // on the left edge, reaching above: both x <= L
        {{-50, 50, 50, 50}, true, {0, 50, 50, 50}},
        {{-50, 0, 50, 100}, true, {0, 50, 50, 100}},
        {{50, 50, 150, 250}, true, {50, 50, 75, 100}},
        {{-10, -10, -5, 200}, false, {-10, -10, -5, 200}},
    };
    for (const auto& c : cases) {
        int p[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        EXPECT_EQ(writer.ClipLine(&p[0], &p[1], &p[2], &p[3]) != FALSE, c.kept) << c.in[0] << "," << c.in[1];
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p[i], c.out[i]) << c.in[0] << "," << c.in[1] << " " << i;
    }
    writer.SetClip(nullptr);
    int p[4] = {-500, -500, 900, 900};
    EXPECT_TRUE(writer.ClipLine(&p[0], &p[1], &p[2], &p[3]));
    EXPECT_EQ(p[0], -500);
}

// Clipped to (0, 0)-(1000, 400), a polygon loses the vertex after an
// edge lying wholly outside: the quadrilateral (500, 100), (900, 100),
// (900, 450), (500, 450) whose bottom edge is below the clip becomes the
// triangle (500, 100), (900, 100), (900, 400), worked by hand; a triangle
// with an edge wholly outside draws nothing. Rendered at one pixel a unit.
TEST(PdfWriterTest, APolygonEdgeWhollyOutsideTheClipDropsTheVertexAfterIt)
{
    const std::string pdf = PdfTestPath("polygons.pdf");
    {
        CPdfWriter writer(WindowsPathFromNative(pdf).c_str(), 1016, 508);
        ASSERT_TRUE(writer.HasDocument());
        CRgn clip;
        clip.CreateRectRgn(0, 0, 1000, 400);
        writer.SetClip(&clip);
        const POINT quad[] = {{500, 100}, {900, 100}, {900, 450}, {500, 450}};
        writer.Polygon(quad, 4, RGB(255, 0, 0));
        const POINT triangle[] = {{100, 100}, {300, 450}, {100, 450}};
        writer.Polygon(triangle, 3, RGB(0, 0, 255));
        writer.SetClip(nullptr);
        EXPECT_TRUE(writer.Close());
    }
    int width = 0, height = 0;
    const auto pixels = RenderPdfPage(pdf, 254, &width, &height);
    ASSERT_EQ(width, 1016);
    ASSERT_EQ(height, 508);
    EXPECT_EQ(PixelOf(pixels, width, 850, 150), (PdfRgb{255, 0, 0}));    // above the diagonal
    EXPECT_EQ(PixelOf(pixels, width, 550, 350), (PdfRgb{255, 255, 255})); // below it: the dropped corner
    EXPECT_EQ(PixelOf(pixels, width, 880, 420), (PdfRgb{255, 255, 255})); // below the clip
    EXPECT_EQ(PixelOf(pixels, width, 130, 300), (PdfRgb{255, 255, 255})); // the triangle, not drawn
}

// A filled rectangle is clamped into the clip rectangle (200, 0)-(1000,
// 400): (100, 50)-(300, 150) fills only 200..300 across; one wholly left
// of the clip is clamped to nothing on the clip's left edge.
TEST(PdfWriterTest, FilledRectanglesAreClampedIntoTheClip)
{
    const std::string pdf = PdfTestPath("rectangles.pdf");
    {
        CPdfWriter writer(WindowsPathFromNative(pdf).c_str(), 1016, 508);
        ASSERT_TRUE(writer.HasDocument());
        CRgn clip;
        clip.CreateRectRgn(200, 0, 1000, 400);
        writer.SetClip(&clip);
        const RECT across{100, 50, 300, 150}, left{20, 200, 120, 300};
        writer.FillRect(&across, RGB(255, 0, 0));
        writer.FillRect(&left, RGB(0, 0, 255));
        writer.SetClip(nullptr);
        EXPECT_TRUE(writer.Close());
    }
    int width = 0, height = 0;
    const auto pixels = RenderPdfPage(pdf, 254, &width, &height);
    ASSERT_EQ(width, 1016);
    ASSERT_EQ(height, 508);
    EXPECT_EQ(PixelOf(pixels, width, 150, 100), (PdfRgb{255, 255, 255}));
    EXPECT_EQ(PixelOf(pixels, width, 250, 100), (PdfRgb{255, 0, 0}));
    EXPECT_EQ(PixelOf(pixels, width, 70, 250), (PdfRgb{255, 255, 255}));
    EXPECT_EQ(PixelOf(pixels, width, 205, 250), (PdfRgb{255, 255, 255}));
}

TEST(PdfWriterTest, PageBitmapSizesOfTheWorkedExamples)
{
    int width = 0, height = 0;
    GetPrintBitmapSize(8.0, 10.0, 100, &width, &height);
    EXPECT_EQ(width, 808);
    EXPECT_EQ(height, 1001);
    // Letter less half-inch borders at 254 dots an inch.
    GetPrintBitmapSize(7.5, 10.0, 254, &width, &height);
    EXPECT_EQ(width, 1912);
    EXPECT_EQ(height, 2541);
}

TEST(PdfPaperTest, PapersHaveTheirStandardSizes)
{
    const struct {
        const char* name;
        double width, height;
    } cases[] = {
        {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}, {"A4", 210, 297},     {"A3", 297, 420},
        {"B4", 250, 353},         {"B5", 176, 250},        {"Tabloid", 279.4, 431.8},
        {"Executive", 184.15, 266.7},
    };
    for (const auto& c : cases) {
        double w = 0, h = 0;
        ASSERT_TRUE(FindPdfPaperSize(c.name, &w, &h)) << c.name;
        EXPECT_DOUBLE_EQ(w, c.width) << c.name;
        EXPECT_DOUBLE_EQ(h, c.height) << c.name;
    }
    double w = 0, h = 0;
    EXPECT_FALSE(FindPdfPaperSize("Custom", &w, &h));
}

class PdfJobTest : public ShellTest {
protected:
    // File > Print to File (PDF) with the paper chosen in the dialog; the
    // print settings are taken as they are.
    std::string PrintToPdf(const std::string& name, const char* paper)
    {
        const std::string native = PdfTestPath(name);
        FileDialogAnswers output;
        output.answers = {{WindowsPathFromNative(native)}};
        ModalRecorder files(output.Hook());
        ScopedModalHook settings(DriveDialog(152, [](HWND) {}));
        ScopedModalHook dialog(DriveDialog(4781, [&](HWND window) {
            SendMessage(GetDlgItem(window, 2862), CB_SELECTSTRING, (WPARAM)-1, (LPARAM)paper);
            SendMessage(window, WM_COMMAND, MAKEWPARAM(2862, CBN_SELCHANGE), (LPARAM)GetDlgItem(window, 2862));
        }));
        EXPECT_TRUE(Choose(4780));
        EXPECT_EQ(output.asked.size(), 1u);
        return native;
    }
};

TEST_F(PdfJobTest, PagesComeOutTheSizeOfThePaperChosen)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    doc->GetDesignInfo().SetTitle("Rose Garden");
    SetPrintInfoItem(0, 1);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 25; ++x)
            doc->SetCellAt(x, y, CCell(1));
    const struct {
        const char* paper;
        const char* size;
    } papers[] = {// Page boxes are written in whole points.
                  {"Letter", "612 x 792 pts"}, {"Legal", "612 x 1008 pts"}, {"A4", "595 x 842 pts (A4)"},
                  {"A5", "420 x 595 pts (A5)"}};
    for (const auto& p : papers) {
        const std::string pdf = PrintToPdf("paper.pdf", p.paper);
        const std::string info = CommandOutput("pdfinfo '" + pdf + "' 2>&1");
        EXPECT_EQ(PdfInfoField(info, "Page size:").substr(0, std::string(p.size).size()), p.size) << p.paper;
        EXPECT_EQ(PdfInfoField(info, "Pages:"), "1") << info;
        const std::string boxes = CommandOutput("pdfinfo -box '" + pdf + "' 2>&1");
        for (const char* box : {"MediaBox:", "CropBox:"}) {
            double corners[4] = {};
            ASSERT_EQ(std::sscanf(PdfInfoField(boxes, box).c_str(), "%lf %lf %lf %lf", &corners[0], &corners[1],
                                  &corners[2], &corners[3]),
                      4)
                << boxes;
            for (double corner : corners)
                EXPECT_EQ(corner, std::round(corner)) << p.paper << " " << box;
        }
        EXPECT_NE(CommandOutput("qpdf --check '" + pdf + "' 2>&1").find("No syntax or stream encoding errors"),
                  std::string::npos);
        EXPECT_NE(CommandOutput("pdftotext '" + pdf + "' - 2>&1").find("Rose Garden"), std::string::npos) << p.paper;
    }
}

// Borders of 3 inches each side on A5 paper (5.83 inches wide) leave less
// than nothing across: the page's picture is half an inch wide instead,
// 0.5 x 254 + 1 = 128 pixels (a multiple of 8 already), worked by hand.
TEST_F(PdfJobTest, PaperNarrowerThanItsBordersGivesAHalfInchPage)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    for (int x = 5; x < 25; ++x)
        doc->SetCellAt(x, 5, CCell(1));
    const double left = GetPrintBorderLeft(), right = GetPrintBorderRight();
    SetPrintBorderLeft(3.0);
    SetPrintBorderRight(3.0);
    const std::string pdf = PrintToPdf("narrow.pdf", "A5");
    SetPrintBorderLeft(left);
    SetPrintBorderRight(right);
    // "page num type width height ...": the width of the first image.
    const std::string list = CommandOutput("pdfimages -list '" + pdf + "' 2>&1");
    const size_t row = list.find("\n   1 ");
    ASSERT_NE(row, std::string::npos) << list;
    int page = 0, number = 0, width = 0;
    char type[16] = "";
    ASSERT_EQ(std::sscanf(list.c_str() + row, "%d %d %15s %d", &page, &number, type, &width), 4) << list;
    EXPECT_EQ(width, 128) << list;
}

TEST_F(PdfJobTest, TiledDesignHasOnePdfPageForEachPrintedPage)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    SetActiveDesignSize(150, 20);
    for (int x = 0; x < 150; ++x)
        doc->SetCellAt(x, 10, CCell(1));
    doc->GetPrintOptions().SetPrintoutSize(10.0);
    SetPrintOption(0, 0);
    const std::string pdf = PrintToPdf("tiled.pdf", "Letter");
    const int expected = GetPrintOption(9);
    ASSERT_GE(expected, 2);
    EXPECT_EQ(PdfPageCount(pdf), expected);
}

// Grid numbers print in the margin beside the chart, on the page: poppler
// finds every number of a fitted 60 x 40 design within the page's width
// and height, the right-hand row numbers included.
// Each page of a tiled design says which page of how many it is, at the
// foot of the page: "Page 2 of N" on the second.
TEST_F(PdfJobTest, TiledPagesSayWhichPageOfHowManyTheyAre)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    SetActiveDesignSize(150, 20);
    for (int x = 0; x < 150; ++x)
        doc->SetCellAt(x, 10, CCell(1));
    doc->GetPrintOptions().SetPrintoutSize(10.0);
    doc->GetPrintOptions().SetShowPageNumbers(TRUE);
    SetPrintOption(0, 0);
    const std::string pdf = PrintToPdf("numbered.pdf", "Letter");
    const int pages = GetPrintOption(9);
    ASSERT_GE(pages, 2);
    for (int page : {1, 2}) {
        const std::string n = std::to_string(page);
        const std::string text = CommandOutput("pdftotext -f " + n + " -l " + n + " '" + pdf + "' - 2>&1");
        EXPECT_NE(text.find("Page " + n + " of " + std::to_string(pages)), std::string::npos) << text;
    }
}

TEST_F(PdfJobTest, GridNumbersLieInsideThePage)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    SetActiveDesignSize(60, 40);
    for (int x = 0; x < 60; ++x)
        doc->SetCellAt(x, 20, CCell(1));
    for (int y = 0; y < 40; ++y)
        doc->SetCellAt(30, y, CCell(1));
    doc->GetPrintOptions().SetPrintGridLineNumbers(TRUE);
    doc->GetPrintOptions().SetPrintoutSize(0.0);
    SetPrintOption(4, 1);
    const std::string pdf = PrintToPdf("numbers.pdf", "A4");
    const std::string words = CommandOutput("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
    double pageWidth = 0, pageHeight = 0;
    const size_t page = words.find("<page width=\"");
    ASSERT_NE(page, std::string::npos) << words;
    ASSERT_EQ(std::sscanf(words.c_str() + page, "<page width=\"%lf\" height=\"%lf\"", &pageWidth, &pageHeight), 2);
    std::map<std::string, int> numbers;
    for (size_t at = words.find("<word "); at != std::string::npos; at = words.find("<word ", at + 1)) {
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        char text[32] = "";
        ASSERT_EQ(std::sscanf(words.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%31[^<]",
                              &xMin, &yMin, &xMax, &yMax, text),
                  5);
        ++numbers[text];
        EXPECT_GE(xMin, 0) << text;
        EXPECT_LE(xMax, pageWidth) << text;
        EXPECT_GE(yMin, 0) << text;
        EXPECT_LE(yMax, pageHeight) << text;
    }
    // 10, 20 and 30 number rows on both sides and columns above and below;
    // 40 and 50 only the columns.
    EXPECT_EQ(numbers["10"], 4);
    EXPECT_EQ(numbers["30"], 4);
    EXPECT_EQ(numbers["50"], 2);
}

// A 40 x 34 chart cropped by its top 5 rows becomes 40 x 29 with its grid
// origin at row -5 (the stitches stay on the fabric): the heavy row lines
// fall on rows 5, 15 and 25. Printed with only the heavy lines drawn (the
// other weights and the centre line off) and the default blank border of
// two squares, poppler must find the row numbers 5, 15 and 25, each on
// both sides and each on a heavy line, and no row number past the chart's
// last line (29): no 30, though the border's row line 30 is printed. The
// columns keep their origin: 0 to 40, the last standing on the chart's
// last column line.
TEST_F(PdfJobTest, GridNumbersStandOnTheHeavyLinesOfACroppedChart)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    SetActiveDesignSize(40, 34);
    doc->SetCellAt(0, 5, CCell(1));
    doc->SetCellAt(39, 33, CCell(1));
    ASSERT_TRUE(CropToRect(0, 5, 40, 34));
    ASSERT_EQ(doc->GetHeight(), 29);
    ASSERT_EQ(doc->GetGridOriginY(), -5);
    CPrintOptions& options = doc->GetPrintOptions();
    options.SetPrintGridLineNumbers(TRUE);
    options.SetPrintoutSize(10.0);
    ASSERT_EQ(options.GetBlankBorderWidth(), 2);
    const int grid1 = GetGrid1Weight(), grid5 = GetGrid5Weight(), centre = GetCentreLines();
    SetGrid1Weight(0);
    SetGrid5Weight(0);
    SetCentreLines(0);
    const std::string pdf = PrintToPdf("cropped.pdf", "A4");
    SetGrid1Weight(grid1);
    SetGrid5Weight(grid5);
    SetCentreLines(centre);

    // The words from the column numbers above the chart to those below it
    // (the key below them has numbers of its own).
    const std::vector<PdfWordBox> words = PageOneWordBoxes(pdf);
    double below = 0;
    for (const PdfWordBox& word : words)
        if (word.text == "0")
            below = std::max(below, word.y);
    std::map<std::string, std::vector<PdfWordBox>> numbers;
    for (const PdfWordBox& word : words)
        if (word.y <= below + 1)
            numbers[word.text].push_back(word);
    // Columns: each number above and below its line, at one x.
    ASSERT_EQ(numbers["20"].size(), 2u);
    ASSERT_EQ(numbers["30"].size(), 2u) << "a row number 30 past the chart's last line";
    EXPECT_EQ(numbers["0"].size(), 2u);
    EXPECT_EQ(numbers["40"].size(), 2u);
    EXPECT_NEAR(numbers["20"][0].x, numbers["20"][1].x, 0.5);
    const double square = (numbers["30"][0].x - numbers["20"][0].x) / 10;
    ASSERT_GT(square, 1.0);
    const double chartTop = std::min(numbers["20"][0].y, numbers["20"][1].y);
    const double chartBottom = std::max(numbers["20"][0].y, numbers["20"][1].y);
    // The heavy row lines, found down the middle between column lines 20
    // and 30 (where no upright line is drawn), at 144 dots an inch.
    const int dpi = 144;
    const PdfGrayPage page = RenderPdfGrayPage(pdf, 1, dpi);
    ASSERT_GT(page.height, 0);
    const int x = (int)std::lround((numbers["20"][0].x + 5 * square) * dpi / 72);
    std::vector<double> heavy;
    for (int y = (int)(chartTop * dpi / 72) + 4; y < (int)(chartBottom * dpi / 72) - 4; ++y) {
        if (!page.Dark(x, y))
            continue;
        int end = y;
        while (end + 1 < page.height && page.Dark(x, end + 1))
            ++end;
        heavy.push_back((y + end) / 2.0 * 72 / dpi);
        y = end;
    }
    ASSERT_EQ(heavy.size(), 3u);
    for (const char* row : {"5", "15", "25"}) {
        ASSERT_EQ(numbers[row].size(), 2u) << row;
        for (const PdfWordBox& word : numbers[row]) {
            double nearest = 1e9;
            for (double line : heavy)
                nearest = std::min(nearest, std::fabs(line - word.y));
            EXPECT_LT(nearest, square / 4) << row << " at " << word.y;
        }
    }
    EXPECT_TRUE(numbers["10"].size() == 2u) << "10 numbers only the columns";
}

// Each PDF page begins on a blank picture. A 60 x 113 design fills two
// pages down a Letter page at 10 squares an inch: the second holds only
// the last dozen rows at its top. The middle of that page, 45 % to 80 %
// of its height, was once covered by the first page's cells, left in the
// page picture because the blanking went through the first page's
// drawing state; poppler now finds it white.
TEST_F(PdfJobTest, APageAfterTheFirstShowsNoneOfTheFirstPagesCells)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    SetActiveDesignSize(60, 113);
    for (int y = 0; y < 113; ++y)
        for (int x = 0; x < 60; ++x)
            doc->SetCellAt(x, y, CCell(1));
    doc->GetPrintOptions().SetPrintoutSize(10.0);
    SetPrintOption(0, 0);
    const std::string pdf = PrintToPdf("second.pdf", "Letter");
    ASSERT_EQ(PdfPageCount(pdf), 2);
    const PdfGrayPage second = RenderPdfGrayPage(pdf, 2, 36);
    ASSERT_GT(second.height, 0);
    // The first page is covered from top to bottom; the second's chart
    // ends in its top quarter.
    int dark = 0;
    for (int y = second.height * 45 / 100; y < second.height * 80 / 100; ++y)
        for (int x = 0; x < second.width; ++x)
            dark += second.Dark(x, y);
    EXPECT_EQ(dark, 0);
}

