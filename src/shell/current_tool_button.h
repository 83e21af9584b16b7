// What the main frame shows of the current tool: the stitch tool button it
// checks (through the handler the frame installs), and the toolbars that
// come and go with the tool. Without a frame neither does anything.
#pragma once

#include "platform/base/windows_types.h"

// commandId 1 or more checks that button of the stitches toolbar; below 1
// selects entry -commandId of the stitch bar.
void SetCurrentToolButton(int commandId, BOOL flag);
typedef void (*CurrentToolButtonHandler)(int commandId, BOOL flag);
CurrentToolButtonHandler SetCurrentToolButtonHandler(CurrentToolButtonHandler handler);

// While a tool that draws no stitch runs (Edit Objects), no stitch tool
// shows as chosen: the stitches toolbar and the stitch bar check nothing
// until the next stitch tool is chosen.
void SuspendStitchSelection(BOOL on);

// The toolbars that depend on the current tool (the Object toolbar, shown
// while the object selection tool runs) follow the tool now current.
void UpdateToolToolbars();
