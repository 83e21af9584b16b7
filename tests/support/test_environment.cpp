#include "support/test_environment.h"

#include "platform/base/folders.h"
#include "platform/framework/application_runtime.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {
std::string g_root;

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
} // namespace

void PrepareTestEnvironment(int& argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "tavel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the test folder");
    g_root = pattern;
    std::filesystem::create_directories(TestProgramFolder());
    std::filesystem::create_directories(TestConfigFolder());
    // The open commands show the standard file dialog, which the tests
    // answer through their hooks; tests of the program's own Browse dialog
    // switch it on.
    std::ofstream(TestConfigFolder() + "/tavel.ini") << "[Program Settings]\r\nBrowseFiles=0\r\nBrowseMotifs=0\r\nBrowseBorders=0\r\n";
    setenv("TAVEL_HOME", TestProgramFolder().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_root + "/config").c_str(), 1);
    PlatformStartupOnFirstUse(argc, argv);
    RemoveShippedThreadData();
}

void RemoveShippedThreadData()
{
    std::error_code ignored;
    for (const std::string& name : ShippedThreadDataNames())
        std::filesystem::remove(TestProgramFolder() + "/" + name, ignored);
}

void InstallShippedThreadData()
{
    std::error_code ignored;
    for (const std::string& name : ShippedThreadDataNames())
        std::filesystem::copy_file(GetShippedDataFolder() + "/" + name, TestProgramFolder() + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
}

void CleanUpTestEnvironment()
{
    PlatformShutdown();
    if (g_root.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(g_root, ignored);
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
