// A garment's written pattern printed to the PDF printer opens with the
// design's title in the knitting title font, centred over the text; read
// back with poppler's word boxes.
#include "../shell/shell_fixture.h"

#include "chart/design_info.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/printers.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

struct KnitTitleWordBox {
    std::string word;
    double xMin, yMin, xMax, yMax;
};

// The words of the first page with their boxes, in reading order.
std::vector<KnitTitleWordBox> FirstPageWords(const std::string& pdf)
{
    const std::string html = CommandOutput("pdftotext -bbox -f 1 -l 1 '" + pdf + "' - 2>/dev/null");
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<KnitTitleWordBox> words;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    return words;
}

double PageWidthPoints(const std::string& pdf)
{
    double width = 0, height = 0;
    std::sscanf(PdfInfoField(CommandOutput("pdfinfo '" + pdf + "' 2>&1"), "Page size:").c_str(), "%lf x %lf", &width,
                &height);
    return width;
}

} // namespace

TEST_F(ShellTest, GarmentPatternPrintsItsTitleInTheKnittingTitleFont)
{
    SetMetric(0);
    WriteSettingDouble("KnitTitleFont", "Height", -36.0);
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    garment->GetDesignInfo().SetTitle("Kestrel");
    const std::string pdf = TestRootFolder() + "/knit_title.pdf";
    ASSERT_TRUE(ChoosePrintToPdfFile(pdf));
    DeleteSetting("KnitTitleFont", "Height");
    const std::vector<KnitTitleWordBox> words = FirstPageWords(pdf);
    ASSERT_GE(words.size(), 2u);
    // The title, and the pattern's first word: the one nearest the top.
    auto titleAt = std::find_if(words.begin(), words.end(), [](const KnitTitleWordBox& w) { return w.word == "Kestrel"; });
    ASSERT_NE(titleAt, words.end()) << CommandOutput("pdftotext -f 1 -l 1 -bbox '" + pdf + "' - 2>&1").substr(0, 3000);
    const KnitTitleWordBox& title = *titleAt;
    const KnitTitleWordBox* first = nullptr;
    for (const KnitTitleWordBox& w : words)
        if (&w != &title && (!first || w.yMin < first->yMin))
            first = &w;
    const KnitTitleWordBox& text = *first;
    // 36 points against the pattern's 10.
    EXPECT_GT(title.yMax - title.yMin, 2.5 * (text.yMax - text.yMin));
    EXPECT_LE(title.yMax, text.yMin + 0.5);
    // Centred across the page's printable width.
    const double middle = (title.xMin + title.xMax) / 2;
    EXPECT_NEAR(middle, PageWidthPoints(pdf) / 2, 12.0);
    std::remove(pdf.c_str());
}
