// The tooltip control's messages, tools and notifications.
#pragma once

#include "platform/windows/messages.h"

// A marker to compare with, not an address: it must never be read as a string.
#define LPSTR_TEXTCALLBACK ((LPSTR)(INT_PTR)-1)

// uId holds a window handle and the tool covers that whole window.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
// The control watches the tool's mouse moves itself, so the program need not relay them.
#define TTF_SUBCLASS 0x0010
#define TTF_TRANSPARENT 0x0100

#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_ADDTOOL (WM_USER + 4)
#define TTM_DELTOOL (WM_USER + 5)
#define TTM_NEWTOOLRECT (WM_USER + 6)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLINFO (WM_USER + 8)
#define TTM_SETTOOLINFO (WM_USER + 9)
#define TTM_GETTEXT (WM_USER + 11)
#define TTM_UPDATETIPTEXT (WM_USER + 12)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_POP (WM_USER + 28)
#define TTM_POPUP (WM_USER + 34)

// hwnd and uId together name a tool in each message that takes this structure.
struct TOOLINFO {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
};
typedef TOOLINFO* LPTOOLINFO;

// The header comes first, so a WM_NOTIFY handler can read lParam as an NMHDR and then cast by its
// code.
struct NMTTDISPINFO {
    NMHDR hdr;
    LPSTR lpszText;
    // Holds 79 characters and the terminating zero.
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
typedef NMTTDISPINFO* LPNMTTDISPINFO;
typedef NMTTDISPINFO TOOLTIPTEXT;
