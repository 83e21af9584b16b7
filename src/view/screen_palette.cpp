/*
 * Keeps the screen colours in two parallel tables, one as set and one after the display gamma, and
 * mirrors the corrected one in a logical palette. Setting a colour updates both tables and the
 * palette entry, then realises the palette in the open drawing section unless updates are held.
 * The tables fill themselves on first use, so colours can be set and read without a palette.
 * CreateScreenPalette puts the initial colours back, so it has to run before the colours that are
 * meant to last are set.
 */
#include "view/screen_palette.h"

#include "foundation/config_file.h"
#include "palette/colour_math.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/window_dc.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"

#include <cmath>
#include <vector>

namespace {

struct Entry {
    BYTE r = 0, g = 0, b = 0;
};

// Indexed by code + 16.
Entry g_table[SCREEN_PALETTE_SIZE];
Entry g_corrected[SCREEN_PALETTE_SIZE];
bool g_initialised = false;
int g_holds = 0;
HPALETTE g_palette = nullptr;

// Maps a code to its table slot, or to -1 outside the range: -16 gives 0, 0 gives 16 and 255 gives
// 271.
int Slot(int index)
{
    if (index >= SCREEN_PALETTE_FIRST_CODE && index <= SCREEN_PALETTE_LAST_CODE)
        return index + 16;
    return -1;
}

// The initial colours: a grey ramp for the colour slots, fixed greys,
// white and black for the screen colours.
void InitialiseTable()
{
    static const BYTE special[16] = {0, 23, 46, 69, 92, 115, 139, 162, 185, 208, 255, 192, 128, 0, 231, 255};
    for (int code = 0; code <= 255; ++code)
        g_table[code + 16] = {(BYTE)code, (BYTE)code, (BYTE)code};
    for (int i = 0; i < 16; ++i)
        g_table[i] = {special[i], special[i], special[i]};
    for (int i = 0; i < SCREEN_PALETTE_SIZE; ++i)
        g_corrected[i] = g_table[i];
    g_initialised = true;
}

void EnsureTable()
{
    if (!g_initialised)
        InitialiseTable();
}

// Changes only the brightness v, on a scale of 0 to 240, and keeps hue and saturation. With gamma
// 2, v = 60 becomes 240 * sqrt(0.25) = 120. A gamma of 1, or one that is not positive, returns the
// colour as it came.
Entry ApplyGamma(Entry colour)
{
    double gamma = GetGammaCorrect();
    if (gamma == 1.0 || !(gamma > 0.0))
        return colour;
    int h = 0, s = 0, v = 0;
    RgbToHsv(colour.r, colour.g, colour.b, &h, &s, &v);
    if (v != 0)
        v = (int)(240.0 * std::pow(v / 240.0, 1.0 / gamma) + 0.5);
    int r = 0, g = 0, b = 0;
    HsvToRgb(h, s, v, &r, &g, &b);
    return {(BYTE)(r & 255), (BYTE)(g & 255), (BYTE)(b & 255)};
}

// PC_RESERVED keeps the system from matching other colours to an entry that may change. Slots 0 to
// 235 get it, which includes the sixteen screen colours.
BYTE FlagsOf(int slot)
{
    // Codes 220..255 are never palette-relative, so they are not reserved.
    return slot - 16 >= 220 ? 0 : PC_RESERVED;
}

void WriteEntry(int slot)
{
    if (!g_palette)
        return;
    PALETTEENTRY entry{g_corrected[slot].r, g_corrected[slot].g, g_corrected[slot].b, FlagsOf(slot)};
    SetPaletteEntries(g_palette, (UINT)slot, 1, &entry);
}

// Realises into the context of the open section; outside a section the
// next section realises it when it opens.
void RealizeNow()
{
    HDC dc = GetDrawingDC();
    if (dc)
        RealizeScreenPalette(dc);
}

} // namespace

void SetScreenPaletteEntry(int index, int r, int g, int b)
{
    int slot = Slot(index);
    if (slot < 0)
        return;
    // Has to come before the store: otherwise the first later read would fill the tables and
    // overwrite the colour just set.
    EnsureTable();
    g_table[slot] = {(BYTE)(r & 255), (BYTE)(g & 255), (BYTE)(b & 255)};
    g_corrected[slot] = ApplyGamma(g_table[slot]);
    WriteEntry(slot);
    // Under a hold the tables and the logical palette are already up to date; only the realising
    // waits.
    if (!AreScreenPaletteUpdatesHeld())
        RealizeNow();
}

COLORREF GetScreenPaletteRgb(int index)
{
    int slot = Slot(index);
    if (slot < 0)
        return 0;
    EnsureTable();
    return RGB(g_table[slot].r, g_table[slot].g, g_table[slot].b);
}

void GetScreenPaletteRgb(int index, int* r, int* g, int* b)
{
    int slot = Slot(index);
    if (slot < 0)
        return;
    EnsureTable();
    *r = g_table[slot].r;
    *g = g_table[slot].g;
    *b = g_table[slot].b;
}

COLORREF GetScreenPaletteEntryColour(int index)
{
    int slot = Slot(index);
    if (slot < 0)
        return 0;
    EnsureTable();
    return RGB(g_corrected[slot].r, g_corrected[slot].g, g_corrected[slot].b);
}

// Holds nest, so each TRUE needs its own FALSE, and the palette is realised when the count is back
// at 0. The count never drops below 0.
void HoldScreenPaletteUpdates(BOOL hold)
{
    if (hold) {
        ++g_holds;
        return;
    }
    if (g_holds > 0)
        --g_holds;
    if (g_holds == 0)
        RealizeNow();
}

BOOL AreScreenPaletteUpdatesHeld()
{
    return g_holds > 0;
}

void CreateScreenPalette()
{
    InitialiseTable();
    // The screen's own context: a fresh memory context holds a one-bit
    // bitmap and would report every screen as a palette screen.
    HDC screen = GetDC(nullptr);
    if (screen) {
        // Both factors count: 4 planes of 1 bit make a depth of 4, a palette screen, while 1 plane
        // of 32 bits makes a true colour screen.
        int depth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
        SetTrueColourScreen(depth > 8 ? TRUE : FALSE);
        ReleaseDC(nullptr, screen);
    }
    DeleteScreenPalette();
    // LOGPALETTE ends in a variable-length entry array, so the structure is laid over a byte
    // buffer large enough for all slots.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * SCREEN_PALETTE_SIZE);
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = SCREEN_PALETTE_SIZE;
    PALETTEENTRY* entries = logical->palPalEntry;
    for (int slot = 0; slot < SCREEN_PALETTE_SIZE; ++slot)
        entries[slot] = {g_table[slot].r, g_table[slot].g, g_table[slot].b, FlagsOf(slot)};
    g_palette = CreatePalette(logical);
}

// Clearing the handle turns later entry writes and realising into no-ops and makes a second call
// harmless.
void DeleteScreenPalette()
{
    if (g_palette)
        DeleteObject(g_palette);
    g_palette = nullptr;
}

void RealizeScreenPalette(HDC dc)
{
    if (!g_palette || !dc)
        return;
    SelectPalette(dc, g_palette, FALSE);
    RealizePalette(dc);
}
