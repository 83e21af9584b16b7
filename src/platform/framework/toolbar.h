// CToolBar: a bar of command buttons loaded from a toolbar table, drawn
// from a bitmap strip. Buttons send their command to the frame; check
// buttons keep their state; hidden buttons take no room; with
// CBRS_SIZE_DYNAMIC the buttons wrap into rows for the length given.
// Tool tips and fly-by prompts come from the "prompt\ntooltip" string of
// each command.
#pragma once

#include "platform/framework/control_bar.h"

#include <vector>

// Button styles and states (as GetButtonStyle gives them).
#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_GROUP 0x0004
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_CHECKED 0x0100
#define TBBS_PRESSED 0x0200
#define TBBS_DISABLED 0x0400
#define TBBS_HIDDEN 0x0800
#define TBBS_INDETERMINATE 0x1000
#define TBBS_WRAPPED 0x2000

// Toolbar control styles.
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000
#define TBSTYLE_TRANSPARENT 0x8000

// Messages with a command id in wParam and a flag in the low word of lParam.
#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_PRESSBUTTON (WM_USER + 3)
#define TB_HIDEBUTTON (WM_USER + 4)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_ISBUTTONCHECKED (WM_USER + 10)
#define TB_ISBUTTONHIDDEN (WM_USER + 12)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_AUTOSIZE (WM_USER + 33)

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = 0xE800);
    BOOL CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect borders = CRect(0, 0, 0, 0),
                  UINT id = 0xE800);

    // The buttons, button size and bitmap strip of the toolbar table.
    BOOL LoadToolBar(UINT resourceId);
    BOOL LoadBitmap(UINT bitmapId);
    // Ids of 0 are separators; null ids make that many empty buttons.
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);

    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, LPRECT rect) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
    void SetButtonInfo(int index, UINT id, UINT style, int image);
    DWORD GetControlStyle() const { return m_controlStyle; }
    CSize GetButtonSize() const { return m_buttonSize; }

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    struct Button {
        UINT id = 0;
        UINT style = 0;
        int image = -1;
        RECT rect{0, 0, 0, 0};
    };
    // Places the buttons in rows no longer than the length (horizontal) or
    // in one column; the size taken.
    CSize Arrange(int length, bool horizontal, bool wrap);
    int HitTest(CPoint point) const;
    void Press(int index);
    void DrawBar(CDC* dc) override;
    int GripperWidth() const;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    // The button under the mouse, its tool tip and its fly-by prompt.
    void SetHover(int index);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnButtonMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnEnableButton(WPARAM wParam, LPARAM lParam) { return OnButtonMessage(TB_ENABLEBUTTON, wParam, lParam); }
    LRESULT OnCheckButton(WPARAM wParam, LPARAM lParam) { return OnButtonMessage(TB_CHECKBUTTON, wParam, lParam); }
    LRESULT OnPressButton(WPARAM wParam, LPARAM lParam) { return OnButtonMessage(TB_PRESSBUTTON, wParam, lParam); }
    LRESULT OnHideButton(WPARAM wParam, LPARAM lParam) { return OnButtonMessage(TB_HIDEBUTTON, wParam, lParam); }
    LRESULT OnIsEnabled(WPARAM wParam, LPARAM lParam) { return OnButtonMessage(TB_ISBUTTONENABLED, wParam, lParam); }
    LRESULT OnIsChecked(WPARAM wParam, LPARAM lParam) { return OnButtonMessage(TB_ISBUTTONCHECKED, wParam, lParam); }
    LRESULT OnIsHidden(WPARAM wParam, LPARAM lParam) { return OnButtonMessage(TB_ISBUTTONHIDDEN, wParam, lParam); }
    LRESULT OnButtonCount(WPARAM, LPARAM) { return (LRESULT)m_buttons.size(); }
    LRESULT OnAutoSize(WPARAM, LPARAM);

    std::vector<Button> m_buttons;
    CSize m_buttonSize{23, 22};
    CSize m_imageSize{16, 15};
    HBITMAP m_hBitmap = nullptr;
    DWORD m_controlStyle = 0;
    int m_pressed = -1;
    int m_hover = -1;

    DECLARE_MESSAGE_MAP()
};
