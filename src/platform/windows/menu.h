// Menus on handles and the CMenu wrapper: menus built from the program's
// menu tables or item by item, the menu bar of a top-level window, popup
// menus at the mouse, and the MDI window menu.
//
// A menu is a list of items; an item is a command (id and text), a
// separator or a popup holding another menu. Menus and their items live
// here as plain data; a window's menu bar and popup menus are built from
// them each time they open, after the owner has had WM_INITMENUPOPUP.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry_types.h"
#include "platform/windows/messages.h"

class CWnd;

// Item flags.
#define MF_INSERT 0x0000
#define MF_CHANGE 0x0080
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_HILITE 0x0080
#define MF_DEFAULT 0x1000
#define MFT_RADIOCHECK 0x0200

// TrackPopupMenu flags.
#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008
#define TPM_TOPALIGN 0x0000
#define TPM_NONOTIFY 0x0080
#define TPM_RETURNCMD 0x0100

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and the popups it holds.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
// Takes the item out; a popup it held is kept for the caller.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Takes the item out and destroys a popup it held.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);

// By command, the search goes into the popups as well. Both answer the
// previous state, or (UINT)-1 when there is no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
// The item's flags (popups: the item count of the popup in the high byte);
// (UINT)-1 when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
int GetMenuItemCount(HMENU menu);
// The command of the item at the position: 0 for a separator, (UINT)-1
// for a popup or no item.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);

// The window's system menu, made with its Close item when first asked
// for. Greying Close takes the close button off the window's title bar and
// refuses the window manager's and SC_CLOSE's requests to close it. With
// revert the menu goes back to its first state and null is returned.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

// The menu bar of a top-level window.
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
// Rebuilds the window's menu bar from its menu.
BOOL DrawMenuBar(HWND hwnd);
// Places the window's menu bar across the top of its client area; its
// height, 0 without a menu bar.
int LayoutMenuBar(HWND hwnd);
// Shows the icon of a maximised child window at the left of the window's
// menu bar (a click opens the child's system menu) and its Minimize,
// Restore and Close buttons at the right; each sends the child its
// WM_SYSCOMMAND. Null takes them away.
void SetMenuBarChildWindow(HWND hwnd, HWND child);

// Shows the menu at the screen point and waits for a choice. The owner
// gets WM_INITMENUPOPUP first. With TPM_RETURNCMD the chosen command is
// returned (0 for none); otherwise the owner gets WM_COMMAND with it and
// TRUE is returned when one was chosen. The modal test hook is asked first
// (kind PopupMenu, data: the menu; its answer is the chosen command).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

// What choosing the command in the window's menu bar does: each popup on
// the way to it gets WM_INITMENUPOPUP, then, when the item is there and
// enabled, the window gets WM_COMMAND. FALSE when it is missing or
// disabled. The menu bar's own items call this; tests use it in its place.
BOOL ChooseMenuCommand(HWND hwnd, UINT id);

// Where a command lies: the menu (or popup) that holds it and its position.
BOOL FindMenuCommand(HMENU menu, UINT id, HMENU* holder, int* position);

class CMenu {
public:
    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }

    // A wrapper that does not own the menu; it lives until the menu is
    // destroyed. Null for null.
    static CMenu* FromHandle(HMENU menu);

    BOOL Attach(HMENU menu);
    HMENU Detach();
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // The menu table of the id (resources/menus.h).
    BOOL LoadMenu(UINT resourceId);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, LPCSTR text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCSTR text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCSTR text = nullptr);
    BOOL RemoveMenu(UINT position, UINT flags);
    BOOL DeleteMenu(UINT position, UINT flags);
    UINT CheckMenuItem(UINT item, UINT flags);
    UINT EnableMenuItem(UINT item, UINT flags);
    UINT GetMenuState(UINT item, UINT flags) const;
    int GetMenuString(UINT item, LPSTR buffer, int size, UINT flags) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    CMenu* GetSubMenu(int position) const;
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);

private:
    bool m_owned = true;
};

// The menu of the table with the id; null when there is none.
HMENU LoadMenu(HINSTANCE instance, UINT resourceId);
