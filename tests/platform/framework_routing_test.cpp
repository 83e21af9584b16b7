// The application, MDI frames, documents and views: command routing,
// command updates, windowless documents, scroll views and idle rounds.
#include "platform/framework/cmd_ui.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_frame.h"
#include "platform/windows/menu.h"
#include "platform/base/modal_hook.h"
#include "platform/framework/file_dialog.h"
#include "platform/base/paths.h"
#include "support/modal_expectations.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/scroll_tracking.h"
#include "platform/framework/scroll_view.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/windows/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Checks how the application, the MDI frame, documents and views work together, from menu commands
// and scrolling to idle rounds, the command line and the profile. The fixture builds an
// application, a document template with an extended menu, a main frame and one open document, in
// that order. Commands enter at the frame, and the handler that takes one writes its name to a
// shared list that the tests compare. Tests that need no window create just an application, and
// questions to the user are answered by message box expectations or a modal hook.
constexpr UINT kBoth = 0x9000;    // handled by the view and the document
constexpr UINT kDocOnly = 0x9001; // handled by the document only
constexpr UINT kNobody = 0x9002;  // handled by no one
constexpr UINT kGreyed = 0x9003;  // disabled by an update handler

// Shared by the handlers of the view, the document and the application, and it outlives a single
// test, so the fixture clears it before building anything.
std::vector<std::string> g_routedCalls;

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    std::string m_text = "stitches";

    BOOL OnSaveDocument(LPCSTR path) override
    {
        std::ofstream out(NativePathFromWindows(path), std::ios::binary);
        out << m_text;
        // If the file cannot be opened, the && stops before the base class is reached and the save
        // reports failure.
        return out.good() && CDocument::OnSaveDocument(path);
    }

protected:
    void OnBoth() { g_routedCalls.push_back("document both"); }
    void OnDocOnly() { g_routedCalls.push_back("document only"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(kBoth, OnBoth)
    ON_COMMAND(kDocOnly, OnDocOnly)
END_MESSAGE_MAP()

class CTestView : public CScrollView {
    DECLARE_DYNCREATE(CTestView)
public:
    void OnDraw(CDC*) override {}
    // In MM_TEXT one unit is one pixel. With no page or line size given, a page is a tenth of the
    // total and a line a tenth of a page: 3200 and 320 across, 2000 and 200 down.
    void OnInitialUpdate() override { SetScrollSizes(MM_TEXT, CSize(32000, 20000)); }
    BOOL OnScroll(UINT code, UINT position, BOOL doScroll) override
    {
        // Recorded before the base class scrolls, so a test sees the packed code even when the
        // position does not change.
        m_codes.push_back(code);
        return CScrollView::OnScroll(code, position, doScroll);
    }
    std::vector<UINT> m_codes;

protected:
    void OnBoth() { g_routedCalls.push_back("view both"); }
    void OnUpdateGreyed(CCmdUI* item) { item->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CScrollView)
BEGIN_MESSAGE_MAP(CTestView, CScrollView)
    ON_COMMAND(kBoth, OnBoth)
    ON_UPDATE_COMMAND_UI(kGreyed, OnUpdateGreyed)
END_MESSAGE_MAP()

class CTestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CTestChild)
};
IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("FrameworkTest") {}
    void OnAppCommand() { g_routedCalls.push_back("application"); }
    DECLARE_MESSAGE_MAP()
};
// kDocOnly is mapped here as well as in the document, so a command that slipped past the document
// would show up as "application". kGreyed has its command handler here but its update handler in
// the view.
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(kDocOnly, OnAppCommand)
    ON_COMMAND(kGreyed, OnAppCommand)
END_MESSAGE_MAP()

