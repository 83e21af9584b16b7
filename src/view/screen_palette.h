// The screen palette: the RGB in which the views draw each design colour
// slot (0..255) and the special colour codes (-6..-1). Updates can be held
// while many entries change at once.
#pragma once

#include "platform/windows_types.h"

void SetScreenPaletteEntry(int index, int r, int g, int b);
// Black for an index that has no entry.
COLORREF GetScreenPaletteRgb(int index);
void HoldScreenPaletteUpdates(BOOL hold);
BOOL AreScreenPaletteUpdatesHeld();
