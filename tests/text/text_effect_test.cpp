// Text effects: gradient stripes worked out by hand on small charts, the
// effect applied per line or to the whole text of a stitched layout, and
// the Text Style dialog from the running program's Text dialog.
#include "chart/chart_item.h"
#include "foundation/settings_file.h"
#include "text/text_effect.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "motifs/fill_style.h"
#include "palette/palette_bar_colours.h"
#include "platform/base/folders.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "text/stitch_font.h"
#include "text/stitch_text_dlg.h"
#include "text/stitched_text.h"
#include "text/text_style_dlg.h"
#include "tools/frame_tool_fixture.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A document whose palette uses colours 1 to 10, made active.
struct TenColourDocument {
    CTavelDoc document;
    CActiveDocumentScope scope{&document};
    TenColourDocument() { document.SetLastColourIndex(10); }
};

// The colour of the top-left quarter of each row's first cell.
std::vector<int> RowColours(CDesign& design)
{
    std::vector<int> colours;
    for (int y = 0; y < design.GetHeight(); y++)
        colours.push_back(design.GetCellAt(0, y)->GetTopLeft());
    return colours;
}

// The effect applied to a column of 10 stitched cells, t = row / 10 for
// Top to Bottom: the colour of each row.
std::vector<int> ColumnOfTenColours(CTextEffect& effect)
{
    CDesign design;
    design.AllocateGrid(1, 10);
    for (int y = 0; y < 10; y++)
        design.SetCellAt(0, y, CCell(7));
    effect.Apply(&design);
    return RowColours(design);
}

// Gives the font a cell of width x height and one glyph, "A", with full
// stitches of colour 1 at the given cells.
void SetOnlyGlyphA(CStitchFont& font, int width, int height, std::initializer_list<std::pair<int, int>> stitches)
{
    font.SetCellSize(width, height, 0);
    font.RemoveAllGlyphs();
    CChart chart;
    chart.AllocateGrid(width, height);
    for (const auto& [x, y] : stitches)
        chart.SetCellAt(x, y, CCell(1));
    auto* glyph = new CStitchFontGlyph;
    glyph->SetChart(&chart);
    font.SetGlyph('A', glyph);
}

} // namespace

TEST(TextEffect, StripesFollowTheGradient)
{
    TenColourDocument active;
    const int remembered = GetCurrentThreadColour();
    CTextEffect effect;
    effect.SetEffect(12);
    effect.SetStripes(2);
    // Bands of 5 rows.
    struct Case {
        int current;
        std::vector<int> colours;
    };
    for (const Case& c : {Case{4, {4, 4, 4, 4, 4, 5, 5, 5, 5, 5}}, Case{10, {10, 10, 10, 10, 10, 1, 1, 1, 1, 1}}}) {
        SetCurrentThreadColour(c.current);
        EXPECT_EQ(ColumnOfTenColours(effect), c.colours) << c.current;
    }

    // Centre Box: the outer ring has t = 1, kept below 1, so it takes the
    // second colour and no third. A 4 x 4 block: ring and centre.
    SetCurrentThreadColour(4);
    effect.SetEffect(2);
    CDesign box;
    box.AllocateGrid(4, 4);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            box.SetCellAt(x, y, CCell(7));
    effect.Apply(&box);
    // Cell (1, 1): tx = |1 - 2| x 2 / 4 = 0.5 -> colour 5; cell (2, 2):
    // t = 0 -> 4; the corner cell (0, 0): t = 1 -> 0.99999 -> 5.
    EXPECT_EQ(box.GetCellAt(2, 2)->GetTopLeft(), 4);
    EXPECT_EQ(box.GetCellAt(1, 1)->GetTopLeft(), 5);
    EXPECT_EQ(box.GetCellAt(0, 0)->GetTopLeft(), 5);

    // A half stitch keeps its shape and takes the band's colour.
    CDesign half;
    half.AllocateGrid(1, 2);
    half.SetCellAt(0, 0, CCell(7, 7, 0, 0));
    half.SetCellAt(0, 1, CCell(0, 0, 7, 7));
    effect.SetEffect(12);
    effect.Apply(&half);
    EXPECT_EQ(*half.GetCellAt(0, 0), CCell(4, 4, 0, 0));
    EXPECT_EQ(*half.GetCellAt(0, 1), CCell(0, 0, 5, 5));
    SetCurrentThreadColour(remembered);
}

