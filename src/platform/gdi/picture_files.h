// Pictures in the common file formats (PNG, BMP, JPEG, GIF ...) held as a
// file's bytes, decoded into bitmaps.
#pragma once

#include "platform/gdi/gdi_types.h"

// A 32-bit bitmap of the picture, null when the bytes are no picture this
// platform reads or the picture is larger than a bitmap may be. The caller
// deletes it.
HBITMAP CreateBitmapFromPictureFile(const BYTE* bytes, int count);
