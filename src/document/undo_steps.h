// Naming undo steps. The least of the undo manager so far: each request
// goes to the installed recorder (the undo manager, or a test).
#pragma once

#include "platform/base/windows_types.h"

// Names an undo step of the active document before an edit; a step is
// taken only when the design changed since the last one or force is set.
void RecordUndoStep(const char* name, BOOL force);
// Installs the recorder; null removes it. Returns the previous one.
typedef void (*UndoStepRecorder)(const char* name, BOOL force);
UndoStepRecorder SetUndoStepRecorder(UndoStepRecorder recorder);
