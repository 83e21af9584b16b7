// Named undo steps of the active document. So far only the naming: the
// snapshots themselves belong to the undo manager, which is not built; the
// steps are counted so that callers can see a step was asked for.
#pragma once

#include "platform/windows_types.h"

// Records a step named name before an edit of the active document: a new
// step is taken when the design changed since the last one, when force is
// set, or after ForceNewUndoStep. Nothing without an active document.
void RecordUndoStep(const char* name, BOOL force);
// The next RecordUndoStep takes a new step even when nothing changed.
void ForceNewUndoStep();

// The name of the last step taken ("" before any), and how many were taken.
const char* GetLastUndoStepName();
int GetUndoStepCount();
// Forgets the steps (a test starts afresh).
void ResetUndoSteps();