// An application with an MDI main frame whose menu offers the test
// commands, and one open document.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_routedCalls.clear();
        app.InitApplication();
        // The id 240 is shared with LoadFrame below. The template is handed over by
        // AddDocTemplate, and nothing in the fixture deletes it.
        docTemplate = new CMultiDocTemplate(240, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild),
                                            RUNTIME_CLASS(CTestView));
        // The document menu of the test: the frame menu with a Test popup.
        HMENU popup = CreatePopupMenu();
        AppendMenu(popup, MF_STRING, kBoth, "&Both");
        AppendMenu(popup, MF_STRING, kDocOnly, "&Document");
        AppendMenu(popup, MF_STRING, kNobody, "&Nobody");
        AppendMenu(popup, MF_STRING, kGreyed, "&Greyed");
        // Positions count from 0, so Test becomes the second popup. With MF_POPUP the id argument
        // carries the popup's handle. The menu is extended before the frame is loaded and a
        // document opened, so it is complete when it is first shown.
        InsertMenu(docTemplate->m_hMenuShared, 1, MF_BYPOSITION | MF_POPUP, (UINT_PTR)popup, "&Test");
        app.AddDocTemplate(docTemplate);
        frame = new CMDIFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(240));
        app.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        // A null path makes a new untitled document with its child frame and view. If an assertion
        // fails here, the test body is skipped but TearDown still runs.
        document = docTemplate->OpenDocumentFile(nullptr);
        ASSERT_NE(document, nullptr);
    }

    void TearDown() override
    {
        // DestroyWindow does not go through WM_CLOSE, so a changed document brings up no save
        // question that the test would have to answer.
        if (frame && IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        MSG msg;
        // The queue belongs to the thread, not to the fixture. A message left behind, above all a
        // WM_QUIT, would be taken by the message loop of a later test and upset its result or its
        // idle count.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    CTestView* View()
    {
        // GetNextView moves the position on, so it needs a variable of its own. The cast holds
        // because the template creates its views from CTestView.
        POSITION position = document->GetFirstViewPosition();
        return static_cast<CTestView*>(document->GetNextView(position));
    }

    CTestApp app;
    CMultiDocTemplate* docTemplate = nullptr;
    CMDIFrameWnd* frame = nullptr;
    CDocument* document = nullptr;
};

TEST_F(FrameworkTest, MenuCommandReachesViewBeforeDocumentThenApplication)
{
    ASSERT_NE(frame->MDIGetActive(), nullptr);
    EXPECT_EQ(GetMenu(frame->m_hWnd), docTemplate->m_hMenuShared);

    EXPECT_TRUE(ChooseMenuCommand(frame->m_hWnd, kBoth));
    EXPECT_TRUE(ChooseMenuCommand(frame->m_hWnd, kDocOnly));
    EXPECT_EQ(g_routedCalls, (std::vector<std::string>{"view both", "document only"}));

    // Without the document, the application is the last stop.
    g_routedCalls.clear();
    // Sent straight to the frame, because choosing the item from the menu would be refused: the
    // view's update handler greys it. Neither the view nor the document has a command handler for
    // it.
    frame->SendMessage(WM_COMMAND, kGreyed, 0);
    EXPECT_EQ(g_routedCalls, (std::vector<std::string>{"application"}));
}

TEST_F(FrameworkTest, UpdateHandlersAndAutomaticDisablingDecideMenuStates)
{
    HMENU menu = GetMenu(frame->m_hWnd);
    // A handler that disables wins over the application's command handler.
    EXPECT_FALSE(ChooseMenuCommand(frame->m_hWnd, kGreyed));
    EXPECT_TRUE(GetMenuState(menu, kGreyed, MF_BYCOMMAND) & MF_GRAYED);
    // A command nobody handles is disabled, unless that is switched off.
    EXPECT_FALSE(ChooseMenuCommand(frame->m_hWnd, kNobody));
    frame->m_bAutoMenuEnable = FALSE;
    // Switching automatic disabling off does not undo the greying left by the refused choice
    // above, so the item is enabled by hand.
    EnableMenuItem(menu, kNobody, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_TRUE(ChooseMenuCommand(frame->m_hWnd, kNobody));
    EXPECT_TRUE(ChooseMenuCommand(frame->m_hWnd, kBoth));
    // A single entry proves that the two refused choices and the accepted kNobody ran no handler.
    EXPECT_TRUE(g_routedCalls.size() == 1 && g_routedCalls[0] == "view both");
}

TEST_F(FrameworkTest, ChildFramesFillTheClientWhenMaximisedAndTheWindowMenuListsThem)
{
    CMDIChildWnd* first = frame->MDIGetActive();
    frame->MDIMaximize(first);
    // Opened while the first window is maximised, so the new window has to take over that state as
    // it becomes the active one.
    CDocument* second = docTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(second, nullptr);
    CMDIChildWnd* active = frame->MDIGetActive();
    ASSERT_NE(active, first);
    BOOL maximized = FALSE;
    frame->MDIGetActive(&maximized);
    EXPECT_TRUE(maximized);
    RECT client, child;
    GetClientRect(frame->m_hWndMDIClient, &client);
    GetClientRect(active->m_hWnd, &child);
    EXPECT_EQ(child.right, client.right);
    EXPECT_EQ(child.bottom, client.bottom);

    HMENU windowMenu = frame->GetWindowMenuPopup(GetMenu(frame->m_hWnd));
    ASSERT_NE(windowMenu, nullptr);
    // GetMenuState returns -1 for an item that does not exist. The listed windows have consecutive
    // ids, so + 1 is the second document's entry.
    EXPECT_NE(GetMenuState(windowMenu, AFX_IDM_FIRST_MDICHILD + 1, MF_BYCOMMAND), (UINT)-1);
    // Choosing the first listed window activates it.
    frame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD, 0);
    EXPECT_EQ(frame->MDIGetActive(), first);
    // With two windows the next one after the first is the second, whichever way the order runs.
    frame->MDINext();
    EXPECT_EQ(frame->MDIGetActive(), active);
}

TEST_F(FrameworkTest, ClosingAChangedDocumentsWindowAsksAndCancelKeepsIt)
{
    CMDIChildWnd* child = frame->MDIGetActive();
    document->SetModifiedFlag();
    {
        // The inner block ends this expectation before the next one, with the same text but
        // another answer, is set up.
        ExpectMessageBox box("Save changes to Untitled1?", IDCANCEL);
        child->SendMessage(WM_CLOSE, 0, 0);
    }
    EXPECT_TRUE(IsWindow(child->m_hWnd));
    EXPECT_EQ(docTemplate->GetDocumentCount(), 1);
    {
        ExpectMessageBox box("Save changes to Untitled1?", IDNO);
        // The handle is copied first because the child frame object goes away with its window and
        // must not be read after the close.
        HWND hwnd = child->m_hWnd;
        child->SendMessage(WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(hwnd));
    }
    EXPECT_EQ(docTemplate->GetDocumentCount(), 0);
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
    // The frame's own menu comes back with the last window.
    EXPECT_EQ(GetMenu(frame->m_hWnd), frame->m_hMenuDefault);
}

TEST(FrameworkDocument, HiddenDocumentIsCreatedAndSavedWithoutAWindow)
{
    CTestApp app;
    CMultiDocTemplate* docTemplate = new CMultiDocTemplate(240, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild),
                                                           RUNTIME_CLASS(CTestView));
    app.AddDocTemplate(docTemplate);
    // Creates the document alone, without a frame or view, which is why the view count below is 0
    // and no main window is needed.
    CDocument* document = docTemplate->CreateNewDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->OnNewDocument());
    document->SetModifiedFlag();
    // XDG_CONFIG_HOME must be set for the test run, since a std::string cannot be built from the
    // null pointer that getenv would return.
    std::string path = std::string(std::getenv("XDG_CONFIG_HOME")) + "/hidden.txt";
    // With a path given, DoSave does not ask for a name. It writes through OnSaveDocument, clears
    // the modified flag and takes the title from the file name.
    EXPECT_TRUE(document->DoSave(WindowsPathFromNative(path).c_str()));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetTitle(), CString("hidden.txt"));
    EXPECT_EQ(document->GetViewCount(), 0);
    EXPECT_EQ(docTemplate->GetDocumentCount(), 1);
    std::ifstream in(path);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "stitches");
    // Without a file name the save dialog asks for one; cancelling it
    // saves nothing.
    document->ClearPathName();
    std::string chosen = std::string(std::getenv("XDG_CONFIG_HOME")) + "/named.txt";
    std::filesystem::remove(chosen); // an earlier round's save would be offered for replacing
    // Both flags are captured by reference, so one hook serves both saves: changing answer to
    // false later turns the same dialog into a cancelled one.
    bool answer = true;
    bool asked = false;
    ScopedModalHook dialog([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::FileDialog)
            return std::nullopt;
        auto* file = static_cast<FileDialogRequest*>(request.data);
        asked = true;
        EXPECT_TRUE(file->save);
        if (!answer)
            return IDCANCEL;
        file->chosen = {WindowsPathFromNative(chosen)};
        return IDOK;
    });
    EXPECT_TRUE(document->DoFileSave());
    EXPECT_TRUE(asked);
    EXPECT_EQ(document->GetTitle(), CString("named.txt"));
    EXPECT_TRUE(std::ifstream(chosen).good());
    document->ClearPathName();
    answer = false;
    EXPECT_FALSE(document->DoFileSave());
    // No window is there whose closing would end the document, so the test deletes it; it then
    // leaves its template's list and the count falls to 0.
    delete document;
    EXPECT_EQ(docTemplate->GetDocumentCount(), 0);
}

