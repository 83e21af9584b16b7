// The "BUTTON" class: push buttons, check boxes, radio buttons, group
// boxes and owner-drawn buttons.
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/image_list_data.h"
#include "platform/windows/internal/owner_draw.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QPixmap>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Reached through hwnd->control. The image is only remembered: BM_SETIMAGE hands the earlier
// handle back to its caller instead of freeing it.
struct ButtonState : ControlState {
    HANDLE image = nullptr;
};

// The masked bits hold one number, not separate flags, so compare the result for equality and
// never test single bits of it.
DWORD ButtonType(HWND hwnd)
{
    return hwnd->style & BS_TYPEMASK;
}

// The kinds that change their own check when clicked; AdvanceCheckState leaves the others alone.
bool IsAuto(HWND hwnd)
{
    DWORD type = ButtonType(hwnd);
    return type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

bool IsRadio(HWND hwnd)
{
    DWORD type = ButtonType(hwnd);
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Kinds that accept BM_SETCHECK. SetCheck ignores the message for the rest, so a push button
// cannot become checkable by accident.
bool IsCheckable(HWND hwnd)
{
    DWORD type = ButtonType(hwnd);
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE || IsRadio(hwnd);
}

// Clears the other automatic radio buttons of the group, then checks this one. Manual radio
// buttons and other controls in the group keep their state. A button without a live parent has an
// empty group and is simply checked.
void CheckAutoRadio(HWND hwnd)
{
    for (HWND other : ControlGroupOf(hwnd)) {
        if (other != hwnd && other->windowClass == &ButtonWindowClass() && ButtonType(other) == BS_AUTORADIOBUTTON)
            SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

// The next state of an automatic button when clicked; manual ones keep
// their state, which their owner sets.
void AdvanceCheckState(HWND hwnd)
{
    // Widgets pass in what WindowFromWidget finds, which can be null.
    if (!IsWindow(hwnd) || !IsAuto(hwnd))
        return;
    DWORD type = ButtonType(hwnd);
    if (type == BS_AUTORADIOBUTTON) {
        CheckAutoRadio(hwnd);
        return;
    }
    LRESULT state = SendMessage(hwnd, BM_GETCHECK, 0, 0);
    // Three-state boxes go unchecked, checked, indeterminate and back to unchecked; two-state
    // boxes leave checked straight for unchecked.
    LRESULT next = BST_UNCHECKED;
    if (state == BST_UNCHECKED)
        next = BST_CHECKED;
    else if (state == BST_CHECKED && type == BS_AUTO3STATE)
        next = BST_INDETERMINATE;
    SendMessage(hwnd, BM_SETCHECK, next, 0);
}

// A check box or radio button (Base) whose check advances by the window's
// own rule.
template <class Base>
class CheckingButtonWidget : public Base {
public:
    using Base::Base;

protected:
    // The toolkit calls this on a click before it emits clicked, so a BN_CLICKED handler already
    // reads the new state. It replaces the toolkit's own toggle, which would also flip the manual
    // kinds.
    void nextCheckState() override { AdvanceCheckState(WindowFromWidget(this)); }
    // The whole window answers clicks, not only the box and its text.
    bool hitButton(const QPoint& point) const override { return this->rect().contains(point); }
};
using CheckBoxWidget = CheckingButtonWidget<QCheckBox>;
using RadioButtonWidget = CheckingButtonWidget<QRadioButton>;

class PushLikeWidget : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // Same rule as for check boxes and radio buttons, for those drawn as push buttons.
    void nextCheckState() override { AdvanceCheckState(WindowFromWidget(this)); }
};

// A button its parent draws through WM_DRAWITEM.
class OwnerDrawButtonWidget : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // The base class is not called, so what shows is only what the parent draws. The widget's
    // pressed, disabled and focus states are passed on as ODS flags.
    void paintEvent(QPaintEvent*) override
    {
        HWND hwnd = WindowFromWidget(this);
        if (!hwnd)
            return;
        UINT state = 0;
        if (isDown())
            state |= ODS_SELECTED;
        if (!isEnabled())
            state |= ODS_DISABLED;
        if (hasFocus())
            state |= ODS_FOCUS;
        DrawOwnerItem(hwnd, this, ODT_BUTTON, 0, ODA_DRAWENTIRE, state, rect(), 0);
    }
};

// The tests run from special to general: a push-like radio button must meet the BS_PUSHLIKE test
// before IsRadio, or it would get a round radio widget. A type that no test claims becomes an
// ordinary push button.
QWidget* CreateButtonWidget(HWND hwnd, QWidget* parent)
{
    // Set here because ButtonProc reads the image through it without checking for null.
    hwnd->control = std::make_unique<ButtonState>();
    DWORD type = ButtonType(hwnd);
    QString text = WidgetTextFromAnsi(hwnd->text);
    QAbstractButton* button = nullptr;
    if (type == BS_GROUPBOX) {
        auto* box = new QGroupBox(WidgetTextWithoutMnemonics(hwnd->text), parent);
        // A group box frames its sibling controls, so mouse events must pass through it and it
        // must not take the focus. It returns early, as it is no QAbstractButton and has no
        // clicked signal to connect.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    }
    if (type == BS_OWNERDRAW) {
        button = new OwnerDrawButtonWidget(parent);
        // Its owner may follow the mouse with no button held, as the
        // Windows control gets every move over it.
        button->setMouseTracking(true);
    } else if (hwnd->style & BS_PUSHLIKE && IsCheckable(hwnd)) {
        button = new PushLikeWidget(text, parent);
        button->setCheckable(true);
    } else if (IsRadio(hwnd)) {
        auto* radio = new RadioButtonWidget(text, parent);
        // The toolkit would otherwise treat all radio buttons of one parent as a single group and
        // refuse to uncheck the checked one. Groups here follow WS_GROUP, through CheckAutoRadio.
        radio->setAutoExclusive(false);
        button = radio;
    } else if (IsCheckable(hwnd)) {
        auto* check = new CheckBoxWidget(text, parent);
        check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        button = check;
    } else {
        auto* push = new QPushButton(text, parent);
        // Keeps the toolkit from making a button the default in a dialog just because it has the
        // focus; the default follows BS_DEFPUSHBUTTON.
        push->setAutoDefault(false);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        button = push;
    }
    // Only clicks and BM_CLICK emit clicked. BM_SETCHECK does not, so setting a check from code
    // sends no BN_CLICKED. The window is looked up at click time rather than captured.
    QObject::connect(button, &QAbstractButton::clicked, button, [button]() {
        if (HWND self = WindowFromWidget(button))
            NotifyParent(self, BN_CLICKED);
    });
    return button;
}

// Null for a group box, and null once the widget is gone, so callers test the result.
QAbstractButton* AsButton(HWND hwnd)
{
    return qobject_cast<QAbstractButton*>(hwnd->widget.data());
}

LRESULT GetCheck(HWND hwnd)
{
    // Check boxes come first because only they can report the third state; any other button
    // answers checked or unchecked.
    if (auto* check = qobject_cast<QCheckBox*>(hwnd->widget.data())) {
        Qt::CheckState state = check->checkState();
        return state == Qt::Checked ? BST_CHECKED : state == Qt::PartiallyChecked ? BST_INDETERMINATE : BST_UNCHECKED;
    }
    QAbstractButton* button = AsButton(hwnd);
    return button && button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void SetCheck(HWND hwnd, WPARAM state)
{
    if (!IsCheckable(hwnd))
        return;
    if (auto* check = qobject_cast<QCheckBox*>(hwnd->widget.data())) {
        // A two-state box shows indeterminate as checked. Passing the partial state on would make
        // the toolkit turn the box into a three-state one.
        if (state == BST_INDETERMINATE && !check->isTristate())
            state = BST_CHECKED;
        check->setCheckState(state == BST_CHECKED ? Qt::Checked
                             : state == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                          : Qt::Unchecked);
        return;
    }
    if (QAbstractButton* button = AsButton(hwnd)) {
        button->setCheckable(true);
        // There is no third state here: anything other than BST_UNCHECKED counts as checked.
        button->setChecked(state != BST_UNCHECKED);
    }
}

// Tells dialog keyboard handling what kind of button this is. The radio test uses both radio
// kinds, while check boxes fall through to the plain DLGC_BUTTON.
LRESULT DialogCode(HWND hwnd)
{
    DWORD type = ButtonType(hwnd);
    if (type == BS_GROUPBOX)
        return DLGC_STATIC;
    if (IsRadio(hwnd))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (type == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW)
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DLGC_BUTTON;
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = static_cast<ButtonState*>(hwnd->control.get());
    switch (message) {
    case WM_SETTEXT:
        // The default handler runs first because the widget text below is read back from
        // hwnd->text.
        DefWindowProc(hwnd, message, wParam, lParam);
        if (QAbstractButton* button = AsButton(hwnd))
            button->setText(WidgetTextFromAnsi(hwnd->text));
        else if (auto* box = qobject_cast<QGroupBox*>(hwnd->widget.data()))
            box->setTitle(WidgetTextWithoutMnemonics(hwnd->text));
        return TRUE;
    case BM_GETCHECK:
        return GetCheck(hwnd);
    case BM_SETCHECK:
        SetCheck(hwnd, wParam);
        return 0;
    case BM_GETSTATE: {
        // The bits add up: a checked button that is held down and has the focus answers
        // BST_CHECKED, BST_PUSHED and BST_FOCUS together.
        LRESULT result = GetCheck(hwnd);
        if (QAbstractButton* button = AsButton(hwnd)) {
            if (button->isDown())
                result |= BST_PUSHED;
            if (button->hasFocus())
                result |= BST_FOCUS;
        }
        return result;
    }
    case BM_SETSTATE:
        if (QAbstractButton* button = AsButton(hwnd))
            button->setDown(wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        DWORD type = (DWORD)wParam & BS_TYPEMASK;
        DWORD current = ButtonType(hwnd);
        // Both push kinds share one widget class, so a change between them only moves the default
        // mark. Other kinds need a different widget, which is chosen once in CreateButtonWidget,
        // so such requests change nothing.
        bool pushKinds = (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) &&
                         (current == BS_PUSHBUTTON || current == BS_DEFPUSHBUTTON);
        if (pushKinds) {
            hwnd->style = (hwnd->style & ~BS_TYPEMASK) | type;
            if (auto* push = qobject_cast<QPushButton*>(hwnd->widget.data()))
                push->setDefault(type == BS_DEFPUSHBUTTON);
        }
        return 0;
    }
    case BM_CLICK:
        // click() takes the same path as the mouse: the check advances, then BN_CLICKED goes out.
        // The style is tested as well because EnableWindow leaves the widget of a non-child window
        // enabled.
        if (QAbstractButton* button = AsButton(hwnd); button && IsWindowEnabled(hwnd))
            button->click();
        return 0;
    case BM_SETIMAGE: {
        HANDLE previous = state->image;
        // Remembered for BM_GETIMAGE even when the button has no BS_BITMAP style and goes on
        // showing its text.
        state->image = (HANDLE)lParam;
        // A bitmap button shows its bitmap instead of its text.
        if (QAbstractButton* button = AsButton(hwnd); button && wParam == IMAGE_BITMAP && (hwnd->style & BS_BITMAP)) {
            // A bitmap that yields no image clears the icon and brings the window text back.
            QImage image = ImageOfBitmap((HBITMAP)lParam);
            button->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
            button->setIconSize(image.size());
            button->setText(image.isNull() ? WidgetTextFromAnsi(hwnd->text) : QString());
        }
        if (hwnd->widget)
            hwnd->widget->update();
        return (LRESULT)previous;
    }
    case BM_GETIMAGE:
        return (LRESULT)state->image;
    case WM_GETDLGCODE:
        return DialogCode(hwnd);
    case WM_LBUTTONDBLCLK:
        // Radio and owner-drawn buttons report double clicks in any case; the others need
        // BS_NOTIFY.
        if (IsRadio(hwnd) || ButtonType(hwnd) == BS_OWNERDRAW || (hwnd->style & BS_NOTIFY))
            NotifyParent(hwnd, BN_DOUBLECLICKED);
        break;
    case WM_SETFOCUS:
        if (hwnd->style & BS_NOTIFY)
            NotifyParent(hwnd, BN_SETFOCUS);
        break;
    case WM_KILLFOCUS:
        if (hwnd->style & BS_NOTIFY)
            NotifyParent(hwnd, BN_KILLFOCUS);
        break;
    }
    // Double clicks and focus changes arrive here after their notification, so they still get
    // default handling.
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

// A group runs from one WS_GROUP sibling up to the next, in the order of the parent's children.
// With the style on siblings 0 and 3 of five, control 2 gives 0, 1, 2 and control 3 gives 3, 4.
// The control itself is included; a dead control or parent gives an empty list.
std::vector<HWND> ControlGroupOf(HWND control)
{
    std::vector<HWND> group;
    if (!IsWindow(control) || !IsWindow(control->parent))
        return group;
    const auto& siblings = control->parent->children;
    size_t at = 0;
    while (at < siblings.size() && siblings[at] != control)
        ++at;
    if (at == siblings.size())
        return group;
    size_t first = at;
    // Stops at the nearest sibling with WS_GROUP, the control itself included, or at the first
    // child when none has it.
    while (first > 0 && !(siblings[first]->style & WS_GROUP))
        --first;
    group.push_back(siblings[first]);
    for (size_t i = first + 1; i < siblings.size() && !(siblings[i]->style & WS_GROUP); ++i)
        group.push_back(siblings[i]);
    return group;
}

// One static object for the whole run: its address identifies the class, and CheckAutoRadio
// compares against it.
const WindowClass& ButtonWindowClass()
{
    static const WindowClass buttonClass{WC_BUTTON, ButtonProc, CreateButtonWidget, nullptr, nullptr, 0, false};
    return buttonClass;
}
