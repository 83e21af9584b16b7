/*
 * Reorders the thread charts that the current key shows, while carrying the remaining charts along
 * unseen. The constructor copies the stored order into m_names and moves the charts found in a
 * freshly built key table to the front, m_used of them. Fill and Move work only on that front
 * part, and OnOK writes the whole vector back, so no chart drops out of the stored order.
 */
#include "printsettings/chart_order_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/windows/control_messages.h"
#include "threadusage/colour_key_table.h"

#include <utility>

namespace {

constexpr int kChartList = 1020;
constexpr int kMoveUp = 1051;
constexpr int kMoveDown = 1052;

} // namespace

CChartOrderDlg::CChartOrderDlg(CWnd* parent) : CHelpTopicDialog(282, parent, "Print Settings: Chart Order:")
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CChartOrderList& order = document->GetPrintSettings().GetChartOrder();
    for (int i = 0; i < order.GetCount(); ++i)
        m_names.push_back(order.GetAt(i));
    CColourKeyTable table(document, 0);
    table.Build(FALSE, FALSE, FALSE);
    table.BuildStitchRows(225);
    table.RemoveEmptyColumns(FALSE);
    // The charts the key shows move to the front, in the order they stand.
    for (size_t i = 0; i < m_names.size(); ++i)
        for (int column = 1; column < table.GetColumnCount(); ++column) {
            CString title;
            table.GetColumnTitle(&title, column);
            if (m_names[i] == title) {
                // m_used never exceeds i, so the swap only moves back a name already looked at.
                // With A, B, C, D and only B and D used, the result is B, D, C, A: the used names
                // keep their order, the others may not.
                std::swap(m_names[i], m_names[(size_t)m_used]);
                ++m_used;
                // Stops at the first match, so a chart heading several columns is counted once.
                break;
            }
        }
}

BOOL CChartOrderDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    Fill(0);
    return TRUE;
}

void CChartOrderDlg::Fill(int selection)
{
    // The rows must stand in m_names order, because Move uses the selected row as an index.
    SendDlgItemMessage(kChartList, LB_RESETCONTENT);
    for (int i = 0; i < m_used; ++i)
        SendDlgItemMessage(kChartList, LB_ADDSTRING, 0, (LPARAM)(const char*)m_names[(size_t)i]);
    SendDlgItemMessage(kChartList, LB_SETCURSEL, (WPARAM)selection);
}

void CChartOrderDlg::Move(int step)
{
    const int selected = (int)SendDlgItemMessage(kChartList, LB_GETCURSEL);
    const int target = selected + step;
    // No selection comes back as -1, which needs its own test: a step of 1 would turn it into the
    // valid target 0.
    if (selected < 0 || target < 0 || target >= m_used)
        return;
    std::swap(m_names[(size_t)selected], m_names[(size_t)target]);
    Fill(target);
}

BOOL CChartOrderDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kMoveUp: Move(-1); return TRUE;
    case kMoveDown: Move(1); return TRUE;
    default: return CHelpTopicDialog::OnCommand(wParam, lParam);
    }
}

void CChartOrderDlg::OnOK()
{
    if (CTavelDoc* document = GetActiveDocument()) {
        CChartOrderList& order = document->GetPrintSettings().GetChartOrder();
        for (size_t i = 0; i < m_names.size(); ++i)
            order.SetAt((int)i, m_names[i]);
    }
    CBaseDialog::OnOK();
}
