/*
 * Leaves the drawing of one control item to the control's parent, by describing the item in a
 * DRAWITEMSTRUCT and sending it with WM_DRAWITEM.
 */
#include "platform/internal/owner_draw.h"

#include "platform/message_queue.h"
#include "platform/window.h"
#include "platform/internal/window_record.h"

#include <QPainter>
#include <QWidget>

void DrawOwnerItem(HWND control, QWidget* widget, UINT controlType, UINT itemId, UINT action, UINT state,
                   const QRect& itemRect, ULONG_PTR itemData)
{
    if (!IsWindow(control) || !IsWindow(control->parent))
        return;
    DRAWITEMSTRUCT item{};
    item.CtlType = controlType;
    item.CtlID = (UINT)control->id;
    item.itemID = itemId;
    item.itemAction = action;
    item.itemState = state;
    item.hwndItem = control;
    item.hDC = nullptr;
    // QRect's right and bottom lie inside the rectangle, RECT's just outside: left 10 and width 50
    // give right() 59, stored as 60.
    item.rcItem = RECT{itemRect.left(), itemRect.top(), itemRect.right() + 1, itemRect.bottom() + 1};
    item.itemData = itemData;
    SendMessage(control->parent, WM_DRAWITEM, (WPARAM)control->id, (LPARAM)&item);
    (void)widget;
}
