// Typing in a text area: one keystroke in a 50 x 5 table of wrapped text
// (the changed cell laid out again, the rows moved, the page painted),
// beside the whole relayout and paint of the same table and the paint
// alone; then the same as the Text Area editor paints it, where an edit
// of one cell paints again only the band it can have changed, beside the
// editor painting everything and the whole relayout.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "printing/layout/text_page_area.h"
#include "text/areas/text_area.h"
#include "text/areas/text_area_repaint.h"
#include "text/areas/text_paragraph.h"
#include "text/areas/text_position.h"
#include "text/font_description.h"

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
        // The printer's resolution stays while the editor's paint sets the
        // scale of its zoom, as a real printer's does.
        SetPrintMetricsOverrideDpiX(300);
        SetPrintMetricsOverrideDpiY(300);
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
    // The editor's picture of the page, scrolled so that the edited
    // cell's row shows: whole, or only inside changed.
    void PaintEditor(const CRect* changed)
    {
        page->Layout();
        // The editor at 100 %: its fonts take the screen's own size.
        const double printerScale = GetPrintMetricsOverrideScale();
        SetPrintMetricsOverrideScale(1.0);
        PaintEditorPage(&screen, page.get(), kClient, kPageBox, changed);
        SetPrintMetricsOverrideScale(printerScale);
    }
    static inline const CRect kClient{0, 0, 800, 1000};
    static inline const CRect kPageBox{3, 3 - 900, 723, 2883 - 900};
    CTextPosition At(int paragraph, int character)
    {
        CTextPosition at(page.get());
        at.cell = kCell;
        at.paragraph = paragraph;
        at.character = character;
        return at;
    }
    // An edit of the middle cell as the editor makes it: the band noted,
    // the edit, the cell laid out again and the band painted.
    // A band that does not show would leave nothing to paint: the run
    // fails then.
    template <typename Edit>
    void EditInEditor(benchmark::State& state, Edit edit)
    {
        CCellEditBand band;
        band.Begin(*page, 0, kCell);
        edit();
        page->MarkCellChanged(0, kCell);
        page->Layout();
        const CRect changed = band.GetChangedRect(*page, kPageBox);
        PaintEditor(&changed);
        if (CRect shown; !shown.IntersectRect(&changed, &kClient))
            state.SkipWithError("the edited cell is not shown");
    }
    static constexpr int kCell = 25 * 5 + 2;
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

// The editor: a letter typed or taken back in the middle cell, only its
// band painted again.
void BM_EditorKeystrokeInTable(benchmark::State& state)
{
    TableOnPage table;
    table.PaintEditor(nullptr);
    for (auto _ : state)
        table.EditInEditor(state, [&table] { table.Keystroke(); });
}
BENCHMARK(BM_EditorKeystrokeInTable)->Unit(benchmark::kMillisecond);

// The editor as it was: the same keystroke, the cell laid out again and
// the whole picture painted.
void BM_EditorKeystrokeWholePaint(benchmark::State& state)
{
    TableOnPage table;
    table.PaintEditor(nullptr);
    for (auto _ : state) {
        table.Keystroke();
        table.page->MarkCellChanged(0, TableOnPage::kCell);
        table.PaintEditor(nullptr);
    }
}
BENCHMARK(BM_EditorKeystrokeWholePaint)->Unit(benchmark::kMillisecond);

// The reference: the keystroke with the whole text laid out again and
// painted.
void BM_EditorWholeRelayout(benchmark::State& state)
{
    TableOnPage table;
    table.PaintEditor(nullptr);
    for (auto _ : state) {
        table.Keystroke();
        table.page->SetNeedsLayout(TRUE);
        table.PaintEditor(nullptr);
    }
}
BENCHMARK(BM_EditorWholeRelayout)->Unit(benchmark::kMillisecond);

// Enter splits the middle cell's paragraph, the next time Backspace joins
// it again: its row grows or shrinks, so everything below moves and is
// painted again.
void BM_EditorEnterAndBackspaceInTable(benchmark::State& state)
{
    TableOnPage table;
    table.PaintEditor(nullptr);
    bool split = false;
    for (auto _ : state) {
        table.EditInEditor(state, [&] {
            if (split)
                table.At(0, 3).DeleteTo(table.At(1, 0));
            else
                table.At(0, 3).InsertChar(13);
        });
        split = !split;
    }
}
BENCHMARK(BM_EditorEnterAndBackspaceInTable)->Unit(benchmark::kMillisecond);

// Bold set on and off a word of the middle cell.
void BM_EditorBoldWordInTable(benchmark::State& state)
{
    TableOnPage table;
    table.PaintEditor(nullptr);
    bool bold = false;
    for (auto _ : state) {
        bold = !bold;
        table.EditInEditor(state, [&] {
            for (int i = 0; i < 8; i++) {
                const CTextPosition at = table.At(0, i);
                CFontDescription font(*at.GetFontDescription());
                font.SetBold(bold);
                at.SetFontDescription(font);
            }
        });
    }
}
BENCHMARK(BM_EditorBoldWordInTable)->Unit(benchmark::kMillisecond);

} // namespace
