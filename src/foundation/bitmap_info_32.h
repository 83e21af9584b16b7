// The picture header for reading or drawing pixels as 32-bit words.
#pragma once

#include "platform/gdi/gdi_types.h"

// A picture width by height of 32-bit pixels (blue, green, red, unused),
// uncompressed, its top row first (a negative height says so), as the
// pixel reads and drawings of whole pictures and rows take it.
BITMAPINFO TopDownBitmapInfo32(int width, int height);
