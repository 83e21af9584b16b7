/*
 * Runs the design editing commands and the tools they start. RunDesignEditCommand looks a command
 * number up in three tables and then a switch; depending on the entry it records an undo step,
 * makes a tool current in group 4, or runs an operation or dialog at once. The tool's gesture
 * comes in later, through DesignEditToolEvent for presses and ReleaseDesignEditRectangle for
 * dragged rectangles, with the stage kept in the shared CurrentTool record. All three return FALSE
 * for a number they don't handle.
 */
#include "tools/design_edit_commands.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/active_picking.h"
#include "document/undo_steps.h"
#include "chart/line_stitch_names.h"
#include "foundation/message_boxes.h"
#include "lines/area_outlines.h"
#include "lines/region_outlines.h"
#include "palette/palette_bar_colours.h"
#include "shell/post_frame_command.h"
#include "shell/alter_embedded_design_dlg.h"
#include "tools/active_design_queries.h"
#include "tools/all_colours_dialog.h"
#include "tools/auto_shading_dialog.h"
#include "tools/change_stitches_dialog.h"
#include "tools/crop_extend.h"
#include "tools/current_tool.h"
#include "tools/design_resize.h"
#include "tools/grid_colour_ops.h"
#include "tools/reduce_backstitch_dialog.h"
#include "tools/tool_coordinates.h"
#include "platform/windows/wnd.h"
#include "view/tavel_view.h"

#include <algorithm>

namespace {

enum Command {
    kCrop = 4273,
    kExtend = 4274,
    kCentreDesign = 4258,
    kReduceBackstitchMemory = 4243,
    kProcessLaceStitch = 4299,
    kScale = 4033,
    kTensionSquare = 4034,
    kRowsColumns = 4333,
    kRotateReflect = 4373,
    kAutoShading = 4484,
    kChangeStitches = 4444,
    kSmoothStitches = 4267,
    kSetWorkArea = 4459,
    kAllColours = 4476,
};

// Auto Backstitch Outline (and its embroidery and gimp forms): the tool and
// the end of the undo step's name, after "auto " and the line stitch term.
struct OutlineCommand {
    // Either number starts the same tool and gives the same undo text.
    int commands[2];
    const char* step;
    int tool;
};
constexpr OutlineCommand kOutlineCommands[] = {
    {{4147, 4222}, " between colours", 83},
    {{4148, 4223}, " around selected colours", 84},
    {{4149, 4224}, " around all colours", 85},
};

// The commands that name an undo step (or none) and start a tool.
struct EditCommandTool {
    int command;
    // With nullptr the command starts its tool without recording an undo step here.
    const char* step;
    int tool;
};
constexpr EditCommandTool kEditCommandTools[] = {
    {4016, "change colour", 54}, {4017, "delete colour", 56}, {4015, nullptr, 57},
    {4766, nullptr, 57},         {4270, nullptr, 59},         {kSmoothStitches, "smooth stitches", 68},
    {kSetWorkArea, "set work area", 69},
};

// Crop and Extend on a lace design with a shaped outline: the pointed and
// hexagonal outlines cannot be cropped. TRUE when the command may go on.
bool CheckLaceOutline()
{
    CTavelDoc* document = GetActiveDocument();
    // Only a lace design with a shaped outline that is not a ring is refused; circles and ellipses
    // pass and get their own dialogs.
    if (!document || document->GetDesignType() != DESIGN_LACE || !document->HasShapedOutline() ||
        IsRingLaceOutline())
        return true;
    ShowError("Cannot crop this style of grid");
    return false;
}

// The commands that change the whole design: each asks first when a
// garment piece's knitting chart would change (Crop and Extend also check
// the lace outline), then names its undo step and runs.
struct WholeDesignCommand {
    int command;
    const char* step;
    bool checksLaceOutline;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*run)();
};
const WholeDesignCommand kWholeDesignCommands[] = {
    {kCrop, "crop", true,
     [] {
         // A ring outline is cropped through a dialog at once. Other designs get tool 51, and the
         // crop happens when its rectangle is released.
         if (IsRingLaceOutline())
             LaceCropCommand();
         else
             SelectTool(4, 51);
     }},
    {kExtend, "extend", true, ExtendCommand},
    {kCentreDesign, "centre design", false, [] { CentreDesign(); }},
    {kScale, "scale", false, ScaleCommand},
    {kTensionSquare, "change aspect", false, TensionSquareCommand},
    {kRowsColumns, "insert/delete rows/columns", false, [] { SelectTool(4, 143); }},
    {kRotateReflect, "rotate/reflect", false,
     [] {
         CRotateReflectDlg dialog(AfxGetMainWnd(), TRUE, TRUE);
         dialog.DoModal();
     }},
};

} // namespace

