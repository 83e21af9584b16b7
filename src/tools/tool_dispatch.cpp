#include "tools/tool_dispatch.h"

#include "printing/layout/page_area_tool.h"
#include "motifs/border_generator.h"
#include "motifs/fill_pattern_tools.h"
#include "motifs/motif_dialog_commands.h"
#include "motifs/motif_files.h"

#include "chart/chart_item.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/active_picking.h"
#include "document/active_painting.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/config_file.h"
#include "image/backdrop_picture.h"
#include "image/backdrop_spray.h"
#include "lines/annotation_tools.h"
#include "lines/line_paths.h"
#include "lines/quick_key.h"
#include "chart/line_stitch_names.h"
#include "motifs/pattern_line.h"
#include "palette/palette_bar_colours.h"
#include "platform/base/cstring.h"
#include "platform/windows/message_box.h"
#include "shell/post_frame_command.h"
#include "stitches/line_width_code.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_library_dialogs.h"
#include "tools/active_design_queries.h"
#include "tools/area_selection.h"
#include "tools/auto_repeat_dialog.h"
#include "tools/bead_tools.h"
#include "tools/clipboard_exchange.h"
#include "tools/current_tool.h"
#include "tools/envelope_tool.h"
#include "tools/floating_copy.h"
#include "tools/floating_copy_at_point.h"
#include "tools/floating_copy_drawing.h"
#include "tools/floating_copy_keys.h"
#include "tools/lace_tool_dispatch.h"
#include "tools/object_tool.h"
#include "tools/randomise_tool.h"
#include "tools/satin_stitch.h"
#include "tools/shape_fill_dispatch.h"
#include "tools/line_stitch_edits.h"
#include "tools/stitch_type_change.h"
#include "tools/bar_stitch_tools.h"
#include "tools/freehand_outline.h"
#include "tools/motif_stamping.h"
#include "tools/line_tools.h"
#include "tools/stitch_line_engine.h"
#include "tools/tool_coordinates.h"
#include "tools/tool_mouse_event.h"
#include "tools/tool_points.h"
#include "printsettings/print_area_tool.h"
#include "text/stitch_text_dlg.h"
#include "text/true_type_text.h"
#include "text/true_type_text_chart.h"
#include "text/true_type_text_dlg.h"
#include "tools/design_edit_commands.h"
#include "tools/tool_rect_ops.h"
#include "view/tavel_view.h"

#include <vector>

namespace {

bool UsesDesignPoints()
{
    return IsLaceOrTorchon() || DesignType() == DESIGN_BEAD;
}

// The right button of the cell tools also removes the specialty stitch
// and the line objects of the cell under the pointer.
void DeleteObjectsOfCell(int x, int y)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const CPoint cell = CellOf(x, y);
    document->DeleteSpecialtyStitchAtCell(cell.x, cell.y);
    document->DeleteLineObjectsAt(cell.x, cell.y);
}

// ---- Cell painting: tools 0, 30..36 and 158 ----

const char* PaintLabel(int tool, bool add)
{
    switch (tool) {
    case 30: return add ? "spray quarter stitch" : "delete quarter stitch";
    case 31: return add ? "spray three quarter stitch" : "delete three quarter stitch";
    case 32: return add ? "spray full stitch over 1" : "delete cross stitch over 1";
    case 33: case 34: return add ? "spray half stitch over 1" : "delete cross stitch over 1";
    case 35: return add ? "spray vertical half stitch" : "delete vertical half stitch";
    case 36: return add ? "spray horizontal half stitch" : "delete horizontal half stitch";
    default: return add ? "spray block stitch" : "delete block stitch";
    }
}

void PaintCellTool(int tool, int x, int y, int phase)
{
    const bool add = phase == 1;
    RecordUndoStep(PaintLabel(tool, add), FALSE);
    if (tool == 30) {
        PaintActiveQuarterAt(x, y, add);
    } else if (tool == 31) {
        PaintActiveThreeQuarterAt(x, y, add);
    } else if (InRange(tool, 32, 36)) {
        CCell cell;
        if (add) {
            cell = CCell(GetCurrentThreadColour());
            if (tool == 33) {
                cell.SetQuarter(CCell::TOP_LEFT, 0);
                cell.SetQuarter(CCell::BOTTOM_RIGHT, 0);
            } else if (tool == 34) {
                cell.SetQuarter(CCell::BOTTOM_LEFT, 0);
                cell.SetQuarter(CCell::TOP_RIGHT, 0);
            }
        }
        CTavelView* view = GetActiveView();
        if (view)
            PaintOver1Brush(view->PixelToHalfCellX(x), view->PixelToHalfCellY(y), cell);
    } else if (tool == 158) {
        SetKnitStitchAtPixel(x, y, add);
    } else {
        SetBlockStitchAtPixel(x, y, add);
    }
    if (!add)
        DeleteObjectsOfCell(x, y);
}

