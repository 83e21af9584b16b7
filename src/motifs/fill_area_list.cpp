#include "motifs/fill_area_list.h"

#include "foundation/streams.h"
#include "motifs/fill_area.h"
#include "motifs/motif_files.h"

CFillAreaList::CFillAreaList() = default;
CFillAreaList::~CFillAreaList() = default;

CFillArea* CFillAreaList::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_areas[(size_t)index].get() : nullptr;
}

void CFillAreaList::AddCopy(const CFillArea& area, const CFillStyle& style)
{
    auto copy = std::make_unique<CFillArea>(area);
    // A recorded area keeps only the cells it covers, not a bitmap of the
    // whole design: hundreds of fills stay small in memory, in each undo
    // step and in the file.
    copy->Compact();
    copy->SetId(m_nextId);
    copy->SetFillStyle(style);
    // The working tile of the fill is made again by every fill; the record
    // keeps the pattern it comes from.
    copy->GetFillStyle()->ReleaseTile();
    m_areas.push_back(std::move(copy));
}

void CFillAreaList::RemoveAt(int index)
{
    if (index >= 0 && index < GetCount())
        m_areas.erase(m_areas.begin() + index);
}

void CFillAreaList::RemoveAll()
{
    m_areas.clear();
}

void CFillAreaList::MoveAll(int dx, int dy)
{
    for (auto& area : m_areas)
        area->MoveBy(dx, dy);
}

CFillArea* CFillAreaList::FindTopmost(int x, int y) const
{
    for (auto it = m_areas.rbegin(); it != m_areas.rend(); ++it)
        if ((*it)->ContainsHalfCell(2 * x, 2 * y))
            return it->get();
    return nullptr;
}

int CFillAreaList::FindTopmostId(int x, int y) const
{
    const CFillArea* area = FindTopmost(x, y);
    return area ? area->GetId() : -1;
}

BOOL CFillAreaList::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, FILL_LIST_TAG_NEXT_ID);
        WriteInt(stream, m_nextId);
    }
    {
        CChunkWriter chunk(stream, FILL_LIST_TAG_AREAS);
        WriteInt(stream, GetCount());
        for (const auto& area : m_areas)
            area->Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CFillAreaList::Load(CStream* stream)
{
    m_areas.clear();
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == FILL_LIST_TAG_NEXT_ID) {
            ReadInt(body, &m_nextId);
        } else if (tag == FILL_LIST_TAG_AREAS) {
            ReadCountedEntries(body, [&] {
                auto area = std::make_unique<CFillArea>(1, 1);
                area->Load(body);
                if (area->GetFillStyle()->HasPattern())
                    m_areas.push_back(std::move(area));
                return true;
            });
        }
    });
    return TRUE;
}
