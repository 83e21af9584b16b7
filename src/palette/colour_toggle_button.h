// A colour swatch button that shows whether its colour is shown normally,
// faintly or not at all, and whether the design uses it; each click moves
// it on: normal, faint, invisible, normal.
#pragma once

#include "platform/windows/button.h"

class CColourToggleButton : public CButton {
public:
    // 0 normal, 1 faint, 2 invisible.
    void SetState(int state);
    int GetState() const { return m_state; }
    void SetColour(COLORREF colour);
    // A small mark in the top-left corner.
    void SetUsed(BOOL used);

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int m_state = 0;
    COLORREF m_colour = 0;
    BOOL m_used = FALSE;
};
