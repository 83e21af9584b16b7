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

// The chunk list of a named design of a library, shared by fill patterns
// and pattern lines: 523 the group and name, 525 the settings, 526 the
// design in its short form; 524, an older bare chart, reads into the
// design with the active design's colours.
void WriteLibraryDesignEntry(CStream* stream, const CString& group, const CString& name,
                             const std::function<void(CStream*)>& writeSettings, CDesign& design);
void ReadLibraryDesignEntry(CStream* stream, CString& group, CString& name,
                            const std::function<void(CStream*)>& readSettings, CDesign& design);

class CPattern : public CDesign {
public:
    CPattern() = default;
    CPattern(const CRepeatSettings& settings, CDesign& design, const CString& group, const CString& name);
    CPattern* ClonePattern();

    const CString& GetGroup() const { return m_group; }
    const CString& GetName() const { return m_name; }
    void SetGroup(const CString& group) { m_group = group; }
    void SetName(const CString& name) { m_name = name; }

    // The pattern's chunk list; saving first renumbers its colours 1..n.
    BOOL SavePattern(CStream* stream);
    BOOL LoadPattern(CStream* stream);
    // Both patterns save to the same bytes (which compacts both).
    BOOL IsSameAs(CPattern& other);

    CRepeatSettings settings;

private:
    CString m_group;
    CString m_name;
};

class CPatternLibrary {
public:
    CPatternLibrary();
    ~CPatternLibrary();
    CPatternLibrary(const CPatternLibrary&) = delete;
    CPatternLibrary& operator=(const CPatternLibrary&) = delete;

    int GetCount() const { return (int)m_patterns.size(); }
    CPattern* GetAt(int index) const;
    const CString& GetGroup(int index) const { return m_patterns[(size_t)index]->GetGroup(); }
    const CString& GetName(int index) const { return m_patterns[(size_t)index]->GetName(); }
    void SetGroup(int index, const CString& group) { m_patterns[(size_t)index]->SetGroup(group); }
    void SetName(int index, const CString& name) { m_patterns[(size_t)index]->SetName(name); }
    void StoreRepeatSettings(int index, const CRepeatSettings& settings);
    void AddCopy(CPattern& pattern);
    void RemoveAt(int index);
    // The first pattern with exactly this group and name, or -1.
    int Find(const CString& group, const CString& name) const;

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
    using PatternList = std::vector<std::unique_ptr<CPattern>>;
    static int FindIn(const PatternList& list, const CString& group, const CString& name);

    PatternList m_patterns;
    PatternList m_heldBack;
};

CString& GetPatternLibraryFileName(CString& out);
CString& GetPatternImportFileName(CString& out, BOOL isNew, int number);
