// The screen palette: the colours in which the views draw each design
// colour slot (codes 0..255) and the fixed screen colours (-16..-1), kept
// as an RGB table of the colours as set, and a 272-entry logical palette
// (entry = code + 16) holding them after the display gamma. Updates can be
// held while many entries change at once.
#pragma once

#include "platform/base/windows_types.h"

constexpr int SCREEN_PALETTE_FIRST_CODE = -16;
constexpr int SCREEN_PALETTE_LAST_CODE = 255;
constexpr int SCREEN_PALETTE_SIZE = 272;

// Codes outside -16..255 change nothing.
void SetScreenPaletteEntry(int index, int r, int g, int b);
// Black for an index that has no entry.
COLORREF GetScreenPaletteRgb(int index);
// Leaves the outputs unchanged for an index that has no entry.
void GetScreenPaletteRgb(int index, int* r, int* g, int* b);
void HoldScreenPaletteUpdates(BOOL hold);
BOOL AreScreenPaletteUpdatesHeld();

// Builds the table and the logical palette with the initial colours and
// tests whether the screen is a palette screen (8 bits per pixel or fewer).
void CreateScreenPalette();
void DeleteScreenPalette();
// Selects the palette into the context as a foreground palette and
// realises it; nothing before CreateScreenPalette.
void RealizeScreenPalette(HDC dc);
// The entry as it went to the logical palette (after the gamma).
COLORREF GetScreenPaletteEntryColour(int index);
