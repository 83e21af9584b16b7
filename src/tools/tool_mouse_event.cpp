/*
 * Takes the pointer and key events of the design view and turns them into changes of the shared
 * current-tool state. ToolMouseEvent hides the tool's figure, then lets cancelling, tool-choosing
 * keys and global keys have their turn before the event goes to DispatchToolEvent, and afterwards
 * shows the figure that fits the new state. The helpers for strokes and arcs note the anchors and
 * the group that tell the next press where a gesture stands. VerifyLineEdit keeps the line it is
 * asking about between calls, so its action 0 has to find a line before any other action makes
 * sense.
 */
#include "tools/tool_mouse_event.h"

#include "printing/layout/page_area_tool.h"

#include "document/active_backdrop.h"
#include "document/active_document.h"
#include "document/active_picking.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/config_file.h"
#include "foundation/program_settings.h"
#include "image/backdrop_picture.h"
#include "lines/line_deleting.h"
#include "lines/line_hit_test.h"
#include "lines/line_paths.h"
#include "palette/palette_bar_colours.h"
#include "platform/windows/menu.h"
#include "shell/alter_embedded_design_dlg.h"
#include "shell/post_frame_command.h"
#include "stitches/line_width_code.h"
#include "stitches/stitch_code_kinds.h"
#include "tools/active_design_queries.h"
#include "tools/current_tool.h"
#include "tools/envelope_tool.h"
#include "tools/grid_colour_ops.h"
#include "tools/object_tool.h"
#include "tools/satin_stitch.h"
#include "tools/tool_coordinates.h"
#include "tools/tool_dispatch.h"
#include "tools/tool_feedback.h"
#include "view/tavel_view.h"

#include <cstring>

