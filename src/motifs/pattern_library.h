// Fill patterns and the pattern library of one kind of design: small
// designs with their own repeat settings, known by group and name, kept in
// "black.pls", "needlep.pls", "knit.pls" or "tavel.pls" in the program
// folder by the design type of the active document. Numbered pairs of
// import files ("old" and "new") deliver new versions of patterns: a
// delivered pattern the user never changed is replaced, an edited one is
// kept. Each user builds its own library, loads it, works and saves it.
#pragma once

#include "chart/design.h"
#include "motifs/repeat_settings.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <functional>
#include <memory>
#include <vector>

struct CStream;

constexpr int PATTERN_LIBRARY_TAG = 3912;
constexpr int PATTERN_TAG_NAMES = 523;
constexpr int PATTERN_TAG_OLD_CHART = 524;
constexpr int PATTERN_TAG_SETTINGS = 525;
constexpr int PATTERN_TAG_DESIGN = 526;

// A named design of a library, what fill patterns and pattern lines are.
// Its chunk list: 523 the group and name, 525 the settings of its kind,
// 526 the design in its short form; 524, an older bare chart, reads into
// the design with the active design's colours.
class CLibraryDesign : public CDesign {
public:
    const CString& GetGroup() const { return m_group; }
    const CString& GetName() const { return m_name; }
    void SetGroup(const CString& group) { m_group = group; }
    void SetName(const CString& name) { m_name = name; }

    virtual BOOL SavePattern(CStream* stream);
    BOOL LoadPattern(CStream* stream);

protected:
    CLibraryDesign() = default;
    CLibraryDesign(const CString& group, const CString& name) : m_group(group), m_name(name) {}
    virtual void WriteSettings(CStream* stream) = 0;
    virtual void ReadSettings(CStream* stream) = 0;

private:
    CString m_group;
    CString m_name;
};

// Chunk 3912 with the count and what writeEntries writes, and the end
// marker.
void WriteLibraryChunk(CStream* stream, int count, const std::function<void(CStream*)>& writeEntries);
// readEntry once for each entry of the 3912 chunks. Every entry takes at
// least its end marker: a count the chunk cannot hold stops where the
// chunk ends.
void ReadLibraryChunks(CStream* stream, const std::function<void(CStream*)>& readEntry);

// The entries of a library in order, each owned: kept in chunk 3912, their
// count and then each entry's chunk list.
template <class Entry>
class CLibraryEntries {
public:
    int GetCount() const { return (int)m_entries.size(); }
    Entry* GetAt(int index) const
    {
        return index >= 0 && index < GetCount() ? m_entries[(size_t)index].get() : nullptr;
    }
    void AddCopy(Entry& entry) { m_entries.emplace_back(entry.CloneEntry()); }
    void RemoveAt(int index)
    {
        if (index >= 0 && index < GetCount())
            m_entries.erase(m_entries.begin() + index);
    }
    // The first entry with exactly this group and name, or -1.
    int Find(const CString& group, const CString& name) const { return FindIn(m_entries, group, name); }

protected:
    using EntryList = std::vector<std::unique_ptr<Entry>>;
    static int FindIn(const EntryList& list, const CString& group, const CString& name)
    {
        for (size_t i = 0; i < list.size(); i++)
            if (list[i]->GetGroup() == group && list[i]->GetName() == name)
                return (int)i;
        return -1;
    }
    // The entries, then those of more (when given), and the end marker.
    void WriteEntries(CStream* stream, const EntryList* more) const
    {
        WriteLibraryChunk(stream, GetCount() + (more ? (int)more->size() : 0), [&](CStream* s) {
            for (auto& entry : m_entries)
                entry->SavePattern(s);
            if (more)
                for (auto& entry : *more)
                    entry->SavePattern(s);
        });
    }
    // Each entry the chunks hold, read and handed to take.
    void ReadEntries(CStream* stream, const std::function<void(std::unique_ptr<Entry>)>& take)
    {
        ReadLibraryChunks(stream, [&](CStream* body) {
            auto entry = std::make_unique<Entry>();
            entry->LoadPattern(body);
            take(std::move(entry));
        });
    }

    EntryList m_entries;
};

class CPattern : public CLibraryDesign {
public:
    CPattern() = default;
    CPattern(const CRepeatSettings& settings, CDesign& design, const CString& group, const CString& name);
    CPattern* CloneEntry();

    // Saving first renumbers its colours 1..n.
    BOOL SavePattern(CStream* stream) override;
    // Both patterns save to the same bytes (which compacts both).
    BOOL IsSameAs(CPattern& other);

    CRepeatSettings settings;

protected:
    void WriteSettings(CStream* stream) override { settings.Save(stream); }
    void ReadSettings(CStream* stream) override { settings.Load(stream); }
};

class CPatternLibrary : public CLibraryEntries<CPattern> {
public:
    CPatternLibrary();
    ~CPatternLibrary();
    CPatternLibrary(const CPatternLibrary&) = delete;
    CPatternLibrary& operator=(const CPatternLibrary&) = delete;

    const CString& GetGroup(int index) const { return m_entries[(size_t)index]->GetGroup(); }
    const CString& GetName(int index) const { return m_entries[(size_t)index]->GetName(); }
    void SetGroup(int index, const CString& group) { m_entries[(size_t)index]->SetGroup(group); }
    void SetName(int index, const CString& name) { m_entries[(size_t)index]->SetName(name); }
    void StoreRepeatSettings(int index, const CRepeatSettings& settings);

    BOOL Save(CStream* stream);
    // Knitting designs do not list "Needlepoint" patterns, needlepoint
    // designs not "Knitting" ones; the library holds them back and writes
    // them again when it is saved, so that no design type loses the
    // other's patterns.
    BOOL Load(CStream* stream);
    BOOL LoadFromFile();
    // FALSE when the file could not be written whole.
    BOOL SaveToFile();
    void ImportNewPatterns();

private:
    EntryList m_heldBack;
};

CString& GetPatternLibraryFileName(CString& out);
CString& GetPatternImportFileName(CString& out, BOOL isNew, int number);
