// Saving the items layer as chunk 1785 and reading it back. Counts and
// type ids from the file are checked before use.
#include "chart/composite_chart.h"

#include "chart/chart_item.h"
#include "foundation/streams.h"
#include "text/stitch_text_chart.h"
#include "text/true_type_text_chart.h"

#include <memory>

namespace {

// A new, empty item of a saved type id; null for an id no class has.
CPlacedChart* NewItemOfType(int type)
{
    switch (type) {
    case ITEM_TYPE_OBJECT:
        return new CObjectChart;
    case ITEM_TYPE_STITCH_TEXT:
        return new CStitchTextChart;
    case ITEM_TYPE_SHEET:
        return new COverlayChart;
    case ITEM_TYPE_TRUETYPE_TEXT:
        return new CTrueTypeTextChart;
    case ITEM_TYPE_OUTSIDE:
        return new COutsideChart;
    default:
        return nullptr;
    }
}

// Positions far beyond any grid come only from a damaged file; refusing
// them keeps the item arithmetic (x + width, growth) in range.
bool IsSanePosition(int v)
{
    return v >= -ITEMS_MAX_POSITION && v <= ITEMS_MAX_POSITION;
}

// The smallest saved entry: a chunk header and the end marker after it.
constexpr int kSmallestEntry = 12;

// The cells of the first grid declared in the nested chunks of a saved
// item, found without loading it; 0 when it declares none.
long long DeclaredCells(CStream* stream, int depth)
{
    long long cells = 0;
    ForEachChunkWhile(stream, [&](int tag, CStream* chunk) {
        if (tag == CHART_TAG_OLD_GRID || tag == CHART_TAG_OLD_SIZE || tag == CHART_TAG_GRID || tag == CHART_TAG_SIZE) {
            int width = 0, height = 0;
            if (ReadInt(chunk, &width) && ReadInt(chunk, &height) && IsValidChartSize(width, height))
                cells = (long long)width * height;
        } else if (depth < 3) {
            cells = DeclaredCells(chunk, depth + 1);
        }
        return cells == 0;
    });
    return cells;
}

// Reading an undo snapshot back into its own design, an item of a kind
// that holds nothing beyond its chart is read again in place of the item
// at the same position in the layer, so that its grid (as large as the
// design for a drawing sheet) keeps its memory; null when there is none.
CPlacedChart* TakeReusableItem(std::vector<CPlacedObject>& old, size_t index, int type)
{
    if (index >= old.size() || !(type == ITEM_TYPE_OBJECT || type == ITEM_TYPE_SHEET || type == ITEM_TYPE_OUTSIDE))
        return nullptr;
    CPlacedChart* item = old[index].GetItem();
    if (!item || item->GetTypeId() != type)
        return nullptr;
    old[index].SetItem(nullptr);
    item->SetSelected(0);
    return item;
}

} // namespace

BOOL CCompositeChart::SaveObjects(CStream* stream)
{
    {
        CChunkWriter layer(stream, ITEMS_TAG_LAYER);
        WriteInt(stream, (int)m_items.size());
        for (const CPlacedObject& entry : m_items) {
            {
                CChunkWriter chunk(stream, ITEMS_TAG_ENTRY);
                WriteInt(stream, entry.GetX());
                WriteInt(stream, entry.GetY());
                WriteInt(stream, entry.GetItem()->GetTypeId());
                entry.GetItem()->Save(stream);
            }
            WriteEndOfChunks(stream);
        }
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CCompositeChart::LoadObjects(CStream* stream)
{
    std::vector<CPlacedObject> old;
    if (CChart::GetGridKeeper())
        old.swap(m_items);
    DeleteAllObjects();
    ForEachChunk(stream, [&](int tag, CStream* layer) {
        if (tag != ITEMS_TAG_LAYER)
            return;
        int count = 0;
        ReadInt(layer, &count);
        // A count the body cannot hold is damaged: it ends with the data.
        int room = (GetStreamLength(layer) - TellStream(layer)) / kSmallestEntry;
        if (count < 0)
            count = 0;
        if (count > room)
            count = room;
        if (count > ITEMS_MAX_SAVED)
            count = ITEMS_MAX_SAVED;
        long long cells = 0;
        bool full = false;
        for (int n = 0; n < count && !full; n++) {
            int before = TellStream(layer);
            ForEachChunkWhile(layer, [&](int entryTag, CStream* chunk) {
                if (entryTag == ITEMS_TAG_ENTRY) {
                    int x = 0, y = 0, type = 0;
                    if (ReadInt(chunk, &x) && ReadInt(chunk, &y) && ReadInt(chunk, &type) &&
                        IsSanePosition(x) && IsSanePosition(y)) {
                        // The grid an item declares counts before it is
                        // read: the items read so far stay, and the rest of
                        // a layer this large is not read at all.
                        int start = TellStream(chunk);
                        cells += DeclaredCells(chunk, 0);
                        SeekStream(chunk, start);
                        full = cells > ITEMS_MAX_TOTAL_CELLS;
                        CPlacedChart* item = nullptr;
                        if (!full && !(item = TakeReusableItem(old, m_items.size(), type)))
                            item = NewItemOfType(type);
                        if (item) {
                            item->Load(chunk);
                            m_items.emplace_back(x, y, item);
                        }
                    }
                }
                return !full;
            });
            if (TellStream(layer) == before)
                break;
        }
    });
    for (CPlacedObject& entry : old)
        delete entry.GetItem();
    return TRUE;
}
