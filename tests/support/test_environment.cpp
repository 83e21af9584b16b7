#include "support/test_environment.h"

#include "platform/framework/application_runtime.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {
std::string g_root;
}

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
    std::ofstream(TestConfigFolder() + "/tavel.ini") << "[Program Settings]\r\nBrowseFiles=0\r\n";
    setenv("TAVEL_HOME", TestProgramFolder().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_root + "/config").c_str(), 1);
    PlatformStartupOnFirstUse(argc, argv);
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
