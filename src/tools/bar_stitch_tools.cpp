/*
 * Places, stretches, chains and deletes the stitch selected in the stitch bar, turning mouse
 * pixels into cells or half cells of the active design. SpecialtyStitchToolEvent takes the tool's
 * events, runs a small state machine on the group field of the shared tool state and calls the
 * placing and deleting functions. These record an undo step before they touch the design and mark
 * the document changed afterwards. Stitches that cut the fabric also clear the cells beneath them,
 * less the edges they hardly reach.
 */
#include "tools/bar_stitch_tools.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "lines/line_region.h"
#include "palette/palette_bar_colours.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_definition.h"
#include "tools/active_design_queries.h"
#include "tools/current_tool.h"
#include "tools/floating_copy_keys.h"
#include "tools/tool_feedback.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

// Drops the first or last column (row) of a footprint whose stitch leaves
// most of it empty: a smallest coordinate with a fraction of a half or
// more, a largest one with a fraction from 0.001 up to below a half.
void TrimFootprint(double low, double high, int* first, int* last)
{
    // Adding 1000 keeps the sum positive for coordinates down to about -999, so the cast rounds
    // down rather than towards zero. A low of 0.5 gives 1000 on both sides and the column is
    // dropped; 0.25 gives 1000 against 999 and it stays.
    if ((int)(low + 1000) == (int)(low + 999.5))
        (*first)++;
    // A high of 1.25 gives 1001 against 1000, so the last column, only a quarter covered, goes.
    // 1.5 gives 1001 twice and a whole 1.0 gives 1000 twice, so both keep it.
    if ((int)(high + 999.999) != (int)(high + 999.5))
        (*last)--;
}

// The fabric under the cells [x0, x1) x [y0, y1) is cut: those grid points
// leave the stitchable area.
void CutFabric(const CStitchDefinition& stitch, int x0, int y0, int x1, int y1)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return;
    TrimFootprint(stitch.GetMinX(), stitch.GetMaxX(), &x0, &x1);
    TrimFootprint(stitch.GetMinY(), stitch.GetMaxY(), &y0, &y1);
    for (int j = y0; j < y1; j++)
        for (int i = x0; i < x1; i++) {
            design->CCellMask::Set(i, j, FALSE);
            RedrawActiveDesignCell(i, j);
        }
}

// The rectangle a turned and scaled copy of the stitch covers at a cell.
CPlacedStitch TurnedAt(const CStitchDefinition& stitch, int x, int y, int orientation, int scale)
{
    CPlacedStitch placed(0, 0, GetCurrentThreadColour(), &stitch);
    // The copy is built at the origin, turned and scaled there, and only then moved to the cell.
    // Callers take both corner and size from the result.
    placed.Reorient(orientation, scale);
    placed.Offset(x, y);
    return placed;
}

CDoublePoint BarStitchPointOf(int px, int py)
{
    CDoublePoint point;
    if (CTavelView* view = GetActiveView())
        view->PixelToDesignPoint(&point, CShortPoint((short)px, (short)py));
    return point;
}

// The pixel's nearest half-cell point, in cells.
CDoublePoint HalfCellPointOf(int px, int py)
{
    CTavelView* view = GetActiveView();
    if (!view)
        return CDoublePoint();
    // Dividing by 2.0 keeps the half: index 7 becomes 3.5 cells.
    return CDoublePoint(view->PixelToHalfCellX(px) / 2.0, view->PixelToHalfCellY(py) / 2.0);
}

} // namespace

void PlaceSelectedStitchAt(int px, int py, int orientation, int scale)
{
    const CStitchDefinition* stitch = GetSelectedBarStitch();
    CDesign* design = GetActiveDesign();
    if (!stitch || !design)
        return;
    RecordUndoStep(CString("add ") + stitch->GetName(), FALSE);
    // Designs of these two types are first cleared of the stitches and lines under the same turned
    // footprint; in other types this function removes nothing itself.
    if (DesignType() == 64 || DesignType() == 2)
        DeleteStitchesAt(px, py, orientation, scale);
    const CPoint cell = CellOf(px, py);
    if (stitch->IsAutoCutFabric()) {
        const CPlacedStitch placed = TurnedAt(*stitch, cell.x, cell.y, orientation, scale);
        CutFabric(*stitch, placed.GetX(), placed.GetY(), placed.GetX() + placed.GetWidth(),
                  placed.GetY() + placed.GetHeight());
    }
    design->PlaceTurnedSpecialtyStitchAt(stitch, cell.x, cell.y, GetCurrentThreadColour(), orientation, scale, TRUE);
    SetActiveDocumentChanged(TRUE);
}

