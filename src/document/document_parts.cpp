// The document class's own image, information, path and flags, reached
// through one place; new designs come from New Design.
#include "document/document_parts.h"

#include "document/tavel_doc.h"
#include "document/new_design.h"

BOOL WriteDocumentImage(CTavelDoc* document, CStream* stream)
{
    return document->WriteDesign(stream);
}

BOOL ReadDocumentImage(CTavelDoc* document, CStream* stream, int loadOption)
{
    return document->ReadDesign(stream, loadOption);
}

CDesignInfo* GetDocumentInfo(CTavelDoc* document)
{
    return document;
}

void SetDocumentPath(CTavelDoc* document, const char* path)
{
    document->SetPathName(path, FALSE);
}

void SetDocumentNeedsSaveAs(CTavelDoc* document, BOOL needs)
{
    document->SetNeedsSaveAs(needs);
}

CTavelDoc* NewDesignDocument(int designType)
{
    return NewDesign(FALSE, designType, FALSE);
}
