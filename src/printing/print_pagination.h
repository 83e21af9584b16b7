// The page information of a job (where the printable area lies, how much
// of it the chart gets once title, lines and key have their share, the size
// of a square, of symbols and of printed lines) and the cells a printout
// covers.
#pragma once

#include "platform/base/windows_types.h"

class CDC;
struct CPrintPageInfo;

// Fills every field but the three offsets for a print area of that many
// squares; always TRUE.
BOOL CalcPrintPageInfo(CDC* dc, CPrintPageInfo* info, int columns, int rows);
BOOL CalcPrintPageInfo(HDC dc, CPrintPageInfo* info, int columns, int rows);
// The square, symbol and line widths from the printable width, the height
// left for the chart (carried in printableHeight while the page information
// is worked out) and the resolutions already in info.
void CalcStitchesPerPage(CPrintPageInfo* info, int columns, int rows);
// The squares of the active design to print; right and bottom exclusive.
void GetPrintArea(int* left, int* top, int* right, int* bottom);
// The blank border the print area has round the design on every side, in
// squares: 0 when the whole grid or a selected area prints.
int GetPrintAreaBorder();
