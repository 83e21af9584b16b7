/*
 * Holds a template's name in three strings, writes them as one tagged chunk and joins them for
 * display. The strings are stored without labels, so Save and Load must keep the same order.
 */
#include "document/template_title.h"

#include "foundation/streams.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kNameBufferChars = 40;

void CopyBounded(const CString& text, char* destination)
{
    // Longer text is cut: 45 characters give 40, with the zero at index 40.
    const int length = std::min(text.GetLength(), kNameBufferChars);
    std::memcpy(destination, text.GetString(), (size_t)length);
    destination[length] = '\0';
}

} // namespace

void CTemplateTitle::CopyCategory(char* destination) const { CopyBounded(m_category, destination); }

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
    ForEachChunk(stream, [&](int tag, CStream* body) {
        // Other tags are passed over; without this chunk the parts keep their old values and the
        // result is still TRUE.
        if (tag == TEMPLATE_TITLE_TAG) {
            ReadString(body, m_apertureName);
            ReadString(body, m_description);
            ReadString(body, m_category);
        }
    });
    return TRUE;
}

CString CTemplateTitle::GetDisplayName() const
{
    CString name = m_category + " - " + m_description;
    if (!m_apertureName.IsEmpty())
        name += CString(" - ") + m_apertureName;
    return name;
}
