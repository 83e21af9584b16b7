#include "foundation/top_down_pixels.h"

#include "platform/gdi/gdi.h"

BITMAPINFO TopDownBitmapInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height puts the first row at the top.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

int DrawTopDownPixels(HDC dc, const RECT& into, const std::uint32_t* pixels, int width, int height)
{
    const BITMAPINFO info = TopDownBitmapInfo(width, height);
    return ::StretchDIBits(dc, into.left, into.top, into.right - into.left, into.bottom - into.top, 0, 0, width, height,
                           pixels, &info, DIB_RGB_COLORS, SRCCOPY);
}
