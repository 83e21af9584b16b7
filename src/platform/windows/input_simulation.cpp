/*
 * Turns calls on window handles into toolkit mouse, wheel, key and leave events, sent
 * synchronously to the widgets behind the handles, and reads back the texts and states those
 * widgets hold. Mouse calls resolve the handle to the innermost widget through TargetAt and
 * deliver through SendMouse; typed and single keys go through SendKey, which also resets the noted
 * key and modifier state. Menu bar calls start from the bar widget of the handle instead. A
 * handler may destroy widgets while an event is being sent, so many targets are held in a QPointer
 * and tested again between events. Calls that find no window or widget do nothing and return an
 * empty, null or FALSE answer.
 */
#include "platform/windows/input_simulation.h"

#include "platform/windows/window.h"
#include "platform/windows/internal/keyboard_map.h"
#include "platform/windows/internal/menu_bar.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>

#include <utility>

namespace {

// The innermost widget under the point, and the point in its coordinates.
QWidget* TargetAt(HWND hwnd, QPoint& point)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return nullptr;
    QWidget* widget = hwnd->widget;
    // The point is an in-out argument: it comes in relative to the window's widget and leaves
    // relative to the widget returned. With no child under it, the window's own widget is the
    // target and the point stays as it was.
    QWidget* inner = widget->childAt(point);
    if (!inner)
        return widget;
    point = inner->mapFrom(widget, point);
    return inner;
}

// The button is the one that changes, held is the set still down after the event: a left press
// carries Left and Left, its release Left and none, a move no button and whatever is held. A null
// target is skipped, which lets callers send a whole sequence without checking after each event.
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
    // Looked up once for the whole click, so press and release reach the same widget even if the
    // press moves or covers it. If a handler deletes the widget, the pointer turns null and the
    // remaining events are dropped.
    QPointer<QWidget> target = TargetAt(hwnd, point);
    SendMouse(target, QEvent::MouseButtonPress, point, button, button);
    SendMouse(target, QEvent::MouseButtonRelease, point, button, Qt::NoButton);
    // A double click is four events: press, release, then a double-click event in place of the
    // second press, and a last release. The first pair acts as a full single click, as it does
    // with a real mouse.
    if (twice) {
        SendMouse(target, QEvent::MouseButtonDblClick, point, button, button);
        SendMouse(target, QEvent::MouseButtonRelease, point, button, Qt::NoButton);
    }
}

void SendKey(HWND hwnd, int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return;
    // Taken before the press because a key such as Escape may destroy the window while it is
    // handled; the handle is not used again after this.
    QPointer<QWidget> target = hwnd->widget.data();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(target, &release);
    }
    // Shift, Control and Alt are let go, as a keyboard says, even when the
    // window the key went to is gone.
    QPointer<QWidget> receiver = target ? target.data() : QApplication::activeWindow();
    for (auto [modifier, modifierKey] : {std::pair{Qt::ShiftModifier, Qt::Key_Shift},
                                          std::pair{Qt::ControlModifier, Qt::Key_Control},
                                          std::pair{Qt::AltModifier, Qt::Key_Alt}}) {
        // The receiver is tested on each turn, since one modifier's release may destroy it before
        // the next is sent. With Shift and Control held, two releases go out, Shift first.
        if (!(modifiers & modifier) || !receiver)
            continue;
        QKeyEvent letGo(QEvent::KeyRelease, modifierKey, Qt::NoModifier);
        QCoreApplication::sendEvent(receiver, &letGo);
    }
    // The toolkit takes the keyboard's modifier state from a sent key press
    // only, never from a release, so the modifiers of this key would stay
    // held until the next press. A press of no key with no modifiers, sent to
    // a widget nobody watches, lets them go as a real release would.
    if (modifiers) {
        QWidget stateSink;
        QKeyEvent noKey(QEvent::KeyPress, 0, Qt::NoModifier);
        QCoreApplication::sendEvent(&stateSink, &noKey);
    }
    // Done last, after every handler has run, so that code asking for key state during the press
    // is not told the key is already up. The noted mouse buttons are passed back unchanged; only
    // the modifiers are cleared.
    NoteKeyState(VirtualKeyFromToolkitKey(key, modifiers), false);
    NoteInputState(Qt::NoModifier, NotedButtons());
}

} // namespace

