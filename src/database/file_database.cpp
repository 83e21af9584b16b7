/*
 * Keeps a list of file records in memory, loads and saves it as tagged chunks, and narrows it by
 * filters. Records are found by lower-cased path through an index that is built when first needed
 * and again after a read or a removal. A search works on a match flag in each record: ResetMatches
 * sets it everywhere, the filters clear it one after another, and CountMatches and NextMatch read
 * what is left. The functions at the end turn a design's information and its file's times into a
 * record and store it.
 */
#include "database/file_database.h"

#include "chart/design_info.h"
#include "database/database_files.h"
#include "database/whole_file_save.h"
#include "foundation/streams.h"
#include "foundation/string_helpers.h"
#include "platform/base/files.h"
#include "shell/program_files.h"
#include "threads/chunk_reading.h"

#include <algorithm>

namespace {

// The record keeps local time as it stands: no time-zone conversion.
FILETIME DateToFileTime(const COleDateTime& date)
{
    // A date that does not convert leaves the zero file time, so the field is still written and
    // those after it keep their place.
    FILETIME time = {};
    SYSTEMTIME parts = {};
    if (date.GetAsSystemTime(parts))
        SystemTimeToFileTime(&parts, &time);
    return time;
}

void ReadDate(CStream* stream, COleDateTime* date)
{
    FILETIME time = {};
    SYSTEMTIME parts = {};
    // When the time cannot be read or converted, the caller's date keeps the value it had.
    if (ReadFileTime(stream, &time) && FileTimeToSystemTime(&time, &parts))
        *date = COleDateTime(parts);
}

// A file time (UTC) as the local date-time the database keeps.
COleDateTime LocalDate(const FILETIME& time)
{
    FILETIME local = {};
    SYSTEMTIME parts = {};
    // A time that fails either conversion is replaced by the current time, so the record still
    // gets a date.
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &parts))
        return COleDateTime::GetCurrentTime();
    return COleDateTime(parts);
}

// Paths that differ only in case share one key: C:\Art\Rose.dat and c:\art\rose.DAT name the same
// record. Lookups and the index must both go through here.
std::string LowerKey(const CString& path)
{
    CString lower = path;
    lower.MakeLower();
    return std::string(lower.GetString());
}

} // namespace

CFileDbRecord::CFileDbRecord()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_timeCreated = m_timeModified = m_timeAccessed = now;
}

CFileDbRecord::CFileDbRecord(const CString& path, const CString& title, COleDateTime created, COleDateTime modified,
                             COleDateTime accessed, const CString& description, int active, const CString& designer,
                             const CString& copyright, const CString& notes, int fileSize, const CString& user1,
                             const CString& user2, const CString& user3, const CString& user4)
    : m_strPath(path), m_strTitle(title), m_timeCreated(created), m_timeModified(modified), m_timeAccessed(accessed),
      m_strDescription(description), m_nActive(active), m_strDesigner(designer), m_strCopyright(copyright),
      m_strNotes(notes), m_nFileSize(fileSize), m_strUser{user1, user2, user3, user4}
{
}

BOOL CFileDbRecord::Read(CStream* stream)
{
    // A record just read matches nothing until ResetMatches is called.
    m_bMatch = FALSE;
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == FILE_DB_RECORD_TAG) {
            // The fields carry no names or tags of their own, so this order must stay the same as
            // in Write; a field added to one side alone would shift those behind it.
            ReadString(chunk, m_strPath);
            ReadString(chunk, m_strTitle);
            ReadDate(chunk, &m_timeCreated);
            ReadDate(chunk, &m_timeModified);
            ReadDate(chunk, &m_timeAccessed);
            ReadString(chunk, m_strDescription);
            ReadInt(chunk, &m_nActive);
            ReadString(chunk, m_strDesigner);
            ReadString(chunk, m_strCopyright);
            ReadString(chunk, m_strNotes);
            ReadInt(chunk, &m_nFileSize);
            for (CString& user : m_strUser)
                ReadString(chunk, user);
        }
    });
    return TRUE;
}

