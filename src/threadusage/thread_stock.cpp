/*
 * Keeps the thread stock as a list of items and stores it as nested chunks in a program file. Load
 * parses the file and notes damage on the way; Save refuses to write while that note stands, until
 * another Read clears it. Each item also carries a match flag for searching: MatchAll sets the
 * flags, the other Match methods only take them away, and CountMatches and FindNextMatch look at
 * what is left. The flags are not saved.
 */
#include "threadusage/thread_stock.h"

#include "foundation/memory.h"
#include "foundation/streams.h"
#include "foundation/replacing_stream.h"
#include "foundation/string_helpers.h"
#include "shell/program_files.h"
#include "threads/chunk_reading.h"

#include <cmath>

namespace {

// The first tag marks the whole list, the second the fields of one item inside it.
constexpr int kStockTag = 7912;
constexpr int kStockItemTag = 8263;
// The least an item record can take: its own end marker.
constexpr int kStockSmallestItem = 4;

int StockBytesLeft(CStream* stream)
{
    const int left = GetStreamLength(stream) - TellStream(stream);
    return left > 0 ? left : 0;
}

// ReadNextChunk, telling a list that ends (its marker, or nothing left)
// from one that runs into bytes that are no chunk.
BOOL StockNextChunk(CStream* stream, CStream** chunk, int* tag, BOOL* damaged)
{
    // The position is taken before the attempt, because the bytes there must be looked at again if
    // no chunk is found.
    const int at = TellStream(stream);
    if (ReadNextChunk(stream, chunk, tag))
        return TRUE;
    int marker = 0;
    const int left = GetStreamLength(stream) - at;
    // A list ends properly at the end of the stream or at a marker of -1. One to three leftover
    // bytes cannot hold a marker and count as damage.
    const BOOL ended = left <= 0 || (ReadBytesAt(stream, at, &marker, 4) == 4 && marker == -1);
    // The flag is only ever set here, so damage found in one item is not hidden by a good item
    // after it.
    if (!ended && damaged)
        *damaged = TRUE;
    return FALSE;
}

// Narrows the present selection: an item already dropped stays dropped even if it fits the
// pattern. The result is the number of items in the list, not of the matches.
template <typename Field>
int StockMatchText(std::vector<std::unique_ptr<CThreadStockItem>>& items, const CString& pattern, Field field)
{
    for (auto& item : items)
        if (item->IsMatch() && !MatchFilePattern(pattern, field(*item)))
            item->SetMatch(FALSE);
    return (int)items.size();
}

template <typename Field>
int StockMatchRange(std::vector<std::unique_ptr<CThreadStockItem>>& items, double low, double high, Field field)
{
    for (auto& item : items) {
        const double value = field(*item);
        // Both bounds belong to the range: from 2 to 5 keeps 2 and 5 and drops 5.5. The negated
        // test also drops a value that is not a number.
        if (item->IsMatch() && (!(value >= low) || value > high))
            item->SetMatch(FALSE);
    }
    return (int)items.size();
}

} // namespace

CThreadStockItem::CThreadStockItem(const CString& chart, const CString& number, const CString& description,
                                   double quantity, double reorderLevel)
    : m_chart(chart), m_description(description), m_number(number), m_quantity(quantity),
      m_reorderLevel(reorderLevel)
{
}

// The match flag is not copied, since it belongs to a search in one list and not to the thread.
CThreadStockItem::CThreadStockItem(const CThreadStockItem& other)
    : m_chart(other.m_chart), m_description(other.m_description), m_number(other.m_number),
      m_quantity(other.m_quantity), m_reorderLevel(other.m_reorderLevel)
{
}

// The target keeps its own match flag, so updating an item does not change the current selection.
CThreadStockItem& CThreadStockItem::operator=(const CThreadStockItem& other)
{
    m_chart = other.m_chart;
    m_description = other.m_description;
    m_number = other.m_number;
    m_quantity = other.m_quantity;
    m_reorderLevel = other.m_reorderLevel;
    return *this;
}

