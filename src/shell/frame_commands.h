// Commands other parts of the program send to the main frame. Until the
// main frame exists nothing handles them.
#pragma once

#include "platform/base/windows_types.h"

// The main frame's command handler: answers 0 when it handled the command.
typedef int (*FrameCommandHandler)(int commandId);

// Connects the main frame (its window and its command handler); null for
// both when the frame goes away.
void SetMainFrame(HWND window, FrameCommandHandler handler);

// The main frame's window, the owner of the shared message boxes; null
// while there is no main frame.
HWND GetMainWindowHandle();

// Sends the command to the main frame at once: TRUE when there is a main
// frame and its handler answered 0 (handled without a failure).
BOOL SendFrameCommand(int commandId);
