// What the imaging control looks at in a picture file's bytes before it
// hands them to the decoder: the parts of a PNG that are only text, and the
// bytes a TIFF's pixels really lie on.
#pragma once

#include "platform/base/windows_types.h"

#include <vector>

// The PNG without its text chunks (tEXt, zTXt and iTXt): a chart is made of
// the pixels alone, and a compressed text chunk of a few bytes may inflate
// to gigabytes. Bytes that are no PNG, or whose chunks break off, are kept
// as they are from the place they break.
std::vector<BYTE> WithoutPngText(const std::vector<BYTE>& png);

// How many bytes of the TIFF its first image's strips or tiles lie on, each
// byte counted once however many strips or tiles point at it, and only
// bytes inside the file: what the picture's data can fill. The file's whole
// size when it is no TIFF the reading understands.
long long TiffPixelDataBytes(const std::vector<BYTE>& tiff);
