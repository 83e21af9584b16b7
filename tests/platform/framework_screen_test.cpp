// A real window under a virtual X server: the main frame with its menu,
// a docked toolbar, a status bar and a maximised child window with a
// scroll view and its scroll bars. The picture is saved beside the test
// (framework_screen.bmp); the bars are checked for their sizes, the
// buttons for their pictures and the view for its scroll bars.
//
// The test program runs itself again under xvfb-run with the X platform;
// that inner run does the work.
#include "platform/gdi/cdc.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/keyboard_state.h"
#include "platform/framework/mdi_frame.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/scroll_bars.h"
#include "platform/framework/scroll_view.h"
#include "platform/framework/status_bar.h"
#include "platform/windows/sys_colors.h"
#include "platform/framework/toolbar.h"
#include "platform/framework/win_app.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"
#include "platform/windows/dialog.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/message_box.h"
#include "resources/dialog_templates.h"

#include "bars_frame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

class CScreenDoc : public CDocument {
    DECLARE_DYNCREATE(CScreenDoc)
};
IMPLEMENT_DYNCREATE(CScreenDoc, CDocument)

class CScreenView : public CScrollView {
    DECLARE_DYNCREATE(CScreenView)
public:
    void OnInitialUpdate() override { SetScrollSizes(MM_TEXT, CSize(2000, 2000)); }
    void OnDraw(CDC* dc) override { dc->FillSolidRect(0, 0, 2000, 2000, RGB(255, 255, 255)); }
};
IMPLEMENT_DYNCREATE(CScreenView, CScrollView)

class CScreenChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CScreenChild)
protected:
    BOOL PreCreateWindow(CREATESTRUCT& create) override
    {
        create.style |= WS_MAXIMIZE;
        return CMDIChildWnd::PreCreateWindow(create);
    }
};
IMPLEMENT_DYNCREATE(CScreenChild, CMDIChildWnd)

class CScreenFrame : public CBarsFrame {
public:
    CScreenFrame() : CBarsFrame(WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER) {}
};

bool SaveBitmap(const WindowImage& image, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    int rowBytes = (image.width * 3 + 3) & ~3;
    auto put32 = [&](uint32_t v) { out.put((char)(v & 255)).put((char)((v >> 8) & 255)).put((char)((v >> 16) & 255)).put((char)(v >> 24)); };
    auto put16 = [&](uint16_t v) { out.put((char)(v & 255)).put((char)(v >> 8)); };
    out.put('B').put('M');
    put32(54 + (uint32_t)(rowBytes * image.height));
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
            COLORREF c = image.At(x, y);
            out.put((char)GetBValue(c)).put((char)GetGValue(c)).put((char)GetRValue(c));
        }
        for (int pad = image.width * 3; pad < rowBytes; ++pad)
            out.put(0);
    }
    return out.good();
}

// This test and the dialogs' below are long by nature (several seconds
// each): each starts an X server and this program again under it.
TEST(FrameworkScreen, MainFrameWithMenuToolbarStatusBarAndScrollViewUnderXvfb)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string picture = (std::filesystem::current_path() / "framework_screen.bmp").string();
    std::filesystem::remove(picture);
    // The X platform's D-Bus library keeps an allocation for the process's
    // life; leaks of the framework are checked by the offscreen tests.
    std::string command = "ASAN_OPTIONS=detect_leaks=0 TAVEL_XVFB_INNER='" + picture + "' xvfb-run -a -s '-screen 0 1024x768x24' '" + self +
                          "' --gtest_filter=FrameworkScreen.Inner -platform xcb >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(picture));
}

// Runs one inner test of this program under a virtual X server.
int RunUnderXvfb(const std::string& filter, const std::string& pictureFolder)
{
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command = "ASAN_OPTIONS=detect_leaks=0 TAVEL_XVFB_INNER='" + pictureFolder +
                          "' xvfb-run -a -s '-screen 0 1024x768x24' '" + self + "' --gtest_filter=" + filter +
                          " -platform xcb >/dev/null 2>&1";
    return std::system(command.c_str());
}

