/*
 * Turns clicks into the origin and grid of the current fill style. Tool 95 ends after one click.
 * Otherwise state.group steps from 5 through 7, the first two points wait in the tool state as
 * anchors, and the third click sets the grid.
 */
#include "motifs/fill_pattern_tools.h"

#include "motifs/fill_style.h"
#include "tools/current_tool.h"
#include "tools/tool_mouse_event.h"

namespace {

// Feedback groups: one, two and three pattern repeats outlined.
constexpr int kOneRepeat = 5;
constexpr int kTwoRepeats = 6;
constexpr int kThreeRepeats = 7;

} // namespace

void FillPatternToolEvent(int tool, int x, int y, int phase)
{
    if (!TakesPress(phase))
        return;
    CurrentTool& state = GetCurrentToolState();
    CRepeatSettings& settings = GetCurrentFillStyle().GetSettings();
    if (tool == 95 || state.group == kOneRepeat) {
        settings.SetOriginFromPixel(x, y);
        if (tool == 95) {
            CancelCurrentTool();
            return;
        }
        state.anchor1 = CPoint(x, y);
        state.group = kTwoRepeats;
        ChooseStrokeSnapKind();
        return;
    }
    if (state.group == kTwoRepeats) {
        state.anchor2 = CPoint(x, y);
        state.group = kThreeRepeats;
        ChooseStrokeSnapKind();
        return;
    }
    // Reached for any group other than 5 and 6, so both anchors must already hold the earlier
    // clicks.
    settings.SetManualGridFromPixels(state.anchor1.x, state.anchor1.y, state.anchor2.x, state.anchor2.y, x, y);
    CancelCurrentTool();
}
