#include "threadusage/report_dialog.h"

#include "foundation/scroll_step.h"
#include "foundation/sunken_edge.h"
#include "foundation/string_helpers.h"
#include "platform/base/global_memory.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/win_app.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/wnd.h"
#include "printing/print_page_loop.h"
#include "printing/printer_dc.h"
#include "shell/frame_commands.h"
#include "text/font_selection.h"
#include "tools/clipboard_exchange.h"

#include <algorithm>
#include <cstring>

namespace {

int LineHeightOf(HDC dc)
{
    TEXTMETRIC metrics{};
    if (!dc || !GetTextMetrics(dc, &metrics))
        return 1;
    return std::max(1, (int)(metrics.tmHeight + metrics.tmExternalLeading));
}

// The lines one printed page holds: six lines of the page stay free.
int LinesPerPrintedPage(HDC dc)
{
    return std::max(1, GetDeviceCaps(dc, VERTRES) / LineHeightOf(dc) - 6);
}

} // namespace

CReportDialog::CReportDialog(UINT templateId, CWnd* parent) : CHelpDialog(templateId, parent) {}

void CReportDialog::Write(HDC dc, int x, const char* text, BOOL right)
{
    if (m_copyMode) {
        if (m_currentLine < 0)
            return;
        while (m_copyLines.GetSize() <= m_currentLine)
            m_copyLines.Add(CString());
        TEXTMETRIC metrics{};
        if (dc)
            GetTextMetrics(dc, &metrics);
        const int average = std::max(1, (int)metrics.tmAveCharWidth);
        int column = x / average;
        if (right)
            column -= (int)std::strlen(text);
        CString line = m_copyLines[m_currentLine];
        // A text that would start inside the one before (a long thread
        // name reaching past the next column) keeps one blank from it, so
        // a name never runs into the number after it.
        if (!line.IsEmpty() && line.GetLength() >= column && line[line.GetLength() - 1] != ' ')
            line += ' ';
        while (line.GetLength() < column)
            line += ' ';
        m_copyLines[m_currentLine] = line + text;
        return;
    }
    if (m_countOnly || !dc || m_currentLine <= m_firstVisibleLine || m_currentLine > m_lastLine)
        return;
    const int y = (m_currentLine - m_firstVisibleLine - 1) * m_lineHeight;
    const int length = (int)std::strlen(text);
    SetBkMode(dc, TRANSPARENT);
    if (right) {
        SIZE size{};
        GetTextExtentPoint32(dc, text, length, &size);
        x -= size.cx;
    }
    TextOut(dc, x, y, text, length);
}

void CReportDialog::WriteText(HDC dc, int x, const char* text)
{
    Write(dc, x, text, FALSE);
}

void CReportDialog::WriteTextRight(HDC dc, int x, const char* text)
{
    Write(dc, x, text, TRUE);
}

void CReportDialog::WriteTextBlock(HDC dc, int x, CString text)
{
    CString rest = NormaliseLineBreaks(text, '\n');
    while (!rest.IsEmpty()) {
        const int end = rest.Find('\n');
        const CString line = end < 0 ? rest : rest.Left(end);
        rest = end < 0 ? CString() : rest.Mid(end + 1);
        NewLine();
        WriteText(dc, x, line);
    }
}

int CReportDialog::BeginPage(HDC dc, BOOL printing, int page)
{
    m_currentLine = 0;
    m_lineHeight = LineHeightOf(dc);
    TEXTMETRIC metrics{};
    if (dc)
        GetTextMetrics(dc, &metrics);
    if (printing) {
        const int lines = LinesPerPrintedPage(dc);
        m_firstVisibleLine = page * lines;
        m_lastLine = (page + 1) * lines;
    } else {
        m_lastLine = 10000;
    }
    return m_lineHeight * 3 / 2 + (printing ? 2 * (int)metrics.tmMaxCharWidth : 0);
}

void CReportDialog::UpdateScrolling()
{
    const int lines = CountLines();
    if (CWnd* page = GetDlgItem(kPageControl)) {
        if (HDC dc = ::GetDC(page->GetSafeHwnd())) {
            CRect client;
            page->GetClientRect(&client);
            m_visibleLines = std::max(1, client.Height() / LineHeightOf(dc) - 1);
            ::ReleaseDC(page->GetSafeHwnd(), dc);
        }
    }
    CWnd* bar = GetDlgItem(kScrollBar);
    if (!bar)
        return;
    if (lines < m_visibleLines) {
        bar->ShowWindow(SW_HIDE);
        return;
    }
    bar->ShowWindow(SW_SHOW);
    SendDlgItemMessage(kScrollBar, SBM_SETRANGE, 0, (LPARAM)(lines - m_visibleLines));
}

