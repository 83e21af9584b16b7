// Positions in a page text area: stepping, word and line movement, and the
// range edits (delete, copy, paste, inserting a table).
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/print_metrics_override.h"
#include "printing/layout/text_page_area.h"
#include "text/areas/text_area.h"
#include "text/areas/text_paragraph.h"
#include "text/areas/text_position.h"
#include "layout_snapshot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A page text area of one area and one cell whose paragraphs hold the
// lines, laid out on a stand-in printer of 300 pixels per inch.
struct PageText {
    CTavelDoc doc;
    CActiveDocumentScope scope{&doc};
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CPrintMetricsOverride saved;
    CTextPageArea page{0, 0, 4, 4};

    explicit PageText(std::initializer_list<const char*> lines)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(16, 16, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        PushPrintMetricsOverride(&saved, dc.m_hDC, 0, 0, 2550, 3300);
        SetPrintMetricsOverrideScale(300.0 / dc.GetDeviceCaps(LOGPIXELSY));
        CTextCell* cell = page.GetTextArea(0)->GetCell(0);
        for (const char* line : lines) {
            auto* p = new CTextParagraph;
            p->InsertString(-1, line);
            p->NormaliseMark();
            cell->AddParagraph(p);
        }
        page.Layout();
    }
    ~PageText()
    {
        PopPrintMetricsOverride(&saved);
        dc.SelectObject(old);
    }
    CTextPosition At(int paragraph, int character, int area = 0, int cell = 0)
    {
        CTextPosition p(&page);
        p.area = area;
        p.cell = cell;
        p.paragraph = paragraph;
        p.character = character;
        return p;
    }
    std::string Text() { return std::string(page.GetPlainText().GetString()); }
};

} // namespace

TEST(TextPosition, SteppingStopsAtBothEnds)
{
    PageText text({"ab", "c"});
    CTextPosition p = text.At(1, 1);
    EXPECT_TRUE(p.IsAtEnd());
    p.MoveForward();
    EXPECT_EQ(p, text.At(1, 1));
    p = text.At(0, 0);
    p.MoveBack();
    EXPECT_EQ(p, text.At(0, 0));
    p = text.At(1, 0);
    p.MoveBack();
    // Onto the previous paragraph's mark.
    EXPECT_EQ(p, text.At(0, 2));
}

TEST(TextPosition, WordsAcrossParagraphs)
{
    PageText text({"one two", "three four"});
    CTextPosition p = text.At(0, 1);
    p.MoveForward(TRUE);
    EXPECT_EQ(p, text.At(0, 4));
    // From the last word: past the mark and the next paragraph's first
    // word, to its second.
    p.MoveForward(TRUE);
    EXPECT_EQ(p, text.At(1, 6));
    p.MoveBack(TRUE);
    EXPECT_EQ(p, text.At(1, 0));
}

TEST(TextPosition, LinesHomeEndUpDown)
{
    // Lines of one letter, so that columns line up.
    PageText text({"aaaa aaaa", "aaaaaa"});
    CTextPosition p = text.At(0, 3);
    p.MoveHome(FALSE);
    EXPECT_EQ(p, text.At(0, 0));
    p = text.At(1, 2);
    p.MoveEnd(FALSE);
    EXPECT_EQ(p, text.At(1, 6));
    p = text.At(0, 2);
    p.MoveUp(FALSE);
    EXPECT_EQ(p, text.At(0, 2));
    p = text.At(1, 2);
    p.MoveDown(FALSE);
    EXPECT_EQ(p, text.At(1, 2));
    p.MoveUp(FALSE);
    EXPECT_EQ(p.paragraph, 0);
    EXPECT_EQ(p.character, 2);
    p.MoveDown(FALSE);
    EXPECT_EQ(p, text.At(1, 2));
    p.MoveUp(TRUE);
    EXPECT_EQ(p, text.At(1, 0));
    p.MoveUp(TRUE);
    EXPECT_EQ(p, text.At(0, 0));
    p.MoveEnd(TRUE);
    EXPECT_EQ(p, text.At(1, 6));
}

