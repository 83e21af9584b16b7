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
    CTavelDoc* before = GetActiveDocument();
    if (OpenDesignFile(path, flags))
        return GetActiveDocument();
    if (WasOpenFailureAnswered())
        return nullptr;
    // A design window made for a file that could not be read goes again.
    CTavelDoc* made = GetActiveDocument();
    if (made && made != before)
        made->OnCloseDocument();
    // The window that went took its menus along: the menus of the design
    // in front now are put back before the message holds the program, not
    // after it.
    if (CMainFrame* frame = GetMainFrame(); frame && frame->m_hWnd)
        frame->RebuildMenus(TRUE);
    ShowErrorForFile("Could not load file %s!", path);
    return nullptr;
}

BOOL DocumentNeedsSaveAs(CTavelDoc* document)
{
    return document && (document->GetPathName().IsEmpty() || document->NeedsSaveAs());
}
