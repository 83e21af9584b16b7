#include "shell/document_bridge.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "foundation/streams.h"
#include "foundation/view_settings.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/win_app.h"
#include "shell/new_design_defaults.h"

namespace {

constexpr short kDesignFileVersion = 10;

CTavelDoc* NewDocumentWindow()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return nullptr;
    POSITION position = app->GetFirstDocTemplatePosition();
    CDocTemplate* docTemplate = position ? app->GetNextDocTemplate(position) : nullptr;
    if (!docTemplate)
        return nullptr;
    auto* document = dynamic_cast<CTavelDoc*>(docTemplate->OpenDocumentFile(nullptr));
    if (document)
        SetActiveDocument(document);
    return document;
}

} // namespace

CTavelDoc* NewDesign(BOOL, int designType, BOOL documentMade)
{
    CTavelDoc* document = documentMade ? GetActiveDocument() : NewDocumentWindow();
    if (!document)
        return nullptr;
    document->SetDesignType(designType == -1 ? GetDefaultDesignType() : designType);
    SetActiveDesignSize(GetNewDesignWidth(), GetNewDesignHeight());
    document->SetChanged(FALSE);
    document->UpdateAllViews(nullptr);
    return document;
}

CTavelDoc* OpenDesignFile(const char* path, int)
{
    CStream* stream = OpenStream(path, 35, FALSE);
    if (!stream)
        return nullptr;
    short version = 0;
    if (!ReadShort(stream, &version) || version != kDesignFileVersion) {
        CloseStream(stream);
        return nullptr;
    }
    CTavelDoc* document = NewDocumentWindow();
    if (!document) {
        CloseStream(stream);
        return nullptr;
    }
    document->Load(stream, FALSE);
    CloseStream(stream);
    document->SetPathName(path, FALSE);
    document->SetChanged(FALSE);
    document->UpdateAllViews(nullptr);
    return document;
}

BOOL WriteDesignFile(CTavelDoc* document, const char* path)
{
    if (!document || !path || !*path)
        return FALSE;
    CStream* stream = OpenStream(path, 17, TRUE);
    if (!stream)
        return FALSE;
    BOOL written = WriteShort(stream, kDesignFileVersion) && document->Save(stream, FALSE);
    // Closing writes the file; a failure there keeps the old file.
    if (CloseStream(stream) != 0)
        written = FALSE;
    if (written) {
        document->SetPathName(path, FALSE);
        document->SetChanged(FALSE);
    }
    return written;
}

BOOL QuerySaveActiveDocument()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !document->IsChanged())
        return TRUE;
    const int kind = document->IsTemplate() ? 3 : 1;
    const int answer = AskSaveChanges(kind, document->GetTitle(), document->IsTemplate() ? 4068 : 4002);
    return answer != IDCANCEL;
}

BOOL DocumentNeedsSaveAs(CTavelDoc* document)
{
    return document && document->GetPathName().IsEmpty();
}
