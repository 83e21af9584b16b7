// Pictures held as 32-bit pixels (blue, green, red, unused), rows from the
// top: the header that the drawing contexts' pixel reads, writes and
// stretches take for them, and drawing such pixels into a rectangle.
#pragma once

#include "platform/gdi/gdi_types.h"

#include <cstdint>

// The header of a width x height picture of 32-bit pixels whose first row
// is the top one.
BITMAPINFO TopDownBitmapInfo(int width, int height);
// The width x height pixels stretched (or copied, at their own size) into
// the rectangle of dc; what StretchDIBits returns.
int DrawTopDownPixels(HDC dc, const RECT& into, const std::uint32_t* pixels, int width, int height);
