// The Text Area editor paints again only the band an edit of one cell can
// have changed: the picture it leaves equals painting everything again.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/layout/text_page_area.h"
#include "printing/print_metrics_override.h"
#include "text/areas/text_area.h"
#include "text/areas/text_area_repaint.h"
#include "text/areas/text_paragraph.h"
#include "text/areas/text_position.h"
#include "text/font_description.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int kPictureWidth = 400, kPictureHeight = 600;

// A page of text above a 6 x 3 table of wrapped text whose middle column
// is the tallest in row 2, and text below it, measured on a stand-in
// printer of 300 pixels per inch and painted as the editor paints it.
struct RepaintPage {
    CTavelDoc doc;
    CActiveDocumentScope scope{&doc};
    CDC printer;
    CBitmap printerBitmap;
    CPrintMetricsOverride saved;
    CTextPageArea page{0, 0, 4, 20};
    const CRect client{0, 0, kPictureWidth, kPictureHeight};
    // 96 pixels to the inch.
    const CRect pageBox{3, 3, 3 + 384, 3 + 1920};

    RepaintPage()
    {
        printer.CreateCompatibleDC(nullptr);
        printerBitmap.Attach(::CreateBitmap(8, 8, 1, 32, nullptr));
        printer.SelectObject(&printerBitmap);
        PushPrintMetricsOverride(&saved, printer.m_hDC, 0, 0, 2550, 3300);
        SetPrintMetricsOverrideScale(300.0 / printer.GetDeviceCaps(LOGPIXELSY));
        // The printer's resolution stays while the scale follows the
        // editor's zoom, as a real printer's does.
        SetPrintMetricsOverrideDpiX(300);
        SetPrintMetricsOverrideDpiY(300);
        page.GetTextArea(0)->GetCell(0)->AddParagraph(NewParagraph("Threads for the sampler"));
        auto* table = new CTextArea;
        table->CreateTable(6, 3);
        table->SetInnerStyle(TABLE_LINE_DOT);
        table->SetBorderStyle(TABLE_LINE_SOLID);
        for (int i = 0; i < table->GetCellCount(); i++) {
            CTextCell* cell = table->GetCell(i);
            cell->DeleteAllParagraphs();
            cell->AddParagraph(NewParagraph("Stranded cotton, two strands over two threads"));
            cell->AddParagraph(NewParagraph("of evenweave"));
            if (i == 7)
                cell->AddParagraph(NewParagraph("Backstitch outlines in one strand of dark brown"));
        }
        page.AddArea(table);
        auto* after = new CTextArea;
        after->GetCell(0)->AddParagraph(NewParagraph("Finished size twelve inches"));
        page.AddArea(after);
        page.NormaliseAll(TRUE);
    }
    ~RepaintPage() { PopPrintMetricsOverride(&saved); }

    // Lays the text out on the printer, then paints it as the editor at
    // 100 % does, whose fonts take the screen's own size.
    void Paint(CDC* dc, CTextPageArea* text, const CRect* changed = nullptr)
    {
        ASSERT_TRUE(text->Layout());
        const double printerScale = 300.0 / printer.GetDeviceCaps(LOGPIXELSY);
        SetPrintMetricsOverrideScale(1.0);
        PaintEditorPage(dc, text, client, pageBox, changed);
        SetPrintMetricsOverrideScale(printerScale);
    }

    static CTextParagraph* NewParagraph(const char* text)
    {
        auto* paragraph = new CTextParagraph;
        paragraph->InsertString(-1, text);
        return paragraph;
    }
};

// A picture of the editor, painted whole or in part, read back.
struct Picture {
    CDC dc;
    CBitmap bitmap;
    Picture()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(kPictureWidth, kPictureHeight, 1, 32, nullptr));
        dc.SelectObject(&bitmap);
    }
    std::vector<unsigned> Pixels()
    {
        std::vector<unsigned> pixels(kPictureWidth * kPictureHeight);
        ::GetBitmapBits((HBITMAP)bitmap.m_hObject, (LONG)(pixels.size() * 4), pixels.data());
        return pixels;
    }
};

CTextPosition PositionIn(CTextPageArea& page, int area, int cell, int paragraph, int character)
{
    CTextPosition at(&page);
    at.area = area;
    at.cell = cell;
    at.paragraph = paragraph;
    at.character = character;
    return at;
}

struct CellEditCase {
    const char* name;
    int area, cell;
    std::function<void(CTextPageArea&)> edit;
    // Whether the rows below the cell stay, so that the band ends above
    // the picture's bottom.
    bool belowStays;
};

} // namespace

