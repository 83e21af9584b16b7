/*
 * Steps through visited view positions held in one array. m_count is one past the current entry
 * and m_top one past the last that Forward can reach, so stepping moves m_count and leaves the
 * entries in place.
 */
#include "view/view_history.h"

#include "view/tavel_view.h"

void CViewHistory::Record()
{
    CTavelView* view = GetView();
    if (!view)
        return;
    ViewPosition position;
    view->GetViewPosition(&position);
    // A repaint at the position Back has just set returns here, before m_top is cut, which keeps
    // the forward entries.
    if (m_count > 0 && m_entries[m_count - 1] == position)
        return;
    if (m_count >= VIEW_HISTORY_SIZE) {
        for (int i = 1; i < VIEW_HISTORY_SIZE; ++i)
            m_entries[i - 1] = m_entries[i];
        m_count = VIEW_HISTORY_SIZE - 1;
    }
    m_entries[m_count++] = position;
    m_top = m_count;
}

void CViewHistory::Back()
{
    CTavelView* view = GetView();
    if (m_count <= 1 || !view)
        return;
    // With three entries, m_count becomes 2, index 1 is shown and m_top stays 3.
    --m_count;
    view->SetViewPosition(m_entries[m_count - 1]);
    RequestViewRedraw();
}

void CViewHistory::Forward()
{
    CTavelView* view = GetView();
    if (m_count >= m_top || !view)
        return;
    view->SetViewPosition(m_entries[m_count]);
    ++m_count;
    RequestViewRedraw();
}

BOOL CViewHistory::CanGoBack()
{
    return m_count > 1 && GetView() ? TRUE : FALSE;
}

BOOL CViewHistory::CanGoForward()
{
    return m_count < m_top && GetView() ? TRUE : FALSE;
}
