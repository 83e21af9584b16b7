// Tiling (206): how the pages of a design printed in tiles repeat squares
// of their neighbours and shade them, and whether the page-order guide and
// page numbers print. It edits the active document's print options.
#pragma once

#include "foundation/base_dialog.h"
#include "foundation/help_topic_dialog.h"
#include "platform/base/cstring.h"

#include <vector>

class CTilingDlg : public CHelpTopicDialog {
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

// The shading colour chooser: the system colour chooser opening fully on
// the colour, the first of its sixteen custom colours the colour and the
// rest white. TRUE with the chosen colour in colour after OK.
BOOL ChooseShadingColour(HWND owner, COLORREF* colour);
// The shading swatch button: framed and filled with the entry's shade.
void DrawShadingSwatch(const DRAWITEMSTRUCT* item, int entry, COLORREF custom);
// The charts an abbreviated key can name: the titles of the active
// document's key table columns in use, after the colour name.
std::vector<CString> AbbreviatedKeyChartTitles();
// The titles of a key table's columns after the first (the colour name).
std::vector<CString> ChartColumnTitles(const class CColourKeyTable& table);
