#include "shell/document_bridge.h"

#include "document/active_document.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/win_app.h"
#include "shell/main_frame.h"

namespace {

CDocTemplate* DesignTemplate()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return nullptr;
    POSITION position = app->GetFirstDocTemplatePosition();
    return position ? app->GetNextDocTemplate(position) : nullptr;
}

} // namespace

CTavelDoc* OpenNewDesignWindow(int designType)
{
    CDocTemplate* docTemplate = DesignTemplate();
    auto* document = docTemplate ? dynamic_cast<CTavelDoc*>(docTemplate->OpenDocumentFile(nullptr)) : nullptr;
    if (!document)
        return nullptr;
    SetActiveDocument(document);
    if (designType != -1) {
        // The window came up as a design of the default type: when the new
        // type is of another kind of bars, those of the default kind are
        // put away and those of the new kind brought out, so that a new
        // page layout, organiser or browser shows its own and the design's
        // stay the design's.
        CMainFrame* frame = GetMainFrame();
        const bool switching =
            frame && GetToolbarProfileName(document) != GetToolbarProfileNameOfType(designType);
        if (switching)
            frame->OnActiveDocumentChanged(document, nullptr);
        document->SetDesignType(designType, TRUE);
        if (switching)
            frame->OnActiveDocumentChanged(nullptr, document);
    }
    document->SetChanged(FALSE);
    document->UpdateTitle(FALSE);
    document->UpdateAllViews(nullptr);
    return document;
}

CTavelDoc* OpenDesignWindow(const char* path, int flags)
{
    if (!path || !*path)
        return nullptr;
    // The one road by which a file becomes a design: other programs'
    // charts go to their importers, a file already open asks before a
    // second copy, and the new design's stitch store starts over.
    const BOOL opened = OpenDesignFile(path, flags);
    if (opened && !DidOpenYieldNothing())
        return GetActiveDocument();
    // Nothing came of the file: the caller does not take it for a recent
    // file. A design window made for it stays, untitled and empty or with
    // what could be read, for the user to close. The failure is said
    // unless it was already answered (a picture's reader said what is
    // wrong, the user cancelled its import or declined a second copy). A
    // chart file an importer found nothing in is said too, though the
    // open succeeds: an empty design without a word would take a damaged
    // or mistaken file for a read one.
    if (WasOpenFailureAnswered())
        return nullptr;
    // The menus of the design in front are put up before the message
    // holds the program, not after it.
    if (CMainFrame* frame = GetMainFrame(); frame && frame->m_hWnd)
        frame->RebuildMenus(TRUE);
    ShowErrorForFile("Could not load file %s!", path);
    return nullptr;
}

BOOL DocumentNeedsSaveAs(CTavelDoc* document)
{
    return document && (document->GetPathName().IsEmpty() || document->NeedsSaveAs());
}
