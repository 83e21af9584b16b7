// Drives windows the way a user does, through the toolkit's own input
// events, so that every layer from the widget to the window procedures
// takes part. Used by tests that run without a screen.
#pragma once

#include "platform/base/windows_types.h"

// A left click at the centre of the window, or at a point of its client
// area.
void SimulateClick(HWND hwnd);
void SimulateClickAt(HWND hwnd, int x, int y);
void SimulateDoubleClickAt(HWND hwnd, int x, int y);
// A right click at a point of the client area.
void SimulateRightClickAt(HWND hwnd, int x, int y);
// Presses the left button at one point, moves to another and releases.
void SimulateDrag(HWND hwnd, int fromX, int fromY, int toX, int toY);
// Types the Windows-1252 characters one key at a time.
void SimulateTyping(HWND hwnd, const char* text);
// Presses and releases one key (a virtual key), with Shift or Control held
// when asked.
void SimulateKey(HWND hwnd, UINT virtualKey, bool shift = false, bool control = false);
