// The file database "filedb.dat": one record per design file the program
// has met (opened, scanned, copied or moved), with the file's times and
// size and the facts of its design information. Searches mark records:
// ResetMatches sets every match flag and each filter clears the flags of
// the records it rejects.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/date_time.h"
#include "platform/base/windows_types.h"

#include <string>
#include <unordered_map>
#include <vector>

struct CStream;
class CDesignInfo;
struct WIN32_FILE_ATTRIBUTE_DATA;

constexpr int FILE_DATABASE_TAG = 1824;
constexpr int FILE_DB_RECORD_TAG = 7329;

class CFileDbRecord {
public:
    // Empty texts, all three times now, inactive, size 0.
    CFileDbRecord();
    CFileDbRecord(const CString& path, const CString& title, COleDateTime created, COleDateTime modified,
                  COleDateTime accessed, const CString& description, int active, const CString& designer,
                  const CString& copyright, const CString& notes, int fileSize, const CString& user1,
                  const CString& user2, const CString& user3, const CString& user4);

    // The record's own chunk list: chunk 7329 and the end marker. Reading
    // clears the match flag; fields no chunk supplies keep their values.
    BOOL Read(CStream* stream);
    BOOL Write(CStream* stream) const;

    CString m_strPath;
    CString m_strTitle;
    COleDateTime m_timeCreated;
    COleDateTime m_timeModified;
    COleDateTime m_timeAccessed;
    CString m_strDescription;
    int m_nActive = 0;
    CString m_strDesigner;
    CString m_strCopyright;
    CString m_strNotes;
    int m_nFileSize = 0;
    CString m_strUser[4];
    BOOL m_bMatch = FALSE;
};

class CFileDatabase {
public:
    CFileDatabase() = default;

    BOOL Read(CStream* stream);
    BOOL Write(CStream* stream) const;
    // "filedb.dat" in the program folder. Load leaves the records as they
    // were when the file cannot be opened; Save replaces the file whole, and
    // a save that fails keeps the old file.
    BOOL Load();
    BOOL Save() const;

    int GetCount() const { return (int)m_records.size(); }
    // The first record whose path equals the path without regard to case;
    // -1 when none.
    int FindIndex(const CString& path) const;
    // Valid until the records next change; the index is not checked.
    CFileDbRecord* GetRecord(int index) { return &m_records[(size_t)index]; }
    void AddOrUpdate(const CFileDbRecord& record);
    // The same, taking the record's texts rather than copying them.
    void AddOrUpdate(CFileDbRecord&& record);
    void Remove(const CFileDbRecord& record);

    void ResetMatches();
    int CountMatches() const;
    // The first match after the index; -1 when none.
    int NextMatch(int after) const;

    int FilterByPath(const CString& pattern);
    int FilterByTitle(const CString& pattern);
    int FilterByDescription(const CString& pattern);
    int FilterByDesigner(const CString& pattern);
    int FilterByCopyright(const CString& pattern);
    int FilterByNotes(const CString& pattern);
    // field 1 to 4.
    int FilterByUserField(int field, const CString& pattern);
    int FilterByActiveFlag(int flag);
    // Both ends belong to the range.
    int FilterByModifiedDate(const COleDateTime& from, const COleDateTime& to);

private:
    template <typename Rejects>
    int Filter(Rejects rejects);
    int FilterText(CString CFileDbRecord::*field, const CString& pattern);
    // Paths in lower case to their first index, so that recording many
    // files costs no scan of every record per file. Rebuilt after removals.
    void IndexPaths() const;

    std::vector<CFileDbRecord> m_records;
    mutable std::unordered_map<std::string, int> m_index;
    mutable bool m_indexValid = false;
};

// The path of "filedb.dat".
CString GetFileDatabasePath();
// Fills the record from the file's times (local time) and size and the
// design information; FALSE, with the record untouched, when the file
// cannot be read.
BOOL MakeFileDbRecord(const char* path, CDesignInfo& info, CFileDbRecord* record);
// The same from times and size already read from the opened file.
void MakeFileDbRecord(const char* path, CDesignInfo& info, const WIN32_FILE_ATTRIBUTE_DATA& facts,
                      CFileDbRecord* record);
// Records a design file just read into a document: loads the database,
// adds or refreshes the file's record and saves. FALSE when the save
// failed.
BOOL RecordDesignFile(const char* path, CDesignInfo& info);
