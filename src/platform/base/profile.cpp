#include "platform/base/profile.h"

#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/base/replacing_file.h"
#include "platform/base/text_encoding.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A settings file is small; a larger file is read only this far, and then
// never written back, so that its tail is not lost.
constexpr size_t kMaxProfileBytes = 16 * 1024 * 1024;

struct ProfileLine {
    enum Kind { Other, Section, Key };
    Kind kind = Other;
    std::string text;  // the line as stored, without its line end
    std::string name;  // section or key name, blanks removed
    std::string value; // value as stored after the equals sign
};

enum class LoadResult { Missing, Read, Unreadable, TooLarge };

struct ProfileFile {
    std::vector<ProfileLine> lines;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& s)
{
    size_t start = 0, end = s.size();
    while (start < end && IsBlank(s[start]))
        ++start;
    while (end > start && IsBlank(s[end - 1]))
        --end;
    return s.substr(start, end - start);
}

// Windows-1252 letters in one case, for comparing names.
unsigned char FoldByte(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    switch (c) {
    case 0x8A: return 0x9A; // S caron
    case 0x8C: return 0x9C; // OE
    case 0x8E: return 0x9E; // Z caron
    case 0x9F: return 0xFF; // Y diaeresis
    default: return c;
    }
}

bool NamesEqual(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldByte((unsigned char)a[i]) != FoldByte((unsigned char)b[i]))
            return false;
    }
    return true;
}

ProfileLine ParseLine(const std::string& text)
{
    ProfileLine line;
    line.text = text;
    std::string t = Trim(text);
    if (!t.empty() && t[0] == '[') {
        size_t close = t.find(']');
        line.kind = ProfileLine::Section;
        line.name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    } else if (!t.empty() && t[0] != ';') {
        size_t equals = t.find('=');
        if (equals != std::string::npos && equals > 0) {
            line.kind = ProfileLine::Key;
            line.name = Trim(t.substr(0, equals));
            line.value = t.substr(equals + 1);
            if (line.name.empty())
                line.kind = ProfileLine::Other;
        }
    }
    return line;
}

std::string MakeKeyLine(const std::string& key, const std::string& value)
{
    return key + "=" + value;
}

// A name without a folder or drive.
bool IsBareName(const char* fileName)
{
    return !strchr(fileName, '\\') && !strchr(fileName, '/') && !(fileName[0] && fileName[1] == ':');
}

// The file a profile name stands for, native; empty when there is none.
std::string ProfilePath(const char* fileName)
{
    if (!fileName || !*fileName || strnlen(fileName, MAX_PATH) >= MAX_PATH)
        return {};
    if (!IsBareName(fileName))
        return ResolveWindowsPath(fileName);
    return ResolveNativePath(GetConfigFolder() + "/" + Utf8FromAnsi(fileName));
}

// Reads the file's bytes; a file beyond the limit is read only that far.
LoadResult ReadContent(const std::string& path, std::string& content)
{
    content.clear();
    if (path.empty())
        return LoadResult::Missing;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? LoadResult::Missing : LoadResult::Unreadable;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return LoadResult::Unreadable;
    }
    content.reserve(std::min((size_t)info.st_size, kMaxProfileBytes));
    LoadResult result = LoadResult::Read;
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result = LoadResult::Unreadable;
            break;
        }
        if (got == 0)
            break;
        if (content.size() + (size_t)got > kMaxProfileBytes) {
            content.append(buffer, kMaxProfileBytes - content.size());
            result = LoadResult::TooLarge;
            break;
        }
        content.append(buffer, (size_t)got);
    }
    close(fd);
    return result;
}

void Parse(const std::string& content, ProfileFile& out)
{
    out.lines.clear();
    out.lines.reserve((size_t)std::count(content.begin(), content.end(), '\n') + 1);
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string text = content.substr(start, end - start);
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        out.lines.push_back(ParseLine(text));
        start = end + 1;
    }
}

