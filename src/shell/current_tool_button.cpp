/*
 * Passes the current tool's button on to one installed handler, and drops the call while there is
 * none.
 */
#include "shell/current_tool_button.h"

namespace {
CurrentToolButtonHandler g_currentToolButtonHandler = nullptr;
}

void SetCurrentToolButton(int commandId, BOOL flag)
{
    if (g_currentToolButtonHandler)
        g_currentToolButtonHandler(commandId, flag);
}

// Returns the replaced handler so that the caller can put it back.
CurrentToolButtonHandler SetCurrentToolButtonHandler(CurrentToolButtonHandler handler)
{
    CurrentToolButtonHandler old = g_currentToolButtonHandler;
    g_currentToolButtonHandler = handler;
    return old;
}
