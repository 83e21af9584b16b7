// Colour codes (ColourIndex): how painters name colours. 0..255 are design
// colour slots (0x4000 added: drawn faint, 0x8000: not drawn), -1..-16 the
// fixed screen colours and -17 the invert code. The code becomes a
// palette-relative colour on a palette screen and an RGB value elsewhere.
#pragma once

#include "platform/base/windows_types.h"

using ColourIndex = int;

constexpr ColourIndex COLOUR_CUT_FABRIC = -1;
constexpr ColourIndex COLOUR_LIGHT_GREY = -2;
constexpr ColourIndex COLOUR_GRID_3 = -3;
constexpr ColourIndex COLOUR_GRID_2 = -4;
constexpr ColourIndex COLOUR_GRID_1 = -5;
constexpr ColourIndex COLOUR_FABRIC = -6;
constexpr ColourIndex COLOUR_INVERT = -17;
constexpr int COLOUR_FAINT_FLAG = 0x4000;
constexpr int COLOUR_HIDDEN_FLAG = 0x8000;

// The first slot that is never palette-relative.
constexpr int FIRST_UNRESERVED_SLOT = 220;

// A positive code that carries the hidden flag.
inline BOOL IsHiddenColourCode(ColourIndex code) { return code > 0 && (code & COLOUR_HIDDEN_FLAG) ? TRUE : FALSE; }

// The colour to draw with.
COLORREF ColourIndexToColorRef(ColourIndex code);
// Always an RGB value, for colour arithmetic and blending.
COLORREF ColourIndexToRgb(ColourIndex code);
// The colour that -17 draws with in XOR mode.
COLORREF GetXorColour();

// Answers the previous mode.
BOOL SetPaletteIndexMode(BOOL on);
// Answers whether the flag changed.
BOOL SetPaletteInBackground(BOOL inBackground);
// FALSE on a screen of 8 bits per pixel or fewer; CreateScreenPalette
// tests the screen.
void SetTrueColourScreen(BOOL trueColour);
BOOL IsTrueColourScreen();

// Halves each component (the outline colour of thick lines).
COLORREF HalveColour(COLORREF colour);