// The first table row that matches ends the search, so a number must stand in one place only. TRUE
// means the command belongs here, even if it did nothing because no document is open or the user
// declined.
BOOL RunDesignEditCommand(int commandId)
{
    for (const EditCommandTool& row : kEditCommandTools) {
        if (row.command != commandId)
            continue;
        if (!GetActiveDocument())
            return TRUE;
        // The step is recorded when the command is chosen, before the user has pressed anywhere
        // with the tool.
        if (row.step)
            RecordUndoStep(row.step, TRUE);
        SelectTool(4, row.tool);
        return TRUE;
    }
    for (const OutlineCommand& row : kOutlineCommands) {
        if (row.commands[0] != commandId && row.commands[1] != commandId)
            continue;
        if (!GetActiveDocument())
            return TRUE;
        CString step = "auto " + GetLineStitchTerm(FALSE);
        // Only the text so far is lowered; the row's ending is appended as written. A term
        // "Backstitch" with command 4147 gives "auto backstitch between colours".
        step.MakeLower();
        step += row.step;
        RecordUndoStep(step, TRUE);
        SelectTool(4, row.tool);
        return TRUE;
    }
    for (const WholeDesignCommand& row : kWholeDesignCommands) {
        if (row.command != commandId)
            continue;
        // The order matters: without a document no question is asked, and a refusal at any of the
        // three tests returns before an undo step is recorded.
        if (!GetActiveDocument() || !ConfirmAlterEmbeddedDesign() || (row.checksLaceOutline && !CheckLaceOutline()))
            return TRUE;
        RecordUndoStep(row.step, TRUE);
        row.run();
        return TRUE;
    }
    switch (commandId) {
    case kAllColours: {
        if (!GetActiveDocument())
            return TRUE;
        CAllColoursDlg dialog(AfxGetMainWnd());
        dialog.DoModal();
        return TRUE;
    }
    case kAutoShading:
        RunAutoShading();
        return TRUE;
    case kChangeStitches:
        RunChangeStitches();
        return TRUE;
    case kReduceBackstitchMemory:
    case kProcessLaceStitch:
        RunReduceBackstitchMemory(commandId);
        return TRUE;
    default:
        return FALSE;
    }
}