// "Use Fill Style" fills each quarter that holds a colour, and only that
// quarter, with the current fill style: without a pattern, the current
// thread colour. One quarter set in each cell of a 2 x 2 chart.
TEST(TextEffect, FillStyleTakesEachStitchedQuarterAndNoOther)
{
    TenColourDocument active;
    const int remembered = GetCurrentThreadColour();
    const CFillStyle keptStyle = GetCurrentFillStyle();
    GetCurrentFillStyle() = CFillStyle();
    SetCurrentThreadColour(4);
    CDesign design;
    design.AllocateGrid(2, 2);
    design.SetCellAt(0, 0, CCell(7, 0, 0, 0));
    design.SetCellAt(1, 0, CCell(0, 7, 0, 0));
    design.SetCellAt(0, 1, CCell(0, 0, 7, 0));
    design.SetCellAt(1, 1, CCell(0, 0, 0, 7));
    CTextEffect effect;
    effect.SetEffect(1);
    effect.Apply(&design);
    SetCurrentThreadColour(remembered);
    GetCurrentFillStyle() = keptStyle;
    EXPECT_EQ(*design.GetCellAt(0, 0), CCell(4, 0, 0, 0));
    EXPECT_EQ(*design.GetCellAt(1, 0), CCell(0, 4, 0, 0));
    EXPECT_EQ(*design.GetCellAt(0, 1), CCell(0, 0, 4, 0));
    EXPECT_EQ(*design.GetCellAt(1, 1), CCell(0, 0, 0, 4));
}

TEST(TextEffect, PerLineAndFullTextAndDescription)
{
    TenColourDocument active;
    CStitchFont font;
    SetOnlyGlyphA(font, 3, 2, {{0, 0}, {1, 1}});
    CStitchedText text;
    text.SetText("AA\nA\nAAA");

    CTextEffect effect;
    std::unique_ptr<CDesign> none(text.BuildDesignWith(font, &effect));
    EXPECT_EQ(none->GetObjectCount(), 6);

    effect.SetEffect(12);
    effect.SetStripes(3);
    effect.SetIndividualLines(TRUE);
    std::unique_ptr<CDesign> perLine(text.BuildDesignWith(font, &effect));
    EXPECT_EQ(perLine->GetObjectCount(), 3);
    for (int i = 0; i < perLine->GetObjectCount(); i++)
        EXPECT_EQ(perLine->GetObject(i)->GetTypeId(), ITEM_TYPE_OBJECT);
    EXPECT_EQ(std::string((const char*)effect.GetDescription()), "Top to Bottom, Per Line, 3 Stripes");

    effect.SetIndividualLines(FALSE);
    std::unique_ptr<CDesign> full(text.BuildDesignWith(font, &effect));
    EXPECT_EQ(full->GetObjectCount(), 1);
    effect.SetDither(TRUE);
    EXPECT_EQ(std::string((const char*)effect.GetDescription()), "Top to Bottom, Full Text, Dithered");
    effect.SetEffect(1);
    EXPECT_EQ(std::string((const char*)effect.GetDescription()), "Use Fill Style");
    EXPECT_EQ(std::string((const char*)GetTextEffectName(20)), "");
}

namespace {

class TextStyleDialogTest : public FrameToolTest {
protected:
    void SetUp() override
    {
        FrameToolTest::SetUp();
        GetCurrentStitchedText().SetFontPath((GetShippedDataFolder() + "/sans10.wfn").c_str());
    }
    void TearDown() override
    {
        GetCurrentStitchedText() = CStitchedText();
        FrameToolTest::TearDown();
    }
};

} // namespace