// ---- Points and lines drawn with the current stitch ----

constexpr int kEscapeKey = 27;

bool IsLineTool(int tool)
{
    return InRange(tool, 13, 23) || tool == 159;
}

bool IsPointTool(int tool)
{
    return InRange(tool, 26, 29);
}

int EraseKind(int tool)
{
    if (tool == 26 || tool == 27)
        return 2;
    return tool == 29 ? 3 : 1;
}

void StartLine(int tool, int x, int y)
{
    CurrentTool& state = GetCurrentToolState();
    state.anchor1 = CPoint(x, y);
    switch (tool) {
    case 19: state.group = 12; break;
    case 20: state.group = 11; break;
    case 21: state.group = 13; break;
    case 23: state.group = 14; break;
    default: state.group = 10; break;
    }
    if (InRange(tool, 19, 23))
        state.releaseAsPress = TRUE;
    if (tool == 13 || tool == 15 || InRange(tool, 19, 23))
        state.snapKind = 1;
    else if (tool == 159 || tool == 17 || tool == 18)
        state.snapKind = 4;
    else
        state.snapKind = 3;
}

void ContinueLine(int tool, int x, int y)
{
    CurrentTool& state = GetCurrentToolState();
    if (tool == 159) {
        RecordUndoStep("add satin stitch", FALSE);
        DrawSatinLineInteractive(state.anchor1.x, state.anchor1.y, x, y);
    } else {
        RecordUndoStep(CString("add ") + GetLineStitchTerm(FALSE), FALSE);
        AddToolLine(state.anchor1.x, state.anchor1.y, x, y, tool);
        if (InRange(tool, 19, 23))
            state.group = 0;
    }
    state.anchor1 = CPoint(x, y);
}

// The right button of the line and knot tools erases lines and the
// specialty stitch of the cell; three-quarter stitches, which only their
// own tool takes away, stay.
void EraseLinesAndStitchAt(int tool, int x, int y)
{
    EraseLinesAt(x, y, tool);
    if (CTavelDoc* document = GetActiveDocument()) {
        const CPoint cell = CellOf(x, y);
        document->DeleteSpecialtyStitchAtCell(cell.x, cell.y);
    }
}

void EraseWithLineTool(int tool, int x, int y)
{
    if (GetVerifyBsEdits() == 1) {
        VerifyLineEdit(x, y, 0, EraseKind(tool));
        return;
    }
    EraseLinesAndStitchAt(tool, x, y);
}

void PointOrLineTool(int tool, int x, int y, int phase, int key)
{
    CurrentTool& state = GetCurrentToolState();
    if (tool == 29 && (phase == 1 || phase == 5)) {
        BeadToolEvent(x, y, phase);
        return;
    }
    if (phase == 0 && tool == 28 && key != 0) {
        // The three-quarter stitch turns with the floating-copy keys.
        HandleToolKey(x, y, key);
        return;
    }
    if (phase == 0 && key == kEscapeKey && tool != 28 && state.group != 0) {
        // Escape ends a run of lines (or a long bead after its first end)
        // as the right button does, without erasing under the pointer.
        state.group = 0;
        state.dragSuppressed = TRUE;
        return;
    }
    if (phase == 1) {
        switch (tool) {
        case 28:
            RecordUndoStep("add three quarter stitches", FALSE);
            PlaceLineObjectAt(x, y, state.orientation);
            return;
        case 26:
        case 27:
            RecordUndoStep("add french knots", FALSE);
            PlaceFrenchKnot(x, y, tool == 27);
            return;
        default:
            break;
        }
        if (state.group == 0)
            StartLine(tool, x, y);
        else
            ContinueLine(tool, x, y);
        return;
    }
    if (phase != 2)
        return;
    if (state.group == 0) {
        EraseWithLineTool(tool, x, y);
        return;
    }
    if (tool == 28) {
        CTavelDoc* document = GetActiveDocument();
        const CPoint cell = CellOf(x, y);
        if (document)
            document->DeleteLineObjectsAt(cell.x, cell.y);
    } else if (InRange(tool, 19, 23)) {
        EraseLinesAndStitchAt(tool, x, y);
    } else {
        // The poly line ends; so does a long bead after its first end.
        state.group = 0;
        state.dragSuppressed = TRUE;
    }
}

// ---- The floating copy ----

