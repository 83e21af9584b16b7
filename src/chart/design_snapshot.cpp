#include "chart/design_snapshot.h"

#include "chart/design.h"
#include "foundation/streams.h"

namespace {

constexpr int kMemoryStream = 65;
constexpr int kCopyBlock = 4096;
constexpr int kTagChart = 741;

// The design's full save and load. Until the design writes its whole chunk
// list itself, its chart and its colours are written the same way here.
template <class Design>
void SaveDesign(Design* design, CStream* stream)
{
    if constexpr (requires { design->Save(stream, FALSE); }) {
        design->Save(stream, FALSE);
    } else {
        {
            CChunkWriter chunk(stream, kTagChart);
            design->CChart::Save(stream);
        }
        design->SaveColours(stream);
    }
}

template <class Design>
void LoadDesign(Design* design, CStream* stream)
{
    if constexpr (requires { design->Load(stream, FALSE); }) {
        design->Load(stream, FALSE);
    } else {
        // The colour chunks follow the chart; they are gathered into a list
        // of their own for the colour reader.
        CStream* colours = OpenStream(nullptr, kMemoryStream, FALSE);
        CStream* body = nullptr;
        int tag = 0;
        while (ReadNextChunk(stream, &body, &tag)) {
            if (tag == kTagChart) {
                design->CChart::Load(body);
            } else if (colours) {
                CChunkWriter chunk(colours, tag);
                AppendStream(colours, body);
            }
            CloseStream(body);
        }
        if (colours) {
            WriteEndOfChunks(colours);
            RewindStream(colours);
            design->LoadColours(colours, FALSE);
            CloseStream(colours);
        }
    }
}

} // namespace

void CDesignSnapshot::Capture(CDesign* design, int left, int top)
{
    Release();
    m_data = OpenStream(nullptr, kMemoryStream, FALSE);
    if (m_data && design)
        SaveDesign(design, m_data);
    m_left = left;
    m_top = top;
}

void CDesignSnapshot::Release()
{
    if (m_data)
        CloseStream(m_data);
    m_data = nullptr;
}

CDesign* CDesignSnapshot::Recreate()
{
    auto* design = new CDesign();
    if (m_data) {
        int position = TellStream(m_data);
        RewindStream(m_data);
        LoadDesign(design, m_data);
        SeekStream(m_data, position);
    }
    return design;
}

BOOL CDesignSnapshot::Save(CStream* stream)
{
    {
        CChunkWriter chunk(stream, DESIGN_SNAPSHOT_TAG_POSITION);
        WriteInt(stream, m_left);
        WriteInt(stream, m_top);
    }
    {
        CChunkWriter chunk(stream, DESIGN_SNAPSHOT_TAG_DATA);
        if (m_data) {
            int position = TellStream(m_data);
            RewindStream(m_data);
            AppendStream(stream, m_data);
            SeekStream(m_data, position);
        }
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CDesignSnapshot::Load(CStream* stream)
{
    Release();
    m_data = OpenStream(nullptr, kMemoryStream, FALSE);
    CStream* body = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &body, &tag)) {
        if (tag == DESIGN_SNAPSHOT_TAG_POSITION) {
            ReadInt(body, &m_left);
            ReadInt(body, &m_top);
        } else if (tag == DESIGN_SNAPSHOT_TAG_DATA && m_data) {
            BYTE block[kCopyBlock];
            int got = 0;
            while ((got = ReadBytes(body, block, kCopyBlock)) > 0)
                WriteBytes(m_data, block, got);
        }
        CloseStream(body);
    }
    return TRUE;
}
