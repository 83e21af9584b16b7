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
// The whole picture, as large as fits the rectangle with its proportions
// kept, centred in it; nothing when the frame has no picture, a width of 0
// or less, or a picture this program cannot read.
void DrawPictureFramePreview(HDC dc, const CPictureFrame& frame, const RECT& area);
// TRUE when the frame's bytes are a picture this program reads.
BOOL HoldsReadablePicture(const CPictureFrame& frame);
// How many times a picture of width x height pixels is enlarged before it
// is tiled: pictures less than 400 pixels wide or high 1024 / their larger
// side + 1 times, at most 15 times; others not at all (1).
int FramePictureEnlargement(int width, int height);
