// The program's entry point: the application object starts the program.
// Until the shell's own application object takes over, a small one here
// shows the main frame with its menu, toolbar and status bar and an empty
// design window.
#include "platform/gdi/cdc.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_frame.h"
#include "platform/framework/scroll_view.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/toolbar.h"
#include "platform/framework/win_app.h"
#include "resources/dialog_templates.h"

namespace {

constexpr UINT kFrameResource = 240;

class CStartDoc : public CDocument {
    DECLARE_DYNCREATE(CStartDoc)
};
IMPLEMENT_DYNCREATE(CStartDoc, CDocument)

class CStartView : public CScrollView {
    DECLARE_DYNCREATE(CStartView)
public:
    void OnInitialUpdate() override { SetScrollSizes(MM_TEXT, CSize(1000, 800)); }
    void OnDraw(CDC* dc) override { dc->FillSolidRect(0, 0, 1000, 800, RGB(255, 255, 255)); }
};
IMPLEMENT_DYNCREATE(CStartView, CScrollView)

class CStartChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CStartChild)
protected:
    BOOL PreCreateWindow(CREATESTRUCT& create) override
    {
        create.style |= WS_MAXIMIZE;
        return CMDIChildWnd::PreCreateWindow(create);
    }
};
IMPLEMENT_DYNCREATE(CStartChild, CMDIChildWnd)

class CStartFrame : public CMDIFrameWnd {
protected:
    int OnCreate(LPCREATESTRUCT create)
    {
        if (CMDIFrameWnd::OnCreate(create) == -1)
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR};
        if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT,
                                WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY) ||
            !m_toolBar.LoadToolBar(kFrameResource) || !m_statusBar.Create(this) ||
            !m_statusBar.SetIndicators(indicators, 1))
            return -1;
        m_statusBar.SetPaneText(0, "Ready");
        m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_toolBar);
        return 0;
    }

    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CStartFrame, CMDIFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class CStartApp : public CWinApp {
public:
    CStartApp() : CWinApp("Tavelle") {}

    BOOL InitInstance() override
    {
        RegisterProgramDialogTemplates();
        SetRegistryKey("WRS");
        LoadStdProfileSettings(0);
        AddDocTemplate(new CMultiDocTemplate(kFrameResource, RUNTIME_CLASS(CStartDoc), RUNTIME_CLASS(CStartChild),
                                             RUNTIME_CLASS(CStartView)));
        auto* frame = new CStartFrame;
        if (!frame->LoadFrame(kFrameResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
            delete frame;
            return FALSE;
        }
        frame->SetTitle("Tavelle");
        frame->SetWindowText("Tavelle");
        m_pMainWnd = frame;
        CCommandLineInfo info;
        ParseCommandLine(info);
        if (info.m_bRunEmbedded || info.m_bRunAutomated)
            return TRUE;
        frame->ShowWindow(SW_SHOWMAXIMIZED);
        frame->UpdateWindow();
        return ProcessShellCommand(info);
    }
};

CStartApp theApp;

} // namespace

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
