// The view's side of its two ruler bars.
#include "view/ruler_bar.h"
#include "view/tavel_view.h"

#include "platform/framework/frame_wnd.h"

namespace {

// Shows or hides a bar as the ruler setting says and lays its frame out.
void ShowRuler(CRulerBar* bar, BOOL show)
{
    // A null bar, or one without a window, is left alone, so the setters below can pass on either.
    if (!bar || !bar->m_hWnd)
        return;
    // A bar in a docking frame is shown or hidden through that frame, at once and not delayed; any
    // other is shown without being activated.
    if (CFrameWnd* frame = bar->GetDockingFrame())
        frame->ShowControlBar(bar, show, FALSE);
    else
        bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

} // namespace

void CTavelView::SetHorzRulerBar(CHorzRulerBar* bar)
{
    m_horzRuler = bar;
    ShowRuler(bar, GetShowRuler());
}

void CTavelView::SetVertRulerBar(CVertRulerBar* bar)
{
    m_vertRuler = bar;
    ShowRuler(bar, GetShowRuler());
}

// Only the pointers are compared and dropped, and the bar itself is not called. A bar that is
// neither of the two changes nothing.
void CTavelView::ForgetRulerBar(CRulerBar* bar)
{
    if (bar == m_horzRuler)
        m_horzRuler = nullptr;
    if (bar == m_vertRuler)
        m_vertRuler = nullptr;
}

void CTavelView::DetachRulers()
{
    // Each bar is told to let go while the view still holds its pointer; a second call finds both
    // null and does nothing.
    if (m_horzRuler)
        m_horzRuler->DetachView(this);
    if (m_vertRuler)
        m_vertRuler->DetachView(this);
    m_horzRuler = nullptr;
    m_vertRuler = nullptr;
}

void CTavelView::InvalidateRulers()
{
    if (m_vertRuler && m_vertRuler->m_hWnd)
        m_vertRuler->Invalidate(TRUE);
    if (m_horzRuler && m_horzRuler->m_hWnd)
        m_horzRuler->Invalidate(TRUE);
}

void CTavelView::TrackMouseOnRulers(const CPoint& pixel)
{
    if (m_vertRuler)
        m_vertRuler->TrackMouse(pixel);
    if (m_horzRuler)
        m_horzRuler->TrackMouse(pixel);
}

void CTavelView::SetMeasurements(int measurements)
{
    CRulerSettings::SetMeasurements(measurements);
    InvalidateRulers();
}

void CTavelView::SetShowCentre(BOOL show)
{
    CRulerSettings::SetShowCentre(show);
    InvalidateRulers();
}

void CTavelView::SetShowRuler(BOOL show)
{
    CRulerSettings::SetShowRuler(show);
    ShowRuler(m_horzRuler, show);
    ShowRuler(m_vertRuler, show);
}
