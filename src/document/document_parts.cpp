// Until the document class writes its whole image and holds its design
// information itself, the image here is the part of it that stands: the
// header's design type, the design information, the design and the design
// template, in the design file's chunks.
#include "document/document_parts.h"

#include "chart/design_info.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "document/active_document.h"
#include "foundation/streams.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/win_app.h"

#include <map>
#include <memory>

namespace {

constexpr short kImageVersion = 10;
constexpr int kTagHeader = 233;
constexpr int kTagInfo = 234;
constexpr int kTagDesign = 235;

std::map<const CTavelDoc*, BOOL>& NeedsSaveAs()
{
    static std::map<const CTavelDoc*, BOOL> flags;
    return flags;
}

std::map<const CTavelDoc*, std::unique_ptr<CDesignInfo>>& Infos()
{
    static std::map<const CTavelDoc*, std::unique_ptr<CDesignInfo>> infos;
    return infos;
}

} // namespace

BOOL WriteDocumentImage(CTavelDoc* document, CStream* stream)
{
    WriteShort(stream, kImageVersion);
    {
        CChunkWriter chunk(stream, kTagHeader);
        WriteInt(stream, document->GetDesignType());
    }
    if (!document->IsTemplate() && document->GetDesignTemplate())
        WriteDesignTemplateChunk(stream, document->GetDesignTemplate());
    {
        CChunkWriter chunk(stream, kTagInfo);
        GetDocumentInfo(document)->Save(stream);
    }
    {
        CChunkWriter chunk(stream, kTagDesign);
        document->CDesign::Save(stream, FALSE);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL ReadDocumentImage(CTavelDoc* document, CStream* stream, int loadOption)
{
    short version = 0;
    if (!ReadShort(stream, &version) || version != kImageVersion)
        return FALSE;
    document->SetDesignType(1);
    CStream* body = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &body, &tag)) {
        int type = 1;
        if (tag == kTagHeader && ReadInt(body, &type))
            document->SetDesignType(type);
        else if (tag == kTagInfo)
            GetDocumentInfo(document)->Load(body);
        else if (tag == kTagDesign)
            document->CDesign::Load(body, loadOption);
        else if (CDesignTemplate* designTemplate = ReadDesignTemplateChunk(body, tag))
            document->SetDesignTemplate(designTemplate);
        CloseStream(body);
    }
    return TRUE;
}

CDesignInfo* GetDocumentInfo(CTavelDoc* document)
{
    auto& info = Infos()[document];
    if (!info)
        info = std::make_unique<CDesignInfo>();
    return info.get();
}

void SetDocumentPath(CTavelDoc* document, const char* path)
{
    document->SetPathName(path, FALSE);
}

void SetDocumentNeedsSaveAs(CTavelDoc* document, BOOL needs)
{
    NeedsSaveAs()[document] = needs;
}

BOOL DocumentNeedsSaveAs(CTavelDoc* document)
{
    auto found = NeedsSaveAs().find(document);
    return found != NeedsSaveAs().end() && found->second;
}

CTavelDoc* NewDesignDocument(int designType)
{
    CWinApp* app = AfxGetApp();
    POSITION position = app ? app->GetFirstDocTemplatePosition() : nullptr;
    CDocTemplate* docTemplate = position ? app->GetNextDocTemplate(position) : nullptr;
    auto* document = docTemplate ? dynamic_cast<CTavelDoc*>(docTemplate->OpenDocumentFile(nullptr)) : nullptr;
    if (!document)
        return nullptr;
    document->SetDesignType(designType);
    SetActiveDocument(document);
    return document;
}
