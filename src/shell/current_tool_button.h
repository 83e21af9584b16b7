// The main frame's choice of the current stitch tool button. The least of
// it so far: the frame installs the handler.
#pragma once

#include "platform/base/windows_types.h"

// commandId 1 or more checks that button of the stitches toolbar; below 1
// selects entry -commandId of the stitch bar.
void SetCurrentToolButton(int commandId, BOOL flag);
typedef void (*CurrentToolButtonHandler)(int commandId, BOOL flag);
CurrentToolButtonHandler SetCurrentToolButtonHandler(CurrentToolButtonHandler handler);
