/*
 * Creates a bar's window, enters the bar in its frame's list, and gives it a base size and a
 * painted face. CreateBar joins the frame once the window exists, and PostNcDestroy leaves it when
 * the window goes. Painting runs from OnPaint through the virtual DrawBar, and idle messages reach
 * the virtual OnUpdateCmdUI, so a derived bar supplies its items by overriding those two.
 */
#include "platform/framework/control_bar.h"

#include "platform/gdi/cdc.h"
#include "platform/windows/sys_colors.h"
#include "platform/windows/window_dc.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    EndDragFeedback();
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    if (m_floating && ::IsWindow(m_floating)) {
        // The member is cleared first, so IsFloating() is already false while the windows go. The
        // bar's own window goes before the floating one, which would otherwise take its child with
        // it.
        HWND floating = m_floating;
        m_floating = nullptr;
        if (m_hWnd)
            DestroyWindow();
        ::DestroyWindow(floating);
    }
}

BOOL CControlBar::CreateBar(CWnd* parent, DWORD style, UINT id)
{
    if (!parent || !parent->m_hWnd)
        return FALSE;
    m_dwStyle = style & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC |
                         CBRS_SIZE_FIXED | CBRS_GRIPPER | CBRS_FLOAT_MULTI | CBRS_HIDE_INPLACE | CBRS_BORDER_3D);
    // Of the caller's style only visible and disabled reach the window; the CBRS_ bits stay in
    // m_dwStyle.
    DWORD windowStyle = (style & (WS_VISIBLE | WS_DISABLED)) | WS_CHILD | WS_CLIPSIBLINGS;
    RECT rect{0, 0, 0, 0};
    // CS_DBLCLKS is what makes double clicks on the gripper arrive. The window starts empty, at 0
    // by 0.
    if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", windowStyle, rect, parent, id))
        return FALSE;
    CFrameWnd* frame = parent->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(parent)
                                                                   : GetParentFrameOf(this);
    m_pDockSite = frame;
    if (frame)
        frame->AddControlBar(this);
    return TRUE;
}

void CControlBar::PostNcDestroy()
{
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    // Cleared so that the destructor does not remove the bar again. The delete must stay last, as
    // no member may be touched after it.
    m_pDockSite = nullptr;
    if (m_bAutoDelete)
        delete this;
}

void CControlBar::SetBarStyle(DWORD style)
{
    // The floating bit is kept from the old style and ignored in the new one, so a caller cannot
    // change it here.
    m_dwStyle = (m_dwStyle & CBRS_FLOATING) | (style & ~CBRS_FLOATING);
    if (m_hWnd)
        Invalidate();
}

void CControlBar::EnableDocking(DWORD dockStyle)
{
    m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY;
}

BOOL CControlBar::IsVisible() const
{
    return m_hWnd && (GetStyle() & WS_VISIBLE);
}

void CControlBar::SetBorders(int left, int top, int right, int bottom)
{
    m_borders = RECT{left, top, right, bottom};
}

CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    // The base has no items, so its thickness is 0: stretched along the top of a 640 by 480 client
    // area it answers (640, 0).
    CSize size(0, 0);
    if (stretch && m_pDockSite && m_pDockSite->m_hWnd) {
        CRect client;
        m_pDockSite->GetClientRect(&client);
        if (horizontal)
            size.cx = client.Width();
        else
            size.cy = client.Height();
    }
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD mode)
{
    return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

LRESULT CControlBar::OnIdleUpdate(WPARAM wParam, LPARAM)
{
    // Hidden bars skip the work; wParam carries the flag for disabling items without a handler.
    if (m_pDockSite && (GetStyle() & WS_VISIBLE))
        OnUpdateCmdUI(m_pDockSite, (BOOL)wParam);
    return 0;
}

void CControlBar::DrawBar(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // The fill covers everything, so the edges and the gripper have to come after it.
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    // Edges on the sides the style names, toward the client area.
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    if (m_dwStyle & CBRS_BORDER_TOP) {
        dc->FillSolidRect(client.left, client.top, client.Width(), 1, shadow);
        dc->FillSolidRect(client.left, client.top + 1, client.Width(), 1, light);
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        dc->FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, shadow);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        dc->FillSolidRect(client.left, client.top, 1, client.Height(), light);
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        dc->FillSolidRect(client.right - 1, client.top, 1, client.Height(), shadow);
    DrawGripper(dc);
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DrawBar(&dc);
}
