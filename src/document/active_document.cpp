#include "document/active_document.h"

namespace {
CTavelDoc* g_activeDocument = nullptr;
int g_undoEnabled = 1;
}

CTavelDoc* GetActiveDocument()
{
    return g_activeDocument;
}

void SetActiveDocument(CTavelDoc* document)
{
    g_activeDocument = document;
}

void ApplyUndoEnabled(int enabled)
{
    g_undoEnabled = enabled ? 1 : 0;
}

int IsUndoManagerEnabled()
{
    return g_undoEnabled;
}
