#include "document/active_painting.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_design_stitch_cell.h"
#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "palette/palette_bar_colours.h"
#include "stitches/current_stitch_cells.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

bool HalfCellInDesign(const CDesign* design, int hx, int hy)
{
    return hx >= 0 && hy >= 0 && hx / 2 < design->GetWidth() && hy / 2 < design->GetHeight();
}

// The quarter (memory order) that the half-cell position names.
int QuarterAt(int hx, int hy)
{
    return ((hx & 1) ? CCell::TOP_RIGHT : CCell::TOP_LEFT) + (hy & 1);
}

// The half-cell position under a view pixel; FALSE off the design.
bool HalfCellUnderPixel(int px, int py, int* hx, int* hy)
{
    CTavelView* view = GetActiveView();
    CDesign* design = GetActiveDesign();
    if (!view || !design)
        return false;
    *hx = view->PixelToHalfCellX(px);
    *hy = view->PixelToHalfCellY(py);
    return HalfCellInDesign(design, *hx, *hy);
}

void PaintQuarters(int px, int py, BOOL paint, bool threeQuarters)
{
    int hx = 0, hy = 0;
    if (!HalfCellUnderPixel(px, py, &hx, &hy))
        return;
    const int x = hx / 2, y = hy / 2;
    const int colour = paint ? GetCurrentThreadColour() : 0;
    const int under = QuarterAt(hx, hy);
    // Memory order TL, BL, TR, BR: the opposite corner is 3 - q.
    const int opposite = 3 - under;
    CCell cell;
    GetActiveDesignCell(&cell, x, y);
    const CCell old = cell;
    for (int q = 0; q < 4; q++) {
        if (q == under || (threeQuarters && q != opposite))
            cell.SetQuarter(q, colour);
    }
    if (cell == old)
        return;
    SetActiveDocumentChanged(TRUE);
    SetActiveDesignCell(x, y, &cell, TRUE, TRUE);
}

// Sets one part of the record at the half-cell position's cell and writes
// it when that changed it.
void PaintPart(int hx, int hy, int part, const CCell& colour, BOOL redraw)
{
    CDesign* design = GetActiveDesign();
    if (!design || !HalfCellInDesign(design, hx, hy))
        return;
    const int x = hx / 2, y = hy / 2;
    const CStitchCell* current = design->GetStitchCellAt(x, y);
    CStitchCell record = current ? *current : CStitchCell();
    const CStitchCell old = record;
    record.SetPart(part, colour);
    if (record == old)
        return;
    SetActiveDocumentChanged(TRUE);
    SetActiveDesignStitchCell(x, y, &record, redraw, TRUE);
}

// The brush square around (x, y) clipped to the grid: first and last
// column and row, inclusive. FALSE when nothing of it lies on the grid.
bool BrushSquare(const CDesign* design, int x, int y, int* x0, int* y0, int* x1, int* y1)
{
    // A size below one would paint nothing at all; 64-bit bounds, as the
    // size comes from the settings file.
    const long long size = std::max(GetSprayBrushSize(), 1);
    const long long first = (long long)x - size / 2, top = (long long)y - size / 2;
    *x0 = (int)std::max(first, 0LL);
    *y0 = (int)std::max(top, 0LL);
    *x1 = (int)std::min(first + size, (long long)design->GetWidth()) - 1;
    *y1 = (int)std::min(top + size, (long long)design->GetHeight()) - 1;
    return *x0 <= *x1 && *y0 <= *y1;
}

} // namespace

void PaintActiveQuarterAt(int px, int py, BOOL paint)
{
    PaintQuarters(px, py, paint, false);
}

void PaintActiveThreeQuarterAt(int px, int py, BOOL paint)
{
    PaintQuarters(px, py, paint, true);
}

void PaintActiveStitchQuarter(int hx, int hy, const CCell* colour, BOOL redraw)
{
    if (colour)
        PaintPart(hx, hy, CStitchCell::QuarterPartAt(hx, hy), *colour, redraw);
}

void PaintActiveStitchHalfAcross(int hx, int hy, int colour)
{
    PaintPart(hx, hy, (hx & 1) ? CStitchCell::PART_RIGHT : CStitchCell::PART_LEFT, CCell(colour), TRUE);
}

void PaintActiveStitchHalfDown(int hx, int hy, int colour)
{
    PaintPart(hx, hy, (hy & 1) ? CStitchCell::PART_BOTTOM : CStitchCell::PART_TOP, CCell(colour), TRUE);
}

void PaintActiveBrush(int x, int y, const CCell* cell)
{
    CDesign* design = GetActiveDesign();
    int x0, y0, x1, y1;
    if (!design || !cell || !BrushSquare(design, x, y, &x0, &y0, &x1, &y1))
        return;
    for (int cy = y0; cy <= y1; cy++) {
        for (int cx = x0; cx <= x1; cx++) {
            CCell current;
            GetActiveDesignCell(&current, cx, cy);
            if (current == *cell)
                continue;
            SetActiveDocumentChanged(TRUE);
            SetActiveDesignCell(cx, cy, cell, TRUE, TRUE);
        }
    }
}

int SetBlockStitchAtPixel(int px, int py, BOOL add)
{
    CTavelView* view = GetActiveView();
    CTavelDoc* document = GetActiveDocument();
    if (!view || !document)
        return 0;
    const int x = view->PixelToCellX(px), y = view->PixelToCellY(py);
    if (x < 0 || y < 0 || x >= document->GetWidth() || y >= document->GetHeight())
        return 0;
    const int type = document->GetDesignType();
    const bool wholeCells = type == DESIGN_KNITTING || type == DESIGN_CROCHET || type == DESIGN_GARMENT;
    // Erasing empties the cell; a garment piece shows its background there.
    const CCell erased(document->GetPieceBackgroundColour());
    auto made = [&](const CCell& current) {
        CCell cell = add ? ApplyCurrentStitchToCell(current) : erased;
        return wholeCells ? CCell(cell.GetQuarter(CCell::TOP_LEFT)) : cell;
    };
    auto write = [&](int cx, int cy) {
        CCell current;
        GetActiveDesignCell(&current, cx, cy);
        const CCell cell = made(current);
        if (cell == current)
            return 0;
        SetActiveDocumentChanged(TRUE);
        return SetActiveDesignCell(cx, cy, &cell, TRUE, TRUE) ? 1 : 0;
    };
    // A three-quarter (or lone quarter) stitch goes into the one cell.
    if (ApplyCurrentStitchToCell(CCell()).IsThreeQuarter(TRUE))
        return write(x, y);
    int x0, y0, x1, y1;
    if (!BrushSquare(document, x, y, &x0, &y0, &x1, &y1))
        return 0;
    // Each cell of the brush takes the stitch over its own quarters: one
    // cell made at the centre and copied over the square would spread the
    // centre's other stitches onto its neighbours, wiping theirs.
    int changed = 0;
    for (int cy = y0; cy <= y1; cy++)
        for (int cx = x0; cx <= x1; cx++)
            changed |= write(cx, cy);
    return changed;
}

int SetKnitStitchAtPixel(int px, int py, BOOL add)
{
    CTavelView* view = GetActiveView();
    if (!view || !GetActiveDesign())
        return 0;
    const CCell cell = add ? MakeKnitCellForCurrentStitch() : CCell();
    return SetActiveDesignCell(view->PixelToCellX(px), view->PixelToCellY(py), &cell, TRUE, TRUE);
}
