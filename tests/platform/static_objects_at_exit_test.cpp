// Window and menu objects in static storage outlive everything the
// platform sets up on first use. When the process ends without tearing
// them down (the X server gone, the toolkit calling exit, or the static
// application object going last), such an object is destroyed after the
// platform's other statics and must not reach what is gone.
#include "platform/windows/menu.h"
#include "platform/windows/wnd.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Set up before main, so destroyed after every static made later.
std::unique_ptr<CWnd> g_windowLeftAtExit;
std::unique_ptr<CMenu> g_menuLeftAtExit;

// The test folder is this process's own; exit skips its clean-up.
[[noreturn]] void ExitWithoutTearingDown()
{
    std::error_code ignored;
    std::filesystem::remove_all(TestRootFolder(), ignored);
    std::exit(0);
}

void CreateWindowAndExit()
{
    g_windowLeftAtExit = std::make_unique<CWnd>();
    if (!g_windowLeftAtExit->CreateEx(0, AfxRegisterWndClass(0), "left at exit", WS_OVERLAPPED, 0, 0, 50, 40,
                                      nullptr, nullptr))
        std::_Exit(3);
    ExitWithoutTearingDown();
}

void CreateMenuAndExit()
{
    g_menuLeftAtExit = std::make_unique<CMenu>();
    if (!g_menuLeftAtExit->CreatePopupMenu() || !g_menuLeftAtExit->AppendMenu(MF_STRING, 100, "&Open"))
        std::_Exit(3);
    ExitWithoutTearingDown();
}

TEST(StaticObjectsAtExit, StaticWindowObjectDestroyedAtExitLeavesItsWindow)
{
    // A fresh process, so that the window object is destroyed by the exit
    // handlers as in the program; under AddressSanitizer a registry gone
    // before it ends the process with an error report.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CreateWindowAndExit(), ::testing::ExitedWithCode(0), "");
}

TEST(StaticObjectsAtExit, StaticMenuObjectDestroyedAtExitFindsTheMenuRegistry)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CreateMenuAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace
