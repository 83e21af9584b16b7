// Laying out and drawing formatted text at a printer resolution of 300
// pixels per inch: line breaking, tab stops, line spacing, alignment, hit
// tests, table columns and rows, rotation and table lines.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "text/areas/text_area.h"
#include "text/areas/text_paragraph.h"
#include "text/areas/text_transform.h"
#include "text/font_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A memory context that measures as a 300 pixel-per-inch printer, with an
// active document whose font list holds the fonts by size.
struct PrinterContext {
    CTavelDoc doc;
    CActiveDocumentScope scope{&doc};
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CPrintMetricsOverride saved;

    PrinterContext(int width = 64, int height = 64)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(width, height, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        PushPrintMetricsOverride(&saved, dc.m_hDC, 0, 0, 2550, 3300);
        SetPrintMetricsOverrideScale(300.0 / dc.GetDeviceCaps(LOGPIXELSY));
    }
    ~PrinterContext()
    {
        PopPrintMetricsOverride(&saved);
        dc.SelectObject(old);
    }
    int Font(double points, const char* face = "Liberation Sans")
    {
        CFontDescription font;
        font.SetSize(points);
        font.SetFaceName(face);
        return doc.GetFontList().FindOrAdd(font);
    }
};

CTextParagraph Paragraph(const std::string& text, int font)
{
    CTextParagraph p;
    for (char c : text)
        p.AppendChar(CTextChar(TEXT_PLAIN, c == '\t' ? TEXT_TAB : (unsigned char)c, font));
    p.AppendChar(CTextChar(TEXT_PLAIN, PARAGRAPH_MARK, font));
    return p;
}

// The characters' x and y after layout, as "x,y x,y ...".
std::vector<int> Xs(const CTextParagraph& p)
{
    std::vector<int> xs;
    for (int i = 0; i < p.GetCharCount(); i++)
        xs.push_back(p.GetChar(i)->x);
    return xs;
}

} // namespace

TEST(ParagraphLayout, TabStopsFollowTheInterval)
{
    PrinterContext printer;
    const int font = printer.Font(10);
    CTextParagraph p = Paragraph("\t", font);
    // Half-inch stops at 300 pixels per inch: a tab on a stop moves to the
    // next one.
    const int cases[][2] = {{150, 300}, {151, 300}, {0, 150}, {299, 300}, {300, 450}};
    for (const auto& [from, to] : cases) {
        int lineHeight = 0, lineAscent = 0;
        EXPECT_EQ(p.MeasureRun(&printer.dc, 0, 1, from, 0, &lineHeight, &lineAscent), to) << from;
        EXPECT_EQ(p.GetChar(0)->width, to - from);
    }
    // A tab interval of 0 from a file still moves on.
    p.tabInterval = 0;
    int lineHeight = 0, lineAscent = 0;
    EXPECT_EQ(p.MeasureRun(&printer.dc, 0, 1, 10, 0, &lineHeight, &lineAscent), 11);
}

TEST(ParagraphLayout, LineSpacingRules)
{
    PrinterContext printer;
    const int small = printer.Font(8), large = printer.Font(20);
    struct Case {
        int rule;
        int font;
        int points;
        int expected;
    };
    // 12 points at 300 pixels per inch are 50 pixels.
    const Case cases[] = {
        {LINE_AT_LEAST, small, 12, 50},
        {LINE_EXACTLY, large, 12, 50},
        {LINE_EXACTLY, small, 12, 50},
    };
    for (const Case& c : cases) {
        CTextParagraph p = Paragraph("Ab", c.font);
        p.lineRule = c.rule;
        p.linePoints = c.points;
        EXPECT_EQ(p.Layout(&printer.dc, 3000), c.expected) << c.rule;
        EXPECT_EQ(p.GetChar(0)->height, c.expected);
    }
    // At Least below the text's own height keeps the text's height.
    CTextParagraph tall = Paragraph("Ab", large);
    const int own = tall.Layout(&printer.dc, 3000);
    EXPECT_GT(own, 50);
    tall.lineRule = LINE_AT_LEAST;
    EXPECT_EQ(tall.Layout(&printer.dc, 3000), own);
    tall.lineRule = LINE_DOUBLE;
    EXPECT_EQ(tall.Layout(&printer.dc, 3000), 2 * own);
    // Space before and after in points.
    tall.lineRule = LINE_SINGLE;
    tall.spaceBefore = 12;
    tall.spaceAfter = 24;
    EXPECT_EQ(tall.Layout(&printer.dc, 3000), own + 50 + 100);
    EXPECT_EQ(tall.GetChar(0)->y, 50);
}

