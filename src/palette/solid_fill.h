// A rectangle of a device context filled with one colour, as the palette's
// swatches and toggle buttons paint.
#pragma once

#include "platform/gdi/gdi.h"

inline void FillSolid(HDC dc, const RECT& rect, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}
