// The current stitch code: the one global choice of what the drawing tools
// put into a design, and the predicates other subsystems ask of it.
#pragma once

#include "platform/base/windows_types.h"

int GetCurrentStitchCode();
void SetCurrentStitchCode(int code);
// The current code is one of the long-stitch codes.
BOOL IsLongStitchCodeCurrent();
