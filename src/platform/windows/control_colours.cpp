// The colours a parent gives its controls through WM_CTLCOLOR messages,
// asked each time a control paints and applied to its widget.
#include "platform/windows/control_messages.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include "platform/gdi/internal/gdi_data.h"
#include "platform/gdi/internal/image_dc.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"

#include <QPalette>
#include <QWidget>

namespace {

// Finds the message by comparing the class record's address with those of the built-in control
// classes. 0 means the class has no colour message, and the caller then leaves the control alone.
UINT ColourMessageOf(HWND control)
{
    const WindowClass* windowClass = control->windowClass;
    if (windowClass == &StaticWindowClass())
        return WM_CTLCOLORSTATIC;
    // Either style bit is enough: a read-only or a disabled edit box asks with the static message,
    // so a parent that colours only WM_CTLCOLOREDIT does not affect it.
    if (windowClass == &EditWindowClass())
        return (control->style & (ES_READONLY | WS_DISABLED)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    if (windowClass == &ListBoxWindowClass())
        return WM_CTLCOLORLISTBOX;
    if (windowClass == &ScrollBarWindowClass())
        return WM_CTLCOLORSCROLLBAR;
    if (windowClass == &ButtonWindowClass()) {
        // The button type is a number in the low style bits, not a set of flags, so it is masked
        // out and compared whole. Check boxes, radio buttons and group boxes are not push types
        // and ask as statics.
        DWORD type = control->style & BS_TYPEMASK;
        bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
        return push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
    }
    return 0;
}

QColor QColorOfColorRef(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

} // namespace

// Returns true only when the parent answered with a brush; background is written in that case
// alone, so a caller must not read it after false.
bool ApplyControlColours(HWND control, QColor& background)
{
    if (!IsWindow(control) || !control->widget || !IsWindow(control->parent))
        return false;
    UINT message = ColourMessageOf(control);
    if (!message)
        return false;
    // The parent's handler needs a device context to set its text colour on. One pixel is enough,
    // since only that colour is read back and the image is dropped.
    QImage scratch(1, 1, QImage::Format_RGB32);
    HDC dc = CreateImageDC(&scratch);
    if (!dc)
        return false;
    HBRUSH brush = (HBRUSH)SendMessage(control->parent, message, (WPARAM)dc, (LPARAM)control);
    // The text colour lives in the device context, so it has to be read before the context is
    // deleted.
    COLORREF text = GetTextColor(dc);
    DeleteImageDC(dc);
    // The parent's handler can run any code, even destroy the control, so the handle and its
    // widget are checked again before use.
    if (!IsWindow(control) || !control->widget)
        return false;
    QWidget* widget = control->widget;
    gdi::Brush* data = brush ? gdi::AsBrush(brush) : nullptr;
    bool coloured = widget->property("tavelColoured").toBool();
    if (!data) {
        // The property remembers that colours were applied here, so the palette is reset once when
        // the parent stops answering and a widget never coloured is not touched.
        if (coloured) {
            widget->setProperty("tavelColoured", false);
            widget->setPalette(QPalette());
        }
        return false;
    }
    QPalette palette = widget->palette();
    background = QColorOfColorRef(data->color);
    QColor foreground = QColorOfColorRef(text);
    QPalette wanted = palette;
    // The Active and Inactive groups are set and Disabled is not, so a disabled widget keeps its
    // own disabled colours.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        wanted.setColor(QPalette::Active, role, background), wanted.setColor(QPalette::Inactive, role, background);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        wanted.setColor(QPalette::Active, role, foreground), wanted.setColor(QPalette::Inactive, role, foreground);
    // Only a change is applied, since applying makes the widget paint again.
    if (wanted != palette || !coloured) {
        widget->setProperty("tavelColoured", true);
        widget->setPalette(wanted);
    }
    return true;
}
