#include "tools/replace_design_colour.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "stitches/placed_stitch.h"
#include "foundation/program_settings.h"
#include "tools/area_selection.h"
#include "view/tavel_view.h"

namespace {

// The cell of a point in 1/256 of a cell.
int FixedCell(int fixed)
{
    return fixed >= 0 ? fixed / 256 : -((-fixed + 255) / 256);
}

bool Inside(const CAreaSelection* selection, int column, int row)
{
    return !selection || selection->ContainsCell(column, row);
}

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

// Backwards, so that a deletion leaves the indices still to visit alone.
void ReplaceInLines(CDesign* design, int from, int to, const CAreaSelection* selection)
{
    CLineSegment line;
    for (int i = design->GetLineCount() - 1; i >= 0; --i) {
        if (!design->GetLine(&line, i) || (line.GetColour() & 0xFF) != from)
            continue;
        CIntPoint a = line.GetStartFixed();
        CIntPoint b = line.GetEndFixed();
        if (!Inside(selection, FixedCell(a.x), FixedCell(a.y)) || !Inside(selection, FixedCell(b.x), FixedCell(b.y)))
            continue;
        if (to == 0) {
            design->DeleteLine(i);
        } else {
            line.SetColour(to);
            design->SetLine(i, line);
        }
    }
}

void ReplaceInSpecialtyStitches(CDesign* design, int from, int to, const CAreaSelection* selection)
{
    for (int i = design->GetSpecialtyStitchCount() - 1; i >= 0; --i) {
        CPlacedStitch* stitch = design->GetSpecialtyStitch(i);
        if (!stitch || stitch->GetColour() != from || !Inside(selection, stitch->GetX(), stitch->GetY()))
            continue;
        if (to == 0) {
            design->DeleteSpecialtyStitch(i);
        } else {
            CPlacedStitch copy(*stitch);
            copy.SetColour(to);
            design->SetSpecialtyStitch(i, copy);
        }
    }
}

void ReplaceInLineObjects(CDesign* design, int from, int to, const CAreaSelection* selection)
{
    CLineObject object;
    for (int i = design->GetLineObjectCount() - 1; i >= 0; --i) {
        if (!design->GetLineObject(&object, i) || (object.GetColour() & 0xFF) != from)
            continue;
        CIntPoint first = object.GetCell();
        CIntPoint second = object.GetSecondCell();
        if (!Inside(selection, first.x, first.y) || !Inside(selection, second.x, second.y))
            continue;
        if (to == 0) {
            design->DeleteLineObject(i);
        } else {
            object.SetColour(to);
            design->SetLineObject(i, object);
        }
    }
}

} // namespace

void ReplaceDesignColour(int from, int to, BOOL force, const CAreaSelection* selection)
{
    CDesign* design = GetActiveDesign();
    if (!design || from < 0 || from > 255 || to < 0 || to > 255)
        return;
    if (selection && !selection->IsActive())
        selection = nullptr;
    // Cells and lines follow the copy settings unless forced.
    if (force || GetCopyCrossStitch()) {
        // Placed objects join the grid first, so that the selection cuts
        // through them too.
        if (selection)
            design->FixAllObjects();
        ReplaceInCells(design, from, to, selection);
    }
    if (force || GetCopyBackStitch())
        ReplaceInLines(design, from, to, selection);
    ReplaceInSpecialtyStitches(design, from, to, selection);
    ReplaceInLineObjects(design, from, to, selection);
    design->Recompute();
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}
