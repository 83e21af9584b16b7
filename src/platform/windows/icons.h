// Icons on handles: the program's own icon, which every top-level window
// shows in its caption and a maximised MDI child shows in the menu bar.
#pragma once

#include "platform/base/windows_types.h"

#define IDI_APPLICATION ((LPCSTR)(ULONG_PTR)32512)

// DrawIconEx flags.
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003

// WM_GETICON / WM_SETICON kinds.
#define ICON_SMALL 0
#define ICON_BIG 1

// IDI_APPLICATION gives the program's icon (a cross-stitched heart on
// linen); any other name gives null. The handle is never freed.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
// Draws the icon scaled to width x height (0: its design size of 32) at
// the logical point; the icon's transparent corners leave the target as
// it was. FALSE for an unknown icon or a context without pixels.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flickerFree,
                UINT flags);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
