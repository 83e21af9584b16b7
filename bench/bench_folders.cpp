/*
 * Makes uniquely named folders for a benchmark run and points the program at them through
 * environment variables. MakeBenchRunFolder has to come first: it records the run's folder, inside
 * which the later folders are made. Until then MakeBenchFolder returns an empty string and makes
 * nothing.
 */
#include "bench_folders.h"

#include "platform/base/folders.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace {

std::string g_benchRunFolder;

std::string MakeUniqueFolder(const std::filesystem::path& parent, const char* prefix)
{
    std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and pattern then
    // holds the real name. A null result becomes an empty string.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void UseProgramFolders(const std::string& folder)
{
    std::filesystem::create_directories(folder + "/program");
    std::filesystem::create_directories(folder + "/config");
    // The final 1 replaces a value already set, so a later MakeBenchProgramFolders call takes over
    // from the run's folders and stays in force afterwards.
    setenv("TAVEL_HOME", (folder + "/program").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    // The shipped symbols, charts and settings files the program expects.
    PrepareProgramFolder();
}

} // namespace

std::string MakeBenchRunFolder()
{
    const std::string folder = MakeUniqueFolder(std::filesystem::temp_directory_path(), "tavel-bench");
    if (folder.empty())
        throw std::runtime_error("cannot create the benchmark folder");
    g_benchRunFolder = folder;
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    // Without one the toolkit makes a runtime folder of its own in the
    // temporary folder and leaves it there; it must be private.
    if (!std::getenv("XDG_RUNTIME_DIR") && mkdir((folder + "/runtime").c_str(), 0700) == 0)
        setenv("XDG_RUNTIME_DIR", (folder + "/runtime").c_str(), 1);
    UseProgramFolders(folder);
    return folder;
}

const std::string& BenchRunFolder()
{
    return g_benchRunFolder;
}

std::string MakeBenchFolder(const char* prefix)
{
    return g_benchRunFolder.empty() ? std::string() : MakeUniqueFolder(g_benchRunFolder, prefix);
}

std::string MakeBenchProgramFolders(const char* prefix)
{
    const std::string folder = MakeBenchFolder(prefix);
    if (!folder.empty())
        UseProgramFolders(folder);
    return folder;
}
