// Stitched text laid out with a small font built here: splitting into
// lines, justification, the chain of text ids that moving a character
// follows, and collecting the text again for editing.
#include "text/stitched_text.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "text/stitch_font.h"
#include "text/stitch_text_chart.h"

#include <array>
#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Cell 12 x 2, character spacing 1, word spacing 2. Character c is a block
// on row 1 from column 1, as wide as kStitchedLayoutWidths says.
const std::map<int, int> kStitchedLayoutWidths = {{'A', 4}, {'B', 5}, {'C', 6}, {'D', 7}, {'E', 2},
                                                  {'a', 3}, {'b', 3}};

// keepEmptyGlyphs leaves the empty glyph that sizing the font gives every
// other code, as in a font read from a file.
void BuildStitchedLayoutFont(CStitchFont& font, bool keepEmptyGlyphs = false)
{
    font.SetCellSize(12, 2, 0);
    if (!keepEmptyGlyphs)
        font.RemoveAllGlyphs();
    for (const auto& [c, width] : kStitchedLayoutWidths) {
        CChart chart;
        chart.AllocateGrid(12, 2);
        for (int x = 1; x <= width; x++)
            chart.SetCellAt(x, 1, CCell(1));
        auto* glyph = new CStitchFontGlyph;
        glyph->SetChart(&chart);
        font.SetGlyph(c, glyph);
    }
}

std::unique_ptr<CDesign> LayOutStitched(const char* text, int justification = 0, bool keepEmptyGlyphs = false)
{
    CStitchFont font;
    BuildStitchedLayoutFont(font, keepEmptyGlyphs);
    CStitchedText stitched;
    stitched.SetText(text);
    stitched.SetJustification(justification);
    return std::unique_ptr<CDesign>(stitched.BuildDesignWith(font, nullptr));
}

// Character, x and y of each object in order.
std::vector<std::array<int, 3>> StitchedObjects(CDesign* design)
{
    std::vector<std::array<int, 3>> out;
    for (int i = 0; i < design->GetObjectCount(); i++)
        out.push_back({static_cast<CStitchTextChart*>(design->GetObject(i))->GetCharacter(), design->GetObjectX(i),
                       design->GetObjectY(i)});
    return out;
}

} // namespace

