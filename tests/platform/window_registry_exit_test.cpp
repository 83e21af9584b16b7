// A window object in static storage outlives everything the platform
// sets up on first use. When the process ends without tearing its windows
// down (the X server gone, the toolkit calling exit), such an object is
// destroyed last and still unregisters its window; the registry must be
// there for it.
#include "platform/windows/wnd.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Set up before main, so destroyed after every static made later.
std::unique_ptr<CWnd> g_windowLeftAtExit;

void CreateWindowAndExit()
{
    g_windowLeftAtExit = std::make_unique<CWnd>();
    if (!g_windowLeftAtExit->CreateEx(0, AfxRegisterWndClass(0), "left at exit", WS_OVERLAPPED, 0, 0, 50, 40,
                                      nullptr, nullptr))
        std::_Exit(3);
    // The test folder is this process's own; exit skips its clean-up.
    std::error_code ignored;
    std::filesystem::remove_all(TestRootFolder(), ignored);
    std::exit(0);
}

TEST(WindowRegistryExit, StaticWindowObjectDestroyedAtExitLeavesItsWindow)
{
    // A fresh process, so that the window object is destroyed by the exit
    // handlers as in the program; under AddressSanitizer a registry gone
    // before it ends the process with an error report.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CreateWindowAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace
