// Window classes: the procedure and the widget of every kind of window.
// Platform-internal.
#pragma once

#include "platform/windows/messages.h"

#include <string>

class QWidget;

struct WindowClass {
    std::string name;
    WNDPROC proc = nullptr;
    // Builds the widget of a new window of the class; null for a plain
    // window that paints through its procedure.
    QWidget* (*createWidget)(HWND hwnd, QWidget* parent) = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    UINT style = 0;
    bool dialog = false;
};

// The class of the name, compared without regard to case; null when none.
const WindowClass* FindWindowClass(const char* name);

// The built-in classes of the controls, each defined beside its control.
const WindowClass& ButtonWindowClass();
const WindowClass& StaticWindowClass();
const WindowClass& EditWindowClass();
const WindowClass& ComboBoxWindowClass();
const WindowClass& ListBoxWindowClass();
const WindowClass& ScrollBarWindowClass();
const WindowClass& UpDownWindowClass();
const WindowClass& ProgressWindowClass();
const WindowClass& TabControlWindowClass();
const WindowClass& TreeViewWindowClass();
const WindowClass& ListViewWindowClass();
const WindowClass& ToolTipWindowClass();
const WindowClass& DialogWindowClass();

// The widget of plain windows: it shows the window's painting and passes
// its input on as messages.
QWidget* CreatePlainWindowWidget(HWND hwnd, QWidget* parent);
