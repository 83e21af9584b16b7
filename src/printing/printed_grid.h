// The chart's grid on a printed page, the numbers along it, and the centre
// arrows and centre mark. All draw in device units with square (l, t) of
// the page at (0, 0); l and r are the page's first and past-the-end
// columns, t and b its rows, m and o the rows of the design proper.
#pragma once

#include "platform/base/windows_types.h"

class COutputDevice;
struct CPrintPageInfo;
struct CPrintPageItem;

// right: the last column line; firstRow and lastRow: the rows whose lines
// are drawn; the offsets are 0, or half a square for designs printed with
// the stitch offset.
void DrawPrintGrid(COutputDevice* device, const CPrintPageItem* item, const CPrintPageInfo* info, int l, int t,
                   int right, int firstRow, int lastRow, int offsetX, int offsetY, BOOL crosses);
// The canvas look ("AlternateGrid"): each square an octagon.
void DrawCanvasPrintGrid(COutputDevice* device, const CPrintPageInfo* info, int l, int t, int right, int firstRow,
                         int lastRow, int offsetX, int offsetY, BOOL crosses);
void DrawGridNumbers(COutputDevice* device, const CPrintPageItem* item, int l, int r, int t, int b, int m, int o,
                     int squareWidth, int squareHeight);
void DrawCentreArrows(COutputDevice* device, const CPrintPageItem* item, int l, int r, int m, int o, int t, int b,
                      int rowsAbove, int squareWidth, int squareHeight);
// direction 0 right, 1 down, 2 left, 3 up.
void DrawCentreArrow(COutputDevice* device, int style, int x, int y, int w, int h, int direction);
void DrawCentreMark(COutputDevice* device, int style, int x, int y, int w, int h);
