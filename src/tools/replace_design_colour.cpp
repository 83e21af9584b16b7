#include "tools/replace_design_colour.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "chart/layer_state.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "lines/line_colours.h"
#include "foundation/program_settings.h"
#include "tools/area_selection.h"
#include "view/tavel_view.h"

namespace {

void ReplaceInCells(CDesign* design, int from, int to, const CAreaSelection* selection)
{
    if (!selection) {
        design->ReplaceColour(from, to);
        return;
    }
    for (int y = 0; y < design->GetHeight(); ++y) {
        for (int x = 0; x < design->GetWidth(); ++x) {
            if (!selection->ContainsCell(x, y))
                continue;
            CCell cell;
            design->CopyCellAt(x, y, &cell);
            CCell before = cell;
            cell.ReplaceColour(from, to);
            if (cell != before)
                design->SetCellAt(x, y, cell);
            if (const CStitchCell* old = design->GetStitchCellAt(x, y)) {
                CStitchCell record(*old);
                record.ReplaceColour(from, to);
                if (record != *old)
                    design->SetStitchCellAt(x, y, record);
            }
        }
    }
}

} // namespace

void ReplaceDesignColour(int from, int to, BOOL force)
{
    CDesign* design = GetActiveDesign();
    if (!design || from < 0 || from > 255 || to < 0 || to > 255)
        return;
    const CAreaSelection& active = GetActiveAreaSelection();
    const CAreaSelection* selection = active.IsActive() ? &active : nullptr;
    // The lines of hidden and fixed layers change with the others: left
    // parked, they kept the old colour and came back in it when shown.
    CParkedLinesJoined parked(design);
    // Cells and lines follow the copy settings unless forced.
    if (force || GetCopyCrossStitch()) {
        // Placed objects join the grid first, so that the selection cuts
        // through them too.
        if (selection)
            design->FixAllObjects();
        ReplaceInCells(design, from, to, selection);
    }
    // Lines crossing the selection's border are split there and change
    // only in their parts inside.
    if (force || GetCopyBackStitch())
        ReplaceLineColour(from, to);
    ReplaceSpecialtyStitchColour(from, to);
    ReplaceLineObjectColour(from, to);
    design->Recompute();
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}
