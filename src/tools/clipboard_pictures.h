// The picture side of clipboard exchange: stitches from a DIB or a bitmap
// on the clipboard, and the DIB and bitmap of copied cells. Only for the
// clipboard exchange; the clipboard is open around every call.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>

class CDesign;

// The smallest step n from 1 up for which a width x height picture,
// sampled every n pixels, fits a designWidth x designHeight design and
// 16375 cells.
int ChoosePictureStep(long long width, long long height, int designWidth, int designHeight);

// Fills target from the DIB bytes (header, colour table, pixels), checked
// against size before any pixel is read. FALSE for a DIB it cannot read.
BOOL PasteDibIntoDesign(const BYTE* dib, std::size_t size, CDesign* target);
// Fills target from the clipboard's CF_DIB, else its CF_BITMAP.
BOOL PastePictureFromClipboard(CDesign* target);

// The cells left..left+width-1, top..top+height-1 of the active design as
// an 8-bit DIB block in the active document's palette, and as a bitmap of
// one pixel per cell; both put on the clipboard.
void PutCellPicturesOnClipboard(int left, int top, int width, int height);
// The view's pixels of the area as a bitmap put on the clipboard.
void PutScreenPictureOnClipboard(int pixelLeft, int pixelTop, int pixelRight, int pixelBottom);