TEST(TextAreaRepaint, PaintingTheBandOfAnEditLeavesTheWholePicture)
{
    RepaintPage text;
    const CellEditCase cases[] = {
        {"a letter typed, the row keeping its height", 1, 4,
         [](CTextPageArea& p) { PositionIn(p, 1, 4, 0, 3).InsertChar('x'); }, true},
        {"Enter at the end of a cell, its row growing and the text below moving down", 1, 7,
         [](CTextPageArea& p) { PositionIn(p, 1, 7, 2, 47).InsertChar(13); }, false},
        {"Backspace joining two paragraphs, the text below moving up", 1, 7,
         [](CTextPageArea& p) { PositionIn(p, 1, 7, 2, 47).DeleteTo(PositionIn(p, 1, 7, 3, 0)); }, false},
        {"words deleted from a cell its taller neighbour holds up", 1, 6,
         [](CTextPageArea& p) { PositionIn(p, 1, 6, 0, 0).DeleteTo(PositionIn(p, 1, 6, 0, 30)); }, true},
        {"a word made bold", 1, 1,
         [](CTextPageArea& p) {
             for (int i = 0; i < 8; i++) {
                 const CTextPosition at = PositionIn(p, 1, 1, 0, i);
                 CFontDescription font(*at.GetFontDescription());
                 font.SetBold(TRUE);
                 at.SetFontDescription(font);
             }
         },
         true},
        {"a letter typed in the text above the table", 0, 0,
         [](CTextPageArea& p) { PositionIn(p, 0, 0, 0, 2).InsertChar('y'); }, true},
    };
    Picture edited, whole;
    // Glyphs drawn the first time are smoothed a little differently from
    // cached ones: every state the edits pass through is painted once
    // beforehand.
    {
        CTextPageArea warm(text.page);
        text.Paint(&whole.dc, &warm);
        for (const CellEditCase& c : cases) {
            c.edit(warm);
            warm.SetNeedsLayout(TRUE);
            text.Paint(&whole.dc, &warm);
        }
    }
    text.Paint(&edited.dc, &text.page);
    for (const CellEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned> before = edited.Pixels();
        CCellEditBand band;
        band.Begin(text.page, c.area, c.cell);
        c.edit(text.page);
        text.page.MarkCellChanged(c.area, c.cell);
        ASSERT_TRUE(text.page.Layout());
        const CRect changed = band.GetChangedRect(text.page, text.pageBox);
        EXPECT_EQ(changed.bottom < kPictureHeight, c.belowStays) << changed.top << " " << changed.bottom;
        text.Paint(&edited.dc, &text.page, &changed);
        text.page.SetNeedsLayout(TRUE);
        text.Paint(&whole.dc, &text.page);
        const std::vector<unsigned> a = edited.Pixels(), b = whole.Pixels();
        int differing = 0;
        for (size_t i = 0; i < a.size(); i++)
            differing += a[i] != b[i];
        EXPECT_EQ(differing, 0);
        EXPECT_TRUE(a != before) << "the edit shows";
    }
}

// A cell laid out anew that a partial paint leaves out still gives its
// letters the places of the new layout, which the caret and the selection
// are drawn over: "of evenweave", the short second paragraph of cell 6,
// set right-aligned starts further right than the left-aligned line
// above it, on the line where it stood.
TEST(TextAreaRepaint, ACellLaidOutAgainButNotPaintedTakesItsNewPlaces)
{
    RepaintPage text;
    Picture picture;
    text.Paint(&picture.dc, &text.page);
    CTextCell* cell = text.page.GetTextArea(1)->GetCell(6);
    const CRect first = cell->GetParagraph(0)->GetChar(0)->GetDrawnRect();
    const CTextChar* of = cell->GetParagraph(1)->GetChar(0);
    const CRect before = of->GetDrawnRect();
    ASSERT_EQ(before.left, first.left);
    // The same lines: the row and the cell stay where they were.
    cell->GetParagraph(1)->SetAlignment(ALIGN_RIGHT);
    text.page.SetNeedsLayout(TRUE);
    // Only the title above the table painted again.
    const CRect title(0, 0, kPictureWidth, 20);
    text.Paint(&picture.dc, &text.page, &title);
    EXPECT_GT(of->GetDrawnRect().left, first.left + 10);
    EXPECT_EQ(of->GetDrawnRect().top, before.top);
}
