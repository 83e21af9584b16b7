#include "document/template_title.h"

#include "foundation/streams.h"

#include <algorithm>
#include <cstring>

CString CTemplateTitle::GetDisplayName() const
{
    CString name = m_category + " - " + m_description;
    if (!m_apertureName.IsEmpty())
        name += " - " + m_apertureName;
    return name;
}

void CTemplateTitle::CopyPart(const CString& part, char* out)
{
    int length = std::min(part.GetLength(), 40);
    std::memcpy(out, (const char*)part, (size_t)length);
    out[length] = 0;
}

BOOL CTemplateTitle::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, TEMPLATE_TITLE_TAG);
        WriteString(stream, m_apertureName);
        WriteString(stream, m_description);
        WriteString(stream, m_category);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CTemplateTitle::Load(CStream* stream)
{
    CStream* body = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &body, &tag)) {
        if (tag == TEMPLATE_TITLE_TAG) {
            ReadString(body, m_apertureName);
            ReadString(body, m_description);
            ReadString(body, m_category);
        }
        CloseStream(body);
    }
    return TRUE;
}