BOOL CFileDbRecord::Write(CStream* stream) const
{
    {
        // The inner block ends the writer's life before the end marker is written, so that the
        // marker follows the chunk instead of falling inside it.
        CChunkWriter chunk(stream, FILE_DB_RECORD_TAG);
        WriteString(stream, m_strPath);
        WriteString(stream, m_strTitle);
        WriteFileTime(stream, DateToFileTime(m_timeCreated));
        WriteFileTime(stream, DateToFileTime(m_timeModified));
        WriteFileTime(stream, DateToFileTime(m_timeAccessed));
        WriteString(stream, m_strDescription);
        WriteInt(stream, m_nActive);
        WriteString(stream, m_strDesigner);
        WriteString(stream, m_strCopyright);
        WriteString(stream, m_strNotes);
        WriteInt(stream, m_nFileSize);
        for (const CString& user : m_strUser)
            WriteString(stream, user);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CFileDatabase::Read(CStream* stream)
{
    m_records.clear();
    // The index holds positions in the list just cleared, so it has to be built anew.
    m_indexValid = false;
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == FILE_DATABASE_TAG) {
            // Every record takes at least its end marker, so the count can
            // claim no more records than the chunk has bytes for.
            const int count = ReadBoundedCount(chunk, database_files::kEndMarkerBytes);
            m_records.reserve(m_records.size() + (size_t)count);
            // Records start as a default record does, made once.
            const CFileDbRecord blank;
            // The default constructor asks for the current time; copying one blank spares that
            // call for each record and gives all records that lack dates the same ones.
            for (int i = 0; i < count; ++i) {
                // The count may still be larger than the records present, as a record usually
                // takes more than its end marker. The loop stops once not even a marker's bytes
                // are left.
                if (GetStreamLength(chunk) - TellStream(chunk) < database_files::kEndMarkerBytes)
                    break;
                CFileDbRecord record = blank;
                record.Read(chunk);
                m_records.push_back(std::move(record));
            }
        }
    });
    return TRUE;
}

BOOL CFileDatabase::Write(CStream* stream) const
{
    WriteCountedChunk(stream, FILE_DATABASE_TAG, m_records, &CFileDbRecord::Write);
    WriteEndOfChunks(stream);
    return TRUE;
}

CString GetFileDatabasePath()
{
    CString path;
    GetProgramFilePath(&path, "filedb.dat");
    return path;
}

BOOL CFileDatabase::Load()
{
    // When the file does not open, the records in memory stay as they are; on a fresh database
    // that means an empty list.
    CStream* stream = OpenStream(GetFileDatabasePath(), database_files::kModeOpenExisting, FALSE);
    if (!stream)
        return FALSE;
    Read(stream);
    CloseStream(stream);
    return TRUE;
}

BOOL CFileDatabase::Save() const
{
    return SaveWholeFile(GetFileDatabasePath(), [this](CStream* stream) { return Write(stream); });
}

// Const, yet it fills the index, so even a lookup can change the object's state. Code that changes
// a stored path or the order of records must clear m_indexValid, or lookups go on using the old
// positions.
void CFileDatabase::IndexPaths() const
{
    if (m_indexValid)
        return;
    m_index.clear();
    // emplace keeps an entry that is already there, so of several records with the same path the
    // first one is found.
    for (int i = 0; i < GetCount(); ++i)
        m_index.emplace(LowerKey(m_records[(size_t)i].m_strPath), i);
    m_indexValid = true;
}

int CFileDatabase::FindIndex(const CString& path) const
{
    IndexPaths();
    auto found = m_index.find(LowerKey(path));
    return found == m_index.end() ? -1 : found->second;
}

void CFileDatabase::AddOrUpdate(const CFileDbRecord& record)
{
    // The copy is made before the list is touched, so the argument may itself be a record of this
    // list.
    AddOrUpdate(CFileDbRecord(record));
}

void CFileDatabase::AddOrUpdate(CFileDbRecord&& record)
{
    IndexPaths();
    // The key is taken before the record is moved from, as its path may be empty afterwards.
    std::string key = LowerKey(record.m_strPath);
    auto found = m_index.find(key);
    if (found != m_index.end()) {
        // The new record has the same lower-cased path as the one it replaces, so the index entry
        // stays right.
        m_records[(size_t)found->second] = std::move(record);
        return;
    }
    m_records.push_back(std::move(record));
    // Appending moves no other record to a new position, so one added entry keeps the index valid
    // without a rebuild.
    m_index.emplace(std::move(key), GetCount() - 1);
}

void CFileDatabase::Remove(const CFileDbRecord& record)
{
    const int index = FindIndex(record.m_strPath);
    if (index < 0)
        return;
    // The records behind the gap move down: after removing 2, the former 3 sits at 2. The index is
    // therefore dropped. The argument may be a record of this list, so its path is not used after
    // this point.
    m_records.erase(m_records.begin() + index);
    m_indexValid = false;
}

void CFileDatabase::ResetMatches()
{
    for (CFileDbRecord& record : m_records)
        record.m_bMatch = TRUE;
}

int CFileDatabase::CountMatches() const
{
    int count = 0;
    for (const CFileDbRecord& record : m_records)
        count += record.m_bMatch ? 1 : 0;
    return count;
}

