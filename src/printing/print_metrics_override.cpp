/*
 * Holds the single override record that stands in for the printer's metrics. Nesting lives with
 * the callers: each push copies the old state into the caller's storage, and each pop writes it
 * back, so pops must run in reverse order.
 */
#include "printing/print_metrics_override.h"

namespace {

CPrintMetricsOverride& State()
{
    static CPrintMetricsOverride state;
    return state;
}

} // namespace

CPrintMetricsOverride* PushPrintMetricsOverride(CPrintMetricsOverride* saved, HDC dc, int left, int top, int right,
                                                int bottom)
{
    CPrintMetricsOverride& state = State();
    // The copy is taken before any field changes. With null the old state is lost and cannot be
    // popped.
    if (saved)
        *saved = state;
    state.dc = dc;
    state.left = left;
    state.top = top;
    state.right = right;
    state.bottom = bottom;
    state.active = TRUE;
    return saved;
}

void PopPrintMetricsOverride(const CPrintMetricsOverride* saved)
{
    if (saved)
        State() = *saved;
}

BOOL SetPrintMetricsOverrideActive(BOOL active)
{
    BOOL previous = State().active;
    State().active = active ? TRUE : FALSE;
    return previous;
}

BOOL IsPrintMetricsOverrideActive() { return State().active; }

CPrintMetricsOverride GetPrintMetricsOverrideState() { return State(); }

// The stored context stays in the record while the override is inactive, but is not handed out
// then.
HDC GetPrintMetricsOverrideDC() { return State().active ? State().dc : nullptr; }

double GetPrintMetricsOverrideScale() { return State().active ? State().scale : 1.0; }

void SetPrintMetricsOverrideScale(double scale) { State().scale = scale; }

void SetPrintMetricsOverrideDpiX(int dpi) { State().dpiX = dpi; }

void SetPrintMetricsOverrideDpiY(int dpi) { State().dpiY = dpi; }