void SimulateClick(HWND hwnd)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return;
    // In whole pixels, rounded down: a widget 80 by 25 is clicked at (39, 12). A child lying over
    // that point takes the click instead of the window itself.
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
    // What takes window coordinates to the target's own. With a child at (30, 20), a drag from
    // (50, 25) starts at (20, 5), so the offset is (-30, -20), and an end at (10, 60) becomes
    // (-20, 40). The end may lie outside the target: the widget pressed gets the whole drag, as
    // one that has grabbed the mouse does.
    QPoint offset = from - QPoint(fromX, fromY);
    SendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    SendMouse(target, QEvent::MouseMove, QPoint(toX, toY) + offset, Qt::NoButton, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, QPoint(toX, toY) + offset, Qt::LeftButton, Qt::NoButton);
}

void SimulatePressAt(HWND hwnd, int x, int y)
{
    QPoint point(x, y);
    SendMouse(TargetAt(hwnd, point), QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
}

void SimulateTyping(HWND hwnd, const char* text)
{
    // A null text types nothing. Each byte is a separate press and release, and the window is
    // checked again for each, so typing stops having effect once a key has closed it.
    for (const char* at = text; at && *at; ++at) {
        QString character = WidgetTextFromAnsi(std::string(1, *at));
        // Letters get the key code of their capital while the text keeps the case: 'a' and 'A'
        // both send key 65, with text "a" and "A", and no Shift is reported for the capital.
        // Carriage return and line feed each count as Return, so "\r\n" presses it twice.
        int key = *at == '\r' || *at == '\n' ? Qt::Key_Return : (int)character.at(0).toUpper().unicode();
        SendKey(hwnd, key, character, Qt::NoModifier);
    }
}

void SimulateKey(HWND hwnd, UINT virtualKey, bool shift, bool control, bool alt)
{
    Qt::KeyboardModifiers modifiers;
    if (shift)
        modifiers |= Qt::ShiftModifier;
    if (control)
        modifiers |= Qt::ControlModifier;
    if (alt)
        modifiers |= Qt::AltModifier;
    int key = ToolkitKeyFromVirtualKey(virtualKey);
    // Only the keys below carry text; any other, letters included, is sent with its key code
    // alone, so a widget that inserts typed text gets none from it. SimulateTyping is the way to
    // enter characters.
    QString text;
    if (virtualKey == VK_OEM_MINUS)
        text = QStringLiteral("-");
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

void SimulateModifiersHeld(bool shift, bool control)
{
    Qt::KeyboardModifiers modifiers;
    if (shift)
        modifiers |= Qt::ShiftModifier;
    if (control)
        modifiers |= Qt::ControlModifier;
    // Replaces the noted modifiers rather than adding to them, so a call with both arguments false
    // lets go. A key sent through SendKey ends by noting no modifiers, so hold them again after
    // SimulateKey or SimulateTyping.
    NoteInputState(modifiers, NotedButtons());
}

void SimulateMouseMove(HWND hwnd, int x, int y)
{
    QPoint point(x, y);
    QPointer<QWidget> target = TargetAt(hwnd, point);
    SendMouse(target, QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
}

void SimulateWheelAt(HWND hwnd, int x, int y, int delta)
{
    QPoint point(x, y);
    QPointer<QWidget> target = TargetAt(hwnd, point);
    if (!target)
        return;
    // The delta goes in as a vertical angle with no pixel distance and no scroll phase, as a
    // notched wheel reports it.
    QWheelEvent wheel(QPointF(point), target->mapToGlobal(QPointF(point)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      QGuiApplication::keyboardModifiers(), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &wheel);
}

void SimulateMouseLeave(HWND hwnd)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return;
    QEvent leave(QEvent::Leave);
    // Goes to the window's own widget, not to a child the mouse was last moved over.
    QCoreApplication::sendEvent(hwnd->widget, &leave);
}

std::string SimulateHover(HWND hwnd, int x, int y)
{
    SimulateMouseMove(hwnd, x, y);
    QPoint point(x, y);
    // Found anew after the move, whose handlers may have changed which child lies under the point.
    QPointer<QWidget> target = TargetAt(hwnd, point);
    if (!target)
        return {};
    // What the toolkit sends once the mouse has rested a moment.
    QHelpEvent help(QEvent::ToolTip, point, target->mapToGlobal(point));
    QCoreApplication::sendEvent(target, &help);
    // Read before hiding, and only while a tip is showing, so a widget that answers with none
    // gives an empty string.
    std::string shown = QToolTip::isVisible() ? AnsiFromWidgetText(QToolTip::text()) : std::string();
    QToolTip::hideText();
    return shown;
}

std::vector<std::string> SimulateOpenMenuBarPopup(HWND hwnd, int position)
{
    std::vector<std::string> items;
    QMenuBar* bar = MenuBarWidgetOf(hwnd);
    if (!bar || position < 0 || position >= (int)bar->actions().size())
        return items;
    QPointer<QMenu> popup = bar->actions().at(position)->menu();
    if (!popup)
        return items;
    // Returns at once instead of waiting for a choice. Handlers run as the menu is about to show
    // and may rebuild its items or delete it, hence the second check and reading the actions only
    // afterwards.
    popup->popup(bar->mapToGlobal(QPoint(0, bar->height())));
    if (!popup)
        return items;
    for (QAction* action : popup->actions()) {
        if (action->isSeparator()) {
            items.push_back("-");
            continue;
        }
        // Membership of an exclusive group makes an item a radio item, but the mark shows only
        // when it is checked. A checked, disabled item "Grid" in such a group reads "(o) Grid
        // (disabled)"; unchecked it would begin with "[ ] ".
        bool radio = action->actionGroup() && action->actionGroup()->isExclusive();
        std::string mark = !action->isChecked() ? "[ ] " : radio ? "(o) " : "[x] ";
        std::string text = mark + AnsiFromWidgetText(action->text());
        if (!action->isEnabled())
            text += " (disabled)";
        items.push_back(text);
    }
    popup->hide();
    return items;
}

BOOL SimulateClickMenuBarTitle(HWND hwnd, int position)
{
    QMenuBar* bar = MenuBarWidgetOf(hwnd);
    if (!bar || position < 0 || position >= (int)bar->actions().size())
        return FALSE;
    // In the bar's own coordinates, so the events go straight to the bar without TargetAt. An
    // empty rectangle means the title is not laid out and cannot be clicked.
    const QRect title = bar->actionGeometry(bar->actions().at(position));
    if (title.isEmpty())
        return FALSE;
    SendMouse(bar, QEvent::MouseButtonPress, title.center(), Qt::LeftButton, Qt::LeftButton);
    SendMouse(bar, QEvent::MouseButtonRelease, title.center(), Qt::LeftButton, Qt::NoButton);
    return TRUE;
}

void SimulateKeyAtFocus(UINT virtualKey)
{
    QPointer<QWidget> target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        return;
    const int key = ToolkitKeyFromVirtualKey(virtualKey);
    QString text;
    // Virtual keys of letters equal the capital's character code, so 'F' (70) becomes the text "f"
    // (102). Menus can then match it as a mnemonic.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        text = QChar((char)(virtualKey - 'A' + 'a'));
    else if (virtualKey == VK_ESCAPE)
        text = QString(QChar(27));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    if (target) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &release);
    }
}

std::string GetOpenMenuBarPopupTitle(HWND hwnd)
{
    QMenuBar* bar = MenuBarWidgetOf(hwnd);
    if (!bar)
        return {};
    for (QAction* action : bar->actions()) {
        if (action->menu() && action->menu()->isVisible())
            return AnsiFromWidgetText(action->text());
    }
    return {};
}

std::string GetShownWindowTitle(HWND hwnd)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return {};
    // A child's handle gives the title of the top-level window it lies in.
    return AnsiFromWidgetText(hwnd->widget->window()->windowTitle());
}

