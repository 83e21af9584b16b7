// Print Preview of a page layout shows its areas where the printed page
// has them: a blue picture placed on portrait A4 is found in the preview's
// pixels at the place its millimetres give on the page picture.
#include "../shell/shell_fixture.h"
#include "printing_test_jobs.h"

#include "platform/framework/framework_ids.h"
#include "platform/framework/print_preview.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/printers.h"
#include "platform/windows/window_capture.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "printsettings/printer_setup.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"
#include "view/tavel_view.h"

#include <climits>
#include <cstdio>
#include <string>

namespace {

// The smallest rectangle holding every pixel the test accepts; empty
// (right < left) when none does.
template <class Test> RECT PixelBounds(const WindowImage& image, Test accept)
{
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (accept(image.At(x, y))) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

// The pixels of the preview's sheet (the white page picture) alone.
struct PreviewedSheet {
    RECT bounds{};
    WindowImage pixels;
};

PreviewedSheet CaptureSheet(CPreviewView* preview)
{
    preview->UpdateWindow();
    const WindowImage image = CaptureWindow(preview->m_hWnd);
    PreviewedSheet sheet;
    sheet.bounds = PixelBounds(image, [](COLORREF c) { return c == RGB(255, 255, 255); });
    if (sheet.bounds.right <= sheet.bounds.left)
        return sheet;
    sheet.pixels.width = sheet.bounds.right - sheet.bounds.left;
    sheet.pixels.height = sheet.bounds.bottom - sheet.bounds.top;
    for (int y = sheet.bounds.top; y < sheet.bounds.bottom; ++y)
        for (int x = sheet.bounds.left; x < sheet.bounds.right; ++x)
            sheet.pixels.pixels.push_back(image.At(x, y));
    return sheet;
}

bool IsInk(COLORREF c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 200;
}

class LayoutPreviewTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        // The PDF printer prints the whole sheet: no unprintable edge.
        DEVMODE mode = DefaultDevMode(PdfPrinterName);
        mode.dmPaperSize = DMPAPER_A4;
        mode.dmOrientation = DMORIENT_PORTRAIT;
        mode.dmFields = (mode.dmFields | DM_ORIENTATION | DM_PAPERSIZE) & ~(DWORD)(DM_PAPERLENGTH | DM_PAPERWIDTH);
        app->SetPrinterDeviceDefaults(mode);
        ASSERT_TRUE(Choose(4307)); // File > New > Page Layout
        GetActiveDocument()->GetPrinterSetup().orientation = 1;
        GetActiveDocument()->GetPrinterSetup().paperSize = DMPAPER_A4;
        view = GetActiveView();
        ASSERT_NE(view, nullptr);
    }

    // Edit > Add Text typed into a rectangle dragged over millimetres
    // (c1, r1) to (c2, r2).
    void AddText(const char* text, int c1, int r1, int c2, int r2)
    {
        ScopedModalHook hook(TypeIntoTextAreaDialog(text));
        ASSERT_TRUE(Choose(4312));
        auto px = [&](int column) { return view->CellToPixelX(column) + view->GetCellWidth() / 2; };
        auto py = [&](int row) { return view->CellToPixelY(row) + view->GetCellHeight() / 2; };
        SimulateDrag(view->m_hWnd, px(c1), py(r1), px(c2), py(r2));
        Pump();
    }

    // File > Print Preview: the first page's sheet as shown; the preview
    // is closed again through its bar.
    PreviewedSheet PreviewFirstPage()
    {
        PreviewedSheet sheet;
        EXPECT_TRUE(Choose(ID_FILE_PRINT_PREVIEW));
        CPreviewView* preview = frame->m_pPreviewView;
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return sheet;
        Pump();
        sheet = CaptureSheet(preview);
        CWnd* bar = frame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
        EXPECT_NE(bar, nullptr);
        if (bar)
            bar->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, BN_CLICKED),
                             (LPARAM)bar->GetDlgItem(AFX_ID_PREVIEW_CLOSE)->m_hWnd);
        Pump();
        EXPECT_FALSE(frame->IsPrintPreview());
        return sheet;
    }

    CTavelView* view = nullptr;
};

} // namespace

TEST_F(LayoutPreviewTest, AreasShowAtTheirPlaceOnThePreviewedSheet)
{
    // A line from 10 mm across and 80 mm down to 60 mm across and 110 mm down.
    CLayoutPage* page = GetActiveDocument()->GetPageLayout().GetCurrentPage();
    page->AddArea(new CLinePageArea(0, 10 / 25.4, 80 / 25.4, 60 / 25.4, 110 / 25.4), FALSE);
    const PreviewedSheet sheet = PreviewFirstPage();
    // A4 is 210 x 297 mm.
    ASSERT_GT(sheet.pixels.width, 100);
    EXPECT_NEAR((double)sheet.pixels.height / sheet.pixels.width, 297.0 / 210.0, 0.01);
    const RECT line = PixelBounds(sheet.pixels, IsInk);
    ASSERT_GT(line.right, line.left) << "no area in the preview";
    const double across = sheet.pixels.width / 210.0, down = sheet.pixels.height / 297.0;
    EXPECT_NEAR(line.left, 10 * across, 2);
    EXPECT_NEAR(line.right, 60 * across, 2);
    EXPECT_NEAR(line.top, 80 * down, 2);
    EXPECT_NEAR(line.bottom, 110 * down, 2);
}

TEST_F(LayoutPreviewTest, TextIsPreviewedAtItsPrintedSize)
{
    AddText("Kestrel", 20, 20, 149, 59);
    ASSERT_EQ(GetActiveDocument()->GetPageLayout().GetCurrentPage()->GetAreaCount(), 1);
    const PreviewedSheet sheet = PreviewFirstPage();
    ASSERT_GT(sheet.pixels.width, 100);
    const RECT previewed = PixelBounds(sheet.pixels, IsInk);
    ASSERT_GT(previewed.right, previewed.left) << "no text in the preview";

    // The same page printed to a PDF file, rendered by poppler at the
    // preview's sheet size.
    const std::string pdf = TestRootFolder() + "/previewed text.pdf";
    ASSERT_TRUE(ChoosePrintToPdfFile(pdf));
    const std::string ink = CommandOutput("pdftoppm -f 1 -l 1 -gray -scale-to-x " + std::to_string(sheet.pixels.width) +
                                          " -scale-to-y " + std::to_string(sheet.pixels.height) + " '" + pdf +
                                          "' | convert - -threshold 78% -trim -format '%w %h %X %Y' info:");
    int width = 0, height = 0, x = 0, y = 0;
    ASSERT_EQ(std::sscanf(ink.c_str(), "%d %d %d %d", &width, &height, &x, &y), 4) << ink;
    EXPECT_NEAR(previewed.bottom - previewed.top, height, 2);
    EXPECT_NEAR(previewed.right - previewed.left, width, 3);
    EXPECT_NEAR(previewed.top, y, 2);
    EXPECT_NEAR(previewed.left, x, 2);
}
