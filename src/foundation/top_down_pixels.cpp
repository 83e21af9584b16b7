/*
 * Describes the pixels with a TopDownBitmapInfo header and has StretchDIBits fit the whole picture
 * to the rectangle's width and height.
 */
#include "foundation/top_down_pixels.h"

#include "platform/gdi/gdi.h"

int DrawTopDownPixels(HDC dc, const RECT& into, const std::uint32_t* pixels, int width, int height)
{
    const BITMAPINFO info = TopDownBitmapInfo(width, height);
    return ::StretchDIBits(dc, into.left, into.top, into.right - into.left, into.bottom - into.top, 0, 0, width, height,
                           pixels, &info, DIB_RGB_COLORS, SRCCOPY);
}
