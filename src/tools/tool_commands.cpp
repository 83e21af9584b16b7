#include "tools/tool_commands.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "shell/current_tool_button.h"
#include "stitches/stitch_command.h"
#include "chart/chart_item.h"
#include "chart/line_stitch_names.h"
#include "document/active_redraw.h"
#include "document/undo_steps.h"
#include "foundation/message_boxes.h"
#include "tools/auto_repeat_dialog.h"
#include "tools/bead_tools.h"
#include "tools/copy_move_settings_dialog.h"
#include "tools/object_tool.h"
#include "tools/shape_commands.h"
#include "tools/randomise_tool.h"
#include "view/tavel_view.h"
#include "tools/clipboard_exchange.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "tools/tool_mouse_event.h"

#include <string>

namespace {

constexpr int kPaste = 4013;
constexpr int kDelete = 4153;
constexpr int kChangeToFillOrSpray = 4244;
constexpr int kAutoRepeat = 4324;
constexpr int kBreakOrJoinLongStitch = 4542;
constexpr int kRandomise = 4238;
constexpr int kCopyMoveSettings = 4271;
constexpr int kEditObjects = 4386;
constexpr int kObjectSettings = 4435;

// The commands that turn, mirror and scale the floating copy, sent as the
// keys of the copy to the tool at the pointer.
struct CommandKey {
    int command;
    int key;
};
constexpr CommandKey kCopyKeys[] = {
    {4109, 'J'}, {4110, 'R'}, {4111, 'T'}, {4112, 33}, {4113, 34}, {4291, 'x'},
};

int CopyKeyOf(int commandId)
{
    for (const CommandKey& row : kCopyKeys)
        if (row.command == commandId)
            return row.key;
    return 0;
}

// The commands on the selected objects of the active design.
bool IsObjectCommand(int commandId)
{
    return (commandId >= 4426 && commandId <= 4429) || (commandId >= 4737 && commandId <= 4744);
}

// Copy, Cut, Paste and Delete act on the selected objects while the
// object tool runs.
bool RunObjectToolEdit(int commandId)
{
    CTavelDoc* document = GetActiveDocument();
    if (!IsObjectSelectTool() || !document)
        return false;
    switch (commandId) {
    case 4010: RecordUndoStep("copy", TRUE); document->CopySelection(); break;
    case 4012: RecordUndoStep("cut", TRUE); document->CutSelection(); break;
    case 4013: RecordUndoStep("paste", TRUE); document->PasteObjects(); break;
    case kDelete: RecordUndoStep("delete", TRUE); document->DeleteSelection(); break;
    default: return false;
    }
    ComputeObjectHandles(-1, -1);
    RequestViewRedraw();
    return true;
}

void RunObjectCommand(int commandId)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    switch (commandId) {
    case 4426:
        RecordUndoStep("Move to Front", TRUE);
        document->BringSelectionToFront();
        break;
    case 4427:
        RecordUndoStep("Move to Back", TRUE);
        document->SendSelectionToBack();
        break;
    case 4428:
        RecordUndoStep("Properties", TRUE);
        document->EditSelectedText();
        break;
    case 4429:
        RecordUndoStep("Fix Objects", TRUE);
        // Each fixed object keeps its place in the stack: objects above it
        // still cover it and it still covers those below.
        document->ConvertSelectionToSheets();
        // With no object left to select the object tool has nothing to do.
        if (document->GetObjectCount() == 0) {
            ToolMouseEvent(0, 0, 0, 0, TRUE);
            return;
        }
        break;
    default:
        if (commandId >= 4737 && commandId <= 4744) {
            RecordUndoStep("Align", TRUE);
            document->AlignSelection(commandId);
            RequestViewRedraw();
        }
        break;
    }
    ComputeObjectHandles(-1, -1);
}

// A command that hands the user a tool names the undo step of what the
// tool will do first, so that its stamps, cuts and fills come off on
// their own rather than with the edit before them.
struct CommandTool {
    int command;
    const char* step; // "%s": the design's word for line stitches
    int group;
    int tool;
};

constexpr CommandTool kCommandTools[] = {
    {4010, "copy", 4, 43},
    {4011, "move", 4, 44},
    {4012, "cut", 4, 45},
    {4014, "fill/remove", 4, 50},
    {4020, "edit area inside", 4, 88},
    {4021, "edit area outside", 4, 89},
    {4239, "clone", 4, 39},
    {4240, "clone fill", 4, 41},
    {4461, "move %s section", 0, 152},
    {4708, "move %s section", 0, 152},
    {4758, "move %s section", 0, 152},
    {4019, "delete %s section", 4, 81},
    {4220, "delete %s section", 4, 81},
    {4300, "delete %s section", 4, 81},
    {4710, "delete %s section", 4, 81},
    {4018, "change %s section", 4, 82},
    {4221, "change %s section", 4, 82},
    {4301, "change %s section", 4, 82},
    {4709, "change %s section", 4, 82},
};

