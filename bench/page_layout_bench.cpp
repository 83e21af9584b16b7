// A page layout of four pages, each with two design areas and a picture
// area, painted in the view on a 1280 x 1024 memory screen: the first paint
// with every area's cache discarded (each area rendered at printer
// resolution), and the repaint from the caches; beside them one paint of
// the same design in an ordinary view at the zoom the layout shows it. And
// one mouse movement while an area is dragged (its feedback drawn and
// taken away), which should stay well under a frame (16 ms).
#include <benchmark/benchmark.h>

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "image/picture_cache.h"
#include "image/picture_readers.h"
#include "platform/base/folders.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "printing/layout/design_key_page_area.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_area_tool.h"
#include "printing/layout/page_layout.h"
#include "tools/current_tool.h"
#include "tools/tool_mouse_event.h"
#include "view/tavel_view.h"

#include "bench_screen.h"
#include "design_in_view.h"
#include "sample_design.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDesignSide = 120;

std::string TempFile(const char* name)
{
    return GetTempFolder() + "/" + name;
}

// A sample design saved as a design file, and a 200 x 150 picture.
struct LayoutFiles {
    LayoutFiles()
    {
        CTavelDoc design(1, TRUE);
        CActiveDocumentScope scope(&design);
        FillSampleDesign(design, kDesignSide, kDesignSide, 11);
        CStream* stream = OpenStream(designPath.c_str(), 0x11, FALSE);
        design.WriteDesign(stream);
        CloseStream(stream);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.Attach(::CreateBitmap(200, 150, 1, 32, nullptr));
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 200, 150, RGB(200, 120, 40));
        SaveBmpFile(picturePath.c_str(), dc.m_hDC, 200, 150, TRUE);
        dc.SelectObject(old);
    }
    ~LayoutFiles()
    {
        std::remove(designPath.c_str());
        std::remove(picturePath.c_str());
    }
    std::string designPath = TempFile("layout_bench.wxs");
    std::string picturePath = TempFile("layout_bench.bmp");
};

// The layout document in a view showing its page at 2 pixels a millimetre.
struct LayoutScene {
    LayoutScene() : stage(10, 2, false)
    {
        stage.doc->SetDesignType(0x4000);
        CPageLayout& layout = stage.doc->GetPageLayout();
        while (layout.GetPageCount() < 4)
            layout.AddPage();
        for (int p = 0; p < 4; p++) {
            CLayoutPage* page = layout.GetPage(p);
            page->AddArea(new CDesignKeyPageArea(FALSE, TRUE, files.designPath.c_str(), 0.5, 0.5, 4, 4), FALSE);
            page->AddArea(new CDesignKeyPageArea(FALSE, TRUE, files.designPath.c_str(), 4.2, 0.5, 7.7, 4), FALSE);
            page->AddArea(new CPicturePageArea(files.picturePath.c_str(), 0.5, 4.5, 4, 7, 0), FALSE);
        }
        layout.SetCurrentPage(0);
        stage.view->SetCellWidth(2);
        stage.view->SetCellHeight(2);
        stage.view->SetFirstColumn(0);
        stage.view->SetFirstRow(0);
    }
    void DiscardCaches()
    {
        CLayoutPage* page = stage.doc->GetPageLayout().GetCurrentPage();
        for (int a = 0; a < page->GetAreaCount(); a++)
            if (auto* cached = dynamic_cast<CCachedPageArea*>(page->GetArea(a)))
                cached->DiscardCache();
    }
    LayoutFiles files;
    BenchDesignInView stage;
    BenchScreen screen;
};

void BM_LayoutPageFirstPaint(benchmark::State& state)
{
    LayoutScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.DiscardCaches();
        state.ResumeTiming();
        scene.stage.view->PaintDesign(&scene.screen.dc);
    }
}
BENCHMARK(BM_LayoutPageFirstPaint)->Unit(benchmark::kMillisecond);

// The first paint of a layout as the user meets it after opening it: its
// areas have read nothing yet, so the paint reads the design files and
// decodes the picture (the picture cache emptied) as well as rendering.
void BM_LayoutOpenedFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ClearPictureCache();
        auto scene = std::make_unique<LayoutScene>();
        state.ResumeTiming();
        scene->stage.view->PaintDesign(&scene->screen.dc);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayoutOpenedFirstPaint)->Unit(benchmark::kMillisecond);

void BM_LayoutPageRepaint(benchmark::State& state)
{
    LayoutScene scene;
    scene.stage.view->PaintDesign(&scene.screen.dc);
    for (auto _ : state)
        scene.stage.view->PaintDesign(&scene.screen.dc);
}
BENCHMARK(BM_LayoutPageRepaint)->Unit(benchmark::kMillisecond);

// The reference: the same design painted once in an ordinary view, at
// about the size a design area shows it.
void BM_LayoutReferenceDesignPaint(benchmark::State& state)
{
    BenchDesignInView stage(kDesignSide, 2, false);
    FillSampleDesign(*stage.doc, kDesignSide, kDesignSide, 11);
    BenchScreen screen;
    for (auto _ : state)
        stage.view->PaintDesign(&screen.dc);
}
BENCHMARK(BM_LayoutReferenceDesignPaint)->Unit(benchmark::kMillisecond);

// One pointer movement while the first area is dragged.
void BM_LayoutAreaDragMove(benchmark::State& state)
{
    LayoutScene scene;
    CPageLayout& layout = scene.stage.doc->GetPageLayout();
    layout.GetCurrentPage()->GetArea(0)->SetSelected(TRUE);
    CPageAreaTool::Start();
    CTavelView* view = scene.stage.view;
    const int x = view->CellToPixelX(30), y = view->CellToPixelY(30);
    CPageAreaTool::OnLeftButton(x, y);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 40;
        ToolMouseEvent(x + step, y + step / 2, 0, 0, FALSE);
    }
    CPageAreaTool::Reset();
}
BENCHMARK(BM_LayoutAreaDragMove)->Unit(benchmark::kMicrosecond);

} // namespace
