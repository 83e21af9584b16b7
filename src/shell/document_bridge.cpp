#include "shell/document_bridge.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/view_settings.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/win_app.h"
#include "shell/new_design_defaults.h"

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

CTavelDoc* NewDesign(BOOL, int designType, BOOL documentMade)
{
    CTavelDoc* document = GetActiveDocument();
    if (!documentMade) {
        CDocTemplate* docTemplate = DesignTemplate();
        document = docTemplate ? dynamic_cast<CTavelDoc*>(docTemplate->OpenDocumentFile(nullptr)) : nullptr;
    }
    if (!document)
        return nullptr;
    SetActiveDocument(document);
    document->SetDesignType(designType == -1 ? GetDefaultDesignType() : designType, TRUE);
    SetActiveDesignSize(GetNewDesignWidth(), GetNewDesignHeight());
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
    SetActiveDocument(document);
    document->SetChanged(FALSE);
    document->UpdateAllViews(nullptr);
    return document;
}

BOOL DocumentNeedsSaveAs(CTavelDoc* document)
{
    return document && (document->GetPathName().IsEmpty() || document->NeedsSaveAs());
}
