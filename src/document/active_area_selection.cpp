/*
 * Clears, restores, toggles or sets the area selection of the active document, with a redraw and a
 * changed mark after each action.
 */
#include "document/active_area_selection.h"

#include "document/active_document.h"
#include "tools/area_selection.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

void SelectionChanged()
{
    RequestViewRedraw();
    SetActiveDocumentChanged(TRUE);
}

} // namespace

void ClearActiveAreaSelection()
{
    CAreaSelection& selection = GetActiveAreaSelection();
    if (!GetActiveDocument() || !selection.IsActive())
        return;
    selection.Clear();
    SelectionChanged();
}

void ResetActiveAreaSelection()
{
    CAreaSelection& selection = GetActiveAreaSelection();
    if (!GetActiveDocument())
        return;
    // An active selection is kept as it is; the redraw and the changed mark follow either way.
    if (!selection.IsActive() && selection.IsRestorable())
        selection.Restore();
    SelectionChanged();
}

void ToggleActiveAreaSelection()
{
    if (GetActiveAreaSelection().IsActive())
        ClearActiveAreaSelection();
    else
        ResetActiveAreaSelection();
}

void SetActiveAreaSelection(int px1, int py1, int px2, int py2, BOOL inside)
{
    CTavelView* view = GetActiveView();
    if (!GetActiveDocument() || !view)
        return;
    // The corners may come in any order: cells (9, 7) and (4, 2) are passed on as 4, 2, 9, 7.
    int x1 = view->PixelToCellX(px1), y1 = view->PixelToCellY(py1);
    int x2 = view->PixelToCellX(px2), y2 = view->PixelToCellY(py2);
    GetActiveAreaSelection().SetRectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
                                          !inside);
    SelectionChanged();
}
