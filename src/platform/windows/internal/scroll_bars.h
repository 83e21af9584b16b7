// A window's own scroll bars: toolkit scroll bars inside the window's
// widget, right of and below its client area, shown while the window has
// WS_VSCROLL or WS_HSCROLL. Platform-internal.
#pragma once

#include "platform/windows/messages.h"

#include <QSize>

// The client area's size: the widget less the bars the window shows.
QSize WindowClientSize(HWND hwnd);

// Makes, shows, hides and places the bars as the window's style asks;
// sends no message.
void LayoutWindowScrollBars(HWND hwnd);

// Shows the bar's range, page, position and enabled state.
void ShowWindowScrollBarState(HWND hwnd, int bar);

// Keeps the bars above the window's child windows.
void RaiseWindowScrollBars(HWND hwnd);
