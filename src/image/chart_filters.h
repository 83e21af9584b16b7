// Clean-up filters for charts made from pictures, working on the active
// design in place.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/windows_types.h"

// A full stitch (or an empty cell) whose colour occurs neither among its
// eight neighbours nor within minimumSeparation cells is emptied, or given
// the neighbours' colour nearest its own. Cells outside the area selection
// stay as they are.
void RemoveLoneStitches(int minimumSeparation, BOOL makeAsSurrounding);

// Joins the sections of each colour that lie within two cells of each
// other with full stitches of that colour, never splitting another
// colour's section; returns the number of sections joined.
int ConnectColourSections();

// The Filter dialog (175): lone full stitches removed or made as their
// surroundings, at a separation of 1 to 99 stitches.
class CLoneStitchFilterDlg : public CHelpDialog {
public:
    explicit CLoneStitchFilterDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    void Limit();

    // 0 remove, 1 make as surrounding.
    int m_choice = 1;
    int m_separation = 1;
};

// Convert > Filter: records the undo step and runs the Filter dialog.
void RunFilterCommand();
