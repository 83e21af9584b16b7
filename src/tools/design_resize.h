// Changing the size or orientation of the whole active design: the Scale
// and Tension Square dialogs with the resampling they share, the Insert/
// Delete Rows/Columns dialog opened on a cell, and Rotate/Reflect.
#pragma once

#include "foundation/base_dialog.h"

// Resamples the whole active design to width x height cells; asks first
// when the new size is above 4 MB. useQuarterStitches keeps each quarter
// of a cell where it falls instead of drawing whole cells and diagonals.
void ResizeDesign(int width, int height, BOOL useQuarterStitches);
// The resampling alone, for callers that asked about the size themselves.
void ResampleActiveDesign(int width, int height, BOOL useQuarterStitches);
// Tools > Scale... and Tools > Tension Square...: their dialogs and what
// they ask for.
void ScaleCommand();
void TensionSquareCommand();

// Dialog 375 for the clicked cell (column, row).
class CInsertDeleteRowsColumnsDlg : public CHelpDialog {
public:
    CInsertDeleteRowsColumnsDlg(CWnd* parent, int column, int row);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void ReadControls();
    void LimitAndShow();
    void UpdateEnabling();

    int m_column;
    int m_row;
    int m_rowsChoice = 0;
    int m_columnsChoice = 0;
    int m_rowsToInsert = 0;
    int m_rowsToDelete = 0;
    int m_columnsToInsert = 0;
    int m_columnsToDelete = 0;
};

// Dialog 425 on the design (and its backdrop) or on the backdrop only.
class CRotateReflectDlg : public CHelpDialog {
public:
    CRotateReflectDlg(CWnd* parent, BOOL design, BOOL backdrop);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BOOL m_design;
    BOOL m_backdrop;
};

// Opens the rows and columns dialog for the cell under the pixel.
void OpenRowsColumnsDialogAt(int px, int py);