// Takes the dragged rectangle's two corners in pixels. cancelled tells the caller that the tool
// has been ended here, so the current tool's state is no longer that of the gesture.
BOOL ReleaseDesignEditRectangle(int tool, int ax, int ay, int x, int y, BOOL* cancelled)
{
    *cancelled = FALSE;
    switch (tool) {
    case 51:
        if (DesignType() == DESIGN_BEAD) {
            // The bead cells' outer corners, as the rubber band shows them.
            const CPoint a = PixelToBeadCorner(std::min(ax, x), std::min(ay, y), 1);
            // The drag may run in any direction, so the corners are sorted first: from (80, 60) to
            // (20, 90) the top-left is taken at (20, 60) and the bottom-right at (80, 90).
            const CPoint b = PixelToBeadCorner(std::max(ax, x), std::max(ay, y), 4);
            CropBeadToPixels(a.x, a.y, b.x, b.y);
        } else
            CropToPixelRect(ax, ay, x, y);
        // Crop is used once per command: the tool ends whether or not the design was cropped.
        // Tools 68 and 153 stay current for another rectangle.
        CancelCurrentTool();
        *cancelled = TRUE;
        return TRUE;
    case 68:
        SmoothStitchesInRect(ax, ay, x, y);
        return TRUE;
    case 153:
        if (CTavelView* view = GetActiveView()) {
            OutlineColourAreas(view->PixelToCellX(ax), view->PixelToCellY(ay), view->PixelToCellX(x),
                               view->PixelToCellY(y));
            SetActiveDocumentChanged(TRUE);
        }
        return TRUE;
    case 69:
        SetWorkAreaRect(ax, ay, x, y);
        CancelCurrentTool();
        *cancelled = TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}

// Phase 1 is a press and phase 2 the other button, which cancels the tool. Other phases do
// nothing, but still return TRUE for a tool handled here.
BOOL DesignEditToolEvent(int tool, int x, int y, int phase)
{
    CurrentTool& state = GetCurrentToolState();
    switch (tool) {
    case 54:
    case 56:
    case 57:
    case 59:
        if (phase == 1) {
            // Tool 54 passes the current drawing colour, 56 passes 0, and 57 and 59 pass -1.
            const int colour = tool == 54 ? GetCurrentDrawingColour() : tool == 56 ? 0 : -1;
            if (DesignType() == DESIGN_BEAD)
                ReplaceBeadColourAtPixel(x, y, colour);
            else
                ReplaceColourAtPixel(x, y, colour);
            if (tool == 59) {
                PickStitchToolAt(x, y);
                // Makes tool 59 current again after the pick, so the next press comes back here.
                // Unlike SelectTool, SetCurrentTool does not clear the drag flag.
                SetCurrentTool(4, 59, 0);
            }
        } else if (phase == 2) {
            CancelCurrentTool();
        }
        return TRUE;
    case 83:
    case 84:
    case 85:
        if (phase == 2) {
            CancelCurrentTool();
        } else if (phase == 1) {
            CTavelView* view = GetActiveView();
            if (!view)
                return TRUE;
            const int column = view->PixelToCellX(x), row = view->PixelToCellY(y);
            if (tool == 84) {
                OutlineRegionAt(column, row, -1);
            } else if (tool == 85) {
                OutlineStitchedRegionAt(column, row);
            } else if (state.group == 4) {
                // Between Colours: two clicks, one on each region.
                state.anchor1 = CPoint(x, y);
                // Group 30 marks that the first region is chosen. Returning here skips the changed
                // flag, since nothing has been outlined yet.
                state.group = 30;
                return TRUE;
            } else {
                // The first press was kept in pixels and becomes a cell only now, using the view's
                // present position and scale.
                OutlineCommonBorder(view->PixelToCellX(state.anchor1.x), view->PixelToCellY(state.anchor1.y), column,
                                    row);
                // Back to the first stage, so the next press begins a new pair of regions.
                state.group = 4;
            }
            SetActiveDocumentChanged(TRUE);
        }
        return TRUE;
    case 119:
    case 120:
        // The two tools differ only in the last argument, false for 119 and true for 120.
        if (phase == 1)
            SetGridPointAt(x, y, tool == 120);
        else if (phase == 2)
            CancelCurrentTool();
        return TRUE;
    case 121:
    case 122:
        if (phase == 1 && state.group == 4) {
            state.anchor1 = CPoint(x, y);
            state.group = 2;
            // The release of this press will arrive as another phase 1. As the group is no longer
            // 4, it takes the next branch and completes the rectangle, so one drag is enough. The
            // view clears the flag after each release, so each new rectangle has to set it again.
            state.releaseAsPress = TRUE;
        } else if (phase == 1) {
            SetGridPointsInRect(state.anchor1.x, state.anchor1.y, x, y, tool == 122);
            state.group = 4;
        } else if (phase == 2) {
            CancelCurrentTool();
        }
        return TRUE;
    case 143:
        if (phase == 1) {
            OpenRowsColumnsDialogAt(x, y);
            CancelCurrentTool();
        } else if (phase == 2) {
            CancelCurrentTool();
        }
        return TRUE;
    case 154:
        // The Auto Shading area: a press picks the region under the cell,
        // either button brings the dialog back.
        if (phase == 1) {
            if (CTavelView* view = GetActiveView())
                SelectShadingArea(view->PixelToCellX(x), view->PixelToCellY(y));
            // Posts the command that RunDesignEditCommand answers with RunAutoShading, so the
            // dialog returns the way it was first opened. A press leaves tool 154 current here,
            // while the other button also cancels it.
            PostFrameCommand(kAutoShading);
        } else if (phase == 2) {
            PostFrameCommand(kAutoShading);
            CancelCurrentTool();
        }
        return TRUE;
    default:
        return FALSE;
    }
}
