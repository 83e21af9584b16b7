// The rubber band of the current tool and the tool prompt of the
// information bar. The least of them so far: the calls every caller makes
// around changes of the tool, the view and the design, with the shown
// state and the last position; the one figure drawn yet is the Edit
// Annotations tool's XOR highlight of the annotation under the pointer.
#pragma once

#include "platform/base/windows_types.h"

// Shows (or hides) the rubber band of the current group at the pixel;
// showing while shown, or hiding while hidden, does nothing.
void DrawToolFeedback(BOOL show, int x, int y);
// Shows or hides it at its last position.
void ToggleToolFeedback(BOOL show);
// Rebuilds the prompt; -1, -1 means the last position. The cursor panes
// of the information bar follow the position (state 1 repaints them even
// unchanged); the prompt's own text is not built yet.
void UpdateToolPrompt(int state, int x, int y);
