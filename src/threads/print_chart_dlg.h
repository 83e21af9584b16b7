// Print Chart: prints a thread chart as a colour card, page after page of
// printed columns, each a list of the chart's colours with a colour box
// and a table of number, name, RGB and hue, saturation and value.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/windows/spin_button_ctrl.h"

class CDC;
class CThreadChart;
struct PRINTDLG;

class CPrintChartDlg : public CHelpDialog {
public:
    CPrintChartDlg(CThreadChart* chart, CWnd* parent);

    // Draws page (from 1) of the card on the context.
    void DrawPage(CDC* dc, int page);

    // The entries of one printed column, measured on a printer context
    // (a letter page's worth without one).
    void MeasureRows(HDC printer);
    int GetRowsPerColumn() const { return m_rowsPerColumn; }
    int GetColumns() const { return m_columns; }
    int GetPageCount() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void ClampColumns();

    int m_rowsPerColumn;
    CThreadChart* m_chart;
    CSpinButtonCtrl m_spin;
    int m_columns = 0;
    int m_printNames = TRUE;
    int m_printNumbers = TRUE;
    int m_printBoxes = TRUE;
    int m_printCsi = FALSE;
    int m_printRgb = FALSE;
};

// The print job of the card: the pages of the record's range, as many
// copies as it asks, on its context. TRUE when every page printed.
BOOL PrintChartPages(CPrintChartDlg* dialog, PRINTDLG* pd);

constexpr UINT IDD_PRINT_CHART = 506;
