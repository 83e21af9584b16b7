#include "platform/windows/input_simulation.h"

#include "platform/windows/window.h"
#include "platform/windows/internal/keyboard_map.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

// The innermost widget under the point, and the point in its coordinates.
QWidget* TargetAt(HWND hwnd, QPoint& point)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return nullptr;
    QWidget* widget = hwnd->widget;
    QWidget* inner = widget->childAt(point);
    if (!inner)
        return widget;
    point = inner->mapFrom(widget, point);
    return inner;
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons held)
{
    if (!target)
        return;
    QPointF global = target->mapToGlobal(QPointF(point));
    QMouseEvent event(type, QPointF(point), global, button, held, QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(target, &event);
}

void Click(HWND hwnd, int x, int y, Qt::MouseButton button, bool twice)
{
    QPoint point(x, y);
    QPointer<QWidget> target = TargetAt(hwnd, point);
    SendMouse(target, QEvent::MouseButtonPress, point, button, button);
    SendMouse(target, QEvent::MouseButtonRelease, point, button, Qt::NoButton);
    if (twice) {
        SendMouse(target, QEvent::MouseButtonDblClick, point, button, button);
        SendMouse(target, QEvent::MouseButtonRelease, point, button, Qt::NoButton);
    }
}

void SendKey(HWND hwnd, int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return;
    QPointer<QWidget> target = hwnd->widget.data();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

void SimulateClick(HWND hwnd)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return;
    QPoint centre = hwnd->widget->rect().center();
    Click(hwnd, centre.x(), centre.y(), Qt::LeftButton, false);
}

void SimulateClickAt(HWND hwnd, int x, int y)
{
    Click(hwnd, x, y, Qt::LeftButton, false);
}

void SimulateDoubleClickAt(HWND hwnd, int x, int y)
{
    Click(hwnd, x, y, Qt::LeftButton, true);
}

void SimulateRightClickAt(HWND hwnd, int x, int y)
{
    Click(hwnd, x, y, Qt::RightButton, false);
}

void SimulateDrag(HWND hwnd, int fromX, int fromY, int toX, int toY)
{
    QPoint from(fromX, fromY);
    QPointer<QWidget> target = TargetAt(hwnd, from);
    if (!target)
        return;
    QPoint offset = from - QPoint(fromX, fromY);
    SendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(target, QEvent::MouseMove, QPoint(toX, toY) + offset, Qt::NoButton, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, QPoint(toX, toY) + offset, Qt::LeftButton, Qt::NoButton);
}

void SimulateTyping(HWND hwnd, const char* text)
{
    for (const char* at = text; at && *at; ++at) {
        QString character = WidgetTextFromAnsi(std::string(1, *at));
        int key = *at == '\r' || *at == '\n' ? Qt::Key_Return : (int)character.at(0).toUpper().unicode();
        SendKey(hwnd, key, character, Qt::NoModifier);
    }
}

void SimulateKey(HWND hwnd, UINT virtualKey, bool shift, bool control)
{
    Qt::KeyboardModifiers modifiers;
    if (shift)
        modifiers |= Qt::ShiftModifier;
    if (control)
        modifiers |= Qt::ControlModifier;
    int key = ToolkitKeyFromVirtualKey(virtualKey);
    QString text;
    if (virtualKey == VK_RETURN)
        text = QStringLiteral("\r");
    else if (virtualKey == VK_ESCAPE)
        text = QString(QChar(27));
    else if (virtualKey == VK_TAB)
        text = QStringLiteral("\t");
    else if (virtualKey == VK_BACK)
        text = QStringLiteral("\b");
    SendKey(hwnd, key, text, modifiers);
}
