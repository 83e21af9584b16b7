/*
 * Keeps an ordered, titled list of chart entries and does the editing, searching, sorting and
 * storing for one column. The entries are separate heap objects owned by the list, so sorting and
 * splitting move pointers, while copying a column duplicates the entries. The column has its own
 * modified flag, which IsModified combines with the flags of its entries. Save writes the entries
 * and the title as two tagged chunks, and Load recognises them by those tags.
 */
#include "threads/chart_column.h"

#include "foundation/streams.h"
#include "palette/colour_math.h"
#include "threads/chunk_reading.h"

#include <cstdlib>
#include <utility>

CChartColumn::CChartColumn() : m_modified(0)
{
}

// A copy starts as modified even if its source is not, unlike a new empty column.
CChartColumn::CChartColumn(const CChartColumn& other)
    : m_modified(1), m_entries(CopyOwnedItems(other.m_entries)), m_title(other.m_title)
{
}

CChartColumn& CChartColumn::operator=(const CChartColumn& other)
{
    if (&other != this) {
        m_entries = CopyOwnedItems(other.m_entries);
        m_title = other.m_title;
    }
    m_modified = 1;
    return *this;
}

CChartColumn::~CChartColumn() = default;

void CChartColumn::RemoveAll()
{
    m_entries.clear();
}

CChartEntry* CChartColumn::GetEntry(int i)
{
    return OwnedItemAt(m_entries, i);
}

const CChartEntry* CChartColumn::GetEntry(int i) const
{
    return OwnedItemAt(m_entries, i);
}

void CChartColumn::SetEntry(int i, const CChartEntry& entry)
{
    if (CChartEntry* target = GetEntry(i))
        *target = entry;
}

void CChartColumn::AddEntry(const CChartEntry& entry)
{
    m_entries.push_back(std::make_unique<CChartEntry>(entry));
    m_modified = 1;
}

// Unlike AddEntry, this leaves the modified flag alone. CopySelected and SortByNumber fill their
// target column through it.
void CChartColumn::AddCopy(const CChartEntry& entry)
{
    m_entries.push_back(std::make_unique<CChartEntry>(entry));
}

// Index -1 or lower inserts at the front, and the last index or higher appends. With three
// entries, 0 puts the new one at index 1 and 2 puts it at the end.
void CChartColumn::InsertAfter(int i, const CChartEntry& entry)
{
    auto copy = std::make_unique<CChartEntry>(entry);
    if (i < GetCount() - 1)
        m_entries.insert(m_entries.begin() + (i < -1 ? 0 : i + 1), std::move(copy));
    else
        m_entries.push_back(std::move(copy));
}

void CChartColumn::RemoveAt(int i)
{
    if (i >= 0 && i < GetCount())
        m_entries.erase(m_entries.begin() + i);
}

void CChartColumn::AppendColumn(const CChartColumn& other)
{
    // Copied first, as other may be this column.
    for (auto& copy : CopyOwnedItems(other.m_entries))
        m_entries.push_back(std::move(copy));
    m_modified = 1;
}

// This column keeps the entries before i and the result takes the rest: splitting five at 2 leaves
// two and returns three. A negative i moves them all, and one past the end returns an empty
// column. The result has no title.
CChartColumn CChartColumn::Split(int i)
{
    CChartColumn result;
    if (i < 0)
        i = 0;
    if (i < GetCount()) {
        for (auto it = m_entries.begin() + i; it != m_entries.end(); ++it)
            result.m_entries.push_back(std::move(*it));
        // The pointers here were emptied by the move, so erasing them destroys no entry.
        m_entries.erase(m_entries.begin() + i, m_entries.end());
    }
    result.m_modified = 1;
    m_modified = 1;
    return result;
}

void CChartColumn::SetTitle(const CString& title)
{
    m_title = title;
    m_modified = 1;
}

// Ignores case and leaves the index untouched on failure. IndexOfNumber differs on both points: it
// compares exactly and returns the entry count when nothing matches.
BOOL CChartColumn::FindByNumber(const CString& number, int* index) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_entries[(size_t)i]->GetNumber().CompareNoCase(number) == 0) {
            if (index)
                *index = i;
            return TRUE;
        }
    }
    return FALSE;
}

int CChartColumn::IndexOfNumber(const CString& number) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_entries[(size_t)i]->GetNumber() == number)
            return i;
    return GetCount();
}

void CChartColumn::SetChartNameAll(const CString& chart)
{
    for (auto& entry : m_entries)
        entry->SetChartName(chart);
}

