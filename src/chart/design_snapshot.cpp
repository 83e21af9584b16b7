#include "chart/design_snapshot.h"

#include "chart/design.h"
#include "document/document_parts.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMemoryStream = 65;
constexpr int kCopyBlock = 4096;
// Cells per grid block of an undo snapshot: 64 KB, small enough that one
// stroke copies little, large enough that a big grid has few blocks.
constexpr size_t kBlockCells = 16384;

// Names the document's chart as the one whose grid is kept apart.
class CGridKeptApartScope {
public:
    explicit CGridKeptApartScope(CChart* chart) : m_previous(CChart::SetGridKeptApart(chart)) {}
    ~CGridKeptApartScope() { CChart::SetGridKeptApart(m_previous); }

private:
    CChart* m_previous;
};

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
    m_grid.clear();
    m_gridWidth = m_gridHeight = 0;
}

void CDesignSnapshot::CaptureDocument(CTavelDoc* document, const CDesignSnapshot* previous)
{
    Release();
    m_data = OpenStream(nullptr, kMemoryStream, FALSE);
    if (!m_data || !document)
        return;
    {
        CGridKeptApartScope keptApart(document);
        WriteDocumentImage(document, m_data);
    }
    m_gridWidth = document->GetWidth();
    m_gridHeight = document->GetHeight();
    const CCell* cells = document->GetGridCells();
    size_t total = (size_t)m_gridWidth * m_gridHeight;
    bool sameGrid = previous && previous->m_gridWidth == m_gridWidth && previous->m_gridHeight == m_gridHeight &&
                    previous->m_grid.size() == (total + kBlockCells - 1) / kBlockCells;
    for (size_t start = 0, block = 0; start < total; start += kBlockCells, ++block) {
        size_t count = std::min(kBlockCells, total - start);
        if (sameGrid) {
            const auto& old = previous->m_grid[block];
            if (std::memcmp(old->data(), cells + start, count * sizeof(CCell)) == 0) {
                m_grid.push_back(old);
                continue;
            }
        }
        m_grid.push_back(std::make_shared<const CellBlock>(cells + start, cells + start + count));
    }
}

BOOL CDesignSnapshot::RestoreDocument(CTavelDoc* document)
{
    if (!m_data || !document)
        return FALSE;
    RewindStream(m_data);
    {
        CGridKeptApartScope keptApart(document);
        ReadDocumentImage(document, m_data, 0);
    }
    // A damaged image may leave another grid size: the cells then stay as
    // read.
    if (document->GetWidth() != m_gridWidth || document->GetHeight() != m_gridHeight)
        return TRUE;
    CCell* cells = document->GetGridCells();
    size_t start = 0;
    for (const auto& block : m_grid) {
        std::memcpy(cells + start, block->data(), block->size() * sizeof(CCell));
        start += block->size();
    }
    return TRUE;
}

double CDesignSnapshot::GetHeldBytes() const
{
    double bytes = m_data ? GetStreamLength(m_data) : 0;
    for (const auto& block : m_grid)
        bytes += (double)(block->size() * sizeof(CCell)) / (double)block.use_count();
    return bytes;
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