TEST(ParagraphLayout, MixedSizesShareABaseline)
{
    PrinterContext printer;
    const int small = printer.Font(10), large = printer.Font(20);
    CTextParagraph p;
    p.AppendChar(CTextChar(TEXT_PLAIN, 'a', small));
    p.AppendChar(CTextChar(TEXT_PLAIN, 'B', large));
    p.AppendChar(CTextChar(TEXT_PLAIN, PARAGRAPH_MARK, large));
    p.Layout(&printer.dc, 3000);
    const CTextChar& a = *p.GetChar(0);
    const CTextChar& b = *p.GetChar(1);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(b.raise, 0);
    EXPECT_EQ(a.raise, b.ascent - a.ascent);
    EXPECT_GT(a.raise, 0);
}

TEST(ParagraphLayout, BreaksAlignsAndHits)
{
    PrinterContext printer;
    const int font = printer.Font(10);
    CTextParagraph p = Paragraph("aaa aaa aaa", font);
    p.Layout(&printer.dc, 3000);
    const int space = p.GetChar(4)->x;
    // Room for two words but not three: "aaa aaa " and "aaa".
    const int width = 2 * space + 5;
    p.Layout(&printer.dc, width);
    const int lineHeight = p.GetChar(0)->height;
    EXPECT_EQ(p.GetChar(8)->y, lineHeight);
    EXPECT_EQ(p.GetChar(8)->x, 0);
    EXPECT_EQ(p.GetHeight(), 2 * lineHeight);
    // Justified: the first line is spread to the width, the last stays left.
    p.alignment = ALIGN_JUSTIFIED;
    p.Layout(&printer.dc, width);
    EXPECT_EQ(p.GetChar(8)->x, 0);
    EXPECT_GT(p.GetChar(4)->x, space);
    // Right: the last line's mark stands at the right edge.
    p.alignment = ALIGN_RIGHT;
    p.Layout(&printer.dc, width);
    EXPECT_EQ(p.GetChar(11)->x, width);
    // Hits: below the text the mark, right of a line its last character,
    // above the text the first.
    p.alignment = ALIGN_LEFT;
    p.Layout(&printer.dc, width);
    EXPECT_EQ(p.HitTest(0, 10 * lineHeight), 11);
    EXPECT_EQ(p.HitTest(width * 5, 1), 7);
    EXPECT_EQ(p.HitTest(5, -4), 0);
    EXPECT_EQ(p.HitTest(1, lineHeight + 1), 8);
}

TEST(ParagraphLayout, FirstLineAndHangingIndentsMoveTheirLinesOnly)
{
    // At 300 pixels an inch a left indent of 0.25 in is 75 pixels and an
    // indent "by" 0.5 in is 150 (worked by hand). Three long words, the
    // width chosen so that after the indents each line holds one word.
    PrinterContext printer;
    const int font = printer.Font(10);
    CTextParagraph p = Paragraph("aaaaaaaa aaaaaaaa aaaaaaaa", font);
    p.Layout(&printer.dc, 3000);
    const int word = p.GetChar(9)->x; // "aaaaaaaa " with its space
    ASSERT_GT(word, 160);
    p.leftIndent = 0.25;
    p.specialBy = 0.5;
    const int width = 75 + 150 + word + 5;
    struct Case {
        int special;
        int first, second, third; // x of each line's first character
    } cases[] = {
        {INDENT_FIRST_LINE, 225, 75, 75},
        {INDENT_HANGING, 75, 225, 225},
        {INDENT_NONE, 75, 75, 75},
    };
    for (const Case& c : cases) {
        p.specialIndent = c.special;
        p.Layout(&printer.dc, width);
        const int lineHeight = p.GetChar(0)->height;
        EXPECT_EQ(p.GetChar(9)->y, lineHeight) << c.special;
        EXPECT_EQ(p.GetChar(18)->y, 2 * lineHeight) << c.special;
        EXPECT_EQ(p.GetChar(0)->x, c.first) << c.special;
        EXPECT_EQ(p.GetChar(9)->x, c.second) << c.special;
        EXPECT_EQ(p.GetChar(18)->x, c.third) << c.special;
    }
}

