// The area-selection commands of the active document: Clear Area, Reset
// Area, Toggle Area, and a selection set from two pixel corners of the
// active view. Each requests a redraw and marks the document changed when
// it acts; nothing happens without an active document.
#pragma once

#include "platform/base/windows_types.h"

void ClearActiveAreaSelection();
void ResetActiveAreaSelection();
void ToggleActiveAreaSelection();
// inside FALSE selects everything outside the rectangle.
void SetActiveAreaSelection(int px1, int py1, int px2, int py2, BOOL inside);