// Stamps the floating copy at the cell under the pointer, or at the design
// point in torchon, bobbin-lace and bead designs.
void StampFloatingCopy(int x, int y)
{
    CDesign* copy = GetFloatingCopy();
    CTavelDoc* document = GetActiveDocument();
    if (!copy || !document)
        return;
    const CurrentTool& state = GetCurrentToolState();
    if (UsesDesignPoints()) {
        // The echo's saved screen would put back what lay under the copy
        // over the stamp.
        CTavelView* view = GetActiveView();
        if (view && InRange(state.toolId, 43, 46))
            view->DiscardSavedScreen();
        const CDoublePoint point = SnapPixelToDesignPoint(x, y);
        PasteFloatingDesignAtPoint(point.x, point.y, state.orientation, state.scale);
        return;
    }
    const CPoint cell = CellOf(x, y);
    RemoveLinesUnderPaste(cell.x, cell.y, state.orientation, state.scale);
    if (GetActiveAreaSelection().IsActive()) {
        PasteFloatingDesign(cell.x, cell.y, state.orientation, state.scale);
        return;
    }
    document->AddObjectWithAutoRepeat(cell.x, cell.y, new CObjectChart(*copy), state.orientation, state.scale);
    SetActiveDocumentChanged(TRUE);
    DrawFloatingDesign(cell.x, cell.y, state.orientation, state.scale);
}

// Tools 75 (stitched text) and 78 (TrueType text): the laid-out text
// follows the mouse and each click stamps it. A stitched text is a row of
// character objects and is merged; a TrueType text becomes one text
// object that its dialog can edit again.
void TextTool(int tool, int x, int y, int phase, int key)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 0) {
        if (key == 1002)
            PostFrameCommand(tool == 75 ? 4249 : 4136);
        else if (key != 0 && state.group == 3)
            HandleToolKey(x, y, key);
        return;
    }
    if (phase == 2) {
        CancelCurrentTool();
        return;
    }
    CDesign* copy = GetFloatingCopy();
    CTavelDoc* document = GetActiveDocument();
    if (phase != 1 || !copy || !document)
        return;
    RecordUndoStep("text", TRUE);
    const CPoint cell = CellOf(x, y);
    RemoveLinesUnderPaste(cell.x, cell.y, state.orientation, state.scale);
    if (tool == 75 || copy->GetObjectCount() > 0)
        MergeFloatingCopyAt(cell.x, cell.y, state.orientation, state.scale);
    else
        document->AddObjectWithAutoRepeat(cell.x, cell.y, new CTrueTypeTextChart(*copy), state.orientation,
                                          state.scale);
    SetActiveDocumentChanged(TRUE);
    DrawFloatingDesign(cell.x, cell.y, state.orientation, state.scale);
}

// Tool 79: the TrueType text laid on an arc. Like the arc tool, a drag
// from the arc's start to its end, then a click on a third point while the
// arc follows the mouse; that click lays the text through the three cells.
void TextOnArcTool(int x, int y, int phase, int key)
{
    if (phase == 0) {
        if (key == 1002)
            PostFrameCommand(4136);
        return;
    }
    if (!TakesPress(phase) || !IsThirdPressOfArc(x, y))
        return;
    const CurrentTool& state = GetCurrentToolState();
    const CPoint start = CellOf(state.anchor1.x, state.anchor1.y);
    const CPoint end = CellOf(state.anchor2.x, state.anchor2.y);
    const CPoint middle = CellOf(x, y);
    GetCurrentTrueTypeText().PlaceTextOnArc(start.x, start.y, end.x, end.y, middle.x, middle.y);
    CancelCurrentTool();
    RequestViewRedraw();
}

void StampCopyTool(int tool, int x, int y)
{
    CurrentTool& state = GetCurrentToolState();
    if (tool == 44) {
        // Move: the source is cut now, the lifted copy is put back.
        CDesign* lifted = ExchangeFloatingCopy(nullptr);
        if (UsesDesignPoints())
            CopyPointAreaToClipboard(&state.placement1, &state.placement2, state.anchor1.x, state.anchor1.y,
                                     state.anchor2.x, state.anchor2.y, TRUE, FALSE, FALSE);
        else
            CopyAreaToClipboard(state.anchor1.x, state.anchor1.y, state.anchor2.x, state.anchor2.y, TRUE, FALSE);
        ReplaceFloatingCopy(lifted);
        // The source is gone: a later Transform or Centre In Area must not
        // cut its rectangle again.
        state.copyIsMoved = FALSE;
    }
    if (state.group == 3 && GetFloatingCopy())
        GetFloatingCopy()->AdoptActivePalette();
    StampFloatingCopy(x, y);
    if (tool == 44)
        CancelCurrentTool();
}

