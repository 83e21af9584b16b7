// Fuzz target of the formatted text reader: a page text area with its text
// areas, cells, paragraphs, characters and styles, as the clipboard's
// private text-area format carries it; small texts are also laid out.
#include "fuzz/targets/fuzz_support.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/print_metrics_override.h"
#include "printing/layout/text_page_area.h"
#include "text/areas/text_area.h"
#include "text/areas/text_paragraph.h"
#include "text/font_description.h"

namespace {

// Layout costs grow with the square of a paragraph's run: only texts as
// small as labels are laid out.
constexpr int kLaidOutCharacters = 400;

void RunTextArea(const uint8_t* data, size_t size)
{
    CTavelDoc document;
    CActiveDocumentScope scope(&document);
    FuzzInput input(data, size);
    CTextPageArea page(0, 0, 3, 2);
    page.Load(input.stream());
    long long characters = 0;
    long long cells = 0;
    for (int a = 0; a < page.GetAreaCount(); a++) {
        const CTextArea* area = page.GetTextArea(a);
        cells += area->GetCellCount();
        FuzzCheck((long long)area->GetRows() * area->GetColumns() == area->GetCellCount(),
                  "a text area's grid matches its cells");
        FuzzCheck((size_t)area->GetCellCount() <= size / 4 + 1, "every cell read is backed by the bytes read");
        for (int c = 0; c < area->GetCellCount(); c++) {
            const CTextCell* cell = area->GetCell(c);
            for (int p = 0; p < cell->GetParagraphCount(); p++)
                characters += cell->GetParagraph(p)->GetCharCount();
        }
    }
    // A stored character takes at least 16 bytes; a cell the grid needs but
    // the bytes lack (an area of no cells, a row left short) is made with
    // its paragraph mark, one character that no byte backs.
    FuzzCheck((size_t)characters <= size / 16 + (size_t)cells + 1,
              "every character read is backed by the bytes read or is a made cell's mark");
    if (characters > kLaidOutCharacters)
        return;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(8, 8, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    CPrintMetricsOverride saved;
    PushPrintMetricsOverride(&saved, dc.m_hDC, 0, 0, 900, 600);
    page.Layout();
    PopPrintMetricsOverride(&saved);
    dc.SelectObject(old);
}

void SeedTextArea(std::vector<FuzzBytes>* out)
{
    CTavelDoc document;
    CActiveDocumentScope scope(&document);
    CFontDescription bold;
    bold.SetBold(TRUE);
    document.GetFontList().FindOrAdd(bold);

    CTextPageArea page(0, 0, 3, 2);
    page.SetPlainText("Threads\tused\nDMC 310 black");
    auto* table = new CTextArea;
    table->CreateTable(2, 3);
    table->SetBorderStyle(TABLE_LINE_SOLID);
    table->GetCell(0)->GetParagraph(0)->InsertString(0, "Key");
    table->GetCell(1)->GetParagraph(0)->InsertSymbol(0, 0, 12);
    table->GetCell(2)->GetParagraph(0)->InsertSymbol(0, 2, 3);
    CParagraphStyle style;
    style.alignment = ALIGN_JUSTIFIED;
    style.lineRule = LINE_AT_LEAST;
    style.specialIndent = INDENT_HANGING;
    table->GetCell(4)->GetParagraph(0)->SetStyle(style);
    CCellStyle cell;
    cell.autoFit = FALSE;
    cell.rowRule = ROW_EXACTLY;
    table->ApplyCellStyle(4, cell);
    page.AddArea(table);
    page.SetRotation(1);
    page.NormaliseAll(TRUE);
    out->push_back(WrittenBytes([&](CStream* s) { page.Save(s); }));
}

} // namespace

void AddTextFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"text_area", RunTextArea, SeedTextArea});
}
