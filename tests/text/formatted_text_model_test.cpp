// Formatted text: characters, paragraphs, cells and text areas, their
// structural operations and their stored chunks.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "platform/gdi/cdc.h"
#include "printing/print_metrics_override.h"
#include "support/memory_stream.h"
#include "text/areas/text_area.h"
#include "text/areas/text_paragraph.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

template <typename T>
void Put(std::vector<BYTE>& bytes, T value)
{
    const BYTE* at = (const BYTE*)&value;
    bytes.insert(bytes.end(), at, at + sizeof(T));
}

void PutChunk(std::vector<BYTE>& bytes, int tag, const std::vector<BYTE>& body)
{
    Put<int>(bytes, tag);
    Put<int>(bytes, (int)body.size());
    bytes.insert(bytes.end(), body.begin(), body.end());
}

// A paragraph read from a stored form that holds only chunk 2937: the
// claimed character count, then the characters' chunk lists as given.
CTextParagraph LoadedParagraph(int count, const std::vector<BYTE>& charLists)
{
    std::vector<BYTE> chars;
    Put<int>(chars, count);
    chars.insert(chars.end(), charLists.begin(), charLists.end());
    std::vector<BYTE> file;
    PutChunk(file, 2937, chars);
    Put<int>(file, -1);
    MemoryStream memory(file);
    CTextParagraph p;
    p.Load(memory.stream);
    return p;
}

// "a", "b", ... as plain characters of font 0, then a mark when asked.
CTextParagraph PlainParagraph(const char* text, bool mark = true)
{
    CTextParagraph p;
    for (const char* c = text; *c; c++)
        p.AppendChar(CTextChar(TEXT_PLAIN, (unsigned char)*c, 0));
    if (mark)
        p.AppendChar(CTextChar(TEXT_PLAIN, PARAGRAPH_MARK, 0));
    return p;
}

std::string Text(const CTextParagraph& p)
{
    return std::string(p.GetText().GetString());
}

std::string Text(const CTextCell& c)
{
    return std::string(c.GetText().GetString());
}

} // namespace

TEST(TextParagraphModel, SymbolsMarksAndText)
{
    CTextParagraph p = PlainParagraph("a ");
    p.InsertSymbol(1, 0, PARAGRAPH_MARK);
    p.InsertSymbol(-1, 1, 7);
    p.InsertSymbol(-1, 2, 8);
    p.InsertSymbol(-1, 9, 9);
    // A symbol whose id is the mark's code reads as the letter I.
    EXPECT_FALSE(p.GetChar(1)->IsMark());
    EXPECT_FALSE(p.GetChar(1)->IsSpace());
    EXPECT_EQ(p.GetChar(1)->GetSymbolCode(), PARAGRAPH_MARK);
    EXPECT_EQ(p.GetChar(4)->GetKind(), TEXT_KNOT_SYMBOL);
    EXPECT_EQ(p.GetChar(5)->GetKind(), TEXT_BACKSTITCH_SYMBOL);
    EXPECT_EQ(p.GetChar(6)->GetKind(), TEXT_CROSS_SYMBOL);
    EXPECT_EQ(Text(p), "aI \nIII");
    p.DeleteChar(-1);
    p.DeleteChar(7);
    EXPECT_EQ(p.GetCharCount(), 7);
    EXPECT_EQ(p.GetChar(7), nullptr);
}

TEST(TextParagraphModel, NormaliseMarkAndSplit)
{
    CTextParagraph p;
    p.AppendChar(CTextChar(TEXT_PLAIN, 'a', 1));
    p.AppendChar(CTextChar(TEXT_PLAIN, 'b', 1));
    p.AppendChar(CTextChar(TEXT_PLAIN, PARAGRAPH_MARK, 4));
    p.AppendChar(CTextChar(TEXT_PLAIN, 'c', 2));
    p.AppendChar(CTextChar(TEXT_PLAIN, PARAGRAPH_MARK, 5));
    EXPECT_EQ(p.NormaliseMark(), 3);
    EXPECT_EQ(Text(p), "abc\n");
    EXPECT_EQ(p.GetChar(3)->GetFontIndex(), 2);

    CTextParagraph only;
    only.AppendChar(CTextChar(TEXT_PLAIN, PARAGRAPH_MARK, 6));
    only.NormaliseMark();
    ASSERT_EQ(only.GetCharCount(), 1);
    EXPECT_EQ(only.GetChar(0)->GetFontIndex(), 6);

    CTextParagraph whole = PlainParagraph("xy");
    whole.alignment = ALIGN_RIGHT;
    CTextParagraph other;
    whole.SplitInto(other, 0);
    EXPECT_EQ(Text(other), "xy\n");
    EXPECT_EQ(Text(whole), "\n");
    EXPECT_EQ(other.alignment, ALIGN_RIGHT);
}

