// Typing in a text area: one keystroke in a 50 x 5 table of wrapped text
// (the changed cell laid out again, the rows moved, the page painted),
// beside the whole relayout and paint of the same table and the paint
// alone.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "printing/layout/text_page_area.h"
#include "text/areas/text_area.h"
#include "text/areas/text_paragraph.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A document, a 300 pixel-per-inch stand-in printer that measures, a
// screen-sized bitmap that shows, and the table.
struct TableOnPage {
    CTavelDoc document;
    CActiveDocumentScope scope{&document};
    CDC printer;
    CBitmap printerBitmap;
    CDC screen;
    CBitmap screenBitmap;
    CPrintMetricsOverride saved;
    std::unique_ptr<CTextPageArea> page;

    TableOnPage()
    {
        printer.CreateCompatibleDC(nullptr);
        printerBitmap.Attach(::CreateBitmap(8, 8, 1, 32, nullptr));
        printer.SelectObject(&printerBitmap);
        PushPrintMetricsOverride(&saved, printer.m_hDC, 0, 0, 2550, 3300);
        SetPrintMetricsOverrideScale(300.0 / printer.GetDeviceCaps(LOGPIXELSY));
        screen.CreateCompatibleDC(nullptr);
        screenBitmap.Attach(::CreateBitmap(800, 1000, 1, 32, nullptr));
        screen.SelectObject(&screenBitmap);

        page = std::make_unique<CTextPageArea>(0, 0, 7.5, 30);
        auto* table = new CTextArea;
        table->CreateTable(50, 5);
        for (int i = 0; i < table->GetCellCount(); i++)
            table->GetCell(i)->GetParagraph(0)->InsertString(0, "Stranded cotton, two strands over two threads of evenweave");
        page->RemoveArea(0);
        page->AddArea(table);
        Paint();
    }
    ~TableOnPage() { PopPrintMetricsOverride(&saved); }

    void Paint()
    {
        COutputDevice device(&screen);
        page->Draw(&device, 0, 0, 720, 2880);
    }
    // One keystroke into a cell in the table's middle: a letter typed,
    // the next time taken back.
    void Keystroke()
    {
        CTextParagraph* paragraph = page->GetTextArea(0)->GetCell(25, 2)->GetParagraph(0);
        if (typed)
            paragraph->DeleteChar(3);
        else
            paragraph->InsertChar(3, 'x');
        typed = !typed;
    }
    bool typed = false;
};

void BM_KeystrokeInTable(benchmark::State& state)
{
    TableOnPage table;
    for (auto _ : state) {
        table.Keystroke();
        table.page->MarkCellChanged(0, 25 * 5 + 2);
        table.Paint();
    }
}
BENCHMARK(BM_KeystrokeInTable)->Unit(benchmark::kMillisecond);

// The reference: the same keystroke with the whole table laid out again.
void BM_WholeTableRelayout(benchmark::State& state)
{
    TableOnPage table;
    for (auto _ : state) {
        table.Keystroke();
        table.page->SetNeedsLayout(TRUE);
        table.Paint();
    }
}
BENCHMARK(BM_WholeTableRelayout)->Unit(benchmark::kMillisecond);

// What painting alone costs, so that the layouts above can be told apart.
void BM_PaintTable(benchmark::State& state)
{
    TableOnPage table;
    for (auto _ : state)
        table.Paint();
}
BENCHMARK(BM_PaintTable)->Unit(benchmark::kMillisecond);

} // namespace
