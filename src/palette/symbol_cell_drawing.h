// The symbol cells of the symbol dialogs: a French knot symbol centred on
// a point and a backstitch symbol's sample line, drawn from the program's
// symbol set, and a plain fill.
#pragma once

#include "platform/base/windows_types.h"

void FillSymbolCell(HDC dc, const RECT& rect, COLORREF colour);
// The knot symbol as a square of 2r + 1 pixels centred on the point, r the
// radius scaled by the knot symbol size setting.
void DrawKnotSymbolCell(HDC dc, int cx, int cy, int radius, int symbolId, COLORREF ink);
// The backstitch symbol along a line 5 pixels wide, its pattern restarted
// at the line's start.
void DrawLineSymbolSample(HDC dc, POINT from, POINT to, int repeat, COLORREF ink, int symbolId);