TEST(TextPosition, DeleteAcrossParagraphsAndCells)
{
    PageText text({"abc", "def"});
    text.At(0, 1).DeleteTo(text.At(1, 1));
    text.page.NormaliseAll(TRUE);
    EXPECT_EQ(text.Text(), "aef\n");

    PageText table({});
    table.page.GetTextArea(0)->CreateTable(1, 2);
    table.At(0, 0, 0, 0).InsertChar('x');
    table.At(0, 0, 0, 1).InsertChar('y');
    table.At(0, 0, 0, 0).DeleteTo(table.At(0, 1, 0, 1));
    table.page.NormaliseAll(TRUE);
    EXPECT_EQ(table.page.GetTextArea(0)->GetCellCount(), 2);
    EXPECT_EQ(table.Text(), "\n\n");
}

TEST(TextPosition, InsertingATableSplitsTheText)
{
    PageText text({"before after"});
    CTextPosition p = text.At(0, 7);
    auto* table = new CTextArea;
    table->CreateTable(2, 2);
    p.InsertArea(table);
    ASSERT_EQ(text.page.GetAreaCount(), 3);
    EXPECT_EQ(std::string(text.page.GetTextArea(0)->GetText().GetString()), "before \n");
    EXPECT_TRUE(text.page.GetTextArea(1)->IsTable());
    EXPECT_EQ(std::string(text.page.GetTextArea(2)->GetText().GetString()), "after\n");
    EXPECT_EQ(p.area, 2);
    // Stepping on from an area's last mark enters the next area at its
    // first character: from "before " into the table's first cell, and
    // from the table's last cell into "after"; a paragraph down likewise.
    p = text.At(0, 7);
    p.MoveForward();
    EXPECT_EQ(p, text.At(0, 0, 1, 0));
    p = text.At(0, 0, 1, 3);
    p.MoveForward();
    EXPECT_EQ(p, text.At(0, 0, 2, 0));
    p = text.At(0, 3);
    p.MoveDown(TRUE);
    EXPECT_EQ(p, text.At(0, 0, 1, 0));
}

TEST(TextPosition, CopyAndPasteKeepParagraphs)
{
    PageText text({"hello world", "second line", "end"});
    CTextPageArea copy;
    text.At(0, 6).CopyRangeTo(text.At(1, 6), &copy);
    // The end of one paragraph and the start of the next.
    copy.RemoveEmptyAreas();
    EXPECT_EQ(std::string(copy.GetPlainText().GetString()), "world\nsecond");
    // Pasted at the end of "end": two paragraphs, the second joined with
    // what followed the insertion point.
    CTextPosition at = text.At(2, 3);
    at.InsertPageArea(copy);
    text.page.NormaliseAll(TRUE);
    EXPECT_EQ(text.Text(), "hello world\nsecond line\nendworld\nsecond\n");
    EXPECT_EQ(at, text.At(2, 3));
}

// Only the start of a cell's first paragraph takes pasted text as whole
// areas before its own; at the start of a later paragraph the text flows
// in as paragraphs of the cell. By hand: "world" and the paragraph break
// copied from "hello world" / "second line" and pasted at the start of
// "second line" give one area reading "hello world", "world",
// "second line"; pasted at the very start they make an area of their own
// before it.
TEST(TextPosition, PastingAtTheStartOfALaterParagraphStaysInTheArea)
{
    PageText text({"hello world", "second line"});
    CTextPageArea copy;
    text.At(0, 6).CopyRangeTo(text.At(1, 0), &copy);
    CTextPosition at = text.At(1, 0);
    at.InsertPageArea(copy);
    text.page.NormaliseAll(TRUE);
    EXPECT_EQ(text.page.GetAreaCount(), 1);
    EXPECT_EQ(text.Text(), "hello world\nworld\nsecond line\n");

    PageText first({"hello world", "second line"});
    CTextPageArea again;
    first.At(0, 6).CopyRangeTo(first.At(1, 0), &again);
    CTextPosition start = first.At(0, 0);
    start.InsertPageArea(again);
    EXPECT_EQ(first.page.GetAreaCount(), 2);
}