TEST(ParagraphLayout, NarrowWidthsAndLongWords)
{
    PrinterContext printer;
    const int font = printer.Font(10);
    // A width below a third of an inch counts as 100 pixels: a word wider
    // than that is cut, every line keeping at least one character.
    CTextParagraph p = Paragraph("WWWWWWWWWWWWWWWW", font);
    p.Layout(&printer.dc, 1);
    int lines = 0, lastY = -1;
    for (int i = 0; i < p.GetCharCount(); i++) {
        const CTextChar& c = *p.GetChar(i);
        if (c.y != lastY)
            lines++;
        lastY = c.y;
        // Each line starts at 0 and no character begins past the width.
        EXPECT_LE(c.x, 100) << i;
    }
    EXPECT_GT(lines, 2);
    // A paragraph of its mark alone is one line.
    CTextParagraph mark = Paragraph("", font);
    EXPECT_GT(mark.Layout(&printer.dc, 1000), 0);
    EXPECT_EQ(mark.GetChar(0)->y, 0);
}

TEST(ParagraphLayout, WindowsFacesMeasureLikeTheirLinuxEquivalents)
{
    PrinterContext printer;
    const struct {
        const char* windows;
        const char* linux;
    } faces[] = {{"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"}};
    for (const auto& f : faces) {
        CTextParagraph a = Paragraph("The quick brown fox", printer.Font(12, f.windows));
        CTextParagraph b = Paragraph("The quick brown fox", printer.Font(12, f.linux));
        a.Layout(&printer.dc, 3000);
        b.Layout(&printer.dc, 3000);
        EXPECT_EQ(Xs(a), Xs(b)) << f.windows;
    }
}

TEST(TextTransform, QuarterTurns)
{
    const CTextTransform none(0, 100, 50);
    EXPECT_EQ(none.MapPoint(3, 4), CPoint(3, 4));
    const CTextTransform half(2, 100, 50);
    EXPECT_EQ(half.MapPoint(0, 0), CPoint(99, 49));
    const CTextTransform quarter(1, 100, 50);
    EXPECT_EQ(quarter.MapPoint(0, 0), CPoint(99, 0));
    EXPECT_EQ(quarter.MapPoint(10, 0), CPoint(99, 10));
    EXPECT_EQ(quarter.GetContentWidth(), 50);
    const CTextTransform three(3, 10, 20, 100, 50);
    EXPECT_EQ(three.MapPoint(10, 20), CPoint(10, 20 + 49));
    EXPECT_EQ(three.GetAngle(), 270);
    EXPECT_EQ(CTextTransform().GetAngle(), 0);
}

TEST(TextAreaLayout, AutomaticColumnWidths)
{
    CTextArea area;
    area.CreateTable(1, 3);
    area.GetCell(0)->autoFit = FALSE;
    area.GetCell(0)->columnWidth = 2.0;
    area.AutoFitColumns(6.0);
    EXPECT_DOUBLE_EQ(area.GetCell(1)->columnWidth, 2.0);
    EXPECT_DOUBLE_EQ(area.GetCell(2)->columnWidth, 2.0);
    area.GetCell(0)->columnWidth = 7.0;
    area.AutoFitColumns(6.0);
    EXPECT_DOUBLE_EQ(area.GetCell(1)->columnWidth, 0.01);
    // Without an auto-fit column in the first row nothing changes.
    for (int i = 0; i < 3; i++) {
        area.GetCell(i)->autoFit = FALSE;
        area.GetCell(i)->columnWidth = 4.0;
    }
    area.AutoFitColumns(6.0);
    EXPECT_DOUBLE_EQ(area.GetCell(2)->columnWidth, 4.0);
}

