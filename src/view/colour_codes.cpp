/*
 * Turns colour codes into COLORREF values. Three shared flags choose the form: on a screen without
 * true colour, in the foreground and in index mode, low codes become palette references, and other
 * codes go through the flag handling to RGB. ColourIndexToRgb skips the palette form so that its
 * results can be blended. The flags are read at each call, so a colour fetched before a setter
 * runs may no longer match afterwards.
 */
#include "view/colour_codes.h"

#include "palette/palette_access.h"
#include "view/screen_palette.h"

namespace {

BOOL g_trueColour = TRUE;
BOOL g_background = FALSE;
BOOL g_paletteIndexMode = TRUE;

// The RGB of a code without flags. The palette defines no RGB for the
// texture greys (-2, -7..-16); the screen table holds theirs.
COLORREF PlainRgb(int code)
{
    if (code == COLOUR_LIGHT_GREY || (code <= -7 && code >= -16))
        return GetScreenPaletteRgb(code);
    return GetPaletteColourRef(code);
}

COLORREF FlaggedRgb(ColourIndex code)
{
    // Negative codes must leave first: in two's complement -6 has both flag bits set and would
    // pass for hidden.
    if (code < 0)
        return PlainRgb(code);
    if (code & COLOUR_HIDDEN_FLAG)
        return 0;
    COLORREF rgb = PlainRgb(code & ~(COLOUR_FAINT_FLAG | COLOUR_HIDDEN_FLAG));
    if (code & COLOUR_FAINT_FLAG) {
        COLORREF back = PlainRgb(COLOUR_FABRIC);
        rgb = RGB((GetRValue(rgb) + GetRValue(back)) / 2, (GetGValue(rgb) + GetGValue(back)) / 2,
                  (GetBValue(rgb) + GetBValue(back)) / 2);
    }
    return rgb;
}

} // namespace

COLORREF GetXorColour()
{
    return g_trueColour ? RGB(128, 128, 128) : PALETTEINDEX(7);
}

COLORREF ColourIndexToColorRef(ColourIndex code)
{
    if (code == COLOUR_INVERT)
        return GetXorColour();
    // The entry is the code plus 16: -16 gives 0, 0 gives 16 and 219 gives 235. Codes with a faint
    // or hidden flag are too large and go on to FlaggedRgb.
    if (!g_trueColour && !g_background && g_paletteIndexMode && code < FIRST_UNRESERVED_SLOT
        && code >= SCREEN_PALETTE_FIRST_CODE)
        return 0x01000000 + (COLORREF)(code + 16);
    return FlaggedRgb(code);
}

COLORREF ColourIndexToRgb(ColourIndex code)
{
    if (code == COLOUR_INVERT)
        return g_trueColour ? 0x808080 : 0xFFFFFF;
    return FlaggedRgb(code);
}

BOOL SetPaletteIndexMode(BOOL on)
{
    BOOL previous = g_paletteIndexMode;
    g_paletteIndexMode = on ? TRUE : FALSE;
    return previous;
}

BOOL SetPaletteInBackground(BOOL inBackground)
{
    BOOL value = inBackground ? TRUE : FALSE;
    BOOL changed = value != g_background ? TRUE : FALSE;
    g_background = value;
    return changed;
}

void SetTrueColourScreen(BOOL trueColour)
{
    g_trueColour = trueColour ? TRUE : FALSE;
}

BOOL IsTrueColourScreen()
{
    return g_trueColour;
}

COLORREF HalveColour(COLORREF colour)
{
    return RGB(GetRValue(colour) / 2, GetGValue(colour) / 2, GetBValue(colour) / 2);
}
