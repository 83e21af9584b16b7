// The object select tool (tools 149 and 150, feedback group 53): picks the
// objects of the active design, moves them, stretches them with eight
// handles, turns, mirrors and scales them with keys, and offers a context
// menu; in its second mode it turns a rubber-banded area of stitches into
// a new object. And dialog 438, Object Settings.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

// Edit Objects (makeObjects FALSE, tool 149) or Set Area (TRUE, tool 150).
void StartObjectSelectTool(BOOL makeObjects);
// A left press, and the left release when the press answered TRUE.
BOOL ObjectToolClick(int x, int y);
// The tool's rubber band: handles of the selection, the rectangle being
// dragged, or the handles of the bounds being moved or stretched.
void DrawObjectToolFeedback(int x, int y, BOOL show);
void RedrawObjectToolFeedback();
// Page Up and Page Down scale, T turns, R mirrors, J flips the selection.
void ObjectToolKey(int x, int y, int key);
void ShowObjectContextMenu(int x, int y);
// Idle again, the selection cleared.
void CancelObjectTool();
void GetObjectToolPrompt(CString* out);
// The working bounds (cells; right and bottom the edges) and the handles,
// for the pointer at (x, y) while a drag runs; (-1, -1) for none.
void ComputeObjectHandles(int x, int y);
// Moves or stretches the selection to the working bounds.
void CommitObjectMoveResize();
// The working bounds: left, top, right, bottom (-100 each without a
// selection).
void GetObjectToolBounds(int out[4]);
// Dialog 438 "Object Settings".
void RunObjectSettingsDialog();
