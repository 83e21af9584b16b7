// The files a browser can show, one CThumbnailItem each, and the preview
// cache on disk: the index "filehdr.dat" lists every item with its path,
// file time, caption, font facts and the place of its compressed preview
// in the data file "filedat.dat", which holds the previews one after
// another without gaps.
//
// Several lists may be open at once (a browser window and a Browse
// dialog), each with its own items and its own handle on the data file.
// Every list that is alive is told when another one cuts a preview out of
// the data file, so that no list keeps offsets that point past the moved
// bytes.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct CStream;
class CThumbnailItem;

constexpr int PREVIEW_INDEX_TAG = 6295;
constexpr int PREVIEW_INDEX_RESET_TAG = 6294;

class CThumbnailList {
public:
    // Resets the whole cache first when the setting ResetFileBrowser asks
    // for it ("Resetting file browser"). The index is not loaded here.
    CThumbnailList();
    ~CThumbnailList();
    CThumbnailList(const CThumbnailList&) = delete;
    CThumbnailList& operator=(const CThumbnailList&) = delete;

    BOOL LoadIndex();
    BOOL WriteIndex();
    // Reads an index from a stream into the list (LoadIndex's work).
    void ReadIndex(CStream* stream);

    int GetCount() const { return (int)m_items.size(); }
    // Null when the index is out of range.
    CThumbnailItem* GetItem(int index) const;
    CThumbnailItem* NewItem();
    // The first item whose path equals the path without regard to case.
    int FindByPath(const CString& path) const;
    // The item's path is about to change: the look-up forgets the old one.
    void PathChanging(const CThumbnailItem* item);
    // Adds an item for the file when none has its path, and writes the
    // index unless told not to (a caller adding many writes it once).
    void AddFile(const CString& path, BOOL writeIndex = TRUE);
    // The item's place in the list, -1 when it is not there.
    int IndexOf(const CThumbnailItem* item) const;
    // Adds the folder's plain files (read-only allowed) that match any of
    // the patterns joined by ";".
    void AddFolder(const CString& folder, const CString& patterns);
    void RemoveAt(int index, BOOL writeIndex);
    void RemoveItem(CThumbnailItem* item, BOOL writeIndex);
    // TRUE when the item's file exists; otherwise removes it.
    BOOL RemoveIfMissing(int index);
    int ClearSelection();
    int CountSelected() const;

    void LoadCachedPreview(CThumbnailItem* item);
    void StoreCachedPreview(CThumbnailItem* item);
    void DropCachedPreview(CThumbnailItem* item);
    void DeleteCacheFiles();

    static CString GetIndexPath();
    static CString GetDataPath();

private:
    BOOL OpenDataFile();
    void CloseDataFile();
    // Cuts offset..offset+length out of the data file and lowers the
    // offsets behind it in every live list.
    void CutFromDataFile(int offset, int length, const CThumbnailItem* owner);
    BOOL AddFolderPattern(const CString& folder, const CString& pattern);
    void DestroyItems();
    // Ends a removed item; its place is used for the next new one.
    void FreeItem(CThumbnailItem* item);

    // Lower-case paths to item indexes, so that adding a folder costs no
    // scan of every item per file; items appended since are indexed on the
    // next look-up, and a removal or a change of an indexed path rebuilds
    // it. The keys are the items' own lower-case paths, not copies.
    void IndexNewItems() const;
    void ForgetPathIndex() const;

    std::vector<CThumbnailItem*> m_items;
    // The items are made in blocks, so that the ten thousand of a large
    // cache come and go as a few dozen allocations rather than one each.
    static constexpr size_t kItemsPerBlock = 256;
    std::vector<std::unique_ptr<std::byte[]>> m_itemBlocks;
    size_t m_usedInLastBlock = 0;
    std::vector<CThumbnailItem*> m_freePlaces;
    CStream* m_dataFile = nullptr;
    mutable std::unordered_map<std::string_view, int> m_pathIndex;
    mutable size_t m_indexedItems = 0;
};

// A preview coded for the cache: pairs of a count (1 to 254) and a value
// over the bytes; a true-colour preview is first laid out as three planes
// (every pixel's first byte, then second, then third). Returns the coded
// length.
int EncodeCachedPreview(const BYTE* preview, BOOL trueColour, BYTE* coded);
