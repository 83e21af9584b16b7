/*
 * Edits the names charts print under, using a tree of charts grouped by kind and one text box.
 * Each change of selection first stores the text for the chart shown before, then loads the name
 * of the new one. OK stores the chart still selected and saves the whole map, so edits collect in
 * the map until then.
 */
#include "threads/chart_titles_dlg.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/dialog.h"
#include "platform/windows/window.h"
#include "threads/chart_name_map.h"
#include "threads/chart_registry.h"

namespace {

constexpr int kChartTitlesTree = 2727;
constexpr int kChartTitlesPrintedName = 2728;

// The kinds of the tree, in their order.
struct ChartTitleKind {
    const char* title;
    // The number passed to the chart registry; it does not follow the tree order, as Bead (4)
    // comes before Machine (3).
    int kind;
};
constexpr ChartTitleKind kChartTitleKinds[] = {
    {"Thread", 1}, {"Knitting", 2}, {"Bead", 4}, {"Machine", 3}, {"Rug", 5},
};

} // namespace

CEditChartTitlesDlg::CEditChartTitlesDlg(CWnd* parent) : CHelpDialog(IDD_EDIT_CHART_TITLES, parent) {}

void CEditChartTitlesDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kChartTitlesTree, m_tree);
    DDX_Text(dx, kChartTitlesPrintedName, m_printedName);
}

BOOL CEditChartTitlesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    for (const ChartTitleKind& kind : kChartTitleKinds) {
        HTREEITEM parent = m_tree.InsertItem(kind.title);
        const int count = GetChartCount(kind.kind);
        for (int i = 0; i < count; ++i) {
            CString name;
            GetChartMenuName(&name, i, kind.kind);
            m_tree.InsertItem(name, parent);
        }
    }
    // No chart is shown yet, so the text box starts disabled.
    EnablePrintedName(nullptr);
    return TRUE;
}

BOOL CEditChartTitlesDlg::IsChart(HTREEITEM item) const
{
    // The parent test matters for a kind with no charts: it has no children either, but as a root
    // item it must not count as a chart.
    return item && !m_tree.ItemHasChildren(item) && m_tree.GetParentItem(item) ? TRUE : FALSE;
}

void CEditChartTitlesDlg::EnablePrintedName(HTREEITEM selected)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, kChartTitlesPrintedName), IsChart(selected));
}

BOOL CEditChartTitlesDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* change = (const NMTREEVIEW*)lParam;
    if (change && change->hdr.idFrom == (UINT_PTR)kChartTitlesTree && change->hdr.code == TVN_SELCHANGED) {
        // Must run before the store below, which uses the member and not the control.
        UpdateData(TRUE);
        // The item losing the selection is the one last shown: the
        // notification's own old item is not relied on.
        if (IsChart(m_shown))
            SetChartNameMapping(m_tree.GetItemText(m_shown), m_printedName);
        m_shown = change->itemNew.hItem;
        // For a kind heading the old text stays in the box, but the box is disabled and nothing is
        // stored for it.
        if (IsChart(m_shown))
            GetMappedChartName(&m_printedName, m_tree.GetItemText(m_shown));
        UpdateData(FALSE);
        EnablePrintedName(m_shown);
        *result = 0;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CEditChartTitlesDlg::OnOK()
{
    UpdateData(TRUE);
    HTREEITEM selected = m_tree.GetSelectedItem();
    // The selected chart has had no selection change to store its text, so it is stored here
    // before saving.
    if (IsChart(selected))
        SetChartNameMapping(m_tree.GetItemText(selected), m_printedName);
    SaveChartNameMap();
    EndDialog(IDOK);
}