// The program reads and writes many keys of one file in a row, and each
// call reads the file afresh, as another program may have changed it; only
// the parse is kept. It serves again while the bytes read are the bytes it
// was made from (or that were written from it), so a change by anyone else
// is always seen.
struct ParsedProfile {
    std::string path;
    std::string content;  // the bytes `file` stands for
    bool current = false; // whether `file` is the parse of `content`
    ProfileFile file;
};

struct ParsedProfiles {
    static constexpr size_t kKept = 4;
    // A parse takes several times the bytes of its file: a larger file is
    // parsed afresh at every call, and its parse let go at the next.
    static constexpr size_t kKeptBytes = 256 * 1024;
    std::mutex mutex;
    std::vector<ParsedProfile> entries; // the most recently used first
};

// Never destroyed: window objects destroyed by the exit handlers may still
// save their settings.
ParsedProfiles& TheParsedProfiles()
{
    static ParsedProfiles* profiles = new ParsedProfiles;
    return *profiles;
}

// The entry of the path, moved to the front, or a new one there.
ParsedProfile& ParsedProfileOf(const std::string& path)
{
    std::vector<ParsedProfile>& entries = TheParsedProfiles().entries;
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&path](const ParsedProfile& parsed) { return parsed.path == path; });
    if (found == entries.end()) {
        if (entries.size() >= ParsedProfiles::kKept)
            entries.pop_back();
        entries.insert(entries.begin(), ParsedProfile{path});
    } else {
        std::rotate(entries.begin(), found, found + 1);
    }
    return entries.front();
}

// Reads the file and gives its lines, which the caller may change and Save;
// they stay valid until the next Load. The caller holds the mutex of
// TheParsedProfiles().
LoadResult Load(const std::string& path, ParsedProfile*& out)
{
    std::string content;
    LoadResult result = ReadContent(path, content);
    ParsedProfile& parsed = ParsedProfileOf(path);
    out = &parsed;
    for (ParsedProfile& other : TheParsedProfiles().entries) {
        if (&other != &parsed && !other.current) {
            std::vector<ProfileLine>().swap(other.file.lines);
            std::string().swap(other.content);
        }
    }
    if (result == LoadResult::Read && parsed.current && parsed.content == content)
        return result;
    Parse(content, parsed.file);
    parsed.content = std::move(content);
    // A partly read file is parsed afresh every time.
    parsed.current = result == LoadResult::Read && parsed.content.size() <= ParsedProfiles::kKeptBytes;
    return result;
}

// Index of the first section header of that name, or -1.
int FindSection(const ProfileFile& file, const std::string& section)
{
    std::string wanted = Trim(section);
    for (size_t i = 0; i < file.lines.size(); ++i) {
        if (file.lines[i].kind == ProfileLine::Section && NamesEqual(file.lines[i].name, wanted))
            return (int)i;
    }
    return -1;
}

// One past the last line of the section that starts at header.
size_t SectionEnd(const ProfileFile& file, size_t header)
{
    size_t i = header + 1;
    while (i < file.lines.size() && file.lines[i].kind != ProfileLine::Section)
        ++i;
    return i;
}

// The key lines of every section of that name, in file order: a file edited
// by hand may hold a section twice, and its keys count wherever they are.
std::vector<size_t> KeyLines(const ProfileFile& file, const std::string& section)
{
    std::string wanted = Trim(section);
    std::vector<size_t> keys;
    bool inside = false;
    for (size_t i = 0; i < file.lines.size(); ++i) {
        const ProfileLine& line = file.lines[i];
        if (line.kind == ProfileLine::Section)
            inside = NamesEqual(line.name, wanted);
        else if (inside && line.kind == ProfileLine::Key)
            keys.push_back(i);
    }
    return keys;
}

