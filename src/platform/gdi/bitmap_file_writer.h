// Writing a bitmap to a picture file in one of the print-to-file formats,
// by the format numbers of the print-to-file dialog: 6 Windows bitmap, 84
// Windows bitmap with RLE, 3 TIFF, 87 TIFF with PackBits, 14 OS/2 bitmap, 1
// PCX, 76 Photoshop, 75 PNG, 4 Targa, 55 Sun raster, 54 WordPerfect
// graphic, 56 PICT, 10 JPEG.
#pragma once

#include "platform/gdi/gdi_types.h"

// Writes the bitmap with the colour depth (1, 4, 8 or 24 bits a pixel) and
// resolution (dots per inch) to the file (a Windows path). With trimWhite
// the white margins are cut first. FALSE when the format is unknown or the
// file cannot be written.
BOOL SaveBitmapFile(HBITMAP bitmap, const char* path, int format, int bits, int resolution, BOOL trimWhite);
