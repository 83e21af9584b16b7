/*
 * Builds the header from zeroed memory; BI_RGB allows the image size to stay 0.
 */
#include "foundation/bitmap_info_32.h"

BITMAPINFO TopDownBitmapInfo32(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // Negative means top row first.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}
