#include "foundation/settings_file.h"

#include "foundation/config_file.h"
#include "foundation/settings_numbers.h"
#include "foundation/string_helpers.h"
#include "platform/base/profile.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// A value read back holds at most 255 characters.
constexpr int kReadBufferSize = 256;

// Zero until the cache object has been constructed (static objects that
// read settings in their constructors run before it), zero again once it
// has been destroyed at exit: reads and writes then go straight to the file.
int g_cacheReadyFlag = 0;

CString ReadProfileString(const char* fileName, const char* section, const char* key,
                          const char* defaultText)
{
    char buffer[kReadBufferSize];
    buffer[0] = '\0';
    GetPrivateProfileString(section, key, defaultText ? defaultText : "", buffer, kReadBufferSize,
                            fileName);
    buffer[kReadBufferSize - 1] = '\0';
    return CString(buffer);
}

// Reads a key and tells whether the file holds it at all: the service
// answers the default for a missing key, and no stored text can equal two
// different defaults.
bool ReadProfileStringIfStored(const char* fileName, const char* section, const char* key,
                               CString& out)
{
    out = ReadProfileString(fileName, section, key, "0");
    if (out != "0")
        return true;
    return ReadProfileString(fileName, section, key, "1") == "0";
}

// "%d" and "%.3f" without going through the formatter: defaults are formed
// on every typed read, and these answer with the same digits.
CString IntText(int value)
{
    char text[16];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return CString(text, (int)(end - text));
}

CString DoubleText(double value)
{
    char text[400];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    if (result.ec != std::errc()) {
        CString formatted;
        formatted.Format("%.3f", value);
        return formatted;
    }
    return CString(text, (int)(result.ptr - text));
}

// A key name reduced so that names the profile service takes as one (blanks
// around them, letters in either case) reduce alike: ASCII letters in one
// case and every byte above 127 as one byte, which may join names the
// service tells apart but never parts two it joins.
std::string ComparableKeyName(std::string_view name)
{
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
        name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    std::string comparable(name);
    for (char& c : comparable) {
        const unsigned char byte = (unsigned char)c;
        if (byte >= 'A' && byte <= 'Z')
            c = (char)(byte + 32);
        else if (byte >= 0x80)
            c = (char)0x80;
    }
    return comparable;
}

// The names of a section's keys, each ended by a NUL; false when the list
// does not fit the largest buffer tried.
bool ReadKeyNames(const char* fileName, const char* section, std::vector<char>& names)
{
    constexpr DWORD kLargestList = 1u << 20;
    for (DWORD size = 4096; size <= kLargestList; size *= 8) {
        names.assign(size, '\0');
        const DWORD length = GetPrivateProfileString(section, nullptr, "", names.data(), size, fileName);
        // A list that is cut answers size - 2; so may one that just fits.
        if (length + 2 < size) {
            names.resize(length);
            return true;
        }
    }
    return false;
}

} // namespace

// -- cache records --------------------------------------------------------

CSettingsSection::CSettingsSection(const char* fileName, const char* sectionName)
    : m_fileName(fileName), m_sectionName(sectionName)
{
}

int CSettingsSection::FindKey(const char* key) const
{
    auto found = m_index.find(std::string_view(key ? key : ""));
    return found == m_index.end() ? -1 : found->second;
}

int CSettingsSection::AddEntry(const char* key, const CString& value, bool present)
{
    m_entries.push_back(Entry{CString(key), value, present});
    int index = (int)m_entries.size() - 1;
    m_index.emplace(m_entries.back().key.str(), index);
    return index;
}

CString CSettingsSection::GetString(const char* key, const char* defaultText)
{
    int index = FindKey(key);
    if (index < 0) {
        CString value;
        bool present = MayBeInFile(key) && ReadProfileStringIfStored(m_fileName, m_sectionName, key, value);
        index = AddEntry(key, value, present);
    }
    const Entry& entry = m_entries[index];
    if (!entry.present)
        return CString(defaultText ? defaultText : "");
    return entry.value;
}

