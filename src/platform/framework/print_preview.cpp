/*
 * Shows a view's printed pages on screen by drawing each into a bitmap with the printer's measures
 * and copying it into a scroll view. DoPrintPreview hides the frame's windows, creates the bar and
 * the preview, and has SetPrintView begin the print job; OnDraw then gets its pages from
 * RenderPage. ClosePreview ends the job and brings the hidden windows back. The CPrintPreviewState
 * belongs to DoPrintPreview until everything has succeeded, then to the preview, which deletes it
 * on closing.
 */
#include "platform/framework/print_preview.h"

#include "platform/gdi/cdc.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/cprint_dialog.h"
#include "platform/framework/dialog_bar.h"
#include "platform/windows/dialog_template.h"
#include "platform/base/files.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/gdi.h"
#include "platform/framework/print_info.h"
#include "platform/gdi/printers.h"
#include "platform/windows/sys_colors.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, OnUpdateNumPageChange)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

namespace {

// In pixels, around the pages and between them.
constexpr int kPageGap = 12;
// The share of the window a page takes at each zoom level, in percent.
constexpr int kZoomPercent[] = {100, 150, 250};

void EnsurePreviewBarTemplate()
{
    // A template already registered under this ID, by the program or an earlier preview, is kept.
    if (FindDialogTemplate(AFX_IDD_PREVIEW_TOOLBAR))
        return;
    DialogTemplate bar;
    bar.id = AFX_IDD_PREVIEW_TOOLBAR;
    bar.style = WS_CHILD;
    bar.cx = 380;
    bar.cy = 18;
    struct Button {
        int id;
        const char* text;
    };
    const Button buttons[] = {
        {AFX_ID_PREVIEW_PRINT, "&Print..."}, {AFX_ID_PREVIEW_NEXT, "&Next Page"},
        {AFX_ID_PREVIEW_PREV, "Pre&v Page"}, {AFX_ID_PREVIEW_NUMPAGE, "&Two Page"},
        {AFX_ID_PREVIEW_ZOOMIN, "Zoom &In"}, {AFX_ID_PREVIEW_ZOOMOUT, "Zoom &Out"},
        {AFX_ID_PREVIEW_CLOSE, "&Close"},
    };
    // Buttons 50 wide start every 53 units, so the seventh runs from 321 to 371 and fits the bar's
    // 380. Another button needs a wider bar.
    int x = 3;
    for (const Button& entry : buttons) {
        DialogItemTemplate item;
        item.id = entry.id;
        item.className = "BUTTON";
        item.text = entry.text;
        item.style = WS_TABSTOP;
        item.x = x;
        item.y = 2;
        item.cx = 50;
        item.cy = 14;
        bar.controls.push_back(item);
        x += 53;
    }
    RegisterDialogTemplate(bar);
}

CFrameWnd* TopFrameOf(CView* view)
{
    // Climbs to the outermost frame, so the preview of a view in a nested frame fills the main
    // window. A null view gives null.
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    while (frame) {
        CFrameWnd* up = GetParentFrameOf(frame);
        if (!up)
            break;
        frame = up;
    }
    return frame;
}

} // namespace

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() = default;

BOOL CPreviewView::SetPrintView(CView* printView)
{
    m_pPrintView = printView;
    m_pPreviewInfo = std::make_unique<CPrintInfo>();
    // Set before the view is asked, so OnPreparePrinting can tell a preview from a print.
    m_pPreviewInfo->m_bPreview = TRUE;
    if (!printView->OnPreparePrinting(m_pPreviewInfo.get()))
        return FALSE;
    CPrintDialog* dialog = m_pPreviewInfo->m_pPD;
    if (!dialog->GetPrinterDC()) {
        // A preview needs only the printer's page: the PDF printer's will
        // do, writing nowhere.
        char folder[MAX_PATH] = "";
        GetTempPath(MAX_PATH, folder);
        std::string output = std::string(folder) + "preview.pdf";
        // Kept in the dialog's record, so CPrintInfo deletes it along with the job.
        dialog->m_pd.hDC = CreatePrinterContext(PdfPrinterName, output.c_str(), nullptr);
        if (!dialog->m_pd.hDC)
            return FALSE;
    }
    HDC printer = dialog->GetPrinterDC();
    m_pageSize = CSize(::GetDeviceCaps(printer, HORZRES), ::GetDeviceCaps(printer, VERTRES));
    // OnDraw divides by these sizes, so an empty page is refused here.
    if (m_pageSize.cx <= 0 || m_pageSize.cy <= 0)
        return FALSE;
    CDC dc;
    // The handle is only lent to the CDC. Detach takes it back, because the dialog's record still
    // holds it and the pages drawn later need it.
    dc.Attach(printer);
    printView->OnBeginPrinting(&dc, m_pPreviewInfo.get());
    dc.Detach();
    // From here on ClosePreview owes the view an OnEndPrinting; the failures above leave the flag
    // off.
    m_begun = true;
    m_pPreviewInfo->m_nCurPage = m_pPreviewInfo->GetFromPage();
    return TRUE;
}

