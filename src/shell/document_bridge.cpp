#include "shell/document_bridge.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/win_app.h"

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
    if (designType != -1)
        document->SetDesignType(designType, TRUE);
    document->SetChanged(FALSE);
    document->UpdateTitle(FALSE);
    document->UpdateAllViews(nullptr);
    return document;
}

CTavelDoc* OpenDesignWindow(const char* path, int)
{
    CDocTemplate* docTemplate = DesignTemplate();
    if (!docTemplate || !path || !*path)
        return nullptr;
    // The framework makes the document and its window, and drops both
    // when the document cannot read the file.
    auto* document = dynamic_cast<CTavelDoc*>(docTemplate->OpenDocumentFile(path));
    if (!document)
        return nullptr;
    // Switching rebuilds the palette and stitch bars; the stitch store
    // starts its pass over what was read, which the design overview and
    // the colour usage wait for (only a change would start it otherwise).
    SetActiveDocument(document);
    document->Restart(TRUE);
    document->SetChanged(FALSE);
    document->UpdateAllViews(nullptr);
    return document;
}

BOOL DocumentNeedsSaveAs(CTavelDoc* document)
{
    return document && (document->GetPathName().IsEmpty() || document->NeedsSaveAs());
}
