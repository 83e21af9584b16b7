/*
 * Keeps the browser's items in memory and mirrors them to two files: an index of records and a
 * data file of run-length coded previews laid end to end. Items live in fixed blocks whose emptied
 * places are used again, and a look-up by lower-case path is built only when a search needs it.
 * Finished previews are appended to the data file and found again by the offset and length held in
 * the item. Because several lists share that file, cutting out a preview or deleting the files
 * walks every registered list and corrects its items. The offsets reach the disk only when the
 * index is next written.
 */
#include "database/browser/thumbnail_list.h"

#include "database/browser/thumbnail_item.h"
#include "database/database_files.h"
#include "database/whole_file_save.h"
#include "document/colour_planes.h"
#include "document/rle.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "platform/base/files.h"
#include "shell/product.h"
#include "shell/program_files.h"
#include "threads/chunk_reading.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <set>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Bytes moved per step when CutFromDataFile closes the gap left by a preview.
constexpr int kMoveBlock = 8192;

// The items' blocks come from plain new, aligned for any item.
static_assert(alignof(CThumbnailItem) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

// A removed item's place is kept for the next new item; while it is empty,
// the address sanitizer treats it as freed.
#if defined(__SANITIZE_ADDRESS__)
void PoisonEmptyItemPlace(void* place)
{
    ASAN_POISON_MEMORY_REGION(place, sizeof(CThumbnailItem));
}
void UnpoisonItemPlace(void* place)
{
    ASAN_UNPOISON_MEMORY_REGION(place, sizeof(CThumbnailItem));
}
#else
void PoisonEmptyItemPlace(void*) {}
void UnpoisonItemPlace(void*) {}
#endif

// Every list that is alive, so that a cut in the data file reaches them all.
std::vector<CThumbnailList*>& LiveLists()
{
    // Built on the first call, so it is ready for whichever list is constructed first.
    static std::vector<CThumbnailList*> lists;
    return lists;
}

void ReportDamagedCache()
{
    CString product;
    GetProductName(&product);
    ShowError("A minor error has occurred in your browser database.\n" + product +
              " will automatically reset this the next time the browser is used");
    // Only the setting is changed here; the files are deleted by the next list to be constructed.
    SetResetFileBrowser(1);
}

} // namespace

// The caller's buffer has to hold the worst case, a count and a value for each single byte: 204800
// bytes for a palette preview, 614400 for true colour.
int EncodeCachedPreview(const BYTE* preview, BOOL trueColour, BYTE* coded)
{
    if (!trueColour)
        return RleEncode(preview, coded, PREVIEW_PIXELS);
    // A true-colour preview is coded as its three colour planes.
    std::vector<BYTE> planes(preview, preview + PREVIEW_TRUE_COLOUR_BYTES);
    // The planes are made in a copy because the item goes on using its preview with the pixels
    // interleaved; LoadCachedPreview joins them again.
    SplitRgbPlanes(planes.data(), PREVIEW_PIXELS);
    return RleEncode(planes.data(), coded, PREVIEW_TRUE_COLOUR_BYTES);
}

CThumbnailList::CThumbnailList()
{
    LiveLists().push_back(this);
    if (GetResetFileBrowser()) {
        ShowError("Resetting file browser");
        SetResetFileBrowser(0);
        DeleteCacheFiles();
    }
}

CThumbnailList::~CThumbnailList()
{
    // Leaving the live lists matters as much as freeing the items: a later cut by another list
    // would otherwise walk a destroyed one.
    DestroyItems();
    CloseDataFile();
    auto& lists = LiveLists();
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
}

CString CThumbnailList::GetIndexPath()
{
    CString path;
    GetProgramFilePath(&path, "filehdr.dat");
    return path;
}

CString CThumbnailList::GetDataPath()
{
    CString path;
    GetProgramFilePath(&path, "filedat.dat");
    return path;
}