void CReportDialog::ScrollToTop()
{
    SendDlgItemMessage(kScrollBar, SBM_SETPOS, 0, TRUE);
    m_firstVisibleLine = 0;
}

void CReportDialog::RepaintPage()
{
    if (CWnd* page = GetDlgItem(kPageControl))
        page->Invalidate();
}

void CReportDialog::OnVScroll(int code, int position)
{
    const int lines = CountLines();
    const int current = (int)SendDlgItemMessage(kScrollBar, SBM_GETPOS);
    // A page keeps the last line of the one before in sight; the page is
    // drawn again only when the thumb is let go.
    const int next =
        ScrolledPosition(code, current, position, {1, m_visibleLines - 1, 0, lines - m_visibleLines + 1, false});
    if (next == current)
        return;
    m_firstVisibleLine = next;
    SendDlgItemMessage(kScrollBar, SBM_SETPOS, (WPARAM)next, TRUE);
    RepaintPage();
}

void CReportDialog::DrawPageControl(HDC dc, const RECT& rect)
{
    FillRect(dc, &rect, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    DrawPage(dc, FALSE, 0);
    DrawSunkenEdge(dc, rect);
}

void CReportDialog::CopyToClipboard()
{
    m_copyMode = TRUE;
    m_copyLines.RemoveAll();
    HDC screen = ::GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    const int first = m_firstVisibleLine;
    DrawPage(memory, FALSE, 0);
    m_firstVisibleLine = first;
    DeleteDC(memory);
    CopyTextLinesToClipboard(m_copyLines);
    m_copyMode = FALSE;
}

std::unique_ptr<CFontSelection> CReportDialog::SelectPageFont(HDC)
{
    return nullptr;
}

BOOL CReportDialog::PrintListing()
{
    int pages = 1;
    if (HDC printer = CreatePrinterDC()) {
        int lines = 1;
        {
            const std::unique_ptr<CFontSelection> font = SelectPageFont(printer);
            lines = LinesPerPrintedPage(printer);
        }
        pages = ListingPageCount(CountLines(), lines);
        DeletePrinterDC(printer);
    }
    pages = std::clamp(pages, 1, 0xFFFF);
    PRINTDLG pd{};
    pd.lStructSize = 66;
    pd.hwndOwner = GetMainWindowHandle();
    pd.Flags = PD_RETURNDC | PD_COLLATE;
    pd.nFromPage = pd.nMinPage = 1;
    pd.nToPage = pd.nMaxPage = (WORD)pages;
    pd.nCopies = 1;
    if (!PrintDlg(&pd))
        return TRUE;
    if (CWinApp* app = AfxGetApp(); app && pd.hDevMode) {
        if (const auto* mode = (const DEVMODE*)GlobalLock(pd.hDevMode)) {
            app->SetPrinterDeviceDefaults(*mode);
            GlobalUnlock(pd.hDevMode);
        }
    }
    BOOL printed = FALSE;
    if (pd.hDC) {
        EnableWindow(FALSE);
        const int left = GetLeftMarginPixels(pd.hDC);
        const int top = GetTopMarginPixels(pd.hDC);
        const int first = m_firstVisibleLine;
        printed = PrintPageLoop(&pd, pages, [&](CDC* dc, int page) {
            dc->SetWindowOrg(-left, -top);
            DrawPage(dc->GetSafeHdc(), TRUE, page - 1);
        });
        m_firstVisibleLine = first;
        EnableWindow(TRUE);
        DeleteDC(pd.hDC);
    }
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
    return printed;
}

LRESULT CReportDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && (int)item->CtlID == kPageControl) {
            DrawPageControl(item->hDC, item->rcItem);
            return TRUE;
        }
    }
    if (message == WM_VSCROLL && lParam && (HWND)lParam == ::GetDlgItem(GetSafeHwnd(), kScrollBar)) {
        OnVScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

BOOL CReportDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case 1085: PrintListing(); return TRUE;
        case 1189: CopyToClipboard(); return TRUE;
        default: break;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}
