/*
 * Finds, starts and closes a calculator that is a separate program, known by its window title and
 * by its file in the program folder. No handle is kept: each request searches the top-level
 * windows anew, so a calculator closed in the meantime is just not found.
 */
#include "shell/sibling_calculator.h"

#include "foundation/message_boxes.h"
#include "platform/base/files.h"
#include "platform/framework/desktop_services.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "shell/program_files.h"

#include <strings.h>

namespace {

// Returning FALSE ends the enumeration at the first match. Titles are compared without regard to
// case.
BOOL MatchCalculator(HWND hwnd, LPARAM param)
{
    char title[100] = {};
    GetWindowText(hwnd, title, 100);
    if (strcasecmp(title, kCalculatorTitle) != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(param) = hwnd;
    return FALSE;
}

CString CalculatorPath()
{
    CString path;
    GetProgramFilePath(&path, kCalculatorFile);
    return path;
}

} // namespace

HWND FindCalculatorWindow()
{
    HWND found = nullptr;
    EnumWindows(&MatchCalculator, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL IsCalculatorRunning()
{
    return FindCalculatorWindow() != nullptr;
}

BOOL IsCalculatorInstalled()
{
    const DWORD attributes = GetFileAttributes(CalculatorPath());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Starting the program gives 0 even when it works. Closing only posts the request, so the window
// may still exist on return.
BOOL ShowCalculator(BOOL show)
{
    HWND window = FindCalculatorWindow();
    if (!show)
        return window ? PostMessage(window, WM_CLOSE, 0, 0) : 0;
    if (window) {
        ShowWindow(window, SW_RESTORE);
        return SetForegroundWindow(window);
    }
    // The program does not wait for the calculator; one that the desktop
    // cannot start at all is said, not passed over.
    const CString path = CalculatorPath();
    if (!OpenFileOnDesktop(path))
        ShowErrorForFile("The calculator %s could not be started.", path);
    return 0;
}
