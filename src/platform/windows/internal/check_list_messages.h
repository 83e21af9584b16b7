// The platform's own list box messages behind CCheckListBox: check boxes
// in front of the items. Platform-internal.
#pragma once

#include "platform/windows/messages.h"

#define LBX_SHOWCHECKS (WM_USER + 0x3F10)
#define LBX_SETCHECK (WM_USER + 0x3F11)
#define LBX_GETCHECK (WM_USER + 0x3F12)
// wParam the item, lParam non-zero to enable it; a disabled item is greyed
// and its check box does not take the user's clicks.
#define LBX_ENABLEITEM (WM_USER + 0x3F13)
#define LBX_ISITEMENABLED (WM_USER + 0x3F14)
