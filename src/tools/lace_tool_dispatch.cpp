#include "tools/lace_tool_dispatch.h"

#include "chart/design.h"
#include "chart/layer_state.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/config_file.h"
#include "lines/annotation_set.h"
#include "stitches/lace_grid_rectangular.h"
#include "tools/clipboard_exchange.h"
#include "tools/crop_extend.h"
#include "tools/current_tool.h"
#include "tools/floating_copy_at_point.h"
#include "tools/lace_tools.h"
#include "tools/line_tools.h"
#include "tools/tool_coordinates.h"
#include "tools/tool_mouse_event.h"
#include "tools/tool_points.h"
#include "view/tavel_view.h"

#include <cmath>

namespace {

// The right button of a lace point tool erases what lies under it, or
// hands the pixel to the line-edit check.
void EraseAt(int tool, int x, int y)
{
    if (GetVerifyBsEdits() == 1) {
        VerifyLineEdit(x, y, 0, tool == 124 ? 2 : 1);
        return;
    }
    EraseLinesAt(x, y, tool);
    CTavelDoc* document = GetActiveDocument();
    CTavelView* view = GetActiveView();
    if (document && view) {
        const int column = view->PixelToCellX(x), row = view->PixelToCellY(y);
        document->DeleteSpecialtyStitchAtCell(column, row);
        document->DeleteLineObjectsAt(column, row);
    }
}

// Pins, cloth stitch, pin lines, rose grounds and tallies.
void PointTool(int tool, int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 1) {
        switch (tool) {
        case 124:
            RecordUndoStep("add lace pins", FALSE);
            PlacePin(x, y);
            return;
        case 131:
            RecordUndoStep("add rose ground", FALSE);
            AddLaceGroundDiamond(x, y);
            return;
        case 146:
            RecordUndoStep("add tallies", FALSE);
            PlaceTally(x, y, TRUE);
            return;
        default:
            break;
        }
        if (state.group == 0) {
            state.anchor1 = CPoint(x, y);
            state.group = 10;
            if (tool == 125) {
                RecordUndoStep("add cloth stitch", FALSE);
                PlacePin(x, y);
                state.snapKind = GetSnapMode() != 0 ? 5 : 4;
            } else {
                state.snapKind = 4;
            }
            return;
        }
        if (tool == 125) {
            RecordUndoStep("add cloth stitch", FALSE);
            AddToolLine(state.anchor1.x, state.anchor1.y, x, y, tool);
            PlacePin(x, y);
        } else {
            RecordUndoStep("add pin lines", FALSE);
            DrawPinLine(state.anchor1.x, state.anchor1.y, x, y, tool, FALSE);
        }
        state.anchor1 = CPoint(x, y);
        return;
    }
    if (phase != 2)
        return;
    if (tool == 131 && state.group != 0) {
        RecordUndoStep("delete rose ground", FALSE);
        RemoveLaceGroundDiamond(x, y);
    } else if (tool == 146 && state.group != 0) {
        RecordUndoStep("delete tally", FALSE);
        PlaceTally(x, y, FALSE);
    } else if (state.group == 0) {
        EraseAt(tool, x, y);
    } else {
        // The poly line ends.
        state.group = 0;
        state.dragSuppressed = TRUE;
    }
}

// The fan: a drag from one end to the other, then a click on the arc.
void FanTool(int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 2) {
        if (state.group == 0)
            EraseLinesAt(x, y, 129);
        CancelCurrentTool();
        return;
    }
    if (phase != 1)
        return;
    if (IsThirdPressOfArc(x, y)) {
        RecordUndoStep("add fans", TRUE);
        PlaceLaceFan(x, y);
        GetCurrentToolState().group = 0;
    }
}

// Spiders (130) and leaves (145): one drag each.
void DragElementTool(int tool, int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 2) {
        if (tool == 145 && state.group == 0)
            EraseLinesAt(x, y, 145);
        CancelCurrentTool();
        return;
    }
    if (phase != 1)
        return;
    if (state.group == 0) {
        state.anchor1 = CPoint(x, y);
        state.group = tool == 130 ? 41 : 48;
        state.releaseAsPress = TRUE;
        return;
    }
    if (tool == 130) {
        RecordUndoStep("add spiders", FALSE);
        PlaceLaceSpider(state.anchor1.x, state.anchor1.y, x, y);
    } else {
        RecordUndoStep("add leaves", FALSE);
        PlaceLaceLeaf(state.anchor1.x, state.anchor1.y, x, y);
    }
    GetCurrentToolState().group = 0;
}

// The corner design: a drag between the corner's inside and outside
// points, then a click inserts the corner.
void CornerTool(int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (!TakesPress(phase))
        return;
    CTavelDoc* document = GetActiveDocument();
    if (state.group == 4) {
        state.anchor1 = CPoint(x, y);
        state.placement1 = SnapPixelToDesignPoint(x, y);
        state.group = 45;
        state.releaseAsPress = TRUE;
    } else if (state.group == 45) {
        // A corner needs its outside point apart from the inside one across
        // and down: the release of a click without a drag is no second
        // point, which would rebuild the lace as a corner of no size.
        const CDoublePoint outside = SnapPixelToDesignPoint(x, y);
        if (outside.x == state.placement1.x || outside.y == state.placement1.y)
            return;
        ClearToolDoublePoints();
        state.placement2 = outside;
        state.orientation = (document ? document->PreviewCorner(state.placement1, state.placement2) : 0) + 10;
        state.scale = 1;
        state.group = 51;
    } else if (state.group == 51) {
        if (document) {
            CRectangularLaceGrid* first = nullptr;
            document->InsertCorner(state.placement1, state.placement2, &first);
            // The lace inside the corner's outline is copied where it lies
            // and pasted turned round the corner, the elements of hidden
            // and fixed kinds with the rest: left parked they were never
            // turned round the corner. Joined, elements of two kinds at one
            // point also stay two, as they are in the lace copied.
            {
                CParkedLinesJoined parked(document);
                CopyPointAreaToClipboard(&state.placement1, &state.placement2, state.anchor1.x, state.anchor1.y, x,
                                         y, FALSE, TRUE, TRUE);
                PasteFloatingDesignFromOutline(state.placement1.x, state.placement1.y, state.orientation,
                                               state.scale, first);
            }
            FitLaceDesignToGrids();
        }
        CancelCurrentTool();
    }
}

} // namespace

BOOL IsLaceElementTool(int tool)
{
    return (tool >= 124 && tool <= 131) || (tool >= 144 && tool <= 146) ? TRUE : FALSE;
}

BOOL DispatchLaceToolEvent(int tool, int x, int y, int phase)
{
    if (!IsLaceElementTool(tool))
        return FALSE;
    switch (tool) {
    case 129: FanTool(x, y, phase); break;
    case 130:
    case 145: DragElementTool(tool, x, y, phase); break;
    case 144: CornerTool(x, y, phase); break;
    default: PointTool(tool, x, y, phase); break;
    }
    return TRUE;
}

void FitLaceDesignToGrids()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    RedrawAll();
    const CDoublePoint offset = document->FitDesignToGrids();
    // Every line moves, those of hidden or fixed layers too.
    ShiftDesignContentsBy(-offset.x, -offset.y);
    if (CTavelView* view = GetActiveView())
        view->ZoomToFit();
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}