UINT CPreviewView::GetCurrentPage() const
{
    return m_pPreviewInfo ? m_pPreviewInfo->m_nCurPage : 0;
}

void CPreviewView::SetCurrentPage(UINT page)
{
    if (!m_pPreviewInfo)
        return;
    UINT first = m_pPreviewInfo->GetMinPage();
    // A maximum below the minimum is raised to it, as clamp needs ordered bounds. With limits of 1
    // to 5, a request for page 6 shows page 5.
    UINT last = std::max(m_pPreviewInfo->GetMaxPage(), first);
    m_pPreviewInfo->m_nCurPage = std::clamp(page, first, last);
    Invalidate();
}

// Returns a bitmap that the caller must delete, or null if none could be made. The job's current
// page is switched to the wanted one while the view draws, then put back, so drawing a second page
// doesn't turn the preview.
HBITMAP CPreviewView::RenderPage(UINT page, int width, int height)
{
    CClientDC screen(this);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen.m_hDC, width, height);
    if (!bitmap)
        return nullptr;
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    // The old bitmap is put back before returning, because a bitmap can't be selected into two
    // contexts at once and OnDraw selects this one into its own.
    HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap);
    dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    // The page is drawn in printer pixels and shown at the preview's size;
    // what a page asks of its context (resolution, page size) the printer
    // answers, as when it prints.
    dc.m_hAttribDC = m_pPreviewInfo->m_pPD->GetPrinterDC();
    // The mode comes first, since extents have no effect in the fixed mapping modes. A page 4800
    // pixels wide in a bitmap 600 wide is then drawn at an eighth of its size.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(m_pageSize.cx, m_pageSize.cy);
    dc.SetViewportExt(width, height);
    UINT saved = m_pPreviewInfo->m_nCurPage;
    m_pPreviewInfo->m_nCurPage = page;
    m_pPreviewInfo->m_rectDraw = CRect(0, 0, m_pageSize.cx, m_pageSize.cy);
    // Undoes whatever mapping or objects the view sets while it prepares and draws the page.
    int state = dc.SaveDC();
    m_pPrintView->OnPrepareDC(&dc, m_pPreviewInfo.get());
    // OnPrepareDC can end the job by clearing this flag, and the page then stays white. It is set
    // again below so that the next page gets its chance.
    if (m_pPreviewInfo->m_bContinuePrinting)
        m_pPrintView->OnPrint(&dc, m_pPreviewInfo.get());
    dc.RestoreDC(state);
    m_pPreviewInfo->m_nCurPage = saved;
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    ::SelectObject(dc.m_hDC, old);
    return bitmap;
}

void CPreviewView::UpdateScrollSize()
{
    CRect client;
    GetClientRect(&client);
    int percent = kZoomPercent[m_nZoom];
    // At zoom level 1, a client area of 800 by 600 gives a scroll area of 1200 by 900.
    SetScrollSizes(MM_TEXT, CSize(client.Width() * percent / 100, client.Height() * percent / 100));
}

