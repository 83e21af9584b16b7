// Cancel in the "Printing" window while a page of the program's own page
// loop is drawn: the rows of cells not yet drawn are left out, and the job
// is abandoned.
#include "../shell/shell_fixture.h"

#include "chart/cell.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/printers.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "printing/print_page_loop.h"
#include "printing/print_page_renderer.h"
#include "printing/print_page_state.h"
#include "printing/print_pagination.h"
#include "printing/printing_dialog.h"
#include "support/bare_print_options.h"
#include "support/pdf_printer_answer.h"

#include <cstdio>
#include <string>

namespace {

// The page is drawn on a white bitmap of 400 x 400 pixels standing in for
// the printer's page at 100 dots an inch, so that what was drawn can be
// counted: the printer itself keeps nothing of an abandoned job.
struct CountedPage {
    CountedPage()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(400, 400, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 400, 400, RGB(255, 255, 255));
    }
    ~CountedPage() { dc.SelectObject(old); }
    void Render()
    {
        CPrintMetricsOverride saved;
        PushPrintMetricsOverride(&saved, dc.m_hDC, 0, 0, 400, 400);
        SetPrintMetricsOverrideDpiX(100);
        SetPrintMetricsOverrideDpiY(100);
        int l = 0, t = 0, r = 0, b = 0;
        GetPrintArea(&l, &t, &r, &b);
        CPrintPageInfo info;
        CalcPrintPageInfo(&dc, &info, r - l, b - t);
        {
            COutputDevice device(&dc);
            RenderPrintPage(&device, &info, 1, 0, 1.0);
        }
        SetPrintMetricsOverrideDpiX(-1);
        SetPrintMetricsOverrideDpiY(-1);
        PopPrintMetricsOverride(&saved);
    }
    int Inked()
    {
        int inked = 0;
        for (int y = 0; y < 400; y += 2)
            for (int x = 0; x < 400; x += 2)
                inked += (dc.GetPixel(x, y) & 0xFFFFFF) != RGB(255, 255, 255);
        return inked;
    }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

} // namespace

TEST_F(ShellTest, CancelInThePrintingWindowStopsTheRowsOfThePageBeingDrawn)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    // A block of 30 x 30 stitched squares, printed alone: no grid, no key,
    // no numbers, no title.
    SwitchOffPrintOptions(doc->GetPrintOptions());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            doc->SetCellAt(x, y, CCell(1));
    const std::string pdf = TestRootFolder() + "/cancelled-rows.pdf";
    std::remove(pdf.c_str());
    ModalRecorder printer(PrintDialogToPdfFile(pdf));
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "left alone");
        PRINTDLG pd{};
        ASSERT_TRUE(RunPagesPrintDialog(&pd, 1));
        CountedPage page;
        HWND dialogAfterPage = nullptr;
        const BOOL printed = PrintPageLoop(&pd, 1, [&](CDC*, int) {
            // The user's click on Cancel waits in the window's queue while
            // the page is drawn.
            if (cancel)
                PostMessage(GetPrintingDialog(), WM_COMMAND, IDCANCEL, 0);
            page.Render();
            dialogAfterPage = GetPrintingDialog();
        }, "Rose", nullptr);
        if (cancel) {
            // The window took the click during the page, before any row
            // of cells was drawn.
            EXPECT_FALSE(printed);
            EXPECT_EQ(dialogAfterPage, nullptr);
            EXPECT_EQ(page.Inked(), 0);
        } else {
            EXPECT_TRUE(printed);
            EXPECT_NE(dialogAfterPage, nullptr);
            // 30 squares fitted to the page: most of it is stitched.
            EXPECT_GT(page.Inked(), 10000);
        }
        // Whatever prints next is not cancelled.
        EXPECT_FALSE(IsPrintCancelled());
        DeleteDC(pd.hDC);
        FreePrintDialogBlocks(&pd);
    }
    std::remove(pdf.c_str());
}
