#include "text/true_type_text_chart.h"

#include "foundation/streams.h"
#include "text/stitch_text_chart.h"

CTrueTypeTextChart::CTrueTypeTextChart() : m_settings(EmptyChunkList()) {}

CPlacedChart* CTrueTypeTextChart::Clone()
{
    CTrueTypeTextChart* clone = new CTrueTypeTextChart;
    clone->m_settings = m_settings;
    return CloneInto(clone);
}

BOOL CTrueTypeTextChart::Save(CStream* stream)
{
    SavePlacedPart(stream, ITEM_TAG_PLACED);
    {
        CChunkWriter chunk(stream, TRUETYPE_TEXT_TAG_SETTINGS);
        WriteBytes(stream, m_settings.data(), (int)m_settings.size());
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CTrueTypeTextChart::Load(CStream* stream)
{
    CStream* chunk = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &chunk, &tag)) {
        if (tag == ITEM_TAG_PLACED)
            LoadPlacedPart(chunk);
        else if (tag == TRUETYPE_TEXT_TAG_SETTINGS)
            m_settings = ReadRestOfChunk(chunk);
        CloseStream(chunk);
    }
    return TRUE;
}

void CTrueTypeTextChart::Transform(int orientation, int scale, BOOL redraw)
{
    TransformContent(orientation, scale, redraw);
}
