#include "text/stitch_text_chart.h"

#include "foundation/streams.h"

std::vector<BYTE> ReadRestOfChunk(CStream* chunk)
{
    int left = GetStreamLength(chunk) - TellStream(chunk);
    std::vector<BYTE> bytes(left > 0 ? (size_t)left : 0);
    if (!bytes.empty())
        bytes.resize((size_t)ReadBytes(chunk, bytes.data(), (int)bytes.size()));
    return bytes;
}

std::vector<BYTE> EmptyChunkList()
{
    return {0xFF, 0xFF, 0xFF, 0xFF};
}

CStitchTextChart::CStitchTextChart() : m_stitchedText(EmptyChunkList()) {}

CPlacedChart* CStitchTextChart::Clone()
{
    CStitchTextChart* clone = new CStitchTextChart;
    clone->m_stitchedText = m_stitchedText;
    clone->m_character = m_character;
    clone->m_lineEnd = m_lineEnd;
    clone->m_textId = m_textId;
    return CloneInto(clone);
}

BOOL CStitchTextChart::Save(CStream* stream)
{
    SavePlacedPart(stream, STITCH_TEXT_TAG_PLACED);
    {
        CChunkWriter chunk(stream, STITCH_TEXT_TAG_TEXT);
        WriteBytes(stream, m_stitchedText.data(), (int)m_stitchedText.size());
    }
    {
        CChunkWriter chunk(stream, STITCH_TEXT_TAG_CHARACTER);
        WriteInt(stream, m_character);
        WriteInt(stream, m_lineEnd);
        WriteInt(stream, m_textId);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CStitchTextChart::Load(CStream* stream)
{
    CStream* chunk = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &chunk, &tag)) {
        switch (tag) {
        case STITCH_TEXT_TAG_PLACED:
            LoadPlacedPart(chunk);
            break;
        case STITCH_TEXT_TAG_TEXT:
            m_stitchedText = ReadRestOfChunk(chunk);
            break;
        case STITCH_TEXT_TAG_CHARACTER: {
            int lineEnd = 0;
            ReadInt(chunk, &m_character);
            ReadInt(chunk, &lineEnd);
            ReadInt(chunk, &m_textId);
            m_character &= 0xFF;
            m_lineEnd = lineEnd ? TRUE : FALSE;
            break;
        }
        default:
            break;
        }
        CloseStream(chunk);
    }
    return TRUE;
}

void CStitchTextChart::Transform(int orientation, int scale, BOOL redraw)
{
    TransformContent(orientation, scale, redraw);
}
