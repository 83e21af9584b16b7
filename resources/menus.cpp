#include "resources/menus.h"

#include "platform/framework/framework_ids.h"
#include "platform/windows/menu.h"

#include <iterator>

namespace {

// The frame menu of the cross-stitch product while no design is open.
constexpr MenuTableItem kFrameMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, ID_FILE_NEW, "&New\tCtrl+N"},
    {MF_STRING, ID_FILE_OPEN, "&Open...\tCtrl+O"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_APP_EXIT, "E&xit"},
    MENU_TABLE_END,
    {MF_POPUP, 0, "&View"},
    {MF_STRING, ID_VIEW_TOOLBAR, "&Toolbar"},
    {MF_STRING, ID_VIEW_STATUS_BAR, "&Status Bar"},
    MENU_TABLE_END,
    {MF_POPUP, 0, "&Window"},
    {MF_STRING, ID_WINDOW_CASCADE, "&Cascade"},
    {MF_STRING, ID_WINDOW_TILE_HORZ, "&Tile"},
    MENU_TABLE_END,
};

constexpr MenuTable kMenus[] = {
    {240, kFrameMenu, std::size(kFrameMenu)},
};

} // namespace

const MenuTable* FindMenuTable(UINT id)
{
    for (const MenuTable& table : kMenus) {
        if (table.id == id)
            return &table;
    }
    return nullptr;
}
