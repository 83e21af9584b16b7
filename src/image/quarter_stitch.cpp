/*
 * Turns a half-cell position into its whole cell, changes one quarter in a copy of that cell's
 * record, and skips the write when an existing record would stay the same.
 */
#include "image/quarter_stitch.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design_stitch_cell.h"

void SetActiveDesignQuarterStitch(int hx, int hy, const CCell& cell, int redraw)
{
    CDesign* design = GetActiveDesign();
    if (!design || hx < 0 || hy < 0 || hx >= 2 * design->GetWidth() || hy >= 2 * design->GetHeight())
        return;
    const CStitchCell* current = design->GetStitchCellAt(hx / 2, hy / 2);
    // A cell without a record starts from a default one.
    CStitchCell record = current ? *current : CStitchCell();
    record.SetPart(CStitchCell::QuarterPartAt(hx, hy), cell);
    if (current && *current == record)
        return;
    SetActiveDesignStitchCell(hx / 2, hy / 2, &record, redraw ? TRUE : FALSE, redraw ? TRUE : FALSE);
}
