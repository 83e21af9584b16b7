/*
 * Hands each step name to the installed recorder, or else to the active document; without an
 * active document neither is called.
 */
#include "document/undo_steps.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"

namespace {
UndoStepRecorder g_recorder = nullptr;
BOOL g_forceNext = FALSE;
} // namespace

void RecordUndoStep(const char* name, BOOL force)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // Spent by the first call that finds a document; a call that returned above leaves it set.
    if (g_forceNext) {
        g_forceNext = FALSE;
        force = TRUE;
    }
    if (g_recorder)
        g_recorder(name ? name : "", force);
    else
        document->RecordStep(name ? name : "", force);
}

void ForceNewUndoStep()
{
    g_forceNext = TRUE;
}

UndoStepRecorder SetUndoStepRecorder(UndoStepRecorder recorder)
{
    UndoStepRecorder old = g_recorder;
    g_recorder = recorder;
    return old;
}
