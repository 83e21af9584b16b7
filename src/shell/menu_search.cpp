/*
 * Looks things up in Windows menu trees. The frame variants take the main window's current menu
 * and pass it to the general searches, and give null while there is no main window. No state is
 * kept, so each call sees the menus as they are at that moment.
 */
#include "shell/menu_search.h"

#include "platform/windows/menu.h"
#include "shell/frame_commands.h"

HMENU FindMenuWithCommand(HMENU menu, int commandId)
{
    HMENU holder = nullptr;
    int position = -1;
    if (!menu || !FindMenuCommand(menu, (UINT)commandId, &holder, &position))
        return nullptr;
    return holder;
}

HMENU FindFrameMenuWithCommand(int commandId)
{
    HWND frame = GetMainWindowHandle();
    return frame ? FindMenuWithCommand(GetMenu(frame), commandId) : nullptr;
}

HMENU FindParentMenu(HMENU menu, HMENU submenu)
{
    if (!menu || !submenu)
        return nullptr;
    // A handle that is not a menu counts as -1, so the loop is skipped and the result is null.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU child = GetSubMenu(menu, i);
        if (!child)
            continue;
        if (child == submenu)
            return menu;
        if (HMENU found = FindParentMenu(child, submenu))
            return found;
    }
    return nullptr;
}

HMENU FindFrameParentMenu(HMENU submenu)
{
    HWND frame = GetMainWindowHandle();
    return frame ? FindParentMenu(GetMenu(frame), submenu) : nullptr;
}

BOOL IsMenuSeparator(HMENU menu, int position)
{
    // A popup's state holds its item count in the high byte, which can
    // look like the separator flag.
    if (GetSubMenu(menu, position))
        return FALSE;
    return (GetMenuState(menu, (UINT)position, MF_BYPOSITION) & MF_SEPARATOR) ? TRUE : FALSE;
}
