// The printed key of a real design, printed from the running program's File
// menu to the "PDF File" printer and read back with poppler's pdftotext:
// every colour with its name and thread quantity, worked out here from the
// design's cells; and the abbreviated key under each design page, which
// lists the colours of that page only.
#include "../shell/shell_fixture.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/printers.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"
#include "threads/chart_registry.h"
#include "threadusage/manual_thread_lengths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// The colour name and where its block of cells lies.
struct Block {
    int colour;
    int left, top, width, height;
};

std::string Squeeze(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' '))
            out += c;
    return out;
}

// The first line of the text that starts with the prefix.
std::string LineStartingWith(const std::string& text, const std::string& prefix)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.compare(start, prefix.size(), prefix) == 0)
            return line.substr(start) + " ";
    }
    return {};
}

} // namespace

class PrintedKeyPdfTest : public ShellTest {
protected:
    std::string PrintToPdf(const std::string& name)
    {
        const std::string native = TestRootFolder() + "/" + name;
        std::remove(native.c_str());
        FileDialogAnswers output;
        output.answers = {{WindowsPathFromNative(native)}};
        ModalRecorder files(output.Hook());
        ScopedModalHook dialog(DriveDialog(1538, [&](HWND window) {
            SendMessage(GetDlgItem(window, 1139), CB_SELECTSTRING, (WPARAM)-1, (LPARAM)PdfPrinterName);
        }));
        EXPECT_TRUE(Choose(ID_FILE_PRINT));
        return native;
    }
};

TEST_F(PrintedKeyPdfTest, KeyPageListsEveryColourWithItsQuantity)
{
    // Thread lengths as a user set them: two strands for whole stitches,
    // 20% wastage, 4.83 cell widths a stitch, 3 inches a start, quantities
    // in centimetres.
    SetMetric(1);
    for (auto [key, value] : {std::pair{"BlockStrands", "2"}, std::pair{"HasSetStrands", "1"},
                              std::pair{"WastagePercent", "20"}, std::pair{"XSMultiplier", "4.83"},
                              std::pair{"StartLen", "3"}, std::pair{"Units", "Centimetres"},
                              std::pair{"UnitsPerMetre", "0.01"}})
        WriteSettingString("ShowSettings", key, value);
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    const Block blocks[] = {{1, 2, 2, 10, 6}, {2, 14, 3, 4, 4}, {3, 3, 12, 7, 1}};
    for (const Block& b : blocks)
        for (int y = b.top; y < b.top + b.height; ++y)
            for (int x = b.left; x < b.left + b.width; ++x)
                doc->SetCellAt(x, y, CCell(b.colour));
    // One colour in a single strand: every group of rows is headed with its
    // strands.
    GetActivePaletteColour(3)->SetStrands(1);
    // The user's own length for colour 2's thread: half a metre.
    CString manualChart, manualNumber;
    GetPaletteColourFirstChart(&manualChart, 2);
    GetPaletteColourFirstNumber(&manualNumber, 2);
    CManualThreadLength manual;
    manual.SetChart(manualChart);
    manual.SetNumber(manualNumber);
    manual.SetLength(0.5);
    doc->GetManualThreadLengths().Add(manual);
    CPrintOptions& options = doc->GetPrintOptions();
    options.SetAddThreadUsage(TRUE);
    options.SetFabricCountAcross(14.0);
    options.SetFabricCountDown(14.0);
    options.SetKeyColumns(1);
    SetPrintOption(0, 2);
    SetPrintOption(3, 1);

    const std::string text = Squeeze(CommandOutput("pdftotext -layout '" + PrintToPdf("key.pdf") + "' - 2>&1"));
    for (const Block& b : blocks) {
        CString name, chart;
        GetPaletteColourThreadNumber(&name, b.colour, "");
        GetPaletteColourFirstChart(&chart, b.colour);
        // Thread: stitches x 4.83 cell widths x 2 strands with 20% more,
        // over 14 cells an inch, plus one start of 3 inches x 2 strands; in
        // centimetres of the chart's thread as sold, rounded up.
        const int stitches = b.width * b.height;
        const double inches = 1.2 * stitches * 4.83 * 2 / 14.0 + 3.0 * 2;
        const int strands = std::max(1, GetChartStrands(chart));
        const long shown = b.colour == 2 ? 50 : (long)(inches * 2.54 / strands + 0.9999);
        const std::string line = LineStartingWith(text, name.GetString());
        ASSERT_FALSE(line.empty()) << name.GetString() << " in\n" << text;
        EXPECT_NE(line.find(" " + std::to_string(shown) + " cm "), std::string::npos) << line;
    }
    // The key has no thread chart column (the new design's colours show by
    // name), so no row takes a thread type for its heading: each group is
    // headed by its strands alone.
    EXPECT_NE(text.find(", 2 strands\n"), std::string::npos) << text;
    EXPECT_NE(text.find(", 1 strands\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Stranded Cotton"), std::string::npos) << text;
}

