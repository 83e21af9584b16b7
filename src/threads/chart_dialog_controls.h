// What the chart and colour dialogs share of their controls: the selected
// text of a combo box, and a grid of rows under a scroll bar.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

// The selected item's text of the combo box id in the dialog; empty when
// nothing is selected, whatever its edit field holds.
CString SelectedComboText(HWND dialog, int id);


// A dialog that shows some rows of a longer list under its own scroll bar,
// whose position is the first row shown. A scroll keeps what was typed in
// the rows shown, moves the bar by a row or a page of rows (to the thumb,
// the top or the bottom of its range) and shows the rows from there.
class CScrolledRowsDialog : public CHelpDialog {
protected:
    CScrolledRowsDialog(UINT templateId, CWnd* parent, int scrollBarId, int pageRows);

    int ScrollPosition() const;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Takes what the rows shown hold into the list.
    virtual void StoreVisibleRows() = 0;
    // Shows the rows from the bar's new position.
    virtual void ShowScrolledRows() = 0;

private:
    void OnVScroll(int code, int thumb);

    int m_scrollBarId;
    int m_pageRows;
};
