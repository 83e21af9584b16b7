/*
 * Turns repaint requests into invalidated areas, for whole windows or one cell. The suspension
 * flag holds back RedrawAll only; single cells are still invalidated while it is set.
 */
#include "document/active_redraw.h"

#include "platform/windows/window.h"
#include "platform/windows/wnd.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

namespace {

BOOL g_redrawSuspended = FALSE;

} // namespace

void RedrawAll()
{
    if (g_redrawSuspended)
        return;
    // Sets the full-repaint mark and invalidates the active view.
    RequestViewRedraw();
    CWnd* frame = AfxGetMainWnd();
    if (frame && frame->m_hWnd)
        frame->Invalidate(TRUE);
    if (HWND drawing = GetDrawingWindow())
        ::InvalidateRect(drawing, nullptr, TRUE);
}

void SuspendRedraw(BOOL suspend, BOOL noRedraw)
{
    // A plain switch, not a count: the first resume ends nested suspensions. It is cleared before
    // RedrawAll, which would otherwise return at once.
    g_redrawSuspended = suspend ? TRUE : FALSE;
    if (!suspend && !noRedraw)
        RedrawAll();
}

BOOL IsRedrawSuspended()
{
    return g_redrawSuspended;
}

void RedrawActiveDesignCell(int x, int y)
{
    CTavelView* view = GetActiveView();
    if (!view || !view->m_hWnd)
        return;
    RECT cell{view->CellToPixelX(x), view->CellToPixelY(y), view->CellToPixelX(x + 1), view->CellToPixelY(y + 1)};
    view->InvalidateRect(&cell, TRUE);
}