TEST_F(TextStyleDialogTest, StyleChosenFromTheTextDialogIsKeptAndLimited)
{
    std::vector<std::string> stripesShown;
    std::string label;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND dialog = request.window;
        if (request.id == IDD_STITCH_TEXT) {
            SetDlgItemText(dialog, STITCH_TEXT_EDIT, "Ag");
            SimulateClick(GetDlgItem(dialog, STITCH_TEXT_STYLE));
            char text[1024] = "";
            GetDlgItemText(dialog, STITCH_TEXT_FONT_LABEL, text, sizeof text);
            label = text;
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }
        if (request.id == IDD_TEXT_STYLE) {
            SendDlgItemMessage(dialog, TEXT_STYLE_LIST, CB_SETCURSEL, 12, 0);
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(TEXT_STYLE_LIST, CBN_SELCHANGE),
                        (LPARAM)GetDlgItem(dialog, TEXT_STYLE_LIST));
            for (const char* typed : {"1", "99", "3"}) {
                SetDlgItemText(dialog, TEXT_STYLE_STRIPE_COUNT, typed);
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(TEXT_STYLE_STRIPE_COUNT, EN_KILLFOCUS),
                            (LPARAM)GetDlgItem(dialog, TEXT_STYLE_STRIPE_COUNT));
                stripesShown.push_back(DialogItemText(dialog, TEXT_STYLE_STRIPE_COUNT));
            }
            // Cancel keeps what the controls set.
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(Choose(4249));
    EXPECT_EQ(stripesShown, (std::vector<std::string>{"2", "50", "3"}));
    EXPECT_NE(label.find(", Style: Top to Bottom, Per Line, 3 Stripes"), std::string::npos) << label;
    // The choice is remembered for the next dialog.
    CTextEffect remembered(TRUE);
    EXPECT_EQ(remembered.GetEffect(), 12);
    EXPECT_EQ(remembered.GetStripes(), 3);
    remembered.SetEffect(0);
}

// Characters whose glyphs have blank columns on their left are placed
// before the pen, so that the first one starts left of the line's origin.
// An effect per line must leave every stitch where the plain layout puts
// it. By hand: glyph "A" in a 4 x 2 cell stitched at (1, 0) and (2, 1) is
// 2 wide; with a character spacing of 1, "AA" is 2 + 1 + 2 = 5 wide, its
// stitches at (0, 0), (1, 1), (3, 0) and (4, 1). Top to Bottom in 2
// stripes gives row 0 the current colour and row 1 the next one.
TEST(TextEffect, PerLineEffectKeepsTheCharactersApart)
{
    TenColourDocument active;
    CStitchFont font;
    SetOnlyGlyphA(font, 4, 2, {{1, 0}, {2, 1}});

    for (const char* lines : {"AA", "A\nAA"}) {
        SCOPED_TRACE(lines);
        CStitchedText text;
        text.SetText(lines);
        CTextEffect effect;
        effect.SetEffect(12);
        effect.SetStripes(2);
        effect.SetIndividualLines(TRUE);
        std::unique_ptr<CDesign> design(text.BuildDesignWith(font, &effect));
        design->FixAllObjects();
        ASSERT_EQ(design->GetWidth(), 5);
        // The last line is the two-character one.
        const int y = design->GetHeight() - 2;
        std::vector<std::string> rows;
        for (int j = y; j < y + 2; j++) {
            std::string row;
            for (int i = 0; i < design->GetWidth(); i++)
                row += design->GetCellAt(i, j)->IsNotAll(0) ? 'x' : '.';
            rows.push_back(row);
        }
        EXPECT_EQ(rows, (std::vector<std::string>{"x..x.", ".x..x"}));
        EXPECT_EQ(design->GetCellAt(3, y + 0)->GetTopLeft() + 1, design->GetCellAt(4, y + 1)->GetTopLeft());
    }
}

