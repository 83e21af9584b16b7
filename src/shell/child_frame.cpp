#include "shell/child_frame.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/framework/view.h"
#include "platform/windows/message_queue.h"
#include "shell/document_bridge.h"
#include "shell/main_frame.h"
#include "view/tavel_view.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr int kAttachRulers = 7895;

CTavelDoc* DocumentOf(CFrameWnd* frame)
{
    CView* view = frame ? frame->GetActiveView() : nullptr;
    return view ? dynamic_cast<CTavelDoc*>(view->GetDocument()) : nullptr;
}

// Makes the document active, which tells the frame when it changed; the
// frame's menu follows in any case, since activating a design window
// installs the framework's own document menu.
void SwitchActiveDocument(CTavelDoc* document)
{
    if (::GetActiveDocument() != document)
        SetActiveDocument(document);
    else if (CMainFrame* frame = GetMainFrame())
        frame->PostMessage(1291, 0, 0);
}

} // namespace

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& create)
{
    create.style = 0x51CF8000;
    return CMDIChildWnd::PreCreateWindow(create);
}

int CChildFrame::OnCreate(LPCREATESTRUCT create)
{
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;
    const UINT shared = WS_CHILD | WS_VISIBLE | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!m_horzRuler.Create(this, IDD_RULER_BAR, shared | CBRS_TOP | CBRS_BORDER_BOTTOM) ||
        !m_vertRuler.Create(this, IDD_RULER_BAR, shared | CBRS_LEFT | CBRS_BORDER_RIGHT))
        return -1;
    // The view is made and made active only after the frame: the posted
    // command hands it to the rulers.
    PostMessage(WM_COMMAND, kAttachRulers, 0);
    return 0;
}

BOOL CChildFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kAttachRulers) {
        if (CTavelView* view = dynamic_cast<CTavelView*>(GetActiveView())) {
            m_horzRuler.SetView(view);
            m_vertRuler.SetView(view);
        }
        return TRUE;
    }
    return CMDIChildWnd::OnCommand(wParam, lParam);
}

void CChildFrame::OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated)
{
    CMDIChildWnd::OnMDIActivate(activate, activated, deactivated);
    // A window activated while it is made has no view yet; its design
    // becomes active once the view is there.
    if (!activate)
        return;
    if (CTavelDoc* document = DocumentOf(this))
        SwitchActiveDocument(document);
    else if (CMainFrame* frame = GetMainFrame())
        frame->PostMessage(1291, 0, 0);
}

void CChildFrame::OnClose()
{
    CTavelDoc* previous = ::GetActiveDocument();
    CTavelDoc* document = DocumentOf(this);
    if (document)
        SetActiveDocument(document, TRUE);
    // The save question; a garment piece goes back into its garment
    // without one.
    if (document && !QuerySaveActiveDocument()) {
        SetActiveDocument(previous, TRUE);
        return;
    }
    SetActiveDocument(previous, TRUE);
    // The question is answered: the last window of a design closes the
    // design here, since the framework's close would ask it a second time
    // (after "No", again; a Cancel then would keep the window).
    if (document && !m_pPreviewView) {
        bool otherFrame = false;
        POSITION position = document->GetFirstViewPosition();
        while (position)
            if (CView* view = document->GetNextView(position); view && view->GetParentFrame() != this)
                otherFrame = true;
        if (!otherFrame) {
            document->OnCloseDocument();
            return;
        }
    }
    CMDIChildWnd::OnClose();
}

void CChildFrame::OnDestroy()
{
    CTavelDoc* document = DocumentOf(this);
    CMDIFrameWnd* frame = GetMDIFrame();
    CMDIChildWnd::OnDestroy();
    // The last design window gone: no design is active any more.
    if (frame && !frame->MDIGetActive() && document && ::GetActiveDocument() == document)
        SwitchActiveDocument(nullptr);
}
