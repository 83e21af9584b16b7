// Searches in menus: the (sub)menu that holds a command, the menu that
// holds a submenu, and separators.
#pragma once

#include "platform/base/windows_types.h"

class CMenu;

// The menu or submenu of menu that holds the command; null when none does.
HMENU FindMenuWithCommand(HMENU menu, int commandId);
// The same within the main frame's current menu.
HMENU FindFrameMenuWithCommand(int commandId);
// The menu within the frame's menu that holds submenu as one of its items.
HMENU FindParentMenu(HMENU menu, HMENU submenu);
HMENU FindFrameParentMenu(HMENU submenu);
BOOL IsMenuSeparator(HMENU menu, int position);
