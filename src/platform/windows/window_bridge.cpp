// Turns the toolkit's events on a window's widget into the window's
// messages, and lets the toolkit go on with an event only when the message
// reached the default handling.
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/keyboard_map.h"
#include "platform/windows/internal/menu_bar.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"
#include "platform/base/text_encoding.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// The window whose toolkit event is being sent right now, null outside Deliver.
// IsTranslatingToolkitEventFor reads it.
HWND g_translatingFor = nullptr;
PreTranslateHook g_preTranslate = nullptr;

constexpr UINT CS_DBLCLKS_STYLE = 0x0008;

// Sends one message for a toolkit event; true when it reached the default
// handling, so that the toolkit should handle the event too.
bool Deliver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* translated = nullptr)
{
    if (!IsWindow(hwnd))
        return false;
    WindowUse use(hwnd);
    MSG msg{hwnd, message, wParam, lParam, GetTickCount(), POINT{0, 0}};
    // The hook sees the message before the window does. When it takes the message, the window
    // procedure is not called and the toolkit must not act on the event either. The translated
    // flag lets HandleKey tell this case from a message the window itself handled.
    if (g_preTranslate && g_preTranslate(&msg)) {
        if (translated)
            *translated = true;
        return false;
    }
    // Saved and put back instead of being reset to null, because a handler may cause another
    // toolkit event to be delivered before SendMessage returns.
    HWND saved = g_translatingFor;
    g_translatingFor = hwnd;
    // Cleared before the send so that a value left by an earlier message cannot count for this
    // one.
    hwnd->passToToolkit = false;
    SendMessage(hwnd, message, wParam, lParam);
    // The handler may have destroyed the window, so the flag is read only while the handle is
    // still good. A window that is gone gives false, and the event stops there.
    bool pass = IsWindow(hwnd) && hwnd->passToToolkit;
    g_translatingFor = saved;
    return pass;
}

WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// Relies on the down, up and double-click messages of a button having consecutive numbers:
// releasing the right button gives WM_RBUTTONDOWN + 1, which is WM_RBUTTONUP. A double click on a
// window that does not take them falls back to column 0, a second button down. Other buttons give
// 0.
UINT ButtonMessage(Qt::MouseButton button, QEvent::Type type, bool doubleClicks)
{
    int column = type == QEvent::MouseButtonRelease ? 1 : (type == QEvent::MouseButtonDblClick && doubleClicks) ? 2 : 0;
    switch (button) {
    case Qt::LeftButton: return WM_LBUTTONDOWN + column;
    case Qt::RightButton: return WM_RBUTTONDOWN + column;
    case Qt::MiddleButton: return WM_MBUTTONDOWN + column;
    default: return 0;
    }
}

// Judged by the top-level window, so an enabled child of a disabled window is blocked too.
bool InputBlocked(HWND hwnd)
{
    HWND top = TopLevelOf(hwnd);
    return top && !IsWindowEnabled(top);
}

