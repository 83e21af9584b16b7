// The symbol editor: the modal dialog "Edit Symbol" (template 186 with its
// menu 187), in which the user draws the chart symbols of the program's
// symbol set: cross-stitch symbols in four sizes, french-knot symbols and
// backstitch patterns, one tab each. It works on the one symbol set in
// place: OK and Save To File write the set to its file, Cancel and Reload
// From File read the file again.
#pragma once

#include "foundation/base_dialog.h"
#include "palette/symbol_bitmap_edit_button.h"
#include "platform/base/cstring.h"
#include "platform/windows/button.h"
#include "platform/windows/spin_button_ctrl.h"
#include "platform/windows/tab_ctrl.h"

constexpr UINT IDD_SYMBOL_EDITOR = 186;
constexpr UINT IDR_SYMBOL_EDITOR_MENU = 187;

class CSymbolEditorDlg : public CBaseDialog, public CSymbolEditOwner {
public:
    // Tabs.
    enum { kCrossStitchTab = 0, kFrenchKnotTab = 1, kBackstitchTab = 2 };
    // The edit controls in their order: cross stitch 64, 32, 24 and 16,
    // french knot, backstitch.
    enum { kEdit64 = 0, kEdit32, kEdit24, kEdit16, kEditKnot, kEditLine, kEditCount };

    explicit CSymbolEditorDlg(CWnd* parent);
    ~CSymbolEditorDlg() override;

    CSymbolBitmapEditButton* GetCurrentEditControl() const override { return m_currentEditControl; }
    void SetCurrentEditControl(CSymbolBitmapEditButton* control) override;
    CSymbolBitmapEditButton& GetEditControl(int index) { return m_edit[index]; }

    // Symbol set to controls, and back.
    void LoadEditControls();
    void StoreEditControls();

    int GetCurrentTab() const { return currentTab; }
    int GetBrushSize() const { return m_edit[kEdit64].GetBrushSize(); }

    // The positions of the symbols shown on each tab; TrueType symbols set
    // them to the symbols they append.
    int crossStitchPosition = 0;
    int frenchKnotPosition = 0;
    int backstitchPosition = 0;
    int currentTab = kCrossStitchTab;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnTimer(UINT_PTR id);
    LRESULT OnNcHitTest(CPoint point);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void LayoutEditControls();
    void UpdateMenuState();
    void ChangeTab();
    void RepaintEditControls();
    void HideStaleHighlights();
    // The edit controls of the current tab.
    int TabControls(CSymbolBitmapEditButton* controls[4]);
    int& TabPosition();
    int TabCount() const;
    BOOL RunMenuCommand(int id);
    void RunSymbolCommand(int id);
    void SetBrushSizes(int size);
    // The brush box: its number limited to 1..20, the text corrected.
    int ReadBrushBox(BOOL show);
    void StepBrushBox(int delta);
    void AddTrueTypeSymbols();

    CSymbolBitmapEditButton* m_currentEditControl = nullptr;
    CButton m_addTrueType;
    CSpinButtonCtrl m_brushSpin;
    CSymbolBitmapEditButton m_edit[kEditCount];
    CTabCtrl m_tab;
    CString brushSizeText = "1";
    BOOL m_timerRunning = FALSE;
};

// Runs the editor for the main frame's command "Edit Symbols...".
void RunSymbolEditor(CWnd* parent);
