/*
 * Routes each mouse or key event to the handler of the current tool and lets it drive a small
 * state machine kept in the shared tool state. Phase 1 starts or continues a shape, phase 2 ends
 * or cancels it, and phase 0 brings a key. The group field tells how far a gesture has come: 4
 * waits for a first press in most of these tools, 26 in the polygon tool, and other values mark
 * work in progress. The handlers keep anchors and groups in order, while the drawing functions
 * they call do the geometry. Fill continuation, curve point kind and the break or join choice
 * persist between events.
 */
#include "tools/shape_fill_dispatch.h"

#include "chart/line_stitch_names.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "motifs/current_motif.h"
#include "motifs/fill_style.h"
#include "motifs/shape_outline.h"
#include "palette/palette_bar_colours.h"
#include "platform/base/cstring.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/messages.h"
#include "stitches/stitch_code_kinds.h"
#include "tools/current_tool.h"
#include "tools/flood_fill.h"
#include "tools/line_stitch_edits.h"
#include "tools/shape_tools.h"
#include "tools/stitch_line_engine.h"
#include "tools/tool_coordinates.h"
#include "tools/tool_mouse_event.h"
#include "tools/tool_points.h"
#include "view/tavel_view.h"

namespace {

constexpr int kDeleteKey = 46;

// Repeated fills continue; a fill after other work starts afresh.
int g_fillContinues = TRUE;
// The kind of the next curve point: 1 corner, 0 smooth.
int g_curvePointKind = 1;
// Break/join: whether the drag splits (1) or joins (0); -1 undecided.
int g_breakOrJoin = -1;

// The first press opens the line, each later one draws from anchor1 to the new point. Phase 2 ends
// the line but keeps the tool, and a second phase 2 leaves the tool.
void PolyLineTool(int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 1) {
        if (state.group == 4) {
            StartGesture(x, y, 1, FALSE);
        } else if (state.group == 1) {
            // In motif mode the line carries copies of the current motif.
            if (GetCurrentToolMode() == 1)
                PlaceMotifsOnLine(CShortPoint((short)PixelToToolGridX(state.anchor1.x),
                                              (short)PixelToToolGridY(state.anchor1.y)),
                                  CShortPoint((short)PixelToToolGridX(x), (short)PixelToToolGridY(y)));
            else
                DrawToolLine(x, y);
            // The end of this piece becomes the start of the next; it may move only after the
            // piece is drawn, which reads anchor1.
            state.anchor1 = CPoint(x, y);
        }
    } else if (phase == 2) {
        if (state.group == 1)
            state.group = 4;
        else
            CancelCurrentTool();
    }
}

// The group a shape is dragged in; the default serves tool 65.
int ShapeGroup(int tool)
{
    switch (tool) {
    case 61: return 16;
    case 62: return 17;
    case 63: return 19;
    case 64: return 20;
    default: return 22;
    }
}

// Two presses make a shape: the one in group 4 fixes the anchor, the next draws to (x, y) and
// returns to group 4, ready for another shape of the same kind.
void ShapeTool(int tool, int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (!TakesPress(phase))
        return;
    if (state.group == 4) {
        StartGesture(x, y, ShapeGroup(tool), TRUE);
        return;
    }
    switch (tool) {
    case 61: DrawSquareShape(x, y); break;
    case 62: DrawRectangleShape(x, y); break;
    case 63: DrawDiamondShape(x, y); break;
    case 64: DrawCircleShape(x, y); break;
    default: DrawEllipseShape(x, y); break;
    }
    state.group = 4;
}

// A drag from the arc's start to its end, then a click on a third point.
void ArcTool(int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (!TakesPress(phase))
        return;
    if (IsThirdPressOfArc(x, y)) {
        DrawArcShape(x, y);
        state.group = 0;
    }
}

