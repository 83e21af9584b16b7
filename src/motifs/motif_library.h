// The motif, repeat, border and picture-frame libraries: a header file
// listing the entries (library name, category, title, and where the
// entry's content lies) and a data file holding each entry's content as
// one compressed blob after another, in the order they were added. An
// entry's content is read only when asked for; its thumbnail keeps a chart
// and 256 colours instead of the whole design. Every user builds its own
// library object, reads the header, works and destroys it.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <functional>
#include <memory>
#include <vector>

struct CStream;
class CBorderGenerator;
class CChart;
class CDesign;
class CMotifLibrary;
class CPictureFrame;

constexpr int MOTIF_LIBRARY_TAG_HEADER = 6294;
constexpr int MOTIF_LIBRARY_TAG_ENTRY = 3716;

// Library kinds.
constexpr int MOTIF_LIBRARY_MOTIFS = 1;
constexpr int MOTIF_LIBRARY_REPEATS = 12;
constexpr int MOTIF_LIBRARY_BORDERS = 15;
constexpr int MOTIF_LIBRARY_FRAMES = 17;

class CMotifLibraryEntry {
public:
    explicit CMotifLibraryEntry(CMotifLibrary* owner);
    ~CMotifLibraryEntry();
    CMotifLibraryEntry(const CMotifLibraryEntry&) = delete;
    CMotifLibraryEntry& operator=(const CMotifLibraryEntry&) = delete;

    const CString& GetLibrary() const { return m_library; }
    const CString& GetCategory() const { return m_category; }
    const CString& GetTitle() const { return m_title; }
    void SetLibrary(const CString& text) { m_library = text; }
    void SetCategory(const CString& text) { m_category = text; }
    void SetTitle(const CString& text) { m_title = text; }

    // The content, read from the data file when not held; null when there
    // is none to read.
    CDesign* GetDesign();
    CBorderGenerator* GetBorder();
    CPictureFrame* GetFrame();
    // Each keeps a copy; setting a design drops the frame and thumbnail,
    // setting a border or frame drops the other content but the design.
    void SetDesign(CDesign* design);
    void SetBorder(CBorderGenerator* border);
    void SetFrame(CPictureFrame* frame);
    BOOL HoldsDesign() const { return m_design != nullptr; }
    // The thumbnail chart, built when missing, with its 256 colours.
    CChart* GetThumbnail(COLORREF colours[256]);

    int GetOffset() const { return m_offset; }
    void SetOffset(int offset) { m_offset = offset; }
    int GetLength() const { return m_length; }
    void SetLength(int length) { m_length = length; }

    BOOL Read(CStream* stream);
    BOOL Write(CStream* stream) const;

private:
    CMotifLibrary* m_owner;
    CString m_library;
    CString m_category;
    CString m_title;
    std::unique_ptr<CDesign> m_design;
    std::unique_ptr<CBorderGenerator> m_border;
    std::unique_ptr<CPictureFrame> m_frame;
    int m_offset = -1;
    int m_length = -1;
    std::unique_ptr<CChart> m_thumbnail;
    COLORREF m_thumbnailColours[256] = {};
};

class CMotifLibrary {
public:
    explicit CMotifLibrary(int kind);
    // An install pack or other file pair; kind -1 means motifs.
    CMotifLibrary(const CString& headerPath, const CString& dataPath, int kind);
    ~CMotifLibrary();
    CMotifLibrary(const CMotifLibrary&) = delete;
    CMotifLibrary& operator=(const CMotifLibrary&) = delete;

    int GetKind() const { return m_kind; }
    // Replaces the entries with the header file's, sorted; FALSE when the
    // header file could not be opened (the library is then empty).
    BOOL ReadHeader();
    // FALSE when the header file could not be written whole.
    BOOL WriteHeader();
    // The header's chunks.
    BOOL WriteHeaderTo(CStream* stream) const;
    int GetCount() const { return (int)m_entries.size(); }
    CMotifLibraryEntry* GetAt(int index) const;
    CMotifLibraryEntry* AddNewEntry();
    int FindEntry(const CString& library, const CString& category, const CString& title) const;
    // Removes the entry and cuts its blob out of the data file. FALSE,
    // with nothing changed, when the index is outside the list or the data
    // file cannot be opened, or when the header could not be written.
    BOOL DeleteEntry(int index, BOOL writeHeader);
    BOOL RemoveEntry(CMotifLibraryEntry* entry, BOOL writeHeader);
    // Removes every entry whose blob lies in the data file, with one pass
    // over the data; FALSE, with nothing changed, when the data file cannot
    // be opened. Progress, when given, hears how many of the entries are
    // done as the pass goes past their blobs.
    BOOL DeleteEntries(const std::vector<int>& indexes, BOOL writeHeader,
                       const std::function<void(int done)>& progress = {});
    void DeleteAllEntries();
    int Sort();
    int GetSwapCount() const { return m_swapCount; }
    BOOL OpenDataFile();
    // The data file as the program names it, for messages.
    const CString& GetDataPath() const { return m_dataFile; }
    // Each stores the entry's content as a new blob at the end of the data
    // file; FALSE when it could not be written.
    BOOL AppendDesign(CMotifLibraryEntry* entry);
    BOOL AppendBorder(CMotifLibraryEntry* entry);
    BOOL AppendFrame(CMotifLibraryEntry* entry);
    BOOL AddEntryCopy(CMotifLibraryEntry* source);
    // Read the entry's blob into it; FALSE when its place is not within
    // the data file or the content cannot be read.
    BOOL LoadDesign(CMotifLibraryEntry* entry);
    // The same, the blob read as a border, a frame or (another kind) a
    // design.
    BOOL LoadEntry(CMotifLibraryEntry* entry, int kind);
    // The entry's blob expanded, as a new memory stream at its start, or
    // null when its place is not within the data file. It expands no
    // further than a design file of the blob's size could.
    CStream* ReadBlob(CMotifLibraryEntry* entry);
    // The blob that AppendDesign would store for design.
    static BOOL CompressDesign(CDesign* design, CStream* blob);

private:
    BOOL AppendBlob(CMotifLibraryEntry* entry, CStream* content);
    // The entry's border or frame (whichever getItem gives) saved and
    // appended as its blob; FALSE when the entry holds none.
    template <class Item>
    BOOL AppendItem(CMotifLibraryEntry* entry, Item* (CMotifLibraryEntry::*getItem)());
    BOOL AppendPacked(CMotifLibraryEntry* entry, CStream* packed);
    BOOL EnsureDataFile();
    // Whether anything (file or not) stands at the data file's path.
    bool DataFileExists() const;

    std::vector<std::unique_ptr<CMotifLibraryEntry>> m_entries;
    CStream* m_data = nullptr;
    int m_swapCount = 0;
    int m_kind;
    CString m_headerFile;
    CString m_dataFile;
};

// Installs the motif packs "MHdr%d.dat" / "MDat%d.dat" (1..19) of the
// program folder into the motif library at start-up, an entry of a pack
// replacing one of the same library, category and title, with a status
// window while it works. A pack is deleted once installed; half a pack or
// an empty one is deleted at once; a pack whose entry could not be copied
// keeps what is left of it for the next start.
void MergeMotifInstallPacks();
