// Stitch fonts: the character grid of a font design, spacing and kerning,
// the raw ".WFN" form read from hand-built bytes (including damaged ones)
// and the chunk form as written.
#include "platform/windows/message_box.h"
#include "text/stitch_font.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "chart/design.h"
#include "lines/line_segment.h"
#include "support/memory_stream.h"
#include "support/modal_expectations.h"
#include "text/stitched_text.h"
#include "text/text_effect.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// A raw font file built by hand: the header, then records appended.
struct RawStitchFontBytes {
    std::vector<BYTE> bytes;

    explicit RawStitchFontBytes(short version)
    {
        Put16(version);
        for (int i = 0; i < 256; i++)
            Put32(-1);
    }
    void Put16(int v)
    {
        bytes.push_back((BYTE)(v & 0xFF));
        bytes.push_back((BYTE)((v >> 8) & 0xFF));
    }
    void Put32(int v)
    {
        for (int i = 0; i < 4; i++)
            bytes.push_back((BYTE)(((unsigned)v >> (8 * i)) & 0xFF));
    }
    void SetOffset(int c, int offset)
    {
        for (int i = 0; i < 4; i++)
            bytes[(size_t)(2 + 4 * c + i)] = (BYTE)(((unsigned)offset >> (8 * i)) & 0xFF);
    }
    // A record of width x height cells of one colour (coded as runs of
    // up to 255 bytes) and the given lines (x1, y1, x2, y2, colour word).
    void AddChar(int c, int width, int topY, int height, int baseY, int colour,
                 const std::vector<std::array<int, 5>>& lines = {})
    {
        SetOffset(c, (int)bytes.size());
        for (int v : {width, topY, height, baseY})
            Put16(v);
        int left = width * height * 4;
        while (left > 0) {
            const int run = std::min(left, 255);
            bytes.push_back((BYTE)run);
            bytes.push_back((BYTE)colour);
            left -= run;
        }
        Put16((int)lines.size());
        for (const auto& line : lines)
            for (int v : line)
                Put16(v);
    }
};

bool LoadStitchFontBytes(CStitchFont& font, const std::vector<BYTE>& bytes)
{
    MemoryStream memory(bytes);
    return font.Load(memory.stream) != FALSE;
}

} // namespace