// Centre (2): each click centres the view on the cell. Pick Stitch (58):
// the stitch under the pointer becomes current, and the tool stays for the
// next pick. The right button ends either.
void CellClickTool(int tool, int x, int y, int phase)
{
    if (!TakesPress(phase))
        return;
    if (tool == 2) {
        if (CTavelView* view = GetActiveView())
            view->CentreOnPixel(x, y, TRUE);
        return;
    }
    PickStitchToolAt(x, y);
    SetCurrentTool(4, 58, 0);
}

// ---- Rectangle tools ----

bool IsRectangleTool(int tool)
{
    static const int ids[] = {1, 43, 44, 45, 46, 50, 51, 53, 68, 69, 70, 71, 72, 88, 89, 99, 100, 101, 102, 103,
                              104, 105, 107, 109, 110, 111, 112, 113, 116, 117, 118, 133, 134, 137, 139, 140, 153};
    for (int id : ids)
        if (id == tool)
            return true;
    return false;
}

// The operation a rectangle tool hands its rectangle to, the tool staying
// for the next one.
using RectangleOperationFn = void (*)(int x1, int y1, int x2, int y2);
RectangleOperationFn RectangleOperation(int tool)
{
    switch (tool) {
    case 72: return ChangeStitchTypeInRect;
    case 104: return AddTextAt;
    case 105: return AddAreaAt;
    case 107: return AddOutsideTextAt;
    case 109: return AddQuickKeyAt;
    case 110: return RedefineTextPosition;
    case 111: return RedefineSymbolPosition;
    case 112: return RedefineAreaPosition;
    default: return RedefineOutsideTextPosition;
    }
}

// TRUE when the release ended the tool.
bool ReleaseRectangle(int tool, int x, int y)
{
    CurrentTool& state = GetCurrentToolState();
    const CPoint a = state.anchor1;
    switch (tool) {
    case 43:
    case 44:
    case 45:
        state.anchor2 = CPoint(x, y);
        state.group = 3;
        if (UsesDesignPoints()) {
            state.placement2 = SnapPixelToDesignPoint(x, y);
            if (DesignType() == DESIGN_LACE) {
                ComputeLaceCopyCorners();
                state.group = 52;
            } else {
                state.group = 39;
            }
        }
        state.copyIsMoved = tool == 44 ? TRUE : FALSE;
        state.orientation = 0;
        state.scale = 1;
        if (UsesDesignPoints())
            CopyPointAreaToClipboard(&state.placement1, &state.placement2, a.x, a.y, x, y, tool == 45, FALSE, FALSE,
                                     tool == 44);
        else
            CopyAreaToClipboard(a.x, a.y, x, y, tool == 45, FALSE, tool == 44);
        if (tool == 45) {
            CancelCurrentTool();
            return true;
        }
        return false;
    case 50:
        if (DesignType() == DESIGN_BEAD) {
            // The filled bead rectangle, whatever the tool's own mode.
            CurrentTool& tool50 = GetCurrentToolState();
            tool50.mode = 2;
            DrawBeadRectangle(x, y);
            tool50.mode = 0;
        } else {
            FillOrEraseRectangle(a.x, a.y, x, y, TRUE);
        }
        break;
    case 72:
    case 104:
    case 105:
    case 107:
    case 109:
    case 110:
    case 111:
    case 112:
    case 113:
        RectangleOperation(tool)(a.x, a.y, x, y);
        break;
    case 88:
    case 89:
        SetAreaSelectionRect(a.x, a.y, x, y, tool == 88);
        break;
    case 116:
        CancelCurrentTool();
        RunStitchLibraryDialogFromRect(a.x, a.y, x, y);
        return true;
    case 70:
    case 71: {
        const CurrentTool& copy = GetCurrentToolState();
        CentreCopyInArea(a.x, a.y, x, y, copy.orientation, copy.scale, tool == 71);
        CancelCurrentTool();
        return true;
    }
    case 117:
        // Add New Pattern: the rectangle becomes a library pattern.
        CancelCurrentTool();
        AddPatternFromRectangle(a.x, a.y, x, y);
        return true;
    case 118:
        // New pattern line: the rectangle becomes a pattern-line entry.
        CancelCurrentTool();
        AddPatternLineFromRectangle(a.x, a.y, x, y);
        return true;
    case 53:
    case 133:
    case 134:
        // The rectangle goes to a motif, repeat or border file; the tool
        // stays for the next one.
        if (tool == 53)
            SaveMotifFromRect(a.x, a.y, x, y);
        else if (tool == 133)
            SaveRepeatFromRect(a.x, a.y, x, y);
        else
            SaveBorderFromRect(a.x, a.y, x, y);
        break;
    default: {
        BOOL cancelled = FALSE;
        if (ReleaseDesignEditRectangle(tool, a.x, a.y, x, y, &cancelled)) {
            if (cancelled)
                return true;
            break;
        }
        if (ReleasePrintAreaRectangle(tool, a.x, a.y, x, y))
            return true;
        if (ReleasePageAreaRectangle(tool, a.x, a.y, x, y))
            return true;
        // Zoom (1) and any other rectangle: the view zooms to it.
        if (CTavelView* view = GetActiveView())
            view->ZoomToRect(a.x, a.y, x, y);
        CancelCurrentTool();
        return true;
    }
    }
    if (GetCurrentToolId() == tool && GetCurrentToolState().group == 2)
        GetCurrentToolState().group = 4;
    return false;
}

