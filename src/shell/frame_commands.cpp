/*
 * Holds the main frame's window and command handler, so that other code can reach them through
 * plain functions; a command sent while no handler is set returns FALSE.
 */
#include "shell/frame_commands.h"

namespace {
HWND g_mainWindow = nullptr;
FrameCommandHandler g_frameCommandHandler = nullptr;
}

void SetMainFrame(HWND window, FrameCommandHandler handler)
{
    g_mainWindow = window;
    g_frameCommandHandler = handler;
}

HWND GetMainWindowHandle()
{
    return g_mainWindow;
}

BOOL SendFrameCommand(int commandId)
{
    if (!g_frameCommandHandler)
        return FALSE;
    return g_frameCommandHandler(commandId) == 0 ? TRUE : FALSE;
}