// Gathers corners in view pixels in the polygon outline until phase 2 fills them;
// FillPolyLineShape does the conversion to cells.
void FilledPolyLineTool(int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 1) {
        GetPolygonToolOutline().AddPoint(CDoublePoint(x, y));
        if (state.group == 4) {
            state.anchor1 = CPoint(x, y);
            state.group = 25;
            ChooseStrokeSnapKind();
        } else {
            state.anchor1 = CPoint(x, y);
        }
    } else if (phase == 2) {
        // The fill reads the outline, so it has to come before the outline is emptied for the next
        // shape.
        FillPolyLineShape();
        state.group = 4;
        GetPolygonToolOutline().RemoveAll();
    }
}

// Group 26 waits for the start of a drag and 27 for its end. After drawing, 26 comes back, so the
// same polygon can be drawn again without a new command.
void PolygonTool(int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 2) {
        CancelCurrentTool();
    } else if (phase == 1) {
        if (state.group == 26) {
            StartGesture(x, y, 27, TRUE);
        } else if (state.group == 27) {
            DrawPolygonShape(x, y);
            state.group = 26;
        }
    }
}

// The first press starts the curve with a corner. Later presses add points of the current kind, or
// toggle an inner point that they hit. Phase 4 toggles the newest point, and the points after it
// take the new kind too.
void CurveTool(int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 1) {
        if (state.group == 4) {
            StartGesture(x, y, 38, FALSE);
            g_curvePointKind = 1;
            StartCurveAt(x, y);
            DrawCurvePointHandle(x, y, TRUE);
        } else if (const int inner = FindInnerCurvePointAt(x, y); inner >= 0) {
            // A click on a point already placed turns it between corner
            // and smooth; its handle is drawn again for its new kind.
            const CShortPoint at = CurvePointPixel(inner);
            // The old kind has to be read before the toggle, because IsCurvePointCorner answers
            // for the new kind afterwards.
            DrawCurvePointHandle(at.x, at.y, IsCurvePointCorner(inner));
            ToggleCurvePointCorner(inner);
            DrawCurvePointHandle(at.x, at.y, IsCurvePointCorner(inner));
        } else {
            DrawCurvePointHandle(x, y, g_curvePointKind == 1);
            AddCurvePointAt(x, y, g_curvePointKind);
            state.anchor1 = CPoint(x, y);
        }
    } else if (phase == 2) {
        // With no curve begun there is nothing to finish, so phase 2 leaves the tool instead.
        if (state.group == 4) {
            CancelCurrentTool();
            return;
        }
        FinishCurve(state.mode == 2);
        state.group = 4;
        g_curvePointKind = 1;
        RequestViewRedraw();
    } else if (phase == 4 && state.group != 4) {
        DrawCurvePointHandle(x, y, g_curvePointKind == 1);
        // A corner (1) becomes smooth (0) and the group 38; the next phase 4 event makes it a
        // corner again, with group 37.
        g_curvePointKind = g_curvePointKind ? 0 : 1;
        DrawCurvePointHandle(x, y, g_curvePointKind == 1);
        ToggleCurvePointCorner(GetCurvePointCount() - 1);
        state.group = g_curvePointKind ? 37 : 38;
    }
}

// A press fills with the current thread colour and the Delete key fills with colour 0. The result
// of each fill is handed to the next one through g_fillContinues.
void FillTool(int tool, int x, int y, int phase, int key)
{
    const bool deleting = phase == 0 && key == kDeleteKey;
    if (phase == 2) {
        CancelCurrentTool();
        g_fillContinues = TRUE;
        return;
    }
    // Other events leave before the undo step, so that moving the mouse or pressing another key
    // records none.
    if (!deleting && phase != 1)
        return;
    if (tool == 148)
        RecordUndoStep("flood fill", TRUE);
    else
        RecordUndoStep(CString("flood fill to ") + GetLineStitchTerm(FALSE),
                       GetCurrentFillStyle().TakeChanged());
    // Deleting returns before the colour is picked, so the colour selection stays as it was.
    if (deleting) {
        g_fillContinues = FloodFillAtPixel(x, y, 0, tool == 74, g_fillContinues);
        return;
    }
    if (tool == 148) {
        // GetKeyState is negative while the key is down: a new selection starts only with Shift up
        // and releaseReported clear.
        const BOOL startNew = !GetCurrentToolState().releaseReported && GetKeyState(VK_SHIFT) >= 0;
        PickFillColourAtPixel(x, y, startNew);
    }
    g_fillContinues = FloodFillAtPixel(x, y, GetCurrentThreadColour(), tool == 74, g_fillContinues);
}

