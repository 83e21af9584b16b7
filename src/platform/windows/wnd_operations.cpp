// CWnd's window operations and its default message handlers.
#include "platform/windows/wnd.h"

#include "platform/windows/dialog.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/message_box.h"
#include "platform/windows/message_queue.h"

#include <QGuiApplication>
#include <QScreen>

// Most operations below hand m_hWnd to the global function of the same name. The :: prefix is
// essential, because inside the class the plain name finds the member instead.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SetWindowText(LPCSTR text)
{
    ::SetWindowText(m_hWnd, text);
}

int CWnd::GetWindowText(LPSTR buffer, int size) const
{
    return ::GetWindowText(m_hWnd, buffer, size);
}

void CWnd::GetWindowText(CString& text) const
{
    // The length excludes the terminator, so a text of 5 characters is fetched with a size of 6.
    // ReleaseBuffer must follow, as it makes the string take its length from what was written.
    int length = ::GetWindowTextLength(m_hWnd);
    char* buffer = text.GetBuffer(length);
    ::GetWindowText(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLength(m_hWnd);
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int id)
{
    // The return value is the former id, as SetWindowLongPtr hands back the value it replaced.
    return (int)::SetWindowLongPtr(m_hWnd, GWLP_ID, id);
}

void CWnd::SetDlgItemText(int id, LPCSTR text)
{
    ::SetDlgItemText(m_hWnd, id, text);
}

int CWnd::GetDlgItemText(int id, LPSTR buffer, int size) const
{
    return (int)::GetDlgItemText(m_hWnd, id, buffer, size);
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    // Emptied first, so that a missing control leaves an empty string and not the caller's old
    // text.
    text.Empty();
    HWND control = ::GetDlgItem(m_hWnd, id);
    if (!control)
        return 0;
    FromHandle(control)->GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    ::SetDlgItemInt(m_hWnd, id, value, isSigned);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    // A result of 0 can be a real zero or a text that is no number; only translated tells them
    // apart.
    return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    ::CheckDlgButton(m_hWnd, id, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id);
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId)
{
    ::CheckRadioButton(m_hWnd, firstId, lastId, checkId);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId)
{
    // Ids in the range that have no control are skipped, and the lowest checked one wins. 0 stands
    // for no checked button.
    for (int id = firstId; id <= lastId; ++id) {
        if (::GetDlgItem(m_hWnd, id) && ::IsDlgButtonChecked(m_hWnd, id))
            return id;
    }
    return 0;
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
}

BOOL CWnd::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    // A null rectangle leaves the window where it is. Otherwise the edges are turned into a size:
    // left 10 and right 110 give a width of 100.
    if (rect)
        ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags)
{
    HWND after = nullptr;
    // insertAfter can be one of the special HWND values cast to a CWnd pointer. These point to no
    // object, so they are recognised by value and passed on; reading m_hWnd through them would be
    // an invalid access. Null goes through as a null handle.
    if (insertAfter == reinterpret_cast<const CWnd*>(HWND_BOTTOM) || insertAfter == reinterpret_cast<const CWnd*>(HWND_TOPMOST) ||
        insertAfter == reinterpret_cast<const CWnd*>(HWND_NOTOPMOST))
        after = reinterpret_cast<HWND>(const_cast<CWnd*>(insertAfter));
    else if (insertAfter)
        after = insertAfter->m_hWnd;
    return ::SetWindowPos(m_hWnd, after, x, y, width, height, flags);
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::GetClientRect(LPRECT rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::ClientToScreen(LPPOINT point) const
{
    ::ClientToScreen(m_hWnd, point);
}

// A RECT is laid out as two POINTs, left/top and right/bottom, so mapping two points converts the
// whole rectangle. The null window stands for the screen.
void CWnd::ClientToScreen(LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::ScreenToClient(LPPOINT point) const
{
    ::ScreenToClient(m_hWnd, point);
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
}

// Both corners are mapped as two points here too; a null target means screen coordinates.
void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    // Both rectangles are kept in screen coordinates until the position is known, so they can be
    // compared whatever the window's parent is.
    CRect own;
    GetWindowRect(&own);
    CRect area;
    HWND over = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
    bool child = (GetStyle() & WS_CHILD) != 0;
    // A child is centred in the client area, which has to be mapped to the screen first. Other
    // windows are centred over the whole frame of the owner, which GetWindowRect already gives in
    // screen coordinates.
    if (child && over) {
        ::GetClientRect(over, &area);
        ::MapWindowPoints(over, nullptr, reinterpret_cast<LPPOINT>(&area), 2);
    } else if (over) {
        ::GetWindowRect(over, &area);
    } else {
        QScreen* screen = QGuiApplication::primaryScreen();
        QRect geometry = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
        // QRect's right() and bottom() name the last pixel inside, while a CRect edge lies one
        // past it: a screen 1920 wide from 0 has right() 1919 and needs the edge 1920.
        area = CRect(geometry.left(), geometry.top(), geometry.right() + 1, geometry.bottom() + 1);
    }
    // Half of the spare room goes on each side: an area from 100 to 900 and a window 300 wide give
    // x = 100 + 500 / 2 = 350.
    POINT at{area.left + (area.Width() - own.Width()) / 2, area.top + (area.Height() - own.Height()) / 2};
    // A child's position is relative to its parent's client area. The real parent is used here
    // even when alternateOwner chose the area.
    if (child)
        ::ScreenToClient(::GetParent(m_hWnd), &at);
    ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

DWORD CWnd::GetStyle() const
{
    return (DWORD)::GetWindowLong(m_hWnd, GWL_STYLE);
}

DWORD CWnd::GetExStyle() const
{
    return (DWORD)::GetWindowLong(m_hWnd, GWL_EXSTYLE);
}

namespace {

// The style or extended style (index GWL_STYLE or GWL_EXSTYLE) with the
// remove bits taken off and the add bits put on; the frame is told with
// SetWindowPos when flags are given. FALSE when nothing changes.
BOOL ModifyStyleBits(HWND window, int index, DWORD remove, DWORD add, UINT flags)
{
    DWORD style = (DWORD)::GetWindowLong(window, index);
    // Removal comes before adding, so a bit named in both ends up set: style 5, remove 1, add 3
    // gives 4 and then 7.
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLong(window, index, (LONG)changed);
    // The zero position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE; the call only
    // carries the caller's flags, such as SWP_FRAMECHANGED.
    if (flags)
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    return ModifyStyleBits(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    return ModifyStyleBits(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const
{
    return ::IsZoomed(m_hWnd);
}

void CWnd::Invalidate(BOOL erase)
{
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase)
{
    ::InvalidateRect(m_hWnd, rect, erase);
}

void CWnd::ValidateRect(LPCRECT rect)
{
    ::ValidateRect(m_hWnd, rect);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT rect, HRGN region, UINT flags)
{
    return ::RedrawWindow(m_hWnd, rect, region, flags);
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* newParent)
{
    return FromHandle(::SetParent(m_hWnd, newParent ? newParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetOwner() const
{
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    // A child window has no owner in the GW_OWNER sense, so its parent is given instead.
    return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND top = m_hWnd;
    // The style is tested at each step because GetParent of a popup returns its owner; climbing on
    // parents alone would leave a dialog for the window behind it. A window without WS_CHILD is
    // its own answer.
    while (IsWindow(top) && (::GetWindowLong(top, GWL_STYLE) & WS_CHILD) && ::GetParent(top))
        top = ::GetParent(top);
    return FromHandle(top);
}

CWnd* CWnd::GetWindow(UINT relation) const
{
    return FromHandle(::GetWindow(m_hWnd, relation));
}

CWnd* CWnd::GetNextWindow(UINT relation) const
{
    return FromHandle(::GetWindow(m_hWnd, relation));
}

CWnd* CWnd::GetTopWindow() const
{
    // Gives the first child in the z-order, not a top-level window; null when there are no
    // children.
    return FromHandle(::GetWindow(m_hWnd, GW_CHILD));
}

BOOL CWnd::IsChild(const CWnd* window) const
{
    return window ? ::IsChild(m_hWnd, window->m_hWnd) : FALSE;
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

CWnd* CWnd::SetActiveWindow()
{
    return FromHandle(::SetActiveWindow(m_hWnd));
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT milliseconds, TIMERPROC proc)
{
    // With a null proc the timer arrives as WM_TIMER, which a class receives in OnTimer through
    // its ON_WM_TIMER entry.
    return ::SetTimer(m_hWnd, id, milliseconds, proc);
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return ::KillTimer(m_hWnd, id);
}

int CWnd::GetScrollPos(int bar) const
{
    return ::GetScrollPos(m_hWnd, bar);
}

int CWnd::SetScrollPos(int bar, int position, BOOL redraw)
{
    return ::SetScrollPos(m_hWnd, bar, position, redraw);
}

void CWnd::GetScrollRange(int bar, int* minimum, int* maximum) const
{
    ::GetScrollRange(m_hWnd, bar, minimum, maximum);
}

void CWnd::SetScrollRange(int bar, int minimum, int maximum, BOOL redraw)
{
    ::SetScrollRange(m_hWnd, bar, minimum, maximum, redraw);
}

BOOL CWnd::SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw)
{
    ::SetScrollInfo(m_hWnd, bar, info, redraw);
    // The global function returns a scroll position, which can be 0, so the result here only says
    // whether info was given.
    return info != nullptr;
}

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask)
{
    if (!info)
        return FALSE;
    // The caller's own fMask is overwritten; what to fetch is chosen with the mask argument alone.
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

void CWnd::ShowScrollBar(UINT bar, BOOL show)
{
    ::ShowScrollBar(m_hWnd, (int)bar, show);
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type)
{
    return ::MessageBox(m_hWnd, text, caption ? caption : GetAfxMessageBoxCaption(), type);
}

// These handlers ignore their decoded parameters, as Default() replays the message with its
// original arguments. An override that passes changed values to the base version therefore does
// not alter the default handling.
int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
// Where a handler returns a value, the map entry makes it the message's result, so the answer of
// Default() has to be passed back.
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
BOOL CWnd::OnQueryNewPalette() { return (BOOL)Default(); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }

void CWnd::OnHScroll(UINT, UINT, CScrollBar* bar)
{
    if (!bar || !ReflectLastMsg(reinterpret_cast<CWnd*>(bar)->m_hWnd))
        Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* bar)
{
    if (!bar || !ReflectLastMsg(reinterpret_cast<CWnd*>(bar)->m_hWnd))
        Default();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item)
{
    // For a menu item hwndItem holds a menu and not a window, so it must not be looked up as a
    // control.
    if (!item || item->CtlType == ODT_MENU || !ReflectLastMsg(item->hwndItem))
        Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    // MEASUREITEMSTRUCT carries no window handle, so the control is found by its id. Menu items
    // are left out, as their id could match an unrelated control.
    HWND control = item && item->CtlType != ODT_MENU ? ::GetDlgItem(m_hWnd, id) : nullptr;
    if (!control || !ReflectLastMsg(control))
        Default();
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    // A null font sends a null handle, which asks the control to go back to its default font.
    SendMessage(WM_SETFONT, (WPARAM)(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const
{
    HFONT font = (HFONT)SendMessage(WM_GETFONT);
    // A null handle means that no font was set, and the caller gets null instead of a wrapper.
    return font ? CFont::FromHandle(font) : nullptr;
}
