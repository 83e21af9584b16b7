// The design overview button at the top of the palette bar: a small
// picture of the whole design with the part the view shows framed; a
// click or a drag on it brings that part of the design into the view.
#pragma once

#include "platform/windows/button.h"

class CNavigatorButton : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // The design cell under a point of the button; FALSE without a design.
    BOOL CellAtPoint(CPoint point, int* column, int* row) const;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void ScrollViewTo(CPoint point);
};
