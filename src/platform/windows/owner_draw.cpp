/*
 * Lets the parent of an owner-drawn control paint it: a filled QImage gets a device context,
 * WM_DRAWITEM goes to the parent with that context, and the image is then painted on the widget.
 * The message is built in one place, so drawing a whole control and drawing single items report
 * items alike.
 */
#include "platform/windows/internal/owner_draw.h"

#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/internal/window_record.h"

#include "platform/gdi/internal/image_dc.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

void DrawOwnerItem(HWND control, QWidget* widget, UINT controlType, UINT itemId, UINT action, UINT state,
                   const QRect& itemRect, ULONG_PTR itemData)
{
    if (!IsWindow(control) || !IsWindow(control->parent))
        return;
    // The parent draws on an image of the control's face, which is then
    // shown.
    QImage face(widget->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // Shows wherever the parent paints nothing; a new QImage has undefined pixels.
    face.fill(widget->palette().color(QPalette::Button));
    HDC dc = CreateImageDC(&face);
    SendDrawItem(control, controlType, itemId, action, state, dc, itemRect, itemData);
    DeleteImageDC(dc);
    // The painter is opened only after the parent has finished drawing, and Qt allows one on a
    // widget only during its paint event.
    QPainter painter(widget);
    painter.drawImage(0, 0, face);
}

// Reads the control and its parent without checking them, so callers test both first.
void SendDrawItem(HWND control, UINT controlType, UINT itemId, UINT action, UINT state, HDC dc,
                  const QRect& itemRect, ULONG_PTR itemData)
{
    DRAWITEMSTRUCT item{};
    item.CtlType = controlType;
    item.CtlID = (UINT)control->id;
    item.itemID = itemId;
    item.itemAction = action;
    item.itemState = state;
    item.hwndItem = control;
    item.hDC = dc;
    // QRect edges are inclusive and RECT's right and bottom are exclusive: left 0 and width 20
    // give right() 19, sent as 20.
    item.rcItem = RECT{itemRect.left(), itemRect.top(), itemRect.right() + 1, itemRect.bottom() + 1};
    item.itemData = itemData;
    SendMessage(control->parent, WM_DRAWITEM, (WPARAM)control->id, (LPARAM)&item);
}
