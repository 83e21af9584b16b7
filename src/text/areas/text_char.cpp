/*
 * Resolves a character's font through the active document's font list and stores or reads back its
 * font, code and kind; the font is just an index, so it has meaning only together with that list.
 */
#include "text/areas/text_char.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/single_chunk.h"
#include "foundation/streams.h"
#include "text/font_description.h"

#include <cctype>

BOOL CTextChar::IsSpace() const
{
    // The display code lies in 0 to 255, as std::isspace requires; other negative values than EOF
    // would be undefined.
    return std::isspace(GetDisplayCode()) != 0;
}

CFontDescription* CTextChar::GetFontDescription() const
{
    CTavelDoc* document = GetActiveDocument();
    if (!document) {
        static CFontDescription fallback;
        // Reset on each call, so changes made through an earlier pointer do not carry over.
        fallback = CFontDescription();
        return &fallback;
    }
    return document->GetFontList().GetFont(m_font);
}

void CTextChar::SetFontDescription(const CFontDescription& description)
{
    if (CTavelDoc* document = GetActiveDocument())
        m_font = (short)document->GetFontList().FindOrAdd(description);
}

BOOL CTextChar::Save(CStream* stream) const
{
    return WriteSingleChunk(stream, TEXT_CHAR_TAG, [&] {
        WriteShort(stream, m_font);
        WriteShort(stream, m_code);
        WriteInt(stream, m_kind);
    });
}

BOOL CTextChar::Load(CStream* stream)
{
    ClearLayout();
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == TEXT_CHAR_TAG || tag == TEXT_CHAR_TAG_OLD) {
            short font = 0, code = 0;
            // The older chunk stores no kind, so its characters load as plain text.
            int kind = TEXT_PLAIN;
            ReadShort(body, &font);
            ReadShort(body, &code);
            if (tag == TEXT_CHAR_TAG)
                ReadInt(body, &kind);
            m_font = font;
            m_code = code;
            m_kind = kind;
        }
    });
    return TRUE;
}

int GetCurrentTextFontIndex()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetFontList().GetCurrentIndex() : 0;
}
