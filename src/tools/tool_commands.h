// The menu and toolbar commands that choose a drawing tool or a stitch:
// the one entry point the main frame routes them to.
#pragma once

#include "platform/base/windows_types.h"

// Runs the command when it is a tool, stitch or Auto Repeat command:
// stitch commands go to SelectStitchCommand (with the colour check), tool
// commands to SetCurrentTool, 4013 Paste places the clipboard's design
// under the mouse, 4324 opens the Auto Repeat dialog. FALSE for any other
// command (nothing done).
BOOL RunToolCommand(int commandId);
// Whether RunToolCommand takes the command.
BOOL IsToolCommand(int commandId);