TEST(TextParagraphModel, StoredForm)
{
    CTextParagraph p;
    p.AppendChar(CTextChar(TEXT_PLAIN, 'A', 2));
    p.AppendChar(CTextChar(TEXT_CROSS_SYMBOL, 300, 1));
    p.spaceBefore = 6;
    p.tabInterval = 0.25;
    MemoryStream memory;
    p.Save(memory.stream);
    std::vector<BYTE> expected;
    std::vector<BYTE> chars;
    Put<int>(chars, 2);
    for (auto [font, code, kind] : {std::tuple<short, short, int>{2, 'A', 0}, {1, 300, 1}}) {
        std::vector<BYTE> body;
        Put<short>(body, font);
        Put<short>(body, code);
        Put<int>(body, kind);
        PutChunk(chars, 2013, body);
        Put<int>(chars, -1);
    }
    EXPECT_EQ(chars.size(), 2u * 20 + 4);
    PutChunk(expected, 2937, chars);
    std::vector<BYTE> style;
    Put<int>(style, 6);
    Put<int>(style, 0);
    Put<int>(style, 0);
    Put<double>(style, 1.0);
    Put<int>(style, 12);
    Put<double>(style, 0.0);
    Put<double>(style, 0.0);
    Put<int>(style, 0);
    Put<double>(style, 0.5);
    Put<int>(style, 0);
    Put<double>(style, 0.25);
    EXPECT_EQ(style.size(), 64u);
    std::vector<BYTE> styleList;
    PutChunk(styleList, 3174, style);
    Put<int>(styleList, -1);
    PutChunk(expected, 2938, styleList);
    Put<int>(expected, -1);
    EXPECT_EQ(memory.Bytes(), expected);

    RewindStream(memory.stream);
    CTextParagraph loaded;
    loaded.Load(memory.stream);
    EXPECT_EQ(loaded.GetCharCount(), 2);
    EXPECT_EQ(loaded.GetChar(1)->GetSymbolCode(), 300);
    EXPECT_EQ(loaded.spaceBefore, 6);
    EXPECT_EQ(loaded.tabInterval, 0.25);
}

TEST(TextParagraphModel, OlderCharacterChunkAndDamagedCounts)
{
    std::vector<BYTE> body;
    Put<short>(body, 3);
    Put<short>(body, 'q');
    std::vector<BYTE> chars;
    PutChunk(chars, 2012, body);
    Put<int>(chars, -1);
    // Two million characters claimed, one present.
    const CTextParagraph p = LoadedParagraph(2000000, chars);
    ASSERT_EQ(p.GetCharCount(), 1);
    EXPECT_EQ(p.GetChar(0)->GetKind(), TEXT_PLAIN);
    EXPECT_EQ(p.GetChar(0)->GetFontIndex(), 3);
    EXPECT_EQ(p.GetChar(0)->GetCode(), 'q');
}

// A character chunk cut short keeps what it holds and reads the rest as a
// new character has it, all zero: a plain character of code 0. The
// character's chunk list also holds an empty chunk the reader skips.
TEST(TextParagraphModel, ACharacterChunkCutShortReadsTheRestAsZero)
{
    struct Case {
        int tag;
        std::vector<short> shorts;
        int font, code;
    };
    const Case cases[] = {{2012, {5}, 5, 0}, {2013, {5, 'q'}, 5, 'q'}};
    for (const Case& c : cases) {
        std::vector<BYTE> body;
        for (short v : c.shorts)
            Put<short>(body, v);
        std::vector<BYTE> chars;
        PutChunk(chars, c.tag, body);
        PutChunk(chars, 2100, {});
        Put<int>(chars, -1);
        const CTextParagraph p = LoadedParagraph(1, chars);
        ASSERT_EQ(p.GetCharCount(), 1) << c.tag;
        EXPECT_EQ(p.GetChar(0)->GetFontIndex(), c.font) << c.tag;
        EXPECT_EQ(p.GetChar(0)->GetCode(), c.code) << c.tag;
        EXPECT_EQ(p.GetChar(0)->GetKind(), TEXT_PLAIN) << c.tag;
    }
}