namespace {

// 120 x 20 cells at 4 squares an inch: several pages across. Colour 1 on
// the left, colour 2 on the right, colour 3 in a row across all; the
// abbreviated key of the colour names under each page.
CTavelDoc* MakeDesignOverSeveralPagesAcross()
{
    CTavelDoc* doc = GetActiveDocument();
    if (!doc)
        return nullptr;
    SetActiveDesignSize(120, 20);
    for (int y = 2; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            doc->SetCellAt(x, y, CCell(1));
            doc->SetCellAt(110 + x, y, CCell(2));
        }
    for (int x = 0; x < 120; ++x)
        doc->SetCellAt(x, 15, CCell(3));
    CPrintOptions& options = doc->GetPrintOptions();
    options.SetPrintoutSize(4.0);
    options.SetAbbreviatedKey(1);
    SetPrintOption(0, 0);
    return doc;
}

// Page 1 of the PDF as poppler renders it at 30 dpi: the number of its
// pixels that are tinted (channels more than 40 apart) and that are pure
// red (red above 200, green and blue below 60); false when unread.
bool CountPagePixels(const std::string& pdf, int* tinted, int* red, int* blue = nullptr)
{
    const std::string ppm = CommandOutput("pdftoppm -f 1 -l 1 -r 30 '" + pdf + "' 2>/dev/null");
    int width = 0, height = 0, depth = 0, header = 0;
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width, &height, &depth, &header) != 3 ||
        ppm.size() != (size_t)header + 1 + (size_t)width * height * 3)
        return false;
    const unsigned char* rgb = (const unsigned char*)ppm.data() + header + 1;
    *tinted = *red = 0;
    for (int i = 0; i < width * height; ++i) {
        const int r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
        *tinted += std::max({r, g, b}) - std::min({r, g, b}) > 40;
        *red += r > 200 && g < 60 && b < 60;
        if (blue)
            *blue += b > 200 && r < 60 && g < 60;
    }
    return true;
}

} // namespace

TEST_F(PrintedKeyPdfTest, AbbreviatedKeyOfEachPageListsTheColoursOnIt)
{
    ASSERT_TRUE(Choose(4093));
    ASSERT_NE(MakeDesignOverSeveralPagesAcross(), nullptr);
    SetPrintOption(3, 1);

    const std::string pdf = PrintToPdf("abbreviated.pdf");
    const int pages = PdfPageCount(pdf);
    ASSERT_GE(pages, 2);
    CString names[4];
    for (int c = 1; c <= 3; ++c)
        GetPaletteColourThreadNumber(&names[c], c, "");
    const std::string first = CommandOutput("pdftotext -f 1 -l 1 -layout '" + pdf + "' - 2>&1");
    const std::string last =
        CommandOutput("pdftotext -f " + std::to_string(pages) + " -l " + std::to_string(pages) + " -layout '" + pdf +
                      "' - 2>&1");
    auto lists = [](const std::string& text, const CString& name) {
        return text.find(name.GetString()) != std::string::npos;
    };
    EXPECT_TRUE(lists(first, names[1])) << first;
    EXPECT_FALSE(lists(first, names[2])) << first;
    EXPECT_TRUE(lists(first, names[3])) << first;
    EXPECT_FALSE(lists(last, names[1])) << last;
    EXPECT_TRUE(lists(last, names[2])) << last;
    EXPECT_TRUE(lists(last, names[3])) << last;
}

TEST_F(PrintedKeyPdfTest, BlackAndWhiteSymbolsPrintWithoutColour)
{
    // Black/white symbols (stitch display 4) over several pages, shaded
    // overlaps and the abbreviated key: the first page, rendered by
    // poppler, holds greys only; the symbols' blocks in the chart and in
    // the key are white, not tinted.
    ASSERT_TRUE(Choose(4093));
    ASSERT_NE(MakeDesignOverSeveralPagesAcross(), nullptr);
    SetPrintOption(3, 4);
    const std::string pdf = PrintToPdf("black_white.pdf");
    ASSERT_GE(PdfPageCount(pdf), 2);
    int tinted = -1, red = -1;
    ASSERT_TRUE(CountPagePixels(pdf, &tinted, &red));
    EXPECT_EQ(tinted, 0);
    EXPECT_GT(CommandOutput("pdftotext -f 1 -l 1 '" + pdf + "' - 2>/dev/null").size(), 10u);
}