void CPreviewView::OnDraw(CDC* dc)
{
    if (!m_pPreviewInfo || !m_pPrintView)
        return;
    CRect client;
    GetClientRect(&client);
    CSize area = m_nZoom == 0 ? client.Size() : GetTotalSize();
    // Takes the larger of page area and window in each direction, so no strip is left unpainted.
    dc->FillSolidRect(0, 0, std::max<int>(area.cx, client.Width()), std::max<int>(area.cy, client.Height()),
                      ::GetSysColor(COLOR_APPWORKSPACE));
    int pages = m_nPages;
    UINT last = m_pPreviewInfo->GetMaxPage();
    // The last page has no neighbour, so it is shown alone; m_nPages keeps the user's choice for
    // the other pages.
    if (m_pPreviewInfo->m_nCurPage + 1 > last)
        pages = 1;
    // Each page as large as fits, keeping the paper's proportions.
    int slotWidth = (area.cx - kPageGap * (pages + 1)) / pages;
    // Gaps lie outside and between the pages: an area 824 wide leaves two pages (824 - 36) / 2 =
    // 394 each.
    int slotHeight = area.cy - 2 * kPageGap;
    if (slotWidth <= 0 || slotHeight <= 0)
        return;
    double scale = std::min((double)slotWidth / m_pageSize.cx, (double)slotHeight / m_pageSize.cy);
    // At least one pixel, as a very small scale would otherwise round down to an empty bitmap.
    int width = std::max(1, (int)(m_pageSize.cx * scale));
    int height = std::max(1, (int)(m_pageSize.cy * scale));
    for (int i = 0; i < pages; ++i) {
        HBITMAP page = RenderPage(m_pPreviewInfo->m_nCurPage + (UINT)i, width, height);
        if (!page)
            continue;
        // Centres the page in its slot; the second slot starts one slot width and one gap further
        // right.
        int x = kPageGap + i * (slotWidth + kPageGap) + (slotWidth - width) / 2;
        int y = kPageGap + (slotHeight - height) / 2;
        // A black rectangle three pixels down and right, painted before the page, shows as its
        // shadow.
        dc->FillSolidRect(x + 3, y + 3, width, height, RGB(0, 0, 0));
        CDC images;
        images.CreateCompatibleDC(dc);
        HGDIOBJ old = ::SelectObject(images.m_hDC, page);
        ::BitBlt(dc->m_hDC, x, y, width, height, images.m_hDC, 0, 0, SRCCOPY);
        ::SelectObject(images.m_hDC, old);
        ::DeleteObject(page);
    }
}

void CPreviewView::OnNextPage()
{
    SetCurrentPage(GetCurrentPage() + 1);
}

void CPreviewView::OnPrevPage()
{
    // Pages are unsigned and 0 stands for no job, so neither 0 nor 1 may be counted down.
    if (GetCurrentPage() > 1)
        SetCurrentPage(GetCurrentPage() - 1);
}

void CPreviewView::OnNumPageChange()
{
    m_nPages = m_nPages == 1 ? 2 : 1;
    Invalidate();
}

void CPreviewView::OnZoomIn()
{
    // Level 2 is the last entry of kZoomPercent.
    if (m_nZoom < 2)
        ++m_nZoom;
    UpdateScrollSize();
    Invalidate();
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoom > 0)
        --m_nZoom;
    UpdateScrollSize();
    Invalidate();
}

