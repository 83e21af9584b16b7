/*
 * Works out the program's folders from environment variables with fixed fallbacks, and fills the
 * program folder from the shipped data. Nothing is cached: each call reads the environment again,
 * so a changed variable moves the folder from the next call on. PrepareProgramFolder joins the
 * parts: it creates the target, finds the shipped data beside the executable or at the built-in
 * path, and copies what is lacking.
 */
#include "platform/base/folders.h"

#include "platform/base/paths.h"
#include "platform/base/text_encoding.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one both come back as "", so callers test only for empty; a
// std::string must not be built from getenv's null.
std::string Environment(const char* name)
{
    const char* value = getenv(name);
    return value ? value : "";
}

// $XDG_..._HOME when it holds an absolute path (relative ones are invalid
// and ignored), else the fallback below the home folder.
std::string XdgFolder(const char* variable, const char* fallback)
{
    std::string value = Environment(variable);
    if (!value.empty() && value[0] == '/')
        return value;
    std::string home = Environment("HOME");
    if (home.empty())
        home = "/tmp";
    return home + "/" + fallback;
}

std::string ExecutablePath()
{
    std::error_code error;
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

// A name fit to be one component of a path.
std::string SafeName(const char* name)
{
    std::string s = name ? name : "";
    for (char& c : s) {
        if (c == '/' || c == '\\' || c == ':' || c == '\0')
            c = '_';
    }
    // Without this, ".." as a key would lead out of the configuration folder; it becomes "_.".
    if (!s.empty() && s[0] == '.')
        s[0] = '_';
    return s;
}

// A failed entry clears ok but the walk goes on, so one bad file does not keep the rest from being
// copied.
bool CopyMissingBelow(const fs::path& from, const fs::path& to)
{
    bool ok = true;
    std::error_code error;
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::string target = ResolveNativePath((to / name).string());
        // Kept apart from error, which the loop condition tests: a failure on one entry must not
        // end the listing.
        std::error_code status;
        if (it->is_directory(status)) {
            fs::create_directories(target, status);
            // The code is tested, not the result, because create_directories also returns false
            // when the folder already exists.
            if (status || !CopyMissingBelow(it->path(), target))
                ok = false;
        } else if (!fs::exists(target, status)) {
            fs::copy_file(it->path(), target, status);
            if (status)
                ok = false;
        }
    }
    return ok && !error;
}

// The folder a user-dirs.dirs line names for the key ("$HOME/..." or an
// absolute path), or "".
std::string UserDirFromFile(const std::string& file, const char* key, const std::string& home)
{
    FILE* stream = fopen(file.c_str(), "r");
    if (!stream)
        return std::string();
    std::string found;
    char line[1024];
    const std::string prefix = std::string(key) + "=\"";
    while (fgets(line, sizeof line, stream)) {
        std::string text = line;
        if (text.compare(0, prefix.size(), prefix) != 0)
            continue;
        const size_t end = text.find('"', prefix.size());
        if (end == std::string::npos)
            continue;
        std::string value = text.substr(prefix.size(), end - prefix.size());
        if (value.compare(0, 5, "$HOME") == 0)
            value = home + value.substr(5);
        // Trailing slashes go so that "$HOME/" equals the home folder when GetDocumentsFolder
        // compares the two.
        while (value.size() > 1 && value.back() == '/')
            value.pop_back();
        // No break here: when the key occurs twice, the last usable line wins.
        if (!value.empty() && value[0] == '/')
            found = value;
    }
    fclose(stream);
    return found;
}

bool IsExistingFolder(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

} // namespace

std::string GetDocumentsFolder()
{
    std::string home = Environment("HOME");
    if (home.empty())
        home = "/tmp";
    const std::string named =
        UserDirFromFile(XdgFolder("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR", home);
    // A user-dirs file that names the home folder itself means "none".
    if (IsExistingFolder(named) && fs::path(named) != fs::path(home))
        return named;
    if (IsExistingFolder(home + "/Documents"))
        return home + "/Documents";
    return home;
}

std::string GetProgramFolder()
{
    std::string home = Environment("TAVEL_HOME");
    // Taken as it stands; "/tavel" is added only to the XDG folder.
    if (!home.empty())
        return home;
    return XdgFolder("XDG_DATA_HOME", ".local/share") + "/tavel";
}

std::string GetConfigFolder()
{
    return XdgFolder("XDG_CONFIG_HOME", ".config") + "/tavel";
}

std::string GetTempFolder()
{
    std::error_code error;
    fs::path path = fs::temp_directory_path(error);
    // temp_directory_path reports an error when the folder it finds does not exist.
    return error ? std::string("/tmp") : path.string();
}

std::string GetShippedDataFolder()
{
    std::string executable = ExecutablePath();
    if (!executable.empty()) {
        // The /proc link gives the real file, so a start through a symbolic link still finds data
        // beside the executable itself.
        fs::path beside = fs::path(executable).parent_path() / "data";
        std::error_code error;
        if (fs::is_directory(beside, error))
            return beside.string();
    }
#ifdef TAVEL_SHIPPED_DATA_DIR
    return TAVEL_SHIPPED_DATA_DIR;
#else
    return {};
#endif
}

bool PrepareProgramFolder()
{
    std::string folder = GetProgramFolder();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error))
        return false;
    std::string shipped = GetShippedDataFolder();
    // Having no shipped data is no failure; the program folder exists by now.
    if (shipped.empty() || !fs::is_directory(shipped, error))
        return true;
    // Both paths may lead to one folder, which then has nothing to copy.
    if (fs::equivalent(shipped, folder, error))
        return true;
    return CopyMissingFiles(shipped, folder);
}

bool CopyMissingFiles(const std::string& from, const std::string& to)
{
    return CopyMissingBelow(from, to);
}

std::string GetRegistryProfilePath(const char* registryKey, const char* applicationName)
{
    std::string application = Utf8FromAnsi(SafeName(applicationName));
    if (application.empty())
        application = "tavel";
    // Separators become underscores, so a key is one folder, not a chain: "Software\Demo" gives
    // "Software_Demo".
    std::string key = Utf8FromAnsi(SafeName(registryKey));
    std::string folder = GetConfigFolder();
    if (!key.empty())
        folder += "/" + key;
    std::error_code ignored;
    // A failure here is not reported; the path is returned either way.
    fs::create_directories(folder, ignored);
    return WindowsPathFromNative(folder + "/" + application + ".ini");
}

UINT GetWindowsDirectory(char* buffer, UINT size)
{
    // GetConfigFolder only builds the path, so the folder need not exist yet.
    return CopyPathToBuffer(WindowsPathFromNative(GetConfigFolder()), buffer, size);
}