// The first line that holds the key in a section of that name, or -1.
int FindKey(const ProfileFile& file, const std::string& section, const std::string& key)
{
    std::string wanted = Trim(key);
    for (size_t i : KeyLines(file, section)) {
        if (NamesEqual(file.lines[i].name, wanted))
            return (int)i;
    }
    return -1;
}

// A value as the reader sees it: blanks around it and one pair of matching
// quotes removed, cut at a stray NUL byte.
std::string ReadValue(const std::string& stored)
{
    std::string value = stored.substr(0, stored.find('\0'));
    value = Trim(value);
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
    return value;
}

DWORD CopyText(const std::string& text, char* buffer, DWORD size)
{
    size_t count = text.size() < size ? text.size() : size - 1;
    memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return (DWORD)count;
}

// A list of names, each terminated, ended by one more terminator.
DWORD CopyList(const std::vector<std::string>& names, char* buffer, DWORD size)
{
    std::string blob;
    for (const std::string& name : names) {
        blob += name.substr(0, name.find('\0'));
        blob += '\0';
    }
    if (blob.size() + 1 <= size) {
        memcpy(buffer, blob.data(), blob.size());
        buffer[blob.size()] = '\0';
        return (DWORD)blob.size();
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    memcpy(buffer, blob.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

std::string WithoutLineBreaks(const char* text)
{
    std::string s = text;
    for (char& c : s) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return s;
}

bool WriteAll(int fd, const std::string& content)
{
    size_t done = 0;
    while (done < content.size()) {
        ssize_t put = write(fd, content.data() + done, content.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += (size_t)put;
    }
    return true;
}

// Writes the content to a new file beside the old one, flushed to the disk,
// and puts it in the old one's place, so that a failed write (a full disk)
// leaves the old content; a symbolic link is written through. In a folder
// where no new file may be made, the file is rewritten in place.
bool WriteContent(const std::string& path, const std::string& content)
{
    CReplacingFile file;
    if (!file.OpenNative(path)) {
        const int why = errno;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
        struct stat info;
        if (error || why != EACCES || stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return false;
        const int fd = open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool ok = WriteAll(fd, content);
        return close(fd) == 0 && ok;
    }
    return file.Write(content.data(), content.size()) && file.Commit();
}

// Writes the lines Load gave; their parse serves the next call only when the
// file holds them.
bool Save(ParsedProfile& parsed)
{
    size_t size = 0;
    for (const ProfileLine& line : parsed.file.lines)
        size += line.text.size() + 2;
    std::string content;
    content.reserve(size);
    for (const ProfileLine& line : parsed.file.lines) {
        content += line.text;
        content += "\r\n";
    }
    const bool written = WriteContent(parsed.path, content);
    parsed.current = written && content.size() <= ParsedProfiles::kKeptBytes;
    parsed.content = std::move(content);
    return written;
}

} // namespace

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                              char* buffer, DWORD size, const char* fileName)
{
    if (!buffer || size == 0)
        return 0;
    std::lock_guard<std::mutex> lock(TheParsedProfiles().mutex);
    ParsedProfile* parsed = nullptr;
    Load(ProfilePath(fileName), parsed);
    const ProfileFile& file = parsed->file;

    if (!section) {
        std::vector<std::string> names;
        for (const ProfileLine& line : file.lines) {
            if (line.kind == ProfileLine::Section)
                names.push_back(line.name);
        }
        return CopyList(names, buffer, size);
    }
    if (!key) {
        std::vector<std::string> names;
        for (size_t i : KeyLines(file, section))
            names.push_back(file.lines[i].name);
        return CopyList(names, buffer, size);
    }
    int found = FindKey(file, section, key);
    if (found >= 0)
        return CopyText(ReadValue(file.lines[(size_t)found].value), buffer, size);
    std::string fallback = defaultValue ? defaultValue : "";
    while (!fallback.empty() && IsBlank(fallback.back()))
        fallback.pop_back();
    return CopyText(fallback, buffer, size);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName)
{
    if (!section || !key)
        return (UINT)defaultValue;
    std::lock_guard<std::mutex> lock(TheParsedProfiles().mutex);
    ParsedProfile* parsed = nullptr;
    Load(ProfilePath(fileName), parsed);
    const ProfileFile& file = parsed->file;
    int found = FindKey(file, section, key);
    if (found < 0)
        return (UINT)defaultValue;
    std::string value = ReadValue(file.lines[(size_t)found].value);
    if (value.empty())
        return (UINT)defaultValue;
    size_t i = 0;
    bool negative = false;
    if (value[0] == '-' || value[0] == '+') {
        negative = value[0] == '-';
        ++i;
    }
    long long number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        number = number * 10 + (value[i] - '0');
        if (number > UINT_MAX)
            number = UINT_MAX; // keep going without overflowing
    }
    return (UINT)(negative ? -number : number);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName)
{
    std::string path = ProfilePath(fileName);
    if (path.empty())
        return FALSE;
    if (!section)
        return TRUE; // nothing is held back, so a flush has nothing to do

    std::lock_guard<std::mutex> lock(TheParsedProfiles().mutex);
    ParsedProfile* parsed = nullptr;
    LoadResult loaded = Load(path, parsed);
    if (loaded == LoadResult::Unreadable || loaded == LoadResult::TooLarge)
        return FALSE;
    ProfileFile& file = parsed->file;

    std::string sectionName = Trim(WithoutLineBreaks(section));
    int header = FindSection(file, sectionName);
    if (!key) {
        if (header < 0)
            return TRUE;
        // Every section of that name goes, with its lines.
        std::vector<ProfileLine> kept;
        bool inside = false;
        for (const ProfileLine& line : file.lines) {
            if (line.kind == ProfileLine::Section)
                inside = NamesEqual(line.name, sectionName);
            if (!inside)
                kept.push_back(line);
        }
        file.lines = std::move(kept);
        return Save(*parsed);
    }

    std::string keyName = Trim(WithoutLineBreaks(key));
    if (keyName.empty())
        return FALSE;
    if (!value) {
        // Every line of the key goes, so that none shows through afterwards.
        std::vector<size_t> keys = KeyLines(file, sectionName);
        bool changed = false;
        for (size_t k = keys.size(); k-- > 0;) {
            if (NamesEqual(file.lines[keys[k]].name, keyName)) {
                file.lines.erase(file.lines.begin() + (long)keys[k]);
                changed = true;
            }
        }
        return changed ? Save(*parsed) : TRUE;
    }

    std::string text = WithoutLineBreaks(value);
    int found = FindKey(file, sectionName, keyName);
    if (found >= 0) {
        ProfileLine& line = file.lines[(size_t)found];
        ProfileLine written = ParseLine(MakeKeyLine(line.name, text));
        // The value stands already: the file is left as it is (settings
        // written again on every paint cost no disk writes).
        if (written.text == line.text)
            return TRUE;
        line = std::move(written);
    } else if (header >= 0) {
        // After the section's last key, before the blank lines that part it
        // from the next section.
        size_t at = (size_t)header + 1;
        size_t end = SectionEnd(file, (size_t)header);
        for (size_t i = at; i < end; ++i) {
            if (file.lines[i].kind == ProfileLine::Key)
                at = i + 1;
        }
        file.lines.insert(file.lines.begin() + (long)at, ParseLine(MakeKeyLine(keyName, text)));
    } else {
        if (!file.lines.empty() && !Trim(file.lines.back().text).empty())
            file.lines.push_back(ParseLine(""));
        file.lines.push_back(ParseLine("[" + sectionName + "]"));
        file.lines.push_back(ParseLine(MakeKeyLine(keyName, text)));
    }

    // The configuration folder, like the Windows folder it stands for, is
    // expected to be there.
    if (IsBareName(fileName)) {
        std::error_code ignored;
        std::filesystem::create_directories(GetConfigFolder(), ignored);
    }
    return Save(*parsed);
}
