// The program under a virtual X server: started with a design file, it
// shows the design in a maximised window of a maximised main frame with its
// toolbars and the information bar; a second copy started beside it sees
// the first. The picture is saved beside the test (shell_screen.bmp).
//
// The test program runs itself again under xvfb-run with the X platform;
// that inner run does the work and starts the second copy.
#include "document/active_design.h"
#include "platform/framework/single_instance.h"
#include "platform/framework/view.h"
#include "platform/windows/sys_colors.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"
#include "shell/document_bridge.h"
#include "shell/info_bar.h"
#include "shell_fixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

std::string Self()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

bool SaveBitmap(const WindowImage& image, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    const int rowBytes = (image.width * 3 + 3) & ~3;
    auto put32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.put('B').put('M');
    put32((uint32_t)(54 + rowBytes * image.height));
    put32(0);
    put32(54);
    put32(40);
    put32((uint32_t)image.width);
    put32((uint32_t)image.height);
    put16(1);
    put16(24);
    for (int i = 0; i < 6; ++i)
        put32(0);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const COLORREF c = image.At(x, y);
            out.put((char)GetBValue(c)).put((char)GetGValue(c)).put((char)GetRValue(c));
        }
        for (int pad = image.width * 3; pad < rowBytes; ++pad)
            out.put(0);
    }
    return out.good();
}

void Settle(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        if (CWinApp* app = AfxGetApp())
            app->OnIdle(0);
        PumpPendingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

// Long by nature (several seconds): it starts an X server and the program
// twice under it, as a user's desktop would.
TEST(ShellScreen, TheProgramShowsADesignGivenOnItsCommandLineUnderXvfb)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    const std::string picture = (std::filesystem::current_path() / "shell_screen.bmp").string();
    std::filesystem::remove(picture);
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 TAVEL_XVFB_INNER='" + picture +
                                "' xvfb-run -a -s '-screen 0 1024x768x24' '" + Self() +
                                "' --gtest_filter=ShellScreen.Inner -platform xcb >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(picture));
}

TEST(ShellScreen, Inner)
{
    const char* picture = std::getenv("TAVEL_XVFB_INNER");
    if (!picture)
        GTEST_SKIP() << "run by the test above under a virtual X server";
    // A design file made beforehand, as a user's would be.
    const std::string native = TestRootFolder() + "/rose garden.wxs";
    {
        CTavelDoc document;
        SetActiveDocument(&document);
        SetActiveDesignSize(60, 40);
        for (int x = 10; x < 30; ++x)
            document.SetCellAt(x, 12, CCell(1));
        ASSERT_TRUE(WriteDocumentFile(&document, WindowsPathFromNative(native).c_str()));
        SetActiveDocument(nullptr);
    }

    AfxSetCommandLineArguments({native});
    CTavelApp app;
    app.InitApplication();
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    Settle(60);

    EXPECT_TRUE(frame->IsZoomed());
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetWidth(), 60);
    EXPECT_EQ(std::string(document->GetPathName()), WindowsPathFromNative(native));
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->IsMaximized());

    CRect client, standard, stitches, info, view;
    frame->GetClientRect(&client);
    frame->GetStandardToolBar().GetWindowRect(&standard);
    frame->ScreenToClient(&standard);
    frame->GetStitchesToolBar()->GetWindowRect(&stitches);
    frame->ScreenToClient(&stitches);
    GetInfoBar()->GetWindowRect(&info);
    frame->ScreenToClient(&info);
    child->GetActiveView()->GetWindowRect(&view);
    frame->ScreenToClient(&view);
    EXPECT_TRUE(frame->GetStandardToolBar().IsVisible());
    EXPECT_TRUE(frame->GetStitchesToolBar()->IsVisible());
    EXPECT_LT(standard.top, view.top);
    EXPECT_LT(stitches.top, view.top);
    EXPECT_EQ(info.bottom, client.bottom);
    EXPECT_EQ(info.Height(), 2 * GetSystemCharHeight() + 16);
    EXPECT_LE(view.bottom, info.top);
    EXPECT_GT(view.Width(), client.Width() / 2);

    WindowImage image = CaptureWindow(frame->m_hWnd);
    ASSERT_EQ(image.width, client.Width());
    EXPECT_TRUE(SaveBitmap(image, picture));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(image.At(client.right - 4, standard.top + standard.Height() / 2), face);
    // The position pane is framed: not all face colour.
    HWND pane = GetDlgItem(GetInfoBar()->m_hWnd, kPositionPane);
    CRect paneRect;
    ::GetWindowRect(pane, &paneRect);
    frame->ScreenToClient(&paneRect);
    int framed = 0;
    for (int x = paneRect.left; x < paneRect.right; ++x)
        framed += image.At(x, paneRect.top + 2) != face;
    EXPECT_GT(framed, paneRect.Width() / 2);

    // A second copy of the program sees this one.
    const std::string second = "TAVEL_FIRST_CONFIG='" + std::string(std::getenv("XDG_CONFIG_HOME")) + "' '" + Self() +
                               "' --gtest_filter=ShellScreen.SecondCopy -platform xcb >/dev/null 2>&1";
    EXPECT_EQ(std::system(second.c_str()), 0);
    EXPECT_EQ(CountProgramInstances(), 1);

    document->SetChanged(FALSE);
    frame->DestroyWindow();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

TEST(ShellScreen, SecondCopy)
{
    const char* firstConfig = std::getenv("TAVEL_FIRST_CONFIG");
    if (!firstConfig)
        GTEST_SKIP() << "started by the inner test as a second copy of the program";
    // The running copies are found through the configuration folder.
    setenv("XDG_CONFIG_HOME", firstConfig, 1);
    AfxSetCommandLineArguments({});
    CTavelApp app;
    app.InitApplication();
    ASSERT_TRUE(app.InitInstance());
    Settle(4);
    EXPECT_EQ(CountProgramInstances(), 2);
    GetMainFrame()->DestroyWindow();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

} // namespace
