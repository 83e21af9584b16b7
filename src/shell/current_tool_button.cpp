#include "shell/current_tool_button.h"

namespace {
CurrentToolButtonHandler g_handler = nullptr;
}

void SetCurrentToolButton(int commandId, BOOL flag)
{
    if (g_handler)
        g_handler(commandId, flag);
}

CurrentToolButtonHandler SetCurrentToolButtonHandler(CurrentToolButtonHandler handler)
{
    CurrentToolButtonHandler old = g_handler;
    g_handler = handler;
    return old;
}
