// The Randomise tool (tool 67, feedback group 9): it shakes the stitches
// under a diamond-shaped brush by swapping random pairs of neighbouring
// cells. Its brush size lives in the small modeless "Randomise" window,
// open while the tool runs.
#pragma once

#include "platform/base/windows_types.h"

class CWnd;

// The Draw menu's Randomise command: the tool and its window.
void StartRandomiseTool();
// Creates the window on first use, shows it on top and gives the focus
// back to the main frame.
void ShowRandomiseWindow();
// Destroys the window when it exists.
void CloseRandomiseWindow();
// The window, or null.
CWnd* GetRandomiseWindow();
// The spray size of the window (odd, 3 to 19); 0 without the window.
int GetRandomiseSize();
// The drawer of feedback group 9: every cell of the brush inverted.
void DrawRandomiseBrush(int x, int y, BOOL show);
// Swaps R x R random pairs of neighbouring cells of the brush at the
// pixel (R half the spray size); nothing without the window or off the
// design.
void RandomiseAtPoint(int x, int y);