TEST(TextCellModel, NormaliseJoinsAndRemovesEmpty)
{
    CTextCell cell;
    cell.AddParagraph(new CTextParagraph(PlainParagraph("ab", false)));
    cell.AddParagraph(new CTextParagraph(PlainParagraph("cd")));
    cell.Normalise(FALSE);
    ASSERT_EQ(cell.GetParagraphCount(), 1);
    EXPECT_EQ(Text(*cell.GetParagraph(0)), "abcd\n");

    CTextCell empty;
    empty.AddParagraph(new CTextParagraph);
    EXPECT_FALSE(empty.RemoveEmptyParagraphs());
    EXPECT_EQ(empty.GetParagraphCount(), 0);
    // Normalising gives a cell without paragraphs one holding a mark.
    empty.Normalise(TRUE);
    EXPECT_EQ(Text(empty), "\n");
}

TEST(TextAreaModel, TablesAndCellStyles)
{
    CTextArea area;
    EXPECT_FALSE(area.IsTable());
    EXPECT_EQ(area.GetCellCount(), 1);
    EXPECT_EQ(area.GetCell(0)->GetParagraphCount(), 0);
    area.CreateTable(2, 3);
    EXPECT_TRUE(area.IsTable());
    ASSERT_EQ(area.GetCellCount(), 6);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(Text(*area.GetCell(i)), "\n");
    CCellStyle style;
    style.rowRule = ROW_EXACTLY;
    style.rowPoints = 30;
    style.autoFit = FALSE;
    style.columnWidth = 2.5;
    area.ApplyCellStyle(4, style);
    for (int i = 0; i < 6; i++) {
        const CTextCell& c = *area.GetCell(i);
        EXPECT_EQ(c.rowRule == ROW_EXACTLY, i >= 3) << i;
        EXPECT_EQ(c.columnWidth == 2.5, i == 1 || i == 4) << i;
        EXPECT_EQ(c.autoFit == FALSE, i == 1 || i == 4) << i;
    }
    area.ApplyCellStyle(6, CCellStyle());
    EXPECT_EQ(area.GetCell(5)->rowRule, ROW_EXACTLY);
}

TEST(TextAreaModel, SplitAtMovesTheRestIntoANewArea)
{
    CTextArea area;
    for (const char* t : {"one", "two", "six"})
        area.GetCell(0)->AddParagraph(new CTextParagraph(PlainParagraph(t)));
    std::unique_ptr<CTextArea> rest(area.SplitAt(0, 1));
    EXPECT_EQ(Text(*area.GetCell(0)), "one\n");
    ASSERT_EQ(rest->GetCellCount(), 1);
    EXPECT_EQ(Text(*rest->GetCell(0)), "two\nsix\n");
}

// A split at a cell the area does not have moves nothing: the area keeps
// all four cells of its 2 x 2 table and the new area has none.
TEST(TextAreaModel, SplitAtACellOutsideTheAreaMovesNothing)
{
    for (int index : {-1, 4}) {
        CTextArea area;
        area.CreateTable(2, 2);
        std::unique_ptr<CTextArea> rest(area.SplitAt(index, 0));
        EXPECT_EQ(area.GetCellCount(), 4) << index;
        EXPECT_EQ(rest->GetCellCount(), 0) << index;
    }
}

TEST(TextAreaModel, LineStylesAreStoredWhereOlderReadersSkipThem)
{
    CTextArea area;
    area.CreateTable(1, 2);
    area.SetBorderStyle(TABLE_LINE_SOLID);
    area.SetInnerStyle(TABLE_LINE_DOT);
    MemoryStream memory;
    area.Save(memory.stream);
    const std::vector<BYTE> bytes = memory.Bytes();
    // Chunk 8165 holds one inner chunk and its end marker, so a reader
    // that only expects the end marker skips the styles.
    std::vector<BYTE> table;
    std::vector<BYTE> styles;
    Put<int>(styles, 3);
    Put<int>(styles, 1);
    PutChunk(table, 8167, styles);
    Put<int>(table, -1);
    std::vector<BYTE> chunk;
    PutChunk(chunk, 8165, table);
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), chunk.begin(), chunk.end()), bytes.end());

    RewindStream(memory.stream);
    CTextArea loaded;
    loaded.Load(memory.stream);
    EXPECT_EQ(loaded.GetBorderStyle(), TABLE_LINE_SOLID);
    EXPECT_EQ(loaded.GetInnerStyle(), TABLE_LINE_DOT);
    // Copies and the clipboard's copies carry them too.
    CTextArea copy(loaded);
    EXPECT_EQ(copy.GetBorderStyle(), TABLE_LINE_SOLID);
}

