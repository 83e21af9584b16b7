// The current tool: the group, id and mode last chosen, which the view's
// mouse handling follows. Only the choice is kept so far; the running
// tools themselves (feedback, drags) belong to the tool handler.
#pragma once

#include "platform/base/windows_types.h"

// Ends the running tool and makes the given one current.
void SetCurrentTool(int group, int toolId, int mode);
int GetCurrentToolGroup();
int GetCurrentToolId();
int GetCurrentToolMode();

// Set by the main frame when it runs a menu command, so that the view
// ignores a drag still under way; code that chooses a tool clears it.
void SetIgnoreDragAfterCommand(BOOL ignore);
BOOL GetIgnoreDragAfterCommand();

// SetCurrentTool(group, toolId, 0), then the drag flag cleared: how a
// command or a dialog hands the user a tool.
void SelectTool(int group, int toolId);