void RectangleTool(int tool, int x, int y, int phase, int key)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 0) {
        if (key == 'Y') {
            const int freehand = tool == 43 ? 48 : tool == 44 ? 49 : tool == 45 ? 47 : tool == 88 ? 90
                                 : tool == 89 ? 91 : 0;
            if (freehand) {
                state.toolId = freehand;
                state.group = IsLaceOrTorchon() ? 46 : 23;
                ClearToolPoints();
                ClearToolDoublePoints();
            }
        }
        if (key != 0 && (state.group == 3 || state.group == 39 || state.group == 52))
            HandleToolKey(x, y, key);
        return;
    }
    if (phase == 1) {
        if (state.group == 4) {
            state.anchor1 = CPoint(x, y);
            if (UsesDesignPoints())
                state.placement1 = SnapPixelToDesignPoint(x, y);
            state.group = 2;
            if (tool != 50)
                state.releaseAsPress = TRUE;
        } else if (state.group == 2) {
            ReleaseRectangle(tool, x, y);
        } else if (state.group == 3 || state.group == 39 || state.group == 52) {
            StampCopyTool(tool, x, y);
        }
        return;
    }
    if (phase == 2) {
        if (tool == 50 && state.group == 2) {
            if (DesignType() == DESIGN_BEAD)
                EraseBeadsInRect(x, y);
            else
                FillOrEraseRectangle(state.anchor1.x, state.anchor1.y, x, y, FALSE);
            state.group = 4;
        } else if (!EndPrintAreaTool(tool)) {
            CancelCurrentTool();
        }
    }
}

// ---- Freehand tools 47..49, 90, 91, 157 ----

void CloseFreehandOutline(int tool)
{
    CurrentTool& state = GetCurrentToolState();
    if (!CloseToolPolygon()) {
        ClearToolPoints();
        ClearToolDoublePoints();
        CancelCurrentTool();
        return;
    }
    if (tool == 90 || tool == 91) {
        GetActiveAreaSelection().SetFreehand(tool == 91);
        ClearToolPoints();
        CancelCurrentTool();
        return;
    }
    if (tool == 157) {
        // The region's lines move to the current layer, and the tool goes
        // on by rectangles.
        std::vector<CDoublePoint> region;
        for (const CShortPoint& p : GetToolPoints())
            region.emplace_back(p.x / 2.0, p.y / 2.0);
        SetFreehandOutline(region);
        MoveRegionLinesToCurrentLayer();
        ClearToolPoints();
        CancelCurrentTool();
        SetCurrentTool(4, 156, 0);
        return;
    }
    // The region copy reads the outline in cells.
    std::vector<CDoublePoint> outline;
    for (const CShortPoint& p : GetToolPoints())
        outline.emplace_back(p.x / 2.0, p.y / 2.0);
    SetFreehandOutline(outline);
    CShortPoint low, high;
    GetToolPointBounds(&low, &high);
    CTavelView* view = GetActiveView();
    if (view) {
        state.anchor1 = CPoint(view->HalfCellToPixelX(low.x), view->HalfCellToPixelY(low.y));
        state.anchor2 = CPoint(view->HalfCellToPixelX(high.x) - 1, view->HalfCellToPixelY(high.y) - 1);
        CopyAreaToClipboard(state.anchor1.x, state.anchor1.y, state.anchor2.x, state.anchor2.y, tool == 47, TRUE,
                            tool == 49);
    }
    ClearToolPoints();
    if (tool == 47) {
        CancelCurrentTool();
        return;
    }
    state.orientation = 0;
    state.scale = 1;
    state.group = 24;
}

