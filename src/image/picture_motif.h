// A picture read as the current motif, matched to the active design's
// colours, for Insert Design.
#pragma once

#include "platform/base/windows_types.h"

// TRUE when path names a picture this reads (BMP, PCX, TIFF, or another
// kind the imaging service reads).
BOOL IsMotifPictureFile(const char* path);
// The picture, reduced by the smallest whole factor that fits it into the
// active design, fills the current motif (made when there is none). FALSE
// when it could not be read or was cancelled.
BOOL ReadPictureIntoCurrentMotif(const char* path);
