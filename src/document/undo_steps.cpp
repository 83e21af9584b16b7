#include "document/undo_steps.h"

#include "document/active_document.h"

namespace {
UndoStepRecorder g_recorder = nullptr;
}

void RecordUndoStep(const char* name, BOOL force)
{
    if (GetActiveDocument() && g_recorder)
        g_recorder(name ? name : "", force);
}

UndoStepRecorder SetUndoStepRecorder(UndoStepRecorder recorder)
{
    UndoStepRecorder old = g_recorder;
    g_recorder = recorder;
    return old;
}