namespace {

// The line being checked step by step.
struct LineCheck {
    // Kept from action 0 so that later searches look for the same kind of line.
    int kind = 0;
    // The candidate now highlighted, from which the next search goes on; -1 when there is none.
    int index = -1;
    // The pointer position in half cells, not pixels.
    CShortPoint point;
};
LineCheck g_check;

struct KeyTool {
    int key;
    int tool;
};

// Negative keys choose a tool directly: -1 gives tool 13, -8 gives tool 150. There is no row for
// -34, so that key changes no tool.
constexpr KeyTool kToolKeys[] = {
    {-1, 13},  {-2, 14},  {-3, 26},  {-4, 29},  {-5, 15},  {-6, 16},  {-7, 30},  {-8, 150},
    {-9, 17},  {-10, 18}, {-11, 28}, {-12, 124}, {-13, 125}, {-14, 131}, {-15, 130}, {-16, 37},
    {-17, 32}, {-18, 33}, {-19, 34}, {-20, 35}, {-21, 36}, {-22, 27}, {-23, 146}, {-24, 126},
    {-25, 127}, {-26, 128}, {-27, 31}, {-28, 19}, {-29, 20}, {-30, 21}, {-31, 22}, {-32, 158},
    {-33, 159}, {-35, 24}, {-36, 23},
};

void SelectToolByKey(int key)
{
    int tool = -1;
    for (const KeyTool& row : kToolKeys)
        if (row.key == key)
            tool = row.tool;
    if (tool < 0)
        return;
    CurrentTool& state = GetCurrentToolState();
    state.toolId = tool;
    // Group 0 drops whatever gesture the previous tool had begun; the cases below replace it where
    // a tool starts in a group of its own.
    state.group = 0;
    switch (tool) {
    case 29:
        state.snapKind = 3;
        break;
    case 28:
        state.group = 8;
        break;
    case 131:
        state.group = DesignType() == DESIGN_TORCHON ? 40 : 42;
        break;
    case 37:
        SetCurrentTool(43, 37, 0);
        CPageAreaTool::Reset();
        break;
    case 146:
        state.group = 49;
        break;
    case 150:
        StartObjectSelectTool(TRUE);
        break;
    default:
        break;
    }
}

// Letters whose global action applies outside the design as well.
bool KeyWorksOutsideDesign(int key)
{
    // Escape (27) ends a run of lines wherever the pointer is.
    if (key == 27 || key == 32 || key == 33 || key == 34 || key == 120)
        return true;
    // The test for 0 is needed because strchr also finds the terminating null, so a plain move
    // would count as a key. The letters left out (A, B, C, F, K, M, O, Z) have actions that can
    // use the pointer position. J, Q, R and T have no global action and go on to the tool.
    return key != 0 && std::strchr("DEGHIJLNPQRSTUVWX", key) != nullptr;
}

void StartRectangle(int x, int y, int toolId, const char* undoLabel)
{
    CurrentTool& state = GetCurrentToolState();
    state.anchor1 = CPoint(x, y);
    state.group = 2;
    // Lace and torchon designs also keep the first corner as a snapped design point; for other
    // designs placement1 stays as it was.
    if (IsLaceOrTorchon())
        state.placement1 = SnapPixelToDesignPoint(x, y);
    // The step is recorded as the rectangle starts, before its action can change the design.
    if (undoLabel)
        RecordUndoStep(undoLabel, TRUE);
    state.toolId = toolId;
}

// The colour under the pointer becomes the current colour; bead designs
// read it from the bead at the design point.
void PickColourAtPixel(int x, int y)
{
    if (DesignType() == DESIGN_BEAD)
        ReplaceBeadColourAtPixel(x, y, -1);
    else
        ReplaceColourAtPixel(x, y, -1);
}

void PostAndMaybeCancel(int command, bool cancel)
{
    PostFrameCommand(command);
    if (cancel)
        CancelCurrentTool();
}

// The keys that start the rectangle of a tool, with the undo step the
// rectangle's action records (none for null).
struct RectangleKey {
    int key;
    int toolId;
    const char* undoLabel;
};
constexpr RectangleKey kRectangleKeys[] = {{'B', 53, nullptr}, {'C', 43, "copy"}, {'M', 44, "move"}, {'Z', 1, nullptr}};

// The keys that give a frame command whatever the design, and whether the
// tool then ends.
struct FrameCommandKey {
    int key;
    int command;
    bool cancel;
};
constexpr FrameCommandKey kCommandKeys[] = {{'D', 4237, false}, {'E', 4274, true}, {'H', 4072, false},
                                       {'L', 4001, true},  {'N', 4000, true},  {'P', 4005, true},
                                       {'S', 4002, true},  {'V', 4077, false}, {'W', 4073, false}};

// The keys that act the same for every tool; FALSE for a key the tool
// takes itself.
bool HandleGlobalKey(int x, int y, int key)
{
    // The page-area tool edits at the space bar and deletes at Delete.
    if (GetCurrentToolId() == PAGE_AREA_TOOL_ID && GetCurrentToolGroup() == PAGE_AREA_TOOL_GROUP &&
        (key == 32 || key == 46))
        return false;
    // The two tables are searched before the switch, so a key added to one of them would hide a
    // case of the same key below.
    for (const RectangleKey& entry : kRectangleKeys)
        if (entry.key == key) {
            StartRectangle(x, y, entry.toolId, entry.undoLabel);
            return true;
        }
    for (const FrameCommandKey& entry : kCommandKeys)
        if (entry.key == key) {
            PostAndMaybeCancel(entry.command, entry.cancel);
            return true;
        }
    switch (key) {
    case 32:
        if (!IsLaceOrTorchon()) {
            SetShowCopyEcho(GetShowCopyEcho() ? 0 : 1);
            // The figure shown now follows the new setting.
            if (GetCurrentToolId() == 80)
                RefreshEnvelopePreview();
            else if (IsObjectSelectTool())
                RedrawObjectToolFeedback();
        }
        return true;
    case 'F':
        if (!IsLaceOrTorchon())
            StartRectangle(x, y, 50, "fill");
        return true;
    case 'O':
        // A lace or torchon design with outline shape 3 or 4 gets a frame command instead of the
        // crop rectangle; with other shapes it crops like the rest.
        if (IsLaceOrTorchon() && GetActiveDocument() &&
            (GetActiveDocument()->GetOutlineShape() == 3 || GetActiveDocument()->GetOutlineShape() == 4)) {
            PostFrameCommand(4273);
            return true;
        }
        // Cropping may cut a garment piece's knitting chart: the user is
        // asked first, as by the Crop command.
        if (ConfirmAlterEmbeddedDesign())
            StartRectangle(x, y, 51, "crop");
        return true;
    case 'G':
        PostAndMaybeCancel(IsGridShown() ? 4090 : 4089, false);
        return true;
    case 'I':
        if (!IsLaceOrTorchon())
            PostAndMaybeCancel(4088, false);
        return true;
    case 'A':
        if (CTavelView* view = GetActiveView())
            view->CentreOnPixel(x, y, TRUE);
        return true;
    case 'K':
        PickColourAtPixel(x, y);
        return true;
    case 1000:
        PickColourAtPixel(x, y);
        PickStitchToolAt(x, y);
        return true;
    case 1001:
        PickStitchToolAt(x, y);
        return true;
    case 'U':
        // IsReady serves as the present state here, so each press asks for the opposite one.
        if (CTavelDoc* document = GetActiveDocument())
            if (CBackdropPicture* backdrop = document->GetBackdrop())
                SetActiveBackdropShown(backdrop->IsReady() ? FALSE : TRUE);
        return true;
    case 'X':
        if (!IsLaceOrTorchon())
            if (CTavelView* view = GetActiveView()) {
                view->NextAllowedDisplayType();
                RequestViewRedraw();
            }
        return true;
    default:
        return false;
    }
}

} // namespace

