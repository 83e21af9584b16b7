// Mouse cursors: the standard shapes, the cursor of the window under the
// mouse, the cursor position, and the application's wait cursor.
#pragma once

#include "platform/base/windows_types.h"

// Standard cursor names for LoadCursor with a null instance.
#define IDC_ARROW ((LPCSTR)32512)
#define IDC_IBEAM ((LPCSTR)32513)
#define IDC_WAIT ((LPCSTR)32514)
#define IDC_CROSS ((LPCSTR)32515)
#define IDC_UPARROW ((LPCSTR)32516)
#define IDC_SIZENWSE ((LPCSTR)32642)
#define IDC_SIZENESW ((LPCSTR)32643)
#define IDC_SIZEWE ((LPCSTR)32644)
#define IDC_SIZENS ((LPCSTR)32645)
#define IDC_SIZEALL ((LPCSTR)32646)
#define IDC_NO ((LPCSTR)32648)
#define IDC_HAND ((LPCSTR)32649)
#define IDC_APPSTARTING ((LPCSTR)32650)
#define IDC_HELP ((LPCSTR)32651)

// A standard cursor; null for a name that is none of them.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// Shows the cursor over the window under the mouse (or the window that has
// the capture); returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
// Which standard cursor a handle is (the IDC_ value), 0 for none.
UINT_PTR StandardCursorId(HCURSOR cursor);

// The application's wait cursor over all its windows; nested calls count.
void PlatformBeginWaitCursor();
void PlatformEndWaitCursor();
bool PlatformIsWaitCursorShown();
