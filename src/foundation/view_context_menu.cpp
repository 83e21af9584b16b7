/*
 * Converts the client point to the screen coordinates TrackPopupMenu needs, and destroys the
 * caller's menu, whose handle is invalid afterwards.
 */
#include "foundation/view_context_menu.h"

#include "platform/windows/menu.h"
#include "platform/windows/wnd.h"

void TrackViewContextMenu(HMENU menu, HWND view, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(view, &point);
    CWnd* frame = AfxGetMainWnd();
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, 0, frame ? frame->m_hWnd : nullptr,
                   nullptr);
    DestroyMenu(menu);
}
