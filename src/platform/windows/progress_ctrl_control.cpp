// The progress bar control.
#include "platform/windows/control_messages.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"

#include <QProgressBar>

#include <algorithm>

namespace {

// The control's own numbers, which messages read and change; the QProgressBar only displays them.
// Handlers that change the range or position clamp the position before storing it.
struct ProgressState : ControlState {
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    int step = 10;
};

struct PBRANGE_VALUES {
    int iLow;
    int iHigh;
};

// Copies the state to the bar. Without a QProgressBar the state still holds and only the display
// is skipped.
void ShowProgress(HWND hwnd)
{
    auto* bar = qobject_cast<QProgressBar*>(hwnd->widget.data());
    auto* state = static_cast<ProgressState*>(hwnd->control.get());
    if (!bar)
        return;
    // Limits in reverse order collapse to the minimum: 50 to 20 is shown as 50 to 50, with the
    // value at 50.
    bar->setRange(state->minimum, std::max(state->minimum, state->maximum));
    bar->setValue(std::clamp(state->position, state->minimum, std::max(state->minimum, state->maximum)));
}

QWidget* CreateProgressWidget(HWND hwnd, QWidget* parent)
{
    hwnd->control = std::make_unique<ProgressState>();
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    bar->setOrientation((hwnd->style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    // Repeats the defaults of ProgressState, since ShowProgress is not called here; the two must
    // change together.
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

LRESULT ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = static_cast<ProgressState*>(hwnd->control.get());
    // Takes a long long so that callers can add without overflowing int. Raising the upper bound
    // to the minimum keeps std::clamp valid, as it needs its low bound not above its high one.
    auto clampPosition = [state](long long value) {
        return (int)std::clamp<long long>(value, state->minimum, std::max(state->minimum, state->maximum));
    };
    switch (message) {
    case PBM_SETRANGE: {
        // Packed before the limits are overwritten, because the old range is the result.
        LRESULT previous = MAKELRESULT((WORD)state->minimum, (WORD)state->maximum);
        state->minimum = LOWORD(lParam);
        state->maximum = HIWORD(lParam);
        // A position outside the new range moves to its nearest end: 80 becomes 50 when the range
        // shrinks to 0 to 50.
        state->position = clampPosition(state->position);
        ShowProgress(hwnd);
        return previous;
    }
    case PBM_SETRANGE32: {
        // The result has only 16 bits for each limit, so an old range of 0 to 100000 comes back as
        // 0 and 34464; PBM_GETRANGE gives full values.
        LRESULT previous = MAKELRESULT((WORD)state->minimum, (WORD)state->maximum);
        state->minimum = (int)(INT_PTR)wParam;
        state->maximum = (int)lParam;
        state->position = clampPosition(state->position);
        ShowProgress(hwnd);
        return previous;
    }
    case PBM_GETRANGE:
        // The structure is optional; the return value carries one limit either way.
        if (lParam) {
            auto* range = reinterpret_cast<PBRANGE_VALUES*>(lParam);
            range->iLow = state->minimum;
            range->iHigh = state->maximum;
        }
        return wParam ? state->minimum : state->maximum;
    case PBM_SETPOS: {
        int previous = state->position;
        state->position = clampPosition((int)(INT_PTR)wParam);
        ShowProgress(hwnd);
        return previous;
    }
    case PBM_DELTAPOS: {
        int previous = state->position;
        // Widened before the addition, so a large offset ends at a limit and does not wrap around.
        state->position = clampPosition((long long)state->position + (int)(INT_PTR)wParam);
        ShowProgress(hwnd);
        return previous;
    }
    case PBM_SETSTEP: {
        int previous = state->step;
        state->step = (int)(INT_PTR)wParam;
        return previous;
    }
    case PBM_STEPIT: {
        // Stepping past the end starts again from the beginning.
        int previous = state->position;
        // With range 0 to 100 and step 10, position 95 gives 105, which wraps to 5. Position 90
        // gives exactly 100 and stays there until the next step.
        long long next = (long long)state->position + state->step;
        if (next > state->maximum)
            next = state->minimum + (next - state->maximum);
        // Clamping handles a negative step, where 5 with step -10 ends at 0, and a step so long
        // that the wrapped value is still past the maximum.
        state->position = clampPosition(next);
        ShowProgress(hwnd);
        return previous;
    }
    case PBM_GETPOS:
        return state->position;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

const WindowClass& ProgressWindowClass()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const WindowClass progressClass{PROGRESS_CLASS, ProgressProc, CreateProgressWidget, nullptr, nullptr, 0, false};
    return progressClass;
}
