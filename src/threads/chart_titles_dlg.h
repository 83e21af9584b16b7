// Edit Chart Titles: every built-in chart by kind in a tree, with the name
// the chart prints under for the chart selected.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "platform/windows/tree_ctrl.h"

class CEditChartTitlesDlg : public CHelpDialog {
public:
    explicit CEditChartTitlesDlg(CWnd* parent);

    CTreeCtrl& GetTree() { return m_tree; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // A chart is an item without children (the kinds are its parents).
    BOOL IsChart(HTREEITEM item) const;
    void EnablePrintedName(HTREEITEM selected);

    CTreeCtrl m_tree;
    CString m_printedName;
    HTREEITEM m_shown = nullptr;
};

constexpr UINT IDD_EDIT_CHART_TITLES = 505;