TEST_F(FrameworkTest, ScrollViewMapsScrollCodesToPositionsOverLargeSizes)
{
    CTestView* view = View();
    ASSERT_NE(view, nullptr);
    view->MoveWindow(0, 0, 400, 300);
    EXPECT_EQ(view->GetTotalSize(), CSize(32000, 20000));
    // Vertical codes come in the high byte, horizontal ones in the low byte.
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 15000), 0);
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    ASSERT_EQ(view->m_codes.size(), 2u);
    // MAKEWORD takes the low byte first. The byte of the axis that is not scrolled holds 0xFF, so
    // one code can describe either direction.
    EXPECT_EQ(view->m_codes[0], (UINT)MAKEWORD(0xFF, SB_THUMBTRACK));
    EXPECT_EQ(view->m_codes[1], (UINT)MAKEWORD(SB_LINEDOWN, 0xFF));
    // One line across is 320, a hundredth of 32000, while the thumb position 15000 is taken as
    // sent because it fits in 16 bits.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(320, 15000));
    // The position stops where the last page shows; the bars take their
    // room from the client area.
    CRect client;
    view->GetClientRect(&client);
    EXPECT_LT(client.Width(), 400);
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    // Across, the end is the total less the visible width. Down, one page of 2000 from 15000 gives
    // 17000, still short of the end, so nothing is cut off.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(32000 - client.Width(), 15000 + 2000));
    // Both coordinates are out of range on purpose: -50 is raised to 0 and 100000 is lowered to
    // the last full page.
    view->ScrollToPosition(CPoint(-50, 100000));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 20000 - client.Height()));
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 20000 - client.Height());
}

