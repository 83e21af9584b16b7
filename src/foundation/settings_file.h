// The settings file: every preference that outlives a run, kept as text in
// sections of key=value lines and read through the platform's private
// profile service. A process-wide cache answers repeated reads from memory;
// every write goes through to the file at once.
#pragma once

#include "platform/base/cstring.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct CStream;

// The marker the cache's constructor leaves in the ready flag.
constexpr int kSettingsCacheReadyMarker = 29563;

bool IsSettingsCacheReady();

// The configuration file's ini_file value when it is set, else "tavel.ini".
// Chosen anew on every call.
CString GetSettingsFileName();

// Asks the profile service to write its buffered copy to disk.
void FlushSettings();

CString GetSettingString(const char* section, const char* key, const char* defaultText);
void WriteSettingString(const char* section, const char* key, const char* value);
void DeleteSetting(const char* section, const char* key);
// True when the stored text is not empty.
bool HasSetting(const char* section, const char* key);
bool GetSettingStringIfPresent(const char* section, const char* key, CString& out);

int GetSettingInt(const char* section, const char* key, int defaultValue);
void WriteSettingInt(const char* section, const char* key, int value);
// out always receives the converted value (0 when absent).
bool GetSettingIntIfPresent(const char* section, const char* key, int& out);

double GetSettingDouble(const char* section, const char* key, double defaultValue);
void WriteSettingDouble(const char* section, const char* key, double value);
bool GetSettingDoubleIfPresent(const char* section, const char* key, double& out);

// Multi-line texts: one key per line (key0, key1, ...) and the line count
// under key + "Lines". Lines are joined with CR LF when read.
CString GetSettingLines(const char* section, const char* key, const char* defaultText);
void WriteSettingLines(const char* section, const char* key, const char* text);

// Binary data as hexadecimal lines of 80 digits. The caller closes the
// returned memory stream.
CStream* GetSettingBinary(const char* section, const char* key);
void WriteSettingBinary(const char* section, const char* key, CStream* stream);

// One cached section: the keys read or written so far with their values,
// in the order they were first used. Keys that the file lacks are
// remembered as absent, so that a miss does not go back to the file either;
// an absent key still answers the default of each read. The first miss
// reads the names of the section's keys once, so that later misses of keys
// the file does not hold (a loop up to a damaged count) cost no read.
class CSettingsSection {
public:
    CSettingsSection(const char* fileName, const char* sectionName);

    const CString& GetName() const { return m_sectionName; }
    // Index of the key in the entry list, or -1.
    int FindKey(const char* key) const;
    CString GetString(const char* key, const char* defaultText);
    void WriteString(const char* key, const char* value);
    void DeleteKey(const char* key);

private:
    struct Entry {
        CString key;
        CString value;
        bool present;
    };
    int AddEntry(const char* key, const CString& value, bool present);
    // False when the file surely lacks the key.
    bool MayBeInFile(const char* key);
    // Finds a key without building a string for it.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    CString m_fileName;
    CString m_sectionName;
    // Entries are never removed (a deleted key is marked absent), so the
    // index of a key stays valid for the life of the section.
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> m_index;
    // The file's key names as read at the first miss (and the keys written
    // since), in a form that any two names the file takes as one share;
    // unused when the list could not be read whole.
    bool m_fileKeysRead = false;
    bool m_fileKeysComplete = false;
    std::unordered_set<std::string> m_fileKeys;
};

class CSettingsFile {
public:
    explicit CSettingsFile(const char* fileName);

    const CString& GetName() const { return m_fileName; }
    CSettingsSection* FindSection(const char* section);
    CString GetString(const char* section, const char* key, const char* defaultText);
    void WriteString(const char* section, const char* key, const char* value);
    void DeleteKey(const char* section, const char* key);

private:
    CString m_fileName;
    std::vector<std::unique_ptr<CSettingsSection>> m_sections;
};

class CSettingsCache {
public:
    CSettingsCache();
    ~CSettingsCache();
    CSettingsCache(const CSettingsCache&) = delete;
    CSettingsCache& operator=(const CSettingsCache&) = delete;

    CSettingsFile* FindFile(const char* fileName);
    CString GetString(const char* fileName, const char* section, const char* key, const char* defaultText);
    void WriteString(const char* fileName, const char* section, const char* key, const char* value);
    void DeleteKey(const char* fileName, const char* section, const char* key);

    // Forgets every cached file; for tests that change the file behind the
    // cache's back.
    void Clear();

private:
    std::vector<std::unique_ptr<CSettingsFile>> m_files;
};

// The one process-wide cache.
CSettingsCache& GetSettingsCache();
