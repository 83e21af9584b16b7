// What a user meets in the main frame: the window keys of the document
// windows, the buttons of a maximised child in the menu bar, check marks
// in menus, tool tips and fly-by prompts of the toolbar and the status
// bar's idle text.
#include "platform/framework/cmd_ui.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_frame.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "support/modal_expectations.h"

#include "bars_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kFine = 0x9100;
constexpr UINT kCoarse = 0x9101;

class CMdiDoc : public CDocument {
    DECLARE_DYNCREATE(CMdiDoc)
};
IMPLEMENT_DYNCREATE(CMdiDoc, CDocument)

class CMdiView : public CView {
    DECLARE_DYNCREATE(CMdiView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CMdiView, CView)

class CMdiChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CMdiChild)
};
IMPLEMENT_DYNCREATE(CMdiChild, CMDIChildWnd)

// The frame of the tests: a toolbar with tool tips and fly-by prompts, a
// status bar, and two radio commands of which "Fine" is chosen.
class CMdiTestFrame : public CBarsFrame {
public:
    CMdiTestFrame() : CBarsFrame(WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) {}

protected:
    void OnScale(UINT) {}
    void OnUpdateScale(CCmdUI* item) { item->SetRadio(item->m_nID == kFine); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMdiTestFrame, CBarsFrame)
    ON_COMMAND_RANGE(kFine, kCoarse, OnScale)
    ON_UPDATE_COMMAND_UI_RANGE(kFine, kCoarse, OnUpdateScale)
END_MESSAGE_MAP()

class MdiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.InitApplication();
        docTemplate = new CMultiDocTemplate(7240, RUNTIME_CLASS(CMdiDoc), RUNTIME_CLASS(CMdiChild),
                                            RUNTIME_CLASS(CMdiView));
        app.AddDocTemplate(docTemplate);
        frame = new CMdiTestFrame;
        ASSERT_TRUE(frame->LoadFrame(7240));
        HMENU view = GetSubMenu(frame->m_hMenuDefault, 1);
        AppendMenu(view, MF_SEPARATOR, 0, nullptr);
        AppendMenu(view, MF_STRING, kFine, "&Fine");
        AppendMenu(view, MF_STRING, kCoarse, "&Coarse");
        DrawMenuBar(frame->m_hWnd);
        app.m_pMainWnd = frame;
        frame->MoveWindow(0, 0, 800, 600);
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout();
    }

    void TearDown() override
    {
        if (frame && IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    CMDIChildWnd* Open()
    {
        CDocument* document = docTemplate->OpenDocumentFile(nullptr);
        return document ? frame->MDIGetActive() : nullptr;
    }

    HWND ActiveView() { return frame->MDIGetActive()->GetActiveView()->m_hWnd; }

    std::string StatusText()
    {
        CString text;
        frame->m_statusBar.GetWindowText(text);
        return text.GetString();
    }

    CWinApp app{"MdiTest"};
    CMultiDocTemplate* docTemplate = nullptr;
    CMdiTestFrame* frame = nullptr;
};

TEST_F(MdiTest, WindowKeysCloseAndCycleTheDocumentWindows)
{
    CMDIChildWnd* first = Open();
    CMDIChildWnd* second = Open();
    CMDIChildWnd* third = Open();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(frame->MDIGetActive(), third);
    // Ctrl+F6 and Ctrl+Tab move on through the windows, each sending the
    // one it leaves to the back; Ctrl+Shift+Tab goes back to that one.
    SimulateKey(ActiveView(), VK_F6, false, true);
    EXPECT_EQ(frame->MDIGetActive(), second);
    SimulateKey(ActiveView(), VK_TAB, false, true);
    EXPECT_EQ(frame->MDIGetActive(), first);
    SimulateKey(ActiveView(), VK_TAB, true, true);
    EXPECT_EQ(frame->MDIGetActive(), second);
    // Ctrl+F4 closes the active window and its unchanged document.
    HWND closing = second->m_hWnd;
    SimulateKey(ActiveView(), VK_F4, false, true);
    EXPECT_FALSE(IsWindow(closing));
    EXPECT_EQ(docTemplate->GetDocumentCount(), 2);
    ASSERT_NE(frame->MDIGetActive(), nullptr);
    // Alt+- opens the active window's system menu; Maximize is chosen.
    ModalRecorder menus([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::PopupMenu)
            return std::nullopt;
        return SC_MAXIMIZE;
    });
    CMDIChildWnd* active = frame->MDIGetActive();
    SimulateKey(ActiveView(), VK_OEM_MINUS, false, false, true);
    ASSERT_EQ(menus.Requests().size(), 1u);
    EXPECT_EQ(menus.Requests()[0].owner, active->m_hWnd);
    EXPECT_TRUE(active->IsMaximized());
}

