#include "tools/current_tool.h"

namespace {
int g_group = 0;
int g_tool = 0;
int g_mode = 0;
BOOL g_ignoreDrag = FALSE;
} // namespace

void SetCurrentTool(int group, int toolId, int mode)
{
    g_group = group;
    g_tool = toolId;
    g_mode = mode;
}

int GetCurrentToolGroup()
{
    return g_group;
}

int GetCurrentToolId()
{
    return g_tool;
}

int GetCurrentToolMode()
{
    return g_mode;
}

void SetIgnoreDragAfterCommand(BOOL ignore)
{
    g_ignoreDrag = ignore ? TRUE : FALSE;
}

BOOL GetIgnoreDragAfterCommand()
{
    return g_ignoreDrag;
}

void SelectTool(int group, int toolId)
{
    SetCurrentTool(group, toolId, 0);
    SetIgnoreDragAfterCommand(FALSE);
}
