// Naming undo steps: editing code names the step it is about to make
// before it changes the design; the active document's undo manager takes
// a snapshot when the design changed since the last one.
#pragma once

#include "platform/base/windows_types.h"

// Names an undo step of the active document before an edit; a step is
// taken only when the design changed since the last one or force is set.
void RecordUndoStep(const char* name, BOOL force);
// The next RecordUndoStep starts a new step even when its name repeats.
void ForceNewUndoStep();
// Installs a recorder in place of the undo manager (tests that only watch
// the names); null removes it. Returns the previous one.
typedef void (*UndoStepRecorder)(const char* name, BOOL force);
UndoStepRecorder SetUndoStepRecorder(UndoStepRecorder recorder);