INT_PTR QuietDialogProcedure(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// Three of the larger dialogs as a user sees them; the pictures are saved
// beside the test (dialog_<id>.bmp) to be looked at.
constexpr int kScreenDialogs[] = {217, 278, 320};

TEST(FrameworkScreen, LargeDialogsUnderXvfb)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    std::string folder = std::filesystem::current_path().string();
    for (int id : kScreenDialogs)
        std::filesystem::remove(folder + "/dialog_" + std::to_string(id) + ".bmp");
    EXPECT_EQ(RunUnderXvfb("FrameworkScreen.DialogsInner", folder), 0);
    for (int id : kScreenDialogs)
        EXPECT_TRUE(std::filesystem::exists(folder + "/dialog_" + std::to_string(id) + ".bmp")) << id;
}

TEST(FrameworkScreen, DialogsInner)
{
    const char* folder = std::getenv("TAVEL_XVFB_INNER");
    if (!folder)
        GTEST_SKIP() << "run by the test above under a virtual X server";
    RegisterProgramDialogTemplates();
    for (int id : kScreenDialogs) {
        const DialogTemplate* dialogTemplate = FindDialogTemplate(id);
        ASSERT_NE(dialogTemplate, nullptr);
        HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(id), nullptr, QuietDialogProcedure);
        ASSERT_NE(dialog, nullptr);
        ShowWindow(dialog, SW_SHOW);
        for (int i = 0; i < 10; ++i) {
            PumpPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        RECT client{};
        GetClientRect(dialog, &client);
        RECT expected{0, 0, dialogTemplate->cx, dialogTemplate->cy};
        MapDialogRect(dialog, &expected);
        EXPECT_EQ(client.right, expected.right) << id;
        EXPECT_EQ(client.bottom, expected.bottom) << id;
        WindowImage image = CaptureWindow(dialog);
        EXPECT_TRUE(SaveBitmap(image, std::string(folder) + "/dialog_" + std::to_string(id) + ".bmp"));
        // The OK button shows its label: dark pixels in its middle.
        RECT ok{};
        GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&ok), 2);
        int dark = 0;
        for (int y = ok.top + 3; y < ok.bottom - 3; ++y)
            for (int x = ok.left + 3; x < ok.right - 3; ++x)
                dark += GetRValue(image.At(x, y)) < 100;
        EXPECT_GT(dark, 5) << id;
        DestroyWindow(dialog);
    }
}

