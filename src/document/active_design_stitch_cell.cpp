#include "document/active_design_stitch_cell.h"

#include "chart/design.h"

void SetActiveDesignStitchCell(int x, int y, const CStitchCell* record, BOOL, BOOL)
{
    CDesign* design = GetActiveDesign();
    if (!design || x < 0 || y < 0 || x >= design->GetWidth() || y >= design->GetHeight())
        return;
    design->SetStitchCellAt(x, y, record ? *record : CStitchCell());
}
