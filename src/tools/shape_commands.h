// The Draw and Edit commands that start the shape, fill and line-edit
// tools: each names its undo step and makes its tool current.
#pragma once

#include "platform/base/windows_types.h"

BOOL IsShapeCommand(int commandId);
// FALSE for a command that is not one of these.
BOOL RunShapeCommand(int commandId);