int GetVerifiedLineIndex()
{
    return g_check.index;
}

// Action 0 looks for the first line at the pointer and highlights it, action 1 carries out the
// edit on the highlighted line, and any other action moves on to the next candidate. When a search
// finds nothing more, the tool is cancelled and no line is changed.
void VerifyLineEdit(int x, int y, int action, int kind)
{
    // The highlight is inverted, so it must be taken away while its old ends are still set.
    ToggleLineHighlight(FALSE);
    CurrentTool& state = GetCurrentToolState();
    if (action == 0) {
        CTavelView* view = GetActiveView();
        if (!view) {
            CancelCurrentTool();
            return;
        }
        g_check.kind = kind;
        g_check.point = CShortPoint((short)view->PixelToHalfCellX(x), (short)view->PixelToHalfCellY(y));
        CDoublePoint start, end;
        // The -1 starts the search afresh; the search for the next candidate passes the last index
        // instead.
        g_check.index = FindLineEnd(kind, -1, &g_check.point, &start, &end, 0, 0);
        SetLineHighlightEnds(start, end);
        if (g_check.index < 0) {
            CancelCurrentTool();
            return;
        }
        // The mode remembers which edit was asked for, and must be set before toolId becomes 87:
        // tool 81 gives 4 (recolour with 0, 0), tool 82 gives 5 (recolour with the current thread
        // and width), anything else gives 3 (delete).
        state.mode = state.toolId == 81 ? 4 : state.toolId == 82 ? 5 : 3;
        state.toolId = 87;
        state.group = 0;
        state.verifying = TRUE;
        state.dragSuppressed = TRUE;
        ToggleLineHighlight(TRUE);
        return;
    }
    if (action == 1) {
        if (state.mode == 4 || state.mode == 5) {
            if (state.mode == 4)
                RecolourLinePathsOfLine(g_check.index, 0, 0);
            else
                RecolourLinePathsOfLine(g_check.index, GetCurrentThreadColour(), GetCurrentLineWidthCode());
            // The tool is found again from the mode, since toolId has been 87 during the check.
            // Recolouring thus stays ready for another line, while deleting ends the tool.
            const int tool = state.mode == 4 ? 81 : 82;
            SetCurrentTool(4, tool, 0);
            GetCurrentToolState().verifying = FALSE;
        } else {
            DeleteLineAt(g_check.index);
            CancelCurrentTool();
        }
        // The edit is done, so GetVerifiedLineIndex must no longer answer this line.
        g_check.index = -1;
        return;
    }
    CDoublePoint start, end;
    g_check.index = FindLineEnd(g_check.kind, g_check.index, &g_check.point, &start, &end, 0, 0);
    SetLineHighlightEnds(start, end);
    if (g_check.index < 0) {
        CancelCurrentTool();
        return;
    }
    ToggleLineHighlight(TRUE);
}

void StartGesture(int x, int y, int group, BOOL releaseAsPress)
{
    CurrentTool& state = GetCurrentToolState();
    state.anchor1 = CPoint(x, y);
    state.group = group;
    ChooseStrokeSnapKind();
    // FALSE leaves an earlier setting alone; it doesn't clear it.
    if (releaseAsPress)
        state.releaseAsPress = TRUE;
}

