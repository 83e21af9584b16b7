// The one entry point through which the design view, the main frame's key
// and timer handlers, commands and dialogs drive the current tool.
#pragma once

#include "platform/base/windows_types.h"

class CWnd;

// x and y are client pixels of the active view. Phases: 0 pointer moved or
// a key (key not 0), 1 left press or drag, 2 right press or drag, 3 idle
// step, 4 double click, 5 release. A negative key selects a stitch tool
// directly. With cancel set the current tool ends. Always answers TRUE.
BOOL ToolMouseEvent(int x, int y, int phase, int key, BOOL cancel);


// The step-by-step check of line edits (configuration value
// verify_bs_edits 1). Action 0 starts at the half-cell point under the
// pixel with the line kind (1 lines, 2 knots and pins, 3 beads); 1
// confirms the highlighted line, 2 moves on to the next candidate.
void VerifyLineEdit(int x, int y, int action, int kind);
// The snap kind at the first press of a shape, curve, arrow, pattern,
// transform or arc gesture.
void ChooseStrokeSnapKind();
// The first press of a gesture: anchor 1 at the pointer, the group, the
// stroke's snap kind, and the release counted as a press when asked.
void StartGesture(int x, int y, int group, BOOL releaseAsPress);
// The presses of an arc-like gesture (arcs, bead arcs, lace fans): the
// start (group 1), the end (group 21), then the third point, on which it
// answers true for the caller to draw; the caller sets the group back.
bool IsThirdPressOfArc(int x, int y);
// The index of the line being checked in the design's line list (-1 while
// none); its highlight is the rubber band's (tool_feedback.h).
int GetVerifiedLineIndex();