TEST_F(FrameworkTest, ThumbTrackingBeyond16BitsTakesTheBarsTrackPosition)
{
    CTestView* view = View();
    ASSERT_NE(view, nullptr);
    view->MoveWindow(0, 0, 400, 300);
    view->SetScrollSizes(MM_TEXT, CSize(32000, 200000));
    // The messages carry 150000 & 0xFFFF; the bar keeps the whole position.
    TrackWindowScrollThumb(view->m_hWnd, SB_VERT, 150000);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 150000));
    // The low 16 bits of 1 << 30 are all zero. A position read from the message would jump to the
    // top, while the bar's own position is limited to the end.
    TrackWindowScrollThumb(view->m_hWnd, SB_VERT, 1 << 30);
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 200000 - client.Height()));
    // A position the program sends itself is taken as it is.
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 700), 0);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 700));
}

class CIdleApp : public CWinApp {
public:
    std::vector<LONG> counts;
    // Counts 0 to 2 ask for more idle time and count 3 ends the round. With 4 and then 8 calls
    // recorded, a posted WM_NULL wakes the loop and the count restarts at 0; with 12 recorded, the
    // quit message ends Run with 7.
    BOOL OnIdle(LONG count) override
    {
        counts.push_back(count);
        if (count < 3)
            return TRUE;
        if (counts.size() < 10)
            PostMessage(nullptr, WM_NULL, 0, 0);
        else
            PostQuitMessage(7);
        return FALSE;
    }
};

TEST(FrameworkApplication, IdleCountGrowsWhileMoreIsAskedAndRestartsAfterAMessage)
{
    CIdleApp app;
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(app.counts, (std::vector<LONG>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}));
}

TEST(FrameworkApplication, TimerTicksAndMovesOfTheMouseStartIdleRoundsButRestingMouseAndPaintingDoNot)
{
    CTestApp app;
    // The order of the cases matters, because one application sees them all and remembers the last
    // mouse position. The second move repeats x 5, y 5 and starts no idle round; the third changes
    // y to 6 and does.
    struct Case {
        UINT message;
        LPARAM lParam;
        BOOL idle;
    } cases[] = {
        {WM_TIMER, 0, TRUE},          {WM_KEYDOWN, 0, TRUE},       {WM_PAINT, 0, FALSE},
        {WM_MOUSEMOVE, 0x00050005, TRUE}, {WM_MOUSEMOVE, 0x00050005, FALSE}, {WM_MOUSEMOVE, 0x00060005, TRUE},
    };
    for (const Case& c : cases) {
        MSG msg{};
        msg.message = c.message;
        msg.lParam = c.lParam;
        EXPECT_EQ(app.IsIdleMessage(&msg), c.idle) << c.message << " " << c.lParam;
    }
}

