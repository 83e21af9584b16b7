// TrueType fonts converted into backstitch fonts: the Convert True Type
// Font dialog's backstitch modes from the running program, the outline
// check that only mixed stitches enable, the point size left at its whole
// points, and the lines a capital I becomes: one upright line as tall as
// the stitched I (10 rows for DejaVu Sans at 10 points, as fontTools
// measures it), in the tracer's stroke colour 2.
#include "text/true_type_font_conversion.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "shell/shell_fixture.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "text/stitch_font.h"
#include "text/true_type_text.h"

#include <algorithm>
#include <cstring>

namespace {

LOGFONT DejaVuSansForBackstitch()
{
    LOGFONT font{};
    font.lfHeight = -20;
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    return font;
}

class TrueTypeFontBackstitchTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(4000, 0), 0);
        Pump();
        GetCurrentTrueTypeText().SetFont(DejaVuSansForBackstitch());
        GetCurrentTrueTypeText().SetPointSize(10);
    }
};

struct GlyphLineSpan {
    int count = 0;
    bool upright = true;
    int colour = -1;
    bool oneColour = true;
    double x = -1, top = 1e9, bottom = -1e9;
};

GlyphLineSpan SpanOfGlyphLines(CChart* chart)
{
    GlyphLineSpan span;
    CLineSegment line;
    for (int i = 0; i < chart->GetLineCount(); i++) {
        chart->GetLine(&line, i);
        span.count++;
        if (span.colour < 0)
            span.colour = line.GetColour();
        span.oneColour = span.oneColour && line.GetColour() == span.colour;
        if (line.GetStart().x != line.GetEnd().x || (span.x >= 0 && line.GetStart().x != span.x))
            span.upright = false;
        span.x = line.GetStart().x;
        span.top = std::min({span.top, line.GetStart().y, line.GetEnd().y});
        span.bottom = std::max({span.bottom, line.GetStart().y, line.GetEnd().y});
    }
    return span;
}

int FilledGlyphCells(CChart* chart, int colour)
{
    int cells = 0;
    for (int y = 0; y < chart->GetHeight(); y++)
        for (int x = 0; x < chart->GetWidth(); x++)
            cells += *chart->GetCellAt(x, y) == CCell(colour);
    return cells;
}

} // namespace

TEST_F(TrueTypeFontBackstitchTest, BackstitchOnlyTracesEachCharacterIntoLines)
{
    bool outlineEnabledInMixed = false, outlineEnabledInBackstitch = true, outlineEnabledAtFirst = true;
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::FontDialog)
                return IDCANCEL;
            if (request.kind == ModalKind::Dialog && request.id == IDD_CONVERT_TRUETYPE_FONT) {
                Pump();
                HWND dialog = request.window;
                outlineEnabledAtFirst = IsWindowEnabled(GetDlgItem(dialog, 1625));
                SimulateClick(GetDlgItem(dialog, 1623));
                outlineEnabledInMixed = IsWindowEnabled(GetDlgItem(dialog, 1625));
                SimulateClick(GetDlgItem(dialog, 1625));
                SimulateClick(GetDlgItem(dialog, 1622));
                outlineEnabledInBackstitch = IsWindowEnabled(GetDlgItem(dialog, 1625));
                // Disabled, the check keeps what the user set.
                EXPECT_EQ(IsDlgButtonChecked(dialog, 1625), (UINT)BST_CHECKED);
                SimulateClick(GetDlgItem(dialog, IDOK));
                return IDOK;
            }
            return std::nullopt;
        });
        ASSERT_TRUE(Choose(4256));
    }
    EXPECT_FALSE(outlineEnabledAtFirst);
    EXPECT_TRUE(outlineEnabledInMixed);
    EXPECT_FALSE(outlineEnabledInBackstitch);
    // Traced at eight times the size, the size is back afterwards.
    EXPECT_EQ(GetCurrentTrueTypeText().GetPointSize(), 10);
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->IsStitchFont());
    CStitchFont& font = doc->GetStitchFont();
    EXPECT_EQ(font.GetCharCount(), 96);
    ASSERT_TRUE(font.HasGlyph('I'));
    CChart* glyph = font.GetGlyph('I')->GetChart();
    EXPECT_EQ(FilledGlyphCells(glyph, 2), 0);
    const GlyphLineSpan span = SpanOfGlyphLines(glyph);
    ASSERT_GT(span.count, 0);
    EXPECT_TRUE(span.upright);
    EXPECT_TRUE(span.oneColour);
    EXPECT_EQ(span.colour, 2);
    // Corners of the 10 stitched rows: the line runs from one end of the
    // letter to the other, give or take the half cell of rounding.
    EXPECT_GE(span.bottom - span.top, 9.0);
    EXPECT_LE(span.bottom - span.top, 10.0);
    // The lines stay within the character's cell of the first size.
    EXPECT_LE(span.bottom, font.GetCellHeight());
    EXPECT_TRUE(doc->GetLineCount() > 0);
}

TEST(TrueTypeFontBackstitch, MixedStitchesFillWideStrokesAndTheSizeDropsToWholePoints)
{
    CTrueTypeTextSettings settings;
    settings.SetFont(DejaVuSansForBackstitch());
    // 10.5 points: converted at 84, back at 84 / 8 = 10.
    settings.SetPointSizeTenths(105);
    CStitchFont plain;
    ConvertTrueTypeToStitchFont(settings, &plain, 0, 0, FALSE);
    EXPECT_EQ(settings.GetPointSizeTenths(), 105);
    CStitchFont lines;
    ConvertTrueTypeToStitchFont(settings, &lines, 0, 1, FALSE);
    EXPECT_EQ(settings.GetPointSizeTenths(), 100);
    EXPECT_EQ(lines.GetCharCount(), 96);
    EXPECT_EQ(lines.GetCellWidth(), plain.GetCellWidth());

    // At 24 points the I's stroke is three cells wide: its cells fill with
    // full stitches in the tracer's stroke colour.
    settings.SetPointSize(24);
    CStitchFont mixed;
    ConvertTrueTypeToStitchFont(settings, &mixed, 0, 2, TRUE);
    ASSERT_TRUE(mixed.HasGlyph('I'));
    CChart* glyph = mixed.GetGlyph('I')->GetChart();
    EXPECT_GT(FilledGlyphCells(glyph, 2), 0);
    for (int y = 0; y < glyph->GetHeight(); y++)
        for (int x = 0; x < glyph->GetWidth(); x++)
            EXPECT_TRUE(*glyph->GetCellAt(x, y) == CCell(0) || *glyph->GetCellAt(x, y) == CCell(2)) << x << "," << y;
    EXPECT_EQ(settings.GetPointSize(), 24);
}
