// The "SCROLLBAR" class. Like the platform's scroll bars it only reports
// what the user asks for; its owner moves it.
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"

#include <QMouseEvent>
#include <QScrollBar>

namespace {

// What the owner has set, kept apart from the QScrollBar, which is refreshed from it by ShowState.
struct ScrollBarState : ControlState {
    WindowScrollState scroll;
    // Only ESB_DISABLE_BOTH changes the widget here; other values are just stored.
    UINT disabledArrows = ESB_ENABLE_BOTH;
    // True while ShowState sets the bar, so that OnAction does not report the program's own
    // changes as the user's.
    bool syncing = false;
    // An action has been reported and its SB_ENDSCROLL is still due on mouse release.
    bool reportEnd = false;
};

ScrollBarState* ScrollBarStateOf(HWND hwnd)
{
    return static_cast<ScrollBarState*>(hwnd->control.get());
}

// Sends the parent one scroll message. The position has only 16 bits there, so 70000 arrives as
// 4464; during SB_THUMBTRACK the full value can be read with SIF_TRACKPOS.
void Report(HWND hwnd, int code, int position)
{
    if (!IsWindow(hwnd) || !IsWindow(hwnd->parent))
        return;
    UINT message = (hwnd->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    // The handle tells the parent which control is scrolling.
    SendMessage(hwnd->parent, message, MAKEWPARAM((WORD)code, (WORD)position), (LPARAM)hwnd);
}

void ShowState(HWND hwnd)
{
    auto* bar = qobject_cast<QScrollBar*>(hwnd->widget.data());
    if (!bar)
        return;
    ScrollBarState* state = ScrollBarStateOf(hwnd);
    const WindowScrollState& scroll = state->scroll;
    state->syncing = true;
    // The last position is the one where the final page ends at the maximum: range 0 to 100 with
    // page 10 stops at 91. A page of 0 or 1 leaves the maximum as it is.
    int highest = scroll.maximum - std::max<int>((int)scroll.page - 1, 0);
    bar->setRange(scroll.minimum, std::max(scroll.minimum, highest));
    bar->setPageStep(scroll.page ? (int)scroll.page : 1);
    bar->setValue(scroll.position);
    // The slider position can differ from the value when tracking is off, so both are set.
    bar->setSliderPosition(scroll.position);
    state->syncing = false;
}

class ScrollBarWidget : public QScrollBar {
public:
    ScrollBarWidget(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent)
    {
        // With tracking off, value() stays put during a drag and only sliderPosition() moves.
        setTracking(false);
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { OnAction(action); });
        connect(this, &QAbstractSlider::sliderReleased, this, [this]() {
            HWND hwnd = WindowFromWidget(this);
            if (!hwnd)
                return;
            // Read before reporting, because the parent may move the bar while it handles the
            // first message.
            int position = sliderPosition();
            Report(hwnd, SB_THUMBPOSITION, position);
            Report(hwnd, SB_ENDSCROLL, 0);
            // The parent may have destroyed the window. Otherwise the thumb goes to the position
            // the owner has set: dragged from 20 to 60 with no answer, it returns to 20.
            if (IsWindow(hwnd))
                ShowState(hwnd);
        });
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The base class goes first, so the window is looked up only after any reports its
        // handling causes.
        QScrollBar::mouseReleaseEvent(event);
        HWND hwnd = WindowFromWidget(this);
        if (hwnd && ScrollBarStateOf(hwnd)->reportEnd) {
            // Cleared before sending, so several repeats during one press end with a single
            // SB_ENDSCROLL.
            ScrollBarStateOf(hwnd)->reportEnd = false;
            Report(hwnd, SB_ENDSCROLL, 0);
        }
    }

private:
    // Turns a toolkit action into a scroll code for the parent. Steps, pages and jumps to an end
    // leave the stored position alone; a slider move also records the track position.
    void OnAction(int action)
    {
        HWND hwnd = WindowFromWidget(this);
        if (!hwnd || ScrollBarStateOf(hwnd)->syncing)
            return;
        int code = -1;
        switch (action) {
        case SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case SliderSingleStepSub: code = SB_LINEUP; break;
        case SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case SliderPageStepSub: code = SB_PAGEUP; break;
        case SliderToMinimum: code = SB_TOP; break;
        case SliderToMaximum: code = SB_BOTTOM; break;
        case SliderMove: {
            // Stored before the report, so the parent can ask for the full position while handling
            // it.
            ScrollBarStateOf(hwnd)->scroll.trackPosition = sliderPosition();
            Report(hwnd, SB_THUMBTRACK, sliderPosition());
            return;
        }
        default: return;
        }
        // The bar stays where it is until its owner moves it.
        setSliderPosition(ScrollBarStateOf(hwnd)->scroll.position);
        // The flag is set before the report, as the window may be gone afterwards. The slider is
        // put back before it too, so that a position the parent sets in its handler is not undone.
        ScrollBarStateOf(hwnd)->reportEnd = true;
        Report(hwnd, code, 0);
    }
};

QWidget* CreateScrollBarWidget(HWND hwnd, QWidget* parent)
{
    auto state = std::make_unique<ScrollBarState>();
    // The maximum starts at 0, so the owner has to set a range before there is anything to scroll.
    state->scroll.maximum = 0;
    // ShowState finds the state through the window, so it must be attached before that call.
    hwnd->control = std::move(state);
    auto* bar = new ScrollBarWidget((hwnd->style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    ShowState(hwnd);
    return bar;
}

// Applies the owner's requests. Changes go to the stored state first, are normalised, and only
// then reach the widget, so the bar never shows the raw values.
LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ScrollBarState* state = ScrollBarStateOf(hwnd);
    WindowScrollState& scroll = state->scroll;
    switch (message) {
    case SBM_SETPOS: {
        int previous = scroll.position;
        scroll.position = (int)(INT_PTR)wParam;
        NormaliseScrollState(scroll);
        ShowState(hwnd);
        return previous;
    }
    case SBM_GETPOS:
        return scroll.position;
    // Both messages act alike, because ShowState refreshes the bar in either case. The result is
    // the old position, not the old range.
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int previous = scroll.position;
        scroll.minimum = (int)(INT_PTR)wParam;
        scroll.maximum = (int)lParam;
        NormaliseScrollState(scroll);
        ShowState(hwnd);
        return previous;
    }
    case SBM_GETRANGE:
        // Either pointer may be null when the caller wants just one limit.
        if (wParam)
            *reinterpret_cast<int*>(wParam) = scroll.minimum;
        if (lParam)
            *reinterpret_cast<int*>(lParam) = scroll.maximum;
        return 0;
    case SBM_SETSCROLLINFO: {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (!info)
            return scroll.position;
        // Fields whose mask bit is missing keep their values, so an owner can change the page
        // without resending the range.
        if (info->fMask & SIF_RANGE) {
            scroll.minimum = info->nMin;
            scroll.maximum = info->nMax;
        }
        if (info->fMask & SIF_PAGE)
            scroll.page = info->nPage;
        if (info->fMask & SIF_POS)
            scroll.position = info->nPos;
        NormaliseScrollState(scroll);
        ShowState(hwnd);
        // This is the position after normalising, which may differ from the nPos passed in.
        return scroll.position;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!info)
            return FALSE;
        if (info->fMask & SIF_RANGE) {
            info->nMin = scroll.minimum;
            info->nMax = scroll.maximum;
        }
        if (info->fMask & SIF_PAGE)
            info->nPage = scroll.page;
        if (info->fMask & SIF_POS)
            info->nPos = scroll.position;
        if (info->fMask & SIF_TRACKPOS)
            info->nTrackPos = scroll.trackPosition;
        return TRUE;
    }
    case SBM_ENABLE_ARROWS:
        state->disabledArrows = (UINT)wParam;
        // The widget is enabled only if the arrows and the window both allow it, so enabling the
        // arrows of a disabled window leaves the bar disabled.
        if (hwnd->widget)
            hwnd->widget->setEnabled(wParam != ESB_DISABLE_BOTH && IsWindowEnabled(hwnd));
        return TRUE;
    case WM_ENABLE:
        // The same rule from the other side: after ESB_DISABLE_BOTH, enabling the window does not
        // enable the bar until the arrows are enabled as well.
        if (hwnd->widget)
            hwnd->widget->setEnabled(wParam && state->disabledArrows != ESB_DISABLE_BOTH);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

const WindowClass& ScrollBarWindowClass()
{
    // Ties the class name to its procedure and widget factory; the factory attaches the state that
    // the procedure relies on.
    static const WindowClass scrollClass{WC_SCROLLBAR, ScrollBarProc, CreateScrollBarWidget, nullptr, nullptr, 0, false};
    return scrollClass;
}
