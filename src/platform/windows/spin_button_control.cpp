// The up-down control: two arrows that step a position within a range,
// asking the parent first through UDN_DELTAPOS, and showing the position
// in a buddy window.
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The default range runs from 100 down to 0, so until a range is set the up arrow lowers the
// number. Code that needs ordered bounds must take std::min and std::max of the two fields.
struct UpDownState : ControlState {
    int minimum = 100;
    int maximum = 0;
    int position = 0;
    // A plain handle that may outlive its window, so it is tested with IsWindow before it is used.
    HWND buddy = nullptr;
    int base = 10;
};

// The cast is unchecked: it holds only for windows whose control state was made by
// CreateUpDownWidget.
UpDownState* SpinStateOf(HWND hwnd)
{
    return static_cast<UpDownState*>(hwnd->control.get());
}

// The position is widened before std::abs because the absolute value of the lowest int does not
// fit in an int. Commas go in from the right: 1234567 has seven digits, so they land at 4 and then
// 1, giving 1,234,567. The sign is added last so that it does not count as a digit.
std::string FormatPosition(HWND hwnd, int position)
{
    std::string digits = std::to_string(std::abs((long long)position));
    if (!(hwnd->style & UDS_NOTHOUSANDS)) {
        for (int at = (int)digits.size() - 3; at > 0; at -= 3)
            digits.insert((size_t)at, 1, ',');
    }
    return position < 0 ? "-" + digits : digits;
}

void ShowInBuddy(HWND hwnd)
{
    UpDownState* state = SpinStateOf(hwnd);
    if ((hwnd->style & UDS_SETBUDDYINT) && IsWindow(state->buddy))
        SetWindowText(state->buddy, FormatPosition(hwnd, state->position).c_str());
}

