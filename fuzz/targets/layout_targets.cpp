// Fuzz target of the page layout reader: a layout's pages with their text,
// picture, design and line areas, as chunk 250 of a design file and the
// clipboard's page-area format carry them.
#include "fuzz/targets/fuzz_support.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "printing/layout/design_key_page_area.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "printing/layout/text_page_area.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "platform/framework/application_runtime.h"
#include "platform/gdi/cdc.h"

namespace {

// One layout document for the process: making a document reads the
// settings of every part it holds, many times the cost of reading a layout.
// Each input is read into a layout of its own, which starts empty.
CTavelDoc& LayoutDocument()
{
    static CTavelDoc* const document = new CTavelDoc(0x4000, TRUE);
    return *document;
}

void RunPageLayout(const uint8_t* data, size_t size)
{
    CTavelDoc& document = LayoutDocument();
    CActiveDocumentScope scope(&document);
    FuzzInput input(data, size);
    CPageLayout layout(&document);
    layout.Load(input.stream());
    long long areas = 0;
    for (int p = 0; p < layout.GetPageCount(); p++) {
        const CLayoutPage* page = layout.GetPage(p);
        areas += page->GetAreaCount();
        for (int a = 0; a < page->GetAreaCount(); a++) {
            if (const auto* picture = dynamic_cast<const CPicturePageArea*>(page->GetArea(a)); picture && picture->HasPixels())
                FuzzCheck((size_t)picture->GetPictureWidth() * picture->GetPictureHeight() * 3 <= size,
                          "every pixel read is backed by the bytes read");
        }
    }
    FuzzCheck((size_t)layout.GetPageCount() <= size / 4 + 1, "every page read is backed by the bytes read");
    FuzzCheck((size_t)areas <= size / 8 + 1, "every area read is backed by the bytes read");
    // What was read is written again.
    WrittenBytes([&](CStream* s) { layout.Save(s); });
    // The first page as the file browser draws its thumbnail, small and
    // without frames, every area in place.
    if (CLayoutPage* page = layout.GetPage(0)) {
        EnsurePlatformStarted();
        ScopedModalHook answer(AnswerEveryModal());
        FuzzCanvas canvas(64, 64);
        COutputDevice device(CDC::FromHandle(canvas.dc()));
        const double saved = GetPrintMetricsOverrideScale();
        SetPrintMetricsOverrideScale(0.05);
        page->Draw(&device, 0.0, 0.0, 0.05, TRUE, TRUE);
        SetPrintMetricsOverrideScale(saved);
    }
}

void SeedPageLayout(std::vector<FuzzBytes>* out)
{
    CTavelDoc document(0x4000, TRUE);
    CActiveDocumentScope scope(&document);
    CPageLayout& layout = document.GetPageLayout();
    if (layout.GetPageCount() == 0)
        layout.AddPage();
    CLayoutPage* page = layout.GetPage(0);
    auto* text = new CTextPageArea(0.5, 0.5, 4, 2);
    text->SetPlainText("Autumn sampler\nworked in two colours");
    text->SetLinkId(2);
    page->AddArea(text, FALSE);
    page->AddArea(new CLinePageArea(1, 0.5, 2.5, 6, 2.5), FALSE);
    page->AddArea(new CPicturePageArea("C:\\pictures\\logo.bmp", 4, 3, 6, 5, 90), FALSE);
    page->AddArea(new CDesignKeyPageArea(TRUE, TRUE, "C:\\designs\\rose.wxs", 0.5, 3, 3.5, 7), FALSE);
    layout.AddPage();
    layout.GetPage(1)->AddArea(new CLinePageArea(3, 0, 0, 2, 0), FALSE);
    out->push_back(WrittenBytes([&](CStream* s) { layout.Save(s); }));
}

} // namespace

void AddLayoutFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"page_layout", RunPageLayout, SeedPageLayout});
}
