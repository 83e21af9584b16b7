// Pictures in the common file formats (PNG, BMP, JPEG, GIF ...) held as a
// file's bytes, decoded into bitmaps.
#pragma once

#include "platform/gdi/gdi_types.h"

// The most pixels a picture decoded into a bitmap may have.
constexpr long long kPictureMaxPixels = 1LL << 28;

// A 32-bit bitmap of the picture, null when the bytes are no picture this
// platform reads or the picture has more than maxPixels pixels (checked on
// the size the file declares, before decoding). The caller deletes it.
HBITMAP CreateBitmapFromPictureFile(const BYTE* bytes, int count, long long maxPixels = kPictureMaxPixels);