// The outline of design points of a lace design is copied (cut for 47
// and 49); 48 and 49 then carry the copy as Paste does.
void CloseLaceFreehandOutline(int tool)
{
    CurrentTool& state = GetCurrentToolState();
    if (!CloseToolDoublePolygon()) {
        ClearToolDoublePoints();
        CancelCurrentTool();
        return;
    }
    CopyPointAreaToClipboard(&state.placement1, &state.placement2, state.anchor1.x, state.anchor1.y,
                             state.anchor2.x, state.anchor2.y, tool != 48, TRUE, FALSE, tool == 49);
    if (tool == 47) {
        CancelCurrentTool();
        return;
    }
    if (LoadFloatingCopyFromClipboard(TRUE))
        StartWholeDesignCopy(46);
}

void FreehandTool(int tool, int x, int y, int phase, int key)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 0) {
        if (key != 0 && state.group == 24)
            HandleToolKey(x, y, key);
        return;
    }
    if (phase == 1) {
        if (state.group == 23) {
            const CPoint cell = CellOf(x, y);
            AddToolPoint(CShortPoint((short)(cell.x * 2), (short)(cell.y * 2)));
        } else if (state.group == 46) {
            AddToolDoublePoint(SnapPixelToDesignPoint(x, y));
        } else if (state.group == 24) {
            if (tool == 49) {
                CDesign* lifted = ExchangeFloatingCopy(nullptr);
                CopyAreaToClipboard(state.anchor1.x, state.anchor1.y, state.anchor2.x, state.anchor2.y, TRUE, TRUE);
                ReplaceFloatingCopy(lifted);
            }
            StampFloatingCopy(x, y);
            if (tool == 49)
                CancelCurrentTool();
        }
        return;
    }
    if (phase != 2)
        return;
    if (state.group == 23) {
        CloseFreehandOutline(tool);
        return;
    }
    if (state.group == 46 && (tool == 47 || tool == 48 || tool == 49)) {
        CloseLaceFreehandOutline(tool);
        return;
    }
    ClearToolPoints();
    ClearToolDoublePoints();
    CancelCurrentTool();
}

// ---- Clone, line ends, line sections ----

void CloneTool(int tool, int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (!TakesPress(phase))
        return;
    if ((tool == 39 || tool == 41) && state.group == 4) {
        state.anchor1 = CPoint(x, y);
        state.group = 1;
        state.releaseAsPress = TRUE;
    } else if ((tool == 39 || tool == 41) && state.group == 1) {
        if (!SetCopyOffset(state.anchor1.x, state.anchor1.y, x, y)) {
            state.group = 4;
            AfxMessageBox("The start and end points of the clone offset must be different\nPlease re-enter");
        } else if (tool == 41) {
            state.toolId = 42;
            state.group = 4;
        } else {
            state.toolId = 40;
            state.group = 0;
        }
    } else if (tool == 40) {
        CopyCellFromOffsetAtPixel(x, y);
    } else if (tool == 42 && state.group == 4) {
        state.anchor1 = CPoint(x, y);
        state.group = 2;
        state.releaseAsPress = TRUE;
    } else if (tool == 42 && state.group == 2) {
        CopyRectFromOffset(state.anchor1.x, state.anchor1.y, x, y);
        state.group = 4;
    }
}

void MoveLineEndTool(int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    if (!TakesPress(phase))
        return;
    if (state.group == 0) {
        state.anchor2 = CPoint(x, y);
        state.group = 54;
        state.snapKind = 3;
        state.releaseAsPress = TRUE;
    } else if (state.group == 54) {
        MoveLineEndWithCopies(state.anchor2.x, state.anchor2.y, x, y);
        state.snapKind = 4;
        state.group = 0;
    }
}

void LineSectionTool(int tool, int x, int y, int phase)
{
    if (!TakesPress(phase))
        return;
    const int colour = tool == 82 ? GetCurrentThreadColour() : 0;
    const int width = tool == 82 ? GetCurrentLineWidthCode() : 0;
    const int verify = GetVerifyBsEdits();
    if (verify == 1)
        VerifyLineEdit(x, y, 0, 1);
    else if (verify == 2)
        RecolourHitLinePaths(x, y, colour, width);
    else
        RecolourLinePathAtPixel(x, y, colour, width);
}

// ---- Annotation tools: arrows 108 and 114, Edit Annotations 115 ----

// The press of a drag between two points: remembered as the first point,
// the release then coming as a press. FALSE for that second press.
bool BeginTwoPointDrag(int x, int y)
{
    CurrentTool& state = GetCurrentToolState();
    if (state.group != 4)
        return false;
    state.anchor1 = CPoint(x, y);
    state.group = 31;
    ChooseStrokeSnapKind();
    state.snapKind = 3;
    state.releaseAsPress = TRUE;
    return true;
}

