// Dialogs declared at the call site: a template plus binding records that
// tie its controls to the caller's variables. One window procedure fills
// the controls, keeps number fields and their scroll bars in step, refuses
// keystrokes that make a number invalid, clamps to ranges, calls an
// optional callback on every command and writes the controls back.
#pragma once

#include "platform/base/windows_types.h"

#include <memory>
#include <string>
#include <vector>

class CNormalFontSetter;

// A value or selection that leaves its control unchanged.
constexpr int kBindingUnchanged = 0x7FFFFFFF;

// A text target: a buffer and its size; a null buffer means none.
struct CIntPair {
    CIntPair(char* buffer = nullptr, int size = 0) : buffer(buffer), size(size) {}
    char* buffer;
    int size;
};

// One item text of at most 99 characters, always terminated.
struct CBindingText {
    CBindingText(const char* text = nullptr);
    char text[100];
};

// A check box, radio button, push button or owner-drawn colour swatch.
struct CCheckBinding {
    CCheckBinding(int controlId, int checkState, int* target, int closes, int value);
    int value;
    int controlId;
    int checkState;
    int* target;
    int closes;
    char label[20];
    void SetLabel(const char* text);
};

struct CComboBinding {
    static constexpr int kMaxItems = 50;
    CComboBinding(int controlId, int selection, int* target, const CIntPair& textTarget);
    // Appends while fewer than 50 items are held; later ones are dropped.
    CComboBinding& AddItem(const char* text);
    int controlId;
    int selection;
    int* target;
    CBindingText items[kMaxItems];
    int itemCount = 0;
    CIntPair textTarget;
};

struct CListBinding {
    CListBinding(int controlId, const char* firstItem, const CIntPair& textTarget);
    CListBinding(int controlId, int selection, int* target, const char* firstItem, const CIntPair& textTarget);
    CListBinding& AddItem(const char* text);
    int controlId;
    int selection;
    int* target;
    std::vector<CBindingText> items;
    CIntPair textTarget;
};

struct CIntFieldBinding {
    CIntFieldBinding(int editId, int scrollId, int minimum, int maximum, int value, int* target);
    int editId;
    int scrollId;
    int minimum;
    int maximum;
    int value;
    int* target;
};

struct CDoubleFieldBinding {
    CDoubleFieldBinding(int editId, int scrollId, double minimum, double maximum, double step, double value,
                        double* target, const char* format);
    int editId;
    int scrollId;
    char format[100];
    double step;
    double value;
    double* target;
    // The scroll bar's range and position in whole steps.
    int minimumSteps;
    int maximumSteps;
    int positionSteps;
};

using BoundDialogCallback = void (*)(HWND dialog, int id, void* context);

class CBoundDialog {
public:
    CBoundDialog(HWND parent, int templateId, BoundDialogCallback callback = nullptr, void* owner = nullptr);
    ~CBoundDialog();
    CBoundDialog(const CBoundDialog&) = delete;
    CBoundDialog& operator=(const CBoundDialog&) = delete;

    CBoundDialog& AddCheck(const CCheckBinding& binding);
    CBoundDialog& AddCombo(const CComboBinding& binding);
    CBoundDialog& AddIntField(const CIntFieldBinding& binding);
    CBoundDialog& AddDoubleField(const CDoubleFieldBinding& binding);
    CBoundDialog& AddList(const CListBinding& binding);
    void SetMenuId(int menuId) { m_menuId = menuId; }
    void SetHelpKeyword(const char* keyword);

    // 1 when closed through OK or a closing button, 0 through Cancel.
    int DoModal();
    void Create();
    // Processes the window's pending messages; the id of a command that
    // closed it meanwhile, else 0.
    int PumpMessages();
    void Destroy();
    HWND GetHwnd() const { return m_window; }
    int GetResult() const { return m_result; }

    // For callbacks: each takes the dialog window.
    static void SaveFields(HWND dialog);
    static void UpdateChecks(HWND dialog, const CCheckBinding& binding);
    static void UpdateComboSelection(HWND dialog, const CComboBinding& binding);
    static void UpdateComboItems(HWND dialog, const CComboBinding& binding);
    static void UpdateListItems(HWND dialog, const CListBinding& binding);
    static void UpdateIntFields(HWND dialog, const CIntFieldBinding& binding);
    static void UpdateDoubleFields(HWND dialog, const CDoubleFieldBinding& binding);
    static void DisableControl(HWND dialog, int controlId, BOOL disable);
    static void HideControl(HWND dialog, int controlId, BOOL hide);

    static INT_PTR BoundDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static CBoundDialog* FromWindow(HWND dialog);
    void FillControls(HWND dialog);
    void SaveAll(HWND dialog);
    BOOL DispatchCommand(HWND dialog, int id);
    void OnInitDialog(HWND dialog);
    void OnCommand(HWND dialog, int id, int code, HWND sender);
    void OnScroll(HWND dialog, HWND scrollBar, int code);
    void Close(HWND dialog, int result, int modalResult);

    int m_result = 0;
    HWND m_window = nullptr;
    HWND m_parent = nullptr;
    int m_templateId;
    std::vector<CCheckBinding> m_checks;
    std::vector<CComboBinding> m_combos;
    std::vector<CIntFieldBinding> m_intFields;
    std::vector<CDoubleFieldBinding> m_doubleFields;
    std::vector<std::unique_ptr<CListBinding>> m_lists;
    std::string m_helpKeyword;
    BoundDialogCallback m_callback;
    void* m_context;
    CNormalFontSetter* m_fontSetter = nullptr;
    int m_menuId = -1;
    // The menu loaded for the window; destroyed once the window is gone.
    HMENU m_menu = nullptr;
    void DestroyLoadedMenu();
};

// Checks the text of a number field: digits, a sign first, and in decimal
// mode one point. Accepted text empties the undo buffer; refused text
// beeps and undoes the last change. TRUE when accepted.
BOOL ValidateEditText(HWND edit, BOOL decimal);
