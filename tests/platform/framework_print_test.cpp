// The view's print path: the print dialog (through the modal hook), the
// page range, the calls of a job and the pages that reach the printer.
#include "platform/gdi/cdc.h"
#include "platform/framework/cprint_dialog.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/framework_ids.h"
#include "platform/base/modal_hook.h"
#include "platform/base/paths.h"
#include "platform/framework/print_info.h"
#include "platform/framework/print_preview.h"
#include "platform/windows/window.h"
#include "platform/gdi/printers.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"

#include "support/pdf_pages.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// CPrintView logs every printing call here, and the tests compare the log with the expected order.
// A job starts with OnPreparePrinting, which reaches the print dialog that a modal hook answers,
// then runs OnBeginPrinting, OnPrint once a page and OnEndPrinting. Preview makes the same calls,
// but its pages are printed when the preview window paints and the job ends when it closes. The
// log is global, so SetUp empties it for each test.
std::vector<std::string> g_printCalls;

class CPrintDoc : public CDocument {
    DECLARE_DYNCREATE(CPrintDoc)
};
IMPLEMENT_DYNCREATE(CPrintDoc, CDocument)

class CPrintView : public CView {
    // Lets the framework create the view from its runtime class, which is all that SetUp hands
    // over.
    DECLARE_DYNCREATE(CPrintView)
public:
    void OnDraw(CDC* dc) override { dc->Rectangle(10, 10, 200, 200); }
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        // Logged before the dialog comes up, so a cancelled job still leaves this entry.
        g_printCalls.push_back("prepare");
        // Has to come before DoPreparePrinting, which offers this limit in the dialog; the first
        // test sees it as askedMax.
        info->SetMaxPage(3);
        // The result decides whether the job goes on; cancelling the dialog ends it here.
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(CDC*, CPrintInfo* info) override
    {
        g_printCalls.push_back("begin " + std::to_string(info->GetFromPage()) + "-" + std::to_string(info->GetToPage()));
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        g_printCalls.push_back("page " + std::to_string(info->m_nCurPage));
        // The base class calls OnDraw, so each page gets the rectangle.
        CView::OnPrint(dc, info);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { g_printCalls.push_back("end"); }
};
IMPLEMENT_DYNCREATE(CPrintView, CView)

class FrameworkPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_printCalls.clear();
        document = new CPrintDoc;
        // The title becomes the name of the print job, and the first test looks for it in the
        // finished PDF.
        document->SetTitle("Rose sampler");
        CCreateContext context;
        // LoadFrame uses the context to create the view and attach it to the document.
        context.m_pNewViewClass = RUNTIME_CLASS(CPrintView);
        context.m_pCurrentDoc = document;
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(240, WS_OVERLAPPEDWINDOW, nullptr, &context));
        ASSERT_NE(frame->GetActiveView(), nullptr);
    }
    void TearDown() override
    {
        // Otherwise the document would delete itself when its last view closes, and the delete
        // below would free it a second time.
        document->m_bAutoDelete = FALSE;
        if (IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        delete document;
    }

    CWinApp app{"PrintTest"};
    CDocument* document = nullptr;
    CFrameWnd* frame = nullptr;
};

TEST_F(FrameworkPrint, PrintCommandPrintsTheChosenPagesToTheDialogsPrinter)
{
    const std::string native = TestRootFolder() + "/view pages.pdf";
    // Stays 0 if the hook is never asked, so the check for 3 also proves that the dialog came up.
    int askedMax = 0;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::PrintDialog)
            return std::nullopt;
        auto* print = static_cast<PrintDialogRequest*>(request.data);
        askedMax = print->maxPage;
        print->printer = PdfPrinterName;
        print->outputFile = WindowsPathFromNative(native);
        // Makes the from and to pages count; the job then covers 2 to 3 of the 3 pages.
        print->range = PD_PAGENUMS;
        print->fromPage = 2;
        print->toPage = 3;
        return IDOK;
    });
    // Sent, not posted, so the whole job is over and the file can be read when the call returns.
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    EXPECT_EQ(askedMax, 3);
    EXPECT_EQ(g_printCalls, (std::vector<std::string>{"prepare", "begin 2-3", "page 2", "page 3", "end"}));
    // The path contains a space and needs the quotes. Error output is joined in, so a failing
    // check prints it.
    const std::string info = CommandOutput("pdfinfo '" + native + "' 2>&1");
    size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    // "Pages:" is 6 characters long; stoi skips the blanks after it and reads the number.
    EXPECT_EQ(std::stoi(info.substr(pages + 6)), 2) << info;
    EXPECT_NE(info.find("Rose sampler"), std::string::npos) << info;
}

TEST_F(FrameworkPrint, CancelledDialogPrintsNothing)
{
    ScopedModalHook hook([](const ModalRequest& request) -> std::optional<INT_PTR> {
        return request.kind == ModalKind::PrintDialog ? std::optional<INT_PTR>(IDCANCEL) : std::nullopt;
    });
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    // Without a begin there is no end either.
    EXPECT_EQ(g_printCalls, (std::vector<std::string>{"prepare"}));
}

TEST_F(FrameworkPrint, PreviewShowsPagesUnderItsBarAndGivesTheFrameBackOnClose)
{
    CView* view = frame->GetActiveView();
    ASSERT_TRUE(view->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, view, nullptr, nullptr));
    CPreviewView* preview = frame->m_pPreviewView;
    ASSERT_NE(preview, nullptr);
    // The printed view is only hidden, not destroyed, because it still draws the pages and returns
    // later.
    EXPECT_FALSE(view->GetStyle() & WS_VISIBLE);
    CWnd* bar = frame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetStyle() & WS_VISIBLE);
    // On the first page only Prev is disabled.
    EXPECT_FALSE(bar->GetDlgItem(AFX_ID_PREVIEW_PREV)->IsWindowEnabled());
    EXPECT_TRUE(bar->GetDlgItem(AFX_ID_PREVIEW_NEXT)->IsWindowEnabled());

    // Invalidating and updating forces the paint at once, and the paint is what prints the page.
    preview->Invalidate();
    preview->UpdateWindow();
    // No dialog narrows the range here, so it runs from 1 to the maximum of 3, yet only the page
    // on show is printed.
    EXPECT_EQ(g_printCalls, (std::vector<std::string>{"prepare", "begin 1-3", "page 1"}));
    // The bar's buttons reach the preview through the frame.
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_NEXT, BN_CLICKED),
                     (LPARAM)bar->GetDlgItem(AFX_ID_PREVIEW_NEXT)->m_hWnd);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE, 0);
    // The command switches from one page at a time to two.
    EXPECT_EQ(preview->GetPagesShown(), 2);
    g_printCalls.clear();
    preview->Invalidate();
    preview->UpdateWindow();
    // With page 2 current and two pages shown, the paint prints 2 and 3. The job is already open,
    // so it is neither prepared nor begun again.
    EXPECT_EQ(g_printCalls, (std::vector<std::string>{"page 2", "page 3"}));

    // Closing the frame ends the preview only.
    g_printCalls.clear();
    frame->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(frame->m_hWnd));
    EXPECT_EQ(frame->m_pPreviewView, nullptr);
    // Closing supplies the end that matches the begin made when the preview opened.
    EXPECT_EQ(g_printCalls, (std::vector<std::string>{"end"}));
    EXPECT_TRUE(view->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PREVIEW_BAR), nullptr);
}

} // namespace
