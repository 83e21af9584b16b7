/*
 * Stores one stitch record in the active design, at a single square or at that square and its Auto
 * Repeat copies. The target must pass the grid bounds and the live area selection, and each copy
 * is tested again on its own. WriteRecord compares before it stores, so an equal record leaves the
 * document's change mark alone.
 */
#include "document/active_design_stitch_cell.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/auto_repeat_cells.h"
#include "document/tavel_doc.h"
#include "tools/area_selection.h"
#include "tools/auto_repeat_settings.h"

namespace {

// Writes the record at a grid square when it differs from the one there;
// TRUE when it did.
BOOL WriteRecord(CDesign* design, int x, int y, const CStitchCell& record)
{
    const CStitchCell* current = design->GetStitchCellAt(x, y);
    // A square without a record counts as equal to an empty one, so clearing a bare square writes
    // nothing.
    if (current ? *current == record : record.IsEmpty())
        return FALSE;
    SetActiveDocumentChanged(TRUE);
    // Row by row index: at width 100, square (3, 2) is 203. An x of 100 would land in the next
    // row, hence the bounds test beforehand.
    design->SetStitchCell(x + y * design->GetWidth(), record);
    return TRUE;
}

bool InStitchGrid(const CDesign* design, int x, int y)
{
    return x >= 0 && y >= 0 && x < design->GetWidth() && y < design->GetHeight();
}

} // namespace

void SetActiveDesignStitchCell(int x, int y, const CStitchCell* record, BOOL redraw, BOOL symmetric)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !InStitchGrid(document, x, y))
        return;
    const CAreaSelection& selection = GetActiveAreaSelection();
    if (!selection.ContainsCell(x, y))
        return;
    const CStitchCell source = record ? *record : CStitchCell();

    if (!redraw || !symmetric) {
        if (WriteRecord(document, x, y, source) && redraw)
            RedrawActiveDesignCell(x, y);
        return;
    }

    AutoRepeatCellCopy copies[MAX_SYMMETRY_STEPS];
    const int count = GetAutoRepeatCellCopies(document->GetAutoRepeatSettings(), x, y, copies);
    for (int i = 0; i < count; i++) {
        const AutoRepeatCellCopy& copy = copies[i];
        if (!InStitchGrid(document, copy.x, copy.y) || !selection.ContainsCell(copy.x, copy.y))
            continue;
        // Each image starts from the untouched source, or the turns would add up from copy to
        // copy.
        CStitchCell image = source;
        image.Transform(copy.step.rotation, copy.step.across, copy.step.down);
        WriteRecord(document, copy.x, copy.y, image);
        RedrawActiveDesignCell(copy.x, copy.y);
    }
}