// An arrow is one drag: the press fixes its start, the release its end.
void ArrowTool(int tool, int x, int y, int phase)
{
    if (!TakesPress(phase))
        return;
    if (BeginTwoPointDrag(x, y))
        return;
    const CPoint a = GetCurrentToolState().anchor1;
    if (tool == 108)
        AddArrowAt(a.x, a.y, x, y);
    else
        RedefineArrowPosition(a.x, a.y, x, y);
    // The dialog may have ended the tool meanwhile.
    if (GetCurrentToolId() != tool)
        return;
    GetCurrentToolState().group = 4;
    ChooseStrokeSnapKind();
    GetCurrentToolState().snapKind = 3;
}

void EditAnnotationsTool(int x, int y, int phase, int key)
{
    if (phase == 0 && key == 46)
        DeleteAnnotationAt(x, y);
    else if (phase == 1)
        EditAnnotationAt(x, y);
    else if (phase == 2)
        CancelCurrentTool();
}

// ---- Spray tools 147 (palette) and 151 (chart) ----

// A press starts or continues the stroke and asks the view to report the
// release, which ends it.
void SprayTool(int tool, int x, int y, int phase)
{
    if (phase == 2) {
        CancelCurrentTool();
    } else if (phase == 1) {
        SprayFromBackdrop(GetActiveView(), x, y, tool == 151 ? 1 : 0);
        GetCurrentToolState().releaseReported = TRUE;
    } else if (phase == 5) {
        SprayFromBackdrop(GetActiveView(), x, y, -1);
    }
}

// ---- Backdrop alignment tools 160, 161 (drag a pair) and 162 (Auto Adjust) ----

// The pair is a drag from the picture point to the grid point; the
// Position Backdrop panel opens again afterwards.
// The backdrop tools of the Position Backdrop dialog. Without a backdrop a
// left click does nothing and the tool waits, as any right click ends it.
void BackdropAlignTool(int tool, int x, int y, int phase)
{
    if (!TakesPress(phase))
        return;
    CTavelDoc* document = GetActiveDocument();
    CBackdropPicture* backdrop = document ? document->GetBackdrop() : nullptr;
    if (tool == 162) {
        if (!backdrop)
            return;
        backdrop->AutoAdjust(x, y);
        SetActiveDocumentChanged(TRUE);
        CancelCurrentTool();
        return;
    }
    CurrentTool& state = GetCurrentToolState();
    if (state.group == 4) {
        // The drag shows the point pair unsnapped: the picture moves by
        // pixels, not by cells.
        state.anchor1 = CPoint(x, y);
        state.group = 30;
        state.snapKind = 4;
        state.releaseAsPress = TRUE;
        return;
    }
    if (!backdrop)
        return;
    const CPoint a = state.anchor1;
    CancelCurrentTool();
    if (tool == 160)
        backdrop->SetPair1(a.x, a.y, x, y);
    else
        backdrop->SetPair2(a.x, a.y, x, y);
    SetActiveDocumentChanged(TRUE);
    PostFrameCommand(4079);
}

// ---- Envelope and objects ----

void EnvelopeEvent(int x, int y, int phase, int key)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 0) {
        if (key == 'T') {
            EnvelopeToggleEdge(x, y);
        } else if (key == 46) {
            ResetEnvelope();
            CancelCurrentTool();
        } else if (key == 1002) {
            PostFrameCommand(4136);
        }
    } else if (phase == 1) {
        state.releaseAsPress = EnvelopeClick(x, y);
    } else if (phase == 2) {
        FinishEnvelope();
        CancelCurrentTool();
    }
}

void ObjectToolEvent(int tool, int x, int y, int phase, int key)
{
    CurrentTool& state = GetCurrentToolState();
    if (phase == 0) {
        if (key == 46)
            PostFrameCommand(4153);
        else if (tool == 149 && key != 0 && key != 32)
            ObjectToolKey(x, y, key);
    } else if (phase == 1) {
        state.releaseAsPress = ObjectToolClick(x, y);
    } else if (phase == 2) {
        CTavelDoc* document = GetActiveDocument();
        if (document && document->GetSelectedObjectCount() > 0)
            ShowObjectContextMenu(x, y);
        else
            CancelCurrentTool();
    }
}

// Escape takes back what the next click would go on with, as the right
// button does, without the right button's erasing under the pointer: a
// floating copy that each click stamps again, and a run of pin lines or
// cloth stitch waiting for its next pin.
bool EndPendingStepOnEscape(int tool)
{
    CurrentTool& state = GetCurrentToolState();
    const bool stamping = (IsRectangleTool(tool) && (state.group == 3 || state.group == 39 || state.group == 52)) ||
                          tool == 52 || tool == 92 || tool == 135;
    if (stamping) {
        CancelCurrentTool();
        return true;
    }
    const bool pinRun = IsLaceElementTool(tool) && tool != 129 && tool != 130 && tool != 144 && tool != 145;
    if (pinRun && state.group == 10) {
        state.group = 0;
        state.dragSuppressed = TRUE;
        return true;
    }
    return false;
}

} // namespace

