#include "resources/toolbars.h"

#include "platform/framework/framework_ids.h"

#include <iterator>

namespace {

// The frame's toolbar while no design is open.
constexpr UINT kFrameButtons[] = {ID_FILE_NEW, ID_FILE_OPEN, 0, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ};

constexpr ToolbarTable kToolbars[] = {
    {240, 16, 15, 240, kFrameButtons, std::size(kFrameButtons)},
};

} // namespace

const ToolbarTable* FindToolbarTable(UINT id)
{
    for (const ToolbarTable& table : kToolbars) {
        if (table.id == id)
            return &table;
    }
    return nullptr;
}

const ToolbarTable* FindToolbarTableByBitmap(UINT bitmapId)
{
    for (const ToolbarTable& table : kToolbars) {
        if (bitmapId != 0 && table.bitmapId == bitmapId)
            return &table;
    }
    return nullptr;
}
