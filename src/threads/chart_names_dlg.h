// Edit Chart Names: the English, French and Dutch colour names of one
// chart's colours in a scrolling grid of ten rows, in chart order, by
// number or by name; names can be copied from another chart, and changed
// charts are written back on request. Select Chart asks which chart to
// copy from.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/small_controls.h"
#include "platform/base/cstring.h"
#include "threads/chart_dialog_controls.h"
#include "threads/registered_charts.h"

#include <array>
#include <memory>

class CChartColumn;
class CThreadChart;

class CEditChartNamesMultilingualDlg : public CScrolledRowsDialog {
public:
    explicit CEditChartNamesMultilingualDlg(CWnd* parent);
    ~CEditChartNamesMultilingualDlg() override;

    int GetChartCount() const { return m_charts.GetCount(); }
    int GetRowCount() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void StoreVisibleRows() override;
    void ShowScrolledRows() override { LoadVisibleRows(); }

private:
    static constexpr int kVisibleRows = 10;

    void ShowChart(int index);
    void OrderRows();
    void LoadVisibleRows();
    void WriteBack();
    void SetScrollRange();
    void CopyNamesFromChart();

    CRegisteredCharts m_charts;
    CThreadChart* m_current = nullptr;
    std::unique_ptr<CChartColumn> m_rows;
    int m_order = 0;
    std::array<CColourButton, kVisibleRows> m_swatches;
    // English, French and Dutch names of the visible rows.
    std::array<CString, 3 * kVisibleRows> m_names;
    std::array<CString, kVisibleRows> m_numbers;
};

class CSelectChartDlg : public CHelpDialog {
public:
    CSelectChartDlg(CString* chart, BOOL* blank, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString* m_chart;
    BOOL* m_blank;
    CString m_chosen;
    int m_blankMissing = TRUE;
};

constexpr UINT IDD_EDIT_CHART_NAMES = 4769;
constexpr UINT IDD_SELECT_CHART = 495;
