#include "knitting/panels/garment_panel.h"

#include "document/tavel_doc.h"
#include "foundation/single_chunk.h"
#include "foundation/streams.h"

#include <algorithm>

namespace {

constexpr int kTagChart = 629;
constexpr int kTagKnitDefaults = 630;
constexpr int kTagChartShown = 631;

} // namespace

CGarmentPiece::CGarmentPiece(CTavelDoc* owner, const CKnitDefaults& defaults)
    : m_owner(owner), m_defaults(std::make_unique<CKnitDefaults>(defaults))
{
}

CGarmentPiece::~CGarmentPiece()
{
    // A chart in its own window stays open as a plain knitting design; a
    // hidden one goes with the piece.
    if (CTavelDoc* chart = m_chartDoc) {
        m_chartDoc = nullptr;
        chart->DetachFromGarmentPiece();
        if (!m_chartKept)
            delete chart;
    }
}

int CGarmentPiece::ToCount(double measure, double perInch)
{
    return Truncate(measure * perInch + 0.0001);
}

int CGarmentPiece::Truncate(double v)
{
    constexpr double kMost = 100000000.0;
    if (!(v == v))
        return 0;
    return (int)std::clamp(v, -kMost, kMost);
}

BOOL CGarmentPiece::SavePieceData(CStream* stream)
{
    // A chart open in its window is saved as it stands, and so is a hidden
    // chart that carried the colour work over to a new size: the record as
    // read or last committed holds the chart at its old size, and saving
    // that stored a stale chart, which the reopened garment showed.
    CommitChart();
    if (m_recordStale && m_chartDoc)
        SnapshotChart();
    {
        CChunkWriter chunk(stream, kTagChart);
        if (m_chartRecord.empty())
            WriteEndOfChunks(stream);
        else
            WriteBytes(stream, m_chartRecord.data(), (int)m_chartRecord.size());
    }
    if (m_defaults) {
        CChunkWriter chunk(stream, kTagKnitDefaults);
        m_defaults->Write(stream);
    }
    {
        CChunkWriter chunk(stream, kTagChartShown);
        WriteInt(stream, m_chartShown);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CGarmentPiece::LoadPieceData(CStream* stream)
{
    m_chartShown = 0;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        switch (tag) {
        case kTagChart:
            m_recordStale = false;
            m_chartRecord.resize((size_t)GetStreamLength(body));
            if (!m_chartRecord.empty())
                ReadBytes(body, m_chartRecord.data(), (int)m_chartRecord.size());
            break;
        case kTagKnitDefaults: m_defaults->Read(body); break;
        case kTagChartShown: {
            int shown = 0;
            if (ReadInt(body, &shown))
                m_chartShown = shown;
            break;
        }
        default: break;
        }
    });
    return TRUE;
}

BOOL CGarmentPiece::SaveTagged(CStream* stream, int tag)
{
    return WriteSingleChunk(stream, tag, [&] {
        SavePieceData(stream);
    });
}

BOOL CGarmentPiece::LoadTagged(CStream* stream, int tag)
{
    ForEachChunk(stream, [&](int chunkTag, CStream* body) {
        if (chunkTag == tag)
            LoadPieceData(body);
    });
    return TRUE;
}
