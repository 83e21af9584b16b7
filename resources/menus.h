// The program's menus as tables: each item has its MF_ flags, command id
// and text; an item with MF_POPUP opens a popup that holds the items up to
// its matching end entry.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>

struct MenuTableItem {
    UINT flags;
    UINT id;
    const char* text;
};

// Closes the popup opened last.
#define MENU_TABLE_END {0xFFFFFFFFu, 0, nullptr}

struct MenuTable {
    UINT id;
    const MenuTableItem* items;
    std::size_t count;
};

// The menu with the id, or null when there is none.
const MenuTable* FindMenuTable(UINT id);
