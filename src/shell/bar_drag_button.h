// The picture buttons of the palette bar and the stitch bar, and what the
// two bars share.
#pragma once

#include "platform/framework/dialog_bar.h"
#include "platform/windows/tool_tip_ctrl.h"
#include "shell/drag_drop_button.h"

// A picture button of the palette bar or the stitch bar. Either mouse
// button presses it; the left one then drags it onto a sibling, which the
// bar takes as a move; releasing the right one shows the button's menu,
// whose commands for the main frame are posted there. What a press, a drop
// and the menu mean is the bar's own.
class CBarDragButton : public CDragDropButton {
public:
    // Button ids start at firstId; a drag whose recorded target lies below
    // it ended on no button.
    explicit CBarDragButton(int firstId) : m_firstId(firstId) {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Makes the owner-drawn button window on the bar, a drop target with a
    // tooltip.
    BOOL CreateOnBar(CWnd* bar, UINT id, CToolTipCtrl& toolTip);
    void DestroyOnBar(CToolTipCtrl& toolTip);

protected:
    virtual void OnPressed(int id) = 0;
    // The drag record names the dragged button and the one dropped on.
    virtual void OnDropped() = 0;
    // The popup menu of the button; null for none.
    virtual HMENU BuildMenu() = 0;
    // The menu commands that go to the main frame.
    virtual bool IsFrameMenuCommand(int id) const = 0;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    int m_firstId;
};

// The last button geometry a bar laid out, so that an unchanged layout
// moves no button.
struct BarButtonGeometry {
    int width = -1;
    int height = -1;
    int columns = -1;
    int bottom = -1;

    void Forget() { *this = BarButtonGeometry{}; }
    // Records the layout; false when it is the one recorded.
    bool Update(int buttonWidth, int buttonHeight, int columnCount, int clientBottom);
};

// A dockable bar of such buttons, made from the empty bar template: their
// tooltips, their shared drag record, the button windows made so far and
// their last layout. The bar lays its buttons out on its layout command,
// posted whenever something changes.
class CDragButtonBar : public CDialogBar {
public:
    BOOL Create(CWnd* parent, UINT templateId, UINT style);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Every button of the bar is always enabled.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}

    // What the tooltip of the button of the control id says.
    virtual CString GetToolTipText(int id) const = 0;
    CButtonDragRecord& GetDragRecord() { return m_drag; }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }
    int GetColumns() const { return m_columns; }

protected:
    explicit CDragButtonBar(int layoutCommand) : m_layoutCommand(layoutCommand) {}
    void PostLayout();

    CToolTipCtrl m_toolTip;
    CButtonDragRecord m_drag;
    BarButtonGeometry m_geometry;
    int m_columns = 1;
    int m_created = 0;

private:
    int m_layoutCommand;
};
