#include "document/active_document.h"

#include "document/tavel_doc.h"
#include "lines/annotation_tools.h"
#include "palette/symbol_set.h"

namespace {
CTavelDoc* g_activeDocument = nullptr;
int g_undoEnabled = 1;

CString ActiveSymbolFileName()
{
    return g_activeDocument ? g_activeDocument->GetSymbolFileName() : CString();
}
} // namespace

CTavelDoc* GetActiveDocument()
{
    return g_activeDocument;
}

void SetActiveDocument(CTavelDoc* document)
{
    // Annotations remembered for a redefine drag belong to the document
    // that was active; they must not be reached through another, nor
    // after that one is closed.
    if (document != g_activeDocument)
        ClearRedefinedAnnotations();
    g_activeDocument = document;
    if (!document)
        return;
    SetDocumentSymbolFileGetter(&ActiveSymbolFileName);
    if (CSymbolSet* symbols = GetSymbolSet())
        symbols->RefreshForDocument();
}

void ApplyUndoEnabled(int enabled)
{
    g_undoEnabled = enabled ? 1 : 0;
    if (g_activeDocument)
        g_activeDocument->UpdateMenu();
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
