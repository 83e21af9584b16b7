// The picture of a design's stitches at one pixel per cell, which the
// clipboard and Export Image give: each cell in the colour of its top-left
// quarter, the fabric's colour where that quarter is empty.
#pragma once

#include "platform/base/windows_types.h"
#include "platform/gdi/gdi_types.h"

class CDesign;

// The colour number of the cell's pixel: its top-left quarter; 0 (the
// fabric) for an empty quarter and outside the design.
int CellPictureColourNumber(CDesign* design, int x, int y);
// What a colour number is drawn in: the active palette's colour, the
// fabric's for 0.
COLORREF CellPictureRgb(int colourNumber);
// A 32-bit bitmap of width x height pixels, one for each cell from (left,
// top) on; all fabric without stitches. Null when it cannot be made.
HBITMAP CreateCellPicture(CDesign* design, int left, int top, int width, int height, bool stitches);

// The picture file format (as SaveBitmapFile numbers them) that the path's
// extension names: BMP, TIF, PCX, JPG, TGA, PNG or WPG; 0 for any other.
int CellPictureFormatOfPath(const char* path);
// Writes the whole design as a picture file in the format of the path's
// extension. FALSE, after saying why, when the extension names no picture
// format written here or the file could not be written.
BOOL WriteCellPictureFile(CDesign* design, const char* path);
