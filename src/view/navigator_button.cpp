#include "view/navigator_button.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/messages.h"
#include "view/tavel_view.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CNavigatorButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CNavigatorButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    HDC dc = item->hDC;
    const RECT r = item->rcItem;
    FillRect(dc, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
    CDesign* design = GetActiveDesign();
    if (!design || design->GetWidth() < 1 || design->GetHeight() < 1)
        return;
    design->DrawPreview(CDC::FromHandle(dc), r, FALSE);
    const CTavelView* view = ::GetActiveView();
    if (!view)
        return;
    // The view's part of the design, framed in red.
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int columns = design->GetWidth(), rows = design->GetHeight();
    RECT shown{r.left + view->GetFirstColumn() * w / columns, r.top + view->GetFirstRow() * h / rows,
               r.left + (view->GetFirstColumn() + view->GetVisibleColumns()) * w / columns,
               r.top + (view->GetFirstRow() + view->GetVisibleRows()) * h / rows};
    IntersectRect(&shown, &shown, &r);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, shown.left, shown.top, shown.right, shown.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

BOOL CNavigatorButton::CellAtPoint(CPoint point, int* column, int* row) const
{
    CDesign* design = GetActiveDesign();
    if (!design || !m_hWnd)
        return FALSE;
    RECT r{};
    GetClientRect(&r);
    if (r.right < 1 || r.bottom < 1)
        return FALSE;
    *column = std::clamp((int)(point.x * design->GetWidth() / r.right), 0, design->GetWidth() - 1);
    *row = std::clamp((int)(point.y * design->GetHeight() / r.bottom), 0, design->GetHeight() - 1);
    return TRUE;
}

void CNavigatorButton::ScrollViewTo(CPoint point)
{
    CTavelView* view = ::GetActiveView();
    int column = 0, row = 0;
    if (!view || !CellAtPoint(point, &column, &row))
        return;
    view->CentreOnPixel(view->CellToPixelX(column), view->CellToPixelY(row), FALSE);
    InvalidateRect(nullptr, FALSE);
}

void CNavigatorButton::OnLButtonDown(UINT, CPoint point)
{
    ScrollViewTo(point);
}

void CNavigatorButton::OnMouseMove(UINT flags, CPoint point)
{
    if (flags & MK_LBUTTON)
        ScrollViewTo(point);
}
