// Colour arithmetic shared by every colour feature: RGB to hue, saturation
// and value on a 0..240 scale and back, a perceptual colour distance, and
// nearest-colour searches over callers' tables. The integer formulas decide
// which colour wins a search, so they are kept exactly, truncation included.
#pragma once

#include "platform/base/windows_types.h"

#include <cstdint>

// Hue 0..239 (0 red, 80 green, 160 blue), saturation and value 0..240.
void RgbToHsv(int r, int g, int b, int* hue, int* saturation, int* value);
// A hue outside 0..239 (with a saturation other than 0) leaves the outputs
// unchanged.
void HsvToRgb(int hue, int saturation, int value, int* r, int* g, int* b);

// Distance of two HSV colours with hue treated as a circle and weighted
// (100 near red, green and blue, 40 near yellow, cyan and magenta): the
// squared distance divided by the weight, or multiplied by it.
std::int64_t ColourDistanceHsv(int hue1, int hue2, int sat1, int sat2, int val1, int val2, BOOL divide);
std::int64_t ColourDistance(COLORREF a, COLORREF b);

// (r + g + b) / 3.
int GetGreyLevel(int r, int g, int b);

// Searches over tables of count entries of three ints each: (red, green,
// blue) in an RGB table, (hue, saturation, value) in an HSV table. Each
// gives the index of the nearest entry, the first of equally near ones,
// and 0 for an empty table.
int FindNearestRgb(const int* rgbTable, int count, int r, int g, int b);
int FindNearestGrey(const int* rgbTable, int count, int level);
int FindNearestColourHsv(const int* hsvTable, int count, int r, int g, int b);
// Both tables describe the same entries. direction 0: nearest by RGB plus
// a hue term; -1: nearest by hue and saturation among the entries not
// lighter than the target; +1: among those not darker.
int FindNearestColourWeighted(const int* rgbTable, const int* hsvTable, int count, int r, int g, int b,
                              int direction);

// Nearest colour 1..last of the active palette by RGB (each component
// divided by 4 first); the lower index wins a tie; 0 for an empty palette.
int FindNearestPaletteColour(int r, int g, int b);
