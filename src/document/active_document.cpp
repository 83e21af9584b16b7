#include "document/active_document.h"

#include "document/tavel_doc.h"
#include "lines/annotation_tools.h"
#include "motifs/pattern_pad.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_bar_requests.h"
#include "palette/symbol_set.h"
#include "shell/info_bar.h"
#include "shell/main_frame.h"
#include "shell/post_frame_command.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_code_kinds.h"
#include "tools/area_selection.h"
#include "view/tavel_view.h"
#include "threadusage/colour_key_table.h"

#include <cstdio>

namespace {
CTavelDoc* g_activeDocument = nullptr;
int g_undoEnabled = 1;
// The main frame's private message: the caption and menus follow the
// active document.
constexpr UINT kActiveDocumentChangedMessage = 1291;
constexpr int kFullStitchCommand = 4389;

void CopyText(char* dst, int size, const char* text)
{
    if (size <= 0)
        return;
    std::snprintf(dst, (size_t)size, "%s", text);
}

// What follows a switch the user sees: the bars of the new document, its
// special screen colours, the frame's caption and menus (message 1291,
// posted when the document changed) and toolbar layout; a bead stitch
// without a bead colour in the new palette gives way to Full Stitch.
void RefreshBarsForActiveDocument(CTavelDoc* previous, CTavelDoc* document)
{
    RebuildPaletteBar();
    RefreshStitchBar();
    RefreshPatternBar();
    if (document)
        document->ApplySpecialColours();
    CMainFrame* frame = GetMainFrame();
    if (frame && document != previous)
        frame->PostMessage(kActiveDocumentChangedMessage, 0, 0);
    if (CurrentStitchIsBead() && GetCurrentBeadColour() < 0)
        PostFrameCommand(kFullStitchCommand);
    if (frame)
        frame->OnActiveDocumentChanged(previous, document);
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

CTavelDoc* SetActiveDocument(CTavelDoc* document, BOOL quiet)
{
    CTavelDoc* previous = g_activeDocument;
    // Annotations remembered for a redefine drag belong to the document
    // that was active; they must not be reached through another, nor
    // after that one is closed.
    if (document != g_activeDocument) {
        ClearRedefinedAnnotations();
        FreeColourKeyTableCache();
    }
    g_activeDocument = document;
    // The area selection and the fill style are live for the active
    // document only: each document keeps its own while another one is
    // active.
    if (previous) {
        previous->GetOwnAreaSelection() = GetActiveAreaSelection();
        previous->GetFillStyle() = GetCurrentFillStyle();
    }
    if (document) {
        GetActiveAreaSelection() = document->GetOwnAreaSelection();
        GetCurrentFillStyle() = document->GetFillStyle();
        SetDocumentSymbolFileGetter(&ActiveSymbolFileName);
        if (CSymbolSet* symbols = GetSymbolSet())
            symbols->RefreshForDocument();
    }
    if (!quiet) {
        // The user's switch: the document's first view becomes the active
        // one. A switch for a moment leaves the user's view alone: switching
        // back would otherwise make the design's first window active in
        // place of the one the user works in (with two windows on a design),
        // and keys and menu commands would act on the other window.
        POSITION position = document ? document->GetFirstViewPosition() : nullptr;
        if (auto* view = position ? dynamic_cast<CTavelView*>(document->GetNextView(position)) : nullptr)
            SetActiveView(view);
        RefreshBarsForActiveDocument(previous, document);
    }
    RefreshInfoBarAll();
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

void SetActiveDocumentPath(const char* path)
{
    if (g_activeDocument)
        g_activeDocument->SetPathName(path, FALSE);
}

void GetActiveDocumentPath(char* dst, int size)
{
    CopyText(dst, size, g_activeDocument ? g_activeDocument->GetPathName().GetString() : "");
}

int GetActiveDesignWidth()
{
    return g_activeDocument ? g_activeDocument->GetWidth() : 1;
}

int GetActiveDesignHeight()
{
    return g_activeDocument ? g_activeDocument->GetHeight() : 1;
}