// Items follow one another in the same stream, so reading stops at this item's end marker. Chunks
// with another tag are passed over.
void CThreadStockItem::Read(CStream* stream, BOOL* damaged)
{
    m_match = TRUE;
    CStream* body = nullptr;
    int tag = 0;
    while (StockNextChunk(stream, &body, &tag, damaged)) {
        if (tag == kStockItemTag) {
            // The description comes before the number here and in Write, unlike in the
            // constructor's arguments.
            ReadString(body, m_chart);
            ReadString(body, m_description);
            ReadString(body, m_number);
            ReadDouble(body, &m_quantity);
            ReadDouble(body, &m_reorderLevel);
        }
        CloseStream(body);
    }
}

void CThreadStockItem::Write(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, kStockItemTag);
        WriteString(stream, m_chart);
        WriteString(stream, m_description);
        WriteString(stream, m_number);
        WriteDouble(stream, m_quantity);
        WriteDouble(stream, m_reorderLevel);
    }
    WriteEndOfChunks(stream);
}

CString CThreadStock::GetFilePath()
{
    CString path;
    GetProgramFilePath(&path, "threaddb.dat");
    return path;
}

BOOL CThreadStock::Load()
{
    // Without a file the list is left as it was.
    CStream* file = OpenStream(GetFilePath(), 0x21, FALSE);
    if (!file)
        return FALSE;
    // The file is read whole and parsed in memory: small reads of a file
    // each cost a call to the system.
    CStream* memory = OpenStream(nullptr, 0x41, FALSE);
    if (!memory) {
        CloseStream(file);
        return FALSE;
    }
    const int length = GetStreamLength(file);
    // An empty file is not damage: it gives an empty list and the result TRUE.
    if (length > 0) {
        std::vector<BYTE> bytes((size_t)length);
        const int read = ReadBytes(file, bytes.data(), length);
        if (read > 0)
            WriteBytes(memory, bytes.data(), read);
    }
    CloseStream(file);
    RewindStream(memory);
    Read(memory);
    CloseStream(memory);
    // FALSE can mean a missing file as well as a damaged one. After damage, the items that could
    // be read remain in the list.
    return !m_damaged;
}

BOOL CThreadStock::Save()
{
    // A damaged file gave only part of its items, and writing them back would lose the rest for
    // good.
    if (m_damaged)
        return FALSE;
    CStream* memory = OpenStream(nullptr, 0x41, FALSE);
    if (!memory)
        return FALSE;
    // The list is complete in memory before the file is opened, so the file receives it in a
    // single write.
    Write(memory);
    CStream* file = OpenReplacingStream(GetFilePath());
    BOOL saved = FALSE;
    if (file) {
        const int length = GetStreamLength(memory);
        CRecordArray* bytes = GetStreamMemory(memory);
        saved = bytes && WriteBytes(file, bytes->GetData(), length) == length;
        // The close stands first so that it runs even after a failed write; the other way round,
        // the && would skip it. A failed close also counts as not saved.
        saved = CloseStream(file) == 0 && saved;
    }
    CloseStream(memory);
    return saved;
}

BOOL CThreadStock::Read(CStream* stream)
{
    m_items.clear();
    m_damaged = FALSE;
    CStream* body = nullptr;
    int tag = 0;
    while (StockNextChunk(stream, &body, &tag, &m_damaged)) {
        if (tag == kStockTag) {
            int count = 0;
            if (ReadInt(body, &count)) {
                // Every item record takes at least its end marker: a count
                // the chunk cannot hold is damage, and no more items are
                // made than could stand in it.
                const int room = StockBytesLeft(body) / kStockSmallestItem;
                // With 40 bytes left there is room for 10 items at most: a count of 1000 is damage
                // and is cut to 10, and a count of -1 becomes 0.
                const BOOL countDamaged = count < 0 || count > room;
                if (countDamaged) {
                    m_damaged = TRUE;
                    count = count < 0 ? 0 : room;
                }
                // A sound count is followed exactly. After a damaged one, reading also stops when
                // the bytes run out, so no empty items are added.
                for (int i = 0; i < count && !(countDamaged && StockBytesLeft(body) == 0); ++i) {
                    auto item = std::make_unique<CThreadStockItem>();
                    item->Read(body, &m_damaged);
                    m_items.push_back(std::move(item));
                }
                // Bytes left after the last item mean that the count and the contents disagree.
                if (StockBytesLeft(body) > 0)
                    m_damaged = TRUE;
            }
        }
        CloseStream(body);
    }
    // TRUE is returned for damaged contents too; Load looks at the damage flag instead.
    return TRUE;
}