void PlaceSelectedStitchInRect(int px1, int py1, int px2, int py2, BOOL inclusive)
{
    const CStitchDefinition* stitch = GetSelectedBarStitch();
    CDesign* design = GetActiveDesign();
    if (!stitch || !design)
        return;
    const CPoint a = CellOf(px1, py1), b = CellOf(px2, py2);
    const int x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x);
    const int y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
    RecordUndoStep(CString("add ") + stitch->GetName(), FALSE);
    // The rectangle's end is exclusive, so the far cells need one more: columns 2 and 5 give 2 to
    // 6, four wide, when inclusive, and 2 to 5, three wide, otherwise.
    const int k = inclusive ? 1 : 0;
    design->AddSpecialtyStitchEx(stitch, x1, y1, x2 + k, y2 + k, GetCurrentThreadColour(), TRUE);
    if (stitch->IsAutoCutFabric())
        CutFabric(*stitch, x1, y1, x2 + k, y2 + k);
    SetActiveDocumentChanged(TRUE);
}

void DeleteStitchesAt(int px, int py, int orientation, int scale)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return;
    RecordUndoStep("delete stitches", FALSE);
    const CStitchDefinition* stitch = GetSelectedBarStitch();
    CPoint cell = CellOf(px, py);
    // With no stitch selected the clicked cell alone is cleared.
    int w = stitch ? stitch->GetGridWidth() : 1;
    int h = stitch ? stitch->GetGridHeight() : 1;
    // A continuous stitch is looked up by the pixel, and the plain rectangle shrinks to the
    // clicked cell.
    if (stitch && stitch->IsContinuous()) {
        design->DeleteSpecialtyStitchAt(px, py);
        w = h = 1;
    }
    if (!stitch || (orientation == 0 && scale == 1)) {
        design->DeleteSpecialtyStitchesInRect(cell.x, cell.y, w, h);
    } else {
        // A turned or scaled stitch may cover other cells than its grid size says, so the
        // rectangle comes from a copy turned just as PlaceSelectedStitchAt turns it.
        const CPlacedStitch placed = TurnedAt(*stitch, cell.x, cell.y, orientation, scale);
        cell = CPoint(placed.GetX(), placed.GetY());
        w = placed.GetWidth();
        h = placed.GetHeight();
    }
    TrimLinesAtRect(cell.x, cell.y, w, h, TRUE, TRUE);
    SetActiveDocumentChanged(TRUE);
}

// Group 33 places single stitches. Group 4 waits for the first point of a drag; 2, 34 and 35 wait
// for the next one, for a rectangle, a chain and a stitch that keeps its aspect.
void SpecialtyStitchToolEvent(int x, int y, int phase, int key)
{
    CurrentTool& state = GetCurrentToolState();
    const CStitchDefinition* stitch = GetSelectedBarStitch();
    if (phase == 2) {
        if (state.group == 33) {
            DeleteStitchesAt(x, y, state.orientation, state.scale);
        } else if (state.group == 2 || state.group == 34 || state.group == 35) {
            // The right button ends a drag or chain under way without placing its pending part.
            state.group = 4;
            state.dragSuppressed = TRUE;
        }
        return;
    }
    if (phase == 0) {
        if (state.group == 33 && key != 0)
            HandleToolKey(x, y, key);
        return;
    }
    if (phase != 1)
        return;
    switch (state.group) {
    case 33:
        PlaceSelectedStitchAt(x, y, state.orientation, state.scale);
        break;
    case 4:
        state.anchor1 = CPoint(x, y);
        if (!stitch) {
            state.group = 2;
        } else if (stitch->IsContinuous()) {
            state.group = 34;
            SetStitchChainPoint(stitch->IsCrochetContinuous() ? BarStitchPointOf(x, y) : HalfCellPointOf(x, y));
        } else if (stitch->IsKeepAspect()) {
            state.group = 35;
        } else {
            state.group = 2;
        }
        // The second point arrives as another phase 1 event, which the cases below handle.
        state.releaseAsPress = TRUE;
        break;
    case 34: {
        const bool exact = stitch && stitch->IsCrochetContinuous();
        const CPoint a = state.anchor1;
        PlaceBarStitches(exact ? BarStitchPointOf(a.x, a.y) : HalfCellPointOf(a.x, a.y),
                         exact ? BarStitchPointOf(x, y) : HalfCellPointOf(x, y));
        // The end becomes the start of the next segment; the group stays 34 until phase 2 ends the
        // chain.
        state.anchor1 = CPoint(x, y);
        break;
    }
    case 2:
        PlaceSelectedStitchInRect(state.anchor1.x, state.anchor1.y, x, y, TRUE);
        state.group = 4;
        break;
    case 35: {
        CPoint corner(x, y);
        ConstrainBlockStitchCorner(state.anchor1.x, state.anchor1.y, &corner.x, &corner.y);
        PlaceSelectedStitchInRect(state.anchor1.x, state.anchor1.y, corner.x, corner.y, FALSE);
        state.group = 4;
        break;
    }
    default:
        break;
    }
}