bool HandleMouse(HWND hwnd, QObject* source, QMouseEvent* event)
{
    NoteInputState(event->modifiers(), event->buttons());
    QWidget* sourceWidget = qobject_cast<QWidget*>(source);
    QPoint at = event->position().toPoint();
    // An event on an inner widget has its position in that widget's own coordinates. The inner
    // widget must be a descendant of the window's widget for mapTo to work.
    if (sourceWidget && sourceWidget != hwnd->widget && hwnd->widget)
        at = sourceWidget->mapTo(hwnd->widget, at);
    // The casts keep the low sixteen bits, so positions left of or above the window survive: -5 is
    // stored as 0xFFFB and reads back as -5 when taken as a SHORT.
    LPARAM point = MAKELPARAM((WORD)(SHORT)at.x(), (WORD)(SHORT)at.y());
    WPARAM flags = MouseKeyFlags(event->buttons(), event->modifiers());
    if (event->type() == QEvent::MouseMove) {
        // The window gets the chance to set its cursor before it hears of the move, except while
        // it holds the capture. The result does not affect the move.
        if (GetCapture() != hwnd)
            Deliver(hwnd, WM_SETCURSOR, (WPARAM)hwnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return Deliver(hwnd, WM_MOUSEMOVE, flags, point);
    }
    // Built-in controls get double-click messages whatever their class style says; other classes
    // need the style bit.
    bool doubleClicks = hwnd->windowClass->createWidget || (hwnd->windowClass->style & CS_DBLCLKS_STYLE);
    UINT message = ButtonMessage(event->button(), event->type(), doubleClicks);
    if (!message)
        return true;
    if (event->type() == QEvent::MouseButtonPress && GetCapture() != hwnd)
        Deliver(hwnd, WM_SETCURSOR, (WPARAM)hwnd, MAKELPARAM(HTCLIENT, message));
    return Deliver(hwnd, message, flags, point);
}

bool HandleKey(HWND hwnd, QKeyEvent* event)
{
    NoteInputState(event->modifiers(), NotedButtons());
    UINT virtualKey = VirtualKeyFromToolkitKey(event->key(), event->modifiers());
    bool press = event->type() == QEvent::KeyPress;
    if (virtualKey)
        NoteKeyState(virtualKey, press);
    // The low word is the repeat count, here 1, and bit 30 says the key was already down. A
    // release sets bits 30 and 31 as well, giving 0xC0000001.
    LPARAM flags = 1 | (event->isAutoRepeat() ? (1 << 30) : 0);
    if (!press)
        return Deliver(hwnd, WM_KEYUP, virtualKey, flags | (LPARAM)0xC0000000u);
    // Dialog navigation comes first. A key it takes sends neither WM_KEYDOWN nor WM_CHAR, and the
    // toolkit does not see it.
    if (virtualKey && HandleDialogKey(hwnd, virtualKey, (event->modifiers() & Qt::ShiftModifier) != 0))
        return false;
    bool pass = true;
    bool translated = false;
    if (virtualKey)
        pass = Deliver(hwnd, WM_KEYDOWN, virtualKey, flags, &translated);
    // A key the frame took as a command (an accelerator, a window key)
    // types no character.
    if (translated)
        return false;
    std::string characters = AnsiFromWidgetText(event->text());
    // One WM_CHAR goes out per byte, so a character of two bytes makes two messages. The window is
    // checked each time because the handler of WM_KEYDOWN or of an earlier byte may have destroyed
    // it.
    for (char c : characters) {
        if (!IsWindow(hwnd))
            break;
        // Deliver stands before the && so that each byte is sent even when pass is already false.
        // One handled message is enough to keep the event from the toolkit.
        pass = Deliver(hwnd, WM_CHAR, (WPARAM)(unsigned char)c, flags) && pass;
    }
    return pass;
}

// The window a disabled top-level window hands its activation to: the
// newest shown, enabled window it owns (the dialog that disabled it).
HWND EnabledPopupOwnedBy(HWND owner)
{
    const std::vector<HWND>& windows = AllWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        HWND window = *it;
        if (!IsWindow(window) || (window->style & WS_CHILD) || !window->widget || !window->widget->isVisible())
            continue;
        if (window->owner == owner && IsWindowEnabled(window))
            return window;
    }
    return nullptr;
}

class WindowEventBridge : public QObject {
public:
    // Returning true stops the event and false lets the toolkit go on, the opposite of what
    // Deliver, HandleMouse and HandleKey return; hence the negations below.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        HWND hwnd = WindowFromWidget(watched);
        // While InjectKeyMessage runs, its key press must go straight to the widget. Without the
        // injecting check it would come back here and be sent as a message again.
        if (!hwnd || hwnd->destroying || hwnd->injecting)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (InputBlocked(hwnd))
                return true;
            return !HandleMouse(hwnd, watched, static_cast<QMouseEvent*>(event));
        case QEvent::Wheel: {
            if (InputBlocked(hwnd))
                return true;
            auto* wheel = static_cast<QWheelEvent*>(event);
            QPoint global = wheel->globalPosition().toPoint();
            WPARAM flags = MouseKeyFlags(wheel->buttons(), wheel->modifiers());
            // Unlike the other mouse messages, the wheel carries screen coordinates. The turn goes
            // in the high word as a signed value: one notch towards the user is -120, stored as
            // 0xFF88.
            return !Deliver(hwnd, WM_MOUSEWHEEL, MAKEWPARAM((WORD)flags, (WORD)(SHORT)wheel->angleDelta().y()),
                            MAKELPARAM((WORD)(SHORT)global.x(), (WORD)(SHORT)global.y()));
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // The toolkit passes a key an inner widget leaves unused up to the window's widget, so
            // taking keys at both would send the messages twice.
            if (watched != hwnd->widget)
                return false;
            if (InputBlocked(hwnd))
                return true;
            return !HandleKey(hwnd, static_cast<QKeyEvent*>(event));
        }
        case QEvent::ShortcutOverride:
            return false;
        case QEvent::WindowActivate:
            // A click on a window a dialog has disabled brings the dialog
            // forward, as the desktop would otherwise leave the keyboard
            // with a window that takes no keys.
            if (watched == hwnd->widget && !(hwnd->style & WS_CHILD) && !IsWindowEnabled(hwnd)) {
                if (HWND popup = EnabledPopupOwnedBy(hwnd))
                    SetActiveWindow(popup);
            }
            return false;
        case QEvent::Leave:
            // Every window hears when the mouse leaves it, without asking.
            if (watched == hwnd->widget)
                SendMessage(hwnd, WM_MOUSELEAVE, 0, 0);
            return false;
        case QEvent::Paint:
            if (hwnd->windowClass->createWidget && !hwnd->windowClass->dialog && watched == hwnd->widget) {
                QColor background;
                // The filter runs before the widget's own painting, so the fill lies beneath it.
                // The painter ends with this block, as the widget needs to open its own
                // afterwards.
                if (ApplyControlColours(hwnd, background)) {
                    QPainter painter(hwnd->widget);
                    painter.fillRect(hwnd->widget->rect(), background);
                }
            }
            return false;
        case QEvent::FocusIn:
            if (watched == hwnd->widget && GetFocus() != hwnd)
                SetFocusFromToolkit(hwnd);
            return false;
        case QEvent::Resize:
        case QEvent::Move:
            // While lastWidth is still -1, moves and resizes by the toolkit send no messages.
            if (watched == hwnd->widget && hwnd->lastWidth != -1)
                SendMoveAndSizeIfChanged(hwnd);
            return false;
        case QEvent::Close:
            if (watched != hwnd->widget)
                return false;
            // The toolkit would hide the widget if the event stayed accepted. Instead WM_CLOSE is
            // posted and the window decides, and with system close disabled nothing happens.
            event->ignore();
            if (IsSystemCloseEnabled(hwnd))
                PostMessage(hwnd, WM_CLOSE, 0, 0);
            return true;
        default:
            return false;
        }
    }
};

