#include "document/active_document.h"

#include "document/tavel_doc.h"
#include "lines/annotation_tools.h"
#include "palette/symbol_set.h"

#include <cstdio>

namespace {
CTavelDoc* g_activeDocument = nullptr;
int g_undoEnabled = 1;

void CopyText(char* dst, int size, const char* text)
{
    if (size <= 0)
        return;
    std::snprintf(dst, (size_t)size, "%s", text);
}

CString ActiveSymbolFileName()
{
    return g_activeDocument ? g_activeDocument->GetSymbolFileName() : CString();
}
} // namespace

CTavelDoc* GetActiveDocument()
{
    return g_activeDocument;
}

CTavelDoc* SetActiveDocument(CTavelDoc* document, BOOL)
{
    CTavelDoc* previous = g_activeDocument;
    // Annotations remembered for a redefine drag belong to the document
    // that was active; they must not be reached through another, nor
    // after that one is closed.
    if (document != g_activeDocument)
        ClearRedefinedAnnotations();
    g_activeDocument = document;
    if (!document)
        return previous;
    SetDocumentSymbolFileGetter(&ActiveSymbolFileName);
    if (CSymbolSet* symbols = GetSymbolSet())
        symbols->RefreshForDocument();
    return previous;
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

BOOL IsActiveDocumentChangedSinceUndoStep()
{
    return g_activeDocument ? g_activeDocument->IsChangedSinceUndoStep() : 0;
}

void SetActiveDocumentChangedSinceUndoStep(BOOL changed)
{
    if (g_activeDocument)
        g_activeDocument->SetChangedSinceUndoStep(changed);
}

void SetActiveDocumentPath(const char* path)
{
    if (g_activeDocument)
        g_activeDocument->SetPathName(path, FALSE);
}

void GetActiveDocumentPath(char* dst, int size)
{
    CopyText(dst, size, g_activeDocument ? g_activeDocument->GetPathName().GetString() : "");
}

void GetActiveDocumentTitle(char* dst, int size)
{
    CopyText(dst, size, g_activeDocument ? g_activeDocument->UpdateTitle(FALSE) : "");
}

void SetActiveDocumentTitle(const char* title)
{
    if (g_activeDocument)
        g_activeDocument->SetTitleText(title);
}

int GetActiveDesignWidth()
{
    return g_activeDocument ? g_activeDocument->GetWidth() : 1;
}

int GetActiveDesignHeight()
{
    return g_activeDocument ? g_activeDocument->GetHeight() : 1;
}
