// The caption and border of child windows with WS_CAPTION (MDI document
// windows), drawn by a widget behind the window's own
// (window_frame.cpp). Platform-internal.
#pragma once

#include "platform/base/windows_types.h"

// Whether the window is a plain child window with a caption: only those
// get a frame (controls and child dialogs draw their own).
bool HasChildFrame(HWND hwnd);
// Whether the frame is drawn active: its window lies above its siblings.
bool IsActiveChildFrame(HWND hwnd);
// Makes, places, stacks and shows the frame after the window moved, was
// shown or hidden, raised or retitled.
void UpdateChildFrame(HWND hwnd);
// Takes the frame away with its window.
void DestroyChildFrame(HWND hwnd);