void CSettingsSection::WriteString(const char* key, const char* value)
{
    CString text(value ? value : "");
    // What the file gives back is at most 255 characters; the cache answers
    // the same.
    if (text.GetLength() > kReadBufferSize - 1)
        text = text.Left(kReadBufferSize - 1);
    int index = FindKey(key);
    if (index < 0) {
        AddEntry(key, text, true);
        if (m_fileKeysComplete)
            m_fileKeys.insert(ComparableKeyName(key ? key : ""));
    } else {
        m_entries[index].value = text;
        m_entries[index].present = true;
    }
    WritePrivateProfileString(m_sectionName, key, value ? value : "", m_fileName);
}

void CSettingsSection::DeleteKey(const char* key)
{
    int index = FindKey(key);
    if (index >= 0) {
        m_entries[index].value.Empty();
        m_entries[index].present = false;
    } else {
        AddEntry(key, CString(), false);
    }
    WritePrivateProfileString(m_sectionName, key, nullptr, m_fileName);
}

bool CSettingsSection::MayBeInFile(const char* key)
{
    if (!m_fileKeysRead) {
        m_fileKeysRead = true;
        std::vector<char> names;
        m_fileKeysComplete = ReadKeyNames(m_fileName, m_sectionName, names);
        for (size_t start = 0; m_fileKeysComplete && start < names.size();) {
            const size_t end = std::find(names.begin() + start, names.end(), '\0') - names.begin();
            m_fileKeys.insert(ComparableKeyName(std::string_view(names.data() + start, end - start)));
            start = end + 1;
        }
    }
    return !m_fileKeysComplete || m_fileKeys.count(ComparableKeyName(key ? key : "")) != 0;
}

CSettingsFile::CSettingsFile(const char* fileName) : m_fileName(fileName)
{
}

CSettingsSection* CSettingsFile::FindSection(const char* section)
{
    for (auto& record : m_sections)
        if (record->GetName() == section)
            return record.get();
    m_sections.push_back(std::make_unique<CSettingsSection>(m_fileName, section));
    return m_sections.back().get();
}

CString CSettingsFile::GetString(const char* section, const char* key, const char* defaultText)
{
    return FindSection(section)->GetString(key, defaultText);
}

void CSettingsFile::WriteString(const char* section, const char* key, const char* value)
{
    FindSection(section)->WriteString(key, value);
}

void CSettingsFile::DeleteKey(const char* section, const char* key)
{
    FindSection(section)->DeleteKey(key);
}

CSettingsCache::CSettingsCache()
{
    g_cacheReadyFlag = kSettingsCacheReadyMarker;
}

CSettingsCache::~CSettingsCache()
{
    if (this == &GetSettingsCache())
        g_cacheReadyFlag = 0;
}

CSettingsFile* CSettingsCache::FindFile(const char* fileName)
{
    for (auto& record : m_files)
        if (record->GetName() == fileName)
            return record.get();
    m_files.push_back(std::make_unique<CSettingsFile>(fileName));
    return m_files.back().get();
}

CString CSettingsCache::GetString(const char* fileName, const char* section, const char* key,
                                  const char* defaultText)
{
    return FindFile(fileName)->GetString(section, key, defaultText);
}

void CSettingsCache::WriteString(const char* fileName, const char* section, const char* key,
                                 const char* value)
{
    FindFile(fileName)->WriteString(section, key, value);
}

void CSettingsCache::DeleteKey(const char* fileName, const char* section, const char* key)
{
    FindFile(fileName)->DeleteKey(section, key);
}

void CSettingsCache::Clear()
{
    m_files.clear();
}

namespace {
CSettingsCache g_settingsCache;
}

CSettingsCache& GetSettingsCache()
{
    return g_settingsCache;
}

// -- free operations -------------------------------------------------------

bool IsSettingsCacheReady()
{
    return g_cacheReadyFlag == kSettingsCacheReadyMarker;
}

CString GetSettingsFileName()
{
    const char* iniFile = GetIniFileSetting();
    if (iniFile && *iniFile)
        return CString(iniFile);
    return CString("tavel.ini");
}

void FlushSettings()
{
    WritePrivateProfileString(nullptr, nullptr, nullptr, GetSettingsFileName());
}

// A null section or key would ask the profile service for name lists or
// delete whole sections; such calls read the default and write nothing.
CString GetSettingString(const char* section, const char* key, const char* defaultText)
{
    if (!section || !key)
        return CString(defaultText ? defaultText : "");
    CString fileName = GetSettingsFileName();
    if (!IsSettingsCacheReady())
        return ReadProfileString(fileName, section, key, defaultText);
    return g_settingsCache.GetString(fileName, section, key, defaultText);
}