void CThumbnailList::DestroyItems()
{
    // The look-up's keys point into the items' own paths, so it is emptied before they go. The
    // items were built in place and need explicit destructor calls; the blocks release only raw
    // bytes. Emptied places are not in m_items, so no item is destroyed twice.
    ForgetPathIndex();
    for (CThumbnailItem* item : m_items)
        item->~CThumbnailItem();
    m_items.clear();
    m_freePlaces.clear();
    m_itemBlocks.clear();
    m_usedInLastBlock = 0;
}

BOOL CThumbnailList::OpenDataFile()
{
    // The handle is opened at first need and then kept; a failed open is tried again at the next
    // call.
    if (!m_dataFile)
        m_dataFile = OpenStream(GetDataPath(), database_files::kModeOpenExisting, FALSE);
    return m_dataFile != nullptr;
}

void CThumbnailList::CloseDataFile()
{
    if (m_dataFile)
        CloseStream(m_dataFile);
    m_dataFile = nullptr;
}

void CThumbnailList::DeleteCacheFiles()
{
    // No list may go on writing into the files being deleted, nor keep
    // offsets into them.
    for (CThumbnailList* list : LiveLists()) {
        list->CloseDataFile();
        for (CThumbnailItem* item : list->m_items) {
            // With -1 in both fields LoadCachedPreview returns at once and DropCachedPreview cuts
            // nothing.
            item->SetCacheOffset(-1);
            item->SetCacheLength(-1);
        }
    }
    DeleteFile(GetDataPath());
    DeleteFile(GetIndexPath());
}

void CThumbnailList::ReadIndex(CStream* stream)
{
    // The index's chunks are read where they lie: the list of items is most
    // of the file, and a copy of it would cost about what reading it does.
    for (;;) {
        int tag = 0;
        int length = 0;
        // Reading stops at the end marker, at a failed read, or at a length that is negative or
        // runs past the stream.
        if (!ReadInt(stream, &tag) || tag == -1 || !ReadInt(stream, &length) || length < 0 ||
            length > GetStreamLength(stream) - TellStream(stream))
            break;
        const int end = TellStream(stream) + length;
        // The count in the file is not relied on alone: the loop also ends when fewer than four
        // bytes of the chunk remain.
        int count = 0;
        if (tag == PREVIEW_INDEX_RESET_TAG) {
            for (CThumbnailList* list : LiveLists())
                list->CloseDataFile();
            DeleteFile(GetDataPath());
        } else if (tag == PREVIEW_INDEX_TAG && length >= 4 && ReadInt(stream, &count)) {
            // Each item takes at least its end marker.
            for (int i = 0; i < count && end - TellStream(stream) >= database_files::kEndMarkerBytes; ++i)
                NewItem()->ReadIndexRecord(stream, end);
        }
        // Going to the computed end skips chunks with other tags and realigns the stream if the
        // records used fewer bytes than the chunk holds.
        if (SeekStream(stream, end) < 0)
            break;
    }
}

BOOL CThumbnailList::LoadIndex()
{
    // The old items are destroyed even if no index exists, so pointers to them end here. A missing
    // index gives an empty list, not a failure.
    DestroyItems();
    CStream* stream = OpenStream(GetIndexPath(), database_files::kModeWholeFileRead, FALSE);
    if (!stream)
        return TRUE;
    ReadIndex(stream);
    CloseStream(stream);
    return TRUE;
}

BOOL CThumbnailList::WriteIndex()
{
    SaveWholeFile(GetIndexPath(), [this](CStream* stream) {
        // The whole list is written each time, which is why the adding and removing methods let a
        // caller postpone it.
        WriteCountedChunk(stream, PREVIEW_INDEX_TAG, m_items, &CThumbnailItem::WriteIndexRecord);
        WriteEndOfChunks(stream);
        return TRUE;
    });
    return TRUE;
}

CThumbnailItem* CThumbnailList::GetItem(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[(size_t)index] : nullptr;
}

