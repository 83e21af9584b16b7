// "Add TT Symbols" (template 287): characters of a TrueType font turned
// into new symbols of the symbol set. The dialog shows the 256 characters
// of the font chosen for the settings section "SymbolEditor" in a 16 x 16
// grid; OK renders each chosen character into the four pictures of a new
// cross-stitch symbol, or of a new french-knot symbol while the editor
// shows its french-knot tab. The symbols reach the file when the editor
// saves.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "platform/windows/button.h"
#include "platform/windows/spin_button_ctrl.h"

#include <memory>

class CSymbolEditorDlg;

constexpr UINT IDD_ADD_TT_SYMBOLS = 287;

// One character of the grid: a child button with the character's code as
// its control id.
class CSymbolPreviewButton : public CButton {
public:
    explicit CSymbolPreviewButton(int code) : code(code) {}
    void SetSelected(BOOL on);
    BOOL IsSelected() const { return selected; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    BOOL selected = FALSE;
    int code;
};

// The 16 x 16 characters, made as child buttons when the grid is first
// drawn; a click on one flips its selection.
class CSymbolGridButton : public CButton {
public:
    CSymbolGridButton();
    ~CSymbolGridButton() override;

    int IsCharacterSelected(int code) const { return code >= 0 && code < 256 ? selected[code] : 0; }
    void ClearSelection();
    // Null until the grid has been drawn once.
    CSymbolPreviewButton* GetCell(int code) const { return code >= 0 && code < 256 ? cells[code].get() : nullptr; }

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<CSymbolPreviewButton> cells[256];
    int selected[256] = {};
    int cellWidth = 1;
    int cellHeight = 1;
};

class CAddTTSymbolsDlg : public CHelpDialog {
public:
    explicit CAddTTSymbolsDlg(CSymbolEditorDlg* editor);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The enlargement as "%d%%", its number limited to 0..999.
    int NormaliseEnlargement();
    void RenderCharacters();

    CSymbolEditorDlg* editor;
    CSpinButtonCtrl m_spin;
    CSymbolGridButton grid;
    CString enlargeText;
};
