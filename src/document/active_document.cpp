#include "document/active_document.h"

#include "document/tavel_doc.h"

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

void SetActiveDocumentChanged(BOOL changed)
{
    if (g_activeDocument)
        g_activeDocument->SetChanged(changed);
}

BOOL IsActiveDocumentChanged()
{
    return g_activeDocument ? g_activeDocument->IsChanged() : 0;
}

int GetActiveDesignWidth()
{
    return g_activeDocument ? g_activeDocument->GetWidth() : 1;
}

int GetActiveDesignHeight()
{
    return g_activeDocument ? g_activeDocument->GetHeight() : 1;
}