TEST(TextAreaLayout, RowsTakeTheTallestCellAndTheirRules)
{
    PrinterContext printer;
    const int font = printer.Font(10);
    CTextArea area;
    area.CreateTable(2, 2);
    for (int i = 0; i < 4; i++)
        area.GetCell(i)->DeleteAllParagraphs();
    area.GetCell(0)->AddParagraph(new CTextParagraph(Paragraph("one", font)));
    area.GetCell(0)->AddParagraph(new CTextParagraph(Paragraph("two", font)));
    area.GetCell(0)->AddParagraph(new CTextParagraph(Paragraph("six", font)));
    for (int i = 1; i < 4; i++)
        area.GetCell(i)->AddParagraph(new CTextParagraph(Paragraph("x", font)));
    const int height = area.Layout(&printer.dc, 1200, 0);
    const int line = area.GetCell(1)->GetParagraph(0)->GetHeight();
    EXPECT_EQ(area.GetCell(0)->height, 3 * line);
    EXPECT_EQ(area.GetCell(1)->height, 3 * line);
    EXPECT_EQ(area.GetCell(2)->y, 3 * line);
    EXPECT_EQ(area.GetCell(1)->x, 600);
    EXPECT_EQ(height, 4 * line);
    // Hits below the table and right of it find the last cell.
    EXPECT_EQ(area.HitCell(10, height + 100), 3);
    EXPECT_EQ(area.HitCell(5000, 1), 3);
    EXPECT_EQ(area.HitCell(601, 1), 1);
    // "Exactly" the default 2 points: rows 8 pixels high whatever the text.
    CCellStyle exact;
    exact.rowRule = ROW_EXACTLY;
    area.ApplyCellStyle(0, exact);
    area.Layout(&printer.dc, 1200, 0);
    EXPECT_EQ(area.GetCell(1)->height, 8);
    EXPECT_EQ(area.GetCell(2)->y, 8);
}

TEST(TextAreaLayout, TableLinesFollowTheStyles)
{
    PrinterContext printer(200, 200);
    const int font = printer.Font(10);
    (void)font;
    auto blackPixels = [&](CTextArea& area) {
        printer.dc.FillSolidRect(0, 0, 200, 200, RGB(255, 255, 255));
        area.Layout(&printer.dc, 600, 0);
        COutputDevice device(&printer.dc);
        area.Draw(&device, CTextTransform(0, 200, 200), 10, 10, 0, 0, 0.25, FALSE);
        int black = 0;
        for (int y = 0; y < 200; y++)
                for (int x = 0; x < 200; x++) {
                black += printer.dc.GetPixel(x, y) == RGB(0, 0, 0);
            }
        return black;
    };
    CTextArea table;
    table.CreateTable(2, 2);
    const int none = blackPixels(table);
    table.SetBorderStyle(TABLE_LINE_SOLID);
    const int outline = blackPixels(table);
    table.SetInnerStyle(TABLE_LINE_SOLID);
    const int grid = blackPixels(table);
    EXPECT_EQ(none, 0);
    EXPECT_GT(outline, 0);
    // The inner lines add at least the row line, 150 pixels long (600
    // layout pixels at a quarter).
    EXPECT_GE(grid - outline, 145);
    CTextArea single;
    single.SetBorderStyle(TABLE_LINE_SOLID);
    EXPECT_EQ(blackPixels(single), 0);
}

