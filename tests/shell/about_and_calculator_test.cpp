// The About box, the sibling calculator and the web pages, reached through
// the main frame's menus as a user reaches them.
#include "shell/product.h"
#include "shell/sibling_calculator.h"
#include "shell/web_pages.h"
#include "shell_fixture.h"

#include "platform/framework/desktop_services.h"
#include "platform/windows/window.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class AboutAndCalculatorTest : public ShellTest {
protected:
    void TearDown() override
    {
        for (HWND window : stand_ins)
            if (IsWindow(window))
                DestroyWindow(window);
        ShellTest::TearDown();
    }

    static void InstallCalculator() { std::ofstream(TestProgramFolder() + "/" + kCalculatorFile) << "MZ"; }

    // A top-level window of the calculator's kind, standing in for the
    // calculator's own main window.
    HWND StandIn(const char* title)
    {
        HWND window = CreateWindowEx(0, "STATIC", title, WS_POPUP | WS_VISIBLE, 0, 0, 80, 40, nullptr, nullptr,
                                     nullptr, nullptr);
        stand_ins.push_back(window);
        return window;
    }

    bool ViewItemChecked(int id)
    {
        HMENU menu = Menu();
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[40] = {};
            GetMenuString(menu, (UINT)i, text, sizeof text, MF_BYPOSITION);
            if (std::string(text) == "&View") {
                HMENU view = GetSubMenu(menu, i);
                frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)view, 0);
                return (GetMenuState(view, (UINT)id, MF_BYCOMMAND) & MF_CHECKED) != 0;
            }
        }
        ADD_FAILURE() << "no View menu";
        return false;
    }

    std::vector<HWND> stand_ins;
};

TEST_F(AboutAndCalculatorTest, AboutBoxOpensFromTheHelpMenuOnTheProductsTemplate)
{
    std::vector<UINT> shown;
    ModalRecorder recorder([&shown](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        shown.push_back(request.id);
        SendMessage(request.window, WM_COMMAND, IDOK, 0);
        return IDOK;
    });
    // Without a design the frame's Help menu has the About entry.
    ASSERT_TRUE(MenuIds().count(4046));
    ASSERT_TRUE(Choose(4046));
    // With a design: the entry of the product the program runs as.
    ASSERT_TRUE(Choose(4093));
    EXPECT_TRUE(MenuIds().count(4529));
    EXPECT_FALSE(MenuIds().count(4530));
    ASSERT_TRUE(Choose(4529));
    // The lace product has its own box.
    SetProductIdentity(kProductLace);
    frame->SendMessage(WM_COMMAND, 4530, 0);
    Pump();
    SetProductIdentity(kProductCrossStitch);
    // 150 is the New Design dialog of the design made on the way.
    EXPECT_EQ(shown, (std::vector<UINT>{100, 150, 100, 101}));
}

TEST_F(AboutAndCalculatorTest, CalculatorEntriesNeedTheCalculatorInTheProgramFolder)
{
    ASSERT_TRUE(Choose(4093));
    EXPECT_FALSE(MenuIds().count(4344));
    InstallCalculator();
    ASSERT_TRUE(Choose(4218));
    EXPECT_TRUE(MenuIds().count(4344));
}

TEST_F(AboutAndCalculatorTest, TheFirstWindowTitledAsTheCalculatorInAnyCaseIsIt)
{
    EXPECT_EQ(FindCalculatorWindow(), nullptr);
    StandIn("Tallimer 2");
    HWND first = StandIn("tALLIMER");
    StandIn("Tallimer");
    EXPECT_EQ(FindCalculatorWindow(), first);
}

TEST_F(AboutAndCalculatorTest, TallimerCommandClosesARunningCalculatorAndTheMenuShowsIt)
{
    InstallCalculator();
    ASSERT_TRUE(Choose(4093));
    HWND calculator = StandIn("Tallimer");
    EXPECT_TRUE(ViewItemChecked(4344));
    ASSERT_TRUE(Choose(4344));
    EXPECT_FALSE(IsWindow(calculator));
    EXPECT_FALSE(ViewItemChecked(4344));
}

