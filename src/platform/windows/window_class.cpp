/*
 * Finds window classes by name and lets the program add its own. FindWindowClass searches the
 * built-in classes first and then the registered ones, ignoring letter case, and both
 * RegisterClass and GetClassInfo rest on it. Registered classes are never removed, so a pointer to
 * one stays good for as long as the program runs.
 */
#include "platform/windows/window.h"

#include "platform/windows/internal/window_class.h"

#include <cstring>
#include <deque>
#include <strings.h>

namespace {

LRESULT PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Classes registered by the program; a deque keeps their addresses fixed.
std::deque<WindowClass>& RegisteredClasses()
{
    static std::deque<WindowClass> classes;
    return classes;
}

const WindowClass& PlainWindowClass()
{
    static const WindowClass plain{"TavelWnd", PlainWindowProc, nullptr, nullptr, nullptr, 0x0008, false};
    return plain;
}

} // namespace

const WindowClass* FindWindowClass(const char* name)
{
    if (!name)
        return nullptr;
    static const WindowClass* const builtIn[] = {
        &ButtonWindowClass(),   &StaticWindowClass(),   &EditWindowClass(),
        &ComboBoxWindowClass(), &ListBoxWindowClass(),  &ScrollBarWindowClass(),
        &UpDownWindowClass(),   &ProgressWindowClass(), &TabControlWindowClass(),
        &TreeViewWindowClass(), &ListViewWindowClass(), &ToolTipWindowClass(),
        &DialogWindowClass(),   &PlainWindowClass(),
    };
    for (const WindowClass* windowClass : builtIn) {
        if (strcasecmp(windowClass->name.c_str(), name) == 0)
            return windowClass;
    }
    for (const WindowClass& windowClass : RegisteredClasses()) {
        if (strcasecmp(windowClass.name.c_str(), name) == 0)
            return &windowClass;
    }
    return nullptr;
}

WORD RegisterClass(const WNDCLASS* windowClass)
{
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc)
        return 0;
    // A name that is already taken, by a built-in class or a registered one and in whatever letter
    // case, is refused, so a program cannot replace a built-in control.
    if (FindWindowClass(windowClass->lpszClassName))
        return 0;
    WindowClass added;
    added.name = windowClass->lpszClassName;
    added.proc = windowClass->lpfnWndProc;
    added.cursor = windowClass->hCursor;
    added.background = windowClass->hbrBackground;
    added.style = windowClass->style;
    RegisteredClasses().push_back(added);
    // Counted after the class was added, so the first one registered gets 0xC001.
    return (WORD)(0xC000 + RegisteredClasses().size());
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* windowClass)
{
    const WindowClass* found = FindWindowClass(className);
    if (!found || !windowClass)
        return FALSE;
    *windowClass = WNDCLASS{};
    windowClass->style = found->style;
    windowClass->lpfnWndProc = found->proc;
    windowClass->hCursor = found->cursor;
    windowClass->hbrBackground = found->background;
    // Points into the stored class, so the caller must not free it.
    windowClass->lpszClassName = found->name.c_str();
    return TRUE;
}