TEST(StitchFont, CharacterGridOfAFontDesign)
{
    CStitchFont font;
    font.SetCellSize(8, 8, 1);
    EXPECT_EQ(font.GetDesignWidth(), 116);
    EXPECT_EQ(font.GetDesignHeight(), 84);
    int x = 0, y = 0;
    ASSERT_TRUE(font.GetCellOrigin('A', &x, &y));
    EXPECT_EQ(x, 82);
    EXPECT_EQ(y, 26);
    EXPECT_FALSE(font.GetCellOrigin(31, &x, &y));

    // With 256 characters, the space moves from grid index 0 to 32.
    ASSERT_TRUE(font.GetCellOrigin(32, &x, &y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
    font.SetCharCount(256);
    ASSERT_TRUE(font.GetCellOrigin(32, &x, &y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10 + 2 * 8);
    font.SetCharCount(128);
    EXPECT_EQ(font.GetColumns(), 16);
    EXPECT_EQ(font.GetRows(), 8);
    EXPECT_EQ(font.GetFirstChar(), 0);
}

TEST(StitchFont, SpacingBetweenCharacters)
{
    CStitchFont font;
    font.SetCellSize(4, 4, 0);
    font.SetCharSpacing(3);
    EXPECT_EQ(font.GetSpacing('a', ' '), 0);
    EXPECT_EQ(font.GetSpacing(' ', 'a'), 0);
    EXPECT_EQ(font.GetSpacing('a', 'b'), 3);
    font.SetJoined(TRUE);
    EXPECT_EQ(font.GetSpacing('a', 'B'), 3);
    // A space and a character without stitches are as wide as a word space.
    font.SetWordSpacing(5);
    font.SetGlyph('x', nullptr);
    EXPECT_EQ(font.GetCharWidth(' '), 5);
    EXPECT_EQ(font.GetCharWidth('x'), 5);
}

TEST(StitchFont, KerningOfStraightVerticalStrokesIsZero)
{
    // A 4 x 4 glyph with a stroke down its right column, and one with a
    // stroke down its left column: the profiles touch at once.
    CStitchFontGlyph left, right;
    CChart l, r;
    l.AllocateGrid(4, 4);
    r.AllocateGrid(4, 4);
    for (int y = 0; y < 4; y++) {
        l.SetCellAt(3, y, CCell(1));
        r.SetCellAt(0, y, CCell(1));
    }
    left.SetChart(&l);
    right.SetChart(&r);
    EXPECT_EQ(left.GetKerning(right), 0);

    // A single stitch at the top right of the left glyph and one at the
    // bottom left of the right glyph. Occupancy widened a row: gaps
    // 0,0,4,4 and 4,4,0,0, smoothed to 0,0,1,2 and 2,1,0,0; the closest
    // row pair is 1 apart, so the right glyph may move one stitch closer.
    CStitchFontGlyph topRight, bottomLeft;
    CChart t, b;
    t.AllocateGrid(4, 4);
    b.AllocateGrid(4, 4);
    t.SetCellAt(3, 0, CCell(1));
    b.SetCellAt(0, 3, CCell(1));
    topRight.SetChart(&t);
    bottomLeft.SetChart(&b);
    EXPECT_EQ(topRight.GetKerning(bottomLeft), 1);
    EXPECT_EQ(topRight.GetStitchedWidth(), 1);
    CStitchFontGlyph empty;
    EXPECT_EQ(empty.GetStitchedWidth(), 0);
}

TEST(StitchFontRaw, RunsLinesAndDisplayedCharacters)
{
    // One character 'A': 1 x 1 cell coded as one run with a count of 0,
    // which stands for 256 bytes: only the first 4 are used.
    RawStitchFontBytes raw(1643);
    raw.SetOffset('A', (int)raw.bytes.size());
    for (int v : {1, 0, 1, 1})
        raw.Put16(v);
    raw.bytes.push_back(0);
    raw.bytes.push_back(7);
    // One zero-length line and a thick line: (0,0)-(0,0) colour 2, and
    // (0,0)-(2,2) colour 3 thick.
    raw.Put16(2);
    for (int v : {0, 0, 0, 0, 2})
        raw.Put16(v);
    for (int v : {0, 0, 2, 2, 0x4000 | 3})
        raw.Put16(v);

    CStitchFont font;
    ASSERT_TRUE(LoadStitchFontBytes(font, raw.bytes));
    // W = 1, A = 1, D = 0: cell 3 x 3, base line 1, border 3.
    EXPECT_EQ(font.GetCellWidth(), 3);
    EXPECT_EQ(font.GetCellHeight(), 3);
    EXPECT_EQ(font.GetBaseLine(), 1);
    EXPECT_EQ(font.GetBorder(), 3);
    EXPECT_EQ(font.GetCharCount(), 96);
    ASSERT_TRUE(font.HasGlyph('A'));
    CChart* chart = font.GetGlyph('A')->GetChart();
    ASSERT_EQ(chart->GetWidth(), 3);
    // y0 = A + 1 - ascent = 1: the cell lands at (1, 1).
    EXPECT_TRUE(chart->GetCellAt(1, 1)->IsAll(7));
    EXPECT_TRUE(chart->GetCellAt(0, 0)->IsAll(0));
    ASSERT_EQ(chart->GetLineCount(), 2);
    CLineSegment line;
    chart->GetLine(&line, 1);
    // Half cells (0,0)-(2,2) moved by 2 across and 2 x y0 down.
    EXPECT_EQ(line.GetStartHalf().x, 2);
    EXPECT_EQ(line.GetStartHalf().y, 2);
    EXPECT_EQ(line.GetEndHalf().x, 4);
    EXPECT_EQ(line.GetEndHalf().y, 4);
    EXPECT_EQ(line.GetColour(), 3);
    EXPECT_TRUE(line.IsThick());

    // The same file marked 1642 drops the zero-length line.
    raw.bytes[0] = 1642 & 0xFF;
    raw.bytes[1] = 1642 >> 8;
    CStitchFont old;
    ASSERT_TRUE(LoadStitchFontBytes(old, raw.bytes));
    EXPECT_EQ(old.GetGlyph('A')->GetChart()->GetLineCount(), 1);
}

TEST(StitchFontRaw, DisplayedCharactersFollowThePresentOnes)
{
    struct Case {
        std::vector<int> chars;
        int displayed;
    };
    const Case cases[] = {{{'A', 'Z'}, 96}, {{10, 'A'}, 128}, {{'A', 200}, 256}};
    for (const Case& c : cases) {
        RawStitchFontBytes raw(1643);
        for (int ch : c.chars)
            raw.AddChar(ch, 2, 0, 2, 2, 1);
        CStitchFont font;
        ASSERT_TRUE(LoadStitchFontBytes(font, raw.bytes));
        EXPECT_EQ(font.GetCharCount(), c.displayed);
    }
}

TEST(StitchFontRaw, DamagedFilesAreRefused)
{
    {
        // A header cut short.
        RawStitchFontBytes raw(1643);
        raw.bytes.resize(100);
        CStitchFont font;
        ExpectMessageBox box("Failed to read the font file", IDOK);
        EXPECT_FALSE(LoadStitchFontBytes(font, raw.bytes));
    }
    struct Case {
        const char* what;
        std::function<void(RawStitchFontBytes&)> damage;
    };
    const Case cases[] = {
        {"offset past the end", [](RawStitchFontBytes& r) { r.SetOffset('B', 0x7FFFFF00); }},
        {"offset inside the last record's bytes", [](RawStitchFontBytes& r) { r.SetOffset('B', (int)r.bytes.size() - 3); }},
        {"zero width", [](RawStitchFontBytes& r) { r.AddChar('C', 0, 0, 2, 2, 1); }},
        {"cells beyond the file", [](RawStitchFontBytes& r) {
             r.AddChar('C', 2, 0, 2, 2, 1);
             r.bytes.resize(r.bytes.size() - 6);
         }},
        {"huge size in a small file", [](RawStitchFontBytes& r) {
             r.SetOffset('C', (int)r.bytes.size());
             for (int v : {30000, 0, 30000, 1})
                 r.Put16(v);
             r.bytes.push_back(0);
             r.bytes.push_back(1);
         }},
        {"more lines than bytes", [](RawStitchFontBytes& r) {
             r.AddChar('C', 1, 0, 1, 1, 1);
             r.bytes[r.bytes.size() - 2] = 50;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawStitchFontBytes raw(1643);
        raw.AddChar('A', 2, 0, 2, 2, 1);
        c.damage(raw);
        CStitchFont font;
        ExpectMessageBox box("Corrupted font file", IDOK);
        EXPECT_FALSE(LoadStitchFontBytes(font, raw.bytes));
        EXPECT_FALSE(font.HasGlyph('A'));
    }
}

TEST(StitchFontChunks, WrittenFormAndReadBack)
{
    CStitchFont font;
    font.SetCellSize(2, 3, 1);
    font.SetWordSpacing(4);
    font.SetJoined(TRUE);
    CChart glyph;
    glyph.AllocateGrid(2, 3);
    glyph.SetCellAt(1, 2, CCell(5));
    font.RemoveAllGlyphs();
    auto* a = new CStitchFontGlyph;
    a->SetChart(&glyph);
    a->SetBox(0, 2, 0, 3);
    font.SetGlyph('a', a);

    MemoryStream memory;
    ASSERT_TRUE(font.Save(memory.stream));
    const std::vector<BYTE> bytes = memory.Bytes();
    // A stand-alone font writes no colours: chunk 6332 comes first with
    // 96, 2, 3, border 10, word spacing 4, character spacing 1, joined 1,
    // then character 97 and its chunk 1967 with the box.
    const std::vector<BYTE> start = {0xBC, 0x18, 0, 0};
    ASSERT_GE(bytes.size(), 60u);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4), start);
    const int expected[] = {96, 2, 3, 10, 4, 1, 1, 97, 1967};
    for (int i = 0; i < 9; i++) {
        int value = 0;
        std::memcpy(&value, &bytes[(size_t)(8 + 4 * i)], 4);
        // The glyph chunk's length sits between 97 and its tag.
        EXPECT_EQ(value, expected[i]) << i;
    }

    CStitchFont back;
    memory.Replace(bytes);
    ASSERT_TRUE(back.Load(memory.stream));
    EXPECT_EQ(back.GetWordSpacing(), 4);
    EXPECT_TRUE(back.IsJoined());
    EXPECT_EQ(back.GetBaseLine(), 1);
    ASSERT_TRUE(back.HasGlyph('a'));
    EXPECT_FALSE(back.HasGlyph('b'));
    EXPECT_EQ(back.GetGlyph('a')->GetBoxBottom(), 3);
    EXPECT_TRUE(back.GetGlyph('a')->GetChart()->GetCellAt(1, 2)->IsAll(5));
}

TEST(StitchFontChunks, DamagedLayoutIsReadWithinWhatTheProgramMakes)
{
    // A font of one glyph, 'A', a block two stitches wide, written by the
    // program; then its chunk 6332 damaged: cell width 0x7FFFFFFF, word
    // spacing 0x40FFFFFF and character spacing 0x43000000 (the ints at
    // bytes 12, 24 and 28, as the written form above lays them out).
    CStitchFont font;
    font.SetCellSize(4, 2, 0);
    font.RemoveAllGlyphs();
    CChart block;
    block.AllocateGrid(4, 2);
    block.SetCellAt(0, 0, CCell(1));
    block.SetCellAt(1, 0, CCell(1));
    auto* glyph = new CStitchFontGlyph;
    glyph->SetChart(&block);
    font.SetGlyph('A', glyph);
    MemoryStream memory;
    ASSERT_TRUE(font.Save(memory.stream));
    std::vector<BYTE> bytes = memory.Bytes();
    ASSERT_GE(bytes.size(), 40u);
    for (const auto& [at, value] : {std::pair{12, 0x7FFFFFFF}, {24, 0x40FFFFFF}, {28, 0x43000000}})
        std::memcpy(&bytes[(size_t)at], &value, 4);

    CStitchFont read;
    memory.Replace(bytes);
    ASSERT_TRUE(read.Load(memory.stream));
    // Spacings within the Font Attributes dialog's 0 to 100, the cell
    // within a chart's side of 16383: the font design of 96 characters is
    // 12 cells and two borders of 10 wide, 12 * 16383 + 20 = 196616.
    EXPECT_EQ(read.GetWordSpacing(), 100);
    EXPECT_EQ(read.GetSpacing(0, 0), 100);
    EXPECT_EQ(read.GetCellWidth(), 16383);
    EXPECT_EQ(read.GetDesignWidth(), 196616);
    // Two lines set in it: "AA" is 2 + 100 + 2 = 104 stitches wide, where
    // the spacing as read overflowed the line's width.
    CStitchedText text;
    text.SetText("AA\nA");
    CTextEffect effect;
    std::unique_ptr<CDesign> laid(text.BuildDesignWith(read, &effect));
    ASSERT_NE(laid, nullptr);
    EXPECT_EQ(laid->GetWidth(), 104);
}
