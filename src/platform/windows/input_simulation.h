// Drives windows the way a user does, through the toolkit's own input
// events, so that every layer from the widget to the window procedures
// takes part. Used by tests that run without a screen.
#pragma once

#include "platform/base/windows_types.h"

#include <string>
#include <vector>

// A left click at the centre of the window, or at a point of its client
// area.
void SimulateClick(HWND hwnd);
void SimulateClickAt(HWND hwnd, int x, int y);
void SimulateDoubleClickAt(HWND hwnd, int x, int y);
// A right click at a point of the client area.
void SimulateRightClickAt(HWND hwnd, int x, int y);
// Presses the left button at one point, moves to another and releases.
void SimulateDrag(HWND hwnd, int fromX, int fromY, int toX, int toY);
// Presses the left button at a point of the client area and keeps it down:
// the release never comes.
void SimulatePressAt(HWND hwnd, int x, int y);
// Types the Windows-1252 characters one key at a time.
void SimulateTyping(HWND hwnd, const char* text);
// Presses and releases one key (a virtual key), with Shift, Control or
// Alt held when asked.
void SimulateKey(HWND hwnd, UINT virtualKey, bool shift = false, bool control = false, bool alt = false);
// Holds Shift and Control down, as far as GetKeyState tells, until called
// again without them: for mouse messages sent straight to a window, which
// carry no keyboard state of their own.
void SimulateModifiersHeld(bool shift, bool control = false);
// Moves the mouse, no button held, to a point of the client area.
void SimulateMouseMove(HWND hwnd, int x, int y);
// Turns the mouse wheel over the point of the window (client coordinates):
// delta in the wheel's units, 120 a notch, positive away from the user.
void SimulateWheelAt(HWND hwnd, int x, int y, int delta);
// The mouse leaves the window.
void SimulateMouseLeave(HWND hwnd);
// The mouse rests at a point of the client area until the tool tip
// shows; the text of the tool tip shown then (empty for none).
std::string SimulateHover(HWND hwnd, int x, int y);
// Opens the popup at the position of the window's menu bar as a click on
// it does, and describes its items as shown: "[x] " before a checked
// item, "(o) " before a radio-checked one, "[ ] " before the others,
// "-" for a separator; "(disabled)" after a disabled item. The popup
// closes again.
std::vector<std::string> SimulateOpenMenuBarPopup(HWND hwnd, int position);
// Clicks the title of the popup at a position of the window's menu bar, as
// a user does: the popup opens and stays open. FALSE without such a title.
BOOL SimulateClickMenuBarTitle(HWND hwnd, int position);
// Presses and releases a key where the keyboard is: the open popup menu,
// else the widget with the keyboard focus, else the active window. Letters
// are typed as small letters.
void SimulateKeyAtFocus(UINT virtualKey);
// The title of the window's menu bar popup that is open, empty when none is.
std::string GetOpenMenuBarPopupTitle(HWND hwnd);
// The title the desktop shows on the window's title bar (a top-level
// window), as shown.
std::string GetShownWindowTitle(HWND hwnd);
// The window the desktop keeps the top-level window in front of (the
// window it belongs to for the window manager); null for none.
HWND GetWindowKeptBehind(HWND hwnd);
// Every text the window and the windows in it show as the user reads them:
// titles, labels, button texts, edit texts, the items of lists, combo
// boxes and trees, the cells and headings of list views.
std::vector<std::string> GetShownTexts(HWND hwnd);
// Whether the desktop shows the window (it and the windows it lies in).
BOOL IsShownOnScreen(HWND hwnd);
// The desktop offers a maximise button on the window: it can be resized,
// or its title bar asks for one.
BOOL IsMaximiseButtonOffered(HWND hwnd);
// The desktop offers a close button on the window's title bar.
BOOL IsCloseButtonOffered(HWND hwnd);
// The window manager asks the top-level window to close (its close button,
// Alt+F4).
void SimulateCloseRequest(HWND hwnd);
// Clicks the button of the maximised child in the window's menu bar that
// sends the system command (SC_MINIMIZE, SC_RESTORE, SC_CLOSE, or
// SC_MOUSEMENU for the icon); FALSE when the menu bar shows no such button.
BOOL SimulateClickMenuBarChildButton(HWND hwnd, UINT command);