// The new item always goes to the end of m_items, which PathChanging relies on, even when it takes
// a removed item's place in memory. Blocks never move, so item pointers stay valid while the list
// grows.
CThumbnailItem* CThumbnailList::NewItem()
{
    void* place = nullptr;
    if (!m_freePlaces.empty()) {
        place = m_freePlaces.back();
        m_freePlaces.pop_back();
        UnpoisonItemPlace(place);
    } else {
        // With 256 places per block, the 257th item opens a second block if no emptied place is
        // waiting.
        if (m_itemBlocks.empty() || m_usedInLastBlock == kItemsPerBlock) {
            m_itemBlocks.emplace_back(new std::byte[sizeof(CThumbnailItem) * kItemsPerBlock]);
            m_usedInLastBlock = 0;
        }
        place = m_itemBlocks.back().get() + sizeof(CThumbnailItem) * m_usedInLastBlock++;
    }
    m_items.push_back(new (place) CThumbnailItem(this));
    return m_items.back();
}

void CThumbnailList::FreeItem(CThumbnailItem* item)
{
    // The item must already be out of m_items, or DestroyItems would destroy it a second time. Its
    // memory stays in the block until the whole list is emptied.
    item->~CThumbnailItem();
    m_freePlaces.push_back(item);
    PoisonEmptyItemPlace(item);
}

void CThumbnailList::ForgetPathIndex() const
{
    m_pathIndex.clear();
    m_indexedItems = 0;
}

void CThumbnailList::IndexNewItems() const
{
    // More indexed items than existing ones means the list has shrunk, so the positions are
    // rebuilt from the start.
    if (m_indexedItems > m_items.size())
        ForgetPathIndex();
    if (m_indexedItems == m_items.size())
        return;
    m_pathIndex.reserve(m_items.size());
    // Only the tail is added: with 100 items indexed and 3 appended, positions 100 to 102. emplace
    // leaves an existing key alone, so of two equal paths the first item is the one found.
    for (; m_indexedItems < m_items.size(); ++m_indexedItems)
        m_pathIndex.emplace(m_items[m_indexedItems]->GetLowerPath().str(), (int)m_indexedItems);
}

// Has to be called before the path changes, since a key may point into it. The item just appended
// keeps the look-up intact; otherwise adding a folder would rebuild it for each file.
void CThumbnailList::PathChanging(const CThumbnailItem* item)
{
    // A new item at the end is not indexed yet; any other may be.
    if (m_indexedItems == 0 || (!m_items.empty() && m_items.back() == item && m_indexedItems < m_items.size()))
        return;
    ForgetPathIndex();
}

int CThumbnailList::FindByPath(const CString& path) const
{
    IndexNewItems();
    CString lower = path;
    auto found = m_pathIndex.find(lower.MakeLower().str());
    return found == m_pathIndex.end() ? -1 : found->second;
}

void CThumbnailList::AddFile(const CString& path, BOOL writeIndex)
{
    if (FindByPath(path) >= 0)
        return;
    NewItem()->SetPath(path);
    if (writeIndex)
        WriteIndex();
}

// Compares addresses only and never looks into the item.
int CThumbnailList::IndexOf(const CThumbnailItem* item) const
{
    const auto found = std::find(m_items.begin(), m_items.end(), item);
    return found == m_items.end() ? -1 : (int)(found - m_items.begin());
}

