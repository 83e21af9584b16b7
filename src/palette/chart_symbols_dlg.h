// The chart symbols dialog: symbols for the colour entries of one thread
// chart, in rows of name, number and symbol beside a grid of every symbol
// of one stitch kind. Built at run time on the blank template; a change of
// kind ends it with 2 and the main frame opens it again (message 1293).
#pragma once

#include "palette/symbol_rows_dialog.h"

class CThreadChart;

// Opens the dialog on the chart (null: the chart of the last opening, to
// reopen it) with firstRow entries scrolled off; 1 after OK, when the whole
// chart is marked modified. Cancel gives the chart back as it was before
// the first opening, rebuilds included.
int ShowChartSymbols(CThreadChart* chart, int firstRow);
// The stitch kind of the dialog back to cross stitches.
void ResetChartSymbolsState();

// Symbol ids of entry (0 .. count - 1 across the chart's columns) of the
// chart being edited; 0 for an entry that does not exist. The setters
// take ids from -1 on.
int GetChartEntryCrossStitchId(int entry);
int GetChartEntryBackstitchId(int entry);
int GetChartEntryFrenchKnotId(int entry);
void SetChartEntryCrossStitchId(int entry, int id);
void SetChartEntryBackstitchId(int entry, int id);
void SetChartEntryFrenchKnotId(int entry, int id);

class CChartSymbolsDlg : public CSymbolRowsDialog {
public:
    explicit CChartSymbolsDlg(CWnd* parent) : CSymbolRowsDialog(parent) {}

protected:
    void Build(bool rowsOnly) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Scroll(int code, int position);
    void DrawItem(DRAWITEMSTRUCT* item);
    void DrawRow(HDC dc, int entry, const RECT& rect);
    void DrawCell(HDC dc, int position, const RECT& rect);

    int m_count = 0;
};