TEST(StitchedTextLayout, SplittingIntoLines)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"AB\r\nC", {"AB", "C"}},
        {"AB\n\rC", {"AB", "C"}},
        {"AB\n\nC", {"AB", "", "C"}},
        {"AB\r\rC", {"AB", "", "C"}},
        {"AB\r\n", {"AB"}},
        {"\n", {""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const CString& line : SplitStitchedTextLines(c.text))
            got.push_back((const char*)line);
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST(StitchedTextLayout, LinesAndJustification)
{
    // An empty text: a 1 x 1 design without objects.
    std::unique_ptr<CDesign> empty = LayOutStitched("");
    EXPECT_EQ(empty->GetWidth(), 1);
    EXPECT_EQ(empty->GetHeight(), 1);
    EXPECT_EQ(empty->GetObjectCount(), 0);

    // "AB" is 4 + 1 + 5 = 10 wide, "C" 6 and "D" 7; rows are 2 high and
    // the stitches sit on the second row of each.
    using Objects = std::vector<std::array<int, 3>>;
    struct Case {
        const char* text;
        int justification;
        Objects objects;
        int width, height;
    };
    const Case cases[] = {
        {"AB", 0, {{'A', 0, 0}, {'B', 5, 0}}, 10, 1},
        {"AB\r\nC", 0, {{'A', 0, 0}, {'B', 5, 0}, {'C', 0, 2}}, 10, 3},
        {"AB\r\nC", 1, {{'A', 0, 0}, {'B', 5, 0}, {'C', 4, 2}}, 10, 3},
        {"AB\r\nC", 2, {{'A', 0, 0}, {'B', 5, 0}, {'C', 2, 2}}, 10, 3},
        {"AB\r\nD", 2, {{'A', 0, 0}, {'B', 5, 0}, {'D', 1, 2}}, 10, 3},
        {"AB\n\nC", 0, {{'A', 0, 0}, {'B', 5, 0}, {'C', 0, 4}}, 10, 5},
        // A space is as wide as the word spacing and takes no pair spacing.
        {"A B", 0, {{'A', 0, 0}, {'B', 6, 0}}, 11, 1},
        // A character the font lacks moves the pen by the word spacing.
        {"AzB", 0, {{'A', 0, 0}, {'B', 8, 0}}, 13, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<CDesign> design = LayOutStitched(c.text, c.justification);
        EXPECT_EQ(StitchedObjects(design.get()), c.objects) << c.justification;
        EXPECT_EQ(design->GetWidth(), c.width);
        EXPECT_EQ(design->GetHeight(), c.height);
    }
}

TEST(StitchedTextLayout, JoinedFontClosesUpLowerCaseOnly)
{
    CStitchFont font;
    BuildStitchedLayoutFont(font);
    font.SetJoined(TRUE);
    CStitchedText stitched;
    stitched.SetText("abAa");
    std::unique_ptr<CDesign> design(stitched.BuildDesignWith(font, nullptr));
    // Two flat blocks on one row: the left glyph's gap is 12 - 4 = 8 and
    // the right one's 1, less the bounds (8 and 1): kerning 0, so "a" and
    // "b" touch; "b" to "A" keeps the character spacing.
    EXPECT_EQ(StitchedObjects(design.get()),
              (std::vector<std::array<int, 3>>{{'a', 0, 0}, {'b', 3, 0}, {'A', 7, 0}, {'a', 12, 0}}));
}

TEST(StitchedTextLayout, MovingACharacterMovesTheRestOfItsText)
{
    CTavelDoc document;
    document.AllocateGrid(40, 20);
    CActiveDocumentScope scope(&document);
    ResetStitchTextIdCounter(100);
    std::unique_ptr<CDesign> first = LayOutStitched("ABC\r\nDE");
    std::unique_ptr<CDesign> second = LayOutStitched("AB");
    ResetStitchTextIdCounter(-1);
    document.PasteComposite(*first, 0, 0, 0, 1);
    document.PasteComposite(*second, 0, 10, 0, 1);
    // The first text's discarded id and its measuring pass take 101 to
    // 106; the second text's discarded id is 112.
    EXPECT_EQ(static_cast<CStitchTextChart*>(document.GetObject(0))->GetTextId(), 107);
    EXPECT_EQ(static_cast<CStitchTextChart*>(document.GetObject(4))->GetTextId(), 111);
    EXPECT_EQ(static_cast<CStitchTextChart*>(document.GetObject(5))->GetTextId(), 113);
    const std::vector<std::array<int, 3>> before = StitchedObjects(&document);

    // "C" moved by (2, 1): "D" and "E" follow down only, "A" and "B" stay.
    document.SetObjectX(2, document.GetObjectX(2) + 2);
    document.SetObjectY(2, document.GetObjectY(2) + 1);
    document.GetObject(2)->MovedBy(2, 1);
    std::vector<std::array<int, 3>> expected = before;
    expected[2][1] += 2;
    expected[2][2] += 1;
    expected[3][2] += 1;
    expected[4][2] += 1;
    EXPECT_EQ(StitchedObjects(&document), expected);

    // The last character of the first text drags nothing of the second.
    document.GetObject(4)->MovedBy(3, 3);
    EXPECT_EQ(StitchedObjects(&document), expected);
}

TEST(StitchedTextLayout, CollectedTextKeepsLineBreaksAfterSpaces)
{
    CTavelDoc document;
    CActiveDocumentScope scope(&document);
    std::unique_ptr<CDesign> design = LayOutStitched("AB \r\nC");
    for (int i = 0; i < design->GetObjectCount(); i++)
        design->GetObject(i)->SetSelected(TRUE);
    EXPECT_EQ(std::string((const char*)CollectSelectedStitchedText(design.get())), "AB\r\nC\r\n");
    // The same with a character the font lacks at the end of the line.
    std::unique_ptr<CDesign> lacking = LayOutStitched("ABz\nC");
    for (int i = 0; i < lacking->GetObjectCount(); i++)
        lacking->GetObject(i)->SetSelected(TRUE);
    EXPECT_EQ(std::string((const char*)CollectSelectedStitchedText(lacking.get())), "AB\r\nC\r\n");
}

// A font read from a file holds an empty glyph for every character it does
// not define. Such characters and spaces are laid out as characters the
// font lacks: no object, an advance of the word spacing (2). By hand: "A"
// is 4 wide, character spacing 1 and none next to a space; in "AxA" the
// second A starts at 4 + 1 + 2 + 1 = 8, in "A A" at 4 + 0 + 2 + 0 = 6;
// "xyz" leaves nothing, a 1 x 1 design.
TEST(StitchedTextLayout, EmptyGlyphsOfAFontAreCharactersItLacks)
{
    struct Case {
        const char* text;
        std::vector<std::array<int, 3>> objects;
        int width;
    };
    for (const Case& c : {Case{"AxA", {{'A', 0, 0}, {'A', 8, 0}}, 12}, Case{"A A", {{'A', 0, 0}, {'A', 6, 0}}, 10},
                          Case{"xyz", {}, 1}}) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<CDesign> design = LayOutStitched(c.text, 0, true);
        EXPECT_EQ(StitchedObjects(design.get()), c.objects);
        EXPECT_EQ(design->GetWidth(), c.width);
        EXPECT_EQ(design->GetHeight(), 1);
    }
}

// In a joined font, a lower-case letter the font leaves empty is not set
// against its neighbours: the character spacing (1) is kept on both sides.
// By hand: "a" is 3 wide; in "axa" the second a starts at 3 + 1 + 2 + 1 = 7.
TEST(StitchedTextLayout, JoinedFontKeepsTheSpacingAroundAnEmptyGlyph)
{
    CStitchFont font;
    BuildStitchedLayoutFont(font, true);
    font.SetJoined(TRUE);
    EXPECT_EQ(font.GetSpacing('a', 'x'), 1);
    EXPECT_EQ(font.GetSpacing('x', 'a'), 1);
    CStitchedText text;
    text.SetText("axa");
    std::unique_ptr<CDesign> design(text.BuildDesignWith(font, nullptr));
    EXPECT_EQ(StitchedObjects(design.get()), (std::vector<std::array<int, 3>>{{'a', 0, 0}, {'a', 7, 0}}));
}