// Reads the buddy's number; false when its text is not one.
bool ReadBuddy(HWND hwnd, int& value)
{
    UpDownState* state = SpinStateOf(hwnd);
    if (!(hwnd->style & UDS_SETBUDDYINT) || !IsWindow(state->buddy))
        return false;
    char text[64] = {};
    GetWindowText(state->buddy, text, sizeof text);
    std::string digits;
    // Dropping the commas lets text written by FormatPosition be read back: "1,234" becomes
    // "1234".
    for (const char* at = text; *at; ++at) {
        if (*at != ',')
            digits += *at;
    }
    if (digits.empty())
        return false;
    char* end = nullptr;
    long parsed = std::strtol(digits.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12px" leaves end on the p and is
    // refused as a whole.
    if (!end || *end)
        return false;
    // A number outside the range still counts as read and becomes the nearest bound: 150 in a
    // range of 0 to 100 gives 100.
    value = (int)std::clamp<long>(parsed, std::min(state->minimum, state->maximum),
                                  std::max(state->minimum, state->maximum));
    return true;
}

// Shrinks the buddy and puts the control in the space won. The two must share a parent because
// both moves use the same coordinates. With UDS_ALIGNRIGHT, a buddy at 10 that is 100 wide and a
// control 16 wide, the buddy shrinks to 86 and the control starts at 96, right after it.
// UDS_ALIGNRIGHT wins when both styles are set.
void AlignWithBuddy(HWND hwnd)
{
    UpDownState* state = SpinStateOf(hwnd);
    if (!IsWindow(state->buddy) || !(hwnd->style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || !hwnd->widget ||
        !state->buddy->widget || state->buddy->parent != hwnd->parent)
        return;
    // Read once before any move, since both new places are worked out from the buddy's original
    // rectangle.
    QRect buddy = state->buddy->widget->geometry();
    int width = hwnd->widget->width();
    if (hwnd->style & UDS_ALIGNRIGHT) {
        MoveWindow(state->buddy, buddy.left(), buddy.top(), std::max(0, buddy.width() - width + 2), buddy.height(), TRUE);
        MoveWindow(hwnd, buddy.right() + 1 - width + 2, buddy.top(), width, buddy.height(), TRUE);
    } else {
        MoveWindow(state->buddy, buddy.left() + width - 2, buddy.top(), std::max(0, buddy.width() - width + 2),
                   buddy.height(), TRUE);
        MoveWindow(hwnd, buddy.left(), buddy.top(), width, buddy.height(), TRUE);
    }
}

// One step runs in a fixed order: take over what was typed in the buddy, ask the parent, limit or
// wrap the result, store it, show it, then tell the parent. The arrows and BuddyKeys both come
// through here.
void Step(HWND hwnd, bool up)
{
    if (!IsWindow(hwnd) || !IsWindowEnabled(hwnd))
        return;
    WindowUse use(hwnd);
    UpDownState* state = SpinStateOf(hwnd);
    int read = 0;
    if (ReadBuddy(hwnd, read))
        state->position = read;
    // Up moves towards the maximum, which may be the smaller number.
    int towardsMaximum = state->maximum >= state->minimum ? 1 : -1;
    NMUPDOWN change{};
    change.iPos = state->position;
    change.iDelta = up ? towardsMaximum : -towardsMaximum;
    // The parent may refuse the step with a nonzero result or change iDelta, which is why the
    // delta is read back from the structure below. Its handler may also destroy the control.
    if (NotifyParent(hwnd, &change.hdr, UDN_DELTAPOS) != 0 || !IsWindow(hwnd))
        return;
    int low = std::min(state->minimum, state->maximum);
    int high = std::max(state->minimum, state->maximum);
    // The sum is 64-bit because a delta set by the parent could overflow an int. In a range of 0
    // to 100, a step up from 100 gives 101, which becomes 0 with UDS_WRAP and 100 without it.
    long long next = (long long)state->position + change.iDelta;
    if (next > high)
        next = (hwnd->style & UDS_WRAP) ? low : high;
    else if (next < low)
        next = (hwnd->style & UDS_WRAP) ? high : low;
    // At the end of a range that does not wrap, the step changes nothing, so neither the buddy nor
    // the parent hears of it.
    if ((int)next == state->position)
        return;
    state->position = (int)next;
    // The buddy is updated before the parent is told, so a handler that reads the buddy's text
    // finds the new number.
    ShowInBuddy(hwnd);
    if (IsWindow(hwnd->parent)) {
        UINT message = (hwnd->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        // The message has room for only the low 16 bits; a parent with a larger range has to ask
        // with UDM_GETPOS32.
        SendMessage(hwnd->parent, message, MAKEWPARAM(SB_THUMBPOSITION, (WORD)state->position), (LPARAM)hwnd);
    }
}

// Closes a run of steps with SB_ENDSCROLL. It tests the handle itself because callers run it
// straight after Step, whose messages may have destroyed the control.
void EndSteps(HWND hwnd)
{
    if (!IsWindow(hwnd) || !IsWindow(hwnd->parent))
        return;
    UINT message = (hwnd->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    SendMessage(hwnd->parent, message, MAKEWPARAM(SB_ENDSCROLL, (WORD)SpinStateOf(hwnd)->position), (LPARAM)hwnd);
}

// With UDS_ARROWKEYS the up and down arrow keys in the buddy step the
// control as its arrows do.
class BuddyKeys : public QObject {
public:
    // The filter is a child of the up-down's own widget, so Qt deletes it, and with that removes
    // it from the buddy, when that widget goes.
    BuddyKeys(HWND upDown, QObject* parent) : QObject(parent), m_upDown(upDown) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !IsWindow(m_upDown))
            return false;
        UpDownState* state = SpinStateOf(m_upDown);
        // A filter stays installed on a former buddy after UDM_SETBUDDY names another one; this
        // test lets that widget keep its keys.
        if (!IsWindow(state->buddy) || state->buddy->widget != watched)
            return false;
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        Step(m_upDown, key == Qt::Key_Up);
        EndSteps(m_upDown);
        // Returning true keeps the key from the buddy, so an edit does not also act on it.
        return true;
    }

private:
    HWND m_upDown;
};

QWidget* CreateUpDownWidget(HWND hwnd, QWidget* parent)
{
    hwnd->control = std::make_unique<UpDownState>();
    auto* widget = new QWidget(parent);
    bool horizontal = (hwnd->style & UDS_HORZ) != 0;
    // The up arrow is added first, so RightToLeft places it on the right and TopToBottom places it
    // on top.
    auto* layout = new QBoxLayout(horizontal ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom, widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton(widget);
    auto* down = new QToolButton(widget);
    up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    for (QToolButton* arrow : {up, down}) {
        // While an arrow is held, Qt emits pressed and released again at intervals, so the
        // position keeps stepping and each repeated step is followed by EndSteps.
        arrow->setAutoRepeat(true);
        // Clicking an arrow leaves the keyboard focus where it was, such as in the buddy.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(arrow);
        QObject::connect(arrow, &QToolButton::released, widget, [widget]() { EndSteps(WindowFromWidget(widget)); });
    }
    QObject::connect(up, &QToolButton::pressed, widget, [widget]() { Step(WindowFromWidget(widget), true); });
    QObject::connect(down, &QToolButton::pressed, widget, [widget]() { Step(WindowFromWidget(widget), false); });
    return widget;
}

LRESULT UpDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    UpDownState* state = SpinStateOf(hwnd);
    switch (message) {
    case WM_CREATE:
        // The window just before this one among its siblings becomes the buddy, so creation order
        // matters. It goes through UDM_SETBUDDY to get the alignment and the key filter as well.
        if ((hwnd->style & UDS_AUTOBUDDY) && hwnd->parent) {
            HWND previous = GetWindow(hwnd, GW_HWNDPREV);
            if (previous)
                SendMessage(hwnd, UDM_SETBUDDY, (WPARAM)previous, 0);
        }
        return 0;
    case UDM_SETRANGE:
        // The maximum is in the low word and the minimum in the high word. The SHORT casts restore
        // the sign: 0xFFFF is -1, not 65535.
        state->maximum = (SHORT)LOWORD(lParam);
        state->minimum = (SHORT)HIWORD(lParam);
        return 0;
    case UDM_GETRANGE:
        return MAKELRESULT((WORD)(SHORT)state->maximum, (WORD)(SHORT)state->minimum);
    case UDM_SETRANGE32:
        state->minimum = (int)(INT_PTR)wParam;
        state->maximum = (int)lParam;
        return 0;
    case UDM_GETRANGE32:
        if (wParam)
            *reinterpret_cast<int*>(wParam) = state->minimum;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = state->maximum;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        // The result is the position last stored; text typed into the buddy since then is not read
        // first.
        int previous = state->position;
        int wanted = message == UDM_SETPOS ? (SHORT)LOWORD(lParam) : (int)lParam;
        state->position = std::clamp(wanted, std::min(state->minimum, state->maximum),
                                     std::max(state->minimum, state->maximum));
        ShowInBuddy(hwnd);
        return previous;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32: {
        bool error = false;
        int read = 0;
        // What the user typed becomes the position before it is returned. When the buddy is
        // missing or holds no number, the last position is returned with the error mark. Without
        // UDS_SETBUDDYINT the buddy is not consulted and there is no error.
        if (hwnd->style & UDS_SETBUDDYINT) {
            if (ReadBuddy(hwnd, read))
                state->position = read;
            else
                error = true;
        }
        if (message == UDM_GETPOS32) {
            if (lParam)
                *reinterpret_cast<BOOL*>(lParam) = error;
            return state->position;
        }
        return MAKELRESULT((WORD)(SHORT)state->position, error ? 1 : 0);
    }
    case UDM_SETBUDDY: {
        HWND previous = state->buddy;
        // A null or dead handle leaves the control without a buddy, and the two calls below then
        // do nothing.
        state->buddy = IsWindow((HWND)wParam) ? (HWND)wParam : nullptr;
        AlignWithBuddy(hwnd);
        if ((hwnd->style & UDS_ARROWKEYS) && state->buddy && state->buddy->widget && hwnd->widget)
            state->buddy->widget->installEventFilter(new BuddyKeys(hwnd, hwnd->widget));
        return (LRESULT)previous;
    }
    case UDM_GETBUDDY:
        return (LRESULT)(IsWindow(state->buddy) ? state->buddy : nullptr);
    case UDM_SETBASE: {
        int previous = state->base;
        // Other bases are ignored; the caller gets the base in force before the call either way.
        if (wParam == 10 || wParam == 16)
            state->base = (int)wParam;
        return previous;
    }
    case UDM_GETBASE:
        return state->base;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

const WindowClass& UpDownWindowClass()
{
    static const WindowClass upDownClass{UPDOWN_CLASS, UpDownProc, CreateUpDownWidget, nullptr, nullptr, 0, false};
    return upDownClass;
}