HWND GetWindowKeptBehind(HWND hwnd)
{
    if (!IsWindow(hwnd) || !hwnd->widget || !hwnd->widget->isWindow() || !hwnd->widget->parentWidget())
        return nullptr;
    // The toolkit parent may itself be a widget deep inside another window, so its top-level
    // window is the one reported.
    return WindowFromWidget(hwnd->widget->parentWidget()->window());
}

std::vector<std::string> GetShownTexts(HWND hwnd)
{
    std::vector<std::string> texts;
    if (!IsWindow(hwnd) || !hwnd->widget)
        return texts;
    const auto add = [&texts](const QString& text) {
        if (!text.isEmpty())
            texts.push_back(AnsiFromWidgetText(text));
    };
    QWidget* top = hwnd->widget;
    if (top->isWindow())
        add(top->windowTitle());
    // Descendants at every depth, hidden ones included, since visibility is not tested; the window
    // itself comes first.
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* widget : widgets) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button->text());
        else if (auto* line = qobject_cast<QLineEdit*>(widget))
            add(line->text());
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            add(plain->toPlainText());
        else if (auto* rich = qobject_cast<QTextEdit*>(widget))
            add(rich->toPlainText());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(group->title());
        // Combo boxes give all their items, not just the current one. The line edit of an editable
        // combo box is a widget of its own, so its text is listed separately as well.
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i));
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                add(list->item(i)->text());
        } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
            if (QTreeWidgetItem* heading = tree->headerItem())
                for (int c = 0; c < heading->columnCount(); ++c)
                    add(heading->text(c));
            // Visits every item at every depth, whether or not its parent is expanded, and adds
            // its cells column by column.
            for (QTreeWidgetItemIterator at(tree); *at; ++at)
                for (int c = 0; c < (*at)->columnCount(); ++c)
                    add((*at)->text(c));
        }
    }
    return texts;
}

