/*
 * Answers queries about keys, mouse buttons and system measures on top of Qt. Key queries combine
 * Qt's current state with what keyboard_map has noted; measures come from the primary screen, the
 * widget style or fixed numbers. The functions make sure the platform is started before they ask
 * Qt, so callers need not have done so.
 */
#include "platform/windows/keyboard_state.h"

#include "platform/framework/application_runtime.h"
#include "platform/windows/messages.h"
#include "platform/windows/internal/keyboard_map.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

namespace {

bool IsDown(int virtualKey)
{
    EnsurePlatformStarted();
    // The sources are joined with OR: one of them reporting a modifier is enough for it to count
    // as down, and it counts as released only when all three agree.
    Qt::KeyboardModifiers modifiers =
        QGuiApplication::queryKeyboardModifiers() | QGuiApplication::keyboardModifiers() | NotedModifiers();
    Qt::MouseButtons buttons = QGuiApplication::mouseButtons() | NotedButtons();
    switch (virtualKey) {
    // Qt's modifier flags do not tell left from right, so all three codes give the same answer.
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
        return (modifiers & Qt::ShiftModifier) != 0;
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
        return (modifiers & Qt::ControlModifier) != 0;
    case VK_MENU:
        return (modifiers & Qt::AltModifier) != 0;
    case VK_LBUTTON:
        return (buttons & Qt::LeftButton) != 0;
    case VK_RBUTTON:
        return (buttons & Qt::RightButton) != 0;
    case VK_MBUTTON:
        return (buttons & Qt::MiddleButton) != 0;
    }
    // Negative codes are turned away before the cast, which would make large unsigned numbers of
    // them.
    return virtualKey >= 0 && IsKeyNotedDown((UINT)virtualKey);
}

QRect Screen()
{
    EnsurePlatformStarted();
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a fixed size stands in, so that callers still get a rectangle that is not
    // empty.
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

QRect Available()
{
    EnsurePlatformStarted();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

} // namespace

SHORT GetKeyState(int virtualKey)
{
    return IsDown(virtualKey) ? (SHORT)0x8000 : 0;
}

SHORT GetAsyncKeyState(int virtualKey)
{
    return IsDown(virtualKey) ? (SHORT)0x8000 : 0;
}

int GetSystemMetrics(int index)
{
    EnsurePlatformStarted();
    // The scroll bar codes below share this one thickness, so layouts built on it match the bars
    // the style draws; 16 serves while there is no style.
    int scroll = QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
    switch (index) {
    case SM_CXSCREEN: return Screen().width();
    case SM_CYSCREEN: return Screen().height();
    case SM_CXFULLSCREEN: return Available().width();
    // Leaves room for a caption, the same 18 as SM_CYCAPTION: an available height of 1040 gives
    // 1022.
    case SM_CYFULLSCREEN: return Available().height() - 18;
    case SM_CXMAXIMIZED: return Available().width() + 8;
    case SM_CYMAXIMIZED: return Available().height() + 8;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return scroll;
    case SM_CYCAPTION: return 18;
    case SM_CYMENU: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return QApplication::startDragDistance();
    }
    // An index not listed above gives 0.
    return 0;
}

UINT GetDoubleClickTime()
{
    EnsurePlatformStarted();
    return (UINT)QApplication::doubleClickInterval();
}