TEST(FrameworkApplication, CommandLineGivesTheShellCommand)
{
    // Kept in a named string because the last case stores its c_str() pointer, which must stay
    // valid until the loop is done.
    const std::string startedIn = WindowsPathFromNative(std::filesystem::current_path().string() + "/rose.wxs");
    struct Case {
        std::vector<std::string> arguments;
        int command;
        bool embedded;
        bool automated;
        const char* file;
    };
    // Switches are accepted with either a slash or a dash. A native absolute path also begins with
    // a slash, yet it must be taken as a file and turned into its Windows form.
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, false, false, ""},
        {{"/Embedding"}, CCommandLineInfo::FileNew, true, false, ""},
        {{"-Automation"}, CCommandLineInfo::FileNew, false, true, ""},
        {{"/home/ann/rose.wxs"}, CCommandLineInfo::FileOpen, false, false, "C:\\home\\ann\\rose.wxs"},
        // A relative path is the file in the folder the program was
        // started in, taken whole.
        {{"/p", "rose.wxs"}, CCommandLineInfo::FilePrint, false, false, startedIn.c_str()},
    };
    CTestApp app;
    for (const Case& c : cases) {
        AfxSetCommandLineArguments(c.arguments);
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ((int)info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_bRunEmbedded != 0, c.embedded);
        EXPECT_EQ(info.m_bRunAutomated != 0, c.automated);
        EXPECT_EQ(info.m_strFileName, CString(c.file));
    }
    // The arguments are global to the process, so they are emptied again before another test
    // parses them.
    AfxSetCommandLineArguments({});
}

TEST_F(FrameworkTest, AMissingFileOnTheCommandLineIsReportedAndOpensNothing)
{
    AfxSetCommandLineArguments({"/tmp/tavel-no-such-folder/rose.wxs"});
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    {
        // The message names the file in its Windows form although the argument was a native path.
        ExpectMessageBox box("C:\\tmp\\tavel-no-such-folder\\rose.wxs\nCannot find this file.\n"
                             "Verify that the path and file name are correct.",
                             IDOK);
        EXPECT_FALSE(app.ProcessShellCommand(info));
    }
    AfxSetCommandLineArguments({});
    // Only the document of the fixture is open; no empty window was made.
    EXPECT_EQ(docTemplate->GetDocumentCount(), 1);
    EXPECT_EQ(frame->GetChildren().size(), 1u);
}

TEST(FrameworkApplication, ProfileUnderTheRegistryKeyAndRecentFiles)
{
    CTestApp app;
    // Set before the first write, because the key becomes part of the profile name under which the
    // values are stored.
    app.SetRegistryKey("WRS");
    EXPECT_NE(std::string(app.m_pszProfileName).find("WRS"), std::string::npos);
    EXPECT_TRUE(app.WriteProfileInt("Settings", "Count", -12));
    EXPECT_EQ((int)app.GetProfileInt("Settings", "Count", 0), -12);
    // The leading zero byte shows that the data is kept by its length and not cut off like a C
    // string.
    const BYTE bytes[] = {0, 0x7F, 0xFF};
    EXPECT_TRUE(app.WriteProfileBinary("Settings", "Blob", bytes, 3));
    std::vector<BYTE> back;
    EXPECT_TRUE(app.GetProfileBinary("Settings", "Blob", back));
    EXPECT_EQ(back, (std::vector<BYTE>{0, 0x7F, 0xFF}));

    app.LoadStdProfileSettings(2);
    app.AddToRecentFileList("C:\\a.wxs");
    app.AddToRecentFileList("C:\\b.wxs");
    app.AddToRecentFileList("c:\\A.WXS");
    // Names are compared without regard to case, so the third call moves the first file to the
    // front in its new spelling instead of adding an entry. The list is then c:\A.WXS, C:\b.wxs.
    EXPECT_EQ(app.m_pRecentFileList->GetCount(), 2);
    EXPECT_EQ((*app.m_pRecentFileList)[0], CString("c:\\A.WXS"));
    // ExitInstance writes the list to the profile and the next call reads it back, now with room
    // for four names; the second entry shows that the order survived.
    app.ExitInstance();
    app.LoadStdProfileSettings(4);
    EXPECT_EQ((*app.m_pRecentFileList)[1], CString("C:\\b.wxs"));

    DEVMODE mode{};
    ASSERT_TRUE(app.GetPrinterDeviceDefaults(&mode));
    EXPECT_EQ(mode.dmOrientation, DMORIENT_PORTRAIT);
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    app.SetPrinterDeviceDefaults(mode);
    // A second, zeroed structure is filled, so the landscape setting must come from the
    // application and not from the copy changed above.
    DEVMODE again{};
    app.GetPrinterDeviceDefaults(&again);
    EXPECT_EQ(again.dmOrientation, DMORIENT_LANDSCAPE);
    app.ClearPrinterDeviceDefaults();
    EXPECT_FALSE(app.GetPrinterDeviceDefaults(&again));
}

} // namespace
