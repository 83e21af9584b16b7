// What plain windows and dialogs show: the image they drew, kept per
// window, with the part waiting for WM_PAINT painted first.
#include "platform/windows/internal/window_paint.h"

#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/internal/scroll_bars.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace {

// Windows whose widget is the toolkit's own control draw themselves.
bool KeepsBacking(HWND hwnd)
{
    // A class without createWidget has no toolkit control to draw it, so its picture comes from
    // WM_PAINT. Dialogs count as such even if their class creates a widget.
    return !hwnd->windowClass->createWidget || hwnd->windowClass->dialog;
}

QRect ClientArea(HWND hwnd)
{
    return QRect(QPoint(0, 0), WindowClientSize(hwnd));
}

} // namespace

// Returns the window's image at the present client size. After a size change the old picture is
// kept at the top left and everything is marked for repainting: growing from 200x100 to 300x100
// keeps the left 200 columns, fills the rest with the window colour and invalidates the full
// 300x100.
QImage& EnsureBacking(HWND hwnd)
{
    QSize size = WindowClientSize(hwnd);
    // A QImage without pixels cannot be painted on, so an empty client area still gets one pixel.
    size = size.expandedTo(QSize(1, 1));
    if (hwnd->backing.size() != size) {
        QImage fresh(size, QImage::Format_RGB32);
        fresh.fill(hwnd->widget ? hwnd->widget->palette().color(QPalette::Window) : QColor(Qt::white));
        bool first = hwnd->backing.isNull();
        if (!first) {
            QPainter painter(&fresh);
            painter.drawImage(0, 0, hwnd->backing);
        }
        // Assigned in place, so that contexts drawing on it follow.
        hwnd->backing = fresh;
        hwnd->invalid = QRegion(QRect(QPoint(0, 0), size));
        hwnd->eraseInvalid = true;
    }
    return hwnd->backing;
}

// The image must be sized first, since that may mark it invalid, then WM_PAINT brings it up to
// date, and last it is copied to the widget. The caret goes on the widget alone, so the image
// stays free of it.
void PaintWindowWidget(HWND hwnd, QWidget* widget, const QRect& area)
{
    if (!IsWindow(hwnd) || hwnd->destroying)
        return;
    WindowUse use(hwnd);
    EnsureBacking(hwnd);
    if (!hwnd->invalid.isEmpty())
        SendMessage(hwnd, WM_PAINT, 0, 0);
    if (!IsWindow(hwnd))
        return;
    QPainter painter(widget);
    painter.drawImage(area, hwnd->backing, area);
    PaintCaret(hwnd, painter);
}

// A null rect means the whole client area. Painting happens later, when the toolkit handles the
// update.
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return FALSE;
    QRect area = ClientArea(hwnd);
    // QRect built from two points includes both corners, while a RECT ends before right and
    // bottom: left 10 and right 20 cover pixels 10 to 19.
    if (rect)
        area &= QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    if (KeepsBacking(hwnd)) {
        hwnd->invalid |= area;
        // An erase asked for earlier stays pending when a later call does not ask for one.
        if (erase)
            hwnd->eraseInvalid = true;
    }
    hwnd->widget->update(area);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, LPCRECT rect)
{
    if (!IsWindow(hwnd))
        return FALSE;
    if (rect)
        hwnd->invalid -= QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    else
        hwnd->invalid = QRegion();
    return TRUE;
}

// Has the program draw into the image at once, without waiting for the toolkit; the copy to the
// screen still follows through update().
BOOL UpdateWindow(HWND hwnd)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return FALSE;
    WindowUse use(hwnd);
    if (KeepsBacking(hwnd)) {
        EnsureBacking(hwnd);
        if (!hwnd->invalid.isEmpty())
            SendMessage(hwnd, WM_PAINT, 0, 0);
    }
    if (IsWindow(hwnd) && hwnd->widget)
        hwnd->widget->update();
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, LPCRECT rect, HRGN, UINT flags)
{
    if (!IsWindow(hwnd))
        return FALSE;
    if (flags & RDW_INVALIDATE)
        InvalidateRect(hwnd, rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_ALLCHILDREN) {
        // Handlers may change the list of children, so a copy is walked, and the IsWindow test in
        // the nested call skips those destroyed meanwhile. The children are redrawn whole because
        // rect is in the parent's coordinates.
        for (HWND child : std::vector<HWND>(hwnd->children))
            RedrawWindow(child, nullptr, nullptr, flags);
    }
    if (flags & RDW_UPDATENOW)
        UpdateWindow(hwnd);
    return TRUE;
}

// Reports the box around the invalid region, adding 1 to turn Qt's inclusive edges into exclusive
// ones, and leaves the region as it is.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    if (!IsWindow(hwnd))
        return FALSE;
    QRect bounds = hwnd->invalid.boundingRect();
    if (rect)
        *rect = bounds.isEmpty() ? RECT{0, 0, 0, 0}
                                 : RECT{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
    return !bounds.isEmpty();
}