TEST(FrameworkScreen, Inner)
{
    const char* picture = std::getenv("TAVEL_XVFB_INNER");
    if (!picture)
        GTEST_SKIP() << "run by the test above under a virtual X server";
    CWinApp app("ScreenTest");
    app.InitApplication();
    auto* docTemplate = new CMultiDocTemplate(240, RUNTIME_CLASS(CScreenDoc), RUNTIME_CLASS(CScreenChild),
                                              RUNTIME_CLASS(CScreenView));
    app.AddDocTemplate(docTemplate);
    auto* frame = new CScreenFrame;
    ASSERT_TRUE(frame->LoadFrame(240));
    app.m_pMainWnd = frame;
    frame->MoveWindow(0, 0, 800, 600);
    frame->ShowWindow(SW_SHOW);
    CDocument* document = docTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(document, nullptr);
    for (int i = 0; i < 20; ++i) {
        app.OnIdle(0);
        PumpPendingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }

    CRect client, toolbar, status, view;
    frame->GetClientRect(&client);
    frame->m_toolBar.GetWindowRect(&toolbar);
    frame->ScreenToClient(&toolbar);
    frame->m_statusBar.GetWindowRect(&status);
    frame->ScreenToClient(&status);
    int menuHeight = LayoutMenuBar(frame->m_hWnd);
    EXPECT_GT(menuHeight, 10);
    EXPECT_EQ(toolbar.top, menuHeight);
    EXPECT_EQ(toolbar.Width(), client.Width());
    EXPECT_EQ(toolbar.Height(), 26);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_EQ(status.Width(), client.Width());
    EXPECT_GE(status.Height(), 16);
    EXPECT_LE(status.Height(), 30);
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    CView* active = child->GetActiveView();
    ASSERT_NE(active, nullptr);
    active->GetWindowRect(&view);
    frame->ScreenToClient(&view);
    EXPECT_EQ(view.top, toolbar.bottom);
    EXPECT_EQ(view.bottom, status.top);
    // The view is larger than its window: both bars show beside its
    // client area.
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_TRUE(IsWindowScrollBarShown(active->m_hWnd, SB_HORZ));
    EXPECT_TRUE(IsWindowScrollBarShown(active->m_hWnd, SB_VERT));
    CRect viewClient;
    active->GetClientRect(&viewClient);
    EXPECT_EQ(viewClient.Width(), view.Width() - bar);
    EXPECT_EQ(viewClient.Height(), view.Height() - bar);

    WindowImage image = CaptureWindow(frame->m_hWnd);
    ASSERT_EQ(image.width, client.Width());
    ASSERT_EQ(image.height, client.Height());
    EXPECT_TRUE(SaveBitmap(image, picture));
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(image.At(client.right - 4, toolbar.top + toolbar.Height() / 2), face);
    EXPECT_EQ(image.At(client.right - 8, status.top + status.Height() / 2), face);
    EXPECT_EQ(image.At(view.CenterPoint().x, view.CenterPoint().y), RGB(255, 255, 255));
    // The bars and the square between them are drawn over the view's edges.
    EXPECT_NE(image.At(view.right - bar / 2, view.CenterPoint().y), RGB(255, 255, 255));
    EXPECT_NE(image.At(view.CenterPoint().x, view.bottom - bar / 2), RGB(255, 255, 255));
    EXPECT_EQ(image.At(view.right - bar / 2, view.bottom - bar / 2), face);
    // A click on the track below the thumb scrolls the view down a page.
    RECT pageDown;
    ASSERT_TRUE(GetWindowScrollBarPartRect(active->m_hWnd, SB_VERT, SB_PAGEDOWN, &pageDown));
    SimulateClickAt(active->m_hWnd, (pageDown.left + pageDown.right) / 2, (pageDown.top + pageDown.bottom) / 2);
    EXPECT_GT(static_cast<CScrollView*>(active)->GetScrollPosition().y, 0);
    // Every button shows its picture: pixels other than the face colour.
    ASSERT_GT(frame->m_toolBar.GetCount(), 0);
    for (int index = 0; index < frame->m_toolBar.GetCount(); ++index) {
        if (frame->m_toolBar.GetButtonStyle(index) & TBBS_SEPARATOR)
            continue;
        CRect button;
        frame->m_toolBar.GetItemRect(index, &button);
        button.OffsetRect(toolbar.left, toolbar.top);
        int drawn = 0;
        for (int y = button.top + 2; y < button.bottom - 2; ++y)
            for (int x = button.left + 2; x < button.right - 2; ++x)
                drawn += image.At(x, y) != face;
        EXPECT_GT(drawn, 10) << "button " << index;
    }

    // Full screen on a real window system: frameless over the whole
    // screen, then back where it was.
    CRect before;
    frame->GetWindowRect(&before);
    frame->SetFullScreen(TRUE);
    for (int i = 0; i < 10; ++i) {
        PumpPendingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    CRect full;
    frame->GetClientRect(&full);
    frame->ClientToScreen(&full);
    EXPECT_EQ(full, CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    EXPECT_TRUE(IsWindowVisible(frame->m_hWnd));
    frame->SetFullScreen(FALSE);
    PumpPendingMessages();
    CRect after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(after, before);

    // Cascaded document windows show their frames: the active one's
    // caption in the active colour, the other's in the inactive one. The
    // picture is saved beside the first (framework_mdi.bmp).
    ASSERT_NE(docTemplate->OpenDocumentFile(nullptr), nullptr);
    frame->MDICascade();
    for (int i = 0; i < 10; ++i) {
        app.OnIdle(0);
        PumpPendingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    WindowImage cascaded = CaptureWindow(frame->m_hWnd);
    std::string mdiPicture = picture;
    mdiPicture.replace(mdiPicture.rfind("framework_screen"), 16, "framework_mdi");
    EXPECT_TRUE(SaveBitmap(cascaded, mdiPicture));
    const std::vector<CMDIChildWnd*>& children = frame->GetChildren();
    ASSERT_EQ(children.size(), 2u);
    for (CMDIChildWnd* each : children) {
        CRect place;
        each->GetWindowRect(&place);
        frame->ScreenToClient(&place);
        CRect inside;
        each->GetClientRect(&inside);
        EXPECT_LT(inside.Height(), place.Height() - 18);
        // Halfway along the caption, in its middle.
        COLORREF caption = cascaded.At(place.CenterPoint().x + 40, place.top + 4 + 9);
        EXPECT_EQ(caption, GetSysColor(each == frame->MDIGetActive() ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    }
    frame->DestroyWindow();
}

// Under a window manager, a window shown and destroyed again within one
// piece of work (the status window of a print to file) was activated by
// the toolkit only after it had gone, once the desktop reported it mapped.
// The keyboard then stayed with the hidden window: the frame took no key,
// menu letter or accelerator until some dialog was opened.
TEST(FrameworkScreen, KeysReachTheFrameAfterAShortLivedStatusWindowUnderAWindowManager)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
    if (std::system("command -v openbox >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no window manager (openbox) to run under";
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command = "ASAN_OPTIONS=detect_leaks=0 TAVEL_XVFB_INNER=1 xvfb-run -a -s '-screen 0 1024x768x24' "
                          "sh -c 'openbox >/dev/null 2>&1 & sleep 2; \"" + self +
                          "\" --gtest_filter=FrameworkScreen.KeysAfterStatusWindowInner -platform xcb' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

int g_frameKeys = 0;

LRESULT KeyCountingFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && wParam == 'A')
        ++g_frameKeys;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void PumpFor(int milliseconds)
{
    for (int i = 0; i < milliseconds / 25; ++i) {
        PumpPendingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

TEST(FrameworkScreen, KeysAfterStatusWindowInner)
{
    if (!std::getenv("TAVEL_XVFB_INNER"))
        GTEST_SKIP() << "run by the test above under a virtual X server";
    RegisterProgramDialogTemplates();
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = KeyCountingFrameProc;
    windowClass.lpszClassName = "KeyCountingFrame";
    RegisterClass(&windowClass);
    HWND frame = CreateWindowEx(0, "KeyCountingFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400,
                                nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    PumpFor(500);
    SimulateKeyAtFocus('A');
    ASSERT_EQ(g_frameKeys, 1) << "the frame takes keys to begin with";
    // The status window (template 191) of a job that pumps no messages;
    // the desktop's timing varies, so several jobs one after another.
    for (int job = 1; job <= 6; ++job) {
        HWND status = CreateDialog(nullptr, MAKEINTRESOURCE(191), frame, QuietDialogProcedure);
        ASSERT_NE(status, nullptr);
        ShowWindow(status, SW_SHOW);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        DestroyWindow(status);
        SetActiveWindow(frame);
        PumpFor(700);
        SimulateKeyAtFocus('A');
        ASSERT_EQ(g_frameKeys, 1 + job) << "after job " << job;
    }
    DestroyWindow(frame);
}

} // namespace
