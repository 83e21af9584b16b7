/*
 * Drives a scroll bar control through the global scroll functions, with SB_CTL selecting the
 * control itself and not a window's own bars. Visibility goes through ShowWindow.
 */
#include "platform/windows/scroll_bar.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_SCROLLBAR, nullptr, style, rect, parent, id);
}

// The leading :: is needed here and below, as the plain name would find the member function.
int CScrollBar::GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
int CScrollBar::SetScrollPos(int position, BOOL redraw) { return ::SetScrollPos(m_hWnd, SB_CTL, position, redraw); }
void CScrollBar::GetScrollRange(int* minimum, int* maximum) const { ::GetScrollRange(m_hWnd, SB_CTL, minimum, maximum); }
void CScrollBar::SetScrollRange(int minimum, int maximum, BOOL redraw) { ::SetScrollRange(m_hWnd, SB_CTL, minimum, maximum, redraw); }
BOOL CScrollBar::SetScrollInfo(SCROLLINFO* info, BOOL redraw)
{
    ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw);
    // Tells only whether info was given; the position from the global call is dropped.
    return info != nullptr;
}
BOOL CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask)
{
    if (!info)
        return FALSE;
    // Replaces whatever mask the caller had put in the structure.
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, info);
}
BOOL CScrollBar::EnableScrollBar(UINT arrows) { return ::EnableScrollBar(m_hWnd, SB_CTL, arrows); }
void CScrollBar::ShowScrollBar(BOOL show) { ::ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE); }
