#include "support/test_environment.h"

#include "foundation/config_file.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "foundation/view_settings.h"
#include "platform/base/folders.h"
#include "platform/framework/application_runtime.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const kTestFolderOwnerFile = ".owner";

namespace {
std::string g_root;
// Held open, locked, for as long as this program runs: the kernel lets go
// of the lock however the program ends, so a later run can tell that a
// folder left behind has no owner any more.
int g_ownerLock = -1;

constexpr char kTestFolderPrefix[] = "tavel-test-";

// "tavel-test-" and the six letters or digits mkdtemp puts after it.
bool IsTestFolderName(const std::string& name)
{
    const size_t prefix = sizeof kTestFolderPrefix - 1;
    if (name.size() != prefix + 6 || name.compare(0, prefix, kTestFolderPrefix) != 0)
        return false;
    for (size_t i = prefix; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Marks the new folder as ours: the lock is taken before the file gets its
// name, so that no other run's clean-up can find it unlocked in between.
void LockTestFolder(const std::string& root)
{
    const std::string unnamed = root + "/.owner-new";
    g_ownerLock = open(unnamed.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (g_ownerLock < 0 || flock(g_ownerLock, LOCK_EX | LOCK_NB) != 0
        || rename(unnamed.c_str(), (root + "/" + kTestFolderOwnerFile).c_str()) != 0)
        throw std::runtime_error("cannot mark the test folder as owned");
}

// Whether a folder's owner lock exists and no live process holds it; a
// missing lock file answers through `marked`.
bool OwnerIsGone(const std::string& folder, bool& marked)
{
    const int fd = open((folder + "/" + kTestFolderOwnerFile).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    marked = fd >= 0;
    if (!marked)
        return false;
    const bool gone = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return gone;
}

// A folder from before owner locks looks like one the test support made
// (only its program and configuration folders in it) and nothing in those
// has changed for `age` seconds.
bool IsAbandonedUnmarkedFolder(const std::string& folder, long age)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name != "program" && name != "config")
            return false;
    }
    if (error)
        return false;
    const time_t now = time(nullptr);
    for (const char* inside : {"", "/program", "/config", "/config/tavel", "/config/tavel/tavel.ini"}) {
        struct stat info;
        if (lstat((folder + inside).c_str(), &info) == 0 && now - info.st_mtime < age)
            return false;
    }
    return true;
}

// The makers' thread charts and palettes shipped in data/, by name.
std::vector<std::string> ShippedThreadDataNames()
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& file : std::filesystem::directory_iterator(GetShippedDataFolder(), ignored)) {
        const std::string extension = file.path().extension().string();
        if (extension == ".LST" || extension == ".tvp")
            names.push_back(file.path().filename().string());
    }
    return names;
}
// The settings file every test starts with. The open commands show the
// standard file dialog, which the tests answer through their hooks; tests of
// the program's own Browse dialog switch it on.
void WriteFirstTestSettings()
{
    std::ofstream(TestConfigFolder() + "/tavel.ini", std::ios::binary | std::ios::trunc)
        << "[Program Settings]\r\nBrowseFiles=0\r\nBrowseMotifs=0\r\nBrowseBorders=0\r\n";
}
} // namespace

void ResetTestSettings()
{
    std::error_code ignored;
    std::filesystem::remove(TestProgramFolder() + "/tavel.cnf", ignored);
    WriteFirstTestSettings();
    ResetConfigStore();
    GetSettingsCache().Clear();
    ResetReadOnceSettings();
    ResetToolbarItemTable();
}

void PrepareTestEnvironment(int& argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "tavel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the test folder");
    g_root = pattern;
    LockTestFolder(g_root);
    RemoveStaleTestFolders(std::filesystem::temp_directory_path().string());
    std::filesystem::create_directories(TestProgramFolder());
    std::filesystem::create_directories(TestConfigFolder());
    WriteFirstTestSettings();
    setenv("TAVEL_HOME", TestProgramFolder().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_root + "/config").c_str(), 1);
    // The desktop's documents folder, so that no test looks at the home
    // folder of whoever runs it.
    std::filesystem::create_directories(TestDocumentsFolder());
    std::ofstream(g_root + "/config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << TestDocumentsFolder() << "\"\n";
    PlatformStartupOnFirstUse(argc, argv);
    RemoveShippedThreadData();
    RemoveShippedLibraries();
    RemoveShippedTemplates();
}

int RemoveStaleTestFolders(const std::string& parent, long unmarkedAge)
{
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (!IsTestFolderName(name))
            continue;
        // Only real folders of this user: a link is never followed.
        struct stat info;
        const std::string folder = entry.path().string();
        if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
            continue;
        bool marked = false;
        const bool gone = OwnerIsGone(folder, marked);
        if (marked ? !gone : !IsAbandonedUnmarkedFolder(folder, unmarkedAge))
            continue;
        std::error_code ignored;
        if (std::filesystem::remove_all(folder, ignored) > 0 && !ignored)
            ++removed;
    }
    return removed;
}

namespace {
void RemoveProgramFiles(const std::vector<std::string>& names)
{
    std::error_code ignored;
    for (const std::string& name : names)
        std::filesystem::remove(TestProgramFolder() + "/" + name, ignored);
}
} // namespace

void RemoveShippedThreadData()
{
    RemoveProgramFiles(ShippedThreadDataNames());
}

void InstallShippedThreadData()
{
    std::error_code ignored;
    for (const std::string& name : ShippedThreadDataNames())
        std::filesystem::copy_file(GetShippedDataFolder() + "/" + name, TestProgramFolder() + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
}

std::vector<std::string> ShippedLibraryNames()
{
    return {"motifhdr.dat", "motifdat.dat", "rpthdr.dat", "rptdat.dat", "bdrhdr.dat", "bdrdat.dat", "tavel.pls", "tavel.lls"};
}

void RemoveShippedLibraries()
{
    RemoveProgramFiles(ShippedLibraryNames());
}

namespace {
const std::vector<std::string> kShippedTemplateNames = {"tavel.tpl", "lostrel.tpl", "dunmark.tpl"};
} // namespace

void RemoveShippedTemplates()
{
    RemoveProgramFiles(kShippedTemplateNames);
}

void InstallShippedTemplates()
{
    std::error_code ignored;
    for (const std::string& name : kShippedTemplateNames)
        std::filesystem::copy_file(GetShippedDataFolder() + "/" + name, TestProgramFolder() + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
}

namespace {
std::set<std::string> ProgramFolderEntries()
{
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(TestProgramFolder(), ignored))
        names.insert(entry.path().filename().string());
    return names;
}
} // namespace

ProgramFolderAdditionsRemover::ProgramFolderAdditionsRemover() : m_before(ProgramFolderEntries()) {}

ProgramFolderAdditionsRemover::~ProgramFolderAdditionsRemover()
{
    for (const std::string& name : ProgramFolderEntries())
        if (!m_before.count(name)) {
            std::error_code ignored;
            std::filesystem::remove_all(TestProgramFolder() + "/" + name, ignored);
        }
}

void CleanUpTestEnvironment()
{
    PlatformShutdown();
    if (g_root.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(g_root, ignored);
    if (g_ownerLock >= 0)
        close(g_ownerLock);
    g_ownerLock = -1;
}

const std::string& TestRootFolder()
{
    return g_root;
}

std::string TestProgramFolder()
{
    return g_root + "/program";
}

std::string TestConfigFolder()
{
    return g_root + "/config/tavel";
}

std::string TestDocumentsFolder()
{
    return g_root + "/documents";
}