// One bridge serves all widgets, as it holds no state of its own. It is never deleted, so widgets
// destroyed late at exit still have their filter.
WindowEventBridge& SharedWindowBridge()
{
    static WindowEventBridge* bridge = new WindowEventBridge;
    return *bridge;
}

} // namespace

bool IsTranslatingToolkitEventFor(HWND hwnd)
{
    return hwnd && g_translatingFor == hwnd;
}

void SetPreTranslateHook(PreTranslateHook hook)
{
    g_preTranslate = hook;
}

void AttachWidget(HWND hwnd, QWidget* widget)
{
    hwnd->widget = widget;
    // A child window's mouse stays its own: the toolkit would hand a move
    // or click the child's control leaves unused on to the parent window,
    // which then hides the tool tip its children show or acts on a click
    // meant for them. Wheel turns reach the parent through DefWindowProc.
    if (hwnd->style & WS_CHILD)
        widget->setAttribute(Qt::WA_NoMousePropagation);
    widget->setProperty("tavelWindow", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(hwnd)));
    widget->installEventFilter(&SharedWindowBridge());
}

// Leaves hwnd->widget as it is, so the filter can tell the two apart: mouse and wheel events on
// the inner widget become messages, while its keys, focus, moves and closing stay with the
// toolkit.
void AttachInnerWidget(HWND hwnd, QWidget* inner)
{
    inner->setProperty("tavelWindow", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(hwnd)));
    inner->installEventFilter(&SharedWindowBridge());
}

// The way back from message to toolkit: WM_CHAR or WM_KEYDOWN becomes a key press on the window's
// widget. Other messages do nothing, and no release is sent.
void InjectKeyMessage(HWND hwnd, UINT message, WPARAM wParam)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return;
    QString text;
    int key = 0;
    if (message == WM_CHAR) {
        char c = (char)wParam;
        text = WidgetTextFromAnsi(std::string(1, c));
        // The toolkit names letter keys by their capital, so 'a' gives the code of 'A' while the
        // text stays 'a'. The four control characters have key codes of their own.
        key = c == '\r' ? Qt::Key_Return : c == '\b' ? Qt::Key_Backspace : c == 27 ? Qt::Key_Escape
            : c == '\t' ? Qt::Key_Tab : (int)text.at(0).toUpper().unicode();
        if (c == '\b')
            text.clear();
    } else if (message == WM_KEYDOWN) {
        key = ToolkitKeyFromVirtualKey((UINT)wParam);
        // Digits, letters and the space take effect through WM_CHAR; passing their WM_KEYDOWN on
        // as well would make one key act twice.
        bool printable = (wParam >= '0' && wParam <= '9') || (wParam >= 'A' && wParam <= 'Z') || wParam == VK_SPACE;
        if (!key || printable)
            return;
    } else {
        return;
    }
    WindowUse use(hwnd);
    hwnd->injecting = true;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(hwnd->widget, &press);
    // The widget's answer to the key may have destroyed the window, so the flag is cleared only if
    // the window is still there.
    if (IsWindow(hwnd))
        hwnd->injecting = false;
}