void DispatchToolEvent(int x, int y, int phase, int key)
{
    const int tool = GetCurrentToolId();
    if (phase == 0 && key == kEscapeKey && EndPendingStepOnEscape(tool))
        return;
    if (tool == PAGE_AREA_TOOL_ID && GetCurrentToolGroup() == PAGE_AREA_TOOL_GROUP) {
        PageAreaToolEvent(x, y, phase, key);
        return;
    }
    if (IsBeadShapeTool(tool)) {
        BeadShapeToolEvent(tool, x, y, phase);
        return;
    }
    if (DispatchLaceToolEvent(tool, x, y, phase))
        return;
    if (DispatchShapeAndEditTool(x, y, phase, key))
        return;
    if (tool == 0 || InRange(tool, 30, 36) || tool == 158) {
        if (phase == 1 || phase == 2)
            PaintCellTool(tool, x, y, phase);
    } else if (IsLineTool(tool) || IsPointTool(tool)) {
        PointOrLineTool(tool, x, y, phase, key);
    } else if (tool == 38) {
        SpecialtyStitchToolEvent(x, y, phase, key);
    } else if (tool == 98) {
        TransformToolEvent(x, y, phase);
    } else if (InRange(tool, 39, 42)) {
        CloneTool(tool, x, y, phase);
    } else if (tool == 87) {
        if (phase == 1 || phase == 2)
            VerifyLineEdit(0, 0, phase, 0);
    } else if (tool == 152) {
        MoveLineEndTool(x, y, phase);
    } else if (IsRectangleTool(tool)) {
        RectangleTool(tool, x, y, phase, key);
    } else if (tool == 95 || tool == 96) {
        FillPatternToolEvent(tool, x, y, phase);
    } else if (tool == 132 || tool == 136) {
        BorderToolEvent(tool, x, y, phase);
    } else if (tool == 97) {
        if (phase == 1)
            DrawCurrentPatternLineAt(x, y);
        else if (phase == 2)
            CancelCurrentTool();
    } else if (tool == 52 || tool == 92 || tool == 135) {
        if (phase == 0 && key != 0)
            HandleToolKey(x, y, key);
        else if (phase == 1)
            StampFloatingCopy(x, y);
        else if (phase == 2)
            CancelCurrentTool();
    } else if (tool == 75 || tool == 78) {
        TextTool(tool, x, y, phase, key);
    } else if (tool == 79) {
        TextOnArcTool(x, y, phase, key);
    } else if (tool == 81 || tool == 82) {
        LineSectionTool(tool, x, y, phase);
    } else if (tool == 47 || tool == 48 || tool == 49 || tool == 90 || tool == 91 || tool == 157) {
        FreehandTool(tool, x, y, phase, key);
    } else if (tool == TOOL_ADD_ARROW || tool == TOOL_REDEFINE_ARROW) {
        ArrowTool(tool, x, y, phase);
    } else if (tool == TOOL_EDIT_ANNOTATIONS) {
        EditAnnotationsTool(x, y, phase, key);
    } else if (tool == 147 || tool == 151) {
        SprayTool(tool, x, y, phase);
    } else if (tool >= 160 && tool <= 162) {
        BackdropAlignTool(tool, x, y, phase);
    } else if (tool == 67) {
        if (phase == 1) {
            RecordUndoStep("randomise", FALSE);
            RandomiseAtPoint(x, y);
        } else if (phase == 2) {
            CancelCurrentTool();
        }
    } else if (tool == 80) {
        EnvelopeEvent(x, y, phase, key);
    } else if (tool == 149 || tool == 150) {
        ObjectToolEvent(tool, x, y, phase, key);
    } else if (tool == 142) {
        // Set Centre of the Auto Repeat dialog.
        if (phase == 1) {
            if (CTavelDoc* document = GetActiveDocument())
                SetAutoRepeatCentreAt(document->GetAutoRepeatSettings(), x, y);
            CancelCurrentTool();
        }
    } else if (PrintPointToolEvent(tool, x, y, phase)) {
        // The manual centre and grid origin of the print settings.
    } else if (DesignEditToolEvent(tool, x, y, phase)) {
        // The colour, grid, rows and columns and shading-area tools.
    } else if (tool == 2 || tool == 58) {
        CellClickTool(tool, x, y, phase);
    }
}
