/*
 * Stores chart names in its base array and falls back to the registry's chart list where nothing
 * is stored. GetCount and GetAt apply the fallback; Save and Load handle the stored names alone,
 * so a design without its own order stays that way.
 */
#include "threads/chart_order_list.h"

#include "foundation/streams.h"
#include "threads/chart_registry.h"
#include "threads/chunk_reading.h"

int CChartOrderList::GetCount() const
{
    int stored = CStringArray::GetSize();
    return stored > 0 ? stored : GetChartCount(0);
}

CString CChartOrderList::GetAt(int i) const
{
    if (i >= 0 && i < CStringArray::GetSize())
        return CStringArray::GetAt(i);
    CString name;
    GetChartMenuName(&name, i, 0);
    return name;
}

void CChartOrderList::SetAt(int i, const CString& name)
{
    if (i < 0)
        return;
    // On an empty list, SetAt(2, X) first stores the registry's names 0, 1 and 2, then replaces
    // the last with X.
    while (CStringArray::GetSize() <= i)
        Add(GetAt(CStringArray::GetSize()));
    CStringArray::SetAt(i, name);
}

void CChartOrderList::Assign(const CChartOrderList& list)
{
    Copy(list);
}

namespace {

constexpr int kOrderChunk = 5827;

} // namespace

BOOL CChartOrderList::Save(CStream* stream) const
{
    {
        // The inner block ends the chunk writer's life before the end mark is written.
        CChunkWriter chunk(stream, kOrderChunk);
        WriteInt(stream, GetSize());
        for (int i = 0; i < GetSize(); ++i)
            WriteString(stream, CStringArray::GetAt(i));
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CChartOrderList::Load(CStream* stream)
{
    RemoveAll();
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kOrderChunk) {
            int count = ReadBoundedCount(body, 2);
            for (int i = 0; i < count; ++i) {
                CString name;
                if (!ReadString(body, name))
                    break;
                Add(name);
            }
        }
    });
    return TRUE;
}