TEST_F(PrintedKeyPdfTest, ColourBlocksOnTheKeyStandBesideTheSymbolsOfSymbolStyles)
{
    // A key page of one pure red thread. With colour blocks asked for,
    // the symbol styles (black/white symbols, 4; blocks with symbols, 5)
    // put a red block of the swatch's size beside the symbol: red appears
    // for 4 and about doubles for 5. Blocks alone (1) have no symbol and
    // get no extra block.
    const struct {
        int style;
        bool extraBlock;
    } cases[] = {{4, true}, {5, true}, {1, false}};
    for (const auto& c : cases) {
        int red[2] = {-1, -1};
        for (int blocks : {0, 1}) {
            ASSERT_TRUE(Choose(4093));
            CTavelDoc* doc = GetActiveDocument();
            ASSERT_NE(doc, nullptr);
            SetPaletteColourRgb(1, 255, 0, 0);
            for (int x = 0; x < 5; ++x)
                doc->SetCellAt(x, 0, CCell(1));
            doc->GetPrintOptions().SetColourBlocksOnKey(blocks);
            SetPrintOption(0, 2);
            SetPrintOption(3, c.style);
            int tinted = 0;
            ASSERT_TRUE(CountPagePixels(PrintToPdf("blocks.pdf"), &tinted, &red[blocks]));
        }
        if (c.extraBlock)
            EXPECT_GT(red[1], red[0] * 3 / 2 + 4) << c.style << ": " << red[0] << " then " << red[1];
        else
            EXPECT_EQ(red[1], red[0]) << c.style;
    }
}

TEST_F(PrintedKeyPdfTest, UnderShowAllSchemesEachSchemesColourBlocksHaveItsColour)
{
    // One thread, pure red in the design's own scheme and pure blue in a
    // second scheme; black and white symbols with colour blocks, the key
    // alone, every scheme listed. The samples are the same symbol in both
    // lists; the blocks are red in the first and blue in the second.
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    SetPaletteColourRgb(1, 255, 0, 0);
    for (int x = 0; x < 5; ++x)
        doc->SetCellAt(x, 0, CCell(1));
    const CString own = doc->GetPaletteChartName(0);
    doc->DuplicatePalette(0);
    ASSERT_EQ(doc->GetPaletteCount(), 2);
    doc->SetPaletteChartName(1, "Evening");
    doc->GetColourRef("Evening", 1).SetChartRgb(doc->GetSecondChartName(), RGB(0, 0, 255));
    doc->SetChartName(own, TRUE);
    doc->GetPrintOptions().SetShowAllSchemes(TRUE);
    doc->GetPrintOptions().SetColourBlocksOnKey(TRUE);
    SetPrintOption(0, 2);
    SetPrintOption(3, 4);
    int tinted = 0, red = 0, blue = 0;
    ASSERT_TRUE(CountPagePixels(PrintToPdf("schemes.pdf"), &tinted, &red, &blue));
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);
    EXPECT_EQ(doc->GetChartName(), own);
}

TEST_F(PrintedKeyPdfTest, AOnePageChartWithoutItsKeyCarriesTheCopyrightWhenAsked)
{
    // 20 x 10 squares at ten an inch, the design only: one page, which
    // prints the design's copyright line under the chart when the
    // copyright-on-chart option is on, and not when it is off.
    for (int onChart : {1, 0}) {
        ASSERT_TRUE(Choose(4093));
        CTavelDoc* doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        SetActiveDesignSize(20, 10);
        doc->SetCellAt(3, 3, CCell(1));
        doc->GetCopyright() = "2026 Ann Weaver";
        doc->GetPrintOptions().SetPrintoutSize(10.0);
        SetPrintOption(0, 0);
        SetPrintOption(5, 0);
        SetPrintOption(11, onChart);
        const std::string pdf = PrintToPdf("copyright.pdf");
        ASSERT_EQ(PdfPageCount(pdf), 1) << onChart;
        const std::string text = CommandOutput("pdftotext '" + pdf + "' - 2>&1");
        EXPECT_EQ(text.find("2026 Ann Weaver") != std::string::npos, onChart == 1) << text;
        EXPECT_EQ(text.find("Copyright") != std::string::npos, onChart == 1) << text;
    }
}
