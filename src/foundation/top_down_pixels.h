// Pictures held as 32-bit pixels (blue, green, red, unused), rows from the
// top, drawn into a rectangle. Their header is the drawing interface's
// TopDownBitmapInfo, which this header brings along for its callers.
#pragma once

#include "platform/gdi/gdi.h"

#include <cstdint>

// The width x height pixels stretched (or copied, at their own size) into
// the rectangle of dc; what StretchDIBits returns.
int DrawTopDownPixels(HDC dc, const RECT& into, const std::uint32_t* pixels, int width, int height);
