// The fabric colours dialog: the fabric (paper, background) colour, the
// three grid colours, the template colour and, for hardanger, the cut
// fabric colour, each with a swatch that opens the colour dialog and a
// list of named colours; the fabric can also be chosen from a fabric
// chart. Built at run time. Also the named basic colours other colour
// lists share.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "platform/windows/button.h"

#include <memory>

struct BasicColour {
    const char* name;
    BYTE r, g, b;
};
// Fourteen named colours, ended by a row whose name is null.
extern const BasicColour BasicColourTable[15];

// 1..5 for the first candidate within 10 of colour in each of R, G and B;
// 0 when none is. Absent candidates are null.
int MatchNamedColour(COLORREF colour, const COLORREF* c1, const COLORREF* c2, const COLORREF* c3,
                     const COLORREF* c4, const COLORREF* c5);

class CNormalFontSetter;

class CFabricColoursDlg : public CHelpDialog {
public:
    explicit CFabricColoursDlg(CWnd* parent);
    ~CFabricColoursDlg() override;

    COLORREF GetTemplateColour() const { return m_template; }
    COLORREF GetCutFabricColour() const { return m_cutFabric; }
    BOOL GetShowTemplate() const { return m_showTemplate; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void AddRow(int y, const CString& label, int listId, int swatchId);
    void FillFabricList();
    void OnSpecialSwatch(int swatchId);
    void OnSpecialList(int listId);
    void OnOwnSwatch(int swatchId);
    void OnOwnList(int listId);
    void OnSelectFabric();
    void Repaint(int swatchId);

    int m_cw = 8;
    int m_ch = 16;
    COLORREF m_userSpecial[4] = {};
    COLORREF m_fabricRgb = 0;
    COLORREF m_template = 0;
    COLORREF m_userTemplate = 0;
    COLORREF m_cutFabric = 0;
    COLORREF m_userCutFabric = 0;
    BOOL m_showTemplate = TRUE;
    std::unique_ptr<CNormalFontSetter> m_font;
};

// Runs the dialog for the active design: OK keeps its colours, Cancel
// puts the special colours back.
void RunFabricColoursDialog();