void WriteSettingString(const char* section, const char* key, const char* value)
{
    if (!section || !key)
        return;
    CString fileName = GetSettingsFileName();
    if (!IsSettingsCacheReady()) {
        WritePrivateProfileString(section, key, value ? value : "", fileName);
        return;
    }
    g_settingsCache.WriteString(fileName, section, key, value);
}

void DeleteSetting(const char* section, const char* key)
{
    if (!section || !key)
        return;
    CString fileName = GetSettingsFileName();
    if (!IsSettingsCacheReady()) {
        WritePrivateProfileString(section, key, nullptr, fileName);
        return;
    }
    g_settingsCache.DeleteKey(fileName, section, key);
}

bool HasSetting(const char* section, const char* key)
{
    return !GetSettingString(section, key, "").IsEmpty();
}

namespace {

// A number setting read through its type's text: the default in the same
// text the setting would be written in, so a missing key reads as it.
template <class T>
T GetTypedSetting(const char* section, const char* key, T defaultValue, CString (*toText)(T),
                  T (*fromText)(const char*))
{
    CString defaultText = toText(defaultValue);
    return fromText(GetSettingString(section, key, defaultText));
}

// The same without a default: out gets the value read (as from empty text
// when the key is missing), and the answer says whether the key was there.
template <class T>
bool GetTypedSettingIfPresent(const char* section, const char* key, T& out, T (*fromText)(const char*))
{
    CString text = GetSettingString(section, key, "");
    out = fromText(text);
    return !text.IsEmpty();
}

} // namespace

bool GetSettingStringIfPresent(const char* section, const char* key, CString& out)
{
    out = GetSettingString(section, key, "");
    return !out.IsEmpty();
}

int GetSettingInt(const char* section, const char* key, int defaultValue)
{
    return GetTypedSetting(section, key, defaultValue, IntText, SettingsTextToInt);
}

void WriteSettingInt(const char* section, const char* key, int value)
{
    WriteSettingString(section, key, IntText(value));
}

bool GetSettingIntIfPresent(const char* section, const char* key, int& out)
{
    return GetTypedSettingIfPresent(section, key, out, SettingsTextToInt);
}

double GetSettingDouble(const char* section, const char* key, double defaultValue)
{
    return GetTypedSetting(section, key, defaultValue, DoubleText, SettingsTextToDouble);
}

void WriteSettingDouble(const char* section, const char* key, double value)
{
    WriteSettingString(section, key, DoubleText(value));
}

bool GetSettingDoubleIfPresent(const char* section, const char* key, double& out)
{
    return GetTypedSettingIfPresent(section, key, out, SettingsTextToDouble);
}

CString GetSettingLines(const char* section, const char* key, const char* defaultText)
{
    CString countKey;
    countKey.Format("%sLines", key);
    int count = GetSettingInt(section, countKey, 0);
    if (count <= 0)
        return CString(defaultText ? defaultText : "");
    CString text;
    for (int i = 0; i < count; ++i) {
        CString lineKey;
        lineKey.Format("%s%d", key, i);
        // A damaged count beyond the stored lines ends at the first line key
        // the file lacks, rather than reading millions of absent keys.
        CString line;
        if (!GetSettingStringIfPresent(section, lineKey, line)) {
            CString probe = GetSettingString(section, lineKey, "\x01");
            if (probe == "\x01")
                break;
        }
        if (i > 0)
            text += "\r\n";
        text += line;
    }
    return text;
}

void WriteSettingLines(const char* section, const char* key, const char* text)
{
    CString rest = NormaliseLineBreaks(CString(text ? text : ""), '\n');
    int count = 0;
    while (!rest.IsEmpty()) {
        int end = rest.Find('\n');
        CString line = end < 0 ? rest : rest.Left(end);
        rest = end < 0 ? CString() : rest.Mid(end + 1);
        CString lineKey;
        lineKey.Format("%s%d", key, count);
        WriteSettingString(section, lineKey, line);
        ++count;
    }
    CString countKey;
    countKey.Format("%sLines", key);
    WriteSettingInt(section, countKey, count);
}