BOOL IsShownOnScreen(HWND hwnd)
{
    // A window that is minimised or covered by others still counts as shown.
    return IsWindow(hwnd) && hwnd->widget && hwnd->widget->isVisible() ? TRUE : FALSE;
}

BOOL IsMaximiseButtonOffered(HWND hwnd)
{
    if (!IsWindow(hwnd) || !hwnd->widget || !hwnd->widget->isWindow())
        return FALSE;
    const Qt::WindowFlags flags = hwnd->widget->windowFlags();
    // Desktops offer it on every window that can be resized, and without
    // the customize hint on any window.
    const bool resizable = hwnd->widget->minimumSize() != hwnd->widget->maximumSize();
    // Without the customize hint the flags leave the title bar to its defaults, which count as
    // asking. A window fixed at 300 by 200 thus answers TRUE without the hint, and FALSE with it
    // unless the maximise flag is set too.
    const bool asked = !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowMaximizeButtonHint);
    return resizable || asked ? TRUE : FALSE;
}

BOOL IsCloseButtonOffered(HWND hwnd)
{
    if (!IsWindow(hwnd) || !hwnd->widget || !hwnd->widget->isWindow())
        return FALSE;
    const Qt::WindowFlags flags = hwnd->widget->windowFlags();
    return !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowCloseButtonHint) ? TRUE : FALSE;
}

void SimulateCloseRequest(HWND hwnd)
{
    // The widget's close handling may refuse, so the window can still be open afterwards; nothing
    // reports which happened. Handles of child windows are ignored.
    if (IsWindow(hwnd) && hwnd->widget && hwnd->widget->isWindow())
        hwnd->widget->close();
}

BOOL SimulateClickMenuBarChildButton(HWND hwnd, UINT command)
{
    QMenuBar* bar = MenuBarWidgetOf(hwnd);
    if (!bar)
        return FALSE;
    // Any button the bar shows, wherever it sits.
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        // A button without the property reads as 0, so it cannot match a non-zero command.
        // Visibility is judged relative to the bar, so a button counts even while the bar's window
        // is not on screen.
        if (button->property("tavelSysCommand").toUInt() == command && button->isVisibleTo(bar)) {
            const QPoint centre = button->rect().center();
            SendMouse(button, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
            SendMouse(button, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
            return TRUE;
        }
    }
    return FALSE;
}
