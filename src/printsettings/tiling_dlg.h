// Tiling (206): how the pages of a design printed in tiles repeat squares
// of their neighbours and shade them, and whether the page-order guide and
// page numbers print. It edits the active document's print options.
#pragma once

#include "foundation/base_dialog.h"

class CTilingDlg : public CBaseDialog {
public:
    explicit CTilingDlg(CWnd* parent);

    // The shade of a shading entry: greys from white for "None" to
    // "Heavy", the custom colour for "Custom".
    static COLORREF ShadingColour(int entry, COLORREF custom);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int Overlap();
    // Keeps the overlap in 0..10 in the edit and the spin control.
    void ShowOverlap(int overlap);
    void ChooseCustomColour();
    int Shading();

    COLORREF m_customColour = 0;
};

void RunTilingDialog(CWnd* parent);