BOOL CThumbnailList::AddFolderPattern(const CString& folder, const CString& pattern)
{
    const CString prefix = database_files::WithBackslash(folder);
    WIN32_FIND_DATA entry = {};
    HANDLE search = FindFirstFile(prefix + pattern, &entry);
    if (search == INVALID_HANDLE_VALUE)
        return FALSE;
    std::vector<CString> paths;
    // Without the archive bit, attributes 0x21 leave 1 and pass, while 0x22 (hidden) leaves 2 and
    // is skipped. The continue goes to the FindNextFile test, so a skipped entry still advances
    // the search.
    do {
        // Plain files only (read-only allowed): no folders, hidden or
        // system entries.
        if ((entry.dwFileAttributes & ~FILE_ATTRIBUTE_ARCHIVE) > FILE_ATTRIBUTE_READONLY)
            continue;
        paths.push_back(prefix + entry.cFileName);
    } while (FindNextFile(search, &entry));
    FindClose(search);
    // The exact names are gathered before any item is touched. If an item is "A.pat" and the
    // folder lists only "a.pat", the item is renamed; if both are listed, it keeps its name.
    const std::set<std::string> listed = [&paths] {
        std::set<std::string> names;
        for (const CString& path : paths)
            names.insert(path.GetString());
        return names;
    }();
    BOOL changed = FALSE;
    for (const CString& path : paths) {
        const int known = FindByPath(path);
        CThumbnailItem* item = known < 0 ? nullptr : GetItem(known);
        if (!item) {
            NewItem()->SetPath(path);
            changed = TRUE;
        } else if (item->GetPath() != path && !listed.count(item->GetPath().GetString())) {
            // Known under a name the folder no longer holds in that case
            // (the file was renamed): the item takes the name the folder
            // gives, so that a design opened from it keeps its file's case.
            item->SetPath(path);
            changed = TRUE;
        }
    }
    return changed;
}

void CThumbnailList::AddFolder(const CString& folder, const CString& patterns)
{
    // A file matching two patterns is already known the second time and is not added twice. Empty
    // pieces, as in "*.a;;*.b", are skipped, and the index is written once after the last pattern.
    BOOL added = FALSE;
    CString rest = patterns;
    for (;;) {
        const int separator = rest.Find(';');
        const CString pattern = separator < 0 ? rest : rest.Left(separator);
        if (!pattern.IsEmpty())
            added |= AddFolderPattern(folder, pattern);
        if (separator < 0)
            break;
        rest = rest.Mid(separator + 1);
    }
    if (added)
        WriteIndex();
}

void CThumbnailList::RemoveAt(int index, BOOL writeIndex)
{
    CThumbnailItem* item = GetItem(index);
    if (!item)
        return;
    // Done while the item still holds its offset and length. The cut moves other previews too, so
    // a caller passing FALSE for writeIndex has to write the index afterwards, or the one on disk
    // keeps the old offsets.
    DropCachedPreview(item);
    // The index keys on the item's path, which goes with it.
    ForgetPathIndex();
    m_items.erase(m_items.begin() + index);
    FreeItem(item);
    if (writeIndex)
        WriteIndex();
}

void CThumbnailList::RemoveItem(CThumbnailItem* item, BOOL writeIndex)
{
    const int index = IndexOf(item);
    if (index >= 0)
        RemoveAt(index, writeIndex);
}

BOOL CThumbnailList::RemoveIfMissing(int index)
{
    CThumbnailItem* item = GetItem(index);
    if (item && crt_access(item->GetPath(), 0) == 0)
        return TRUE;
    // The next item moves into this index, so a loop must not step forward after FALSE. An index
    // out of range removes nothing and also gives FALSE.
    RemoveAt(index, TRUE);
    return FALSE;
}

int CThumbnailList::ClearSelection()
{
    for (CThumbnailItem* item : m_items)
        item->SetSelected(FALSE);
    // The count of all items, not of those that were selected.
    return GetCount();
}

int CThumbnailList::CountSelected() const
{
    return (int)std::count_if(m_items.begin(), m_items.end(), [](const CThumbnailItem* item) {
        return item->IsSelected();
    });
}

