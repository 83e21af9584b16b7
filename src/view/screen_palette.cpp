#include "view/screen_palette.h"

namespace {

// Slots 0..255, then the special codes -6..-1 at 256..261.
COLORREF g_entries[262] = {};
int g_holds = 0;

int Slot(int index)
{
    if (index >= 0 && index <= 255)
        return index;
    if (index >= -6 && index <= -1)
        return 262 + index;
    return -1;
}

} // namespace

void SetScreenPaletteEntry(int index, int r, int g, int b)
{
    int slot = Slot(index);
    if (slot >= 0)
        g_entries[slot] = RGB(r & 255, g & 255, b & 255);
}

COLORREF GetScreenPaletteRgb(int index)
{
    int slot = Slot(index);
    return slot >= 0 ? g_entries[slot] : 0;
}

void HoldScreenPaletteUpdates(BOOL hold)
{
    if (hold)
        ++g_holds;
    else if (g_holds > 0)
        --g_holds;
}

BOOL AreScreenPaletteUpdatesHeld()
{
    return g_holds > 0;
}