// Collects the points of an arc through the group: the first press (group 0 or 4) sets anchor1 and
// group 1, the second sets anchor2 and group 21, and the third answers true. The third point is
// not stored and the group stays 21, so the caller uses x and y itself and moves the state on. In
// other groups it answers false and changes nothing.
bool IsThirdPressOfArc(int x, int y)
{
    CurrentTool& state = GetCurrentToolState();
    if (state.group == 0 || state.group == 4) {
        StartGesture(x, y, 1, TRUE);
    } else if (state.group == 1) {
        state.anchor2 = CPoint(x, y);
        state.group = 21;
    } else if (state.group == 21) {
        return true;
    }
    return false;
}

void ChooseStrokeSnapKind()
{
    CurrentTool& state = GetCurrentToolState();
    const int id = state.toolId;
    // Checking needs both the setting and a tool from 13 to 23, 81 or 82; the last branch below
    // takes it back for stitches that fit no line kind.
    state.verifying = GetVerifyBsEdits() == 1 ? TRUE : FALSE;
    if (!(id == 81 || id == 82 || (id >= 13 && id <= 23)))
        state.verifying = FALSE;
    if (id == 81 || id == 82) {
        state.snapKind = 3;
        return;
    }
    // The first match wins, so the order matters. Tool 32 gets 2 even with a full-length line, and
    // a bead design gets 5 before tools 129 and 130 are looked at. Tool 15 with an ordinary line
    // stitch in another design gets 3 and keeps its checking.
    if (state.mode == 2)
        state.snapKind = DesignType() == DESIGN_BEAD ? 5 : 0;
    else if (id >= 30 && id <= 36)
        state.snapKind = 2;
    else if (CurrentStitchIsFullLengthLine() || id == 123)
        state.snapKind = CurrentStitchIsFullLengthLine() ? 1 : 4;
    else if (CurrentStitchIsAnywhereLine())
        state.snapKind = 4;
    else if (DesignType() == DESIGN_BEAD)
        state.snapKind = 5;
    else if (CurrentStitchIsLineOrKnot() && id != 129 && id != 130)
        state.snapKind = 3;
    else if (id == 129 || id == 130)
        state.snapKind = 4;
    else {
        state.snapKind = 0;
        state.verifying = FALSE;
    }
}

BOOL ToolMouseEvent(int x, int y, int phase, int key, BOOL cancel)
{
    CurrentTool& state = GetCurrentToolState();
    // Phase 3 only concerns a line being checked; leaving here keeps the tool's figure untouched.
    if (phase == 3 && !state.verifying)
        return TRUE;
    // An envelope move that EnvelopeHover has dealt with skips the hiding and redrawing below.
    if (phase == 0 && key == 0 && !cancel && state.group == 36 && EnvelopeHover(x, y))
        return TRUE;
    // Hidden before anything changes the group, because the group decides which figure is drawn.
    // The returns that don't draw again leave it hidden.
    ToggleToolFeedback(FALSE);
    if (cancel) {
        if (state.verifying)
            ToggleLineHighlight(FALSE);
        CancelCurrentTool();
        UpdateToolPrompt(0, x, y);
        return TRUE;
    }
    if (phase == 3) {
        // Toggling, not showing: repeated phase 3 events make the highlight appear and disappear
        // in turn.
        ToggleLineHighlight(TRUE);
        return TRUE;
    }
    if (key < 0) {
        SelectToolByKey(key);
        UpdateToolPrompt(0, x, y);
        GetCurrentToolState().dragSuppressed = TRUE;
        return TRUE;
    }
    CTavelView* view = GetActiveView();
    // Outside the design, moves and presses only refresh the prompt, except in group 32. Escape
    // passes this test, is refused by HandleGlobalKey and so reaches the tool.
    if (view && !view->IsPixelInDesign(x, y) && state.group != 32 && (phase != 0 || !KeyWorksOutsideDesign(key))) {
        UpdateToolPrompt(0, x, y);
        return TRUE;
    }
    if (phase == 0 && key != 0 && HandleGlobalKey(x, y, key)) {
        DrawToolFeedback(x, y, TRUE, GetCurrentToolGroup());
        UpdateToolPrompt(0, x, y);
        return TRUE;
    }
    DispatchToolEvent(x, y, phase, key);
    // The chords one event collected as satin segments are stitched
    // together, mitred where they meet.
    StitchPendingSatinSegments();
    // The group is read again, since the event may have moved the gesture on: after an arc's first
    // press it is 1, no longer 0.
    DrawToolFeedback(x, y, TRUE, GetCurrentToolGroup());
    UpdateToolPrompt(0, x, y);
    return TRUE;
}
