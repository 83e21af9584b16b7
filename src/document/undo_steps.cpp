#include "document/undo_steps.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"

#include <string>

namespace {
std::string g_lastName;
int g_count = 0;
bool g_forceNext = false;
} // namespace

void RecordUndoStep(const char* name, BOOL force)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    if (!force && !g_forceNext && !document->IsChangedSinceUndoStep())
        return;
    g_forceNext = false;
    g_lastName = name ? name : "";
    ++g_count;
    document->SetChangedSinceUndoStep(FALSE);
}

void ForceNewUndoStep()
{
    g_forceNext = true;
}

const char* GetLastUndoStepName()
{
    return g_lastName.c_str();
}

int GetUndoStepCount()
{
    return g_count;
}

void ResetUndoSteps()
{
    g_lastName.clear();
    g_count = 0;
    g_forceNext = false;
}
