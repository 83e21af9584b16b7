// The Stitch Widths window: a small modeless window with the screen widths
// of single and double line stitches (1..100 each), shown on top of the
// stitch bar while View > Display Stitch Widths is on. It exists from its
// first opening until the main frame goes; hiding keeps it.
#pragma once

#include "platform/base/windows_types.h"

class CWnd;

constexpr UINT STITCH_WIDTHS_TEMPLATE = 222;
constexpr int STITCH_WIDTHS_SINGLE_EDIT = 1352;
constexpr int STITCH_WIDTHS_SINGLE_SPIN = 1353;
constexpr int STITCH_WIDTHS_DOUBLE_EDIT = 1354;
constexpr int STITCH_WIDTHS_DOUBLE_SPIN = 1355;

// The Display Stitch Widths choice (4183 On, 4184 Off): off hides the
// window, on opens it.
void ShowStitchWidthsWindow(BOOL show);
// The choice is on and the window exists.
BOOL IsStitchWidthsWindowShown();
// With the choice on: creates the window on first use (handing it to the
// stitch bar as its panel) and shows it on top; the keyboard focus goes
// back to the main window.
void OpenStitchWidthsWindow();
void HideStitchWidthsWindow();
// Saves the window's place and frees it; the main frame calls this as it
// closes.
void DestroyStitchWidthsWindow();
// Null before the first opening.
CWnd* GetStitchWidthsWindow();
