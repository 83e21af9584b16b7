// Formatted text printed to a PDF file lands where its layout puts it:
// poppler's pdftotext reads the words and their boxes back.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/printer_dc.h"
#include "printing/layout/page_layout.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "printing/layout/text_page_area.h"
#include "support/pdf_pages.h"
#include "support/test_environment.h"
#include "text/areas/text_area.h"
#include "text/areas/text_paragraph.h"
#include "text/font_description.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>

namespace {

struct WordBox {
    double xMin, yMin, xMax, yMax;
};

// The words of pdftotext -bbox with their boxes in points.
std::map<std::string, WordBox> WordBoxes(const std::string& path)
{
    const std::string html = CommandOutput("pdftotext -bbox '" + path + "' - 2>/dev/null");
    std::map<std::string, WordBox> words;
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        words[m[5]] = {std::atof(m[1].str().c_str()), std::atof(m[2].str().c_str()), std::atof(m[3].str().c_str()),
                       std::atof(m[4].str().c_str())};
    }
    return words;
}

} // namespace

TEST(TextAreaPdf, WordsPrintWhereTheLayoutPutsThem)
{
    CTavelDoc doc;
    doc.SetDesignType(0x4000);
    CActiveDocumentScope scope(&doc);
    CFontDescription font;
    font.SetSize(20);
    doc.GetFontList().SelectOrAdd(font);

    // Text from one inch to four inches across, an inch down; the second
    // paragraph centred.
    auto* area = new CTextPageArea(1, 1, 4, 3);
    area->SetPlainText("Hello world\nCentred");
    area->NormaliseAll(TRUE);
    area->GetTextArea(0)->GetCell(0)->GetParagraph(1)->SetAlignment(ALIGN_CENTRED);
    doc.GetPageLayout().GetCurrentPage()->AddArea(area, TRUE);

    const std::string path = TestRootFolder() + "/text_area.pdf";
    PrinterSetup setup;
    setup.paperWidthMm10 = 2159;
    setup.paperHeightMm10 = 2794;
    setup.dpi = 300;
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreatePdfPrinterDC(path.c_str(), setup)));
    // The PDF context stands in for the printer that measures the text,
    // as while a page prints.
    CPrintMetricsOverride saved;
    PushPrintMetricsOverride(&saved, dc.m_hDC, 0, 0, 2550, 3300);
    ASSERT_GT(dc.StartDoc("Text"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    COutputDevice device(&dc);
    doc.GetPageLayout().GetCurrentPage()->Draw(&device, 0.0, 0.0, 1.0, TRUE, FALSE);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    PopPrintMetricsOverride(&saved);
    // The file is complete once the context is gone.
    ::DeleteDC(dc.Detach());

    const auto words = WordBoxes(path);
    ASSERT_TRUE(words.count("Hello")) << CommandOutput("pdftotext -bbox '" + path + "' -");
    ASSERT_TRUE(words.count("world"));
    ASSERT_TRUE(words.count("Centred"));
    // One inch is 72 points; the line's top lies an inch down and a 20
    // point line is under 30 points high.
    EXPECT_NEAR(words.at("Hello").xMin, 72, 1.5);
    EXPECT_NEAR(words.at("Hello").yMin, 72, 8);
    EXPECT_NEAR(words.at("world").yMin, words.at("Hello").yMin, 0.5);
    EXPECT_GT(words.at("world").xMin, words.at("Hello").xMax);
    // The second paragraph on the next line, centred in the three inches.
    EXPECT_GT(words.at("Centred").yMin, words.at("Hello").yMax - 2);
    EXPECT_LT(words.at("Centred").yMin, words.at("Hello").yMax + 20);
    EXPECT_NEAR((words.at("Centred").xMin + words.at("Centred").xMax) / 2, 72 + 108, 3);
}
