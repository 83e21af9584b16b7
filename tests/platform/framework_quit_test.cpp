// Quitting the program: File > Exit and the close box close every open
// document (asking about changed ones), the frame saves its bar state, the
// application its settings, and the message loop ends with status 0.
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_frame.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "support/modal_expectations.h"

#include "bars_frame.h"

#include <gtest/gtest.h>

namespace {

int g_documentsAlive = 0;

class CQuitDoc : public CDocument {
    DECLARE_DYNCREATE(CQuitDoc)
public:
    CQuitDoc() { ++g_documentsAlive; }
    ~CQuitDoc() override { --g_documentsAlive; }
};
IMPLEMENT_DYNCREATE(CQuitDoc, CDocument)

class CQuitView : public CView {
    DECLARE_DYNCREATE(CQuitView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CQuitView, CView)

class CQuitChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CQuitChild)
};
IMPLEMENT_DYNCREATE(CQuitChild, CMDIChildWnd)

// A main frame that keeps its bar layout when it closes, as the program's
// frame does.
class CQuitFrame : public CBarsFrame {
protected:
    void OnClose()
    {
        SaveBarState("QuitBars");
        CBarsFrame::OnClose();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CQuitFrame, CBarsFrame)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

class QuitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.InitApplication();
        app.LoadStdProfileSettings(4);
        docTemplate = new CMultiDocTemplate(7240, RUNTIME_CLASS(CQuitDoc), RUNTIME_CLASS(CQuitChild),
                                            RUNTIME_CLASS(CQuitView));
        app.AddDocTemplate(docTemplate);
        frame = new CQuitFrame;
        ASSERT_TRUE(frame->LoadFrame(7240));
        app.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        first = docTemplate->OpenDocumentFile(nullptr);
        second = docTemplate->OpenDocumentFile(nullptr);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        ASSERT_EQ(g_documentsAlive, 2);
        app.AddToRecentFileList("C:\\designs\\rose.wxs");
    }

    void TearDown() override
    {
        if (app.m_pMainWnd && IsWindow(app.m_pMainWnd->m_hWnd))
            app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    CWinApp app{"QuitTest"};
    CMultiDocTemplate* docTemplate = nullptr;
    CQuitFrame* frame = nullptr;
    CDocument* first = nullptr;
    CDocument* second = nullptr;
};

TEST_F(QuitTest, ExitClosesEveryDocumentSavesSettingsAndEndsWithStatusZero)
{
    first->SetModifiedFlag();
    HWND hwnd = frame->m_hWnd;
    ExpectMessageBox box("Save changes to Untitled1?", IDNO);
    // File > Exit, as the menu sends it, then the message loop.
    ASSERT_TRUE(ChooseMenuCommand(hwnd, ID_APP_EXIT));
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(g_documentsAlive, 0);
    EXPECT_EQ(docTemplate->GetDocumentCount(), 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // The bars' layout and the recent files are in the profile.
    EXPECT_EQ((int)app.GetProfileInt("QuitBars-Summary", "Bars", 0), 2);
    EXPECT_EQ(app.GetProfileString("Recent File List", "File1"), CString("C:\\designs\\rose.wxs"));
}

TEST_F(QuitTest, TheCloseBoxQuitsTooAndCancelKeepsEverythingOpen)
{
    second->SetModifiedFlag();
    HWND hwnd = frame->m_hWnd;
    {
        ExpectMessageBox box("Save changes to Untitled2?", IDCANCEL);
        SendMessage(hwnd, WM_CLOSE, 0, 0);
    }
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(g_documentsAlive, 2);
    ExpectMessageBox box("Save changes to Untitled2?", IDNO);
    PostMessage(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(g_documentsAlive, 0);
}

} // namespace
