// The decoded pictures of the last ten picture files read, each turned by
// a quarter turn multiple: picture areas of page layouts draw from it so
// that a page is not decoded again at every paint. An entry goes when its
// file changes or disappears, or when it is the oldest of ten and another
// picture is read.
#pragma once

#include "platform/base/windows_types.h"

// A new buffer (MemAlloc, the caller frees it with MemFree) of width x
// height pixels of blue, green and red, rows bottom first, the sides
// rounded up to multiples of 4 and swapped by a quarter turn; null when
// the picture cannot be read. The out values are set only with a buffer.
BYTE* LoadCachedPicture(const char* path, int rotation, int* width, int* height);

// Empties the cache; the application does so when it ends.
void ClearPictureCache();
// Entries held, for the tests.
int GetPictureCacheCount();
