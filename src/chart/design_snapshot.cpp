#include "chart/design_snapshot.h"

#include "chart/design.h"
#include "foundation/streams.h"

namespace {

constexpr int kMemoryStream = 65;
constexpr int kCopyBlock = 4096;

} // namespace

void CDesignSnapshot::Capture(CDesign* design, int left, int top)
{
    Release();
    m_data = OpenStream(nullptr, kMemoryStream, FALSE);
    if (m_data && design)
        design->Save(m_data, FALSE);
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
    // An empty snapshot gives a freshly constructed design: loading
    // nothing would take its palette away.
    if (m_data && GetStreamLength(m_data) > 0) {
        int position = TellStream(m_data);
        RewindStream(m_data);
        design->Load(m_data, FALSE);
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