void CPreviewView::OnUpdateNextPage(CCmdUI* item)
{
    // Looks at the last page in view: with pages 4 and 5 of 5 showing, there is nothing further to
    // turn to.
    item->Enable(m_pPreviewInfo && GetCurrentPage() + (UINT)(m_nPages - 1) < m_pPreviewInfo->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* item)
{
    item->Enable(m_pPreviewInfo && GetCurrentPage() > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* item)
{
    item->SetText(m_nPages == 1 ? "&Two Page" : "&One Page");
    item->Enable(m_pPreviewInfo && m_pPreviewInfo->GetMaxPage() > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* item)
{
    item->Enable(m_nZoom < 2);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* item)
{
    item->Enable(m_nZoom > 0);
}

void CPreviewView::OnPreviewClose()
{
    ClosePreview();
}

void CPreviewView::OnPreviewPrint()
{
    CView* view = m_pPrintView;
    // Fetched before the preview closes, because ClosePreview destroys this window.
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    ClosePreview();
    // Posted, not sent, so printing starts only after this command has returned.
    if (frame)
        frame->PostMessage(WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPreviewView::ClosePreview()
{
    CFrameWnd* frame = m_pFrame;
    // A preview not installed in its frame, or already closed, has nothing to undo.
    if (!frame || frame->m_pPreviewView != this)
        return;
    // The job ends first, while the print info and its printer context still exist.
    if (m_begun && m_pPrintView && m_pPreviewInfo) {
        CDC dc;
        dc.Attach(m_pPreviewInfo->m_pPD->GetPrinterDC());
        m_pPrintView->OnEndPrinting(&dc, m_pPreviewInfo.get());
        dc.Detach();
        m_begun = false;
    }
    CPrintPreviewState* state = m_pPreviewState;
    // The frame lets go of the preview before any window is destroyed.
    frame->m_pPreviewView = nullptr;
    if (m_pToolBar) {
        m_pToolBar->m_bAutoDelete = TRUE;
        m_pToolBar->DestroyWindow();
        m_pToolBar = nullptr;
    }
    frame->OnSetPreviewMode(FALSE, state);
    if (state) {
        for (HWND hwnd : state->hiddenWindows) {
            // A window hidden at the start may have been destroyed during the preview.
            if (IsWindow(hwnd))
                ::ShowWindow(hwnd, SW_SHOWNA);
        }
    }
    delete state;
    m_pPreviewState = nullptr;
    m_pFrame = nullptr;
    // Nothing after this touches a member, since destroying the window can free the view; the
    // frame is a local for that reason.
    DestroyWindow();
    frame->RecalcLayout();
}

BOOL DoPrintPreview(UINT barTemplateId, CView* printView, CRuntimeClass* previewViewClass,
                    CPrintPreviewState* state)
{
    // Takes over the caller's state at once, so the early returns below free it as well.
    std::unique_ptr<CPrintPreviewState> owned(state ? state : new CPrintPreviewState);
    CFrameWnd* frame = TopFrameOf(printView);
    // A frame holds one preview at a time.
    if (!frame || frame->m_pPreviewView)
        return FALSE;
    if (barTemplateId == AFX_IDD_PREVIEW_TOOLBAR)
        EnsurePreviewBarTemplate();
    if (!previewViewClass)
        previewViewClass = RUNTIME_CLASS(CPreviewView);
    auto* preview = CreateObjectOfKind<CPreviewView>(previewViewClass, RUNTIME_CLASS(CPreviewView));
    if (!preview)
        return FALSE;
    frame->OnSetPreviewMode(TRUE, owned.get());
    // The frame's bars and client windows make room for the preview.
    for (HWND child = ::GetWindow(frame->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Only windows visible now are noted, so those already hidden stay hidden afterwards. The
        // bar and the preview don't exist yet and so aren't among them.
        if (::GetWindowLong(child, GWL_STYLE) & WS_VISIBLE) {
            owned->hiddenWindows.push_back(child);
            ::ShowWindow(child, SW_HIDE);
        }
    }
    auto* bar = new CDialogBar;
    CRect client;
    frame->GetLayoutRect(client);
    if (!bar->Create(frame, barTemplateId, WS_VISIBLE | CBRS_TOP, AFX_IDW_PREVIEW_BAR) ||
        !preview->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, frame, AFX_IDW_PANE_FIRST + 1, nullptr)) {
        // If the bar fails, the preview's Create is not even tried, so each is checked by its
        // handle: with a window it goes through DestroyWindow, without one it is deleted directly.
        if (bar->m_hWnd) {
            bar->m_bAutoDelete = TRUE;
            bar->DestroyWindow();
        } else {
            delete bar;
        }
        if (!preview->m_hWnd)
            delete preview;
        else
            preview->DestroyWindow();
        for (HWND hwnd : owned->hiddenWindows)
            ::ShowWindow(hwnd, SW_SHOWNA);
        frame->OnSetPreviewMode(FALSE, owned.get());
        return FALSE;
    }
    // These links come before SetPrintView, because ClosePreview needs both frame links to clean
    // up if it fails.
    preview->m_pFrame = frame;
    preview->m_pToolBar = bar;
    preview->m_pPreviewState = owned.get();
    frame->m_pPreviewView = preview;
    if (!preview->SetPrintView(printView)) {
        // Taken away so that ClosePreview doesn't delete the state still held by owned. The hidden
        // windows are therefore shown again here.
        preview->m_pPreviewState = nullptr;
        preview->ClosePreview();
        for (HWND hwnd : owned->hiddenWindows)
            ::ShowWindow(hwnd, SW_SHOWNA);
        return FALSE;
    }
    // The preview is now the state's only owner.
    owned.release();
    frame->RecalcLayout();
    // Measured after the layout, since the scroll area is a percentage of the final client size.
    preview->UpdateScrollSize();
    bar->OnUpdateCmdUI(frame, FALSE);
    return TRUE;
}