void CThumbnailList::LoadCachedPreview(CThumbnailItem* item)
{
    const int offset = item->GetCacheOffset(), length = item->GetCacheLength();
    if (offset < 0 || length <= 0 || !OpenDataFile())
        return;
    // The decoded size, which also bounds the coded length at twice as much. Offset and length are
    // added in 64 bits so that large values from the index cannot wrap round.
    const int size = item->GetPreviewBytes();
    std::vector<BYTE> preview((size_t)size, 0);
    // The index says where and how long; neither is believed beyond the
    // data file nor beyond what a coded preview can take.
    const bool inFile = (int64_t)offset + length <= GetStreamLength(m_dataFile) && length <= 2 * size;
    BOOL decoded = FALSE;
    if (inFile) {
        std::vector<BYTE> coded((size_t)length);
        CStream* memory = OpenStream(nullptr, database_files::kModeMemory, FALSE);
        if (memory && ReadBytesAt(m_dataFile, offset, coded.data(), length) == length &&
            WriteBytes(memory, coded.data(), length) == length) {
            // Writing left the stream at its end; the decoder has to start from the first byte.
            RewindStream(memory);
            decoded = RleDecodeChecked(memory, preview.data(), (unsigned)size, length);
        }
        if (memory)
            CloseStream(memory);
    }
    // A damaged entry does not end the method: the item still receives a buffer of the right size,
    // which started as zeros.
    if (!decoded)
        ReportDamagedCache();
    if (item->IsTrueColour()) {
        JoinRgbPlanes(preview.data(), PREVIEW_PIXELS);
        item->SetPreview(preview.data(), TRUE);
    } else {
        item->SetPreview(preview.data(), FALSE);
    }
}

void CThumbnailList::StoreCachedPreview(CThumbnailItem* item)
{
    // Creating empties the file, so it is tried only after opening an existing one has failed.
    if (!OpenDataFile())
        m_dataFile = OpenStream(GetDataPath(), database_files::kModeCreateBinary, FALSE);
    const BYTE* preview = item->GetPreview();
    if (!m_dataFile || !preview)
        return;
    std::vector<BYTE> coded(2 * (size_t)item->GetPreviewBytes());
    const int length = EncodeCachedPreview(preview, item->IsTrueColour(), coded.data());
    // Appending at the end keeps the previews without gaps. If the write falls short, the partial
    // bytes are cut off again and the item's offset and length stay as they were.
    const int offset = SeekStreamEnd(m_dataFile);
    if (offset < 0 || WriteBytes(m_dataFile, coded.data(), length) != length) {
        SetStreamSize(m_dataFile, std::max(offset, 0));
        return;
    }
    item->SetCacheOffset(offset);
    item->SetCacheLength(length);
}

void CThumbnailList::CutFromDataFile(int offset, int length, const CThumbnailItem* owner)
{
    if (OpenDataFile()) {
        const int total = GetStreamLength(m_dataFile);
        // An entry that does not lie inside the file cuts nothing.
        if ((int64_t)offset + length > total)
            return;
        std::vector<BYTE> block(kMoveBlock);
        // Blocks move towards the front in rising order, so no byte is overwritten before it is
        // read. Cutting 5000 bytes at 1000 from a file of 30000 moves blocks from 6000, 14192 and
        // 22384 to 1000, 9192 and 17384, and the file ends at 25000.
        for (int from = offset + length; from < total; from += kMoveBlock) {
            const int count = std::min(kMoveBlock, total - from);
            ReadBytesAt(m_dataFile, from, block.data(), count);
            WriteBytesAt(m_dataFile, from - length, block.data(), count);
        }
        SetStreamSize(m_dataFile, total - length);
    }
    // In that example an offset of 6000 becomes 1000, one below 1000 stays, and one from 1000 to
    // 5999 is cleared. The owner is left out because DropCachedPreview clears it itself.
    for (CThumbnailList* list : LiveLists())
        for (CThumbnailItem* other : list->m_items) {
            if (other == owner || other->GetCacheLength() <= 0)
                continue;
            if (other->GetCacheOffset() >= offset + length) {
                other->SetCacheOffset(other->GetCacheOffset() - length);
            } else if (other->GetCacheOffset() >= offset) {
                // Another list's entry for the same bytes, now gone.
                other->SetCacheOffset(-1);
                other->SetCacheLength(-1);
            }
        }
}

void CThumbnailList::DropCachedPreview(CThumbnailItem* item)
{
    if (item->GetCacheLength() <= 0)
        return;
    if (item->GetCacheOffset() >= 0)
        CutFromDataFile(item->GetCacheOffset(), item->GetCacheLength(), item);
    // Cleared even when the entry lay outside the file and nothing was cut.
    item->SetCacheOffset(-1);
    item->SetCacheLength(-1);
}