// A stripe count edited by hand in the settings file is held to the Text
// Style dialog's 2 to 50. By hand, Top to Bottom over a column of 10
// stitched rows with current colour 4 of 10: 2 stripes give rows 0-4
// colour 4 and rows 5-9 colour 5; 50 stripes give band 5 x row, so the
// colours 4 + 5 x row wrapped after 10 alternate 4 and 9.
TEST(TextEffect, AStripeCountFromTheSettingsFileIsHeldToTheDialogsRange)
{
    TenColourDocument active;
    const int remembered = GetCurrentThreadColour();
    SetCurrentThreadColour(4);
    struct Case {
        int stored, stripes;
        std::vector<int> colours;
    };
    const Case cases[] = {
        {-7, 2, {4, 4, 4, 4, 4, 5, 5, 5, 5, 5}},
        {0, 2, {4, 4, 4, 4, 4, 5, 5, 5, 5, 5}},
        {2000000000, 50, {4, 9, 4, 9, 4, 9, 4, 9, 4, 9}},
    };
    for (const Case& c : cases) {
        WriteSettingInt("TextEffect", "NumStripes", c.stored);
        CTextEffect effect(TRUE);
        EXPECT_EQ(effect.GetStripes(), c.stripes) << c.stored;
        effect.SetEffect(12);
        effect.SetDither(FALSE);
        EXPECT_EQ(ColumnOfTenColours(effect), c.colours) << c.stored;
        effect.SetEffect(0);
    }
    SetCurrentThreadColour(remembered);
}

// What each style leaves enabled: no style (0) and the fill style (1) grey
// the four radio buttons, the stripe count and its spin; "Fill Style..."
// only for style 1; a gradient style (12, Top to Bottom) in stripes
// enables the radio buttons, the count and the spin.
TEST_F(TextStyleDialogTest, EachStyleEnablesItsOwnControls)
{
    const int ids[] = {TEXT_STYLE_PER_LINE, TEXT_STYLE_FULL_TEXT,    TEXT_STYLE_DITHER,    TEXT_STYLE_STRIPES,
                       TEXT_STYLE_SPIN,     TEXT_STYLE_STRIPE_COUNT, TEXT_STYLE_FILL_STYLE};
    std::vector<std::vector<int>> seen;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND dialog = request.window;
        if (request.id == IDD_STITCH_TEXT) {
            SetDlgItemText(dialog, STITCH_TEXT_EDIT, "Ag");
            SimulateClick(GetDlgItem(dialog, STITCH_TEXT_STYLE));
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }
        if (request.id == IDD_TEXT_STYLE) {
            SimulateClick(GetDlgItem(dialog, TEXT_STYLE_STRIPES));
            for (int style : {0, 1, 12}) {
                SendDlgItemMessage(dialog, TEXT_STYLE_LIST, CB_SETCURSEL, style, 0);
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(TEXT_STYLE_LIST, CBN_SELCHANGE),
                            (LPARAM)GetDlgItem(dialog, TEXT_STYLE_LIST));
                std::vector<int> row;
                for (int id : ids)
                    row.push_back(IsWindowEnabled(GetDlgItem(dialog, id)) ? 1 : 0);
                seen.push_back(row);
            }
            SendDlgItemMessage(dialog, TEXT_STYLE_LIST, CB_SETCURSEL, 0, 0);
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(TEXT_STYLE_LIST, CBN_SELCHANGE),
                        (LPARAM)GetDlgItem(dialog, TEXT_STYLE_LIST));
            SimulateClick(GetDlgItem(dialog, IDOK));
            return IDOK;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(Choose(4249));
    const std::vector<std::vector<int>> expected = {
        {0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 1},
        {1, 1, 1, 1, 1, 1, 0},
    };
    EXPECT_EQ(seen, expected);
    CTextEffect remembered(TRUE);
    remembered.SetEffect(0);
}