// A long table drawn through a clip box leaves inside it the pixels that
// drawing it whole leaves there, though cells wholly outside are skipped:
// large and small text, rows "Exactly" shorter than their text (which
// spills into the rows beside), table lines, upright and turned a quarter.
TEST(TextAreaLayout, ClippedDrawingLeavesTheSamePixelsInsideTheClip)
{
    constexpr int kSide = 400;
    PrinterContext printer(kSide, kSide);
    const int small = printer.Font(10), big = printer.Font(30);
    CTextArea table;
    table.CreateTable(14, 2);
    table.SetBorderStyle(TABLE_LINE_SOLID);
    table.SetInnerStyle(TABLE_LINE_DOT);
    for (int i = 0; i < table.GetCellCount(); i++) {
        CTextCell* cell = table.GetCell(i);
        cell->DeleteAllParagraphs();
        cell->AddParagraph(new CTextParagraph(
            Paragraph("Cell " + std::to_string(i) + " wraps its gentle words", i % 5 == 2 ? big : small)));
        if (i / 2 % 4 == 1) {
            cell->rowRule = ROW_EXACTLY;
            cell->rowPoints = 3;
        }
    }
    table.Layout(&printer.dc, 600, 0);
    ASSERT_GT(table.GetCell(table.GetCellCount() - 1)->y / 4, kSide) << "the table reaches past the context";
    for (int rotation : {0, 1}) {
        const CRect band = rotation == 0 ? CRect(0, 150, kSide, 230) : CRect(150, 0, 230, kSide);
        auto draw = [&](bool clipped) {
            printer.dc.FillSolidRect(0, 0, kSide, kSide, RGB(255, 255, 255));
            if (clipped)
                printer.dc.IntersectClipRect(band.left, band.top, band.right, band.bottom);
            COutputDevice device(&printer.dc);
            table.Draw(&device, CTextTransform(rotation, 0, 0, kSide, kSide), 20, 10, 0, 0, 0.25, FALSE);
            printer.dc.SelectClipRgn(nullptr);
            std::vector<COLORREF> pixels;
            for (int y = band.top; y < band.bottom; y++)
                for (int x = band.left; x < band.right; x++)
                    pixels.push_back(printer.dc.GetPixel(x, y));
            return pixels;
        };
        // Glyphs drawn the first time are smoothed a little differently
        // from cached ones: a first drawing takes the first turn.
        draw(false);
        const std::vector<COLORREF> whole = draw(false), clipped = draw(true);
        EXPECT_NE(std::count(whole.begin(), whole.end(), RGB(255, 255, 255)), (long)whole.size()) << rotation;
        EXPECT_EQ(clipped, whole) << rotation;
    }
}

// "At Least" lifts a cell to its points and no lower than its text:
// 60 points at 300 dots an inch are 60 * 300 / 72 = 250 pixels (integer
// arithmetic, worked by hand), 2 points (8 pixels) leave the text's own
// height. A paragraph hit takes the first paragraph reaching below y: a
// negative y the first, below the last paragraph the last.
TEST(TextAreaLayout, AtLeastRowsAndParagraphHits)
{
    PrinterContext printer;
    const int font = printer.Font(10);
    CTextCell cell;
    for (const char* t : {"one", "two", "six"})
        cell.AddParagraph(new CTextParagraph(Paragraph(t, font)));
    const int text = cell.Layout(&printer.dc, 600, 0);
    const int line = cell.GetParagraph(0)->GetHeight();
    ASSERT_GT(line, 8);
    ASSERT_LT(3 * line, 250);
    EXPECT_EQ(text, 3 * line);
    const struct {
        int points, height;
    } rules[] = {{60, 250}, {2, 3 * line}};
    for (const auto& rule : rules) {
        cell.rowRule = ROW_AT_LEAST;
        cell.rowPoints = rule.points;
        EXPECT_EQ(cell.Layout(&printer.dc, 600, 0), rule.height) << rule.points;
        EXPECT_EQ(cell.height, rule.height) << rule.points;
    }
    const struct {
        int y, paragraph;
    } hits[] = {{-5, 0}, {0, 0}, {line, 1}, {2 * line + 1, 2}, {100 * line, 2}};
    for (const auto& hit : hits)
        EXPECT_EQ(cell.HitParagraph(5000, hit.y), hit.paragraph) << hit.y;
}
