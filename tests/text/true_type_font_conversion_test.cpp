// TrueType fonts converted into stitch fonts: the conversion's layout of
// the new font design from the running program (Text > Convert True Type
// Font), and the stitch fonts the program ships, whose capital I is as
// tall as fontTools says DejaVu Sans draws it at that size.
#include "chart/chart_item.h"
#include "text/true_type_font_conversion.h"

#include "chart/chart.h"
#include "document/tavel_doc.h"
#include "platform/base/folders.h"
#include "shell/shell_fixture.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "text/stitch_font.h"
#include "text/stitched_text.h"
#include "document/active_document.h"
#include "chart/design.h"
#include "text/true_type_text.h"
#include "palette/palette_colour.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

class TrueTypeFontConversionTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(4000, 0), 0);
        Pump();
        LOGFONT font{};
        font.lfHeight = -20;
        font.lfWeight = 400;
        std::strcpy(font.lfFaceName, "DejaVu Sans");
        GetCurrentTrueTypeText().SetFont(font);
        GetCurrentTrueTypeText().SetPointSize(10);
    }
};

// Rows of the glyph that hold a stitch.
int StitchedGlyphRows(const CStitchFontGlyph* glyph)
{
    CChart* chart = glyph->GetChart();
    int rows = 0;
    for (int y = 0; y < chart->GetHeight(); y++)
        for (int x = 0; x < chart->GetWidth(); x++)
            if (chart->GetCellAt(x, y)->IsNotAll(0)) {
                rows++;
                break;
            }
    return rows;
}

} // namespace

TEST_F(TrueTypeFontConversionTest, ConvertsNinetySixCharactersIntoANewFontDesign)
{
    int fontDialogs = 0;
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::FontDialog) {
                ++fontDialogs;
                return IDCANCEL;
            }
            if (request.kind == ModalKind::Dialog && request.id == IDD_CONVERT_TRUETYPE_FONT) {
                Pump();
                SimulateClick(GetDlgItem(request.window, IDOK));
                return IDOK;
            }
            return std::nullopt;
        });
        ASSERT_TRUE(Choose(4256));
    }
    EXPECT_EQ(fontDialogs, 1);
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->IsStitchFont());
    CStitchFont& font = doc->GetStitchFont();
    EXPECT_EQ(font.GetCharCount(), 96);
    EXPECT_EQ(font.GetColumns(), 12);
    EXPECT_EQ(font.GetRows(), 8);
    EXPECT_EQ(font.GetBorder(), font.GetCellHeight());
    EXPECT_EQ(font.GetBaseLine(), font.GetCellHeight() / 5);
    EXPECT_EQ(doc->GetWidth(), 12 * font.GetCellWidth() + 2 * font.GetBorder());
    ASSERT_TRUE(font.HasGlyph('I'));
    // DejaVu Sans's I (1493 of 2048 units) fitted to 10 pixels.
    EXPECT_EQ(StitchedGlyphRows(font.GetGlyph('I')), 10);
    // The space renders to nothing but still has its glyph.
    EXPECT_TRUE(font.HasGlyph(' '));
}

TEST(ShippedStitchFonts, OpenWithTheirCapitalIAsTallAsTheirSize)
{
    struct Case {
        const char* file;
        int rows;
    };
    for (const Case& c : {Case{"sans10.wfn", 10}, Case{"sans16.wfn", 16}, Case{"sansbold12.wfn", 12},
                          Case{"serif14.wfn", 14}}) {
        const std::string path = GetShippedDataFolder() + "/" + c.file;
        CStitchFont font;
        ASSERT_TRUE(font.LoadFromFile(path.c_str())) << path;
        EXPECT_EQ(font.GetCharCount(), 96) << c.file;
        for (int ch = 'A'; ch <= 'Z'; ch++)
            EXPECT_TRUE(font.HasGlyph(ch)) << c.file << " " << (char)ch;
        EXPECT_EQ(StitchedGlyphRows(font.GetGlyph('I')), c.rows) << c.file;
        // Stitched in colour 1, which the file names black.
        CChart* chart = font.GetGlyph('I')->GetChart();
        int colour = 0;
        for (int y = 0; y < chart->GetHeight() && !colour; y++)
            for (int x = 0; x < chart->GetWidth() && !colour; x++)
                colour = chart->GetCellAt(x, y)->GetTopLeft();
        EXPECT_EQ(colour, 1) << c.file;
        EXPECT_EQ(font.GetPaletteColour(1).GetChartRgb("DMC"), RGB(0, 0, 0)) << c.file;
    }
}

// A space in stitched text is as wide as the TrueType font's own: in the
// shipped sans10.wfn (DejaVu Sans with a capital I of 10 stitches, 1493 of
// 2048 units), the space of 651 units is 651 x 10 / 1493 = 4.36 stitches,
// 4 whole ones as rendered, and the space stands in place of the one
// stitch of character spacing beside it: "Hi Ann" leaves 4 + 1 = 5 empty
// columns between i and A, "HiAnn" the character spacing of 1 (the
// metrics read from the font file with fontTools).
TEST(ShippedStitchFonts, ASpaceIsAsWideAsTheTrueTypeFontsSpace)
{
    CTavelDoc document;
    CActiveDocumentScope scope(&document);
    CStitchFont font;
    ASSERT_TRUE(font.LoadFromFile((GetShippedDataFolder() + "/sans10.wfn").c_str()));
    struct Case {
        const char* text;
        int gap;
    };
    for (const Case& c : {Case{"Hi Ann", 5}, Case{"HiAnn", 1}}) {
        CStitchedText text;
        text.SetText(c.text);
        std::unique_ptr<CDesign> design(text.BuildDesignWith(font, nullptr));
        ASSERT_EQ(design->GetObjectCount(), 5) << c.text;
        // Each character trimmed to its stitches: i is object 1, A object 2.
        const int iEnd = design->GetObjectX(1) + design->GetObject(1)->GetWidth();
        EXPECT_EQ(design->GetObjectX(2) - iEnd, c.gap) << c.text;
    }
}
