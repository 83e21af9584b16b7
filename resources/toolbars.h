// The program's toolbars as tables: button size, bitmap strip and the
// command of each button (0 for a separator). Image i of the strip belongs
// to the i-th button that is not a separator.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>

struct ToolbarTable {
    UINT id;
    int buttonWidth;
    int buttonHeight;
    // The bitmap strip (resources/bitmaps.h); 0 for none. Strips are drawn
    // from the table (resources/toolbar_images.h).
    UINT bitmapId;
    const UINT* buttons;
    std::size_t count;
};

// The toolbar with the id, or null when there is none.
const ToolbarTable* FindToolbarTable(UINT id);
// The toolbar whose buttons the bitmap strip holds, or null.
const ToolbarTable* FindToolbarTableByBitmap(UINT bitmapId);
