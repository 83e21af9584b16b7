// Choosing the current stitch: the commands of the Stitches toolbar and the
// stitch menus turn into a stitch code and the tool that draws it.
#pragma once

#include "platform/base/windows_types.h"

// The only writer of the current stitch code. A negative command id means
// the remembered command (4913 in page-layout and thread-organiser
// documents); that is how cancelling a tool returns to the stitch tool.
// With checkColour the thread (or bead) colour must be available, else the
// remembered command is selected again and the answer is FALSE. A command
// no table knows leaves the code unchanged.
BOOL SelectStitchCommand(int commandId, BOOL checkColour);
// The last command given to SelectStitchCommand; -1 before the first.
int GetRememberedStitchCommand();
// The code a stitch command sets; FALSE for a command that sets none.
BOOL GetStitchCodeOfCommand(int commandId, int* code);
// Back to the state at start: code 0x1111, no remembered command.
void ResetCurrentStitch();
