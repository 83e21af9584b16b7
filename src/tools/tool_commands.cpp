#include "tools/tool_commands.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "stitches/stitch_command.h"
#include "tools/auto_repeat_dialog.h"
#include "tools/clipboard_exchange.h"
#include "tools/current_tool.h"
#include "tools/tool_mouse_event.h"

namespace {

constexpr int kPaste = 4013;
constexpr int kDelete = 4153;
constexpr int kChangeToFillOrSpray = 4244;
constexpr int kAutoRepeat = 4324;
constexpr int kBreakOrJoinLongStitch = 4542;

struct CommandTool {
    int command;
    int group;
    int tool;
};

constexpr CommandTool kCommandTools[] = {
    {4010, 4, 43},  {4011, 4, 44},  {4012, 4, 45},  {4014, 4, 50},  {4020, 4, 88},  {4021, 4, 89},
    {4239, 4, 39},  {4240, 4, 41},  {4461, 0, 152}, {4708, 0, 152}, {4758, 0, 152}, {4019, 4, 81},
    {4220, 4, 81},  {4300, 4, 81},  {4710, 4, 81},  {4018, 4, 82},  {4221, 4, 82},  {4301, 4, 82},
    {4709, 4, 82},
};

const CommandTool* FindCommandTool(int commandId)
{
    for (const CommandTool& row : kCommandTools)
        if (row.command == commandId)
            return &row;
    return nullptr;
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
    return FindCommandTool(commandId) || IsStitchCommand(commandId) || commandId == kPaste ||
                   commandId == kChangeToFillOrSpray || commandId == kAutoRepeat ||
                   (commandId == kDelete && DeleteIsCut())
               ? TRUE
               : FALSE;
}

BOOL RunToolCommand(int commandId)
{
    if (IsStitchCommand(commandId)) {
        SelectStitchCommand(commandId, TRUE);
        return TRUE;
    }
    if (const CommandTool* row = FindCommandTool(commandId)) {
        SelectTool(row->group, row->tool);
        return TRUE;
    }
    switch (commandId) {
    case kDelete:
        if (!DeleteIsCut())
            return FALSE;
        SelectTool(4, 45);
        return TRUE;
    case kPaste:
        ToolMouseEvent(0, 0, 0, 0, TRUE);
        if (LoadFloatingCopyFromClipboard(TRUE))
            StartWholeDesignCopy(46);
        return TRUE;
    case kChangeToFillOrSpray: {
        // The clone tools switch between painting (40) and rectangles (42).
        CurrentTool& state = GetCurrentToolState();
        if (state.toolId == 40) {
            state.toolId = 42;
            state.group = 4;
        } else if (state.toolId == 42) {
            state.toolId = 40;
            state.group = 0;
        }
        return TRUE;
    }
    case kAutoRepeat:
        RunAutoRepeatDialog();
        return TRUE;
    default:
        return FALSE;
    }
}
