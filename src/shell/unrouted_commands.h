// The last stop of the frame's commands: what no other handler took.
// Commands whose operation is a tool start it, display switches switch,
// and the rest are taken without an action (they are greyed wherever they
// cannot act).
#pragma once

#include "platform/base/windows_types.h"

// TRUE when the id is one of the frame's menu or toolbar commands and was
// answered here.
BOOL RunUnroutedCommand(int commandId);