// Break or Join Long Stitch: the first event of a drag decides whether it
// splits or joins.
void BreakOrJoinTool(int x, int y, int phase)
{
    // Phase 2 and above end the drag and forget its choice; phase 0 leaves the choice alone.
    if (phase != 1) {
        if (phase >= 2)
            g_breakOrJoin = -1;
        return;
    }
    RecordUndoStep("break/join long stitch", FALSE);
    // If the first event splits a line, the whole drag goes on splitting. If it does not, the
    // choice becomes 0 and the join below runs in this same event.
    if (g_breakOrJoin < 0)
        g_breakOrJoin = SplitLineAt(x, y) ? 1 : 0;
    else if (g_breakOrJoin == 1)
        SplitLineAt(x, y);
    if (g_breakOrJoin == 0)
        JoinLinesAt(x, y);
}

int CurrentDrawingColour()
{
    return CurrentStitchIsBead() ? GetCurrentBeadColour() : GetCurrentThreadColour();
}

// Two presses give opposite corners of a rectangle, and the second moves its lines to the current
// layer. The Y key changes over to tool 157 at any point, even between the two corners.
void LayerByAreaTool(int x, int y, int phase, int key)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 0 && key == 'Y') {
        // The dispatcher has no case for 157, so it answers FALSE for the events that follow.
        state.toolId = 157;
        state.group = 23;
        ClearToolPoints();
        ClearToolDoublePoints();
    } else if (phase == 1) {
        if (state.group == 4) {
            state.anchor1 = CPoint(x, y);
            state.group = 2;
            state.releaseAsPress = TRUE;
        } else {
            MoveLinesInRectToCurrentLayer(state.anchor1.x, state.anchor1.y, x, y);
            state.group = 4;
        }
    } else if (phase == 2) {
        CancelCurrentTool();
    }
}

} // namespace

BOOL DispatchShapeAndEditTool(int x, int y, int phase, int key)
{
    const int tool = GetCurrentToolId();
    // Done before the switch so that it also happens for tools that are not handled here.
    if (tool != 74 && tool != 148)
        g_fillContinues = TRUE;
    switch (tool) {
    case 24:
        BreakOrJoinTool(x, y, phase);
        return TRUE;
    // Here as in the other cases TRUE means the event belongs to this tool, even if its phase
    // changed nothing.
    case 55:
        if (phase == 1)
            RecolourLineAt(x, y, CurrentDrawingColour());
        else if (phase == 2)
            CancelCurrentTool();
        return TRUE;
    case 60:
        PolyLineTool(x, y, phase);
        return TRUE;
    case 61:
    case 62:
    case 63:
    case 64:
    case 65:
        ShapeTool(tool, x, y, phase);
        return TRUE;
    case 66:
        ArcTool(x, y, phase);
        return TRUE;
    case 74:
    case 148:
        FillTool(tool, x, y, phase, key);
        return TRUE;
    case 93:
        FilledPolyLineTool(x, y, phase);
        return TRUE;
    case 94:
        PolygonTool(x, y, phase);
        return TRUE;
    case 123:
        CurveTool(x, y, phase);
        return TRUE;
    case 155:
        if (phase == 1)
            MoveFillLinesToCurrentLayer(x, y);
        else if (phase == 2)
            CancelCurrentTool();
        return TRUE;
    case 156:
        LayerByAreaTool(x, y, phase, key);
        return TRUE;
    default:
        return FALSE;
    }
}