// A range from a cell's second paragraph into the next cell of a table:
// the rest of the first cell, then the start of the next.
TEST(TextPosition, CopyFromACellsLastParagraphIntoTheNextCell)
{
    PageText table({});
    table.page.GetTextArea(0)->CreateTable(1, 2);
    table.At(0, 0, 0, 0).InsertChar('a');
    table.At(0, 1, 0, 0).InsertChar('b');
    auto* second = new CTextParagraph;
    second->InsertString(-1, "cd");
    second->NormaliseMark();
    table.page.GetTextArea(0)->GetCell(0)->AddParagraph(second);
    table.At(0, 0, 0, 1).InsertChar('e');
    table.At(0, 1, 0, 1).InsertChar('f');
    table.page.Layout();
    ASSERT_EQ(table.Text(), "ab\ncd\nef\n");
    CTextPageArea copy;
    table.At(1, 0, 0, 0).CopyRangeTo(table.At(0, 1, 0, 1), &copy);
    copy.RemoveEmptyAreas();
    EXPECT_EQ(std::string(copy.GetPlainText().GetString()), "cd\ne");
}

// A table of two cells, "a" and "b", pasted between "x" and "y": the first
// cell's paragraph flows into "x", the text after the caret follows as a
// paragraph of its own, and the second cell's paragraph goes between them
// (worked from the paste rules by hand). Taking the table's paragraphs one
// cell at a time never ended, an emptied cell of a table getting a
// paragraph back.
TEST(TextPosition, ATablePastedInsideAParagraphGivesItsCellsParagraphs)
{
    PageText table({});
    table.page.GetTextArea(0)->CreateTable(1, 2);
    table.At(0, 0, 0, 0).InsertChar('a');
    table.At(0, 0, 0, 1).InsertChar('b');
    ASSERT_EQ(table.Text(), "a\nb\n");
    PageText text({"xy"});
    CTextPosition at = text.At(0, 1);
    at.InsertPageArea(table.page);
    text.page.NormaliseAll(TRUE);
    EXPECT_EQ(text.Text(), "xa\nb\ny\n");
    EXPECT_EQ(at, text.At(0, 1));
}

TEST(TextPageAreaLayout, OneChangedCellLaysOutLikeTheWhole)
{
    PageText text({"intro"});
    auto* table = new CTextArea;
    table->CreateTable(3, 2);
    text.page.AddArea(table);
    text.page.AddArea(new CTextArea(*text.page.GetTextArea(0)));
    text.page.SetNeedsLayout(TRUE);
    text.page.Layout();
    // Enough words to wrap in a two-inch column, and a new paragraph.
    CTextPosition at = text.At(0, 0, 1, 2);
    for (const char* c = "many words that wrap across more than one line of a narrow cell"; *c; c++) {
        at.InsertChar((unsigned char)*c);
        at.character++;
    }
    at.InsertChar(13);
    text.page.MarkCellChanged(1, 2);
    EXPECT_TRUE(text.page.NeedsLayout());
    text.page.Layout();
    EXPECT_FALSE(text.page.NeedsLayout());
    const std::vector<int> incremental = LayoutSnapshot(text.page);
    EXPECT_GT(text.page.GetTextArea(1)->GetCell(2)->height, text.page.GetTextArea(1)->GetCell(0)->height);
    text.page.SetNeedsLayout(TRUE);
    text.page.Layout();
    EXPECT_EQ(incremental, LayoutSnapshot(text.page));
}