TEST(TextAreaModel, CellCountIsCheckedAgainstTheGrid)
{
    struct Case {
        int storedCells;
        int claimedCells;
        int rows;
        int columns;
        int cells;
        int expectRows;
        int expectColumns;
    };
    const Case cases[] = {
        {6, 6, 2, 3, 6, 2, 3},          // sound
        {3, 3, 2, 3, 3, 1, 3},          // fewer cells than the grid
        {5, 5, 2, 2, 6, 3, 2},          // more: a row is added and filled
        {1, 1, 100000, 100000, 1, 1, 1}, // a grid no bytes back
        {2, 1000000, 1, 1, 2, 2, 1},    // a count beyond the chunk
        {0, 0, 4, 4, 1, 1, 1},          // no cells at all
        {2, 2, -3, 0, 2, 2, 1},         // nonsense shape
    };
    for (const Case& c : cases) {
        std::vector<BYTE> cells;
        Put<int>(cells, c.claimedCells);
        for (int i = 0; i < c.storedCells; i++) {
            CTextCell cell;
            cell.AddParagraph(new CTextParagraph(PlainParagraph("x")));
            MemoryStream one;
            cell.Save(one.stream);
            const std::vector<BYTE> b = one.Bytes();
            cells.insert(cells.end(), b.begin(), b.end());
        }
        std::vector<BYTE> file;
        PutChunk(file, 8164, cells);
        std::vector<BYTE> shape;
        Put<int>(shape, c.rows);
        Put<int>(shape, c.columns);
        PutChunk(file, 8166, shape);
        Put<int>(file, -1);
        MemoryStream memory(file);
        CTextArea area;
        area.Load(memory.stream);
        EXPECT_EQ(area.GetCellCount(), c.cells) << c.rows << "x" << c.columns;
        EXPECT_EQ(area.GetRows(), c.expectRows);
        EXPECT_EQ(area.GetColumns(), c.expectColumns);
        EXPECT_EQ(area.GetRows() * area.GetColumns(), area.GetCellCount());
        for (int i = 0; i < area.GetCellCount(); i++)
            EXPECT_GE(area.GetCell(i)->GetParagraphCount(), 1);
    }
}

TEST(TextAreaModel, OlderCellStyleKeepsAutoFit)
{
    std::vector<BYTE> body;
    Put<int>(body, ROW_AT_LEAST);
    Put<int>(body, 20);
    Put<double>(body, 1.5);
    std::vector<BYTE> file;
    PutChunk(file, 4295, body);
    Put<int>(file, -1);
    MemoryStream memory(file);
    CCellStyle style;
    style.autoFit = FALSE;
    style.Load(memory.stream);
    EXPECT_TRUE(style.autoFit);
    EXPECT_EQ(style.rowRule, ROW_AT_LEAST);
    EXPECT_EQ(style.rowPoints, 20);
    EXPECT_EQ(style.columnWidth, 1.5);
}

// A paragraph's width in inches is the span of its characters' layout
// (smallest x to largest x + width, here 100 to 600 + 100) over the
// printer's resolution: 600 units at 300 dots an inch are 2.0 inches,
// worked by hand; an empty paragraph is 0.
TEST(TextParagraphModel, WidthInInchesIsTheSpanOfItsCharactersOverThePrintersResolution)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CPrintMetricsOverride saved;
    PushPrintMetricsOverride(&saved, dc.m_hDC, 0, 0, 2400, 3000);
    SetPrintMetricsOverrideDpiX(300);
    CTextParagraph p = PlainParagraph("abc");
    p.GetChar(0)->x = 600;
    p.GetChar(0)->width = 100;
    p.GetChar(1)->x = 100;
    p.GetChar(1)->width = 50;
    p.GetChar(2)->x = 400;
    p.GetChar(2)->width = 20;
    p.GetChar(3)->x = 420;
    p.GetChar(3)->width = 10;
    EXPECT_DOUBLE_EQ(p.GetWidthInches(), 2.0);
    EXPECT_DOUBLE_EQ(CTextParagraph().GetWidthInches(), 0.0);
    SetPrintMetricsOverrideDpiX(-1);
    PopPrintMetricsOverride(&saved);
}