BOOL CThreadStock::Write(CStream* stream) const
{
    WriteCountedChunk(stream, kStockTag, m_items, &CThreadStockItem::Write);
    WriteEndOfChunks(stream);
    return TRUE;
}

// Chart and number together identify a thread, and upper and lower case are the same. The first
// such item is returned, or -1.
int CThreadStock::Find(const CString& chart, const CString& number) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_items[(size_t)i]->GetChart().CompareNoCase(chart) == 0 &&
            m_items[(size_t)i]->GetNumber().CompareNoCase(number) == 0)
            return i;
    return -1;
}

// An existing thread is overwritten in place and keeps its index; a new one goes to the end.
// Additions made this way do not list a thread twice.
void CThreadStock::AddOrUpdate(const CThreadStockItem& item)
{
    const int at = Find(item.GetChart(), item.GetNumber());
    if (at >= 0)
        *m_items[(size_t)at] = item;
    else
        m_items.push_back(std::make_unique<CThreadStockItem>(item));
}

// Only the chart and number of the given item matter. Later items move down by one, so an index
// found earlier may point at another thread.
void CThreadStock::Remove(const CThreadStockItem& item)
{
    const int at = Find(item.GetChart(), item.GetNumber());
    if (at >= 0)
        m_items.erase(m_items.begin() + at);
}

// Starts a new search, for example MatchAll, then MatchChart, then MatchQuantity for items that
// meet both conditions.
int CThreadStock::MatchAll()
{
    for (auto& item : m_items)
        item->SetMatch(TRUE);
    return GetCount();
}

int CThreadStock::CountMatches() const
{
    int count = 0;
    for (const auto& item : m_items)
        count += item->IsMatch() ? 1 : 0;
    return count;
}

int CThreadStock::MatchChart(const CString& pattern)
{
    return StockMatchText(m_items, pattern, [](const CThreadStockItem& i) { return i.GetChart(); });
}

int CThreadStock::MatchDescription(const CString& pattern)
{
    return StockMatchText(m_items, pattern, [](const CThreadStockItem& i) { return i.GetDescription(); });
}

int CThreadStock::MatchNumber(const CString& pattern)
{
    return StockMatchText(m_items, pattern, [](const CThreadStockItem& i) { return i.GetNumber(); });
}

int CThreadStock::MatchQuantity(double low, double high)
{
    return StockMatchRange(m_items, low, high, [](const CThreadStockItem& i) { return i.GetQuantity(); });
}

int CThreadStock::MatchReorderLevel(double low, double high)
{
    return StockMatchRange(m_items, low, high, [](const CThreadStockItem& i) { return i.GetReorderLevel(); });
}

// Start with -1 and pass each result back in until -1 is returned. Changing the list in between
// can make the walk skip an item.
int CThreadStock::FindNextMatch(int after) const
{
    for (int i = after < -1 ? 0 : after + 1; i < GetCount(); ++i)
        if (m_items[(size_t)i]->IsMatch())
            return i;
    return -1;
}

// The text can say that the file is unchanged because Save does not write after damage.
CString StockDamagedMessage()
{
    CString text;
    text.Format("The thread stock file %s is damaged.\nIt has not been changed; move it aside to start a new one",
                CThreadStock::GetFilePath().GetString());
    return text;
}

CString StockNotSavedMessage()
{
    CString text;
    text.Format("The thread stock file %s could not be saved", CThreadStock::GetFilePath().GetString());
    return text;
}