TEST_F(MdiTest, AMaximisedChildsButtonsSitInTheMenuBar)
{
    CMDIChildWnd* first = Open();
    CMDIChildWnd* second = Open();
    EXPECT_FALSE(SimulateClickMenuBarChildButton(frame->m_hWnd, SC_CLOSE));
    second->MDIMaximize();
    CRect client, child;
    ::GetClientRect(frame->m_hWndMDIClient, &client);
    second->GetClientRect(&child);
    EXPECT_EQ(child.Size(), client.Size());
    // Restore, then maximise again and close through the bar's buttons.
    ASSERT_TRUE(SimulateClickMenuBarChildButton(frame->m_hWnd, SC_RESTORE));
    PumpPendingMessages();
    EXPECT_FALSE(second->IsMaximized());
    EXPECT_FALSE(SimulateClickMenuBarChildButton(frame->m_hWnd, SC_RESTORE));
    second->MDIMaximize();
    HWND closing = second->m_hWnd;
    ASSERT_TRUE(SimulateClickMenuBarChildButton(frame->m_hWnd, SC_CLOSE));
    PumpPendingMessages();
    EXPECT_FALSE(IsWindow(closing));
    // The next child takes over, maximised, with the buttons.
    EXPECT_EQ(frame->MDIGetActive(), first);
    EXPECT_TRUE(first->IsMaximized());
    ModalRecorder menus([](const ModalRequest& request) -> std::optional<INT_PTR> {
        return request.kind == ModalKind::PopupMenu ? std::optional<INT_PTR>(SC_MINIMIZE) : std::nullopt;
    });
    ASSERT_TRUE(SimulateClickMenuBarChildButton(frame->m_hWnd, SC_MOUSEMENU));
    PumpPendingMessages();
    EXPECT_EQ(menus.Requests().size(), 1u);
    EXPECT_TRUE(first->IsMinimized());
    EXPECT_FALSE(SimulateClickMenuBarChildButton(frame->m_hWnd, SC_CLOSE));
}

TEST_F(MdiTest, MenusShowTheCheckAndRadioMarksOfUpdateHandlers)
{
    std::vector<std::string> items = SimulateOpenMenuBarPopup(frame->m_hWnd, 1);
    EXPECT_EQ(items, (std::vector<std::string>{"[x] &Toolbar", "[x] &Status Bar", "-", "(o) &Fine", "[ ] &Coarse"}));
    frame->ShowControlBar(&frame->m_toolBar, FALSE, FALSE);
    items = SimulateOpenMenuBarPopup(frame->m_hWnd, 1);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0], "[ ] &Toolbar");
}

TEST_F(MdiTest, ToolTipsAndFlyByPromptsGiveWayToTheIdleText)
{
    HWND bar = frame->m_toolBar.m_hWnd;
    CRect button;
    frame->m_toolBar.GetItemRect(0, &button);
    CPoint middle = button.CenterPoint();
    EXPECT_EQ(SimulateHover(bar, middle.x, middle.y), "New");
    // The program's prompt for the command where it has one, else the
    // framework's own.
    CString entry;
    std::string prompt = "Creates a new document";
    if (entry.LoadString(frame->m_toolBar.GetItemID(0)))
        prompt = (const char*)(entry.Find('\n') >= 0 ? entry.Left(entry.Find('\n')) : entry);
    EXPECT_EQ(StatusText(), prompt);
    SimulateMouseLeave(bar);
    EXPECT_EQ(StatusText(), "Ready");
    // A menu's prompts go the same way when it closes.
    SimulateMouseMove(bar, middle.x, middle.y);
    EXPECT_EQ(StatusText(), prompt);
    SimulateOpenMenuBarPopup(frame->m_hWnd, 0);
    EXPECT_EQ(StatusText(), "Ready");
}

} // namespace
