// Posting a menu command to the main frame, to be run after the current
// message.
#pragma once

#include "platform/base/windows_types.h"

// FALSE when there is no main frame.
BOOL PostFrameCommand(int commandId);
