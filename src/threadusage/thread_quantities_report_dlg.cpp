/*
 * Lists the thread stock as a table under two tabs, one for threads running low and one for the
 * full stock. CountLines and DrawPage both run WriteReport, so the number of lines used for
 * scrolling comes from the same code that draws them. The chosen tab is kept outside the dialog
 * and is found again when the dialog is next opened.
 */
#include "threadusage/thread_quantities_report_dlg.h"

#include "foundation/string_helpers.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/wnd.h"
#include "threads/chart_registry.h"
#include "threadusage/thread_stock.h"


namespace {

// The tab last chosen in this run of the program: 0 "Low", 1 "Full".
int g_quantitiesTab = 0;

// Threads listed without a stock recorded hold -99; the report lists only
// amounts above this.
constexpr double kLowestListedQuantity = -98.0;

} // namespace

CThreadQuantitiesReportDlg::CThreadQuantitiesReportDlg(CWnd* parent) : CReportDialog(405, parent) {}

BOOL CThreadQuantitiesReportDlg::OnInitDialog()
{
    CReportDialog::OnInitDialog();
    SendDlgItemMessage(kScrollBar, SBM_SETRANGE, 0, 100);
    const char* labels[] = {"Low", "Full"};
    for (int i = 0; i < 2; ++i) {
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(labels[i]);
        SendDlgItemMessage(kTabControl, TCM_INSERTITEM, (WPARAM)i, (LPARAM)&item);
    }
    // The tab control reports -1 when nothing is selected, so the kept number is brought back to
    // an existing tab.
    if (g_quantitiesTab >= 2 || g_quantitiesTab < 0)
        g_quantitiesTab = 0;
    SendDlgItemMessage(kTabControl, TCM_SETCURSEL, (WPARAM)g_quantitiesTab);
    Refresh();
    RepaintPage();
    return TRUE;
}

BOOL CThreadQuantitiesReportDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->idFrom == (UINT_PTR)kTabControl && header->code == TCN_SELCHANGE) {
        // This notification arrives after the selection has changed, so the control already gives
        // the new tab.
        g_quantitiesTab = (int)SendDlgItemMessage(kTabControl, TCM_GETCURSEL);
        RepaintPage();
        ScrollToTop();
        Refresh();
        return TRUE;
    }
    return CReportDialog::OnNotify(wParam, lParam, result);
}

void CThreadQuantitiesReportDlg::Refresh()
{
    UpdateScrolling();
}

// Runs the report without a device context and takes the line counter as the result. The counter
// starts from 0 each time, and the counting flag is cleared again so that the next drawing does
// draw.
int CThreadQuantitiesReportDlg::CountLines()
{
    m_currentLine = 0;
    m_countOnly = TRUE;
    WriteReport(nullptr, FALSE, 0, g_quantitiesTab != 0);
    m_countOnly = FALSE;
    return m_currentLine;
}

void CThreadQuantitiesReportDlg::DrawPage(HDC dc, BOOL printing, int page)
{
    const int indent = BeginPage(dc, printing, page);
    WriteReport(dc, printing, indent, g_quantitiesTab != 0);
}

void CThreadQuantitiesReportDlg::WriteReport(HDC dc, BOOL printing, int x, BOOL full)
{
    CThreadStock stock;
    stock.Load();
    stock.MatchAll();
    int width = 0;
    // On paper the width is that of the printer's page, on screen that of the page control. It
    // sets only the columns, so it does not affect a line count.
    if (printing && dc) {
        width = GetDeviceCaps(dc, HORZRES);
    } else if (CWnd* page = GetDlgItem(kPageControl)) {
        CRect client;
        page->GetClientRect(&client);
        width = client.Width();
    }
    // The columns start at 0, 3, 5 and 7 tenths of the width: with a width of 800 and x at 0 these
    // are 0, 240, 400 and 560.
    const int u = width / 10;
    NewLine();
    NewLine();
    WriteText(dc, x, full ? "Full Thread Report" : "Low Thread Report");
    NewLine();
    NewLine();
    WriteText(dc, x, "Range");
    WriteText(dc, x + 3 * u, "Number");
    WriteText(dc, x + 5 * u, "Current Stock");
    WriteText(dc, x + 7 * u, "Reorder Level");
    if (stock.CountMatches() == 0)
        return;
    for (int i = stock.FindNextMatch(-1); i >= 0; i = stock.FindNextMatch(i)) {
        const CThreadStockItem item = *stock.GetAt(i);
        // Written as a negation so that a quantity that is not a number is skipped too.
        if (!(item.GetQuantity() > kLowestListedQuantity))
            continue;
        // A quantity equal to its level counts as low: with a level of 5, a stock of 5 is listed
        // and 5.5 is not.
        if (!full && item.GetQuantity() > item.GetReorderLevel())
            continue;
        double unit = GetChartUnitLength(item.GetChart());
        // Without a usable unit length the amounts are shown undivided, which also avoids a
        // division by zero. With a unit of 8, a quantity of 16 is shown as 2.
        if (!(unit > 0.0))
            unit = 1.0;
        NewLine();
        WriteText(dc, x, item.GetChart());
        WriteText(dc, x + 3 * u, item.GetNumber());
        WriteText(dc, x + 5 * u, FormatNumber(item.GetQuantity() / unit));
        WriteText(dc, x + 7 * u, FormatNumber(item.GetReorderLevel() / unit));
    }
}
