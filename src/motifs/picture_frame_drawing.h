// Drawing a picture frame: the picture repeated along each of the four
// sides of the moulding between two rectangles, turned for each side so
// that its top edge faces outward, the sides meeting in mitred corners.
#pragma once

#include "platform/gdi/gdi_types.h"

class CPictureFrame;

// Nothing when the frame has no picture, a width of 0 or less, or a
// picture this program cannot read. The clip, when given, limits the
// drawing further.
void DrawPictureFrame(HDC dc, const CPictureFrame& frame, const RECT& outer, const RECT& inner, const RECT* clip);
// TRUE when the frame's bytes are a picture this program reads.
BOOL HoldsReadablePicture(const CPictureFrame& frame);
