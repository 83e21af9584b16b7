// One colour of the Show/Hide Colours dialog: a swatch that shows whether
// the colour is shown normally, faintly or not at all, and whether the
// design uses it; each click moves it on: normal, faint, invisible, normal.
#pragma once

#include "platform/windows/button.h"

class CShowHideColourButton : public CButton {
public:
    // 0 normal, 1 faint, 2 invisible.
    void SetState(int state);
    void SetColour(COLORREF colour);
    // A small mark in the top-left corner; shown at the next repaint.
    void SetUsed(BOOL used) { m_used = used; }
    int GetState() const { return m_state; }
    BOOL GetUsed() const { return m_used; }
    COLORREF GetColour() const { return m_colour; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int m_state = 0;
    BOOL m_used = TRUE;
    COLORREF m_colour = 0;
};