int CFileDatabase::NextMatch(int after) const
{
    // Start with -1 and pass each result back in. With matches at 1 and 4 the calls give 1, 4 and
    // then -1 for the end. A value below -1 also starts at the first record.
    for (int i = after < -1 ? 0 : after + 1; i < GetCount(); ++i)
        if (m_records[(size_t)i].m_bMatch)
            return i;
    return -1;
}

template <typename Rejects>
int CFileDatabase::Filter(Rejects rejects)
{
    // Only records that still match are tested and a flag is never set again here, so filters
    // called in turn combine as "and". The result is the number of all records, not of those left;
    // CountMatches gives that.
    for (CFileDbRecord& record : m_records)
        if (record.m_bMatch && rejects(record))
            record.m_bMatch = FALSE;
    return GetCount();
}

int CFileDatabase::FilterText(CString CFileDbRecord::*field, const CString& pattern)
{
    // The member pointer picks the text field, so the public text filters share this one test.
    return Filter([&](const CFileDbRecord& record) { return !MatchFilePattern(pattern, record.*field); });
}

int CFileDatabase::FilterByPath(const CString& pattern)
{
    return FilterText(&CFileDbRecord::m_strPath, pattern);
}

int CFileDatabase::FilterByTitle(const CString& pattern)
{
    return FilterText(&CFileDbRecord::m_strTitle, pattern);
}

int CFileDatabase::FilterByDescription(const CString& pattern)
{
    return FilterText(&CFileDbRecord::m_strDescription, pattern);
}

int CFileDatabase::FilterByDesigner(const CString& pattern)
{
    return FilterText(&CFileDbRecord::m_strDesigner, pattern);
}

int CFileDatabase::FilterByCopyright(const CString& pattern)
{
    return FilterText(&CFileDbRecord::m_strCopyright, pattern);
}

int CFileDatabase::FilterByNotes(const CString& pattern)
{
    return FilterText(&CFileDbRecord::m_strNotes, pattern);
}

int CFileDatabase::FilterByUserField(int field, const CString& pattern)
{
    // Fields are numbered from 1, so field 3 is m_strUser[2]. A number outside 1 to 4 leaves the
    // matches as they were.
    if (field < 1 || field > 4)
        return GetCount();
    return Filter([&](const CFileDbRecord& record) { return !MatchFilePattern(pattern, record.m_strUser[field - 1]); });
}

int CFileDatabase::FilterByActiveFlag(int flag)
{
    return Filter([&](const CFileDbRecord& record) { return record.m_nActive != flag; });
}

int CFileDatabase::FilterByModifiedDate(const COleDateTime& from, const COleDateTime& to)
{
    return Filter([&](const CFileDbRecord& record) {
        // Both ends belong to the range. The time of day counts too: with to at midnight, a file
        // changed at two in the afternoon of that day is rejected.
        return record.m_timeModified < from || record.m_timeModified > to;
    });
}

BOOL MakeFileDbRecord(const char* path, CDesignInfo& info, CFileDbRecord* record)
{
    // The file must open for reading, as the design reader opened it.
    WIN32_FILE_ATTRIBUTE_DATA facts = {};
    // On failure the caller's record is left untouched.
    if (!GetOpenedFileTimes(path, &facts))
        return FALSE;
    MakeFileDbRecord(path, info, facts, record);
    return TRUE;
}

// Takes times and size already at hand, in the form WalkDesignFileFacts fills in, so the file need
// not be opened again. The record is replaced as a whole.
void MakeFileDbRecord(const char* path, CDesignInfo& info, const WIN32_FILE_ATTRIBUTE_DATA& facts,
                      CFileDbRecord* record)
{
    *record = CFileDbRecord(path, info.GetTitle(), LocalDate(facts.ftCreationTime), LocalDate(facts.ftLastWriteTime),
                            LocalDate(facts.ftLastAccessTime), info.GetDescription(), info.GetActive(),
                            info.GetDesigner(), info.GetCopyright(), info.GetNotes(), (int)facts.nFileSizeLow,
                            info.GetUserField1(), info.GetUserField2(), info.GetUserField3(), info.GetUserField4());
}

BOOL RecordDesignFile(const char* path, CDesignInfo& info)
{
    CFileDatabase database;
    database.Load();
    CFileDbRecord record;
    // AddOrUpdate replaces an earlier record of the same path, so recording a file twice keeps one
    // record. The result tells whether the save succeeded, not whether a record was made.
    if (MakeFileDbRecord(path, info, &record))
        database.AddOrUpdate(record);
    return database.Save();
}
