/*
 * Supplies the widget for windows that paint through their own procedure, passing the exposed
 * rectangle of each paint event to PaintWindowWidget.
 */
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_paint.h"
#include "platform/windows/internal/window_record.h"

#include <QPaintEvent>
#include <QWidget>

namespace {

// A window that draws through its procedure.
class PlainWindowWidget : public QWidget {
public:
    PlainWindowWidget(HWND hwnd, QWidget* parent) : QWidget(parent), m_hwnd(hwnd)
    {
        // Without this Qt sends move events only while a button is held.
        setMouseTracking(true);
        // Qt no longer erases the background first, so painting must cover the exposed area.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override { PaintWindowWidget(m_hwnd, this, event->rect()); }

private:
    HWND m_hwnd;
};

} // namespace

QWidget* CreatePlainWindowWidget(HWND hwnd, QWidget* parent)
{
    return new PlainWindowWidget(hwnd, parent);
}
