/*
 * Maps the Windows painting calls onto the toolkit's. InvalidateRect queues a repaint with
 * update(), UpdateWindow forces one with repaint(), and RedrawWindow combines the two by its
 * flags. PaintWindowWidget does the drawing: background, then WM_PAINT, then the caret.
 */
#include "platform/internal/window_paint.h"

#include "platform/message_queue.h"
#include "platform/window.h"
#include "platform/internal/window_record.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

void PaintWindowWidget(HWND hwnd, QWidget* widget, const QRect& area)
{
    QPainter painter(widget);
    painter.fillRect(area, widget->palette().window());
    if (IsWindow(hwnd))
        SendMessage(hwnd, WM_PAINT, 0, 0);
    // The caret comes last so that the background fill does not cover it.
    PaintCaret(hwnd, painter);
}

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return FALSE;
    // QRect takes a width and height where RECT holds edges: left 10 and right 30 become x 10,
    // width 20.
    if (rect)
        hwnd->widget->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
    else
        hwnd->widget->update();
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT)
{
    return IsWindow(hwnd);
}

BOOL UpdateWindow(HWND hwnd)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return FALSE;
    if (hwnd->widget->isVisible())
        hwnd->widget->repaint();
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN, UINT flags)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // Invalidation comes first so that an immediate update covers the new area as well.
    if (flags & RDW_INVALIDATE)
        InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_UPDATENOW)
        UpdateWindow(hwnd);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    if (rect)
        *rect = RECT{0, 0, 0, 0};
    return FALSE && IsWindow(hwnd);
}