TEST_F(AboutAndCalculatorTest, BringingUpTheCalculatorRestoresTheRunningOne)
{
    HWND calculator = StandIn("Tallimer");
    ShowWindow(calculator, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(calculator));
    frame->SendMessage(WM_COMMAND, 4345, 0);
    Pump();
    EXPECT_TRUE(IsWindow(calculator));
    EXPECT_FALSE(IsIconic(calculator));
}

TEST_F(AboutAndCalculatorTest, ACalculatorThatCannotBeStartedIsReported)
{
    // The test desktop opens nothing, as a desktop without a program for
    // the calculator's kind of file.
    InstallCalculator();
    ASSERT_TRUE(Choose(4093));
    ExpectMessageBox box("The calculator " + ProgramFile(kCalculatorFile) + " could not be started.", IDOK);
    ASSERT_TRUE(Choose(4344));
}

TEST_F(AboutAndCalculatorTest, AWebPageThatCannotBeOpenedIsReported)
{
    ASSERT_TRUE(Choose(4093));
    ASSERT_TRUE(MenuIds().count(4772));
    EXPECT_FALSE(MenuIds().count(4773));
    ExpectMessageBox box(std::string("The web page ") + kTavellePage + " could not be opened.", IDOK);
    ASSERT_TRUE(Choose(4772));
}

TEST_F(AboutAndCalculatorTest, OnlyAddressesAndPagesGoToTheBrowser)
{
    std::ofstream(TestProgramFolder() + "/notes.txt") << "text";
    for (const std::string& refused : {std::string(), ProgramFile("notes.txt"), ProgramFile("missing.htm")})
        EXPECT_FALSE(OpenInBrowser(refused.c_str(), SW_SHOWNORMAL)) << refused;
    EXPECT_FALSE(OpenInBrowser(nullptr, SW_SHOWNORMAL));
}

} // namespace

namespace {

// The desktop's file types asked through a stand-in "xdg-mime" on PATH that
// answers what the case says; $BROWSER and PATH are put back afterwards.
TEST(DesktopBrowser, ABrowserIsFoundOnlyWhenTheDesktopNamesOne)
{
    const std::string folder = TestRootFolder() + "/fake-bin";
    std::filesystem::create_directories(folder);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const char* oldBrowser = std::getenv("BROWSER");
    const std::string keptBrowser = oldBrowser ? oldBrowser : "";
    unsetenv("BROWSER");
    setenv("PATH", (folder + ":" + oldPath).c_str(), 1);
    struct Case {
        const char* answer;
        BOOL found;
    } cases[] = {{"firefox-esr.desktop", TRUE}, {"", FALSE}};
    for (const Case& c : cases) {
        {
            std::ofstream script(folder + "/xdg-mime");
            script << "#!/bin/sh\n" << (*c.answer ? std::string("echo ") + c.answer + "\n" : std::string("exit 0\n"));
        }
        std::filesystem::permissions(folder + "/xdg-mime", std::filesystem::perms::owner_all);
        EXPECT_EQ(DesktopHasBrowserFor("https"), c.found) << c.answer;
        // With no browser named, opening the address is refused.
        if (!c.found) {
            EXPECT_FALSE(OpenAddressInBrowser(kTavellePage));
        }
    }
    // $BROWSER names one whatever the file types say.
    setenv("BROWSER", "lynx", 1);
    EXPECT_TRUE(DesktopHasBrowserFor("https"));
    if (oldBrowser)
        setenv("BROWSER", keptBrowser.c_str(), 1);
    else
        unsetenv("BROWSER");
    setenv("PATH", oldPath.c_str(), 1);
    std::filesystem::remove_all(folder);
}

} // namespace
