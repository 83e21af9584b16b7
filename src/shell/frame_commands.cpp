#include "shell/frame_commands.h"

namespace {
HWND g_mainWindow = nullptr;
FrameCommandHandler g_handler = nullptr;
}

void SetMainFrame(HWND window, FrameCommandHandler handler)
{
    g_mainWindow = window;
    g_handler = handler;
}

HWND GetMainWindowHandle()
{
    return g_mainWindow;
}

BOOL SendFrameCommand(int commandId)
{
    if (!g_handler)
        return FALSE;
    return g_handler(commandId) == 0 ? TRUE : FALSE;
}
