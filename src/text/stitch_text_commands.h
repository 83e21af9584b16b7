// The main frame's commands of stitched text and stitch fonts.
#pragma once

#include "platform/base/windows_types.h"

// FALSE for other commands.
BOOL RunStitchTextCommand(int commandId);
