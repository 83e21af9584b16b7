// The design overview at the top of the palette bar: a small picture of
// the whole active design with the part the active view shows framed.
// Dragging the frame, or clicking and releasing, scrolls the view so that
// the chosen part is centred.
#pragma once

#include "platform/base/geometry_types.h"
#include "platform/windows/button.h"

class CDC;

class CNavigatorButton : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // The visible-part frame, drawn by inverting: drawing it twice
    // removes it.
    void DrawVisibleRect(CDC* dc);
    BOOL IsDragging() const { return m_dragging; }

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The part of the button the picture fills, of its aspect width by
    // height.
    CRect FitArea(int width, int height) const;

    CPoint m_start;
    CPoint m_current;
    BOOL m_dragging = FALSE;
};
