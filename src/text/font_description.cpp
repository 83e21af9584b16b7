/*
 * Adds a colour to a font definition for comparing and storing; Save and Load nest the base
 * class's whole chunk list in one chunk and put the colour in another.
 */
#include "text/font_description.h"

#include "foundation/streams.h"

BOOL CFontDescription::IsEqual(const CFontDescription& other) const
{
    return m_red == other.m_red && m_green == other.m_green && m_blue == other.m_blue &&
           CFontDefinition::IsEqual(other);
}

void CFontDescription::SetColour(COLORREF colour)
{
    // The top byte of the COLORREF is dropped, so GetColour gives back a plain RGB value.
    m_red = GetRValue(colour);
    m_green = GetGValue(colour);
    m_blue = GetBValue(colour);
}

BOOL CFontDescription::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, FONT_DESCRIPTION_TAG_FONT);
        CFontDefinition::Save(stream);
    }
    {
        CChunkWriter chunk(stream, FONT_DESCRIPTION_TAG_COLOUR);
        WriteByte(stream, m_red);
        WriteByte(stream, m_green);
        WriteByte(stream, m_blue);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CFontDescription::Load(CStream* stream)
{
    // A part whose chunk is absent keeps its present value, and other tags do nothing here.
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == FONT_DESCRIPTION_TAG_FONT) {
            CFontDefinition::Load(body);
        } else if (tag == FONT_DESCRIPTION_TAG_COLOUR) {
            ReadByte(body, &m_red);
            ReadByte(body, &m_green);
            ReadByte(body, &m_blue);
        }
    });
    return TRUE;
}
