// A picture button of the palette bar or the stitch bar. Either mouse
// button presses it; the left one then drags it onto a sibling, which the
// bar takes as a move; releasing the right one shows the button's menu,
// whose commands for the main frame are posted there. What a press, a drop
// and the menu mean is the bar's own.
#pragma once

#include "shell/drag_drop_button.h"

class CToolTipCtrl;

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