CString CChartColumn::GetEquivalent(int entry, int i) const
{
    const CChartEntry* e = GetEntry(entry);
    return e ? e->GetEquivalent(i) : CString();
}

void CChartColumn::SetEquivalent(int entry, int i, const CString& number)
{
    if (CChartEntry* e = GetEntry(entry))
        e->SetEquivalent(i, number);
}

void CChartColumn::CopySelected(CChartColumn* to) const
{
    // The size is read once, so the loop would end even if the target were this same column.
    size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i)
        if (m_entries[i]->GetSelectionCount() != 0)
            to->AddCopy(*m_entries[i]);
}

BOOL CChartColumn::HasBackground() const
{
    for (const auto& entry : m_entries)
        if (entry->IsBackground())
            return TRUE;
    return FALSE;
}

void CChartColumn::RemoveVariegated()
{
    CString noChart;
    std::erase_if(m_entries, [&](const std::unique_ptr<CChartEntry>& e) { return e->IsVariegated(noChart); });
}

// The exchange sort the chart editor's order depends on: for each position
// from the end, every earlier entry with a larger key trades places with it.
template <class Key>
void CChartColumn::ExchangeSort(Key key)
{
    // Entries with equal keys may change their order: 3, 2a, 2b becomes 2b, 2a, 3. A library sort
    // could therefore give a different result.
    for (int i = GetCount() - 1; i >= 1; --i)
        for (int j = 0; j < i; ++j)
            if (key(*m_entries[(size_t)j]) > key(*m_entries[(size_t)i]))
                std::swap(m_entries[(size_t)j], m_entries[(size_t)i]);
}

// Numbers that do not start with digits count as 0 and sort to the front, from where they are
// moved to the leftovers. Sorting has to come first, as the loop looks only at the front entry.
void CChartColumn::SortByNumber(CChartColumn* leftovers)
{
    auto key = [](const CChartEntry& e) { return std::atoi(e.GetNumber()); };
    ExchangeSort(key);
    while (!m_entries.empty() && key(*m_entries.front()) == 0) {
        leftovers->AddCopy(*m_entries.front());
        m_entries.erase(m_entries.begin());
    }
}

void CChartColumn::SortByNumberValue()
{
    ExchangeSort([](const CChartEntry& e) { return e.GetNumberValue(); });
}

void CChartColumn::SortByGrey(BOOL descending)
{
    auto grey = [](const CChartEntry& e) { return GetGreyLevel(e.GetRed(), e.GetGreen(), e.GetBlue()); };
    for (int i = 0; i < GetCount(); ++i)
        for (int j = i + 1; j < GetCount(); ++j) {
            int a = grey(*m_entries[(size_t)i]);
            int b = grey(*m_entries[(size_t)j]);
            // Descending order also swaps equal greys, so entries of the same grey can trade
            // places; ascending order swaps only on a real difference.
            if (descending ? a <= b : a > b)
                std::swap(m_entries[(size_t)i], m_entries[(size_t)j]);
        }
}

BOOL CChartColumn::IsModified() const
{
    if (m_modified)
        return TRUE;
    for (const auto& entry : m_entries)
        if (entry->IsModified())
            return TRUE;
    return FALSE;
}

// Sets the flag on the entries too, since clearing the column's alone would leave IsModified true.
void CChartColumn::SetModified(BOOL modified)
{
    for (auto& entry : m_entries)
        entry->SetModified(modified);
    m_modified = modified ? 1 : 0;
}

namespace {

constexpr int kEntriesChunk = 1203;
constexpr int kTitleChunk = 1204;
// The least an entry can take in a file: its end marker.
constexpr int kSmallestEntry = 4;

} // namespace

BOOL CChartColumn::Save(CStream* stream) const
{
    WriteCountedChunk(stream, kEntriesChunk, m_entries, &CChartEntry::Save);
    {
        CChunkWriter chunk(stream, kTitleChunk);
        WriteString(stream, m_title);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

// Adds the entries read to those already present, so a column to be replaced must be emptied
// beforehand. Chunks with other tags are passed over, and a title that cannot be read leaves the
// old one in place.
BOOL CChartColumn::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kEntriesChunk) {
            // The count is believed only as far as the body can hold it.
            int count = ReadBoundedCount(body, kSmallestEntry);
            for (int i = 0; i < count && RemainingStreamBytes(body) >= kSmallestEntry; ++i) {
                auto entry = std::make_unique<CChartEntry>();
                entry->Load(body);
                m_entries.push_back(std::move(entry));
            }
        } else if (tag == kTitleChunk) {
            CString title;
            if (ReadString(body, title))
                m_title = title;
        }
    });
    return TRUE;
}
