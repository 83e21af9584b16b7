// The sibling calculator program: a separate program in the program folder
// that the main frame starts, brings to the front or closes. No handle of
// it is kept; its main window is looked for anew each time.
#pragma once

#include "platform/base/windows_types.h"

// The calculator's file in the program folder and its main window's title.
constexpr const char* kCalculatorFile = "Tallimer.EXE";
constexpr const char* kCalculatorTitle = "Tallimer";

// The first top-level window whose title is the calculator's, in any
// letter case; null when there is none.
HWND FindCalculatorWindow();
BOOL IsCalculatorRunning();
BOOL IsCalculatorInstalled();
// Not show: asks the calculator's window to close; the result of posting
// the request, 0 when it does not run. Show: restores the running
// calculator and brings it to the front, or starts it through the desktop
// (0); a calculator that cannot be started is reported.
BOOL ShowCalculator(BOOL show);
