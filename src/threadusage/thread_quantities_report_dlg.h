// Thread Quantities Report (405): the thread stock with the amount in
// stock and the re-order level of each thread in the unit it is sold in;
// "Low" lists the threads at or below their level, "Full" every thread
// with a stock recorded. The stock is read from its file at every
// drawing, so the report shows the file as it is; nothing is changed.
#pragma once

#include "threadusage/report_dialog.h"

class CThreadQuantitiesReportDlg : public CReportDialog {
public:
    explicit CThreadQuantitiesReportDlg(CWnd* parent);

    int CountLines() override;
    void DrawPage(HDC dc, BOOL printing, int page) override;
    void WriteReport(HDC dc, BOOL printing, int x, BOOL full);

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void Refresh();
};
