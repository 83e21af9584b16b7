#include "shell/document_bridge.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/view_settings.h"
#include "palette/palette_access.h"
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

// The colours a new design starts from when no palette file gives them:
// the 64 colours of the standard table on white fabric with silver, grey
// and black grid lines. The fabric and grid colours are the design's own
// and travel with its file and its undo steps, so they must be set here,
// not only in the screen's table.
void GiveStartingColours()
{
    SetActiveLastColourIndex(64);
    SetEgaPalette(1);
    SetPaletteColourRgb(-6, 255, 255, 255);
    SetPaletteColourRgb(-5, 192, 192, 192);
    SetPaletteColourRgb(-4, 128, 128, 128);
    SetPaletteColourRgb(-3, 0, 0, 0);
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
    GiveStartingColours();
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
