/*
 * Builds a control bar whose window is a child dialog made from a template, and registers it with
 * a frame that lays it out. The size measured at creation is the base for the later layout calls.
 * Update requests and commands try the bar itself before the frame.
 */
#include "platform/framework/dialog_bar.h"

#include "platform/windows/cdialog.h"
#include "platform/framework/cmd_ui.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/dialog_manager.h"
#include "platform/windows/internal/framework_creation.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

CDialogBar::CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id)
{
    const DialogTemplate* found = FindDialogTemplate((int)templateId);
    if (!found || !parent || !parent->m_hWnd || m_hWnd)
        return FALSE;
    // The template found is left untouched; the style and position changes go into a copy.
    DialogTemplate child = *found;
    // WS_VISIBLE is dropped so that the bar stays hidden until it has joined the frame and the
    // caller's style asks for it.
    child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE)) | WS_CHILD;
    child.x = 0;
    child.y = 0;
    AttachNextWindowTo(this);
    HWND bar = CreateDialogFromTemplate(child, parent->m_hWnd, AfxDlgProc, 0, false);
    // Cleared on success and failure alike, so that a later window is not attached to this bar by
    // mistake.
    AttachNextWindowTo(nullptr);
    if (!bar)
        return FALSE;
    ::SetWindowLongPtr(bar, GWLP_ID, (LONG_PTR)id);
    m_dwStyle = style & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC |
                         CBRS_SIZE_FIXED | CBRS_GRIPPER);
    RECT size;
    ::GetWindowRect(bar, &size);
    // Measured before the frame lays the bar out, so this is still the template's size.
    m_sizeDefault = CSize(size.right - size.left, size.bottom - size.top);
    CFrameWnd* frame = parent->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(parent)
                                                                   : GetParentFrameOf(this);
    m_pDockSite = frame;
    if (frame)
        frame->AddControlBar(this);
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOWNA);
    if (frame)
        frame->RecalcLayout();
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    if (!stretch)
        return m_sizeDefault;
    CSize full = CControlBar::CalcFixedLayout(TRUE, horizontal);
    // Only the side along the dock is stretched: a 200 x 40 bar with a full width of 800 becomes
    // 800 x 40.
    return horizontal ? CSize(full.cx, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, full.cy);
}

CSize CDialogBar::CalcDynamicLayout(int, DWORD mode)
{
    // LM_VERTDOCK stretches without being horizontal; LM_HORZ alone is horizontal but keeps the
    // template's size.
    bool horizontal = (mode & (LM_HORZ | LM_HORZDOCK)) != 0;
    return CalcFixedLayout((mode & (LM_STRETCH | LM_HORZDOCK | LM_VERTDOCK)) != 0, horizontal);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    // Each control with an id asks for its state as a command would.
    CCmdUI state;
    for (HWND control = ::GetWindow(m_hWnd, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT)) {
        int id = ::GetDlgCtrlID(control);
        // Controls without a usable id, such as labels with id -1 or 0xFFFF, have no command to
        // ask about.
        if (id <= 0 || id == 0xFFFF)
            continue;
        state.m_nID = (UINT)id;
        state.m_pOther = CWnd::FromHandle(control);
        if (!state.DoUpdate(this, FALSE) && target)
            state.DoUpdate(target, FALSE);
    }
    (void)disableIfNoHandler;
}

BOOL CDialogBar::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo)
{
    if (CControlBar::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    // Commands of the bar's controls go on to the frame.
    if ((UINT)code == CN_UPDATE_COMMAND_UI || !m_pDockSite)
        return FALSE;
    // Update requests stop before this line because OnUpdateCmdUI asks the frame itself.
    return m_pDockSite->OnCmdMsg(id, code, extra, handlerInfo);
}