void RecordCommandStep(const char* step)
{
    std::string name = step;
    const size_t word = name.find("%s");
    if (word != std::string::npos)
        name.replace(word, 2, (const char*)GetLineStitchTerm(FALSE));
    RecordUndoStep(name.c_str(), TRUE);
}

const CommandTool* FindCommandTool(int commandId)
{
    for (const CommandTool& row : kCommandTools)
        if (row.command == commandId)
            return &row;
    return nullptr;
}

// Beads pasted into a bead design of another pattern would lie on another
// lattice: the user is asked first.
bool AcceptPastedBeadPattern()
{
    CTavelDoc* document = GetActiveDocument();
    const CDesign* pasted = GetFloatingCopy();
    if (!document || !pasted || document->GetDesignType() != 0x200000 || pasted->GetPattern() == document->GetPattern())
        return true;
    return AskYesNo("Bead Warning", "Current bead pattern is different from paste pattern\nDo you wish to continue?") !=
           FALSE;
}

bool IsStitchCommand(int commandId)
{
    int code = 0;
    return commandId == kBreakOrJoinLongStitch || GetStitchCodeOfCommand(commandId, &code);
}

bool DeleteIsCut()
{
    CTavelDoc* document = GetActiveDocument();
    const int type = document ? document->GetDesignType() : 0;
    return type != 0x4000 && !IsObjectSelectTool();
}

} // namespace

BOOL IsToolCommand(int commandId)
{
    return FindCommandTool(commandId) || IsStitchCommand(commandId) || IsShapeCommand(commandId) ||
                   IsBeadShapeCommand(commandId) || commandId == kPaste ||
                   commandId == kChangeToFillOrSpray || commandId == kAutoRepeat || CopyKeyOf(commandId) ||
                   IsObjectCommand(commandId) || commandId == kRandomise || commandId == kEditObjects ||
                   commandId == kObjectSettings || commandId == kCopyMoveSettings ||
                   (commandId == kDelete && (DeleteIsCut() || IsObjectSelectTool()))
               ? TRUE
               : FALSE;
}

BOOL RunToolCommand(int commandId)
{
    if (IsStitchCommand(commandId)) {
        SelectStitchCommand(commandId, TRUE);
        return TRUE;
    }
    if (RunObjectToolEdit(commandId))
        return TRUE;
    // Bead designs draw their own shapes of beads.
    if (RunBeadShapeCommand(commandId))
        return TRUE;
    if (RunShapeCommand(commandId))
        return TRUE;
    if (const int key = CopyKeyOf(commandId)) {
        // The key acts where the pointer was last seen in the design.
        const CTavelView* view = GetActiveView();
        ToolMouseEvent(view ? view->GetLastMouseX() : 0, view ? view->GetLastMouseY() : 0, 0, key, FALSE);
        return TRUE;
    }
    if (IsObjectCommand(commandId)) {
        RunObjectCommand(commandId);
        return TRUE;
    }
    if (const CommandTool* row = FindCommandTool(commandId)) {
        RecordCommandStep(row->step);
        SelectTool(row->group, row->tool);
        return TRUE;
    }
    switch (commandId) {
    case kDelete:
        if (!DeleteIsCut())
            return FALSE;
        RecordUndoStep("delete", TRUE);
        SelectTool(4, 45);
        return TRUE;
    case kPaste:
        ToolMouseEvent(0, 0, 0, 0, TRUE);
        RecordUndoStep("paste", TRUE);
        if (LoadFloatingCopyFromClipboard(TRUE) && AcceptPastedBeadPattern())
            StartWholeDesignCopy(46);
        return TRUE;
    case kChangeToFillOrSpray: {
        // The clone tools switch between painting (40) and rectangles (42).
        CurrentTool& state = GetCurrentToolState();
        if (state.toolId == 40) {
            RecordUndoStep("clone fill", TRUE);
            state.toolId = 42;
            state.group = 4;
        } else if (state.toolId == 42) {
            RecordUndoStep("clone", TRUE);
            state.toolId = 40;
            state.group = 0;
        }
        return TRUE;
    }
    case kAutoRepeat:
        RunAutoRepeatDialog();
        return TRUE;
    case kRandomise:
        StartRandomiseTool();
        return TRUE;
    case kEditObjects:
        RecordUndoStep("edit objects", TRUE);
        SuspendStitchSelection(TRUE);
        StartObjectSelectTool(FALSE);
        return TRUE;
    case kObjectSettings:
        RunObjectSettingsDialog();
        return TRUE;
    case kCopyMoveSettings:
        RunCopyMoveSettingsDialog();
        return TRUE;
    default:
        return FALSE;
    }
}
