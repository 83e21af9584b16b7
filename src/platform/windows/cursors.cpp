/*
 * Maps the numeric cursor names to Qt shapes and puts the chosen shape on the widget under the
 * mouse. Handles are addresses of entries in one static table, so they need no release and are
 * compared by address. The current cursor is a single value for the whole program, while its shape
 * is set on whichever widget is found at the time of the call. The wait cursor is separate: it is
 * an application-wide override in Qt, held by a depth count that begin and end calls must balance.
 */
#include "platform/windows/cursors.h"

#include "platform/framework/application_runtime.h"
#include "platform/windows/window.h"
#include "platform/windows/internal/window_record.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

struct HCURSOR__ {
    UINT_PTR id;
    Qt::CursorShape shape;
};

namespace {

HCURSOR__ kCursors[] = {
    {32512, Qt::ArrowCursor},    {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},    {32516, Qt::UpArrowCursor},   {32642, Qt::SizeFDiagCursor},
    {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor},  {32645, Qt::SizeVerCursor},
    {32646, Qt::SizeAllCursor},  {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
    {32650, Qt::BusyCursor},     {32651, Qt::WhatsThisCursor},
};

HCURSOR g_current = &kCursors[0];
int g_showCount = 0;
int g_waitDepth = 0;

// A window with the capture wins wherever the mouse is. Otherwise the search climbs from the
// innermost Qt widget to the first one that belongs to a window, so an inner part of a control
// leads to the control itself. The result can be null.
QWidget* WidgetUnderMouse()
{
    EnsurePlatformStarted();
    if (HWND capture = GetCapture())
        return capture->widget;
    QWidget* widget = QApplication::widgetAt(QCursor::pos());
    for (; widget; widget = widget->parentWidget()) {
        if (WindowFromWidget(widget))
            return widget;
    }
    return nullptr;
}

} // namespace

HCURSOR LoadCursor(HINSTANCE, LPCSTR name)
{
    // The name is a number carried in a pointer and is never read as a string.
    UINT_PTR id = (UINT_PTR)name;
    for (HCURSOR__& cursor : kCursors) {
        if (cursor.id == id)
            return &cursor;
    }
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    EnsurePlatformStarted();
    // The current cursor changes even when no widget is under the mouse, so GetCursor and the next
    // call's result stay right. A null cursor is allowed and hides the pointer over that widget.
    HCURSOR previous = g_current;
    g_current = cursor;
    if (QWidget* widget = WidgetUnderMouse()) {
        if (cursor)
            widget->setCursor(QCursor(cursor->shape));
        else
            widget->setCursor(QCursor(Qt::BlankCursor));
    }
    return previous;
}

HCURSOR GetCursor()
{
    return g_current;
}

int ShowCursor(BOOL show)
{
    g_showCount += show ? 1 : -1;
    return g_showCount;
}

BOOL GetCursorPos(LPPOINT point)
{
    EnsurePlatformStarted();
    if (!point)
        return FALSE;
    QPoint at = QCursor::pos();
    *point = POINT{at.x(), at.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    EnsurePlatformStarted();
    QCursor::setPos(x, y);
    return TRUE;
}

UINT_PTR StandardCursorId(HCURSOR cursor)
{
    // Only addresses are compared, so a null or foreign handle is never read and gives 0.
    for (HCURSOR__& known : kCursors) {
        if (&known == cursor)
            return known.id;
    }
    return 0;
}

void PlatformBeginWaitCursor()
{
    EnsurePlatformStarted();
    // Only the step from 0 to 1 sets the override. Two begins followed by two ends take the depth
    // through 1, 2, 1, 0, with one set and one restore.
    if (g_waitDepth++ == 0)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void PlatformEndWaitCursor()
{
    EnsurePlatformStarted();
    // An end without a begin is ignored; otherwise the depth would go negative and the next begin
    // would not show the cursor.
    if (g_waitDepth == 0)
        return;
    if (--g_waitDepth == 0)
        QApplication::restoreOverrideCursor();
}

bool PlatformIsWaitCursorShown()
{
    return g_waitDepth > 0;
}
