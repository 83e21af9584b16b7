#include "stitches/bobbin_lace.h"

#include "foundation/streams.h"
#include "stitches/lace_grid.h"
#include "stitches/lace_grid_list.h"
#include "stitches/lace_grid_lookup.h"

#include <cstring>

const char* const BobbinLaceOutlineNames[7] = {
    "Pointed Bookmark", "Rectangular", "6 Section Hexagon", "Circular", "Ellipse", "Corner", "insert_corner",
};

void CBobbinLace::SetOutlineShapeByName(const char* name)
{
    for (int i = 0; i < 7; ++i)
        if (i != 1 && std::strcmp(name, BobbinLaceOutlineNames[i]) == 0)
            m_outlineShape = i;
}

BOOL CBobbinLace::HasShapedOutline() const
{
    return m_outlineShape == 0 || (m_outlineShape >= 2 && m_outlineShape <= 4) ? TRUE : FALSE;
}

CBobbinLace::CBobbinLace() = default;
CBobbinLace::~CBobbinLace() = default;

CLaceGrid* CBobbinLace::FindGridAt(const CDoublePoint& point) const
{
    std::vector<CLaceGrid*> grids;
    for (const auto& grid : m_grids)
        grids.push_back(grid.get());
    return FindLaceGridAt(grids, point);
}

void CBobbinLace::ReadSections()
{
    m_grids.clear();
    if (m_sections.empty())
        return;
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    if (!stream)
        return;
    WriteBytes(stream, m_sections.data(), (int)m_sections.size());
    RewindStream(stream);
    std::vector<CLaceGrid*> grids;
    ReadLaceGridList(stream, &grids);
    CloseStream(stream);
    for (CLaceGrid* grid : grids)
        m_grids.emplace_back(grid);
}

int CBobbinLace::GetGridCount() const
{
    int count = 0;
    if (m_sections.size() >= sizeof count)
        std::memcpy(&count, m_sections.data(), sizeof count);
    return count > 0 ? count : 0;
}

BOOL CBobbinLace::Save(CStream* stream)
{
    {
        CChunkWriter chunk(stream, BOBBIN_LACE_TAG_GRIDS);
        if (m_sections.empty())
            WriteInt(stream, 0);
        else
            WriteBytes(stream, m_sections.data(), (int)m_sections.size());
    }
    {
        CChunkWriter chunk(stream, BOBBIN_LACE_TAG_ANCHOR);
        WriteDoublePoint(stream, m_anchor);
        WriteInt(stream, m_outlineShape);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CBobbinLace::Load(CStream* stream)
{
    m_sections.clear();
    m_grids.clear();
    CStream* body = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &body, &tag)) {
        if (tag == BOBBIN_LACE_TAG_GRIDS) {
            // The body is bounded by its chunk, so reading it whole cannot
            // run past what the file holds.
            BYTE block[4096];
            int got = 0;
            while ((got = ReadBytes(body, block, (int)sizeof block)) > 0)
                m_sections.insert(m_sections.end(), block, block + got);
        } else if (tag == BOBBIN_LACE_TAG_ANCHOR) {
            ReadDoublePoint(body, &m_anchor);
            ReadInt(body, &m_outlineShape);
        }
        CloseStream(body);
    }
    ReadSections();
    return TRUE;
}
