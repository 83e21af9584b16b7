/*
 * Draws the edge as one path from the bottom-left corner and back, changing pens at the top right.
 * LineTo omits its end pixel, so the closing line leaves the starting corner black.
 */
#include "foundation/sunken_edge.h"

#include "platform/gdi/gdi.h"

void DrawSunkenEdge(HDC dc, const RECT& rect, int lowerStockPen)
{
    HGDIOBJ previous = SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
    LineTo(dc, rect.left, rect.top);
    LineTo(dc, rect.right - 1, rect.top);
    SelectObject(dc, GetStockObject(lowerStockPen));
    LineTo(dc, rect.right - 1, rect.bottom - 1);
    LineTo(dc, rect.left, rect.bottom - 1);
    SelectObject(dc, previous);
}
