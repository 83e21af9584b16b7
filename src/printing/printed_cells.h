// How one chart cell looks on a printed page: blocks, crosses, strokes,
// symbols or symbols on blocks by the printout stitch display, part
// stitches laid out in their quarters and halves, faint and hidden colours.
#pragma once

#include "chart/cell.h"
#include "platform/base/windows_types.h"

class COutputDevice;
struct CPrintPageInfo;

struct CPrintCellArgs {
    CPrintPageInfo* info = nullptr;
    COutputDevice* device = nullptr;
    // The cell's rectangle on the page, device units.
    SHORT x1 = 0;
    SHORT y1 = 0;
    SHORT x2 = 0;
    SHORT y2 = 0;
    CCell cell;
    // The colour already under the cell.
    COLORREF background = RGB(255, 255, 255);
    // The rectangle is one part of a cell's stitch record.
    int partStitch = 0;
};

void DrawPrintCell(const CPrintCellArgs& args);
